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

// One vertical slider system: a sash window with a top and a bottom vent.
class CVerSldrSystemObject : public CObject {
    QEL_RECORD(CVerSldrSystemObject)
public:
    struct Overlaps {
        double top = 0.0, bottom = 0.0, left = 0.0, right = 0.0;
    };
    struct Balance {
        double accessoryWeight = 0.0;  // kg
        double adjustment = 0.0;
    };

    CVerSldrSystemObject() = default;
    CVerSldrSystemObject(const CVerSldrSystemObject&) = default;
    // A copy to be stored under newKey, its picture file copied along.
    CVerSldrSystemObject(const CVerSldrSystemObject& source, const QString& newKey, const QString& pictureFolder);
    // "VSSysPic%s.bmp" with the system key.
    static QString pictureNameFor(const QString& key);

    std::uint16_t defaultFlag = 1;
    QString notes;
    QString name;
    Overlaps topVentOverlaps;  // "TV Top Overlap" and so on
    Overlaps bottomVentOverlaps;
    Balance topVentBalance;
    Balance bottomVentBalance;
    QString balanceRule;
    QString reservedText1, reservedText2;
    double glassInsert = 0.0;
    double outerLabour = 0.0, panelLabour = 0.0, cillLabour = 0.0;
    QString panelGlass;
    QString glassRule;
    QString outerCutting;  // "Mitre", "Square" or "Mitre Top, Square Bottom"
    QString pictureName;
    double heightCutTopAdjustment = 0.0;
    double heightCutBottomAdjustment = 0.0;

    OuterFrameBlock outer;
    OuterFrameBlock topVent;
    OuterFrameBlock bottomVent;
    BeadBlock beads;

    Collection<CMatInPieceQObject> pieceQuestions;
    Collection<CMatInLenQObject> lengthQuestions;
    Collection<CMatRuleObject> attachmentRules;
    Collection<CMatRuleObject> styleRules;  // the cut styles
    QString lengthRules;
    TextMap ventQuestions;
    TextMap outerQuestions;
    QString woPictureName;  // "%s_WOPic.bmp" with the system name
    Collection<CReportObject> reportRows;
};

}  // namespace qel
