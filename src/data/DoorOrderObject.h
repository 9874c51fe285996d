#pragma once
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/SystemSmallRecords.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// The bars of one door leaf: 22 ints in the file. The door page never
// bounded the section counts, so stored counts may exceed the room; they
// are kept as stored and only the entries that have room are used.
struct DoorLeafBars {
    static constexpr int kMaxVertical = 4;
    static constexpr int kMaxHorizontal = 5;  // bars and the mid rail together
    static constexpr std::size_t kInts = 22;

    std::int32_t verticalCount = 0;
    std::int32_t horizontalCount = 0;
    std::int32_t midRailIndex = 0;  // index of the mid rail among the horizontal entries
    std::array<std::int32_t, kMaxVertical> verticalFromFrame{};
    std::array<std::int32_t, kMaxVertical> verticalInDoor{};
    std::array<std::int32_t, kMaxHorizontal> horizontalFromFrame{};
    std::array<std::int32_t, kMaxHorizontal> horizontalInDoor{};
    std::int32_t reserved = 0;

    int usableVertical() const { return std::clamp<std::int32_t>(verticalCount, 0, kMaxVertical); }
    int usableHorizontal() const { return std::clamp<std::int32_t>(horizontalCount, 0, kMaxHorizontal); }

    void toInts(std::int32_t* out) const;
    void fromInts(const std::int32_t* in);
};

// A door placed in a pane of a design item.
class CDoorOrderObject : public CObject {
    QEL_RECORD(CDoorOrderObject)
public:
    static constexpr int kDoorTypes = 16;

    std::int32_t unequalDoor = 0;
    std::int32_t overrideMidRail = 0;
    std::int32_t overrideDefault = 0;
    std::uint16_t doorType = 0;  // 1 to 16; see effectiveDoorType()
    std::int32_t width = 0, height = 0;
    std::int32_t widthFromLeft = 0;
    std::int32_t midRailFromBottom = 0;
    std::int32_t verticalSectionsRight = 0, verticalSectionsLeft = 0;
    std::int32_t horizontalSectionsBottom = 0, horizontalSectionsTop = 0;
    std::int32_t bottomRail = 0, midRail = 0, topRail = 0;
    std::int32_t quantity = 1;
    std::int32_t labour = 0;
    std::int32_t midRailInDoor = 0;     // mm from the door's top edge
    std::int32_t midRailFromFrame = 0;  // mm from the design frame's top edge
    std::int32_t hingeStile = 0, lockStile = 0, strikeStile = 0;
    std::int32_t horizontalBarSize = 0, verticalBarSize = 0;
    std::int32_t topOverlap = 0, bottomOverlap = 0, leftOverlap = 0, rightOverlap = 0, leafOverlap = 0;
    DoorLeafBars leftLeaf, rightLeaf;
    QString lowThresholdType;
    double frameThickness = 0.0;
    double frameAdjustment = 0.0;
    double bottomOverlapCopy = 0.0;
    QString additionalNotes;
    QString systemName;
    QString doorNumber;  // number of the pane the door fills
    QString reservedText;
    QString doorGlass;
    QString doorTypeText;
    QString fixType;
    QString colour;
    QString handleColour = QStringLiteral("Default");
    QString hingeColour = QStringLiteral("Default");
    TextMap generalAnswers;
    TextMap doorAnswers;
    Collection<CMatInPieceQObject> inPieceQuestions;  // counter: last in-piece question number
    Collection<CMatInLenQObject> inLengthQuestions;   // counter: last in-length question number

    // A stored type of 0 stands for type 1.
    int effectiveDoorType() const { return doorType == 0 ? 1 : doorType; }
};

}  // namespace qel
