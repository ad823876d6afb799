#include "networkconfigurationwindow.h"

#include "common/helpers.h"
#include "common/localsettings.h"
#include "common/named.h"
#include "common/untranslatedtexts.h"
#include "common/widgets/messagebox.h"
#include "computerconfigurationwindow.h"
#include "discoverwindow.h"
#include "eventeditor.h"
#include "groupconfigurationwindow.h"
#include "link/connectiontiming.h"
#include "link/framing.h"
#include "link/requestserializers.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/devicecheck.h"
#include "panel/base/dialogguard.h"
#include "panel/base/dialogrelay.h"
#include "panel/base/formaccess.h"
#include "panel/base/itemwidth.h"
#include "panel/base/passwordchangewindow.h"
#include "panel/base/screenfit.h"
#include "ui_networkconfigurationwindow.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Headings of the trees (the computers', each group) stand out in bold.
QFont headingFont(const QWidget* tree)
{
    QFont bold = tree->font();
    bold.setWeight(75);
    return bold;
}
const int loadTimeoutMs = 10000;
// Past it the wait follows the link, which keeps a silent service for longer.
static_assert(loadTimeoutMs <= Luminorix::ConnectionTiming::kBusyBoundMs, "the link gives up last");

const QString headerKind = QStringLiteral("header");
const QString computerKind = QStringLiteral("computer");
const QString groupKind = QStringLiteral("group");

QIcon appIcon()
{
    return QIcon(QStringLiteral(":/images/images/appicon_32.png"));
}

int idIn(const QTreeWidgetItem* item, int column)
{
    return item->text(column).toInt();
}
} // namespace

NetworkConfigurationWindow::NetworkConfigurationWindow(const Luminorix::Utils::Ups& ups,
                                                       const DialogRelay& relay, QWidget* parent)
    : QDialog(parent), ui(new Ui::NetworkConfigurationWindow), relay(relay), ups(ups)
{
    ui->setupUi(this);
    // Laid out whole, so that a screen narrower than the form drawn gets it narrower
    // instead of scrolling it sideways.
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(ui->verticalLayoutWidget);
    editor = named(new EventEditor(ups, configuration, this), "eventsGroup");
    ui->horizontalLayout->addWidget(editor, 1);
    // Also an event added, edited or removed through the editor's own buttons.
    connect(editor, &EventEditor::editingChanged, this, &NetworkConfigurationWindow::lockForEditing);
    // Save follows the list: an event removed may be the one added, or a change.
    connect(editor, &EventEditor::eventsChanged, this, [this] {
        if (session)
            session->refresh();
    });
    // Built after the form, the editor would take Tab after the dialog's buttons.
    FormAccess::setTabOrder({ui->removeGroupButton, editor, ui->buttonBox});

    // The group list: its data columns hidden, the address whole and the name taking
    // the rest, so that it never scrolls sideways; the caption follows the name column.
    QTreeWidget* groups = ui->networkElementsTree;
    groups->setColumnCount(ComputerIdColumn + 1);
    for (int column = AddressColumn + 1; column < groups->columnCount(); ++column)
        groups->hideColumn(column);
    groups->header()->setStretchLastSection(false);
    groups->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    groups->header()->setSectionResizeMode(AddressColumn, QHeaderView::Fixed);
    // The captions over it: the address's as wide as its column, the name's the rest.
    ui->networkCaptionsLayout->setStretchFactor(ui->networkItemNameLabel_2, 1);
    // The buttons keep their texts whole, and the computers' list its heading: the
    // event editor beside gives up room first.
    for (QPushButton* button : ui->networkElementsGroup->findChildren<QPushButton*>())
        button->setMinimumWidth(button->sizeHint().width());
    // The caption over the list heads its column; the list is what its heading row says.
    ui->availableComputers->setAccessibleName(UntranslatedTexts::computersHeading());
    ui->availableComputers->setMinimumWidth(widestItemWidth(ui->availableComputers,
                                                            {UntranslatedTexts::computersHeading()},
                                                            NameColumn, headingFont(ui->availableComputers)) +
                                            2 * ui->availableComputers->frameWidth());
    fitToScreenWidth();

    noResponseTimer = new AnswerWait(this, loadTimeoutMs, "noResponseTimer");
    connect(noResponseTimer, &AnswerWait::expired, this, &NetworkConfigurationWindow::noResponseTimeout);
    connect(noResponseTimer, &AnswerWait::linkBack, this, &NetworkConfigurationWindow::askAgainIfUnloaded);

    // Nothing to save until the lists are read and changed; the record follows from then on.
    ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
}

