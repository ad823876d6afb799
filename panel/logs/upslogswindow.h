#pragma once

#include "link/devicekey.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class AnswerWait;
class HierarchicalHeaderView;
class LogPage;
class LogTableModel;
class QStandardItemModel;
namespace Luminorix {
class UpsSocketController;
}
namespace Ui {
class UpsLogsWindow;
}

// One UPS log, a page at a time as the service hands the pages out: the
// parameters log under a two-level header, the messages or the power
// compensation log. The opener sets the type, wires it with connectToService()
// and asks for the first page; the service keeps the position between the requests for
// newer and older pages, and is told to drop it once the viewer closes. Which
// page lies where is the service's to say, so both directions stay open; only
// while a page is asked for do they wait for it. A first page not come within
// the wait is asked for again, and so is one whose answer could not be told
// apart from another viewer's; after a newer or older page's wait, paging is
// the user's again.
class UpsLogsWindow : public QDialog
{
    Q_OBJECT

public:
    // The longest a page may stay unanswered before it is asked for again.
    static constexpr int pageAnswerMs = 10000;

    explicit UpsLogsWindow(QWidget* parent = nullptr);
    ~UpsLogsWindow() override;

    // The device whose logs it shows, by id and model: its pages come from it or not at all.
    void setDevice(const Luminorix::DeviceKey& device);
    // Asks for the newest page, the one the viewer opens on.
    void requestFirstPage();
    // The heading of a parameters-log key: label and unit.
    static QString parameterLabel(QString key);

public slots:
    // Replaces the table by one page, read as the log type says.
    void setLogs(QStringList lines);
    void setLogType(QString type);
    void nextLogButtonClickHandler();
    void prevLogButtonClickHandler();
    // Tells the service to drop its reading position, then closes.
    void reject() override;

private:
    friend void connectToService(UpsLogsWindow* dialog, Luminorix::UpsSocketController* controller);

    // Stores the controller (not owned) and takes its pages from then on.
    void setSocketController(Luminorix::UpsSocketController* controller);
    void clearModels();
    // Columns and rows as wide and tall as the texts of every row need, and
    // each group of `groups` (if any) as wide as its heading.
    void fitToContents(const LogPage& page, HierarchicalHeaderView* groups);
    void fitColumnWidths(const LogPage& page);
    void fitRowHeights(const LogPage& page);
    void requestPage(const QString& age);
    // Sends the request for the page asked for and not come.
    void askAgain();
    // The page's wait ran out.
    void pageOverdue();
    // The page asked for could not go out after all: its device is `gone`,
    // or the connection ended first.
    void pageDropped(bool gone);
    void setPagingEnabled(bool enabled);
    void showPlaceholder(const QString& text);
    void openRoomy();
    void clearLogsCache();

    Ui::UpsLogsWindow* ui;
    QStandardItemModel* itemModel = nullptr;
    bool placeholderShown = false;
    LogTableModel* tableModel = nullptr;
    QPointer<Luminorix::UpsSocketController> controller;
    QString logType;
    bool cacheCleared = false;
    // A page asked for and not come yet; a lost answer must not end paging.
    AnswerWait* pageWait;
    // Which page that is ("first", "newer", "older"); empty when none.
    QString pendingAge;
    Luminorix::DeviceKey device;
};

// The pages the dialog asked for, from the controller (not owned); nothing the
// window forwards concerns it.
void connectToService(UpsLogsWindow* dialog, Luminorix::UpsSocketController* controller);
