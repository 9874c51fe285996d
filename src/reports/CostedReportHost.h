#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/ReportParameters.h"


namespace qel {

class COrderObject;
class TakeoffServices;

// What the priced reports need of the program beside ReportHost: the order
// record itself (the take-off reads it, the parameter dialog stores into
// it), the take-off services over the open data, and the choices of the
// parameter dialog.
class CostedReportHost {
public:
    virtual ~CostedReportHost() = default;
    // The order under that number, or null.
    virtual COrderObject* orderRecord(const QString& number) = 0;
    // The same answer as ReportHost::services() of a host that is both,
    // so that one override serves both; never null for a priced report.
    virtual const TakeoffServices* services() const = 0;
    const TakeoffServices& takeoffServices() const { return *services(); }
    // The customer types of the system file, in key order.
    virtual QList<CustomerTypeAdjustments> customerTypes() const = 0;
    virtual QStringList colourNames() const = 0;
    // The Order folder, where the design items' pictures are; empty: none.
    virtual QString orderFolder() const { return {}; }
};

}  // namespace qel