NetworkConfigurationWindow::~NetworkConfigurationWindow()
{
    delete ui;
}

void NetworkConfigurationWindow::setSocketController(Luminorix::UpsSocketController* socketController)
{
    controller = socketController;
    // The link keeps a slow service's read for as long as it excuses its
    // silence, and a read lost with its connection is asked again.
    noResponseTimer->follow(socketController, "all_computers");
    delete session;
    session = new DialogSession(this, socketController);
    DialogSession::Work work;
    work.current = [this] { return configuration.entries(ups.id); };
    work.show = [this](const QMap<QString, QString>& merged) { showMerged(merged); };
    work.label = [](const QString& key) {
        if (key.startsWith(QLatin1String("computer/")))
            return tr("Komputer %1").arg(key.section(QLatin1Char('/'), 1));
        if (key.startsWith(QLatin1String("group/")))
            return tr("Grupa %1").arg(key.section(QLatin1Char('/'), 1));
        return tr("Zdarzenie %1").arg(key.section(QLatin1Char('/'), 1, -1));
    };
    // An entry is stored as the service's markup: the user reads its texts.
    work.valueText = [](const QString&, const QString& value) {
        return QString(value)
            .replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "))
            .simplified();
    };
    work.readAgain = [this] {
        reread = NetworkConfiguration();
        requestNetworkConfiguration(ups.id);
    };
    // An event half-edited is not sent: Save waits for the editor to close.
    work.complete = [this] { return !eventEdited; };
    session->setWork(work);
    session->setSaveButton(ui->buttonBox->button(QDialogButtonBox::Save));
    editor->setController(socketController);
}

void NetworkConfigurationWindow::setDiscoveryTargets(const QList<DiscoveryInterface>& interfaces,
                                                     quint16 port)
{
    discoveryInterfaces = interfaces;
    discoveryPort = port;
}

// ---- loading

void NetworkConfigurationWindow::requestNetworkConfiguration(QString upsId)
{
    if (!controller)
        return;
    controller->askAs(
        this, [&] { controller->getNetworkConfiguration(upsId); }, upsId);
    if (!configuration.isLoaded())
        noResponseTimer->start();
}

void NetworkConfigurationWindow::askAgainIfUnloaded()
{
    if (!configuration.isLoaded())
        requestNetworkConfiguration(ups.id);
}

// Once loaded, the lists are the administrator's edit: a later reply (asked
// for by someone else) must not replace them under the open editor.
void NetworkConfigurationWindow::setGroupsFromConfig(QVector<Group> received)
{
    if (session && session->awaitsRead())
        reread.setGroups(received);
    else
        configuration.setGroups(received);
}

void NetworkConfigurationWindow::setEventsFromConfig(QVector<Event> received)
{
    if (session && session->awaitsRead()) {
        reread.setEvents(received);
        return;
    }
    if (configuration.isLoaded())
        return;
    configuration.setEvents(received);
    editor->eventsLoaded();
}

void NetworkConfigurationWindow::setAllComputers(QVector<Computer> allComputer)
{
    if (session && session->awaitsRead()) {
        if (reread.setComputers(allComputer)) {
            session->read(reread.entries(ups.id));
            reread = NetworkConfiguration();
        }
        return;
    }
    if (configuration.setComputers(allComputer))
        completeLoading();
}

void NetworkConfigurationWindow::showMerged(const QMap<QString, QString>& merged)
{
    configuration.takeMerged(reread, merged, ups.id);
    fillNetworkElementsTrees();
    if (QTreeWidgetItem* first = ui->networkElementsTree->topLevelItem(0))
        ui->networkElementsTree->setCurrentItem(first);
}

void NetworkConfigurationWindow::completeLoading()
{
    stopResponseTimer();
    fillNetworkElementsTrees();
    if (QTreeWidgetItem* first = ui->networkElementsTree->topLevelItem(0))
        ui->networkElementsTree->setCurrentItem(first);
    // What the lists brought is laid out before the size is fixed.
    layout()->activate();
    resize(size().expandedTo(layout()->totalMinimumSize()));
    setFixedSize(size());
    if (session)
        session->read(configuration.entries(ups.id));
    ui->addComputerButton->setEnabled(true);
    ui->addGroupButton->setEnabled(true);
    ui->discoverButton->setEnabled(true);
}

