#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/DoorOrderObject.h"
#include "data/OrderMaterialObject.h"
#include "data/SystemSmallRecords.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// ---- records of the design item's fixed regions ---------------------------
// Each is stored as consecutive 32-bit ints in the order of its members;
// toInts/fromInts convert field by field.

// A grid segment: vertical (mullion) or horizontal (transom).
struct SegmentRecord {
    static constexpr std::size_t kInts = 5;
    std::int32_t present = 0;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drawing pixels

    void toInts(std::int32_t* out) const;
    // Reads n ints (n <= kInts); the fields after them become zero.
    void fromInts(const std::int32_t* in, std::size_t n = kInts);
    bool operator==(const SegmentRecord&) const = default;
    // Calls f on every int in store order.
    template <class F>
    void visit(F&& f);
};

// A pane of the grid or of the frozen design.
struct PaneRecord {
    static constexpr std::size_t kInts = 51;
    static constexpr int kMaxDummyBars = 4;
    std::int32_t kind = 0;  // 0 fixed, 1 vent
    std::int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // drawing pixels
    std::int32_t ventType = 0;
    std::int32_t fill = 0;
    std::int32_t dummyMullionCount = 0, dummyTransomCount = 0;
    std::array<std::int32_t, kMaxDummyBars> dummyMullionFromFrame{};
    std::array<std::int32_t, kMaxDummyBars> dummyTransomFromFrame{};
    std::int32_t number = 0;  // among vents or among the other panes; a door's door number refers to it
    std::array<std::int32_t, kMaxDummyBars> dummyMullionInSash{};
    std::array<std::int32_t, kMaxDummyBars> dummyTransomInSash{};
    std::int32_t width = 0, height = 0;
    std::int32_t horizontalSides = 0, verticalSides = 0;
    std::int32_t doorType = 0;
    std::int32_t leftSide = 0, rightSide = 0, topSide = 0, bottomSide = 0;
    std::int32_t leftMember = 0, rightMember = 0, topMember = 0, bottomMember = 0;  // cut-length numbers
    std::int32_t openingWidth = 0, openingHeight = 0;
    std::int32_t glassWidth = 0, glassHeight = 0;
    std::int32_t brickworkWidth = 0;
    std::int32_t reserved = 0;
    std::int32_t frameTrickleVents = 0;  // first frozen pane only, for the whole item
    std::int32_t trickleVent = 0;

    void toInts(std::int32_t* out) const;
    void fromInts(const std::int32_t* in, std::size_t n = kInts);
    bool operator==(const PaneRecord&) const = default;
    // Calls f on every int in store order.
    template <class F>
    void visit(F&& f);
};

// A mullion or transom member as cut.
struct SectionRecord {
    static constexpr std::size_t kInts = 14;
    std::int32_t present = 0;
    std::int32_t line = 0;
    std::int32_t first = 0, last = 0;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t position = 0;  // mm
    std::int32_t length = 0;    // mm
    std::int32_t number = 0;
    std::int32_t endType = 0;
    std::int32_t thickness = 0;
    std::int32_t thicknessDiffers = 0;

    void toInts(std::int32_t* out) const;
    void fromInts(const std::int32_t* in, std::size_t n = kInts);
    bool operator==(const SectionRecord&) const = default;
    // Calls f on every int in store order.
    template <class F>
    void visit(F&& f);
};

struct RectRecord {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RectRecord&) const = default;
};

struct GeorgianBar {
    double position = 0.0;  // mm from the frame edge to the bar's centre
    double mark = 0.0;      // 1.0 when the bar is a mullion or transom
    bool operator==(const GeorgianBar&) const = default;
};

// ---- cut length and pane glass ---------------------------------------------

// The drawing and cutting details of a cut-length record.
struct CutBlock {
    static constexpr std::size_t kInts = 15;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t sectionLength = 0;
    std::int32_t kind = 0;
    std::int32_t endType = 0;
    std::int32_t sectionNumber = 0;
    std::int32_t nonStandardMember = 0;
    std::int32_t aboveDoor = 0;
    std::int32_t transom100 = 0;
    std::int32_t lowThresholdAdjustment = 0;
    std::int32_t fixedLengthMark = 0;
    std::int32_t reserved1 = 0, reserved2 = 0;

