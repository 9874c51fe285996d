#pragma once
#include <QString>

#include <cstdint>

#include "data/MemberBlocks.h"
#include "data/OrderMaterialObject.h"
#include "data/Rules.h"
#include "data/SystemSmallRecords.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// One folding door system: filters, overlaps, labour, the outer frame, one
// member block per member type, rails, beads, questions, rules, report rows
// and the per-style pictures and availability.
class CFoldingDoorSystemObject : public CObject {
    QEL_RECORD(CFoldingDoorSystemObject)
public:
    CFoldingDoorSystemObject() = default;
    CFoldingDoorSystemObject(const CFoldingDoorSystemObject&) = default;
    // A copy to be stored under newKey, its picture file copied along.
    CFoldingDoorSystemObject(const CFoldingDoorSystemObject& source, const QString& newKey,
                             const QString& pictureFolder);
    // "FDSysPic%s.bmp" with the system key.
    static QString pictureNameFor(const QString& key);

    // The block of a member type ("E", "F", "H", "L", "R", "SL", "SS", "DL",
    // "DS", "ML", "MS"); nullptr for any other text.
    LeafMemberBlock* memberBlock(const QString& memberType);
    const LeafMemberBlock* memberBlock(const QString& memberType) const;

    std::uint16_t defaultFlag = 1;
    QString notes;
    QString name;
    QString opening = QStringLiteral("Open Out");  // "Open In" or "Open Out"
    QString threshold = QStringLiteral("Normal");  // "Low Threshold Type 1", "Low Threshold Type 2" or "Normal"
    QString roller = QStringLiteral("Standard");   // "Top / Bottom Roller" or "Standard"
    double topOverlap = 0.0;
    double bottomOverlap = 0.0;
    double reservedDouble1 = 0.0, reservedDouble2 = 0.0, reservedDouble3 = 0.0;
    QString reservedText1, reservedText2;
    double glassInsert = 0.0;
    QString reservedText3;
    double outerLabour = 0.0, panelLabour = 0.0, slLabour = 0.0, dlLabour = 0.0, mlLabour = 0.0;
    double lLabour = 0.0, eLabour = 0.0, cillLabour = 0.0;
    QString panelGlass;
    QString styleLengthRuleCategory;
    QString outerCutting;  // "Mitre", "Square" or "Mitre Top, Square Bottom"
    QString pictureName;
    double heightCutTopAdjustment = 0.0;
    double heightCutBottomAdjustment = 0.0;

    WholeOuterFrameBlock outer;
    LeafMemberBlock e, f, h, l, r, sl, ss, dl, ds, ml, ms;
    RailBlock rails;
    BeadBlock beads;

    Collection<CMatInPieceQObject> pieceQuestions;
    Collection<CMatInLenQObject> lengthQuestions;
    Collection<CMatRuleObject> attachmentRules;
    Collection<CMatRuleObject> styleRules;
    Collection<CMatRuleObject> styleLengthRules;  // style, minimum width and height, materials
    Collection<CReportObject> reportRows;
    TextMap stylePictures;      // style code -> picture file name
    TextMap styleAvailability;  // style code -> "Enabled" value; "No" hides the style
};

// The member blocks in store order.
inline const NamedLeafBlock<CFoldingDoorSystemObject> kFoldingDoorBlocks[] = {
    {"H", &CFoldingDoorSystemObject::h},   {"F", &CFoldingDoorSystemObject::f},
    {"R", &CFoldingDoorSystemObject::r},   {"E", &CFoldingDoorSystemObject::e},
    {"L", &CFoldingDoorSystemObject::l},   {"MS", &CFoldingDoorSystemObject::ms},
    {"ML", &CFoldingDoorSystemObject::ml}, {"DS", &CFoldingDoorSystemObject::ds},
    {"DL", &CFoldingDoorSystemObject::dl}, {"SS", &CFoldingDoorSystemObject::ss},
    {"SL", &CFoldingDoorSystemObject::sl},
};

}  // namespace qel
