#pragma once
#include <QString>

#include <cstdint>

#include "platform/Object.h"

namespace qel {

// The twelve joint codes, in condition order 1 to 12.
inline const char* const kJointCodes[12] = {"OF",  "OV",    "FMF",   "FMV",     "VMV",     "ORC",
                                            "OVRC", "FMVRC", "VMFRC", "FRCMFRC", "VRCMVRC", "FMRC"};

// One U-value line of a window/shopfront system.
class CUValueObject : public CObject {
    QEL_RECORD(CUValueObject)
public:
    QString condition;
    QString jointCode;
    QString pictureName;
    double frameUValue = 0.0;   // "UFrame"
    double linearUValue = 0.0;  // "ULineage"
};

// A question that adds a material in pieces.
class CMatInPieceQObject : public CObject {
    QEL_RECORD(CMatInPieceQObject)
public:
    QString question;
    QString answers;  // comma-separated, the first the default
    std::uint16_t required = 0;
    std::int32_t quantity = 0;

    // The text before the first comma; the whole text when there is no
    // comma or it comes first.
    QString GetDefaultAnswer() const;
};

// A question that adds a material in length.
class CMatInLenQObject : public CObject {
    QEL_RECORD(CMatInLenQObject)
public:
    QString question;
    QString answers;
    std::uint16_t required = 0;
    std::uint16_t top = 0, bottom = 0, left = 0, right = 0;
    std::int32_t size = 0;
    std::int32_t quantity = 0;
    double adjustment = 0.0;  // mm
};

}  // namespace qel
