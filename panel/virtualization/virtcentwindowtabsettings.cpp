/*
 * Lets the user view and change the virtualization centre's enabled switch and four settings, each
 * saved on its own. Values arrive through the two received slots, which act only on answers their
 * AwaitedAnswer takes. Each save sends one value through the session stamp, disables its group and
 * starts an AnswerWait. The group comes back when the answer holding the saved value arrives or
 * when the wait expires. shown_values and shown_enabled remember what the service last gave each
 * field, so an answer leaves typed, unsaved fields alone. With a DialogSession record, each part
 * reaches the record through tellRecord and Work callbacks, and saves refused at a session end are
 * replayed by saveAgain after a log-in.
 */
#include "virtcentwindowtabsettings.h"

#include "common/helpers.h"
#include "common/named.h"
#include "link/linkmetatypes.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogsession.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Keys of the service's settings map; fieldValues, showsHeldValue and setSession walk these four
// in this order.
const char emailNotificationsEnabledKey[] = "email_notifications_enabled";
const char recipientsKey[] = "email_notifications_recipients";
const char forcedPoweroffKey[] = "forced_poweroff_timeout_vms";
const char masterShutdownKey[] = "master_shutdown_delay";
// The tab's two parts of the centre's record, each read by its own request.
const QString settingsPart = QStringLiteral("settings");
// Also the key of the one-entry map that tellRecord, markSent and the record's Work use for the
// enabled state.
const QString enabledPart = QStringLiteral("enabled");

bool isRecipient(const QString& part)
{
    // Static, so the pattern is compiled once and reused by every call.
    static const QRegularExpression address(
        QStringLiteral("\\A(?:\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b)\\z"),
        QRegularExpression::CaseInsensitiveOption);
    return address.match(part).hasMatch();
}
} // namespace

