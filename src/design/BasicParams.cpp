/*
 * Backs the basic-parameters dialog of a design item. systemChoices narrows the document's window
 * systems through a cascade of category filters and gathers what the drop-downs offer. Helpers
 * also supply cut styles and cill or add-on material entries, whose thickness rides at the end of
 * the text and is read back by thicknessOfEntry. BasicParams::fromItem loads the dialog from a
 * CT9Object, refusal decides whether OK may close, and applyTo writes the values back. applyTo
 * enforces the quantity range, the break-height rules and the add-on flags, and returns messages
 * for the rules it applied.
 */
#include "design/BasicParams.h"

#include <algorithm>
#include <cstdio>

#include "data/MaterialObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"

namespace qel {

namespace {

// Case-sensitive substring tests on category1. When both flags are passed the door test wins; with
// neither, a system counts only if its category holds neither "Door" nor "VS".
bool inFamily(const CSystemObject& s, bool door, bool verticalSlider) {
    const bool isDoor = s.category1.contains(QLatin1String("Door"));
    const bool isVs = s.category1.contains(QLatin1String("VS"));
    if (door) return isDoor;
    if (verticalSlider) return isVs;
    return !isDoor && !isVs;
}

// An empty choice lets every value through.
bool passes(const QString& choice, const QString& value) { return choice.isEmpty() || choice == value; }

void addDistinct(QStringList& list, const QString& text) {
    if (!text.isEmpty() && !list.contains(text)) list << text;
}

}  // namespace

// A null system gives the key followed by " - " and nothing else.
QString SystemChoice::text() const { return key + QStringLiteral(" - ") + (system ? system->name : QString()); }

SystemChoices systemChoices(const CSystemDoc& doc, bool door, bool verticalSlider, const SystemFilter& f) {
    SystemChoices out;
    doc.windowSystems.map.forEachRecord([&](const QString& key, const CSystemObject& s) {
        if (!s.defaultFlag || !inFamily(s, door, verticalSlider)) return;
        // Categories are gathered before the filters, so the category drop-down always offers the
        // whole family. The outer, vent, transom and mullion lists come only from systems that
        // pass every filter.
        addDistinct(out.categories, s.category1);
        if (!passes(f.category, s.category1) || !passes(f.outer, s.outerCategory) ||
            !passes(f.vent, s.ventCategory) || !passes(f.transom, s.transomCategory) ||
            !passes(f.mullion, s.mullionCategory))
            return;
        out.systems.push_back({key, &s});
        addDistinct(out.outers, s.outerCategory);
        addDistinct(out.vents, s.ventCategory);
        addDistinct(out.transoms, s.transomCategory);
        addDistinct(out.mullions, s.mullionCategory);
    });
    // Only categories are sorted; the other lists keep the map's order of first appearance.
    out.categories.sort();
    return out;
}

QStringList allowedCutStyles(const CSystemObject& system) {
    // Type 0 is treated as a window system; any other value gets the four full styles.
    if (system.systemType == 0) return {QStringLiteral("MLM"), QStringLiteral("MLT")};
    return {QStringLiteral("FHLM"), QStringLiteral("FWLM"), QStringLiteral("FHLT"), QStringLiteral("FWLT")};
}

QString cutStyleFor(const CSystemObject& system, const QString& current) {
    const QStringList allowed = allowedCutStyles(system);
    // The allowed list is never empty, so first() always has a value; "FHLM" on a type-0 system
    // falls back to "MLM".
    return allowed.contains(current) ? current : allowed.first();
}

QStringList materialEntries(const RecordMap<CMaterialObject>& materials, const QString& specialCategory) {
    // The leading empty entry stands for "no material"; applyTo treats an empty add-on text as
    // zero width.
    QStringList out{QString()};
    for (const auto& [key, m] : materials.inKeyOrder()) {
        if (m->materialCategory != specialCategory) continue;
        char buffer[64];
        // Rounded to a whole number, so a thickness of 17.6 is shown as 18 and read back as 18.
        std::snprintf(buffer, sizeof buffer, "%.0f", m->thickness);
        out << QStringLiteral("%1 - %2 - %3").arg(m->code, m->description, QString::fromLatin1(buffer));
    }
    return out;
}

// Reads after the last '-', so dashes in the code or description do not matter: "C1 - Oak - 18"
// gives 18. No dash or a non-numeric tail gives 0, and a fractional value is truncated toward
// zero.
std::int32_t thicknessOfEntry(const QString& entry) {
    const qsizetype dash = entry.lastIndexOf(QLatin1Char('-'));
    if (dash < 0) return 0;
    bool ok = false;
    const double v = entry.mid(dash + 1).trimmed().toDouble(&ok);
    return ok ? static_cast<std::int32_t>(v) : 0;
}

BasicParams BasicParams::fromItem(const CT9Object& item, const QString& systemText) {
    BasicParams p;
    p.systemText = systemText;
    p.width = item.width;
    p.height = item.height;
    // Integer flags become true for any non-zero value.
    p.addLip = item.addLip != 0;
    p.breakHeight = item.breakHeightFlag != 0;
    for (int i = 0; i < kBreaks; ++i) p.breaks[static_cast<std::size_t>(i)] = item.breakHeights[static_cast<std::size_t>(i)];
    p.extensionGap = item.extensionGap;
    p.reference = item.reference;
    p.quantity = item.quantity;
    p.colour = item.colour;
    p.handleColour = item.handleColour;
    p.hingeColour = item.hingeColour;
    p.dummyVent = item.dummyVent != 0;
    p.ventRC = item.ventRC != 0;
    p.zTransom = item.zTransom != 0;
    p.rcFixed = item.rcFixed != 0;
    p.cillText = item.cillMaterial;
    p.addOnText = item.addOnMaterial;
    p.cill = item.cill;
    p.cillWidthAddition = item.cillWidthAddition;
    p.addOnLeft = item.addOnLeft != 0;
    p.addOnTop = item.addOnTop != 0;
    p.addOnRight = item.addOnRight != 0;
    p.minimumGlassArea = item.minimumGlassArea;
    p.cutStyle = item.cutStyle;
    return p;
}

QString BasicParams::systemName() const {
    // Skips the code and the first separator: "W100 - Casement - A" gives "Casement - A". Text
    // without " - " gives empty, which refusal turns down.
    const qsizetype at = systemText.indexOf(QStringLiteral(" - "));
    return at < 0 ? QString() : systemText.mid(at + 3);
}

// Checks run in order and only the first failing message is returned.
QString BasicParams::refusal() const {
    if (width < 1) return QStringLiteral("Enter the Width to Proceed.!!");
    if (height < 1) return QStringLiteral("Enter the Height to Proceed.!!");
    if (systemName().isEmpty()) return QStringLiteral("Select the System Name to Proceed.!!");
    // The grid divides the frame: it must keep a width and a height.
    if (cill < 0 || cill >= height) return QStringLiteral("The Cill Thickness must be less than the Height.!!");
    // Example: width 1200, height 1000, add-on thickness 20 on left, right and top, cill 50.
    // workingWidth is 1200 - 40 = 1160 and workingHeight is 1000 - 20 - 50 = 930, so the design
    // may close.
    const std::int32_t addOn = addOnText.isEmpty() ? 0 : thicknessOfEntry(addOnText);
    const std::int32_t workingWidth = width - addOn * ((addOnLeft ? 1 : 0) + (addOnRight ? 1 : 0));
    const std::int32_t workingHeight = height - addOn * (addOnTop ? 1 : 0) - cill;
    if (workingWidth < 1 || workingHeight < 1)
        return QStringLiteral("The Add On leaves no width or height for the design.!!");
    return {};
}

QStringList BasicParams::applyTo(CT9Object& item, const CSystemObject& system) const {
    QStringList messages;
    // The casement type is the only value taken from the chosen system.
    item.casementType = system.casementType;
    item.cill = cill;
    item.height = height;
    item.width = width;
    item.addLip = addLip ? 1 : 0;
    item.reference = reference;
    // A quantity of 0 becomes 1 and 250 becomes 100.
    item.quantity = std::clamp(quantity, 1, 100);
    item.colour = colour.isEmpty() ? QStringLiteral("White") : colour;
    item.handleColour = handleColour;
    item.hingeColour = hingeColour;

    // Breaking needs a height of at least 5000 and cut style FHLM. After the first failed rule
    // breaking is off, so at most one of these two messages is added.
    bool breaking = breakHeight;
    if (breaking && height < 5000) {
        messages << QStringLiteral("Will not break height less than 5m");
        breaking = false;
    }
    if (breaking && cutStyle != QLatin1String("FHLM")) {
        messages << QStringLiteral("Cannot not break height if cut style is not FHLM");
        breaking = false;
    }
    // Cleared first so a non-breaking item keeps no earlier heights.
    item.breakHeights.fill(0);
    if (breaking) {
        // Only the first break is checked. With height 6000, FHLM and breaks {800, 2000, ...}, all
        // five become 1000 and a message is added.
        if (breaks[0] < 1000) {
            messages << QStringLiteral("Since 1st Break height is less than 1m defaulting all to 1m");
            for (int i = 0; i < kBreaks; ++i) item.breakHeights[static_cast<std::size_t>(i)] = 1000;
        } else {
            for (int i = 0; i < kBreaks; ++i) item.breakHeights[static_cast<std::size_t>(i)] = breaks[static_cast<std::size_t>(i)];
        }
        item.extensionGap = extensionGap;
    } else {
        item.extensionGap = 0;
    }
    // Records whether breaking survived the rules, not the dialog's tick alone.
    item.breakHeightFlag = breaking ? 1 : 0;

    // Stores the name part of systemText, not the code.
    item.systemName = systemName();
    item.addOnMaterial = addOnText;
    item.cillMaterial = cillText;
    item.addOnWidth = addOnText.isEmpty() ? 0 : thicknessOfEntry(addOnText);
    item.addOnLeft = addOnLeft ? 1 : 0;
    item.addOnTop = addOnTop ? 1 : 0;
    item.addOnRight = addOnRight ? 1 : 0;
    // Without a positive add-on width no side keeps its add-on flag, whatever the dialog ticked.
    if (item.addOnWidth < 1) item.addOnLeft = item.addOnTop = item.addOnRight = 0;
    item.cillWidthAddition = cillWidthAddition;
    item.minimumGlassArea = minimumGlassArea;
    item.cutStyle = cutStyle;
    item.dummyVent = dummyVent ? 1 : 0;
    item.ventRC = ventRC ? 1 : 0;
    item.zTransom = zTransom ? 1 : 0;
    item.rcFixed = rcFixed ? 1 : 0;
    return messages;
}

}  // namespace qel
