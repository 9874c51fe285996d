#pragma once
#include <QString>

#include "platform/Object.h"

namespace qel {

// One customer of the company file; its number is its key in the map.
class CCustomerObject : public CObject {
    QEL_RECORD(CCustomerObject)
public:
    QString name;
    QString address;  // several lines
    QString telephone;
    QString notes;
};

}  // namespace qel