// Builds the grid, with a checkbox or label, a field and a Save button in each row. Wires each
// button to its slot and each wait to its expiry handler, then disables both groups until their
// first answers arrive.
VirtCentWindowTabSettings::VirtCentWindowTabSettings(Luminorix::UpsSocketController* controller,
                                                     QWidget* parent)
    : QWidget(parent), controller(controller), ownSession(controller)
{
    registerLinkMetaTypes();
    layout = named(new QGridLayout(this), "layout");
    chk_virt_enabled = named(new QCheckBox(tr("Włącz obsługę systemów wirtualizacji")), "chk_virt_enabled");
    btn_virt_enabled_save = named(new QPushButton(tr("Zapisz")), "btn_virt_enabled_save");
    chk_email_notifications_enabled =
        named(new QCheckBox(tr("Włącz powiadomienia e-mail z centrum wirtualizacji")),
              "chk_email_notifications_enabled");
    btn_email_notifications_enabled_save =
        named(new QPushButton(tr("Zapisz")), "btn_email_notifications_enabled_save");
    lbl_email_notifications_recipients =
        named(new QLabel(tr("Lista odbiorców powiadomień e-mail")), "lbl_email_notifications_recipients");
    le_email_notifications_recipients = named(new QLineEdit, "le_email_notifications_recipients");
    le_email_notifications_recipients->setPlaceholderText(
        QStringLiteral("admin@example.com; operator@example.com"));
    // Room for the whole example, taken from the labels' column, which wraps instead.
    le_email_notifications_recipients->setMinimumWidth(
        le_email_notifications_recipients->fontMetrics().horizontalAdvance(
            le_email_notifications_recipients->placeholderText()) +
        16);
    btn_email_notifications_recipients_save =
        named(new QPushButton(tr("Zapisz")), "btn_email_notifications_recipients_save");
    lbl_forced_poweroff_timeout_vms =
        named(new QLabel(tr("Maksymalny czas oczekiwania na wyłączenie maszyn [s]")),
              "lbl_forced_poweroff_timeout_vms");
    le_forced_poweroff_timeout_vms = named(new QLineEdit, "le_forced_poweroff_timeout_vms");
    btn_forced_poweroff_timeout_vms_save =
        named(new QPushButton(tr("Zapisz")), "btn_forced_poweroff_timeout_vms_save");
    lbl_master_shutdown_delay = named(
        new QLabel(tr("Maksymalny czas wyłączania maszyny MANAGER [s]\n(używany, gdy zarządzanie hostem "
                      "odbywa się z VM na tym hoście)")),
        "lbl_master_shutdown_delay");
    lbl_master_shutdown_delay->setWordWrap(true);
    le_master_shutdown_delay = named(new QLineEdit, "le_master_shutdown_delay");
    btn_master_shutdown_delay_save = named(new QPushButton(tr("Zapisz")), "btn_master_shutdown_delay_save");

    layout->addWidget(chk_virt_enabled, 0, 0);
    layout->addWidget(btn_virt_enabled_save, 0, 2);
    layout->addWidget(chk_email_notifications_enabled, 1, 0);
    layout->addWidget(btn_email_notifications_enabled_save, 1, 2);
    layout->addWidget(lbl_email_notifications_recipients, 2, 0);
    layout->addWidget(le_email_notifications_recipients, 2, 1);
    layout->addWidget(btn_email_notifications_recipients_save, 2, 2);
    layout->addWidget(lbl_forced_poweroff_timeout_vms, 3, 0);
    layout->addWidget(le_forced_poweroff_timeout_vms, 3, 1);
    layout->addWidget(btn_forced_poweroff_timeout_vms_save, 3, 2);
    layout->addWidget(lbl_master_shutdown_delay, 4, 0);
    layout->addWidget(le_master_shutdown_delay, 4, 1);
    layout->addWidget(btn_master_shutdown_delay_save, 4, 2);
    // Row 5 is empty and takes the spare height, keeping the five rows at the top.
    layout->setRowStretch(5, 1);
    // The recipients' list is the one field that needs the room.
    layout->setColumnStretch(1, 1);

    // The slots are tied to released rather than clicked. saveAgain replays a save with click(),
    // which also emits released, so a replay runs through the same slot.
    connect(btn_virt_enabled_save, &QPushButton::released, this,
            &VirtCentWindowTabSettings::slot_btn_virt_enabled_save);
    connect(btn_email_notifications_enabled_save, &QPushButton::released, this,
            &VirtCentWindowTabSettings::slot_btn_email_notifications_enabled_save);
    connect(btn_email_notifications_recipients_save, &QPushButton::released, this,
            &VirtCentWindowTabSettings::slot_btn_email_notifications_recipients_save);
    connect(btn_forced_poweroff_timeout_vms_save, &QPushButton::released, this,
            &VirtCentWindowTabSettings::slot_btn_forced_poweroff_timeout_vms_save);
    connect(btn_master_shutdown_delay_save, &QPushButton::released, this,
            &VirtCentWindowTabSettings::slot_btn_master_shutdown_delay_save);

    // Each wait runs only between a save going out and its answer or expiry.
    enabled_wait = new AnswerWait(this, saveAnswerMs, "enabled_wait");
    settings_wait = new AnswerWait(this, saveAnswerMs, "settings_wait");
    connect(enabled_wait, &AnswerWait::expired, this, &VirtCentWindowTabSettings::enabledUnanswered);
    connect(settings_wait, &AnswerWait::expired, this, &VirtCentWindowTabSettings::settingsUnanswered);

    // Nothing is shown yet; each group opens on its first answer.
    setVirtEnabledControlsEnabled(false);
    setSettingsControlsEnabled(false);
}

void VirtCentWindowTabSettings::endSession()
{
    // A save's answer no longer reaches the tab: its group is given back, and
    // nothing is owed when the values are read again after a log-in.
    if (enabled_wait->isWaiting())
        setVirtEnabledControlsEnabled(true);
    if (settings_wait->isWaiting())
        setSettingsControlsEnabled(true);
    // Stopped only after the checks above, which need isWaiting still true; a group still waiting
    // for its first read stays disabled.
    enabled_wait->stop();
    settings_wait->stop();
    // Default-constructed again, dropping what the ended session's save or read expected.
    enabled_answer = AwaitedAnswer<bool>();
    settings_answer = AwaitedAnswer<QMap<QString, QString>>();
    // With no save under way, the next settings answer overwrites only untyped fields.
    saved_key.clear();
}

void VirtCentWindowTabSettings::sessionTakenUp()
{
    // Only a flag: saveAgain does nothing until it is set and both groups are ready again.
    read_after_log_in = true;
}

// Kept only when the stamp says the session ended here, and once per button, so a second refused
// click on the same Save adds nothing.
void VirtCentWindowTabSettings::refused(QPushButton* save)
{
    if (session().endedHere() && !refused_saves.contains(save))
        refused_saves.append(save);
}

