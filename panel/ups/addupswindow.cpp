/*
 * Lets the user add or edit a UPS by choosing a model, an interface and, by interface, a serial
 * port or SNMP options, then sends the record to the service. The chosen values live in the form
 * and in `ups`, and the baseline fields hold what they are compared against. okAllowed turns these
 * into whether OK may be pressed, and values() turns them into the map a DialogSession compares.
 * Each setter updates `ups` and its baseline and then calls rebase. In edit mode, setDeviceRecords
 * passes a fresh service record to the session, and showMerged adopts it as the new baseline.
 */
#include "addupswindow.h"

#include "common/upsmodelcatalogue.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogguard.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formfit.h"
#include "snmpoptionswindow.h"
#include "ui_addupswindow.h"

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QPushButton>

using Luminorix::Utils::SerialPort;
using Luminorix::Utils::Ups;

namespace {
// Limits the name both in the edit field and again when accept builds the record.
const int maxNameLength = 80;

// Only the text is lower-cased, so part must already be lower case to match.
bool containsAnyCase(const QString& text, const char* part)
{
    return text.toLower().contains(QLatin1String(part));
}

// Case-insensitive inequality, used where catalogue, service and form texts may differ only in
// case.
bool differsAnyCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) != 0;
}
} // namespace

// availablePorts is kept as a pointer and read each time RS232 is chosen; a null pointer leaves
// the port list empty. The port box, its label and the SNMP button start hidden until an interface
// shows them.
AddUpsWindow::AddUpsWindow(QList<SerialPort>* availablePorts, QWidget* parent)
    : QDialog(parent), ui(new Ui::AddUpsWindow), availablePorts(availablePorts)
{
    ui->setupUi(this);
    ui->snmpOptionsButton->hide();
    ui->communicationPortBox->hide();
    ui->communicationPortLabel->hide();
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &AddUpsWindow::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &AddUpsWindow::reject);
    // The model and interface handlers get the item text, not the index. Refilling the interface
    // box in the model handler fires the interface handler, which rebuilds the port box.
    connect(ui->upsModelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { upsModelBoxCurrentIndexChangedHandler(ui->upsModelBox->itemText(index)); });
    connect(ui->communicationInterfaceBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                communicationInterfaceBoxIndexChangeHandler(ui->communicationInterfaceBox->itemText(index));
            });
    connect(ui->communicationPortBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddUpsWindow::communicationPortBoxCurrentIndexChangeHandler);
    connect(ui->snmpOptionsButton, &QPushButton::clicked, this, &AddUpsWindow::snmpOptionsButtonClickHandler);

    // Each upper-case name once, without the virtual UPS: it has a dialog of its own.
    QStringList names;
    // Several catalogue rows may share an upper-case name, so the box lists each name once and
    // holds it as item data. okAllowed tests that data with toBool, which holds for any name
    // except an empty one, "0" or "false".
    for (const UpsModelEntry& row : upsModelCatalogue()) {
        if (isVirtualDeviceModel(row.identifier()) || names.contains(row.upperCaseName()))
            continue;
        names.append(row.upperCaseName());
    }
    for (const QString& name : names)
        ui->upsModelBox->addItem(name.toUpper(), name);

    fixSizeToFont(this);
    // The labels of a larger font need a wider form.
    growWindowToText(this, ui->basicConfigurationGroup, TextRoom::Least);
    // Nothing is chosen yet, whatever the first model allows.
    okButton()->setEnabled(false);
    ui->upsNameEdit->setMaxLength(maxNameLength);
}

AddUpsWindow::~AddUpsWindow()
{
    delete ui;
}

QPushButton* AddUpsWindow::okButton() const
{
    return ui->buttonBox->button(QDialogButtonBox::Ok);
}

// Replaces any earlier session with one for this link. Its work reads values(false) and okAllowed,
// and it is handed the OK button. rebase then takes the present form or baselines as the start.
// editDevice must follow this call: it installs its fuller work only when a session exists, and a
// later call here would replace that work with this basic one.
void AddUpsWindow::setSocketController(Luminorix::UpsSocketController* socketController)
{
    controller = socketController;
    delete session;
    session = new DialogSession(this, socketController);
    DialogSession::Work work;
    work.current = [this] { return values(false); };
    work.complete = [this] { return okAllowed(); };
    session->setWork(work);
    session->setSaveButton(okButton());
    rebase();
}

