/*
 * Builds and runs the virtualization centre's hosts tab: a combo of the service's hosts, a
 * parameter form and a connection test, governed by a mode (Idle, HostShown, AddingHost,
 * EditingHost, TestRunning) that setMode turns into which widgets are shown, enabled or read-only.
 * Replies from the controller, connected by connectToService, flow in one direction: a host-list
 * reply selects a host, the selection asks for its details, and the details fill the form through
 * showDetails. Adds, per-field edits, removals and tests go out through the session stamp. Each
 * reply slot first takes its question and checks its wait flag, so stray or late replies are
 * dropped. Once setSession gives a DialogSession record, the record compares the form with what
 * the service holds to govern the Save buttons and to merge work after a re-read; saves refused
 * because the session ended are kept and sent again after a log-in.
 */
#include "virtcentwindowtabhosts.h"

#include "common/helpers.h"
#include "common/named.h"
#include "common/untranslatedtexts.h"
#include "common/widgets/receivedtext.h"
#include "link/askedquestions.h"
#include "link/connectiontiming.h"
#include "link/linkmetatypes.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogsession.h"
#include "panel/base/readonlychoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {
// The one host type the tab loads, adds and tests: an ESXi host reached over SSH.
const int esxiSshType = 1;
// The tab's part of the centre's record: the host edited.
const QString hostsPart = QStringLiteral("hosts");
// The password's key in both the form's values and the held values; the held value is always
// empty.
const QString passwordKey = QStringLiteral("password");

// The host's values as the service holds them, keyed as the form's.
QMap<QString, QString> heldValues(const VirtualizationCenterEsxiShhHost& host)
{
    // is_enabled is 1 only for a host that is enabled and not switched off by failed log-ins,
    // matching how showDetails sets the check box.
    return {{QStringLiteral("is_enabled"),
             host.is_enabled && !host.is_disabled_logfail ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("name"), host.name},
            {QStringLiteral("address"), host.address},
            {QStringLiteral("port"), QString::number(host.port)},
            {QStringLiteral("user_name"), host.user_name},
            // Never read from the service: a password typed is measured from the empty field.
            {passwordKey, QString()}};
}

// Hosts match on type and id alone; names and other fields are not compared.
bool sameHost(const VirtualizationCenterHost& a, const VirtualizationCenterHost& b)
{
    return a.type == b.type && a.id == b.id;
}

QString itemText(const VirtualizationCenterHost& host)
{
    // An unnamed host is shown by its type and id, so every combo entry has text.
    if (!host.name.isEmpty())
        return host.name;
    return UntranslatedTexts::unnamedHostOfType(QString::number(host.type), QString::number(host.id));
}

void setShownEnabled(QWidget* w, bool shown, bool enabled)
{
    w->setVisible(shown);
    w->setEnabled(enabled);
}

void setAllEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

// The margins and spacing shared by both group boxes.
QGridLayout* groupGrid(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(10, 15, 10, 10);
    grid->setHorizontalSpacing(10);
    return grid;
}
} // namespace

// The form is built before the wait and the connections are made, because they use its widgets.
// Until setSession gives a record, ownSession serves as the session stamp.
VirtCentWindowTabHosts::VirtCentWindowTabHosts(Luminorix::UpsSocketController* controller, QWidget* parent)
    : QWidget(parent), controller(controller), ownSession(controller)
{
    registerLinkMetaTypes();
    buildForm();
    // The link keeps a silent service for as long as this waits for the test.
    static_assert(testAnswerMs <= Luminorix::ConnectionTiming::kBusyBoundMs, "the link gives up first");
    // When the test's reply does not come within testAnswerMs, testUnanswered ends the test.
    test_wait = new AnswerWait(this, testAnswerMs, "test_wait");
    connect(test_wait, &AnswerWait::expired, this, &VirtCentWindowTabHosts::testUnanswered);

    // A change of the combo's current entry selects that host and asks for its details.
    connect(cb_host_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VirtCentWindowTabHosts::slot_cb_host_list_selected);
    const QList<QPair<QPushButton*, void (VirtCentWindowTabHosts::*)()>> buttons = {
        {btn_add_host, &VirtCentWindowTabHosts::slot_btn_add_host},
        {btn_edit_host, &VirtCentWindowTabHosts::slot_btn_edit_host},
        {btn_remove_host, &VirtCentWindowTabHosts::slot_btn_remove_host},
        {btn_host_enabled_save, &VirtCentWindowTabHosts::slot_btn_host_enabled_save},
        {btn_host_name_save, &VirtCentWindowTabHosts::slot_btn_host_name_save},
        {btn_host_conn_save, &VirtCentWindowTabHosts::slot_btn_host_conn_save},
        {btn_host_username_save, &VirtCentWindowTabHosts::slot_btn_host_username_save},
        {btn_host_pass_change, &VirtCentWindowTabHosts::slot_btn_host_pass_change},
        {btn_test_connection, &VirtCentWindowTabHosts::slot_btn_test_connection},
        {btn_force_connection, &VirtCentWindowTabHosts::slot_btn_force_connection},
        {btn_accept_addnewmode, &VirtCentWindowTabHosts::slot_btn_accept_addnewmode},
        {btn_cancel_addnewmode, &VirtCentWindowTabHosts::slot_btn_cancel_addnewmode}};
    // Each button calls its own slot when released.
    for (const auto& button : buttons)
        connect(button.first, &QPushButton::released, this, button.second);

    // Starts with no host shown and every edit control off.
    setMode(Idle);
}

VirtCentWindowTabHosts::~VirtCentWindowTabHosts() = default;