void VirtCentWindowTabSettings::saveAgain()
{
    // Both groups read anew first: a save then sends what was typed, and the
    // fields nobody touched show what the service holds now.
    if (!read_after_log_in || !enabled_ready || !settings_ready)
        return;
    // Cleared before the list is looked at, so later answers replay nothing unless the queued call
    // below sets it again.
    read_after_log_in = false;
    if (refused_saves.isEmpty())
        return;
    // Example with refused [A, B]: A is taken, and the queued call leaves both flags true because
    // B remains, then clicks A. A's answer re-enables its group and calls saveAgain, which takes
    // B, clears both flags and clicks B.
    QPushButton* save = refused_saves.takeFirst();
    // Once the answer's slot has returned; the next waits for this one's group.
    // A value that is the service's now (the user took it in a conflict) needs no save.
    QMetaObject::invokeMethod(
        save,
        [this, save] {
            // With saves left, both flags stay set, so the answer to this save calls saveAgain for
            // the next one.
            read_after_log_in = more_saves = !refused_saves.isEmpty();
            if (showsHeldValue(save))
                saveAgain();
            else
                save->click();
        },
        Qt::QueuedConnection);
}

QString VirtCentWindowTabSettings::unansweredSaveText()
{
    // The save went out: a service that hangs may well have stored it first.
    return tr("Usługa nie odpowiedziała na czas. Ustawienie mogło jednak zostać zapisane: "
              "wartość, którą przechowuje usługa, zobaczysz po ponownym otwarciu okna.");
}

// Runs when enabled_wait expires. The awaited answer is abandoned and the switch and its Save are
// enabled again, keeping what the user chose.
void VirtCentWindowTabSettings::enabledUnanswered()
{
    enabled_answer.abandon();
    setVirtEnabledControlsEnabled(true);
    warn(unansweredSaveText());
}

// saved_key is also cleared, so a late settings answer no longer overwrites that field's typing.
void VirtCentWindowTabSettings::settingsUnanswered()
{
    settings_answer.abandon();
    saved_key.clear();
    setSettingsControlsEnabled(true);
    warn(unansweredSaveText());
}

// Both requests go out together; each group opens on its own answer.
void VirtCentWindowTabSettings::requestSettings()
{
    requestEnabled();
    requestSettingMap();
}

void VirtCentWindowTabSettings::requestEnabled()
{
    // The answer is marked expected before the request goes out; a read accepts whatever the
    // service holds.
    enabled_answer.awaitAny();
    controller->getVirtualizationCenterEnabled();
}

void VirtCentWindowTabSettings::requestSettingMap()
{
    settings_answer.awaitAny();
    controller->getVirtualizationCenterSettings();
}

// Same keys as the service's map: the checkbox as "1" or "0", the edits as their raw text, e.g.
// forced_poweroff_timeout_vms → "600".
QMap<QString, QString> VirtCentWindowTabSettings::fieldValues() const
{
    QMap<QString, QString> values;
    for (const char* key :
         {emailNotificationsEnabledKey, recipientsKey, forcedPoweroffKey, masterShutdownKey})
        values.insert(QLatin1String(key), fieldValue(QLatin1String(key)));
    return values;
}

void VirtCentWindowTabSettings::tellRecord(const QString& part, const QMap<QString, QString>& values)
{
    // Without a record, nothing is reported.
    if (!record)
        return;
    // An answer to a save, or one the tab asked for itself, is what the service
    // holds now; one the record asked for after a break is merged with the work.
    if (record->isRead(part) && !record->awaitsRead(part))
        record->reset(values, part);
    else
        record->read(values, part);
}

void VirtCentWindowTabSettings::setVirtEnabledControlsEnabled(bool enabled)
{
    // Set before the record refreshes, because the record's Save check reads it through the
    // enabledReady lambda.
    enabled_ready = enabled;
    chk_virt_enabled->setEnabled(enabled);
    btn_virt_enabled_save->setEnabled(enabled);
    // The record then keeps Save off while its value is the one read.
    if (record)
        record->refresh();
}