// With handed true it reports the baselines, otherwise the live form and `ups`. The port key
// exists only for RS232 and the SNMP keys only for SNMP, so switching interface changes which keys
// are compared. An RS232 device, for example, gives model, communication, name and port.
DialogSession::Values AddUpsWindow::values(bool handed) const
{
    // Compared as okAllowed() compares them: names in any case, each interface's own fields.
    const QString communication =
        (handed ? baselineCommunication : ui->communicationInterfaceBox->currentText()).toLower();
    DialogSession::Values values{
        {QStringLiteral("model"), (handed ? baselineModel : ui->upsModelBox->currentText()).toLower()},
        {QStringLiteral("communication"), communication},
        {QStringLiteral("name"), handed ? baselineName : ui->upsNameEdit->text()}};
    if (communication.contains(QLatin1String("rs232")))
        values.insert(QStringLiteral("port"),
                      (handed ? baselinePort : ui->communicationPortBox->currentText()).toLower());
    if (communication.contains(QLatin1String("snmp"))) {
        values.insert(QStringLiteral("ip"), handed ? baselineIp : ups.ip);
        values.insert(QStringLiteral("write"), handed ? baselineWrite : ups.write);
        values.insert(QStringLiteral("read"), handed ? baselineRead : ups.read);
        values.insert(QStringLiteral("version"), (handed ? baselineVersion : ups.snmp_ver).toLower());
        values.insert(QStringLiteral("serial"), handed ? baselineSerial : ups.serial_no);
    }
    return values;
}

// Without a session this does nothing, so setter calls made before setSocketController only set
// the baselines.
void AddUpsWindow::rebase()
{
    // A new device is measured from the form as it opened.
    if (session)
        session->reset(values(editMode));
}

void AddUpsWindow::setEditMode(bool edit)
{
    editMode = edit;
}

void AddUpsWindow::setConfiguredUps(QList<Ups> upses)
{
    configuredUps = upses;
}

void AddUpsWindow::setUpsId(QString id)
{
    ups.id = id;
}

// Maps the identifier to a catalogue name and selects the last box item whose data equals it. An
// unknown identifier leaves both the selection and the model baseline unchanged. A new selection
// fires the model handler, which refills the interfaces.
void AddUpsWindow::setModel(QString identifier)
{
    const QString name = modelForIdentifier(identifier);
    bool found = false;
    for (int i = 0; i < ui->upsModelBox->count(); ++i) {
        if (ui->upsModelBox->itemData(i).toString() == name) {
            ui->upsModelBox->setCurrentIndex(i);
            found = true;
        }
    }
    if (found) {
        // The baseline takes the box's upper-case display text, which okAllowed compares
        // case-insensitively.
        ups.model_name = ui->upsModelBox->currentText();
        baselineModel = ups.model_name;
    }
    rebase();
}

// Selects any interface item equal to the text in any case. The baseline is set even when no item
// matches. Selecting an item fills the port list for RS232.
void AddUpsWindow::setCommunication(QString communication)
{
    ups.communication = communication;
    for (int i = 0; i < ui->communicationInterfaceBox->count(); ++i) {
        if (!differsAnyCase(ui->communicationInterfaceBox->itemText(i), communication))
            ui->communicationInterfaceBox->setCurrentIndex(i);
    }
    baselineCommunication = communication;
    rebase();
}

// Port texts must match exactly here, unlike showMerged. The port box holds items only while RS232
// is chosen, which is why editDevice calls this after setCommunication.
void AddUpsWindow::setComPort(QString port)
{
    ups.com_port = port;
    for (int i = 0; i < ui->communicationPortBox->count(); ++i) {
        if (ui->communicationPortBox->itemText(i) == port)
            ui->communicationPortBox->setCurrentIndex(i);
    }
    baselinePort = port;
    rebase();
}

// The SNMP values live only in `ups` and their baselines; the form shows them only inside the SNMP
// options dialog.
void AddUpsWindow::setIpAddress(QString ip)
{
    ups.ip = ip;
    baselineIp = ip;
    rebase();
}

