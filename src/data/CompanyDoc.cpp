/*
 * Holds the company file's contact texts, order folder and numbered customers. serialize walks
 * every field in one fixed order for loading and storing alike, and deleteContents resets each
 * field.
 */
#include "data/CompanyDoc.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

int CCompanyDoc::addCustomer(std::unique_ptr<CCustomerObject> customer) {
    return customers.add(std::move(customer)).toInt();
}

bool CCompanyDoc::deleteCustomer(int number) { return customers.map.remove(QString::number(number)); }

void CCompanyDoc::serialize(CArchive& ar) {
    // Storing stamps the current format, so the version written below and the order-folder gate
    // both follow this program's format.
    if (ar.isStoring()) m_version = kCompanyFileVersion;
    ar.i32("lastCustomerNumber", customers.counter, NumberKind::Unused);
    ar.str("companyName", companyName);
    ar.str("telephone", telephone);
    ar.str("address", address);
    ar.str("email", email);
    ar.str("fax", fax);
    ar.i32("version", m_version, NumberKind::Unused);
    ar.str("notes", notes);
    // A version 1 file has no order folder, so loading one leaves orderFolder unchanged.
    if (ar.gate(m_version > 1)) ar.str("orderFolder", orderFolder);
    ar.map("customers", customers.map);
}

void CCompanyDoc::deleteContents() {
    companyName.clear();
    telephone.clear();
    address.clear();
    email.clear();
    fax.clear();
    notes.clear();
    orderFolder = kDefaultOrderFolder;
    customers.counter = 0;
    customers.map.clear();
    m_version = 0;
}

}  // namespace qel