void VirtCentWindowTabSettings::setSettingsControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             chk_email_notifications_enabled, btn_email_notifications_enabled_save,
             lbl_email_notifications_recipients, le_email_notifications_recipients,
             btn_email_notifications_recipients_save, lbl_forced_poweroff_timeout_vms,
             le_forced_poweroff_timeout_vms, btn_forced_poweroff_timeout_vms_save, lbl_master_shutdown_delay,
             le_master_shutdown_delay, btn_master_shutdown_delay_save})
        w->setEnabled(enabled);
    // Set before refresh, for the same reason: the settingsReady lambda reads it.
    settings_ready = enabled;
    if (record)
        record->refresh();
}

void VirtCentWindowTabSettings::slot_virtualizationCenterEnabledReceived(bool is_enabled)
{
    // The virtual machines tab polls the same state each second; only an
    // answer this tab waits for touches the box.
    if (!enabled_answer.take(is_enabled))
        return;
    enabled_wait->stop();
    // A switch flipped and not saved keeps what the user chose.
    if (shown_enabled < 0 || chk_virt_enabled->isChecked() == (shown_enabled > 0))
        chk_virt_enabled->setChecked(is_enabled);
    // Updated even when the box kept the user's choice, so showsHeldValue then reports the box as
    // unsaved work.
    shown_enabled = is_enabled ? 1 : 0;
    setVirtEnabledControlsEnabled(true);
    // Sent as one entry, "1" or "0", the same form as markSent and enabled.current use.
    tellRecord(enabledPart, {{enabledPart, is_enabled ? QStringLiteral("1") : QStringLiteral("0")}});
    // With the window's record the first runs once every tab is read again
    // (readAgainDone), the next ones after the answer to the one before.
    if (!record || more_saves)
        saveAgain();
}

void VirtCentWindowTabSettings::slot_virtualizationCenterSettingsReceived(QMap<QString, QString> parameters)
{
    if (!settings_answer.take(parameters))
        return;
    settings_wait->stop();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        const bool typed =
            shown_values.contains(it.key()) && fieldValue(it.key()) != shown_values.value(it.key());
        if (it.key() == saved_key || !typed)
            showValue(it.key(), it.value());
    }
    saved_key.clear();
    setSettingsControlsEnabled(true);
    // Only the four known keys go to the record; other entries in the answer are dropped.
    QMap<QString, QString> held;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (fieldValues().contains(it.key()))
            held.insert(it.key(), it.value());
    }
    tellRecord(settingsPart, held);
    if (!record || more_saves)
        saveAgain();
}

// Returns nullptr for the checkbox key and for any unknown key; callers then use an empty string
// or do nothing.
QLineEdit* VirtCentWindowTabSettings::lineEditOf(const QString& key) const
{
    if (key == QLatin1String(recipientsKey))
        return le_email_notifications_recipients;
    if (key == QLatin1String(forcedPoweroffKey))
        return le_forced_poweroff_timeout_vms;
    if (key == QLatin1String(masterShutdownKey))
        return le_master_shutdown_delay;
    return nullptr;
}

// A field never shown a value counts as not held, so its refused save is replayed; a button
// matching no key gives false.
bool VirtCentWindowTabSettings::showsHeldValue(const QPushButton* save) const
{
    if (save == btn_virt_enabled_save)
        return chk_virt_enabled->isChecked() == (shown_enabled > 0);
    for (const char* key :
         {emailNotificationsEnabledKey, recipientsKey, forcedPoweroffKey, masterShutdownKey}) {
        const QString name = QLatin1String(key);
        if (saveButtonOf(name) == save)
            return shown_values.contains(name) && fieldValue(name) == shown_values.value(name);
    }
    return false;
}

// Any key other than the first three falls through to the master-shutdown button, so callers pass
// one of the four keys.
QPushButton* VirtCentWindowTabSettings::saveButtonOf(const QString& key) const
{
    if (key == QLatin1String(emailNotificationsEnabledKey))
        return btn_email_notifications_enabled_save;
    if (key == QLatin1String(recipientsKey))
        return btn_email_notifications_recipients_save;
    if (key == QLatin1String(forcedPoweroffKey))
        return btn_forced_poweroff_timeout_vms_save;
    return btn_master_shutdown_delay_save;
}

// Gives "1" or "0" for the checkbox, the edit's text for the three edits, and an empty string
// otherwise.
QString VirtCentWindowTabSettings::fieldValue(const QString& key) const
{
    if (key == QLatin1String(emailNotificationsEnabledKey))
        return chk_email_notifications_enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QLineEdit* edit = lineEditOf(key);
    return edit ? edit->text() : QString();
}

