#pragma once
// A Ups record as the tests give it: its id and model, then in one chain the
// fields the test is about; the rest as the service leaves a new record.
#include "common/ups.h"

#include <QString>
#include <QStringList>

class UpsRecord
{
public:
    UpsRecord(const QString& id, const QString& model)
    {
        record.id = id;
        record.model_name = model;
    }

    UpsRecord& on(const QString& communication, const QString& port = QString())
    {
        record.communication = communication;
        record.com_port = port;
        return *this;
    }
    UpsRecord& at(const QString& ip)
    {
        record.ip = ip;
        return *this;
    }
    // The SNMP communities and version.
    UpsRecord& snmp(const QString& read, const QString& write, const QString& version)
    {
        record.read = read;
        record.write = write;
        record.snmp_ver = version;
        return *this;
    }
    UpsRecord& called(const QString& name)
    {
        record.user_defined_name = name;
        return *this;
    }
    // The devices a virtual UPS is made of.
    UpsRecord& members(const QStringList& ids)
    {
        record.phy_ids = ids;
        return *this;
    }
    // A unit of a parallel system, as its status reports it.
    UpsRecord& unit(bool reported, const QString& address)
    {
        record.parallel_unit = reported;
        record.unit_address = address;
        return *this;
    }
    UpsRecord& sockets(bool first, bool second)
    {
        record.output_socket1 = first;
        record.output_socket2 = second;
        return *this;
    }
    UpsRecord& compensation(bool on)
    {
        record.power_compensation = on;
        return *this;
    }
    UpsRecord& shutdownSupported(bool supported)
    {
        record.ups_shutdown_supported = supported;
        return *this;
    }
    UpsRecord& logging(const QString& params, const QString& fileSize, const QString& interval)
    {
        record.log_params = params;
        record.log_file_size = fileSize;
        record.log_time_interval = interval;
        return *this;
    }

    operator Luminorix::Utils::Ups() const { return record; }

private:
    Luminorix::Utils::Ups record;
};