void AddUpsWindow::setWriteCommunity(QString community)
{
    ups.write = community;
    baselineWrite = community;
    rebase();
}

void AddUpsWindow::setReadCommunity(QString community)
{
    ups.read = community;
    baselineRead = community;
    rebase();
}

void AddUpsWindow::setSnmpVersion(QString version)
{
    ups.snmp_ver = version;
    baselineVersion = version;
    rebase();
}

void AddUpsWindow::setSerialNumber(QString serial)
{
    ups.serial_no = serial;
    baselineSerial = serial;
    rebase();
}

// Unlike the other setters, this one also writes the name into the edit field.
void AddUpsWindow::setUserDefinedName(QString name)
{
    ups.user_defined_name = name;
    ui->upsNameEdit->setText(name);
    baselineName = name;
    rebase();
}

// Gives the box's display text for a catalogue identifier, or an empty string when the model is
// not listed, such as a virtual device, which the box leaves out.
QString AddUpsWindow::modelText(const QString& identifier) const
{
    const QString name = modelForIdentifier(identifier);
    for (int i = 0; i < ui->upsModelBox->count(); ++i) {
        if (ui->upsModelBox->itemData(i).toString() == name)
            return ui->upsModelBox->itemText(i);
    }
    return QString();
}

void AddUpsWindow::setDeviceRecords(const QVector<Ups>& records)
{
    // Acts only in edit mode and only while the session awaits a read; at any other time the
    // records are ignored.
    if (!editMode || !session || !session->awaitsRead())
        return;
    for (const Ups& record : records) {
        // Only the record with this device's id counts; with no match, nothing is passed to the
        // session.
        if (record.id != ups.id)
            continue;
        fresh = record;
        const QString communication = record.communication.toLower();
        // The values are shaped as values() shapes them. The model goes through modelText so that
        // it compares with the box text, and both sides are lower-cased.
        DialogSession::Values values{{QStringLiteral("model"), modelText(record.model_name).toLower()},
                                     {QStringLiteral("communication"), communication},
                                     {QStringLiteral("name"), record.user_defined_name}};
        if (communication.contains(QLatin1String("rs232")))
            values.insert(QStringLiteral("port"), record.com_port.toLower());
        if (communication.contains(QLatin1String("snmp"))) {
            values.insert(QStringLiteral("ip"), record.ip);
            values.insert(QStringLiteral("write"), record.write);
            values.insert(QStringLiteral("read"), record.read);
            values.insert(QStringLiteral("version"), record.snmp_ver.toLower());
            values.insert(QStringLiteral("serial"), record.serial_no);
        }
        session->read(values);
        return;
    }
}

// The session calls this with merged values. fresh becomes `ups` and every baseline. The SNMP
// fields take the merged value, or fresh's own when the merged map lacks the key. The typed name
// and port are put back into the form, and the session is reset to the new baselines.
void AddUpsWindow::showMerged(const DialogSession::Values& merged)
{
    // What the user did not touch is the service's now, and so is what a change is measured from.
    const QString typedName = merged.value(QStringLiteral("name"));
    // Kept to compare with the merged port: the box moves only when the merged port differs from
    // it.
    const QString typedPort = ui->communicationPortBox->currentText();
    ups = fresh;
    // fresh holds the service's identifier, but the baseline and `ups` need the box's display
    // text.
    ups.model_name = modelText(fresh.model_name);
    baselineModel = ups.model_name;
    baselineCommunication = fresh.communication;
    baselinePort = fresh.com_port;
    baselineIp = fresh.ip;
    baselineWrite = fresh.write;
    baselineRead = fresh.read;
    baselineVersion = fresh.snmp_ver;
    baselineSerial = fresh.serial_no;
    baselineName = fresh.user_defined_name;
    ups.ip = merged.value(QStringLiteral("ip"), fresh.ip);
    ups.write = merged.value(QStringLiteral("write"), fresh.write);
    ups.read = merged.value(QStringLiteral("read"), fresh.read);
    ups.snmp_ver = merged.value(QStringLiteral("version"), fresh.snmp_ver);
    ups.serial_no = merged.value(QStringLiteral("serial"), fresh.serial_no);
    ui->upsNameEdit->setText(typedName);
    // Compares the merged port with lower-cased item texts; if no item matches, the box stays as
    // it was.
    if (merged.contains(QStringLiteral("port")) &&
        merged.value(QStringLiteral("port")) != typedPort.toLower()) {
        for (int i = 0; i < ui->communicationPortBox->count(); ++i) {
            if (ui->communicationPortBox->itemText(i).toLower() == merged.value(QStringLiteral("port")))
                ui->communicationPortBox->setCurrentIndex(i);
        }
    }
    if (session)
        session->reset(values(true));
}