void VirtCentWindowTabSettings::showValue(const QString& key, const QString& value)
{
    // Any positive integer ticks the box: "1" and "2" tick it; "0", "" and "on" untick it.
    if (key == QLatin1String(emailNotificationsEnabledKey))
        chk_email_notifications_enabled->setChecked(value.toInt(nullptr, 10) > 0);
    else if (QLineEdit* edit = lineEditOf(key))
        edit->setText(value);
    else
        return;
    // Read back from the widget, so the later typed check compares like with like; an unknown key
    // returned above and is never recorded.
    shown_values.insert(key, fieldValue(key));
}

void VirtCentWindowTabSettings::slot_btn_virt_enabled_save()
{
    const bool enabled = chk_virt_enabled->isChecked();
    // The box's state is read before sending; if the send is refused, the button is queued for
    // replay and nothing else changes.
    if (!session().send([&] { controller->setVirtualizationCenterEnabled(enabled); })) {
        refused(btn_virt_enabled_save);
        return;
    }
    if (record)
        record->markSent({{enabledPart, enabled ? QStringLiteral("1") : QStringLiteral("0")}}, enabledPart);
    // The predicate matches the value sent, e.g. saving "on" waits for true.
    enabled_answer.await([enabled](bool is_enabled) { return is_enabled == enabled; }, stalePolledAnswers);
    enabled_wait->start();
    // Disabled after the send; the answer or the wait's expiry enables it again.
    setVirtEnabledControlsEnabled(false);
}

void VirtCentWindowTabSettings::slot_btn_email_notifications_enabled_save()
{
    const QString on =
        chk_email_notifications_enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // "1" or "0" is sent, the same form that the service's map carries back.
    sendSetting(QLatin1String(emailNotificationsEnabledKey), on, on);
}

void VirtCentWindowTabSettings::slot_btn_email_notifications_recipients_save()
{
    QString text = le_email_notifications_recipients->text();
    text.remove(QLatin1Char(' '));
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // The first invalid part stops the save, with a warning naming that part.
        if (!isRecipient(part)) {
            warn(tr("Adres e-mail odbiorcy:\n%1\njest nieprawidłowy.\n\nWprowadź poprawną listę odbiorców i "
                    "spróbuj ponownie")
                     .arg(part));
            return;
        }
    }
    const QString joined = parts.join(QLatin1Char(';'));
    // The escaped text goes out, but the answer is matched against the unescaped list.
    sendSetting(QLatin1String(recipientsKey), escapeXml(joined), joined);
}

void VirtCentWindowTabSettings::slot_btn_forced_poweroff_timeout_vms_save()
{
    int seconds = 0;
    // Only whole numbers from 300 to 3600 are sent: "120" or "5m" warns and sends nothing, and
    // "0600" goes out re-formatted as "600".
    if (readSeconds(
            le_forced_poweroff_timeout_vms, 300, 3600,
            tr("Parametr czasu oczekiwania na wyłączenie maszyn\nmusi mieścić się w zakresie 300-3600 "
               "sekund.\n\nWprowadź poprawną wartość i spróbuj ponownie"),
            &seconds))
        sendSetting(QLatin1String(forcedPoweroffKey), QString::number(seconds), QString::number(seconds));
}

void VirtCentWindowTabSettings::slot_btn_master_shutdown_delay_save()
{
    int seconds = 0;
    // Same as above, with the range 60 to 1200.
    if (readSeconds(le_master_shutdown_delay, 60, 1200,
                    tr("Parametr czasu oczekiwania na wyłączenie maszyn\nmusi mieścić się w zakresie 60-1200 "
                       "sekund.\n\nWprowadź poprawną wartość i spróbuj ponownie"),
                    &seconds))
        sendSetting(QLatin1String(masterShutdownKey), QString::number(seconds), QString::number(seconds));
}

void VirtCentWindowTabSettings::sendSetting(const QString& key, const QString& value, const QString& stored)
{
    if (!session().send([&] { controller->setVirtualizationCenterSettings({{key, value}}); })) {
        refused(saveButtonOf(key));
        return;
    }
    if (record)
        record->markSent({{key, fieldValue(key)}}, settingsPart);
    // No number ties an answer to its save: the one to this save holds the value saved.
    settings_answer.await(
        [key, stored](const QMap<QString, QString>& settings) {
            return settings.contains(key) && settings.value(key) == stored;
        },
        0);
    // Marks the field that the answer will overwrite even if it was typed in.
    saved_key = key;
    settings_wait->start();
    setSettingsControlsEnabled(false);
}

