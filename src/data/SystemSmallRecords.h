#pragma once
#include <QString>

#include <array>
#include <cstdint>

#include "data/OrderMaterialObject.h"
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

// One report section row of a system: which reports show the section.
class CReportObject : public CObject {
    QEL_RECORD(CReportObject)
public:
    QString section;
    QString workOrder;                                // "N" keeps it off the work order reports
    QString cuttingOrder;                             // "N" keeps it off the cutting report
    QString quotationFiltering = QStringLiteral("N");  // used when the quotation filter is on
};

// One customer type's report parameters; percentages as "%+04d" texts.
class CColourReportParamObject : public CObject {
    QEL_RECORD(CColourReportParamObject)
public:
    QString customerType;
    QString setupSurcharge;  // "YES" or "NO"
    QString lengthAdjustment = QStringLiteral("+000");
    QString pieceAdjustment = QStringLiteral("+000");
    QString labourAdjustment = QStringLiteral("+000");
    QString glassAdjustment = QStringLiteral("+000");
};

// A vertical-slider balance rule.
class CBalanceRuleObject : public CObject {
    QEL_RECORD(CBalanceRuleObject)
public:
    QString ruleName;
    QString balanceMaterial;  // code " - " description
    QString reservedText;
    double minLength = 0.0, maxLength = 0.0;
    double minWeight = 0.0, maxWeight = 0.0;
};

// A low-threshold line of a door system.
class CMatLowThresholdQObject : public CObject {
    QEL_RECORD(CMatLowThresholdQObject)
public:
    QString type;
    QString label;
    double thickness = 0.0;          // "Thkness"
    double frameAdjustment = 0.0;    // "FrmAdj"
    double overlap = 0.0;            // "Ovlap"
    double midRailAdjustment = 0.0;  // "MRailAdjFStile"
    MaterialList materials;
};

// Work order and cutting order flags: stored in place in the system file,
// read and edited by nothing.
class CWOParamObject : public CObject {
    QEL_RECORD(CWOParamObject)
public:
    CWOParamObject() { flags.fill(1); }
    std::array<std::uint8_t, 17> flags;
};

class CCOParamObject : public CObject {
    QEL_RECORD(CCOParamObject)
public:
    CCOParamObject() { flags.fill(1); }
    std::array<std::uint8_t, 11> flags;
};

// Known by name to the file reader only; nothing creates or stores one.
class CSysTableObject : public CObject {
    QEL_RECORD(CSysTableObject)
public:
    double value1 = 0.0, value2 = 0.0, value3 = 0.0;
    QString text1, text2;
};

}  // namespace qel