void AddUpsWindow::editDevice(const Ups& device)
{
    // Edit mode comes first so that each setter's rebase measures from the baselines. The model
    // then refills the interfaces, the interface fills the port list, and the port and SNMP values
    // follow.
    setEditMode(true);
    setUserDefinedName(device.user_defined_name);
    setModel(device.model_name);
    setUpsId(device.id);
    setCommunication(device.communication);
    setComPort(device.com_port);
    setIpAddress(device.ip);
    setWriteCommunity(device.write);
    setReadCommunity(device.read);
    setSnmpVersion(device.snmp_ver);
    setSerialNumber(device.serial_no);
    // An edited device is read again after a break in the session.
    if (session) {
        DialogSession::Work work;
        work.current = [this] { return values(false); };
        work.complete = [this] { return okAllowed(); };
        work.show = [this](const DialogSession::Values& merged) { showMerged(merged); };
        // readAgain calls getUpsModelList on the link; records arriving through
        // upsModelMessageReceived reach setDeviceRecords by the connection made in
        // connectToService.
        work.readAgain = [this] {
            if (controller)
                controller->getUpsModelList();
        };
        session->setWork(work);
    }
}

void AddUpsWindow::reject()
{
    // The dialog closes only with no session, or when the session lets the changes go; otherwise
    // it stays open.
    if (!session || session->mayDiscard())
        QDialog::reject();
}

void AddUpsWindow::upsModelBoxCurrentIndexChangedHandler(QString text)
{
    const QStringList interfaces = interfacesForModel(text);
    // Read before the interfaces are refilled, because that refill rebuilds the port box through
    // the interface handler and loses its selection.
    const int savedPort = ui->communicationPortBox->currentIndex();
    ui->communicationInterfaceBox->clear();
    for (const QString& interface : interfaces)
        ui->communicationInterfaceBox->addItem(interface.toUpper(), interface);
    // The port chosen before stays chosen when the new model has RS232 too.
    for (const QString& interface : interfaces) {
        // The saved index is restored only when the new model offers RS232; otherwise the port box
        // stays as the handler left it.
        if (containsAnyCase(interface, "rs232"))
            ui->communicationPortBox->setCurrentIndex(savedPort);
    }
    updateOkButton();
}

void AddUpsWindow::communicationInterfaceBoxIndexChangeHandler(QString text)
{
    const QString interface = text.toLower();
    // Read before clear. Only edit mode restores it; a new device starts at the first port the
    // list offers.
    const int rememberedPort = ui->communicationPortBox->currentIndex();
    ui->communicationPortBox->clear();
    if (interface.contains(QLatin1String("usb"))) {
        ui->communicationPortBox->setEnabled(false);
        ui->communicationPortBox->hide();
        ui->communicationPortLabel->hide();
    } else if (interface.contains(QLatin1String("rs232"))) {
        if (availablePorts) {
            for (const SerialPort& port : *availablePorts) {
                // Ports with an empty name are skipped; each item's data holds whether the port is
                // free.
                if (!port.com_port.isEmpty())
                    ui->communicationPortBox->addItem(port.com_port, port.is_port_free);
            }
        }
        // Busy ports stay selectable: in edit mode the device's own port is one.
        // The list's own font, only slanted: a family of its own would fall back to
        // another size where it is not installed.
        QFont busyFont = ui->communicationPortBox->font();
        busyFont.setItalic(true);
        for (int i = 0; i < ui->communicationPortBox->count(); ++i) {
            // Free ports keep the default look; busy ones are shown italic and grey.
            if (ui->communicationPortBox->itemData(i).toBool())
                continue;
            ui->communicationPortBox->setItemData(i, busyFont, Qt::FontRole);
            ui->communicationPortBox->setItemData(i, QColor(QStringLiteral("grey")), Qt::ForegroundRole);
        }
        if (editMode)
            ui->communicationPortBox->setCurrentIndex(rememberedPort);
        ui->communicationPortBox->setEnabled(true);
        ui->communicationPortBox->show();
        ui->communicationPortLabel->show();
    } else {
        ui->communicationPortBox->setEnabled(false);
        ui->communicationPortBox->hide();
        ui->communicationPortLabel->hide();
    }
    // The SNMP button follows the interface text alone, apart from the port branches above.
    ui->snmpOptionsButton->setVisible(interface.contains(QLatin1String("snmp")));
    updateOkButton();
}

