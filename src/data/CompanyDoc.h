#pragma once
#include <QString>

#include "data/CustomerObject.h"
#include "platform/Document.h"
#include "platform/RecordMap.h"

namespace qel {

// The order folder a company file carries until the user moves it.
inline const QString kDefaultOrderFolder = QStringLiteral("C:\\ProgramData\\QEL2022\\Order");

// QELComp.dat: company details and the customers.
class CCompanyDoc : public CDocument {
public:

    CCompanyDoc() : CDocument(0) {}

    QString companyName;
    QString telephone;
    QString address;
    QString email;
    QString fax;
    QString notes;
    QString orderFolder = kDefaultOrderFolder;
    Collection<CCustomerObject> customers;  // counter: last customer number

    // Adds a customer under the next number and returns that number.
    int addCustomer(std::unique_ptr<CCustomerObject> customer);
    // Removes a customer; the counter is not lowered.
    bool deleteCustomer(int number);

    void serialize(CArchive& ar) override;
    void deleteContents() override;
};

}  // namespace qel
