#include "data/SystemSmallRecords.h"

#include "platform/AppVersions.h"
#include "platform/Archive.h"

namespace qel {

QEL_REGISTER_RECORD(CUValueObject)
QEL_REGISTER_RECORD(CMatInPieceQObject)
QEL_REGISTER_RECORD(CMatInLenQObject)

void CUValueObject::serialize(CArchive& ar) {
    ar.f64("frameUValue", frameUValue);
    ar.f64("linearUValue", linearUValue);
    ar.str("condition", condition);
    ar.str("jointCode", jointCode);
    ar.str("pictureName", pictureName);
}

void CMatInPieceQObject::serialize(CArchive& ar) {
    ar.str("question", question);
    ar.str("answers", answers);
    ar.u16("required", required);
    ar.i32("quantity", quantity);
}

QString CMatInPieceQObject::GetDefaultAnswer() const {
    const qsizetype comma = answers.indexOf(QLatin1Char(','));
    if (comma <= 0) return answers;
    return answers.left(comma);
}

void CMatInLenQObject::serialize(CArchive& ar) {
    ar.str("question", question);
    ar.str("answers", answers);
    ar.u16("required", required);
    ar.u16("top", top);
    ar.u16("bottom", bottom);
    ar.u16("left", left);
    ar.u16("right", right);
    ar.i32("size", size);
    ar.i32("quantity", quantity);
    if (ar.gate(appVersions().system > 50)) ar.f64("adjustment", adjustment);
}

}  // namespace qel