void AddUpsWindow::communicationPortBoxCurrentIndexChangeHandler(int)
{
    updateOkButton();
}

void AddUpsWindow::on_upsNameEdit_textEdited(QString)
{
    updateOkButton();
}

void AddUpsWindow::snmpOptionsButtonClickHandler()
{
    // DialogGuard pairs the options window with snmpWindow. The model's item data decides whether
    // the SNMP version and the serial number can be edited.
    DialogGuard<SnmpOptionsWindow> dialog(snmpWindow, new SnmpOptionsWindow(nullptr));
    const QString model = ui->upsModelBox->currentData().toString();
    dialog->setAgentIp(ups.ip);
    dialog->setReadCommunity(ups.read);
    dialog->setWriteCommunity(ups.write);
    dialog->setSnmpVersion(ups.snmp_ver, snmpVersionSelectable(model));
    dialog->setSerialNumber(ups.serial_no, hasControllerSerialNumber(model));
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Only on acceptance do the five SNMP values replace those in `ups`; a cancel leaves them
    // untouched.
    ups.ip = dialog->agentIp();
    ups.read = dialog->readCommunity();
    ups.write = dialog->writeCommunity();
    ups.snmp_ver = dialog->snmpVersion();
    ups.serial_no = dialog->serialNumber();
    updateOkButton();
}

void AddUpsWindow::updateOkButton()
{
    // Every OK-state change goes through the session, whose work asks okAllowed. Without a
    // session, OK keeps the disabled state the constructor gave it.
    if (session)
        session->refresh();
}

bool AddUpsWindow::okAllowed() const
{
    // OK needs a listed model and interface, whose item data tests true, then an IP for SNMP, a
    // port for RS232, and at least one change from the baselines.
    if (!ui->upsModelBox->currentData().toBool() || !ui->communicationInterfaceBox->currentData().toBool())
        return false;
    const QString interface = ui->communicationInterfaceBox->currentText();
    // The interface kinds exclude each other in the order USB, SNMP, RS232: an interface text
    // holding more than one of these words counts as the first.
    const bool usb = containsAnyCase(interface, "usb");
    const bool snmp = !usb && containsAnyCase(interface, "snmp");
    const bool rs232 = !usb && !snmp && containsAnyCase(interface, "rs232");
    if (snmp && ups.ip.isEmpty())
        return false;
    if (rs232) {
        // The device's own port is busy with it: editing accepts any port.
        const bool portChosen = editMode ? !ui->communicationPortBox->currentText().isEmpty()
                                         : ui->communicationPortBox->currentData().toBool();
        if (!portChosen)
            return false;
    }

    // Model and interface compare in any case, so "ABC" against a baseline "abc" is no change,
    // while the name compares exactly.
    bool changed = differsAnyCase(ui->upsModelBox->currentText(), baselineModel) ||
                   differsAnyCase(interface, baselineCommunication) ||
                   ui->upsNameEdit->text() != baselineName;
    // The port and SNMP fields count only for their own interface, so a changed SNMP IP on an
    // RS232 device is no change.
    if (rs232)
        changed = changed || differsAnyCase(ui->communicationPortBox->currentText(), baselinePort);
    if (snmp)
        changed = changed || ups.ip != baselineIp || ups.write != baselineWrite || ups.read != baselineRead ||
                  differsAnyCase(ups.snmp_ver, baselineVersion) || ups.serial_no != baselineSerial;
    return changed;
}

