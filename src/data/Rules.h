#pragma once
#include <QString>

#include <cstdint>

#include "data/OrderMaterialObject.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// One rule of a vent-outer-length or length rule category: the materials
// it adds when a size falls in its range.
class CRuleObject : public CObject {
    QEL_RECORD(CRuleObject)
public:
    // vent rules "LEFT HUNG", "RIGHT HUNG", "TOP HUNG", "BOTTOM HUNG"; outer
    // rules "OUTER"; length rules "OUTER", "TRANSOME", "MULLION", "VENT",
    // "REBATE CHANGER", "CILL"
    QString type;
    std::uint16_t widthOrHeight = 0;  // 0 the range is on the width, 1 on the height
    std::int32_t rangeMax = 0;
    std::int32_t rangeMin = 0;
    double maxWeight = 0.0;
    std::int32_t maxHeight = 0;
    MaterialList materials;
};

class CRuleCategoryObject : public CObject {
    QEL_RECORD(CRuleCategoryObject)
public:
    QString name;
    QString notes;
    std::uint8_t outerRules = 0;  // 0 vent/door rules, 1 outer rules
    std::uint8_t singleRuleSelect = 0;
    Collection<CRuleObject> rules;
};

// A length adjustment by the outer size.
class CLenAdjRuleObject : public CObject {
    QEL_RECORD(CLenAdjRuleObject)
public:
    QString type;  // "OUTER WIDTH" or "OUTER HEIGHT"
    double multiplyBy = 0.0;
    MaterialList materials;  // each with its adjustment
};

class CLenAdjRuleCatgObject : public CObject {
    QEL_RECORD(CLenAdjRuleCatgObject)
public:
    QString name;
    QString notes;
    Collection<CLenAdjRuleObject> rules;
};

// A style-length rule (name = style code), a material replacement rule or
// an attachment rule of a system.
class CMatRuleObject : public CObject {
    QEL_RECORD(CMatRuleObject)
public:
    QString name;
    std::int32_t available = 1;  // 1 = in use
    std::int32_t minWidth = 0;
    std::int32_t reservedInt1 = 0;
    std::int32_t minHeight = 0;
    std::int32_t reservedInt2 = 0;
    MaterialList inLength;
    MaterialList inPiece;
};

class CMatRuleCategoryObject : public CObject {
    QEL_RECORD(CMatRuleCategoryObject)
public:
    QString name;
    QString reservedText1;
    QString reservedText2;
    Collection<CMatRuleObject> rules;
};

// The materials a glass material brings along its width and its height.
class CGlassRuleObject : public CObject {
    QEL_RECORD(CGlassRuleObject)
public:
    QString materialCode;
    MaterialList widthInLength;
    MaterialList widthInPiece;
    MaterialList heightInLength;
    MaterialList heightInPiece;
};

class CGlassRuleCategoryObject : public CObject {
    QEL_RECORD(CGlassRuleCategoryObject)
public:
    QString name;
    QString notes;
    Collection<CGlassRuleObject> rules;
};

}  // namespace qel
