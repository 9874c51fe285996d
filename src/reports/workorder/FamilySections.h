#pragma once
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

#include "reports/ItemCard.h"
#include "reports/workorder/WorkOrderText.h"

namespace qel {

class CFoldingDoorOrderObject;
class CFoldingDoorSystemObject;
class CSecGlzOrderObject;
class CSecGlzSystemObject;
class CVerSldrOrderObject;
class CVerSldrSystemObject;
class CPatioOrderObject;
class CPatioSystemObject;
class CFamilyOrderItem;
class TakeoffServices;
class Problems;

// The production sheet's sections of a folding, sliding or patio item:
// every size computed once, from the leaf geometry, the glass rules and
// the style tables, and the titled lines the sheet prints from them. The
// lines hold no materials (those come from the family builders) and no
// order note. The values stay as computed (millimetres as doubles); the
// lines round them as they print.

// What every family item's header carries.
struct FamilyHeader {
    QString style;       // the bare style code, without "FD:", "SG:" or "P:"
    int leaves = 0;      // the style's first digit; 0 for a style without one
    QString systemName;  // the item's
    QString colour;      // the working colour: the override or the item's
    QString glassText;   // the item's glass, code " - " description
    std::int32_t quantity = 0, width = 0, height = 0, cillHeight = 0;
    double clearHeight = 0.0;  // height less the cill height
};

// The cill row: written when the cill height is above 1.
struct FamilyCill {
    bool present = false;
    std::int64_t length = 0;  // width + cill extension, as a whole number
    QString material;         // coloured code " - " coloured description
};

// One leaf, sash or panel, from 1 at the left.
struct FamilyLeaf {
    int number = 0;
    double railLength = 0.0;  // its rail (panel) width; a patio panel's whole width
    double height = 0.0;      // leaf height
    QString leftMember, rightMember;
    double midRailLength = 0.0;  // folding door with a mid rail
    double patioRail = 0.0;      // patio: the rail between the members
    bool fixed = false;          // a patio "F" panel: no rails
    double glassWidth = 0.0, glassHeight = 0.0;
    QString members() const { return leftMember + QStringLiteral(" - ") + rightMember; }
};

struct FoldingDoorSections {
    FamilyHeader header;
    QString cutStyle;           // the item's outer cut style text
    double outerWidth = 0.0;    // "Outer Top / Bottom"
    double outerHeight = 0.0;   // "Outer Left / Right": by cut style, less the cill height
    FamilyCill cill;
    bool midRail = false;       // the item's mid-rail answer is "Yes"
    double midRailFromTop = 0.0, midRailFromStile = 0.0;
    double glassWidth = 0.0;
    double glassHeight = 0.0;   // the whole leaf's (also without a mid rail)
    double topGlassHeight = 0.0, bottomGlassHeight = 0.0;  // with a mid rail
    std::vector<FamilyLeaf> leaves;
    bool notAFoldingDoor = false;  // the bare style code contains "F"
    std::vector<SectionLine> lines;  // header, "System", then the sections
};
FoldingDoorSections foldingDoorSections(const CFoldingDoorOrderObject& item, const CFoldingDoorSystemObject& system,
                                        const TakeoffServices& services, const QString& colour, Problems& problems);

struct SliderSections {
    FamilyHeader header;
    double outerWidth = 0.0, outerHeight = 0.0;
    FamilyCill cill;
    double glassHeight = 0.0;
    std::vector<FamilyLeaf> leaves;  // each with the glass width the item stores for it
    std::vector<SectionLine> lines;
};
SliderSections sliderSections(const CSecGlzOrderObject& item, const CSecGlzSystemObject& system,
                              const TakeoffServices& services, const QString& colour, Problems& problems);

// A vertical slider's sash balance, "Top" or "Bottom".
struct VerticalSliderBalance {
    QString sash;
    QString code;          // the rule material's code, or "No Rule"
    double length = 0.0;   // mm: the sash height and the side's balance adjustment
    double inches = 0.0;   // top rounded down, bottom up
    double weight = 0.0;   // kg, to the half kilogram (roundBalanceWeight)
};
struct VerticalSliderSections {
    FamilyHeader header;
    double outerWidth = 0.0, outerHeight = 0.0;  // the height with the cut adjustments
    FamilyCill cill;
    struct Sash {
        double glassWidth = 0.0, glassHeight = 0.0, panelWidth = 0.0, panelHeight = 0.0;
    };
    Sash top, bottom;
    VerticalSliderBalance topBalance, bottomBalance;
    std::vector<SectionLine> lines;
};
VerticalSliderSections verticalSliderSections(const CVerSldrOrderObject& item, const CVerSldrSystemObject& system,
                                              const TakeoffServices& services, const QString& colour,
                                              Problems& problems);

struct PatioSections {
    FamilyHeader header;
    double outerWidth = 0.0, outerHeight = 0.0;
    FamilyCill cill;
    double slidingGlassHeight = 0.0, fixedGlassHeight = 0.0;
    std::vector<FamilyLeaf> leaves;
    std::vector<SectionLine> lines;
};
// The summary writes the handle answers without the handle colour.
PatioSections patioSections(const CPatioOrderObject& item, const CPatioSystemObject& system,
                            const TakeoffServices& services, const QString& colour, Problems& problems,
                            WorkOrderForm form = WorkOrderForm::Concise);

// ---- item pictures ----
// The text beside a folding door whose bare style contains "F".
inline const QString kNotAFoldingDoor = QStringLiteral("Not a Folding Door");
bool isNotAFoldingDoor(const QString& bareStyle);
// The card such a door's picture becomes: the picture with that text beside
// it in bold "Verdana" 18, the card twice the picture's width.
ItemCard notAFoldingDoorCard(const QImage& picture);

// A style's picture file from the system's list in the System folder (a
// bare name only), else the built-in picture: the folding door's with or
// without mid rail, the slider's and the patio's; a vertical slider the
// system's own work-order picture file, else its built-in picture. A null
// system gives the built-in picture.
QImage foldingDoorPicture(const CFoldingDoorOrderObject& item, const CFoldingDoorSystemObject* system,
                          const QString& systemFolder);
QImage sliderPicture(const CSecGlzOrderObject& item, const CSecGlzSystemObject* system, const QString& systemFolder);
QImage patioPicture(const CPatioOrderObject& item, const CPatioSystemObject* system, const QString& systemFolder);
QImage verticalSliderPicture(const CVerSldrOrderObject& item, const CVerSldrSystemObject* system,
                             const QString& systemFolder);

// ---- each family by its item's record, for the walks over every family;
// a new family's record has none until they are written ----
inline FoldingDoorSections familySections(const CFoldingDoorOrderObject& item, const CFoldingDoorSystemObject& system,
                                          const TakeoffServices& services, const QString& colour, Problems& problems,
                                          WorkOrderForm) {
    return foldingDoorSections(item, system, services, colour, problems);
}
inline SliderSections familySections(const CSecGlzOrderObject& item, const CSecGlzSystemObject& system,
                                     const TakeoffServices& services, const QString& colour, Problems& problems,
                                     WorkOrderForm) {
    return sliderSections(item, system, services, colour, problems);
}
inline VerticalSliderSections familySections(const CVerSldrOrderObject& item, const CVerSldrSystemObject& system,
                                             const TakeoffServices& services, const QString& colour,
                                             Problems& problems, WorkOrderForm) {
    return verticalSliderSections(item, system, services, colour, problems);
}
inline PatioSections familySections(const CPatioOrderObject& item, const CPatioSystemObject& system,
                                    const TakeoffServices& services, const QString& colour, Problems& problems,
                                    WorkOrderForm form) {
    return patioSections(item, system, services, colour, problems, form);
}
inline QImage familyPicture(const CFoldingDoorOrderObject& item, const CFoldingDoorSystemObject* system,
                            const QString& systemFolder) {
    return foldingDoorPicture(item, system, systemFolder);
}
inline QImage familyPicture(const CSecGlzOrderObject& item, const CSecGlzSystemObject* system,
                            const QString& systemFolder) {
    return sliderPicture(item, system, systemFolder);
}
inline QImage familyPicture(const CVerSldrOrderObject& item, const CVerSldrSystemObject* system,
                            const QString& systemFolder) {
    return verticalSliderPicture(item, system, systemFolder);
}
inline QImage familyPicture(const CPatioOrderObject& item, const CPatioSystemObject* system,
                            const QString& systemFolder) {
    return patioPicture(item, system, systemFolder);
}

}  // namespace qel