    void toInts(std::int32_t* out) const;
    void fromInts(const std::int32_t* in, std::size_t n = kInts);
    bool operator==(const CutBlock&) const = default;
    // Calls f on every int in store order.
    template <class F>
    void visit(F&& f);
};

// One member of a design's cut list.
class CLengthObject : public CObject {
    QEL_RECORD(CLengthObject)
public:
    enum Kind { Mullion = 1, Transom = 2, OuterTop = 3, OuterBottom = 4, OuterLeft = 5, OuterRight = 6 };
    QString memberName;
    std::int32_t length = 0;
    std::int32_t position = 0;
    std::int32_t endType = 0;
    std::int32_t kind = 0;
    std::int32_t number = 0;
    std::int32_t thickness = 0;
    std::int32_t reserved = 0;
    CutBlock cut;
    MaterialList materials;  // counter: last material number
};

// The glass of one pane.
class CGlassUpdateObject : public CObject {
    QEL_RECORD(CGlassUpdateObject)
public:
    enum Kind { FixedGlass = 0, VentGlass = 1, DummyCasementGlass = 2, DoorGlass = 3 };
    enum Leaf { LT = 0, LB = 1, RT = 2, RB = 3 };
    std::int32_t kind = 0;
    std::uint16_t setByHand = 0;
    QString glass;  // code, " - ", description; empty for a door pane
    QString category;
    std::array<QString, 4> leafGlass;
    std::array<QString, 4> leafCategory;
    double uGlass = 0.0;
};

// ---- the design item -------------------------------------------------------

// A window, shopfront or door design item. The fixed regions of the file
// (segments, panes, sections: about half a megabyte) are held by content:
// each vector keeps the records up to the last one that holds anything, and
// at least as many as the item's counts say are in use. The empty slots are
// written as zeros.
class CT9Object : public CObject {
    QEL_RECORD(CT9Object)
public:
    static constexpr int kMaxSegments = 900;
    static constexpr int kMaxPanes = 900;
    static constexpr int kMaxSections = 900;
    static constexpr int kGeorgianBars = 20;
    static constexpr int kGeorgianPanes = 40;        // room in memory
    static constexpr int kStoredGeorgianPanes = 20;  // kept in the file
    static constexpr int kBreakHeights = 10;

    std::int32_t itemVersion = 0;  // the version of the layout last read or written
    std::int32_t width = 0, height = 0;  // mm; the height includes the cill
    std::int32_t mullionCount = 0, transomCount = 0;
    std::int32_t paneCount = 0;
    std::int32_t frozen = 0;
    std::int32_t drawnFrameWidth = 0, drawnOverallHeight = 0, drawnFrameHeight = 0;

    std::vector<SegmentRecord> mullionSegments;  // vertical: index r * m + (c - 1)
    std::vector<SegmentRecord> transomSegments;  // horizontal: index (r - 1) * (m + 1) + c
    std::vector<PaneRecord> panes;
    RectRecord frameRect, cillRect, frozenFrameRect, frozenCillRect;
    std::vector<SectionRecord> mullionSections;
    std::vector<SectionRecord> transomSections;
    std::vector<PaneRecord> frozenPanes;

