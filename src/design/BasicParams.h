#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "data/T9Object.h"

namespace qel {

class CSystemDoc;
class CSystemObject;
class CMaterialObject;
template <class T>
class RecordMap;

// ---- the cascade of system filters ----

struct SystemFilter {
    QString category{}, outer{}, vent{}, transom{}, mullion{};  // empty lets every system through
};

struct SystemChoice {
    QString key;
    const CSystemObject* system = nullptr;
    QString text() const;  // code, " - ", name
};

// The systems of the item's family (door: category holds "Door"; vertical
// slider: "VS"; otherwise neither) with the default flag set, narrowed by
// the filters, in the map's order; and what the drop-downs below offer.
struct SystemChoices {
    std::vector<SystemChoice> systems;
    QStringList categories;  // of the whole family, sorted
    QStringList outers, vents, transoms, mullions;  // distinct, non-empty
};
SystemChoices systemChoices(const CSystemDoc& systems, bool door, bool verticalSlider, const SystemFilter& filter);

// The cut styles a system allows: "MLM" and "MLT" for a window system,
// the four full styles for a shopfront; and the one a choice falls back to.
QStringList allowedCutStyles(const CSystemObject& system);
QString cutStyleFor(const CSystemObject& system, const QString& current);

// "%s - %s - %.0f" entries of the materials of a special category ("Cill",
// "Add On") in key order, after an empty entry; and the thickness read
// back from an entry (the number after its last "-").
QStringList materialEntries(const RecordMap<CMaterialObject>& materials, const QString& specialCategory);
std::int32_t thicknessOfEntry(const QString& entry);

// ---- the values of the dialog ----

struct BasicParams {
    static constexpr int kBreaks = 5;
    QString systemText;  // code, " - ", name
    std::int32_t width = 0, height = 0;
    bool addLip = false;
    double lipWidth = 0.0, lipHeight = 0.0;  // the allowances added while "Add Lip" is set
    bool breakHeight = false;
    std::array<std::int32_t, kBreaks> breaks{};
    std::int32_t extensionGap = 0;
    QString reference;
    std::int32_t quantity = 1;
    QString colour, handleColour, hingeColour;
    bool dummyVent = false, ventRC = false, zTransom = false, rcFixed = false;
    QString cillText, addOnText;
    std::int32_t cill = 0;
    double cillWidthAddition = 0.0;
    bool addOnLeft = false, addOnTop = false, addOnRight = false;
    double minimumGlassArea = 0.0;
    QString cutStyle;

    static BasicParams fromItem(const CT9Object& item, const QString& systemText);
    QString systemName() const;  // the text after the first " - "

    // The refusals of OK, the first that applies; empty when it may close.
    QString refusal() const;
    // Writes the values into the item; the returned messages are shown
    // (break height rules), OK still completes.
    QStringList applyTo(CT9Object& item, const CSystemObject& system) const;
};

}  // namespace qel
