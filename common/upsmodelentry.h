#pragma once

#include <QString>

// One row of the UPS model catalogue: a model reached over one interface.
class UpsModelEntry
{
public:
    UpsModelEntry(const QString& identifier, const QString& modelName, const QString& interfaceName);

    // What the service stores in Ups::model_name.
    const QString& identifier() const { return storedName; }
    // "Model (interface)", or the model name alone for the virtual UPS.
    const QString& label() const { return caption; }
    const QString& upperCaseName() const { return upperName; }
    // "SNMP", "USB", "RS232", or empty for the virtual UPS.
    const QString& interfaceName() const { return interfaceText; }

private:
    QString storedName;
    QString caption;
    QString upperName;
    QString interfaceText;
};