void NetworkConfigurationWindow::noResponseTimeout()
{
    showMessageBox(tr("Błąd odczytu"), tr("Nie odczytano pliku konfiguracyjnego"));
}

void NetworkConfigurationWindow::stopResponseTimer()
{
    noResponseTimer->stop();
}

// ---- OK and Cancel

void NetworkConfigurationWindow::accept()
{
    // The Yes of the password question comes here with the editor open; an
    // unsaved event must not go to the service.
    if (editor->isEditing())
        editor->cancelEventButtonClickHandler();
    if (!configuration.fitsRepliesOf(ups.id)) {
        showMessageBox(tr("Uwaga!"), tr("Konfiguracja jest zbyt duża, aby ją zapisać.") + QLatin1Char('\n') +
                                         tr("Usuń część zdarzeń lub skróć ich teksty."));
        return;
    }
    // Its groups and events name their device by id, which after a restart may be another's.
    if (!DeviceCheck::confirmListed(this, controller, {ups.id, ups.model_name}))
        return;
    if (!session || !session->save([this] { configuration.sendTo(controller, ups.id); }))
        return;
    waitMilliseconds(200);
    QDialog::accept();
}

void NetworkConfigurationWindow::reject()
{
    if (passwordChangeCount == 0) {
        if (!session || session->mayDiscard())
            QDialog::reject();
        return;
    }
    // A net-client already has its new password; only saving keeps the
    // configuration's copy of it in step.
    QMessageBox question(QMessageBox::Question, tr("Hasło dla elementu sieciowego zostało zmienione."),
                         tr("Konieczne jest zachowanie konfiguracji. Czy zachować? "),
                         QMessageBox::Yes | QMessageBox::No, this);
    // Closing the box answers neither: the dialog stays open.
    QAbstractButton* neither = question.addButton(QMessageBox::Cancel);
    neither->hide();
    question.setEscapeButton(neither);
    question.setDefaultButton(QMessageBox::No); // Yes sends: Enter must not
    question.exec();
    if (question.clickedButton() == question.button(QMessageBox::Yes))
        accept();
    else if (question.clickedButton() == question.button(QMessageBox::No))
        QDialog::reject();
}

// ---- the network trees

QTreeWidgetItem* NetworkConfigurationWindow::createComputerItem(const Computer& computer,
                                                                const Group* group) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(NameColumn, computer.computer_name);
    item->setText(AddressColumn, NetworkConfiguration::isLocalAddress(computer.computer_address)
                                     ? LocalSettings().serverAddress()
                                     : computer.computer_address);
    item->setText(KindColumn, computerKind);
    if (group)
        item->setText(GroupIdColumn, QString::number(group->group_configId));
    item->setText(ComputerIdColumn, QString::number(computer.computer_configId));
    return item;
}

void NetworkConfigurationWindow::configurationEdited()
{
    fillNetworkElementsTrees();
    if (session)
        session->refresh();
}

void NetworkConfigurationWindow::fillNetworkElementsTrees()
{
    ui->networkElementsTree->clear();
    ui->availableComputers->clear();
    const QFont bold = headingFont(ui->networkElementsTree);

    QTreeWidgetItem* header = nullptr;
    const QVector<Computer>& computers = configuration.computers();
    if (!computers.isEmpty()) {
        header = new QTreeWidgetItem;
        header->setText(NameColumn, UntranslatedTexts::computersHeading());
        header->setText(KindColumn, headerKind);
        for (const Computer& computer : qAsConst(computers))
            header->addChild(createComputerItem(computer));
        header->setFont(NameColumn, bold);
    }

    QList<QTreeWidgetItem*> groupItems;
    for (const Group& group : configuration.groups()) {
        auto* item = new QTreeWidgetItem;
        item->setText(NameColumn, QStringLiteral("%1 (%2)").arg(group.group_name,
                                                                QString::number(group.computers.size())));
        item->setText(KindColumn, groupKind);
        item->setText(GroupIdColumn, QString::number(group.group_configId));
        for (int id : group.computers) {
            const int index = configuration.computerIndex(id);
            if (index >= 0)
                item->addChild(createComputerItem(computers.at(index), &group));
        }
        item->setFont(NameColumn, bold);
        groupItems.append(item);
    }

    if (header) {
        ui->availableComputers->addTopLevelItem(header);
        ui->availableComputers->expandAll();
    }

    ui->networkElementsTree->addTopLevelItems(groupItems);
    // The address column holds its caption and every address whole.
    QStringList addresses;
    for (const QTreeWidgetItem* item : qAsConst(groupItems)) {
        for (int child = 0; child < item->childCount(); ++child)
            addresses << item->child(child)->text(AddressColumn);
    }
    const int addressWidth = qMax(ui->networkItemAddressLabel_2->sizeHint().width(),
                                  widestItemWidth(ui->networkElementsTree, addresses, AddressColumn));
    ui->networkElementsTree->setColumnWidth(AddressColumn, addressWidth);
    ui->networkItemAddressLabel_2->setFixedWidth(addressWidth + ui->networkElementsTree->frameWidth());
    // Groups have no address and keep their order; their computers follow their addresses.
    ui->networkElementsTree->sortItems(AddressColumn, Qt::AscendingOrder);
}

