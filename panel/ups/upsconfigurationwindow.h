#pragma once

#include "common/ups.h"
#include "link/devicekey.h"
#include "panel/base/dialogsession.h"
#include "panel/ups/core/upsparameterdescriptor.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>

class DialogRelay;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
namespace Luminorix {
class UpsSocketController;
}
namespace Ui {
class UPSConfigurationWindow;
}

// Edits the settable parameters of one device, one parameter at a time, and
// sends every value back in the service's own format itself. It closes on Save
// only once its work went out, and says so by saved().
class UPSConfigurationWindow : public QDialog
{
    Q_OBJECT

public:
    using ParameterDescriptor = UpsParameterDescriptor;
    using EditorKind = UpsParameterDescriptor::EditorKind;

    explicit UPSConfigurationWindow(const Luminorix::Utils::Ups& ups, QWidget* parent = nullptr);
    ~UPSConfigurationWindow() override;

    // Builds one row per catalogued key of the first map. A later map only when
    // the dialog asked for it again, after a break in the session: the user's
    // change is kept on top of it.
    void setConfiguration(const QMap<QString, QString>& parameters);
    // Every row's value, unchanged ones as received.
    QMap<QString, QString> currentConfiguration() const;
    // The row whose editor the user moved from its first state, with its value;
    // two empty texts when none.
    QPair<QString, QString> changedParameter() const;
    QString deviceId() const;
    // Its device, by id and model: what it saves goes there or nowhere.
    Luminorix::DeviceKey device() const;
    // The controller whose administrator session opened the dialog; Save holds
    // only within it, or a later one on the same host.
    void setSocketController(Luminorix::UpsSocketController* controller);
signals:
    // Save went out; the dialog closes next.
    void saved();

public slots:
    void accept() override;
    void reject() override;
    void changed(QString text);
    void changed(int value);

private:
    struct Row
    {
        QString key;
        int kind = UpsParameterDescriptor::LineEditKind;
        QHBoxLayout* layout = nullptr;
        QWidget* editor = nullptr;     // line edit, check box or combo box
        QButtonGroup* group = nullptr; // radio rows
        QString originalValue;
        QString filledState; // editorState() right after filling
        // The entry of a received setting that is none of the choices.
        int receivedIndex = -2;
        QAbstractButton* receivedButton = nullptr;
        QLabel* unit = nullptr; // after a line edit or a combo box
    };

    void build(const QMap<QString, QString>& parameters);
    void clearRows();
    // Puts a value of the service's format into a built row's editor, as the user would.
    void enterValue(const Row& row, const QString& value);
    void addRow(const ParameterDescriptor& descriptor, const QString& value, int gridRow, int gridColumn);
    void alignFields();
    void fitColumns();
    void placeInOneColumn();
    QString editorState(const Row& row) const;
    QString editorValue(const Row& row) const;
    void updateChangeState(QObject* sender);
    void updateNetworkFields(bool enable);
    // Whether the boxes go on: false once the session has ended.
    bool saveAllowed() const;
    // Whether the service lists the dialog's device; when not, the user is told.
    bool deviceListed();
    // One line per parameter, its label as the rows show it.
    QString parameterLabels(const QStringList& keys) const;

    Ui::UPSConfigurationWindow* ui;
    QList<ParameterDescriptor> parameterDescriptors;
    Luminorix::Utils::Ups ups;
    QList<Row> rows;
    bool built = false;
    bool dhcpEnabled = false;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollContents = nullptr;
    QGridLayout* parametersGrid = nullptr;
    DialogSession* dialogSession = nullptr;
    QPointer<Luminorix::UpsSocketController> controller;
    QLabel* waitingLabel = nullptr;
    // The service's last map: what an untouched row sends back.
    QMap<QString, QString> received;
    bool placedInOneColumn = false;
};

// Feeds the dialog the configuration maps the window forwards that answer a
// question asked since it opened, about its device, and lets it send its Save.
void connectToService(UPSConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& relay);