    std::int32_t addOnWidth = 0;
    std::int32_t cill = 0;
    std::int32_t casementType = 0;
    std::int32_t quantity = 1;
    std::int32_t mullionSectionCount = 0, transomSectionCount = 0;
    std::int32_t dummyVent = 0, ventRC = 0, zTransom = 0, rcFixed = 0;
    std::int32_t addOnRight = 0, addOnTop = 0, addOnLeft = 0;
    std::int32_t addLip = 0;
    double reservedDouble1 = 0.0, reservedDouble2 = 0.0;
    double cillWidthAddition = 0.0;
    double minimumGlassArea = 0.3;  // square metres
    QString systemName;
    QString addOnMaterial, cillMaterial;
    QString pictureName, secondPictureName;  // bare names; the files add ".bmp"
    QString reservedText1, reservedText2, reservedText3;
    QString colour = QStringLiteral("White");
    QString handleColour = QStringLiteral("Default");
    QString hingeColour = QStringLiteral("Default");
    QString defaultFixedGlass, defaultVentGlass;
    QString reference;
    QString cutStyle = QStringLiteral("MLM");
    std::int32_t breakHeightFlag = 0;
    std::array<std::int32_t, kBreakHeights> breakHeights{};
    std::int32_t extensionGap = 0;

    std::int32_t georgianOn = 0;
    std::int32_t georgianVerticalCount = 0, georgianHorizontalCount = 0;
    std::int32_t georgianThickness = 0;
    std::int32_t georgianFrameOnly = 0;
    QString georgianReferencePane;  // "FG%d" or "VG%d"
    std::array<GeorgianBar, kGeorgianBars> georgianVerticalBars{};
    std::array<GeorgianBar, kGeorgianBars> georgianHorizontalBars{};
    std::array<double, kGeorgianBars> rowMemberThickness{};
    std::array<double, kGeorgianBars> columnMemberThickness{};
    std::array<double, kGeorgianBars> rowLeftOffset{};
    std::array<double, kGeorgianBars> columnTopOffset{};
    std::array<double, kGeorgianBars> rowGlassInset{};
    std::array<double, kGeorgianBars> columnGlassInset{};
    // Per pane, up to kGeorgianPanes; only the first kStoredGeorgianPanes are stored.
    std::vector<std::array<double, kGeorgianBars>> paneVerticalPositions;
    std::vector<std::array<double, kGeorgianBars>> paneHorizontalPositions;

    double additionalLabour = 0.0;
    TextMap generalAnswers, ventAnswers, outerAnswers;
    RecordMap<CMatInPieceQObject> inPieceQuestions;
    RecordMap<CMatInLenQObject> inLengthQuestions;
    MaterialList inLengthMaterials;  // counter: last in-length material number
    MaterialList inPieceMaterials;   // counter: last in-piece material number
    RecordMap<CLengthObject> cutLengths;  // keyed by member name
    Collection<CDoorOrderObject> doors;   // counter: last door number
    RecordMap<CGlassUpdateObject> glass;  // keyed by pane index from "0"
    Collection<CUValueObject> uValues;    // counter: last U-value entry number

    // A record of a region, or an empty one beyond what the item holds.
    template <class R>
    static const R& at(const std::vector<R>& v, std::size_t i) {
        static const R empty{};
        return i < v.size() ? v[i] : empty;
    }
    // A record to change; the vector grows up to it.
    template <class R>
    static R& slot(std::vector<R>& v, std::size_t i) {
        if (i >= v.size()) v.resize(i + 1);
        return v[i];
    }

    // The copy that another item number or another order gets: with
    // renumber set (same order, new item number) each picture name keeps
    // its text up to the first "-" and takes numberText after it; otherwise
    // (another order) it becomes "BMP" (second picture "BMPRA"), numberText
    // and the old name from its first "-" on. Empty names stay empty.
    std::unique_ptr<CT9Object> renamedCopy(const QString& numberText, bool renumber) const;

private:
    void checkCounts(CArchive& ar) const;
    void rebuildGlassForOldItem();
};

// A design item copied under a new number, with its two picture files
// ("<name>.bmp") copied from sourceFolder to targetFolder (sourceFolder when
// empty) under their new names, overwriting. A picture that is missing or
// cannot be copied is passed over; a name that is not a bare file name is
// never used as a path.
std::unique_ptr<CT9Object> copyDesignItem(const CT9Object& source, const QString& numberText,
                                          const QString& sourceFolder, bool renumber,
                                          const QString& targetFolder = QString());

}  // namespace qel
