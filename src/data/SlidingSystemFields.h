#pragma once
#include <QString>

#include <cstdint>

#include "data/MemberBlocks.h"
#include "data/OrderMaterialObject.h"
#include "data/Rules.h"
#include "data/SystemSmallRecords.h"
#include "platform/RecordMap.h"

namespace qel {

// What the horizontal slider and patio system records share: one layout,
// to which patio adds a panel block and a length adjustment choice.
struct SlidingSystemFields {
    // The block of a member type ("L", "I", "I2", "ML", "MS", "R"); nullptr
    // for any other text.
    LeafMemberBlock* memberBlock(const QString& memberType);
    const LeafMemberBlock* memberBlock(const QString& memberType) const;

    std::uint16_t defaultFlag = 1;
    QString notes;
    QString name;
    double topOverlap = 0.0;
    double bottomOverlap = 0.0;
    double reservedDouble1 = 0.0, reservedDouble2 = 0.0, reservedDouble3 = 0.0;
    QString reservedText1, reservedText2;
    double glassInsert = 0.0;
    QString woDisplayMaterial;  // "WO Disp Material"
    double outerLabour = 0.0, panelLabour = 0.0, iLabour = 0.0, i2Labour = 0.0, mlLabour = 0.0, lLabour = 0.0,
           cillLabour = 0.0;
    QString panelGlass;
    QString glassRule;     // glass rule category
    QString outerCutting;  // "Mitre", "Square" or "Mitre Top, Square Bottom"
    QString pictureName;
    double heightCutTopAdjustment = 0.0;
    double heightCutBottomAdjustment = 0.0;

    OuterFrameBlock outer;
    LeafMemberBlock l, i, i2, ml, ms, r;
    RailBlock rails;
    BeadBlock beads;

    Collection<CMatInPieceQObject> pieceQuestions;
    Collection<CMatInLenQObject> lengthQuestions;
    Collection<CMatRuleObject> attachmentRules;
    Collection<CMatRuleObject> styleRules;
    QString lengthRules;  // length rule category to apply
    TextMap ventQuestions;
    TextMap outerQuestions;
    TextMap stylePictures;      // style code -> picture file name
    TextMap styleAvailability;  // style code -> "Enabled" choice
    Collection<CReportObject> reportRows;
};

// The member blocks in store order.
inline const NamedLeafBlock<SlidingSystemFields> kSlidingBlocks[] = {
    {"I", &SlidingSystemFields::i},       {"I2", &SlidingSystemFields::i2}, {"L", &SlidingSystemFields::l},
    {"R", &SlidingSystemFields::r, 66},   {"MS", &SlidingSystemFields::ms}, {"ML", &SlidingSystemFields::ml},
};

// The patio's panel block.
struct PanelBlock {
    double totalWidthThickness = 0.0;
    MaterialList lengthMaterials;
    MaterialList pieceMaterials;
};

// The patio's additions to the shared layout; nullptr for a slider.
struct PatioFields {
    PanelBlock& panel;
    QString& lengthAdjustment;
};

void serializeSlidingSystem(CArchive& ar, SlidingSystemFields& s, const PatioFields* patio);

}  // namespace qel
