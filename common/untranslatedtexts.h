#pragma once

#include <QString>

// Texts the windows show as they are in every language: they name the system, or stand
// for a host, a machine or an action by the ids the service sent where it sent no name,
// and are kept out of the catalogue on purpose. Each is built here alone, so that
// whatever tells the program's own texts from values the service sent knows these too;
// a new one is added here.
namespace UntranslatedTexts {

// The heading of the computers of the network configuration's tree.
QString computersHeading();

// A host, a virtual machine or an action without a name.
QString unnamedHost(const QString& hostId);
QString unnamedHostOfType(const QString& hostType, const QString& hostId);
QString unnamedVm(const QString& vmId);
QString unnamedVmOfHost(const QString& hostId, const QString& vmId);
QString unnamedAction(const QString& actionId);
// The managing machine, chosen with ids that do not name one whole, or with ids of a
// machine the service does not list.
QString invalidVm(const QString& hostId, const QString& vmId);
QString unknownVm(const QString& hostId, const QString& vmId);
// The machine that manages the others, by its name as shown.
QString managingVm(const QString& vmName);

// Whether `shown` is one of them. The fixed part is the program's own even around an
// id the service sent; a name the service sent is not, even after the managing mark.
bool isOne(const QString& shown);

} // namespace UntranslatedTexts