// Lays out three parts from top to bottom: the host row (combo plus add, edit and remove), the
// parameters box with one row per setting and that setting's save button in column 2, and the test
// box. Visibility and enabled state are left to setMode, apart from the log-fail warning, which
// stays hidden until a host disabled by failed log-ins is shown.
void VirtCentWindowTabHosts::buildForm()
{
    auto* layout = named(new QVBoxLayout(this), "layout");

    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(named(new QLabel(tr("Hosty")), "lbl_hosts"));
    hostRow->addSpacing(10);
    cb_host_list = named(new QComboBox, "cb_host_list");
    cb_host_list->setEditable(false);
    cb_host_list->setMinimumWidth(200);
    cb_host_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    hostRow->addWidget(cb_host_list);
    hostRow->addSpacing(15);
    btn_add_host = named(new QPushButton(tr("Dodaj nowy")), "btn_add_host");
    btn_edit_host = named(new QPushButton(tr("Edytuj")), "btn_edit_host");
    btn_remove_host = named(new QPushButton(tr("Usuń host")), "btn_remove_host");
    hostRow->addWidget(btn_add_host);
    hostRow->addWidget(btn_edit_host);
    hostRow->addWidget(btn_remove_host);
    layout->addLayout(hostRow);

    gb_host_params = named(new QGroupBox(tr("Parametry hosta")), "gb_host_params");
    QGridLayout* params = groupGrid(gb_host_params);
    lbl_host_config = named(new QLabel(tr("Konfiguracja hosta")), "lbl_host_config");
    chk_host_enabled =
        named(new QCheckBox(tr("Zarządzanie i monitorowanie hosta aktywne")), "chk_host_enabled");
    lbl_logfail_icon = named(new QLabel, "lbl_logfail_icon");
    lbl_logfail_icon->setPixmap(QPixmap(QStringLiteral(":/images/images/warning2.png")));
    lbl_logfail_text = named(
        new QLabel(tr("Konfiguracja została wyłączona automatycznie,\nz powodu problemów z autoryzacją.")),
        "lbl_logfail_text");
    lbl_logfail_text->setStyleSheet(QStringLiteral("color: darkorange;"));
    lbl_logfail_icon->hide();
    lbl_logfail_text->hide();
    auto* enabledColumn = new QVBoxLayout;
    enabledColumn->addWidget(chk_host_enabled);
    auto* logfailRow = new QHBoxLayout;
    logfailRow->setSpacing(10);
    logfailRow->addWidget(lbl_logfail_icon);
    logfailRow->addWidget(lbl_logfail_text);
    logfailRow->addStretch();
    enabledColumn->addLayout(logfailRow);
    btn_host_enabled_save = named(new QPushButton(tr("Zapisz")), "btn_host_enabled_save");
    params->addWidget(lbl_host_config, 0, 0);
    params->addLayout(enabledColumn, 0, 1);
    params->addWidget(btn_host_enabled_save, 0, 2);

    lbl_host_name = named(new QLabel(tr("Nazwa hosta")), "lbl_host_name");
    le_host_name = named(new QLineEdit, "le_host_name");
    le_host_name->setMinimumWidth(100);
    le_host_name->setPlaceholderText(QStringLiteral("VM host"));
    btn_host_name_save = named(new QPushButton(tr("Zapisz")), "btn_host_name_save");
    params->addWidget(lbl_host_name, 1, 0);
    params->addWidget(le_host_name, 1, 1);
    params->addWidget(btn_host_name_save, 1, 2);

    lbl_host_address = named(new QLabel(tr("Adres")), "lbl_host_address");
    le_host_address = named(new QLineEdit, "le_host_address");
    le_host_address->setMinimumWidth(100);
    le_host_address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    le_host_address->setPlaceholderText(QStringLiteral("esxi01.example.local"));
    lbl_host_port = named(new QLabel(tr("Port")), "lbl_host_port");
    le_host_port = named(new QLineEdit, "le_host_port");
    le_host_port->setFixedWidth(50);
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(10);
    addressRow->addWidget(le_host_address);
    addressRow->addWidget(lbl_host_port);
    addressRow->addWidget(le_host_port);
    btn_host_conn_save = named(new QPushButton(tr("Zapisz")), "btn_host_conn_save");
    params->addWidget(lbl_host_address, 2, 0);
    params->addLayout(addressRow, 2, 1);
    params->addWidget(btn_host_conn_save, 2, 2);

    lbl_host_username = named(new QLabel(tr("Nazwa użytkownika")), "lbl_host_username");
    le_host_username = named(new QLineEdit, "le_host_username");
    le_host_username->setFixedWidth(150);
    le_host_username->setPlaceholderText(QStringLiteral("user"));
    btn_host_username_save = named(new QPushButton(tr("Zapisz")), "btn_host_username_save");
    params->addWidget(lbl_host_username, 3, 0);
    params->addWidget(le_host_username, 3, 1);
    params->addWidget(btn_host_username_save, 3, 2);

    // The label's text is set by setMode, because it differs between adding and editing.
    lbl_host_pass = named(new QLabel, "lbl_host_pass");
    le_host_pass = named(new QLineEdit, "le_host_pass");
    le_host_pass->setFixedWidth(150);
    le_host_pass->setEchoMode(QLineEdit::Password);
    btn_host_pass_change = named(new QPushButton(tr("Zmień")), "btn_host_pass_change");
    params->addWidget(lbl_host_pass, 4, 0);
    params->addWidget(le_host_pass, 4, 1);
    params->addWidget(btn_host_pass_change, 4, 2);

    // Row 5 pushes the add and cancel buttons below the fields; row 7 takes the remaining height.
    params->addItem(new QSpacerItem(0, 30, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(10);
    addRow->addStretch();
    btn_accept_addnewmode = named(new QPushButton(tr("Dodaj host")), "btn_accept_addnewmode");
    // Its text is set by setMode: cancel while adding, finish while editing.
    btn_cancel_addnewmode = named(new QPushButton, "btn_cancel_addnewmode");
    addRow->addWidget(btn_accept_addnewmode);
    addRow->addWidget(btn_cancel_addnewmode);
    params->addLayout(addRow, 6, 0, 1, 3);
    params->setRowStretch(7, 1);
    layout->addWidget(gb_host_params);

    gb_host_test = named(new QGroupBox(tr("Test połączenia z hostem")), "gb_host_test");
    QGridLayout* test = groupGrid(gb_host_test);
    lbl_test_connection = named(new QLabel(tr("Test połączenia")), "lbl_test_connection");
    btn_test_connection = named(new QPushButton(tr("Testuj połączenie")), "btn_test_connection");
    btn_force_connection =
        named(new QPushButton(tr("Testuj i akceptuj nieznany/nowy host")), "btn_force_connection");
    for (QPushButton* b : {btn_test_connection, btn_force_connection})
        b->setStyleSheet(QStringLiteral("padding-left: 10px; padding-right: 10px;"));
    auto* testRow = new QHBoxLayout;
    testRow->setSpacing(10);
    testRow->addWidget(btn_test_connection);
    testRow->addWidget(btn_force_connection);
    testRow->addStretch();
    test->addWidget(lbl_test_connection, 0, 0);
    test->addLayout(testRow, 0, 1);
    lbl_test_result = named(new QLabel(tr("Wynik testu")), "lbl_test_result");
    te_test_result = named(new QTextEdit, "te_test_result");
    te_test_result->setReadOnly(true);
    te_test_result->setMaximumHeight(75);
    test->addWidget(lbl_test_result, 1, 0);
    test->addWidget(te_test_result, 1, 1);
    test->setRowStretch(2, 1);
    layout->addWidget(gb_host_test);
}

// Applies a mode to the whole form. The combo and add work only with no form open (Idle or
// HostShown); edit and remove work only in HostShown. The saves show only while editing, and
// accept only while adding. The test buttons show whenever the mode is not Idle but work only in
// HostShown or while editing, so they are off while adding and while a test runs.
void VirtCentWindowTabHosts::setMode(int mode)
{
    currentMode = mode;
    const bool idle = mode == Idle;
    const bool adding = mode == AddingHost;
    const bool editing = mode == EditingHost;

    setAllEnabled({cb_host_list, btn_add_host}, mode == Idle || mode == HostShown);
    setAllEnabled({btn_edit_host, btn_remove_host}, mode == HostShown);
    setAllEnabled({lbl_host_config, lbl_host_name, lbl_host_address, lbl_host_port, lbl_host_username},
                  !idle);
    // A password is typed only into an open form; a shown host has no password to show.
    setAllEnabled({lbl_host_pass, le_host_pass}, adding || editing);
    // The host's switch as the service holds it: read, not greyed, until "Edytuj".
    chk_host_enabled->setEnabled(!idle);
    // Outside adding and editing, the box stays enabled but cannot be changed.
    ReadOnlyChoice::set(chk_host_enabled, !(adding || editing));
    // The service's values of a host shown: read-only, not disabled, so a long name or
    // address can be scrolled and read. One shown cut stays read-only while edited.
    for (QLineEdit* edit : {le_host_name, le_host_address, le_host_port, le_host_username}) {
        edit->setEnabled(!idle);
        // Outside adding and editing every field is read-only; inside, only a field whose received
        // text differs from its visible text is.
        edit->setReadOnly(!(adding || editing) || ReceivedText::of(edit) != edit->text());
    }
    for (QPushButton* save : {btn_host_enabled_save, btn_host_name_save, btn_host_conn_save,
                              btn_host_username_save, btn_host_pass_change})
        setShownEnabled(save, editing, editing);
    setShownEnabled(btn_accept_addnewmode, adding, adding);
    setShownEnabled(btn_cancel_addnewmode, adding || editing, adding || editing);
    setShownEnabled(lbl_test_connection, !idle, !idle);
    for (QPushButton* test : {btn_test_connection, btn_force_connection})
        setShownEnabled(test, !idle, mode == HostShown || editing);
    setAllEnabled({lbl_test_result, te_test_result}, !idle);
    btn_cancel_addnewmode->setText(editing ? tr("Zakończ") : tr("Anuluj"));
    lbl_host_pass->setText(editing ? tr("Zmiana hasła") : tr("Hasło"));

    // Add mode starts from a blank host that is enabled, with no test result and no log-fail
    // warning.
    if (adding) {
        chk_host_enabled->setChecked(true);
        lbl_logfail_icon->hide();
        lbl_logfail_text->hide();
        clearHostFields();
        // The SSH port, as a value to keep or change: a grey hint read as one and was refused.
        le_host_port->setText(QStringLiteral("22"));
        te_test_result->clear();
        // A new host is measured from the empty form: no earlier host's values are work.
        if (record && !record->awaitsRead(hostsPart))
            record->reset(formValues(), hostsPart);
    }
    // The record then keeps each Save off while its values are the ones read.
    if (record)
        record->refresh();
    // Tells the window to lock its other controls while a form is open.
    emit signal_lockControls(adding || editing);
}

// The next list that arrives is accepted whatever it holds.
void VirtCentWindowTabHosts::requestVirtualizationCenterHostList()
{
    host_list_answer.awaitAny();
    controller->getVirtualizationCenterHostList();
}

// Waits for a list that shows the change. With listed false, the list must lack the host; with
// listed true, it must hold the host and, when name is not null, under that name. Lists failing
// the test are not taken.
void VirtCentWindowTabHosts::requestListShowing(const VirtualizationCenterHost& host, bool listed,
                                                const QString& name)
{
    host_list_answer.await(
        [host, listed, name](const QList<VirtualizationCenterHost>& hosts) {
            const auto found =
                std::find_if(hosts.cbegin(), hosts.cend(),
                             [&host](const VirtualizationCenterHost& h) { return sameHost(h, host); });
            if (!listed)
                return found == hosts.cend();
            return found != hosts.cend() && (name.isNull() || found->name == name);
        },
        staleListsAfterChange);
    controller->getVirtualizationCenterHostList();
}

// Only a listed SSH host (positive id, type esxiSshType) has details to ask for; otherwise nothing
// is asked and the form stays as it is.
void VirtCentWindowTabHosts::requestEsxiSshHostDetails()
{
    if (selected_host.id <= 0 || selected_host.type != esxiSshType)
        return;
    // Set before asking, so that the reply slot accepts the answer.
    wait_host_details = true;
    controller->askAs(this, [&] { controller->getVirtualizationCenterEsxiSshHostDetails(selected_host.id); });
}

// Drops every awaited answer: a running test is stopped and ended, the list wait is replaced by an
// empty one, and the details, add and edit flags are cleared, so replies to the ended session are
// ignored.
void VirtCentWindowTabHosts::endSession()
{
    // A test's result no longer reaches the tab.
    if (test_wait->isWaiting()) {
        test_wait->stop();
        te_test_result->clear();
        endTest();
    }
    host_list_answer = AwaitedAnswer<QList<VirtualizationCenterHost>>();
    wait_host_details = wait_add_result = wait_edit_result = false;
}

// The next read after this log-in may send the refused saves again (see saveAgain).
void VirtCentWindowTabHosts::sessionTakenUp()
{
    read_after_log_in = true;
}

// A new selection also allows one more request for its details.
void VirtCentWindowTabHosts::select(const VirtualizationCenterHost& host)
{
    selected_host = host;
    details_asked_again = false;
    // Adding a host is about no listed host, so a new selection leaves it be.
    if (currentMode != AddingHost && !sameHost(selected_host, shown_host))
        setMode(Idle);
}

// Only a list that the current wait accepts is shown. The combo is refilled with its signals
// blocked, so slot_cb_host_list_selected does not run for each item. The previously selected host
// keeps its place; when it is gone, or none was selected, the first entry is taken. An empty list
// selects an empty host.
void VirtCentWindowTabHosts::slot_virtualizationCenterHostListReceived(QList<VirtualizationCenterHost> hosts)
{
    if (!host_list_answer.take(hosts))
        return;
    host_list = hosts;
    // A host added or renamed but not yet listed is now either in this list or gone, so it no
    // longer counts as a taken name.
    unlisted_host = VirtualizationCenterHost();

    const QSignalBlocker blocker(cb_host_list);
    cb_host_list->clear();
    const int type = selected_host.type;
    const int id = selected_host.id;
    int target = 0;
    for (const VirtualizationCenterHost& host : host_list) {
        // Only a real selection, with positive type and id, is searched for.
        if (id > 0 && type > 0 && host.type == type && host.id == id)
            target = cb_host_list->count();
        cb_host_list->addItem(QIcon(), itemText(host), QVariant::fromValue(host));
    }
    if (cb_host_list->count() > 0)
        cb_host_list->setCurrentIndex(target);
    const QVariant data = cb_host_list->currentData();
    select(data.canConvert<VirtualizationCenterHost>() ? data.value<VirtualizationCenterHost>()
                                                       : VirtualizationCenterHost());
    // A new host typed is checked against this list: its add goes out again now.
    if (!record && currentMode == AddingHost && std::exchange(read_after_log_in, false))
        saveAgain();
    // Asks for the details of the host now selected; for an empty or non-SSH host nothing is
    // asked.
    requestEsxiSshHostDetails();
}

// The index is not used: the host is read from the current entry's data.
void VirtCentWindowTabHosts::slot_cb_host_list_selected(int id)
{
    Q_UNUSED(id)
    const QVariant data = cb_host_list->currentData();
    select(data.canConvert<VirtualizationCenterHost>() ? data.value<VirtualizationCenterHost>()
                                                       : VirtualizationCenterHost());
    requestEsxiSshHostDetails();
}

void VirtCentWindowTabHosts::slot_virtualizationCenterEsxiSshHostDetailsReceived(
    VirtualizationCenterEsxiShhHost host)
{
    // The question is taken before the flag is checked, so it is used up even when the reply is
    // then ignored.
    if (!controller->questions()->take(this) || !wait_host_details)
        return;
    wait_host_details = false;
    // The form holds what the user types for a new host; the details of a
    // listed one have no place in it.
    if (currentMode == AddingHost)
        return;
    // A reply about another host than the selected one (the selection moved on
    // while it was under way) must not fill the form: a save would then write
    // one host's values onto another.
    if (host.type != selected_host.type || host.id != selected_host.id) {
        // Asked again only once per selection; a second mismatch leaves the form as it is.
        if (!details_asked_again) {
            details_asked_again = true;
            requestEsxiSshHostDetails();
        }
        return;
    }
    te_test_result->clear();
    // Details of an SSH host fill the form; any other type clears the form and leaves no host
    // shown.
    if (host.type == esxiSshType) {
        showDetails(host);
        return;
    }
    chk_host_enabled->setChecked(false);
    lbl_logfail_icon->hide();
    lbl_logfail_text->hide();
    clearHostFields();
    shown_host = VirtualizationCenterHost();
    setMode(Idle);
}

void VirtCentWindowTabHosts::showDetails(const VirtualizationCenterEsxiShhHost& host)
{
    // Read anew while edited (after a log-in or a reconnect), the host keeps what
    // was typed into its form; after a save, and for any other host, the form
    // shows what the service holds. A save ends the edit only once nothing else
    // typed is left: each field has its own save, and the others' work stays.
    const bool afterSave = std::exchange(details_after_save, false);
    // The edit goes on only in EditingHost for the host already shown, and not right after a save
    // unless the record still holds changes for the hosts part. For example, saving the name while
    // a typed address is still unsaved keeps the edit open.
    const bool editing = (!afterSave || (record && !record->changes(hostsPart).isEmpty())) &&
                         currentMode == EditingHost && sameHost(shown_host, selected_host);
    // The previous details decide, field by field, whether the user changed a field: a field still
    // showing the old value takes the new one, and a changed field keeps its typed text.
    const VirtualizationCenterEsxiShhHost before = shown_details;
    const bool enabledBefore = before.is_enabled && !before.is_disabled_logfail;
    if (!editing || chk_host_enabled->isChecked() == enabledBefore)
        chk_host_enabled->setChecked(host.is_enabled && !host.is_disabled_logfail);
    lbl_logfail_icon->setVisible(host.is_disabled_logfail);
    lbl_logfail_text->setVisible(host.is_disabled_logfail);
    const QList<QPair<QLineEdit*, QPair<QString, QString>>> fields = {
        {le_host_name, {before.name, host.name}},
        {le_host_address, {before.address, host.address}},
        {le_host_username, {before.user_name, host.user_name}}};
    for (const auto& field : fields) {
        if (!editing || ReceivedText::of(field.first) == field.second.first)
            ReceivedText::show(field.first, field.second.second);
    }
    // The port is compared as plain text with the old port number.
    if (!editing || le_host_port->text() == QString::number(before.port))
        le_host_port->setText(QString::number(host.port));
    // A typed password survives a re-read during an edit.
    if (!editing)
        le_host_pass->clear();
    shown_details = host;
    // From here, shown_host names the host the form describes; select and endTest compare against
    // it.
    shown_host = selected_host;
    tellRecord(host, editing);
    if (editing) {
        // The fields shown cut become read-only again, the typed ones stay editable.
        setMode(EditingHost);
        // With the window's record, once every tab is read again (readAgainDone).
        if (!record && std::exchange(read_after_log_in, false))
            saveAgain();
        return;
    }
    // A host shown anew has no refused saves left to send.
    refused_saves.clear();
    setMode(HostShown);
}

// True when every key of the given save holds in the form the value the service holds; false for a
// button with no keys. Because the held password is empty, the password save counts as held only
// while its field is empty.
bool VirtCentWindowTabHosts::showsHeldValue(const QPushButton* save) const
{
    // What the user took from the service in a conflict needs no save.
    const QMap<QString, QString> form = formValues();
    const QMap<QString, QString> held = heldValues(shown_details);
    const QStringList keys = keysOf(save);
    if (keys.isEmpty())
        return false;
    for (const QString& key : qAsConst(keys)) {
        if (form.value(key) != held.value(key))
            return false;
    }
    return true;
}

// These are form keys, not the sent parameters: the user-name and password saves also send
// auth_method_password, which the form does not hold. The accept button and any other button get
// no keys.
QStringList VirtCentWindowTabHosts::keysOf(const QPushButton* save) const
{
    if (save == btn_host_enabled_save)
        return {QStringLiteral("is_enabled")};
    if (save == btn_host_name_save)
        return {QStringLiteral("name")};
    if (save == btn_host_conn_save)
        return {QStringLiteral("address"), QStringLiteral("port")};
    if (save == btn_host_username_save)
        return {QStringLiteral("user_name")};
    if (save == btn_host_pass_change)
        return {passwordKey};
    return {};
}

// Uses the same keys and the same 1/0 form for is_enabled as heldValues, so the two compare key by
// key.
QMap<QString, QString> VirtCentWindowTabHosts::formValues() const
{
    return {{QStringLiteral("is_enabled"),
             chk_host_enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("name"), ReceivedText::of(le_host_name)},
            {QStringLiteral("address"), ReceivedText::of(le_host_address)},
            {QStringLiteral("port"), le_host_port->text()},
            {QStringLiteral("user_name"), ReceivedText::of(le_host_username)},
            {passwordKey, le_host_pass->text()}};
}

// Passes the service's values to the record. During an edit with a re-read pending, they are read
// as the service's newer values beneath the user's work. Otherwise any pending read is closed with
// the form as it stands, and the record is reset so that the held values become its base.
void VirtCentWindowTabHosts::tellRecord(const VirtualizationCenterEsxiShhHost& host, bool edited)
{
    if (!record)
        return;
    const QMap<QString, QString> held = heldValues(host);
    // Merged with the work only while the host is edited and the record asked again.
    if (edited && record->awaitsRead(hostsPart)) {
        record->read(held, hostsPart);
        return;
    }
    // The edit ended meanwhile: nothing of the user's to merge, but the record's round ends.
    if (record->awaitsRead(hostsPart))
        record->read(formValues(), hostsPart);
    record->reset(held, hostsPart);
}

// Answers the record's request to read the hosts part again. Only an edited host asks the service;
// its answer reaches the record through showDetails and tellRecord.
void VirtCentWindowTabHosts::readAgain()
{
    // Only a host being edited holds work to put on the service's newer values.
    if (currentMode == EditingHost && sameHost(shown_host, selected_host)) {
        requestEsxiSshHostDetails();
        return;
    }
    // A new host stays measured from its empty form; a host shown holds no work.
    if (currentMode == AddingHost)
        record->readUnchanged(hostsPart);
    else
        record->read(formValues(), hostsPart);
}

// Presses again the saves refused when the session ended. read_after_log_in is cleared first, so
// only one round follows a log-in. The list is taken whole, so a save refused once more is queued
// anew.
void VirtCentWindowTabHosts::saveAgain()
{
    read_after_log_in = false;
    if (refused_saves.isEmpty())
        return;
    const QList<QPushButton*> saves = std::exchange(refused_saves, {});
    // Once the details' slot has returned. Each goes out as one edit, as when pressed.
    QMetaObject::invokeMethod(
        this,
        [this, saves] {
            for (QPushButton* save : saves) {
                // A save is pressed only while a form is still open, its button is enabled and its
                // value is not already what the service holds.
                if ((currentMode == EditingHost || currentMode == AddingHost) && save->isEnabled() &&
                    !showsHeldValue(save))
                    save->click();
            }
        },
        Qt::QueuedConnection);
}

void VirtCentWindowTabHosts::slot_btn_add_host()
{
    setMode(AddingHost);
}

void VirtCentWindowTabHosts::slot_btn_edit_host()
{
    setMode(EditingHost);
}

// Cancel or finish: leaves the form and reloads the list, which selects the host again and shows
// its details.
void VirtCentWindowTabHosts::slot_btn_cancel_addnewmode()
{
    setMode(Idle);
    requestVirtualizationCenterHostList();
}

// The port read as a decimal number, or 0 when the text is not one; validateHostConnection refuses
// 0. For example, "22" gives 22 and "abc" gives 0.
int VirtCentWindowTabHosts::typedPort() const
{
    bool ok = false;
    const int port = le_host_port->text().toInt(&ok, 10);
    return ok ? port : 0;
}

// The new host has type and id -1, since the service has not given it either yet, and always uses
// password authentication.
void VirtCentWindowTabHosts::slot_btn_accept_addnewmode()
{
    VirtualizationCenterEsxiShhHost host;
    host.type = -1;
    host.id = -1;
    host.is_enabled = chk_host_enabled->isChecked();
    host.is_disabled_logfail = false;
    host.name = ReceivedText::of(le_host_name);
    host.address = ReceivedText::of(le_host_address);
    host.port = typedPort();
    host.user_name = ReceivedText::of(le_host_username);
    host.auth_method_password = true;
    host.password = le_host_pass->text();
    // The name must be unique among the listed hosts; -1 excludes none of them.
    if (!validateHostName(host.name, -1) || !validateHostConnection(host.address, host.port) ||
        !validateUserName(host.user_name))
        return;
    // When the send is refused because the session ended here, the button is kept to be pressed
    // again after a log-in; in every refused case the form stays open.
    if (!session().send([&] {
            controller->askAs(this, [&] { controller->addVirtualizationCenterEsxiSshHost(host); });
        })) {
        if (session().endedHere() && !refused_saves.contains(btn_accept_addnewmode))
            refused_saves.append(btn_accept_addnewmode);
        return;
    }
    // The record notes the form as sent, so the save state follows the add.
    if (record)
        record->markSent(formValues(), hostsPart);
    wait_add_result = true;
    // The new name counts as taken until a list shows the host or the add fails.
    unlisted_host = VirtualizationCenterHost();
    unlisted_host.name = host.name;
    setMode(Idle);
}

void VirtCentWindowTabHosts::slot_virtualizationCenterHostAddNewResultReceived(
    VirtualizationCenterAddHostResult result)
{
    if (!controller->questions()->take(this) || !wait_add_result)
        return;
    wait_add_result = false;
    // A failed add frees the name it reserved.
    if (result.has_error) {
        unlisted_host = VirtualizationCenterHost();
        warn(tr("Błąd podczas dodawania nowego hosta:\n\n%1").arg(result.error_str));
        setMode(Idle);
        return;
    }
    VirtualizationCenterHost added;
    added.type = result.type;
    added.id = result.id;
    // Selecting the new host makes the awaited list put it in the combo and show its details.
    selected_host = added;
    unlisted_host.type = added.type;
    unlisted_host.id = added.id;
    // A list made before the host was added would select another one.
    requestListShowing(added, true);
}

// Sends one save's parameters for the selected host. After a successful send, the record marks
// only that save's form keys as sent, and a rename's new name is reserved through unlisted_host
// until a list shows it; the edit's reply is then awaited.
void VirtCentWindowTabHosts::sendEdit(const QMap<QString, QString>& parameters, QPushButton* save)
{
    if (!session().send([&] {
            controller->askAs(this, [&] {
                controller->editVirtualizationCenterHost(selected_host.type, selected_host.id, parameters);
            });
        })) {
        // Kept in the form, and sent again after a log-in that takes the session up.
        if (session().endedHere() && !refused_saves.contains(save))
            refused_saves.append(save);
        return;
    }
    if (record) {
        const QMap<QString, QString> form = formValues();
        QMap<QString, QString> sent;
        for (const QString& key : keysOf(save))
            sent.insert(key, form.value(key));
        record->markSent(sent, hostsPart);
    }
    if (parameters.contains(QStringLiteral("name"))) {
        saved_name = le_host_name->text();
        unlisted_host = selected_host;
        unlisted_host.name = saved_name;
    }
    wait_edit_result = true;
}

void VirtCentWindowTabHosts::slot_btn_host_enabled_save()
{
    // The box as 1 or 0, like the held is_enabled.
    sendEdit({{QStringLiteral("is_enabled"),
               chk_host_enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}},
             btn_host_enabled_save);
}

void VirtCentWindowTabHosts::slot_btn_host_name_save()
{
    const QString name = ReceivedText::of(le_host_name);
    // The host's own id is excluded, so it may keep its current name.
    if (validateHostName(name, selected_host.id))
        sendEdit({{QStringLiteral("name"), escapeXml(name)}}, btn_host_name_save);
}

void VirtCentWindowTabHosts::slot_btn_host_conn_save()
{
    const QString address = ReceivedText::of(le_host_address);
    const int port = typedPort();
    if (validateHostConnection(address, port))
        sendEdit({{QStringLiteral("address"), escapeXml(address)},
                  {QStringLiteral("port"), QString::number(port)}},
                 btn_host_conn_save);
}

void VirtCentWindowTabHosts::slot_btn_host_username_save()
{
    const QString userName = ReceivedText::of(le_host_username);
    // Saving a user name also sets password authentication.
    if (validateUserName(userName))
        sendEdit({{QStringLiteral("auth_method_password"), QStringLiteral("1")},
                  {QStringLiteral("user_name"), escapeXml(userName)}},
                 btn_host_username_save);
}

void VirtCentWindowTabHosts::slot_btn_host_pass_change()
{
    // The service would store the empty text as the password.
    if (le_host_pass->text().isEmpty()) {
        warn(tr("Hasło nie może być puste.\n\nWprowadź nowe hasło i spróbuj ponownie."));
        return;
    }
    sendEdit({{QStringLiteral("auth_method_password"), QStringLiteral("1")},
              {QStringLiteral("password"), escapeXml(le_host_pass->text())}},
             btn_host_pass_change);
}

void VirtCentWindowTabHosts::slot_virtualizationCenterChangeHostSettingsResultReceived(
    VirtualizationCenterChangeHostSettingsResult result)
{
    if (!controller->questions()->take(this) || !wait_edit_result)
        return;
    wait_edit_result = false;
    // The name sent, or null when this save was not a rename.
    const QString renamedTo = saved_name;
    // The details that follow show what the service now holds, ending the edit.
    details_after_save = true;
    saved_name = QString();
    // A failed save frees the name it reserved.
    if (result.has_error) {
        unlisted_host = VirtualizationCenterHost();
        warn(tr("Błąd podczas edycji parametrów hosta:\n\n%1").arg(result.error_str));
    }
    // Successful or not, the form goes back to what the service now holds; a
    // list made before a rename would bring back the old name.
    if (!result.has_error && !renamedTo.isNull())
        requestListShowing(selected_host, true, renamedTo);
    else
        requestVirtualizationCenterHostList();
}

void VirtCentWindowTabHosts::slot_btn_remove_host()
{
    QMessageBox box(QMessageBox::Question, tr("Centrum wirtualizacji"),
                    tr("Czy na pewno chcesz usunąć wybrany host:\n„%1”?").arg(itemText(selected_host)),
                    QMessageBox::Yes | QMessageBox::No, window());
    // Enter must not remove a host.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    // The host confirmed in the box is captured for the send.
    const VirtualizationCenterHost host = selected_host;
    // A refused removal leaves the form as it is and is not kept to be sent again.
    if (!session().send([&] { controller->removeVirtualizationCenterHost(host.type, host.id); }))
        return;
    // No result reply is awaited for a removal: the list that no longer holds the host confirms
    // it.
    setMode(Idle);
    // A list made after the removal, so that the host leaves the combo.
    requestListShowing(selected_host, false);
}

void VirtCentWindowTabHosts::slot_btn_test_connection()
{
    startTest(false);
}

void VirtCentWindowTabHosts::slot_btn_force_connection()
{
    startTest(true);
}

void VirtCentWindowTabHosts::startTest(bool allowConnectNewHost)
{
    // The service tests only hosts it reaches over SSH; for any other the
    // tab says nothing rather than announce a test that never runs.
    if (selected_host.type != esxiSshType)
        return;
    // A question whose answer the tab awaits: nothing is saved.
    if (!session().sendAwaited([&] {
            // sendAwaited rather than send, because a test is a question whose answer is awaited.
            controller->askAs(this, [&] {
                controller->testVirtualizationCenterEsxiSshHost(selected_host.id, allowConnectNewHost);
            });
        }))
        return;
    te_test_result->clear();
    te_test_result->append(tr("Wykonywanie testu..."));
    // The wait limits how long TestRunning can last without a reply.
    test_wait->start();
    setMode(TestRunning);
}

void VirtCentWindowTabHosts::testUnanswered()
{
    te_test_result->clear();
    te_test_result->append(tr("Usługa nie odpowiedziała na czas."));
    endTest();
}

// Returns to HostShown only while the form still shows the selected SSH host with a positive id;
// otherwise to Idle.
void VirtCentWindowTabHosts::endTest()
{
    const bool showsSelected =
        shown_host.type == esxiSshType && shown_host.id > 0 && sameHost(selected_host, shown_host);
    setMode(showsSelected ? HostShown : Idle);
}

void VirtCentWindowTabHosts::slot_virtualizationCenterEsxiSshHostTestResultReceived(bool has_error,
                                                                                    QString error_str)
{
    // A test sent by a window closed since has no place here.
    if (!controller->questions()->take(this))
        return;
    // The reply came, so the wait must not later report it missing.
    test_wait->stop();
    te_test_result->clear();
    if (has_error) {
        te_test_result->append(tr("Wynik testu NEGATYWNY:"));
        ReceivedText::append(te_test_result, error_str);
    } else {
        te_test_result->append(tr("Wynik testu pozytywny [ OK ]"));
    }
    endTest();
}

// Clears every text field and the password.
void VirtCentWindowTabHosts::clearHostFields()
{
    // Also editable again, where a received text was shown cut.
    for (QLineEdit* edit : {le_host_name, le_host_address, le_host_username})
        ReceivedText::show(edit, QString());
    le_host_port->clear();
    le_host_pass->clear();
}

// An empty name is refused. Otherwise the name must differ, ignoring case and runs of white space,
// from every listed host and from the host added or renamed but not yet listed, except the host
// whose id is excludedId. For example, " Host  A" clashes with "host a".
bool VirtCentWindowTabHosts::validateHostName(const QString& name, int excludedId)
{
    if (name.isEmpty()) {
        warn(tr("Nazwa hosta nie może być pusta.\n\nWprowadź nazwę hosta i spróbuj ponownie."));
        return false;
    }
    const QString simplified = name.simplified();
    QList<VirtualizationCenterHost> taken = host_list;
    if (!unlisted_host.name.isNull())
        taken.append(unlisted_host);
    for (const VirtualizationCenterHost& host : qAsConst(taken)) {
        if (excludedId > 0 && host.id == excludedId)
            continue;
        if (host.name.simplified().compare(simplified, Qt::CaseInsensitive) == 0) {
            warn(tr("Nazwa hosta musi być unikalna.\n\nWprowadź prawidłową nazwę hosta i spróbuj ponownie."));
            return false;
        }
    }
    return true;
}

// The address must not be empty and the port must lie within 1 to 65535; the 0 that typedPort
// gives for unreadable text fails here.
bool VirtCentWindowTabHosts::validateHostConnection(const QString& address, int port)
{
    if (address.isEmpty()) {
        warn(tr("Adres hosta nie może być pusty.\n\nWprowadź adres hosta i spróbuj ponownie."));
        return false;
    }
    if (port < 1 || port > 65535) {
        warn(tr("Nieprawidłowy numer portu.\n\nWprowadź wartość z zakresu 1-65535 i spróbuj ponownie."));
        return false;
    }
    return true;
}

bool VirtCentWindowTabHosts::validateUserName(const QString& user_name)
{
    if (user_name.isEmpty()) {
        warn(tr("Nazwa użytkownika nie może być pusta.\n\nWprowadź nazwę użytkownika i spróbuj ponownie."));
        return false;
    }
    return true;
}

// A modal warning over the tab's window.
void VirtCentWindowTabHosts::warn(const QString& text)
{
    QMessageBox::warning(window(), tr("Centrum wirtualizacji"), text, QMessageBox::Ok);
}

// Connects the controller's five reply signals to the tab's reply slots; without this call no
// reply reaches the tab.
void connectToService(VirtCentWindowTabHosts* tab, Luminorix::UpsSocketController* controller)
{
    using Controller = Luminorix::UpsSocketController;
    QObject::connect(controller, &Controller::virtualizationCenterHostListReceived, tab,
                     &VirtCentWindowTabHosts::slot_virtualizationCenterHostListReceived);
    QObject::connect(controller, &Controller::virtualizationCenterEsxiSshHostDetailsReceived, tab,
                     &VirtCentWindowTabHosts::slot_virtualizationCenterEsxiSshHostDetailsReceived);
    QObject::connect(controller, &Controller::virtualizationCenterHostAddNewResultReceived, tab,
                     &VirtCentWindowTabHosts::slot_virtualizationCenterHostAddNewResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterEsxiSshHostTestResultReceived, tab,
                     &VirtCentWindowTabHosts::slot_virtualizationCenterEsxiSshHostTestResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterChangeHostSettingsResultReceived, tab,
                     &VirtCentWindowTabHosts::slot_virtualizationCenterChangeHostSettingsResultReceived);
}

// The record's stamp once setSession has run, the tab's own stamp before then.
const SessionStamp& VirtCentWindowTabHosts::session() const
{
    return record ? record->stamp() : ownSession;
}

// Hands the hosts part to the dialog session: how to read the form, show values in it, read it
// again, label a key and show a value in a conflict. It then registers each save with its keys and
// a test of when it applies; the accept button has no keys and applies while adding. After the
// record has read every tab again, saveAgain sends the refused saves.
void VirtCentWindowTabHosts::setSession(DialogSession* session)
{
    record = session;
    connect(record, &DialogSession::readAgainDone, this, &VirtCentWindowTabHosts::saveAgain);
    DialogSession::Work host;
    host.current = [this] { return formValues(); };
    host.show = [this](const QMap<QString, QString>& values) {
        const QList<QPair<QLineEdit*, QString>> fields = {{le_host_name, QStringLiteral("name")},
                                                          {le_host_address, QStringLiteral("address")},
                                                          {le_host_username, QStringLiteral("user_name")}};
        for (const auto& field : fields) {
            // A field is rewritten only when its text differs from the value.
            if (ReceivedText::of(field.first) != values.value(field.second))
                ReceivedText::show(field.first, values.value(field.second));
        }
        le_host_port->setText(values.value(QStringLiteral("port")));
        chk_host_enabled->setChecked(values.value(QStringLiteral("is_enabled")) == QLatin1String("1"));
        if (le_host_pass->text() != values.value(passwordKey))
            le_host_pass->setText(values.value(passwordKey));
    };
    host.readAgain = [this] { readAgain(); };
    host.label = [this](const QString& key) {
        if (key == QLatin1String("is_enabled"))
            return chk_host_enabled->text();
        if (key == QLatin1String("port"))
            return lbl_host_port->text();
        if (key == passwordKey)
            return lbl_host_pass->text();
        // Any other key falls back to the user-name label.
        const QLabel* label = key == QLatin1String("name")      ? lbl_host_name
                              : key == QLatin1String("address") ? lbl_host_address
                                                                : lbl_host_username;
        return label->text();
    };
    // A password never leaves its field, not even in a question about a conflict.
    host.valueText = [](const QString& key, const QString& value) {
        // Every key but the password shows its value as it is; a non-empty password always shows
        // as six copies of one fixed character.
        if (key != passwordKey)
            return value;
        // Nor its length.
        return value.isEmpty() ? QString() : QString(6, QChar(0x2022));
    };
    record->setWork(host, hostsPart);

    const auto editing = [this] { return currentMode == EditingHost; };
    for (QPushButton* save : {btn_host_enabled_save, btn_host_name_save, btn_host_conn_save,
                              btn_host_username_save, btn_host_pass_change})
        record->addSaveButton(save, hostsPart, keysOf(save), editing);
    record->addSaveButton(btn_accept_addnewmode, hostsPart, {}, [this] { return currentMode == AddingHost; });
}
