#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

class QSettings;

// The control panel's own preferences file. Make one for a read or a write and
// drop it at once: changes reach the file when the object is destroyed.
class LocalSettings
{
    Q_DECLARE_TR_FUNCTIONS(LocalSettings)

public:
    LocalSettings();
    ~LocalSettings();
    LocalSettings(const LocalSettings&) = delete;
    LocalSettings& operator=(const LocalSettings&) = delete;

    QString language() const;
    QString serverAddress() const;
    void setServerAddress(const QString& address);
    QString platform() const;
    bool checkUpdates() const;
    void setCheckUpdates(bool check);
    bool dontShowAddUpsPrompt() const;
    void setDontShowAddUpsPrompt(bool dontShow);
    bool sortingUpsList() const;
    void setSortingUpsList(bool sorting);
    bool sortingUpsListReversed() const;
    void setSortingUpsListReversed(bool reversed);

    // Writes what was set; false when the file could not be written (a full disk,
    // no rights, something else standing at the path), which the user is to be told.
    bool save();
    // What the user is told then.
    static QString unsavedTitle();
    static QString unsavedText();

    // Where the file lives: the user's generic configuration folder + "/Luminorix/orvendesk.ini".
    static QString filePath();

private:
    std::unique_ptr<QSettings> m_settings;
};