// Side by side the network elements and the events may need more than the screen's
// width: then the events go below, and the window is read down, never across.
void NetworkConfigurationWindow::fitToScreenWidth()
{
    const QRect area = screenFitArea(this);
    if (area.isEmpty() || ui->horizontalLayout->direction() != QBoxLayout::LeftToRight)
        return;
    const QMargins frame = assumedFrame();
    const QMargins margins = ui->verticalLayout->contentsMargins();
    const int need = ui->networkElementsGroup->minimumSizeHint().width() + editor->minimumSizeHint().width() +
                     ui->horizontalLayout->spacing() + margins.left() + margins.right();
    if (need + frame.left() + frame.right() <= area.width())
        return;
    ui->horizontalLayout->setDirection(QBoxLayout::TopToBottom);
    // As large as the stacked form wants; the screen fit scrolls what the screen lacks.
    layout()->invalidate();
    layout()->activate();
    resize(ui->verticalLayoutWidget->layout()->totalSizeHint());
}

QTreeWidgetItem* NetworkConfigurationWindow::firstSelectedNetworkItem() const
{
    const QList<QTreeWidgetItem*> selected = ui->networkElementsTree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void NetworkConfigurationWindow::networkElementsItemSelectionChangedHandler()
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!item) {
        editor->showGroup(std::nullopt);
        return;
    }
    // By kind: a computer may have no address and is still no group.
    const bool group = item->text(KindColumn) == groupKind;
    const bool defaultGroup = group && NetworkConfiguration::isDefaultGroupName(item->text(NameColumn));
    ui->changePassButton->setEnabled(!group);
    ui->editButton->setEnabled(group && !defaultGroup);
    ui->removeGroupButton->setEnabled(group && !defaultGroup);
    ui->arrowDownButton->setEnabled(false);
    ui->removeComputerButton->setEnabled(false);
    ui->arrowUpButton->setEnabled(!group);
    editor->showGroup(idIn(item, GroupIdColumn));
}

// While an event is edited its group stays selected and nothing is sent.
void NetworkConfigurationWindow::lockForEditing(bool on)
{
    ui->networkElementsGroup->setEnabled(!on);
    ui->networkElementsTree->setEnabled(!on);
    // Told before the editor's own state follows: the signal's word is the one to go by.
    eventEdited = on;
    if (session)
        session->refresh();
}

void NetworkConfigurationWindow::allComputersItemSelectionChangeHandler()
{
    const QList<QTreeWidgetItem*> selected = ui->availableComputers->selectedItems();
    QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.first();
    if (!item || item->text(KindColumn) == headerKind) {
        ui->arrowDownButton->setEnabled(false);
        ui->removeComputerButton->setEnabled(false);
        return;
    }
    ui->arrowDownButton->setEnabled(true);
    if (NetworkConfiguration::isLocalAddress(item->text(AddressColumn))) {
        // The service's own machine stays in the system.
        ui->removeComputerButton->setEnabled(false);
    } else {
        ui->removeComputerButton->setEnabled(true);
        ui->arrowUpButton->setEnabled(false);
    }
}

// ---- computers

void NetworkConfigurationWindow::addComputerButtonClickHandler()
{
    DialogGuard<ComputerConfigurationWindow> dialog(computerConfigurationWindow,
                                                    new ComputerConfigurationWindow(nullptr));
    connectToService(dialog.get(), controller, relay);
    dialog->setGroups(configuration.groupNames());
    dialog->setConfiguredComputers(configuration.computers());
    if (dialog->exec() == QDialog::Accepted)
        takeComputer(*dialog.get());
}

