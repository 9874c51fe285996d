#pragma once
#include <QString>

#include "data/T9Object.h"
#include "platform/Document.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// A design of the library: the design itself, its picture and description.
class CLibraryObject : public CObject {
    QEL_RECORD(CLibraryObject)
public:
    CT9Object design;
    QString pictureName;  // "LIB" and the design key; the file adds ".bmp"
    QString description;
};

// QELLib.dat: the saved designs, keyed by their six-character design code.
// Its designs read their records against the order-file version.
class CLibraryDoc : public CDocument {
public:

    CLibraryDoc() : CDocument(1) {}

    std::int32_t designCounter = 0;  // counts the designs saved; never a key
    RecordMap<CLibraryObject> designs;

    void serialize(CArchive& ar) override;
    void deleteContents() override;
};

}  // namespace qel
