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

// One window or shopfront system: its identity, a member block for every
// kind of member a design can hold, then glass inserts, options, U-values,
// questions, attachment rules and report rows.
class CSystemObject : public CObject {
    QEL_RECORD(CSystemObject)
public:
    // Member blocks, each in store order: labour price, dimensions, then the
    // counters and the lists.
    struct OuterBlock {
        double labour = 0.0;
        QString defaultGlass;  // default fixed glass
        std::int32_t widthThickness = 0;
        std::int32_t heightThickness = 0;
        FrameLists materials;
    };
    struct VentBlock {
        double labour = 0.0;
        double dummyLabour = 0.0;
        QString defaultGlass;
        double overlap = 0.0;
        std::int32_t widthThickness = 0;
        std::int32_t heightThickness = 0;
        FrameLists materials;
        MaterialList dummyPerBox;  // dummy vent materials per box
    };
    struct RebateChangerBlock {  // rebate changer on fixed glass
        double labour = 0.0;
        double overlap = 0.0;
        std::int32_t widthThickness = 0;
        std::int32_t heightThickness = 0;
        // 0 "No Fixed RC", 1 "RC on Vent", 2 "RC on Fixed Glass", 3 "Z Transome"
        std::int32_t defaultSelection = 0;
        FrameLists materials;
    };
    struct RcVentBlock {  // rebate changer on a vent
        double labour = 0.0;
        double overlap = 0.0;
        std::int32_t widthThickness = 0;
        std::int32_t heightThickness = 0;
        std::int32_t reservedInt = 0;
        FrameLists materials;
    };
    struct RcZTransomBlock {  // rebate changer on a Z transom
        double labour = 0.0;
        double overlap = 0.0;
        double insert = 0.0;
        std::int32_t topWidthThickness = 0;
        std::int32_t bottomWidthThickness = 0;
        std::int32_t heightThickness = 0;
        std::int32_t reservedInt = 0;
        MaterialList topWidth;
        MaterialList bottomWidth;
        MaterialList perBox;
        MaterialList height;
    };
    struct PivotTransferBlock {
        double labour = 0.0;
        std::int32_t overlap = 0;
        std::int32_t hingeThickness = 0;
        std::int32_t widthThickness = 0;
        std::int32_t heightThickness = 0;
        FrameLists materials;
    };
    struct BeadMemberBlock {  // vent bead, fixed glass bead, Z transom bead
        double labour = 0.0;
        std::int32_t insertHeight = 0;  // insert on visible glass
        std::int32_t insertWidth = 0;
        std::int32_t widthThickness = 0;
        std::int32_t heightThickness = 0;
        FrameLists materials;
    };
    struct ZTransomBeadBlock : BeadMemberBlock {
        std::int32_t normalTransomWidthThickness = 0;
        MaterialList normalTransomWidth;
    };
    struct TransomBlock {  // mullion, transom
        double labour = 0.0;
        double totalThickness = 0.0;
        double mitreInsert = 0.0;  // insert for mitre cut
        double dummyInsert = 0.0;
        BarLists materials;
    };
    struct ExtraTransomBlock : TransomBlock {  // 100 mm transom, Z transom
        // 100 mm transom: vent overlap adjustment; Z transom: fixed glass
        // insert adjustment
        double adjustment = 0.0;
    };
    struct CillBlock {
        double labour = 0.0;
        BarLists materials;
    };
    struct DoorSurroundBlock {  // the frame members around a door
        double labour = 0.0;
        std::int32_t outerAboveThickness = 0;
        std::int32_t transomAboveThickness = 0;
        std::int32_t bottomBelowThickness = 0;
        MaterialList outerAbove;
        MaterialList transomAbove;
        MaterialList bottomBelow;
        MaterialList side;
    };
    struct GlassInsert {
        double height = 0.0;
        double width = 0.0;
    };

    CSystemObject() = default;
    CSystemObject(const CSystemObject&) = default;
    // A copy to be stored under newKey: every field and list, the picture
    // renamed for the new key and its file copied in pictureFolder.
    CSystemObject(const CSystemObject& source, const QString& newKey, const QString& pictureFolder);

    // "SysPic%s.bmp" with the system key.
    static QString pictureNameFor(const QString& key);
    // "Sys%s-UV%s.bmp" with the system key and the entry key.
    static QString uValuePictureNameFor(const QString& systemKey, const QString& entryKey);
    // After loading: a system without a name takes its key as name and
    // renames its U-value pictures; every system takes its own picture name.
    void repairAfterLoad(const QString& key);

    std::uint16_t defaultFlag = 1;
    std::uint16_t fixType = 0;       // 0 "Direct Fix", 1 "Timber Fix"
    std::uint16_t casementType = 0;  // 0 "Cashment", 1 "Tilt & Turn", 2 "Pivot", 3 "Top Swing"
    std::uint16_t systemType = 0;    // 0 "Window", 1 "ShopFront"
    QString name = QStringLiteral("-");
    QString notes;
    QString colour;
    QString category1;
    QString category2;
    QString pictureName;
    QString outerCategory, outerCategoryPicture;
    QString ventCategory, ventCategoryPicture;
    QString transomCategory, transomCategoryPicture;
    QString mullionCategory, mullionCategoryPicture;

    OuterBlock outer;
    VentBlock vent;
    RebateChangerBlock rebateChanger;
    RcVentBlock rcVent;
    RcZTransomBlock rcZTransom;
    PivotTransferBlock pivotTransfer;
    BeadMemberBlock ventBead;
    BeadMemberBlock fixedGlassBead;
    ZTransomBeadBlock zTransomBead;
    TransomBlock mullion;
    TransomBlock transom;
    ExtraTransomBlock spTransom;
    ExtraTransomBlock zTransom;
    CillBlock cill;
    DoorSurroundBlock door;
    std::int32_t glassAdjustmentAboveTransom = 0;

    GlassInsert fixedGlassInsert;
    GlassInsert ventGlassInsert;
    GlassInsert rcGlassInsert;
    GlassInsert zTransomGlassInsert;
    std::int32_t allowDummyTransomMullion = 1;
    std::int32_t allowZTransom = 0;
    double lipWidth = 0.0;
    double lipHeight = 0.0;
    Collection<CUValueObject> uValues;
    QString systemReference;  // the system's key as text
    QString lengthRules;      // length rule category to apply
    TextMap ventQuestions;    // question -> comma-separated answers
    TextMap outerQuestions;
    TextMap generalQuestions;
    Collection<CMatInPieceQObject> pieceQuestions;
    Collection<CMatInLenQObject> lengthQuestions;
    Collection<CMatRuleObject> attachmentRules;
    Collection<CReportObject> reportRows;

private:
    void fillUValueConditions();
};

// The window's four category pictures (outer, vent, transom, mullion), each
// named after its system's key: "SysOCat<key>.bmp" and its V, T, M siblings.
struct CategoryPicture {
    const char* format;
    QString CSystemObject::*field;
    QString nameFor(const QString& key) const { return QString::fromLatin1(format).arg(key); }
};
inline constexpr CategoryPicture kCategoryPictures[] = {
    {"SysOCat%1.bmp", &CSystemObject::outerCategoryPicture},
    {"SysVCat%1.bmp", &CSystemObject::ventCategoryPicture},
    {"SysTCat%1.bmp", &CSystemObject::transomCategoryPicture},
    {"SysMCat%1.bmp", &CSystemObject::mullionCategoryPicture},
};
enum CategoryIndex { kOuterCategory, kVentCategory, kTransomCategory, kMullionCategory };

}  // namespace qel