void NetworkConfigurationWindow::sendNetclientPassRequest()
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!passwordChangeWindow || !item)
        return;
    const QString address = item->text(AddressColumn);
    controller->askAs(
        passwordChangeWindow,
        [&] {
            controller->getNetClientPassword({{QStringLiteral("netclient_address"), address}});
        },
        QString(), address);
}

void NetworkConfigurationWindow::takeComputer(const ComputerConfigurationWindow& confirmed)
{
    Computer computer;
    computer.computer_name = confirmed.computerName();
    computer.computer_address = confirmed.computerAddress();
    computer.computer_password = confirmed.password();
    configuration.addComputer(computer, confirmed.groupName());
    configurationEdited();
}

void NetworkConfigurationWindow::removeComputerButtonClickHandler()
{
    const QList<QTreeWidgetItem*> selected = ui->availableComputers->selectedItems();
    if (selected.isEmpty() || selected.first()->text(KindColumn) != computerKind)
        return;
    const int id = idIn(selected.first(), ComputerIdColumn);
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Uwaga!"),
        tr("Czy na pewno usunąć komputer? \nSpowoduje to usunięcie komputera ze wszystkich grup."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (!session || !session->send([this, id] { controller->removeComputer(id); }))
        return;
    {
        const QSignalBlocker blockNetwork(ui->networkElementsTree);
        const QSignalBlocker blockAvailable(ui->availableComputers);
        configuration.removeComputer(id);
        fillNetworkElementsTrees();
    }
    ui->arrowDownButton->setEnabled(false);
    ui->removeComputerButton->setEnabled(false);
}

void NetworkConfigurationWindow::arrowDownButtonClickHandler()
{
    QTreeWidgetItem* current = ui->availableComputers->currentItem();
    if (!current || current->text(KindColumn) != computerKind) {
        QMessageBox box(this);
        box.setWindowIcon(appIcon());
        box.setWindowTitle(tr("Uwaga!"));
        box.setText(tr("Wybierz komputer z listy dostępnych komputerów"));
        box.exec();
        return;
    }
    const int id = idIn(current, ComputerIdColumn);
    QInputDialog chooser(this);
    chooser.setWindowIcon(appIcon());
    chooser.setWindowTitle(tr("Grupa"));
    chooser.setLabelText(tr("Wybierz grupę do której chcesz dodać komputer ") + current->text(NameColumn));
    chooser.setComboBoxItems(configuration.groupNames());
    chooser.setComboBoxEditable(false);
    if (chooser.exec() == QDialog::Accepted &&
        configuration.addToGroup(id, chooser.textValue()) == NetworkConfiguration::Joined::AlreadyMember)
        showMessageBox(tr("Uwaga!"), tr("Wybrana grupa zawiera już ten komputer"));
    configurationEdited();
}

void NetworkConfigurationWindow::arrowUpButtonClickHandler()
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!ui->networkElementsTree->currentItem() || !item)
        return;
    if (item->text(KindColumn) == computerKind)
        configuration.removeFromGroup(idIn(item, GroupIdColumn), idIn(item, ComputerIdColumn));
    configurationEdited();
}

// ---- groups

void NetworkConfigurationWindow::addGroupButtonClickHandler()
{
    Group group;
    GroupConfigurationWindow dialog(nullptr);
    dialog.setAvailableComputers(configuration.computers());
    dialog.setExistingGroups(configuration.groups());
    dialog.setEditedGroup(&group);
    if (dialog.exec() != QDialog::Accepted)
        return;
    group.group_name = dialog.groupName();
    configuration.addGroup(group);
    configurationEdited();
}

void NetworkConfigurationWindow::editButtonClickHandler()
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!item || item->text(KindColumn) != groupKind)
        return;
    const int id = idIn(item, GroupIdColumn);
    if (configuration.groupIndex(id) < 0)
        return;
    // The dialog edits a copy, so a reply that replaces the list while it runs
    // leaves it nothing dangling; members moved take effect even on Cancel.
    Group edited = configuration.groups().at(configuration.groupIndex(id));
    GroupConfigurationWindow dialog(nullptr);
    dialog.setAvailableComputers(configuration.computers());
    dialog.setEditedGroup(&edited);
    dialog.setExistingGroups(configuration.groups());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (configuration.groupIndex(id) < 0)
        return;
    const bool membersChanged = configuration.setGroupMembers(id, edited.computers);
    if (accepted)
        configuration.renameGroup(id, dialog.groupName());
    if (accepted || membersChanged)
        configurationEdited();
}

