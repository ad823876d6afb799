/*
 * Registers the link's types with Qt's meta-type system so they can travel through queued signals
 * and QVariant. Several types are registered twice under different spellings, so that signal and
 * slot signatures using either name resolve to the same type.
 */
#include "linkmetatypes.h"

#include "common/metatypes.h"
#include "statuslistchanges.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

void registerLinkMetaTypes()
{
    // The common types first, since the link's types sit alongside them in the same signals.
    registerCommonMetaTypes();

    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    qRegisterMetaType<QVector<QString>>("QVector<QString>");
    // Spelled as Qt normalizes template signatures, with a space between the closing brackets.
    qRegisterMetaType<QList<QPair<int, int>>>("QList<QPair<int,int> >");
    qRegisterMetaType<Luminorix::StatusListChanges>("Luminorix::StatusListChanges");

    qRegisterMetaType<VirtualizationCenterHost>("VirtualizationCenterHost");
    qRegisterMetaType<QList<VirtualizationCenterHost>>("QList<VirtualizationCenterHost>");
    // A second name for the same list type; signatures written with it then match the first.
    qRegisterMetaType<QList<VirtualizationCenterHost>>("QList<VirtualCenterHost>");
    qRegisterMetaType<VirtualizationCenterEsxiShhHost>("VirtualizationCenterEsxiShhHost");
    qRegisterMetaType<VirtualizationCenterAddHostResult>("VirtualizationCenterAddHostResult");
    qRegisterMetaType<VirtualizationCenterChangeHostSettingsResult>(
        "VirtualizationCenterChangeHostSettingsResult");
    qRegisterMetaType<VirtualizationCenterVmInfo>("VirtualizationCenterVmInfo");
    qRegisterMetaType<VirtualizationCenterHostVmsInfo>("VirtualizationCenterHostVmsInfo");
    // Another name for the same type, for signatures that spell it this way.
    qRegisterMetaType<VirtualizationCenterHostVmsInfo>("VirtualizationCenterHostVmsIfo");

    qRegisterMetaType<VmActionTarget>("VmActionTarget");
    qRegisterMetaType<QList<VmActionTarget>>("QList<VmActionTarget>");
    qRegisterMetaType<VmTableWidgetTypes::ManagementConfig>("VmTableWidgetTypes::ManagementConfig");
    // The widget-scoped spelling is kept as an alias of the types namespace's.
    qRegisterMetaType<VmTableWidgetTypes::ManagementConfig>("VmTableWidget::ManagementConfig");
    qRegisterMetaType<VmTableWidgetTypes::ActionParameters>("VmTableWidgetTypes::ActionParameters");
    qRegisterMetaType<VmTableWidgetTypes::ActionParameters>("VmTableWidget::ActionParameters");
    qRegisterMetaType<QList<VmTableWidgetTypes::ActionParameters>>(
        "QList<VmTableWidgetTypes::ActionParameters>");
    qRegisterMetaType<QList<VmTableWidgetTypes::ActionParameters>>("QList<VmTableWidget::ActionParameters>");
}