bool AddUpsWindow::eventsResetNeeded(QString modelA, QString interfaceA, QString modelB, QString interfaceB)
{
    return changeResetsEvents(modelA, interfaceA, modelB, interfaceB);
}

// Class 0 sets no limit. Otherwise the class is allowed when no configured device holds it, or
// when the device being edited is itself of that class.
bool AddUpsWindow::oneDevicePerClassAllowed(QString identifier)
{
    const int newClass = singleDeviceClass(identifier);
    if (newClass == 0)
        return true;
    bool occupied = false;
    for (const Ups& configured : configuredUps)
        occupied = occupied || singleDeviceClass(configured.model_name) == newClass;
    if (!occupied)
        return true;
    // A device may change within its own class.
    return editMode &&
           singleDeviceClass(modelIdentifier(ups.model_name, ups.communication.toUpper())) == newClass;
}

// Checks the single-device-class rule, builds the record from `ups` and the form, and clears the
// fields its interface does not use. When editing, it asks before resetting events, then sends
// through the session. `ups` takes the record and the dialog closes only when the session reports
// it sent.
void AddUpsWindow::accept()
{
    const QString modelText = ui->upsModelBox->currentText();
    const QString interfaceText = ui->communicationInterfaceBox->currentText();
    // Compares the form's texts with `ups` as loaded, before the record below replaces it.
    const bool resetNeeded = eventsResetNeeded(modelText, interfaceText, ups.model_name, ups.communication);
    const QString identifier = modelIdentifier(modelText, interfaceText);
    if (!oneDevicePerClassAllowed(identifier)) {
        QMessageBox refusal(QMessageBox::NoIcon, tr("Uwaga"),
                            tr("Oprogramowanie wspiera monitorowanie tylko jednego urządzenia tej klasy"),
                            QMessageBox::Ok);
        refusal.setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
        refusal.exec();
        return;
    }

    // SNMP keeps the values from the options dialog, while RS232 and USB clear them; serial_no is
    // kept in every case.
    Ups record = ups;
    record.model_name = identifier;
    record.user_defined_name = ui->upsNameEdit->text().left(maxNameLength);
    const QString interface = interfaceText.toLower();
    if (interface.contains(QLatin1String("rs232"))) {
        record.communication = QStringLiteral("rs232");
        record.com_port = ui->communicationPortBox->currentText();
        record.ip.clear();
        record.read.clear();
        record.write.clear();
        record.snmp_ver.clear();
    } else if (interface.contains(QLatin1String("usb"))) {
        record.communication = QStringLiteral("usb");
        record.com_port.clear();
        record.ip.clear();
        record.read.clear();
        record.write.clear();
        record.snmp_ver.clear();
    } else if (interface.contains(QLatin1String("snmp"))) {
        record.communication = QStringLiteral("snmp");
        record.com_port.clear();
    }

    if (editMode && resetNeeded) {
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, tr("Uwaga"),
                                  tr("Konfiguracja dla tego zasilacza zostanie przywrócona do domyślnych "
                                     "zdarzeń. Czy kontynuować?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // "No" keeps the device as it is and the dialog open with the entries.
        if (answer != QMessageBox::Yes || !okButton()->isEnabled())
            return;
        record.reset_events_request = true;
    }
    // Sends either the change or the new device, then asks the link for the available ports. The
    // controller is used unchecked inside, so a session counts on the link that
    // setSocketController was given.
    const bool sent = session && session->save([this, &record] {
        if (editMode)
            controller->changeUps(record);
        else
            controller->setNewUps(record);
        controller->getAvailablePorts();
    });
    if (!sent)
        return;
    ups = record;
    QDialog::accept();
}

void connectToService(AddUpsWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay: it hears nothing the window forwards*/)
{
    // The relay is unused. The link's device-list messages go to setDeviceRecords, which uses them
    // only while editing and awaiting a read.
    dialog->setSocketController(controller);
    QObject::connect(controller, &Luminorix::UpsSocketController::upsModelMessageReceived, dialog,
                     &AddUpsWindow::setDeviceRecords);
}