void NetworkConfigurationWindow::removeGroupButtonClickHandler()
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!item || item->text(KindColumn) != groupKind)
        return;
    configuration.removeGroup(idIn(item, GroupIdColumn));
    configurationEdited();
}

// ---- discovery

void NetworkConfigurationWindow::discoverButtonClickHandler()
{
    QVector<Computer> taken;
    {
        DialogGuard<DiscoverWindow> dialog(discoverWindow, new DiscoverWindow(relay, nullptr));
        connectToService(dialog.get(), controller, relay);
        if (discoveryInterfaces)
            dialog->setDiscoveryTargets(*discoveryInterfaces, discoveryPort);
        dialog->fillConfiguredComputers(configuration.computers());
        if (dialog->exec() == QDialog::Accepted)
            taken = dialog->addedComputers();
    }
    configuration.addComputers(taken);
    configurationEdited();
}

// ---- passwords

void NetworkConfigurationWindow::passwordChangeButtonClickHandler()
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!item || item->text(KindColumn) != computerKind)
        return;
    const int index = configuration.computerIndex(idIn(item, ComputerIdColumn));
    if (index < 0)
        return;
    const QString address = configuration.computers().at(index).computer_address;
    const bool local = NetworkConfiguration::isLocalAddress(address);
    DialogGuard<PasswordChangeWindow> dialog(passwordChangeWindow,
                                             new PasswordChangeWindow(address, controller, nullptr));
    connectToService(dialog.get(), controller, relay,
                     local ? PasswordChangeWindow::AdministratorMode : PasswordChangeWindow::NetClientMode);
    if (!local) {
        connect(dialog.get(), &PasswordChangeWindow::getPassword, this,
                qOverload<>(&NetworkConfigurationWindow::sendNetclientPassRequest));
        connect(dialog.get(), &PasswordChangeWindow::changeNetclientPassword, this,
                &NetworkConfigurationWindow::setNetclientPassword);
    }
    // After the dialog's own slot, and only while it lives.
    connect(dialog.get(), &PasswordChangeWindow::changeConfirmed, this,
            &NetworkConfigurationWindow::passwordChanged);
    dialog->exec();
}

void NetworkConfigurationWindow::setNetclientPassword(QString pass)
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!item)
        return;
    controller->askAs(passwordChangeWindow, [&] {
        controller->changeNetclientPassword({{QStringLiteral("netclient_address"), item->text(AddressColumn)},
                                             {QStringLiteral("password"), pass}});
    });
}

void NetworkConfigurationWindow::passwordChanged(const QString& newPassword)
{
    QTreeWidgetItem* item = firstSelectedNetworkItem();
    if (!item)
        return;
    ++passwordChangeCount;
    configuration.setComputerPassword(idIn(item, ComputerIdColumn), newPassword);
}

void connectToService(NetworkConfigurationWindow* dialog, Luminorix::UpsSocketController* controller,
                      const DialogRelay& /*relay: the dialog keeps the one it was built with*/)
{
    using Controller = Luminorix::UpsSocketController;
    dialog->setSocketController(controller);
    // Only the replies to this dialog's own questions, about its own device;
    // once each, however often a child dialog connects it again.
    QObject::connect(controller, &Controller::groupReceived, dialog, [dialog, controller](QVector<Group> g) {
        if (controller->questions()->take(dialog))
            dialog->setGroupsFromConfig(g);
    });
    QObject::connect(controller, &Controller::eventsReceived, dialog, [dialog, controller](QVector<Event> e) {
        if (controller->questions()->take(dialog))
            dialog->setEventsFromConfig(e);
        // Perhaps its own, perhaps a closed dialog's: the next may be told apart.
        else if (controller->questions()->setAsideFor(dialog))
            dialog->askAgainIfUnloaded();
    });
    QObject::connect(controller, &Controller::allComputersReceived, dialog,
                     [dialog, controller](QVector<Computer> c) {
                         if (controller->questions()->take(dialog))
                             dialog->setAllComputers(c);
                     });
}
