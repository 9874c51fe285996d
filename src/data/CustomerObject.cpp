/*
 * Reads or writes a customer's four texts in one fixed order, shared by loading and storing.
 */
#include "data/CustomerObject.h"

#include "platform/Archive.h"

namespace qel {

void CCustomerObject::serialize(CArchive& ar) {
    ar.str("name", name);
    ar.str("address", address);
    ar.str("telephone", telephone);
    ar.str("notes", notes);
}

}  // namespace qel
