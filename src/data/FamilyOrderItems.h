#pragma once
#include <QString>

#include <array>
#include <cstdint>

#include "data/SystemSmallRecords.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// The fields every folding, sliding and patio order item has. Their order
// in the file differs by family; each family's serialize() lists its own.
class CFamilyOrderItem : public CObject {
public:
    std::int32_t overrideDefault = 0;  // "Overide Default" beside the colour
    std::uint16_t reservedWord = 0;
    std::int32_t width = 2000;
    std::int32_t height = 2200;
    std::int32_t quantity = 1;
    std::int32_t labour = 0;
    std::int32_t cillThickness = 0;
    double cillWidthAddition = 0.0;
    double additionalLabour = 0.0;
    QString colour = QStringLiteral("White");  // an empty colour is kept as "White"
    QString handleColour = QStringLiteral("Default");
    QString hingeColour = QStringLiteral("Default");
    QString reference;
    QString doorGlass;
    QString additionalNotes;
    QString systemName;
    QString cillMaterial;
    QString styleCode;  // "FD:", "SG:" or "P:" and the style, or "VS"
    QString reservedText1, reservedText2, reservedText3;
    Collection<CMatInPieceQObject> inPieceQuestions;  // counter: last in-piece question number
    Collection<CMatInLenQObject> inLengthQuestions;   // counter: last in-length question number

protected:
    CFamilyOrderItem() = default;
    CFamilyOrderItem(const CFamilyOrderItem&) = default;
    // Writes "White" for an empty colour and reads an empty one back as "White".
    void serializeColour(CArchive& ar);
    // The texts every family stores in one run, from the notes to the
    // third reserved text; handle and hinge colours from the given version on.
    void serializeTexts(CArchive& ar, std::int32_t hardwareColoursAfter);
    void serializeQuestionMaps(CArchive& ar);
    // The two question counters, then width and height, in one run.
    void serializeCountersAndSize(CArchive& ar);
    // Cill thickness, material and width addition, in one run.
    void serializeCill(CArchive& ar);
};

class CFoldingDoorOrderObject : public CFamilyOrderItem {
    QEL_RECORD(CFoldingDoorOrderObject)
public:
    std::int32_t bottomRail = 0, midRail = 0, topRail = 0;  // thicknesses
    std::int32_t reservedInt1 = 0, reservedInt2 = 0, reservedInt3 = 0;
    double midRailFromBottom = 0.0;
    QString midRailChoice = QStringLiteral("No");
    QString outerCutting;
    TextMap answers1;
    TextMap answers2;
};

// Horizontal sliders and patio items share one layout; only the version
// that brought the handle and hinge colours differs.
class CSlidingOrderItem : public CFamilyOrderItem {
public:
    static constexpr int kMullions = 9;
    std::int32_t bottomRail = 0, topRail = 0;
    std::array<double, kMullions> mullionPositions{};  // "M%d from Left"
    std::array<double, kMullions> sectionWidths{};
    TextMap generalAnswers;
    TextMap ventAnswers;
    TextMap outerAnswers;

protected:
    CSlidingOrderItem() = default;
    CSlidingOrderItem(const CSlidingOrderItem&) = default;
    void serializeSliding(CArchive& ar, std::int32_t colourVersion);
};

class CSecGlzOrderObject : public CSlidingOrderItem {
    QEL_RECORD(CSecGlzOrderObject)
};

class CPatioOrderObject : public CSlidingOrderItem {
    QEL_RECORD(CPatioOrderObject)
};

class CVerSldrOrderObject : public CFamilyOrderItem {
    QEL_RECORD(CVerSldrOrderObject)
public:
    CVerSldrOrderObject() {
        width = 1100;
        reference = QStringLiteral("VS");
    }
    std::uint16_t equalGlass = 1;
    std::int32_t drop = 1100;
    std::int32_t reservedInt1 = 0, reservedInt2 = 0;  // where the others keep their rails
    double glassWeight = 0.0;
    TextMap generalAnswers;
    TextMap ventAnswers;
    TextMap outerAnswers;
};

}  // namespace qel
