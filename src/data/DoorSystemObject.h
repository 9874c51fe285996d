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

// One door system: how a door placed in a design is sized and taken off.
// Sizing values are deductions: "width minus this value" and so on.
class CDoorSystemObject : public CObject {
    QEL_RECORD(CDoorSystemObject)
public:
    // A door member: the thickness of its materials and the materials.
    struct Member {
        std::int32_t thickness = 0;
        MaterialList materials;
    };

    CDoorSystemObject() = default;
    CDoorSystemObject(const CDoorSystemObject&) = default;
    // A copy to be stored under newKey, its picture file copied along.
    CDoorSystemObject(const CDoorSystemObject& source, const QString& newKey, const QString& pictureFolder);
    // "SFDrSysPic%s.bmp" with the system key.
    static QString pictureNameFor(const QString& key);

    std::uint16_t defaultFlag = 1;
    QString notes;
    QString name;
    std::uint16_t antiFingerTrap = 0;
    double antiFingerTrapJamAdjustment = 0.0;
    double beadHeightAdjustment = 0.0;
    double beadWidthAdjustment = 0.0;
    double topGlassHeight = 0.0;     // height - mid rail from bottom - this
    double bottomGlassHeight = 0.0;  // mid rail from bottom - this
    double fullGlassHeight = 0.0;    // height - this
    double hBarCuttingAdjustment = 0.0;
    double vBarCuttingAdjustment = 0.0;
    double hingeLockStile = 0.0;  // height - this
    double midRailFromBottom = 0.0;
    double midRailFromStile = 0.0;      // mid rail from bottom - this
    double singleDoorGlassWidth = 0.0;  // width - this
    double doubleDoorGlassWidth = 0.0;  // width / 2 - this
    double singleDoorRail = 0.0;        // width - this
    double doubleDoorRail = 0.0;        // width / 2 - this
    double singleDropDrip = 0.0;        // width - this
    double doubleDoorDrip = 0.0;        // width / 2 - this
    double midRailAdjustment = 0.0;
    // Labour prices, whole numbers.
    std::int32_t singleDoorLabour = 0;
    std::int32_t singleDoorMidRailLabour = 0;
    std::int32_t doubleDoorLabour = 0;
    std::int32_t doubleDoorMidRailLabour = 0;
    QString defaultDoorGlass;
    std::int32_t topOverlap = 0, bottomOverlap = 0, leftOverlap = 0, rightOverlap = 0;
    std::int32_t lowThresholdBottomOverlap = 0;  // "LT Bottom Ovlap"
    std::int32_t lockStrikeStileOverlap = 0;
    std::int32_t glassInsertWidth = 0, glassInsertHeight = 0;
    QString categories;  // the window-system categories this door system serves
    QString doorType = QStringLiteral("Both");     // "Single", "Double" or "Both"
    QString opening = QStringLiteral("Open In");   // "Open In" or "Open Out"
    QString pictureName;

    Member topRail, bottomRail, midRail;
    Member hingeStile, lockStile, strikeStile;
    Member hBar, vBar;
    Member bead, drip, antiFingerTrapJam;

    TextMap generalQuestions;  // question -> comma-separated answers
    QString lengthRules;       // length rule category to apply
    TextMap doorQuestions;
    Collection<CMatInPieceQObject> pieceQuestions;
    Collection<CMatInLenQObject> lengthQuestions;
    Collection<CMatRuleObject> attachmentRules;
    Collection<CReportObject> reportRows;
    MaterialList piecesPerGlass;  // materials in piece per glass
    Collection<CMatLowThresholdQObject> lowThresholds;
};

}  // namespace qel
