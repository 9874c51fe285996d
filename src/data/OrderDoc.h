#pragma once
#include <QString>
#include <QStringList>

#include "data/OrderObject.h"
#include "platform/Document.h"
#include "platform/FileVersions.h"
#include "platform/RecordMap.h"

namespace qel {

// QELOrd.dat: every order of the fabricator.
class COrderDoc : public CDocument {
public:

    COrderDoc() : CDocument(1) {}

    Collection<COrderObject> orders;  // counter: last order number
    QString logonId;                  // the user who has the file open; empty when nobody
    QString installedPriceDate;       // "yyyyMMdd"
    QString installedProgramDate;
    QString skippedPriceDate;
    QString skippedProgramDate;
    ReservedHeader reserved;

    // Working state, never stored.
    QString currentOrderNumber;
    QStringList mergeList;  // order numbers chosen for the merged quotation

    COrderObject* currentOrder() const { return orders.map.get(currentOrderNumber); }
    void InitMergeOrdersList() { mergeList.clear(); }

    // Reading sets the file's version as the order-file version of the read
    // context before any record is read, and refuses a newer file.
    void serialize(CArchive& ar) override;
    // Everything before the orders; they follow as one map.
    void serializeHeader(CArchive& ar);
    void deleteContents() override;
};

}  // namespace qel
