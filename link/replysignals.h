/*
 * Declares a QObject made of signals alone, with no slots and no data members, so it keeps nothing
 * between replies. Each parsed reply crosses it as the arguments of one signal, and the includes
 * are there only so those argument types are complete where the signals are declared.
 */
#pragma once

#include "common/applicationconfiguration.h"
#include "common/computer.h"
#include "common/currentdevicestatus.h"
#include "common/event.h"
#include "common/group.h"
#include "common/serialport.h"
#include "common/ups.h"
#include "statuslistchanges.h"
#include "virtualizationcenteraddhostresult.h"
#include "virtualizationcenterchangehostsettingsresult.h"
#include "virtualizationcenteresxishhhost.h"
#include "virtualizationcenterhost.h"
#include "virtualizationcenterhostvmsinfo.h"
#include "vmtablewidgettypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Luminorix {

// What ReplyRouter reads from the replies leaves through these. The controller
// hands each one on as its own same-named signal, so its receivers see the
// controller's signals in their own order; the router need not know it.
class ReplySignals : public QObject
{
    Q_OBJECT

public:
    // With a parent, the object is deleted together with that parent under QObject ownership;
    // without one, whoever creates it must delete it.
    explicit ReplySignals(QObject* parent = nullptr);

signals:
    void dataFromUps(QString data);
    // Both this and the configuration signal carry a name-to-value map with no device id in it.
    // SelectedDeviceReplies decides whether such an answer is about the chosen device.
    void upsDeviceState(QMap<QString, QString> parameters);
    void upsConfiguration(QMap<QString, QString> parameters);
    void showMessage(QVector<QString>);
    void discoveredComputer(QString ip);
    // A current_status of RequestEnds::kSmtpTesting (1) means the test is still under way and more
    // reports follow. Any other value ends it, including 0 and negative values.
    void smpt2TestStatus(int current_status, QStringList messages);
    void adminPassFromConfig(QString pass);
    void netclientPass(QString pass);
    void passwordChanged();
    void daemonIsBusy(bool);
    void upsLogs(QStringList);
    void debugModeEnabled(bool);
    void showCountdownTimer(QList<QPair<int, int>>);
    void groupReceived(QVector<Group> groups);
    void eventsReceived(QVector<Event> events);
    void allComputersReceived(QVector<Computer> allComputers);
    void appConfifuratioReceived(Luminorix::Utils::ApplicationConfiguration appConf);
    void serviceVersionReceived(QString service_version);
    void availablePortsReceived(QList<Luminorix::Utils::SerialPort>);
    void upsModelMessageReceived(QVector<Luminorix::Utils::Ups> upsModels);
    // `changes`: which statuses may differ from the list handed on before.
    void upsCurrentStatusListReceived(QVector<Luminorix::Utils::currentDeviceStatus> stuses,
                                      Luminorix::StatusListChanges changes);
    void virtualizationCenterVersionReceived(QString vc_version);
    void virtualizationCenterEnabledReceived(bool is_enabled);
    void virtualizationCenterSettingsReceived(QMap<QString, QString> parameters);
    void virtualizationCenterHostListReceived(QList<VirtualizationCenterHost> hosts);
    void virtualizationCenterEsxiSshHostDetailsReceived(VirtualizationCenterEsxiShhHost host);
    void virtualizationCenterHostAddNewResultReceived(VirtualizationCenterAddHostResult result);
    // Reports an outcome as an error flag with its text. The host-management set result and the
    // add, edit, delete and run action results use the same two arguments.
    void virtualizationCenterEsxiSshHostTestResultReceived(bool has_error, QString error_str);
    void
    virtualizationCenterChangeHostSettingsResultReceived(VirtualizationCenterChangeHostSettingsResult result);
    void virtualizationCenterHostManagementReceived(VmTableWidgetTypes::ManagementConfig management_config);
    void virtualizationCenterHostManagementSetResultReceived(bool has_error, QString error_str);
    void virtualizationCenterActionListReceived(QList<VmTableWidgetTypes::ActionParameters> action_list);
    void virtualizationCenterAddActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterEditActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterDeleteActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterRunActionResultReceived(bool has_error, QString error_str);
    void virtualizationCenterHostVmsInfoReceived(VirtualizationCenterHostVmsInfo host_vms_info);
};

} // namespace Luminorix
