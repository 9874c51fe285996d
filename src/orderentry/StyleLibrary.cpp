#include "orderentry/StyleLibrary.h"

#include <algorithm>

#include "data/SystemDoc.h"
#include "takeoff/StylePictures.h"

namespace qel::orderentry {

using orders::ItemFamily;

namespace {

// One section of a fixed library: its name and the codes listed under it, kept as C strings until
// texts turns them into QStrings.
struct FixedSection {
    const char* name;
    std::vector<const char*> codes;
};

// Built once on first call and returned by reference. Code order here does not matter, because
// fixedSections sorts this library.
const std::vector<FixedSection>& foldingDoorSections() {
    static const std::vector<FixedSection> s = {
        {"1-Section", {"110", "101"}},
        {"2-Section", {"220", "202", "211M", "211S"}},
        {"3-Section", {"330", "303", "321", "312"}},
        {"4-Section", {"440", "404", "431SM", "413MS", "422"}},
        {"5-Section", {"550", "505", "532", "523", "541", "514"}},
        {"6-Section", {"660", "606", "633MS", "633SM", "651MS", "651SM", "615MS", "615SM"}},
        {"7-Section", {"707", "716", "734", "770", "761", "743"}},
        {"SP-Section", {"422FM", "422FS", "413SM", "431MS"}},
    };
    return s;
}

// "1-Section" has no codes, so the slider library shows it as an empty section.
const std::vector<FixedSection>& sliderSections() {
    static const std::vector<FixedSection> s = {
        {"1-Section", {}},
        {"2-Section", {"20SS"}},
        {"3-Section", {"30SFS", "30FSS", "30SSF"}},
        {"4-Section", {"42SSSS-S", "42SSSS-L"}},
        {"5-Section", {"50SSFSS"}},
    };
    return s;
}

// Home sections of the patio codes; the last one takes what no system offers.
const std::vector<FixedSection>& patioSections() {
    // Order matters: patioLibrarySections treats the last entry as the section for codes no system
    // offers, and adds that entry's own codes to it without checking them.
    static const std::vector<FixedSection> s = {
        {"2 Track Section",
         {"2-SS", "2-SD", "2-DS", "3-SDS", "31DSS", "32SSD", "32DSD-R", "31DSD-L", "4-SSSS", "4-DSSD"}},
        {"3 Track Section",
         {"3-DSS-L", "3-SSD-R", "3-SSS-L", "3-SSS-R", "3-DWS-L", "3-SWD-R", "3-SWS-L", "3-SWS-R", "6-DWSSWD",
          "6-SWSSWS"}},
        {"1 Track Section", {"2-SF", "2-FS", "3-SFS", "4-FSSF"}},
        {"Rarely Used Section", {"3-FSF-L", "3-FSF-R", "3-SFF", "3-FFS", "6-DSSSSD"}},
    };
    return s;
}

QStringList texts(const std::vector<const char*>& codes) {
    QStringList out;
    for (const char* c : codes) out << QString::fromLatin1(c);
    return out;
}

// A library of fixed sections; a folding door's codes listed sorted.
std::vector<StyleSection> fixedSections(const std::vector<FixedSection>& fixed, bool sorted) {
    std::vector<StyleSection> out;
    for (const FixedSection& s : fixed) {
        StyleSection section{QString::fromLatin1(s.name), texts(s.codes)};
        // Only the codes inside a section are sorted; the sections keep the table's order.
        if (sorted) section.codes.sort();
        out.push_back(std::move(section));
    }
    return out;
}

// Codes of three characters or fewer are accepted. A longer one containing 'F' asks whether to go
// on. Any other longer code asks about the master door's position and names the other section. For
// example, "431SM" listed in "4-Section" points to "SP-Section", while "431MS" listed in
// "SP-Section" points to "4-Section", built from its first character.
StyleCodeCheck checkFoldingDoorCode(const QString& code, const QString& section) {
    using Outcome = StyleCodeCheck::Outcome;
    // A default StyleCodeCheck is Accept with an empty message.
    if (code.size() <= 3) return {};
    if (code.contains(QLatin1Char('F')))
        return {Outcome::Ask, QStringLiteral("Not a Folding Door!!\nDo you want to continue?")};
    // The other arrangement of master and slave leaves lives in the other section.
    const QString other = section == QLatin1String("SP-Section") ? code.left(1) + QStringLiteral("-Section")
                                                                  : QStringLiteral("SP-Section");
    return {Outcome::Ask, QStringLiteral("Is Master Door in correct position?\nIf No, Go to ") + other +
                              QStringLiteral(" for more selection.!")};
}

// Patio codes in their home sections when some system offers them, the
// rest in the last section.
std::vector<StyleSection> patioLibrarySections(const CSystemDoc* systems) {
    std::vector<StyleSection> out;
    const auto& fixed = patioSections();
    // Every section is created first, empty, so that out[i] stays aligned with fixed[i].
    for (const FixedSection& s : fixed) out.push_back({QString::fromLatin1(s.name), {}});
    // This reference stays valid because nothing more is pushed onto out after this line.
    StyleSection& rare = out.back();
    // i + 1 < size leaves out the last section, whose codes are added as they stand below. When
    // systems is null, patioStyleAvailable is false for every code, so all of them go to the last
    // section.
    for (std::size_t i = 0; i + 1 < fixed.size(); ++i)
        for (const char* c : fixed[i].codes) {
            const QString code = QString::fromLatin1(c);
            (patioStyleAvailable(systems, code) ? out[i] : rare).codes << code;
        }
    rare.codes << texts(fixed.back().codes);
    return out;
}

}  // namespace

// Each family's row is a function-local static, so the returned pointer stays valid for the life
// of the program.
const StyleLibraryFamily* styleLibraryFamily(ItemFamily family) {
    switch (family) {
        case ItemFamily::FoldingDoor: {
            static const StyleLibraryFamily f{family, QStringLiteral("View Folding Door Library"),
                                              QStringLiteral("Folding Door Style : ")};
            return &f;
        }
        case ItemFamily::HorizontalSlider: {
            static const StyleLibraryFamily f{family, QStringLiteral("View Horizontal Slider Library"),
                                              QStringLiteral("SG Style : ")};
            return &f;
        }
        case ItemFamily::Patio: {
            static const StyleLibraryFamily f{family, QStringLiteral("View Patio Library"),
                                              QStringLiteral("Patio Style : ")};
            return &f;
        }
        case ItemFamily::VerticalSlider:
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // no library
    }
    return nullptr;
}

// Matches every section name of the three tables, e.g. "2-Section", "SP-Section" and "Rarely Used
// Section".
bool isSectionName(const QString& text) { return text.endsWith(QLatin1String("Section")); }

bool systemOffersStyle(std::uint16_t defaultFlag, const TextMap& availability, const QString& style) {
    // A zero default flag refuses every style, whatever the availability map says.
    if (defaultFlag == 0) return false;
    const QString* enabled = availability.find(style);
    return !enabled || *enabled != QLatin1String("No");
}

bool patioStyleAvailable(const CSystemDoc* systems, const QString& style) {
    if (!systems) return false;
    bool found = false;
    // found latches at the first system that offers the style; the !found test then skips the
    // check for the remaining records.
    systems->patioSystems.map.forEachRecord([&](const QString&, const CPatioSystemObject& s) {
        if (!found && systemOffersStyle(s.defaultFlag, s.styleAvailability, style)) found = true;
    });
    return found;
}

std::vector<StyleSection> styleLibrarySections(ItemFamily family, const CSystemDoc* systems) {
    switch (family) {
        case ItemFamily::FoldingDoor: return fixedSections(foldingDoorSections(), true);
        case ItemFamily::HorizontalSlider: return fixedSections(sliderSections(), false);
        case ItemFamily::Patio: return patioLibrarySections(systems);
        case ItemFamily::VerticalSlider:
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // no library
    }
    return {};
}

QImage styleLibraryPicture(ItemFamily family, const QString& code) {
    // Drawn the way the order sheet draws its style picture, with the last argument (the mid-rail
    // flag there) off.
    return familyStylePicture(family, code, true, false);
}

StyleCodeCheck checkStyleCode(ItemFamily family, const QString& code, const QString& section,
                              const CSystemDoc* systems) {
    switch (family) {
        case ItemFamily::FoldingDoor: return checkFoldingDoorCode(code, section);
        case ItemFamily::Patio:
            // A patio code is refused when no default patio system offers it, whichever section
            // lists it.
            if (!patioStyleAvailable(systems, code))
                return {StyleCodeCheck::Outcome::Refuse,
                        QStringLiteral("System not avaialable for the configuration.!!!")};
            break;
        case ItemFamily::HorizontalSlider:
        case ItemFamily::VerticalSlider:
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // every code of the library is taken
    }
    return {};
}

}  // namespace qel::orderentry