bool VirtCentWindowTabSettings::readSeconds(QLineEdit* edit, int low, int high, const QString& rangeText,
                                            int* seconds)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    // Both bounds are inclusive; *seconds is written only on success.
    if (!ok || value < low || value > high) {
        warn(rangeText);
        return false;
    }
    *seconds = value;
    return true;
}

void VirtCentWindowTabSettings::warn(const QString& text)
{
    // Shown modally over the top-level window.
    QMessageBox::warning(window(), tr("Centrum wirtualizacji"), text, QMessageBox::Ok);
}

// Without these connections no answer reaches the tab, and both groups stay disabled.
void connectToService(VirtCentWindowTabSettings* tab, Luminorix::UpsSocketController* controller)
{
    using Controller = Luminorix::UpsSocketController;
    QObject::connect(controller, &Controller::virtualizationCenterEnabledReceived, tab,
                     &VirtCentWindowTabSettings::slot_virtualizationCenterEnabledReceived);
    QObject::connect(controller, &Controller::virtualizationCenterSettingsReceived, tab,
                     &VirtCentWindowTabSettings::slot_virtualizationCenterSettingsReceived);
}

const SessionStamp& VirtCentWindowTabSettings::session() const
{
    // Once a record is set, its stamp decides whether sends go out; before that, the tab's own
    // stamp decides.
    return record ? record->stamp() : ownSession;
}

void VirtCentWindowTabSettings::setSession(DialogSession* session)
{
    record = session;
    connect(record, &DialogSession::readAgainDone, this, &VirtCentWindowTabSettings::saveAgain);
    // The record compares the fields with what was read, and after a log-in or
    // a reconnect reads them again and asks about a value both sides changed.
    DialogSession::Work settings;
    settings.current = [this] { return fieldValues(); };
    // Only fields whose value differs go through showValue, which also records them as shown.
    settings.show = [this](const QMap<QString, QString>& values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (fieldValue(it.key()) != it.value())
                showValue(it.key(), it.value());
        }
    };
    settings.readAgain = [this] { requestSettingMap(); };
    settings.label = [this](const QString& key) { return labelOf(key); };
    record->setWork(settings, settingsPart);

    DialogSession::Work enabled;
    enabled.current = [this] {
        return QMap<QString, QString>{
            {enabledPart, chk_virt_enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
    };
    // The record's choice also becomes the shown value, so the switch then counts as held.
    enabled.show = [this](const QMap<QString, QString>& values) {
        const bool on = values.value(enabledPart) == QLatin1String("1");
        chk_virt_enabled->setChecked(on);
        shown_enabled = on ? 1 : 0;
    };
    enabled.readAgain = [this] { requestEnabled(); };
    enabled.label = [this](const QString&) { return chk_virt_enabled->text(); };
    record->setWork(enabled, enabledPart);

    const auto enabledReady = [this] { return enabled_ready; };
    const auto settingsReady = [this] { return settings_ready; };
    // Each Save is registered with its part and a readiness check; each settings button also names
    // its own key.
    record->addSaveButton(btn_virt_enabled_save, enabledPart, {}, enabledReady);
    for (const char* key :
         {emailNotificationsEnabledKey, recipientsKey, forcedPoweroffKey, masterShutdownKey}) {
        const QString name = QLatin1String(key);
        record->addSaveButton(saveButtonOf(name), settingsPart, {name}, settingsReady);
    }
}

QString VirtCentWindowTabSettings::labelOf(const QString& key) const
{
    // Any key past the first three gives the master-shutdown label.
    if (key == QLatin1String(emailNotificationsEnabledKey))
        return chk_email_notifications_enabled->text();
    if (key == QLatin1String(recipientsKey))
        return lbl_email_notifications_recipients->text();
    if (key == QLatin1String(forcedPoweroffKey))
        return lbl_forced_poweroff_timeout_vms->text();
    // Its first line: the second explains it.
    return lbl_master_shutdown_delay->text().section(QLatin1Char('\n'), 0, 0);
}
