/*
 * Builds a complete sample data set in memory (company, materials, window and family systems with
 * their rules, four orders and a design library) and writes it, with its pictures, icons and
 * workbooks, into a fresh data folder tree. makeSampleDataSet runs the builders in a fixed order:
 * systems come before orders because each design item is composed and frozen on a window system
 * fetched by key, and glassUValues runs last because it looks pane glass up in the finished
 * material database. writeSampleDataSet refuses a folder that already holds data files or any
 * target picture, and checks every path before it writes anything. It then saves each document and
 * draws the design, library, icon and joint-condition pictures and the two folding door workbooks.
 * Sizes and thicknesses are mostly distinct odd numbers, so a value taken from the wrong field
 * shows up as a wrong number.
 */
#include "support/SampleData.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <span>
#include <type_traits>

#include "app/DataFiles.h"
#include "data/PictureFile.h"
#include "design/DesignGrid.h"
#include "design/DesignOperations.h"
#include "design/DesignPictures.h"
#include "design/Library.h"
#include "design/PaneGlass.h"
#include "shell/DataFolders.h"
#include "takeoff/TakeoffServices.h"
#include "workbook/Workbook.h"
#include "workbook/WorkbookWriter.h"

namespace qel::sample {

// ---- shared pieces -------------------------------------------------------------

COrderMaterialObject& addLine(MaterialList& list, const QString& code, std::int32_t adjustment,
                              std::int32_t quantity) {
    // The line is built on the heap and then handed to the list. Callers may pass only code and
    // adjustment, and they often chain a field (thickness, description, emFlag) onto the returned
    // reference.
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = code;
    m->adjustment = adjustment;
    m->quantity = quantity;
    // The reference is taken before the move. Afterwards m is empty, but the object stays where it
    // is on the heap, so the reference is still good for as long as the list owns the line.
    COrderMaterialObject& ref = *m;
    list.add(std::move(m));
    return ref;
}

// Every dimension gets a different number: 47, 53, 61 and 67 for the frame members, small primes
// for the overlaps and thicknesses, 21 and 101 for the special transom. If code reads a vent
// overlap where it meant a rebate changer overlap, it gets 9 instead of 11 and the output differs,
// instead of two equal defaults hiding the mix-up.
void setOddDimensions(CSystemObject& s) {
    s.outer.heightThickness = 47;  // sides
    s.outer.widthThickness = 53;   // top and bottom
    s.mullion.totalThickness = 61;
    s.transom.totalThickness = 67;
    s.vent.overlap = 9;
    s.vent.widthThickness = 13;
    s.vent.heightThickness = 17;
    s.rcVent.overlap = 5;
    s.rcVent.widthThickness = 3;
    s.rcVent.heightThickness = 7;
    s.rebateChanger.overlap = 11;
    s.rebateChanger.widthThickness = 19;
    s.rebateChanger.heightThickness = 23;
    s.pivotTransfer.overlap = 29;
    s.pivotTransfer.widthThickness = 31;
    s.pivotTransfer.heightThickness = 37;
    s.rcZTransom.insert = 41;
    s.rcZTransom.heightThickness = 43;
    s.spTransom.adjustment = 21;
    s.spTransom.totalThickness = 101;
    s.zTransom.totalThickness = 71;
}

// Copies the shape onto a fresh item and lets CalculateWindow lay out the grid. Only then does it
// set segment presence, because the segment arrays it indexes are the ones CalculateWindow left on
// the item. CalculateBoundWindows is called last, once every presence flag is final.
std::unique_ptr<CT9Object> gridItem(const DesignShape& d) {
    auto item = std::make_unique<CT9Object>();
    item->width = d.width;
    item->height = d.height;
    item->cill = d.cill;
    item->mullionCount = d.mullions;
    item->transomCount = d.transoms;
    item->cutStyle = d.cutStyle;
    CalculateWindow(*item);
    // m is the mullion count; both index formulas below depend on it, so a shape whose segment
    // lists don't fit its counts would index past the arrays.
    const int m = d.mullions;
    if (d.allPresent) {
        for (auto& s : item->mullionSegments) s.present = 1;
        for (auto& s : item->transomSegments) s.present = 1;
    } else {
        // Mullion segment (r, c) is stored at r * m + c - 1, with c counted from 1. With two
        // mullions, (0, 1) lands at 0, (0, 2) at 1 and (1, 2) at 3.
        for (auto [r, c] : d.mullionSegments) item->mullionSegments[static_cast<std::size_t>(r * m + c - 1)].present = 1;
        // Transom segment (r, c) is stored at (r - 1) * (m + 1) + c, with r counted from 1 and c
        // from 0. With two mullions each transom row has three segments, so (1, 0) is 0 and (1, 2)
        // is 2.
        for (auto [r, c] : d.transomSegments)
            item->transomSegments[static_cast<std::size_t>((r - 1) * (m + 1) + c)].present = 1;
    }
    CalculateBoundWindows(*item);
    return item;
}

namespace {

// ---- materials -----------------------------------------------------------------

struct MaterialMaker {
    // Every material the maker adds goes into this document, in the MaterialRange::Maker range.
    CMaterialDoc& doc;

    // Fills in the fields every sample material shares. The material, surcharge and display
    // categories all take the one category given. The cost price is three quarters of the selling
    // price, so a price of 38.40 costs 28.80. The picture name "-" stands for no picture until a
    // caller sets one.
    CMaterialObject& add(const QString& code, const QString& description, const QString& category,
                         const QString& unit, double price) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = code;
        m->description = description;
        m->materialCategory = category;
        m->surchargeCategory = category;
        m->displayCategory = category;
        m->unit = unit;
        m->pictureName = QStringLiteral("-");
        m->supplierName = QStringLiteral("Northern Extrusions");
        m->supplierCode = QStringLiteral("NE-") + code;
        m->markup = 25;
        m->costPrice = price * 0.75;
        m->sellingPrice = price;
        // The colour records have to exist before the loop below can reprice them, so the default
        // colours are added first.
        m->addDefaultColours();
        // Coloured variants cost more than white, so a colour mix-up shows.
        const std::size_t n = m->colours.map.size();
        // Colours are keyed "1", "2" and so on; the loop starts at key "2" so the first colour
        // keeps the plain price. Each later colour sells at 1.15 times the price (38.40 becomes
        // 44.16) and gets a code from the material code and the first two letters of the colour
        // name in capitals: a colour named Brown on OF70 gives "OF70-BR". A key the map lacks is
        // skipped.
        for (std::size_t i = 2; i <= n; ++i)
            if (CMaterialColourObject* c = m->colours.map.get(QString::number(i))) {
                c->sellingPrice = price * 1.15;
                c->colourCode = code + QLatin1Char('-') + c->colourName.left(2).toUpper();
            }
        // The reference is taken before ownership moves into the document, for the same reason as
        // in addLine.
        CMaterialObject& ref = *m;
        doc.addMaterial(MaterialRange::Maker, std::move(m));
        return ref;
    }
    // Profiles are sold by the bar: 6500 mm long and 70 mm thick unless the caller changes them
    // afterwards, as TR100, TRIM0 and the add-on profiles do. The weight defaults to 1.3 kg per
    // metre.
    CMaterialObject& profile(const QString& code, const QString& description, const QString& category, double price,
                             double weight = 1.3) {
        CMaterialObject& m = add(code, description, category, QStringLiteral("Bar"), price);
        m.barLength = 6500.0;
        m.weightPerMetre = weight;
        m.thickness = 70.0;
        return m;
    }
    // perUnit is the pieces multiplier, kept in quantity: RCCL comes four to a unit and FIX8 ten.
    // Every other piece takes 1.
    CMaterialObject& piece(const QString& code, const QString& description, const QString& category, double price,
                           std::int32_t perUnit = 1) {
        CMaterialObject& m = add(code, description, category, QStringLiteral("Piece"), price);
        m.materialInPieces = 1;
        m.quantity = perUnit;
        return m;
    }
    // For glass, weightPerMetre holds the weight per square metre and the unit is the square
    // metre. The U-value goes into the glass's own U-value field, which glassUValues later reads
    // back for every pane.
    CMaterialObject& glass(const QString& code, const QString& description, double price, double kgPerSquareMetre,
                           double uValue) {
        CMaterialObject& m = add(code, description, QStringLiteral("Glass"), QStringLiteral("Sq. Metre"), price);
        m.materialInPieces = 1;
        m.quantity = 1;
        m.weightPerMetre = kgPerSquareMetre;
        m.uValueGlass = uValue;
        return m;
    }
};

void addMaterials(CMaterialDoc& doc) {
    // Every code added here is one the systems, rules and order lines below refer to, either by
    // bare code or as "code - description". A code that is renamed here must be renamed there too.
    MaterialMaker mk{doc};
    // Window and shopfront profiles. The outer frame is painted to order.
    CMaterialObject& outer = mk.profile("OF70", "Outer frame 70", "Outer", 38.40, 1.62);
    // OF70 alone carries a paint surcharge, a setup charge and a rolling charge, so pricing code
    // that applies them shows up on the outer frame lines only.
    outer.paintSurcharge = 1;
    outer.setupCharge = 45.00;
    outer.rollingCharge = 3.75;
    outer.pictureName = QStringLiteral("SAMPLE1");
    // Chained assignments set the picture on the reference profile returns. SAMPLE1 to SAMPLE4 are
    // the four names iconNames lists, which writeSampleDataSet draws into the material folder.
    mk.profile("VS80", "Vent sash 80", "Vent", 34.10, 1.41).pictureName = QStringLiteral("SAMPLE2");
    mk.profile("MT60", "Mullion and transom 60", "Mullion", 29.90, 1.27).pictureName = QStringLiteral("SAMPLE3");
    mk.profile("RC20", "Rebate changer 20", "Rebate Changer", 12.30, 0.52);
    mk.profile("PT30", "Pivot transfer 30", "Vent", 18.70, 0.71);
    mk.profile("BD12", "Glazing bead 12", "Bead", 6.20, 0.21);
    // Bought and charged in whole bars only.
    CMaterialObject& t100 = mk.profile("TR100", "Transom 100 mm", "Transome", 61.50, 2.35);
    // TR100 is the profile the window systems' special transom line uses (thickness 100), and the
    // profile the replacement rule in rules lets come out of an OF70 bar. Its 5000 mm bar and the
    // quarter-cut override set it apart from the other profiles.
    t100.overrideQuarterCuts = 1;
    t100.barLength = 5000.0;
    t100.thickness = 100.0;
    // ZT70 takes kMissingIcon rather than one of the SAMPLE names, so it does not point at any of
    // the icons this file writes.
    mk.profile("ZT70", "Z transom 70", "Transome", 33.80, 1.44).pictureName = kMissingIcon;
    CMaterialObject& cill = mk.profile("CILL150", "Cill 150", "Cill", 27.60, 1.12);
    cill.pictureName = QStringLiteral("SAMPLE4");
    mk.profile("CILL85", "Cill 85", "Cill", 19.20, 0.84);
    // Add-on profiles, of the category the basic parameters list, each as
    // thick as its name.
    mk.profile("ADD20", "Add-on profile 20", "Add On", 9.80, 0.36).thickness = 20.0;
    // Each add-on profile's thickness matches its name, replacing the 70 mm profile default, so
    // ADD20 is 20 thick and ADD40 is 40.
    mk.profile("ADD40", "Add-on profile 40", "Add On", 14.60, 0.55).thickness = 40.0;
    // Accessories sold off the roll, in lengths.
    for (const auto& [code, text, price] :
         {std::tuple{"GSKT", "EPDM glazing gasket", 0.95}, {"WS", "Brush weather seal", 1.40}}) {
        // Roll accessories are marked as accessories and given a 50 m "bar", so their lengths are
        // measured in metres rather than cut from 6500 mm bars.
        CMaterialObject& a = mk.add(code, text, "Accessory", "Metre", price);
        a.accessory = 1;
        a.barLength = 50000.0;
        a.weightPerMetre = 0.05;
    }
    // A trim profile whose bar length was never entered (only the workshop
    // checks order uses it).
    mk.profile("TRIM0", "Glazing trim, no bar length", "Bead", 4.10, 0.12).barLength = 0.0;
    // Door profiles.
    mk.profile("DS70", "Door stile 70", "Door", 44.20, 1.88);
    mk.profile("DR90", "Door rail 90", "Door", 47.50, 2.02);
    mk.profile("DB20", "Door bead 20", "Bead", 7.10, 0.24);
    mk.profile("DRIP", "Door drip", "Door", 11.40, 0.41);
    // Folding, sliding, patio and sash profiles.
    for (const auto& [code, text, price] : {std::tuple{"OT", "Track outer top", 21.40},
                                            {"OB", "Track outer bottom", 23.60},
                                            {"OH", "Track outer jamb", 19.80},
                                            {"RT", "Leaf top rail", 17.30},
                                            {"RB", "Leaf bottom rail", 18.90},
                                            {"RM", "Leaf mid rail", 16.40},
                                            {"BW", "Leaf bead across", 5.60},
                                            {"BH", "Leaf bead upright", 5.60},
                                            {"GL", "Leaf lock stile", 22.70},
                                            {"GI", "Leaf interlock", 24.10},
                                            {"GR", "Leaf roller stile", 22.90},
                                            {"FL", "Fold lock stile", 25.30},
                                            {"FH", "Fold hinge stile", 25.80},
                                            {"GW", "Glazing wedge", 3.10},
                                            {"SSH", "Sash box section", 31.20}})
        mk.profile(code, text, "Outer", price, 1.05);
    // Pieces, two with a pieces multiplier.
    mk.piece("CRNR", "Corner cleat", "General", 1.20);
    mk.piece("OP", "Track end cap", "General", 0.85);
    mk.piece("BP", "Bead corner", "General", 0.40);
    mk.piece("DP", "Door panel packer", "General", 0.65);
    mk.piece("MJNT", "Mullion joint", "General", 2.30);
    mk.piece("DRN", "Drainage slot cover", "General", 0.35);
    // RCCL and FIX8 are the two pieces with a multiplier above one, four and ten.
    mk.piece("RCCL", "Rebate changer clip", "General", 2.60, 4);
    mk.piece("FIX8", "Frame fixing 8 x 100", "General", 0.39, 10);
    mk.piece("TV1", "Trickle vent 2500", "General", 6.80);
    mk.piece("LK", "Multipoint lock", "Lock", 38.00);
    mk.piece("BAL1", "Spiral balance", "General", 12.40);
    mk.piece("HDL1", "Window handle", "Handle", 7.90);
    mk.piece("DHDL", "Door lever handle", "Handle", 24.50);
    mk.piece("HNG1", "Friction hinge 300", "Hinge", 9.30);
    mk.piece("PHNG", "Pivot hinge", "Hinge", 15.20);
    mk.piece("DHNG", "Butt hinge 100", "Hinge", 11.60);
    // A composite: its description lists its parts after the name.
    mk.piece("KPMX1", "Vent hardware kit,HDL1,HNG1", "General", 16.50);
    // Glass, with its weight per square metre.
    mk.glass("G4", "4mm clear float", 28.00, 10.0, 5.8);
    mk.glass("G6", "6mm toughened", 46.00, 15.0, 5.7);
    mk.glass("G28", "28mm sealed unit", 62.00, 20.0, 1.2);
}

// ---- systems -------------------------------------------------------------------

const QString kDefaultGlass = QStringLiteral("G28 - 28mm sealed unit");

// Adds one report row per section, each with the work order, cutting order and quotation filter
// set to "Y". Rows are added in the order given. addSystems later sets the pivot system's Bead row
// to "N" for cutting.
void reportRows(Collection<CReportObject>& rows, const QStringList& sections) {
    for (const QString& section : sections) {
        auto r = std::make_unique<CReportObject>();
        r->section = section;
        r->workOrder = QStringLiteral("Y");
        r->cuttingOrder = QStringLiteral("Y");
        r->quotationFiltering = QStringLiteral("Y");
        rows.add(std::move(r));
    }
}

// The questions every system of the set asks, answered by rules of the set.
const QStringList kQuestionRows = {QStringLiteral("Vent Hinges"), QStringLiteral("Frame Fixings"),
                                   QStringLiteral("Trickle Vents"), QStringLiteral("Weather Seal")};

// Adds the questions every system asks, answered by rules built in rules(). The
// requires-expression limits the frame fixings question to system types that have outerQuestions;
// all of them get the trickle vent question (two pieces) and the weather seal question (top and
// bottom, adjustment 5). Each answer list is "code - description" followed by "Not Required".
template <class Sys>
void questions(Sys& s) {
    if constexpr (requires { s.outerQuestions; })
        s.outerQuestions.set(QStringLiteral("Frame Fixings"), QStringLiteral("Fixings,Not Required"));
    auto piece = std::make_unique<CMatInPieceQObject>();
    piece->question = QStringLiteral("Trickle Vents");
    piece->answers = QStringLiteral("TV1 - Trickle vent 2500,Not Required");
    piece->required = 1;
    piece->quantity = 2;
    s.pieceQuestions.add(std::move(piece));
    auto length = std::make_unique<CMatInLenQObject>();
    length->question = QStringLiteral("Weather Seal");
    length->answers = QStringLiteral("WS - Brush weather seal,Not Required");
    length->required = 1;
    length->top = length->bottom = 1;
    length->adjustment = 5;
    s.lengthQuestions.add(std::move(length));
}

// Builds one window system and inserts it under key. The key also goes into systemReference, the
// system picture name and every U-value picture name, so the four keys must differ. systemType and
// casementType are stored as given. The return is a reference to the inserted record, so a caller
// can adjust it further.
CSystemObject& windowSystem(CSystemDoc& doc, const QString& key, const QString& name, const QString& category,
                            std::uint16_t systemType, std::uint16_t casementType) {
    auto s = std::make_unique<CSystemObject>();
    s->name = name;
    s->category1 = category;
    s->systemType = systemType;
    s->casementType = casementType;
    s->colour = QStringLiteral("White");
    s->notes = QStringLiteral("Sample system: distinct odd dimensions.");
    // The hinge thickness is set after the odd dimensions; 15 is not among them.
    setOddDimensions(*s);
    s->pivotTransfer.hingeThickness = 15;
    s->allowZTransom = 1;

    s->outer.labour = 11.50;
    s->outer.defaultGlass = kDefaultGlass;
    // These lines pair each frame block with its materials: OF70 across and up the outer frame,
    // VS80 on the vent with an adjustment of 1, corner cleats per box (four, or two for a dummy).
    addLine(s->outer.materials.width, "OF70", 0);
    addLine(s->outer.materials.height, "OF70", 0);
    addLine(s->outer.materials.perBox, "CRNR", 0, 4);
    s->vent.labour = 13.50;
    s->vent.dummyLabour = 7.50;
    s->vent.defaultGlass = kDefaultGlass;
    addLine(s->vent.materials.width, "VS80", 1);
    addLine(s->vent.materials.height, "VS80", 1);
    addLine(s->vent.materials.perBox, "CRNR", 0, 4);
    addLine(s->vent.dummyPerBox, "CRNR", 0, 2);
    s->rebateChanger.labour = 5.50;
    // The rebate changer and the rebate changer on a vent get the same three lines, so their
    // results differ only through the dimensions setOddDimensions gave them.
    for (FrameLists* l : {&s->rebateChanger.materials, &s->rcVent.materials}) {
        addLine(l->width, "RC20", 0);
        addLine(l->height, "RC20", 0);
        addLine(l->perBox, "RCCL", 0, 4);
    }
    s->rcVent.labour = 5.50;
    s->rcZTransom.labour = 6.50;
    addLine(s->rcZTransom.height, "RC20", 0);
    addLine(s->rcZTransom.perBox, "RCCL", 0, 2);
    s->pivotTransfer.labour = 9.50;
    addLine(s->pivotTransfer.materials.width, "PT30", 0);
    addLine(s->pivotTransfer.materials.height, "PT30", 0);
    addLine(s->pivotTransfer.materials.perBox, "PHNG", 0, 2);
    // zTransomBead is cast to the base block pointer so that all three pointers share one type in
    // the initializer list. Each bead gets the same labour, inserts 3 and 5, and BD12 both ways.
    for (CSystemObject::BeadMemberBlock* b : {&s->ventBead, &s->fixedGlassBead,
                                              static_cast<CSystemObject::BeadMemberBlock*>(&s->zTransomBead)}) {
        b->labour = 3.50;
        b->insertWidth = 3;
        b->insertHeight = 5;
        addLine(b->materials.width, "BD12", 0);
        addLine(b->materials.height, "BD12", 0);
    }
    s->mullion.labour = 7.50;
    s->mullion.mitreInsert = 29;
    addLine(s->mullion.materials.inLength, "MT60", 0);
    addLine(s->mullion.materials.inPiece, "MJNT", 0, 2);
    s->transom.labour = 7.50;
    s->transom.mitreInsert = 29;
    addLine(s->transom.materials.inLength, "MT60", 0);
    addLine(s->transom.materials.inPiece, "MJNT", 0, 2);
    s->spTransom.labour = 9.50;
    // The thickness of 100 on the TR100 line matches the profile's own thickness of 100.
    addLine(s->spTransom.materials.inLength, "TR100", 0).thickness = 100;
    s->zTransom.labour = 8.50;
    addLine(s->zTransom.materials.inLength, "ZT70", 0);
    s->cill.labour = 4.50;
    addLine(s->cill.materials.inLength, "GSKT", 0);
    s->door.labour = 15.00;
    addLine(s->door.side, "OF70", 0);
    s->fixedGlassInsert = {3, 5};  // height, width
    // Each glass insert is a different pair of numbers, so the fixed, vent, rebate changer and Z
    // transom glass sizes can be told apart in the output.
    s->ventGlassInsert = {7, 9};
    s->rcGlassInsert = {31, 37};
    s->zTransomGlassInsert = {41, 43};
    s->lipWidth = 5;
    s->lipHeight = 5;

    // These two questions are set on the system before questions() adds the set's shared ones.
    s->ventQuestions.set(QStringLiteral("Vent Hinges"), QStringLiteral("Casement Hinges,Not Required"));
    s->generalQuestions.set(QStringLiteral("Glazing"), QStringLiteral("Internal,External"));
    questions(*s);
    // The name "Frame Length Rules" refers to the length rule category rules() creates; the link
    // is made by name only.
    s->lengthRules = QStringLiteral("Frame Length Rules");
    // An attachment rule named after OF70, the outer frame profile: one GSKT length and one DRN
    // piece attach to it.
    auto rule = std::make_unique<CMatRuleObject>();
    rule->name = QStringLiteral("OF70");
    addLine(rule->inLength, "GSKT", 0);
    addLine(rule->inPiece, "DRN", 0, 1);
    s->attachmentRules.add(std::move(rule));
    // Nine section rows plus the four question rows of kQuestionRows, thirteen in all, in that
    // order.
    reportRows(s->reportRows, QStringList{"Outer", "Transome", "Vent", "Rebate Changer", "Cill", "Fixed Glass",
                                          "Vent Glass", "Bead", "Dummy"} +
                                  kQuestionRows);
    // The U-value table: one entry per joint code, as the file keeps it.
    for (int n = 1; n <= 12; ++n) {
        auto u = std::make_unique<CUValueObject>();
        u->jointCode = QString::fromLatin1(kJointCodes[n - 1]);
        u->condition = QStringLiteral("Joint ") + u->jointCode;
        u->frameUValue = 1.3 + 0.1 * n;
        u->linearUValue = 0.05 + 0.01 * n;
        // writeSampleDataSet later draws one condition picture per entry under this name, from the
        // entry's joint code.
        u->pictureName = CSystemObject::uValuePictureNameFor(key, QString::number(n));
        s->uValues.map.insert(QString::number(n), std::move(u));
    }
    // The entries are inserted under explicit keys, so the counter is set here to 12 to match
    // them.
    s->uValues.counter = 12;
    s->systemReference = key;
    s->pictureName = CSystemObject::pictureNameFor(key);
    return doc.windowSystems.map.insert(key, std::move(s));
}

// Builds the one door system under key "1". Its overlaps (3, 5, 7, 9), rails (91, 93, 95), stiles
// (71, 73, 75) and mid rail height of 1003 are the same numbers door() writes onto each door
// order. Changing one side without the other makes the doors disagree with their system.
void doorSystem(CSystemDoc& doc) {
    auto s = std::make_unique<CDoorSystemObject>();
    s->name = kDoorSystem;
    s->categories = QStringLiteral("Door");
    s->notes = QStringLiteral("Single and double doors, open in.");
    s->beadHeightAdjustment = 3;
    s->beadWidthAdjustment = 5;
    s->topGlassHeight = 211;
    s->bottomGlassHeight = 223;
    s->fullGlassHeight = 307;
    s->hingeLockStile = 11;
    s->midRailFromBottom = 1003;
    s->midRailFromStile = 45;
    s->singleDoorGlassWidth = 181;
    s->doubleDoorGlassWidth = 191;
    s->singleDoorRail = 139;
    s->doubleDoorRail = 149;
    s->singleDropDrip = 9;
    s->doubleDoorDrip = 13;
    s->singleDoorLabour = 45;
    s->singleDoorMidRailLabour = 55;
    s->doubleDoorLabour = 75;
    s->doubleDoorMidRailLabour = 85;
    s->defaultDoorGlass = QStringLiteral("G6 - 6mm toughened");
    s->topOverlap = 7;
    s->bottomOverlap = 9;
    s->leftOverlap = 3;
    s->rightOverlap = 5;
    s->glassInsertWidth = 9;
    s->glassInsertHeight = 11;
    // Each door member gets its thickness and a single profile line; the rails use DR90, the
    // stiles DS70.
    const auto member = [](CDoorSystemObject::Member& m, std::int32_t thickness, const char* code) {
        m.thickness = thickness;
        addLine(m.materials, code, 0);
    };
    member(s->topRail, 91, "DR90");
    member(s->bottomRail, 93, "DR90");
    member(s->midRail, 95, "DR90");
    member(s->hingeStile, 71, "DS70");
    member(s->lockStile, 73, "DS70");
    member(s->strikeStile, 75, "DS70");
    member(s->bead, 21, "DB20");
    member(s->drip, 17, "DRIP");
    // The door hinge answer "Door Hinges" refers to the rule category of that name that rules()
    // creates under key "2".
    s->doorQuestions.set(QStringLiteral("Door Hinges"), QStringLiteral("Door Hinges,Not Required"));
    s->generalQuestions.set(QStringLiteral("Threshold"), QStringLiteral("Normal,Low"));
    auto piece = std::make_unique<CMatInPieceQObject>();
    piece->question = QStringLiteral("Door Handle");
    piece->answers = QStringLiteral("DHDL - Door lever handle,Not Required");
    piece->required = 1;
    piece->quantity = 1;
    s->pieceQuestions.add(std::move(piece));
    addLine(s->piecesPerGlass, "BP", 0, 4);
    // The one low threshold carries thickness 21, frame adjustment 13 and overlap 7, and a DRIP
    // line.
    auto low = std::make_unique<CMatLowThresholdQObject>();
    low->type = QStringLiteral("Low Threshold Type 1");
    low->label = QStringLiteral("Low threshold");
    low->thickness = 21;
    low->frameAdjustment = 13;
    low->overlap = 7;
    addLine(low->materials, "DRIP", 0);
    s->lowThresholds.add(std::move(low));
    reportRows(s->reportRows, {"Door", "Door Hinges", "Door Handle"});
    doc.doorSystems.map.insert(QStringLiteral("1"), std::move(s));
}

// Adapts addLine to plain char codes for leafFrame and the leaves helpers, which are handed this
// callable to add their lines.
const auto kLine = [](MaterialList& list, const char* code, int adjustment, int quantity) {
    addLine(list, QString::fromLatin1(code), adjustment, quantity);
};

// Settings the folding, slider and patio systems share. The attachment rule is named after OT, the
// outer top track, and adds two DRN pieces. The vertical slider sets the same things by hand
// because its report sections and attachment profile differ.
template <class Sys>
void familyCommon(Sys& s, const QString& name) {
    s.name = name;
    s.notes = QStringLiteral("Sample system.");
    s.outerCutting = QStringLiteral("Mitre");
    questions(s);
    auto rule = std::make_unique<CMatRuleObject>();
    rule->name = QStringLiteral("OT");
    addLine(rule->inPiece, "DRN", 0, 2);
    s.attachmentRules.add(std::move(rule));
    reportRows(s.reportRows, QStringList{"Outer", "Cill", "Glass", "Panel", "Bead", "Dummy"} + kQuestionRows);
}

// A style rule: the pieces a style brings.
void styleRule(Collection<CMatRuleObject>& rules, const char* style, const char* code, int quantity) {
    // The rule takes the style code as its name and holds one piece line, so style "101" brings
    // one LK lock.
    auto rule = std::make_unique<CMatRuleObject>();
    rule->name = QString::fromLatin1(style);
    addLine(rule->inPiece, QString::fromLatin1(code), 0, quantity);
    rules.add(std::move(rule));
}

// Builds one system of each family under key "1", plus a second folding door system under key "2".
// The folding system's style-length category name "Fold Styles" refers to the category rules()
// creates. Its own style-length rule for style 101 applies from 801 wide and 1801 high and adds a
// WS length.
void familySystems(CSystemDoc& doc) {
    auto fd = std::make_unique<CFoldingDoorSystemObject>();
    leafFrame(*fd, kLine);
    foldingLeaves(*fd, kLine);
    familyCommon(*fd, kFoldingSystem);
    fd->panelGlass = QStringLiteral("G28 - 28mm sealed unit");
    fd->styleLengthRuleCategory = QStringLiteral("Fold Styles");
    styleRule(fd->styleRules, "101", "LK", 1);
    auto styleLength = std::make_unique<CMatRuleObject>();
    styleLength->name = QStringLiteral("101");
    styleLength->minWidth = 801;
    styleLength->minHeight = 1801;
    addLine(styleLength->inLength, "WS", 0);
    fd->styleLengthRules.add(std::move(styleLength));
    fd->styleAvailability.set(QStringLiteral("101"), QStringLiteral("Yes"));
    doc.foldingDoorSystems.map.insert(QStringLiteral("1"), std::move(fd));
    // A second folding door system, with a workbook of its own.
    auto plain = std::make_unique<CFoldingDoorSystemObject>();
    leafFrame(*plain, kLine);
    foldingLeaves(*plain, kLine);
    familyCommon(*plain, kSecondFoldingSystem);
    plain->panelGlass = QStringLiteral("G28 - 28mm sealed unit");
    styleRule(plain->styleRules, "202", "LK", 1);
    doc.foldingDoorSystems.map.insert(QStringLiteral("2"), std::move(plain));
    // Both records were inserted under explicit keys, so the counter is raised to at least 2 to
    // cover them.
    doc.foldingDoorSystems.counter = std::max(doc.foldingDoorSystems.counter, 2);

    auto sg = std::make_unique<CSecGlzSystemObject>();
    leafFrame(*sg, kLine);
    slidingLeaves(*sg, kLine);
    familyCommon(*sg, kSliderSystem);
    styleRule(sg->styleRules, "20SS", "LK", 1);
    // The slider links to the same "Frame Length Rules" category as the window systems.
    sg->lengthRules = QStringLiteral("Frame Length Rules");
    doc.secGlzSystems.map.insert(QStringLiteral("1"), std::move(sg));

    auto patio = std::make_unique<CPatioSystemObject>();
    leafFrame(*patio, kLine);
    slidingLeaves(*patio, kLine);
    familyCommon(*patio, kPatioSystem);
    styleRule(patio->styleRules, "2-SD", "LK", 1);
    // Five DP packers per patio panel. The length adjustment name points at the "Outer
    // Adjustments" category from rules().
    addLine(patio->panel.pieceMaterials, "DP", 0, 5);
    patio->lengthAdjustment = QStringLiteral("Outer Adjustments");
    doc.patioSystems.map.insert(QStringLiteral("1"), std::move(patio));

    // The vertical slider is built by hand rather than through familyCommon. Its balance rule
    // "Spiral" matches the two balance rules in rules(), and its glass rule "Sealed" the glass
    // rule category there.
    auto vs = std::make_unique<CVerSldrSystemObject>();
    vs->name = kVerticalSliderSystem;
    vs->notes = QStringLiteral("Sample system.");
    vs->outerCutting = QStringLiteral("Mitre");
    vs->topVentOverlaps = {11, 13, 7, 7};
    vs->bottomVentOverlaps = {13, 11, 7, 7};
    vs->topVentBalance = {1.5, 0.0};
    vs->bottomVentBalance = {2.5, 0.0};
    vs->balanceRule = QStringLiteral("Spiral");
    vs->glassInsert = 7;
    vs->outerLabour = 21;
    vs->panelLabour = 17;
    vs->cillLabour = 9;
    vs->glassRule = QStringLiteral("Sealed");
    // The outer frame and both vents share the same thicknesses. The outer frame takes the track
    // profiles OT, OB and OH, and the vents the sash section SSH on every side.
    for (OuterFrameBlock* b : {&vs->outer, &vs->topVent, &vs->bottomVent}) {
        b->topWidthThickness = 41;
        b->bottomWidthThickness = 43;
        b->heightThickness = 47;
        addLine(b->topWidthMaterials, b == &vs->outer ? "OT" : "SSH", 0);
        addLine(b->bottomWidthMaterials, b == &vs->outer ? "OB" : "SSH", 0);
        addLine(b->heightMaterials, b == &vs->outer ? "OH" : "SSH", 0);
        addLine(b->perBoxMaterials, "CRNR", 0, 4);
    }
    vs->beads.insertWidth = 5;
    vs->beads.insertHeight = 7;
    addLine(vs->beads.materials.width, "BW", 0);
    addLine(vs->beads.materials.height, "BH", 0);
    questions(*vs);
    // Style "VS" brings two locks, where every other style brings one.
    styleRule(vs->styleRules, "VS", "LK", 2);
    auto sash = std::make_unique<CMatRuleObject>();
    sash->name = QStringLiteral("SSH");
    addLine(sash->inPiece, "DRN", 0, 2);
    vs->attachmentRules.add(std::move(sash));
    reportRows(vs->reportRows, QStringList{"Outer", "Cill", "Glass", "Vent", "Bead", "Dummy"} + kQuestionRows);
    doc.verSldrSystems.map.insert(QStringLiteral("1"), std::move(vs));
}

// Builds the rule categories the systems name. Each category goes in under an explicit key through
// put, which returns the new category so its rules can be added. Vent hinge rules take two HNG1
// hinges and one HDL1 handle per opening type, up to 2400 mm and 60 kg.
void rules(CSystemDoc& doc) {
    // Vent rules: one per hinge, up to 2400 mm and 60 kg.
    CRuleCategoryObject& hinges = put(doc.ventOuterLengthRules, QStringLiteral("1"), QStringLiteral("Casement Hinges"));
    hinges.notes = QStringLiteral("Hinges and handles by opening.");
    for (const char* type : {"LEFT HUNG", "RIGHT HUNG", "TOP HUNG", "BOTTOM HUNG"}) {
        auto r = std::make_unique<CRuleObject>();
        r->type = QString::fromLatin1(type);
        r->rangeMin = 0;
        r->rangeMax = 2400;
        r->maxWeight = 60.0;
        r->maxHeight = 2400;
        addLine(r->materials, "HNG1", 0, 2);
        addLine(r->materials, "HDL1", 0, 1);
        hinges.rules.add(std::move(r));
    }
    // Door rules for the door system's hinge question.
    CRuleCategoryObject& doorHinges = put(doc.ventOuterLengthRules, QStringLiteral("2"), QStringLiteral("Door Hinges"));
    for (const char* type : {"LEFT HUNG", "RIGHT HUNG"}) {
        auto r = std::make_unique<CRuleObject>();
        r->type = QString::fromLatin1(type);
        r->rangeMax = 3000;
        r->maxWeight = 120.0;
        r->maxHeight = 2600;
        addLine(r->materials, "DHNG", 0, 3);
        doorHinges.rules.add(std::move(r));
    }
    // Outer rules: fixings by the width.
    CRuleCategoryObject& fixings = put(doc.ventOuterLengthRules, QStringLiteral("3"), QStringLiteral("Fixings"));
    // Flagged as outer rules. A 900 mm frame falls in the first width range and takes one FIX8
    // line; a 3203 mm shopfront falls in the second and takes two.
    fixings.outerRules = 1;
    for (const auto& [lo, hi, n] : {std::tuple{0, 1200, 1}, {1199, 10000, 2}}) {
        auto r = std::make_unique<CRuleObject>();
        r->type = QStringLiteral("OUTER");
        r->rangeMin = lo;
        r->rangeMax = hi;
        addLine(r->materials, "FIX8", 0, n);
        fixings.rules.add(std::move(r));
    }
    // Length rules: a fixing every 600 mm of outer and cill.
    CRuleCategoryObject& lengths = put(doc.lengthRules, QStringLiteral("1"), QStringLiteral("Frame Length Rules"));
    for (const char* type : {"OUTER", "CILL"}) {
        auto r = std::make_unique<CRuleObject>();
        r->type = QString::fromLatin1(type);
        r->rangeMax = 600;  // the spacing
        addLine(r->materials, "FIX8", 0, 1);
        lengths.rules.add(std::move(r));
    }
    // Style-length rules of the folding door.
    CMatRuleCategoryObject& styles = put(doc.styleLengthRules, QStringLiteral("1"), QStringLiteral("Fold Styles"));
    auto style = std::make_unique<CMatRuleObject>();
    style->name = QStringLiteral("101");
    addLine(style->inLength, "WS", 0);
    styles.rules.add(std::move(style));
    // Length adjustments on the outer size.
    CLenAdjRuleCatgObject& adjust = put(doc.lengthAdjustRules, QStringLiteral("1"), QStringLiteral("Outer Adjustments"));
    auto adj = std::make_unique<CLenAdjRuleObject>();
    adj->type = QStringLiteral("OUTER WIDTH");
    adj->multiplyBy = 1.0;
    addLine(adj->materials, "WS", -10);
    adjust.rules.add(std::move(adj));
    // The glass rule of the sliding families.
    CGlassRuleCategoryObject& glass = put(doc.glassRules, QStringLiteral("1"), QStringLiteral("Sealed"));
    for (const char* code : {"G4", "G28"}) {
        auto r = std::make_unique<CGlassRuleObject>();
        r->materialCode = QString::fromLatin1(code);
        addLine(r->widthInLength, "GW", 5);
        addLine(r->heightInPiece, "BP", 0, 2);
        glass.rules.add(std::move(r));
    }
    // Replacement: the 100 mm transom may come out of an outer frame bar.
    CMatRuleObject& replace = put(doc.replacementRules, QStringLiteral("1"), QStringLiteral("TR100"));
    addLine(replace.inLength, "OF70", 0);
    // Balance rules of the sash windows, by sash height and weight.
    for (const auto& [key, name, lo, hi] : {std::tuple{"1", "Spiral", 0.0, 900.0}, {"2", "Spiral", 899.0, 2000.0}}) {
        auto b = std::make_unique<CBalanceRuleObject>();
        b->ruleName = QString::fromLatin1(name);
        b->balanceMaterial = QStringLiteral("BAL1 - Spiral balance");
        b->minLength = lo;
        b->maxLength = hi;
        b->minWeight = 0.0;
        b->maxWeight = 40.0;
        doc.balanceRules.map.insert(QString::fromLatin1(key), std::move(b));
    }
    doc.balanceRules.counter = 2;
    // "Trade" is the customer type every sample order except the workshop order names.
    auto trade = std::make_unique<CColourReportParamObject>();
    trade->customerType = QStringLiteral("Trade");
    trade->setupSurcharge = QStringLiteral("YES");
    trade->lengthAdjustment = QStringLiteral("-010");
    doc.customerTypes.add(std::move(trade));
    // The system document's external material list holds EXT-SILL, the same code the first order
    // buys twice.
    addLine(doc.externalMaterials, "EXT-SILL", 0, 1).description = QStringLiteral("Stone sill");
    // The single report note is keyed "1", and lastNoteNumber is set to match.
    doc.reportNotes.set(QStringLiteral("1"), QStringLiteral("Prices include delivery within 30 miles."));
    doc.lastNoteNumber = 1;
}

// Every picture name as the system editors name it, so that an editor
// opened and closed with OK changes nothing.
void namePictures(CSystemDoc& doc) {
    // Category pictures are named from the system key: key "2" gives SysOCat2.bmp, SysVCat2.bmp,
    // SysTCat2.bmp and SysMCat2.bmp.
    doc.windowSystems.map.forEachRecord([](const QString& key, CSystemObject& s) {
        s.outerCategoryPicture = QStringLiteral("SysOCat%1.bmp").arg(key);
        s.ventCategoryPicture = QStringLiteral("SysVCat%1.bmp").arg(key);
        s.transomCategoryPicture = QStringLiteral("SysTCat%1.bmp").arg(key);
        s.mullionCategoryPicture = QStringLiteral("SysMCat%1.bmp").arg(key);
    });
    // A generic lambda, so one body serves every family's map. decltype(s) is a reference type;
    // remove_cvref_t strips it to the record class, whose static pictureNameFor gives the name for
    // the key.
    const auto own = [](auto& systems) {
        systems.map.forEachRecord([](const QString& key, auto& s) {
            s.pictureName = std::remove_cvref_t<decltype(s)>::pictureNameFor(key);
        });
    };
    own(doc.doorSystems);
    own(doc.foldingDoorSystems);
    own(doc.secGlzSystems);
    own(doc.patioSystems);
    own(doc.verSldrSystems);
}

// The window system keys "1" to "4" are the ones system() looks up in addDesignItems, so they must
// stay in this order. namePictures runs last so it reaches every system the calls before it added.
void addSystems(CSystemDoc& doc) {
    windowSystem(doc, "1", kWindowSystem, "Window", 0, 0);
    // The pivot system's beads are cut elsewhere: off the cutting list.
    windowSystem(doc, "2", kPivotSystem, "Window", 0, 2).reportRows.map.forEachRecord(
        [](const QString&, CReportObject& row) {
            if (row.section == QLatin1String("Bead")) row.cuttingOrder = QStringLiteral("N");
        });
    windowSystem(doc, "3", kShopfrontSystem, "ShopFront", 1, 0);
    windowSystem(doc, "4", kDoorFrameSystem, "Door", 1, 0);
    doorSystem(doc);
    familySystems(doc);
    rules(doc);
    namePictures(doc);
}

// ---- design items ----------------------------------------------------------------

// A frozen pane's fill changed as the editor's menus do: sides, sizes and
// glass entries follow.
void setFill(CT9Object& item, const CSystemObject& system, std::size_t pane, std::int32_t fill) {
    // The new fill goes onto the frozen pane first. The design values are then read afresh, so the
    // side association, member marks and glass update that follow all see the changed pane. The
    // shopfront and door frame items call this right after adding a door.
    item.frozenPanes.at(pane).fill = fill;
    const DesignValues v = DesignValues::read(item, system);
    AssociateSideOnFrozenBoundWindowArray(item, v);
    refreshMemberMarks(item, v);
    InitGlassUpdateObject(item, nullptr);
}

// One dummy bar through the middle of a frozen pane: a dummy mullion when
// across, else a dummy transom.
void middleDummyBar(CT9Object& item, const CSystemObject& system, std::size_t index, bool across) {
    // Places one dummy bar at the middle of the pane's span of grid cells. For example, with a
    // width of 1800 and two mullions a cell is 600; c1 1 and c2 2 give from = 600 * 3 / 2 = 900
    // and edge = 600, so the bar lies 900 from the frame and 300 into the sash. Both casts drop
    // any fraction.
    const DesignValues v = DesignValues::read(item, system);
    // at() throws if the item has not been frozen or the index is past its frozen panes, so
    // callers call this after freeze.
    PaneRecord& p = item.frozenPanes.at(index);
    const double cell = across ? v.width / (item.mullionCount + 1) : v.frameHeight() / (item.transomCount + 1);
    const std::int32_t first = across ? p.c1 : p.r1, last = across ? p.c2 : p.r2;
    const auto from = static_cast<std::int32_t>(cell * (first + last) / 2.0);
    const auto edge = static_cast<std::int32_t>(cell * first);
    (across ? p.dummyMullionCount : p.dummyTransomCount) = 1;
    (across ? p.dummyMullionFromFrame : p.dummyTransomFromFrame)[0] = from;
    (across ? p.dummyMullionInSash : p.dummyTransomInSash)[0] = from - edge;
}

// One pane of a design, given in brace form: {0, 1, 0, 1} is pane 0 of kind 1, fill 0 and vent
// type 1. When the fourth value is left out, as in {2, 0, 4}, the vent type is 0.
struct Pane {
    std::size_t index;
    std::int32_t kind, fill, ventType = 0;
};

// A design composed on its system: the grid, the panes' kinds and fills,
// frozen with its cut lengths and glass entries, the system's answers.
std::unique_ptr<CT9Object> design(const CSystemObject& system, const DesignShape& shape, std::initializer_list<Pane> panes,
                                  const QString& reference) {
    // Builds the grid and sets each listed pane's kind, fill and vent type on the editable panes;
    // at() throws on an index the grid doesn't have. The item is not frozen here, because callers
    // set cills, colours and extra lines first and then freeze.
    auto item = gridItem(shape);
    item->systemName = system.name;
    item->casementType = system.casementType;
    item->reference = reference;
    for (const Pane& p : panes) {
        PaneRecord& r = item->panes.at(p.index);
        r.kind = p.kind;
        r.fill = p.fill;
        r.ventType = p.ventType;
    }
    // The answers are set after the system's values are copied in, so the item ends with these two
    // answers whatever the copy wrote.
    TakeoffServices::CopySysObValToT9Ob(system, *item);
    item->ventAnswers.set(QStringLiteral("Vent Hinges"), QStringLiteral("Casement Hinges"));
    item->outerAnswers.set(QStringLiteral("Frame Fixings"), QStringLiteral("Fixings"));
    return item;
}

// The one place the sample freezes a design; each builder calls it once its own fields are set.
void freeze(CT9Object& item, const CSystemObject& system) { freezeDesign(item, system); }

// Fills a door order with the door system's own numbers, plus a glass, colours and answers. The
// door number is the pane's number, and the door type is stored as given.
std::unique_ptr<CDoorOrderObject> door(const PaneRecord& pane, std::uint16_t type) {
    auto d = std::make_unique<CDoorOrderObject>();
    d->doorType = type;
    d->systemName = kDoorSystem;
    d->doorNumber = QString::number(pane.number);
    d->doorGlass = QStringLiteral("G6 - 6mm toughened");
    d->leftOverlap = 3;
    d->rightOverlap = 5;
    d->topOverlap = 7;
    d->bottomOverlap = 9;
    d->topRail = 91;
    d->bottomRail = 93;
    d->midRail = 95;
    d->hingeStile = 71;
    d->lockStile = 73;
    d->strikeStile = 75;
    d->midRailFromBottom = 1003;
    d->colour = QStringLiteral("White");
    d->handleColour = QStringLiteral("Black");
    d->doorAnswers.set(QStringLiteral("Door Hinges"), QStringLiteral("Door Hinges"));
    d->generalAnswers.set(QStringLiteral("Threshold"), QStringLiteral("Normal"));
    return d;
}

// The key must name an existing window system: the result of get is dereferenced as it is.
const CSystemObject& system(const CSystemDoc& doc, const char* key) {
    return *doc.windowSystems.map.get(QString::fromLatin1(key));
}

// Builds the first order's design items in a fixed order, so each gets the item number its picture
// names carry.
void addDesignItems(COrderObject& order, const CSystemDoc& systems) {
    const CSystemObject& casement = system(systems, "1");
    const CSystemObject& pivot = system(systems, "2");
    const CSystemObject& shopfront = system(systems, "3");
    const CSystemObject& doorFrame = system(systems, "4");
    // Pictures named as the item list names them: order number, "-", item number.
    const auto add = [&](std::unique_ptr<CT9Object> item) {
        const QString number = kOrderNumber + QLatin1Char('-') + QString::number(order.designItems.counter + 1);
        item->pictureName = QStringLiteral("BMP") + number;
        item->secondPictureName = QStringLiteral("BMPRA") + number;
        order.designItems.add(std::move(item));
    };

    // Two mullions and a transom: vents, a vent with dummy bars, dummy
    // casements with and without bars, a rebate changer and a plain pane;
    // a cill and the sample's own answers.
    {
        // The grid has three columns and two rows, six panes, and each is given a kind and a fill.
        auto item = design(casement, {.mullions = 2, .transoms = 1},
                           {{0, 1, 0, 1}, {1, 1, 1, 2}, {2, 0, 4}, {3, 0, 8}, {4, 0, 5}, {5, 0, 0}}, "Lounge");
        item->cillMaterial = QStringLiteral("CILL150 - Cill 150");
        item->cillWidthAddition = 50;
        item->quantity = 2;
        item->additionalLabour = 12.5;
        // The ADD20 line's thickness is 1801, and the item's second extra line orders one KPMX1
        // kit.
        addLine(item->inLengthMaterials, "ADD20", 0).thickness = 1801;
        addLine(item->inPieceMaterials, "KPMX1", 0, 1);
        // The design is frozen before the dummy bars are added, because middleDummyBar works on
        // the frozen panes that freeze produces.
        freeze(*item, casement);
        middleDummyBar(*item, casement, 1, true);
        middleDummyBar(*item, casement, 3, false);
        add(std::move(item));
    }
    // Rebate changers on vents (with dummy bars too) above fixed glass,
    // cut "MLT", add-on above, in brown with black handles. A vent's rebate
    // changer meets fixed glass or another one only: beside a vent or a
    // fixed rebate changer it has no joint condition.
    {
        // A one-mullion, one-transom grid with cut style "MLT", a 20 mm add-on on top and brown
        // with black handles; pane 1 gets a dummy transom after freezing.
        auto item = design(casement, {.width = 1403, .height = 1507, .cill = 0, .mullions = 1, .transoms = 1,
                                      .cutStyle = QStringLiteral("MLT")},
                           {{0, 1, 2, 1}, {1, 1, 3, 2}, {2, 0, 0}, {3, 0, 0}}, "Bedroom 1");
        item->addOnWidth = 20;
        item->addOnTop = 1;
        item->addOnMaterial = QStringLiteral("ADD20 - Add-on profile 20 - 20");  // as the list shows it
        item->colour = QStringLiteral("Brown");
        item->handleColour = QStringLiteral("Black");
        freeze(*item, casement);
        middleDummyBar(*item, casement, 1, false);
        add(std::move(item));
    }
    // A pivot system: its vent's rebate changer beside fixed glass.
    {
        // One mullion, and pane 0 is a vent of vent type 6 on the pivot system.
        auto item = design(pivot, {.width = 1205, .height = 1409, .cill = 0, .mullions = 1}, {{0, 1, 0, 6}},
                           "Landing");
        freeze(*item, pivot);
        add(std::move(item));
    }
    // A Z transom between a top vent and a fixed pane below.
    {
        // One transom with the Z transom flag set, a 31 mm cill and CILL85.
        auto item = design(casement, {.width = 1001, .height = 1605, .cill = 31, .transoms = 1}, {{0, 1, 0, 2}},
                           "Bathroom");
        item->zTransom = 1;
        item->cillMaterial = QStringLiteral("CILL85 - Cill 85");
        freeze(*item, casement);
        add(std::move(item));
    }
    // Shopfronts in the four full-height and full-width styles; the first
    // with a door in its middle bottom pane and a 100 mm transom.
    {
        // No panes are given here. The door pane is found after freezing: the frozen pane whose
        // first column and first row are both 1. When several panes match, the last one wins, and
        // pane 0 is used when none does.
        auto item = design(shopfront, {.width = 3203, .height = 2707, .cill = 0, .mullions = 2, .transoms = 1,
                                       .cutStyle = QStringLiteral("FHLT")},
                           {}, "Shop entrance");
        freeze(*item, shopfront);
        std::size_t doorPane = 0;
        for (std::size_t i = 0; i < item->frozenPanes.size(); ++i)
            if (item->frozenPanes[i].c1 == 1 && item->frozenPanes[i].r1 == 1) doorPane = i;
        item->doors.add(door(item->frozenPanes[doorPane], 14));  // double, with a mid rail
        setFill(*item, shopfront, doorPane, 6);
        // The mid rail, placed from the floor, in the door's and the frame's measures.
        CDoorOrderObject& d = *item->doors.map.get(QStringLiteral("1"));
        // The mid rail's height is measured from the floor, and this turns it into measures from
        // the frame top and in the door. From the frame: height minus cill minus the door's 1003;
        // with this item's 2707 and no cill that is 1704. In the door it is the door's height
        // minus 1003.
        d.midRailFromFrame = item->height - item->cill - d.midRailFromBottom;
        d.midRailInDoor = d.height - d.midRailFromBottom;
        // A 100 mm transom is made only if the cut lengths hold a record for transom 1; its record
        // number is passed on.
        if (const CLengthObject* t = item->cutLengths.get(transomRecordName(1)))
            makeTransom100(*item, shopfront, DesignValues::read(*item, shopfront), t->number);
        add(std::move(item));
    }
    // The side one has an opening to the floor: a pane without an outer
    // bottom below it.
    for (const auto& [style, m, t, ref] : {std::tuple{"FHLM", 1, 1, "Shop side"}, {"FWLT", 0, 1, "Shop fanlight"},
                                          {"FWLM", 2, 0, "Shop window"}}) {
        auto item = design(shopfront, {.width = 2407, .height = 2203, .cill = 0, .mullions = m, .transoms = t,
                                       .cutStyle = QString::fromLatin1(style)},
                           {}, QString::fromLatin1(ref));
        freeze(*item, shopfront);
        if (item->cutStyle == QLatin1String("FHLM"))
            for (std::size_t i = 0; i < item->frozenPanes.size(); ++i)
                if (item->frozenPanes[i].c1 == 0 && item->frozenPanes[i].r1 == 1) setFill(*item, shopfront, i, 7);
        add(std::move(item));
    }
    // A door on its own frame, of a window system of category "Door".
    {
        // A single door (type 2) on the frozen frame's only pane, filled with 6 like the shopfront
        // door.
        auto item = design(doorFrame, {.width = 1009, .height = 2111, .cill = 0, .cutStyle = QStringLiteral("FHLT")},
                           {}, "Front door");
        freeze(*item, doorFrame);
        item->doors.add(door(item->frozenPanes[0], 2));  // single
        setFill(*item, doorFrame, 0, 6);
        add(std::move(item));
    }
}

// ---- the other families --------------------------------------------------------

template <class Item>
void familyItem(Item& i, const QString& system, const QString& style, const QString& reference) {
    i.systemName = system;
    i.styleCode = style;
    i.reference = reference;
    i.width = 1801;
    i.height = 2001;
    i.cillThickness = 31;
    i.cillMaterial = QStringLiteral("CILL150 - Cill 150");
    i.cillWidthAddition = 21;
    i.doorGlass = QStringLiteral("G4 - 4mm clear float");
    auto piece = std::make_unique<CMatInPieceQObject>();
    piece->question = QStringLiteral("Trickle Vents");
    piece->answers = QStringLiteral("TV1 - Trickle vent 2500");
    piece->required = 1;
    piece->quantity = 1;
    i.inPieceQuestions.add(std::move(piece));
}

// One item of each family for the first order. The folding door is narrowed to 1001 and ordered
// twice. The slider and patio get unequal section widths (801 and 803), so a swapped section
// shows.
void addFamilyItems(COrderObject& order) {
    auto fd = std::make_unique<CFoldingDoorOrderObject>();
    familyItem(*fd, kFoldingSystem, "FD:101", "Garden doors");
    fd->width = 1001;
    fd->quantity = 2;
    fd->outerCutting = QStringLiteral("Mitre");
    fd->colour = QStringLiteral("Black");
    order.foldingDoorItems.add(std::move(fd));

    auto sg = std::make_unique<CSecGlzOrderObject>();
    familyItem(*sg, kSliderSystem, "SG:20SS", "Study");
    sg->sectionWidths[0] = 801;
    sg->sectionWidths[1] = 803;
    sg->outerAnswers.set(QStringLiteral("Frame Fixings"), QStringLiteral("Fixings"));
    order.sliderItems.add(std::move(sg));

    auto patio = std::make_unique<CPatioOrderObject>();
    familyItem(*patio, kPatioSystem, "P:2-SD", "Terrace");
    patio->sectionWidths[0] = 801;
    patio->sectionWidths[1] = 803;
    patio->doorGlass = QStringLiteral("G28 - 28mm sealed unit");
    order.patioItems.add(std::move(patio));

    auto vs = std::make_unique<CVerSldrOrderObject>();
    familyItem(*vs, kVerticalSliderSystem, "VS", "Front bay");
    vs->width = 1007;
    vs->height = 1811;
    vs->drop = 905;
    vs->glassWeight = 20.0;
    order.verticalSliderItems.add(std::move(vs));
}

// The folding-door spreadsheet's cases: two doors of style "330" (the
// second with a mid rail), one of style "220", one on the second system
// (whose workbook is another).
void addSpreadsheetDoors(COrderObject& order) {
    // One row per spreadsheet door. The system is held as a pointer to the name constant, and the
    // style and reference as plain text, which the loop converts.
    struct Door {
        const QString* system;
        const char* style;
        const char* reference;
        std::int32_t width, height;
        const char* cut;
        bool midRail;
    };
    const Door doors[] = {
        {&kFoldingSystem, "FD:330", "Dining room", 2403, 2101, "Square", false},
        {&kFoldingSystem, "FD:330", "Orangery", 2407, 2203, "Mitre", true},
        {&kFoldingSystem, "FD:220", "Utility", 1603, 2051, "Mitre", false},
        {&kSecondFoldingSystem, "FD:202", "Annexe", 1609, 2057, "Mitre", false},
    };
    // Each door starts from familyItem and takes its row's size and cut. The glass becomes G28,
    // replacing familyItem's G4. Only the Orangery door gets a mid rail, 1001 from the bottom.
    for (const Door& d : doors) {
        auto fd = std::make_unique<CFoldingDoorOrderObject>();
        familyItem(*fd, *d.system, QString::fromLatin1(d.style), QString::fromLatin1(d.reference));
        fd->width = d.width;
        fd->height = d.height;
        fd->outerCutting = QString::fromLatin1(d.cut);
        fd->doorGlass = QStringLiteral("G28 - 28mm sealed unit");
        if (d.midRail) {
            fd->midRailChoice = QStringLiteral("Yes");
            fd->midRailFromBottom = 1001;
        }
        order.foldingDoorItems.add(std::move(fd));
    }
}

// Builds the main order. The folding door items end up in the order added: the family item first,
// then the four spreadsheet doors.
void addOrder(COrderDoc& orders, const CSystemDoc& systems) {
    auto order = std::make_unique<COrderObject>();
    order->customerName = kCustomerName;
    order->customerAddress = QStringLiteral("14 Quay Street\r\nPortwenn PW1 4QS");
    order->telephone = QStringLiteral("01632 960 418");
    order->orderReference = QStringLiteral("Refurbishment, east wing");
    order->orderDate = QStringLiteral("12-Dec-2026");
    order->customerNote = QStringLiteral("Access from the rear car park.\r\nDeliver before 10 am.");
    order->supplierNote = QStringLiteral("Call before delivery.");
    order->reportNote = QStringLiteral("Survey on 3 December.");
    order->customerType = QStringLiteral("Trade");
    addDesignItems(*order, systems);
    addFamilyItems(*order);
    addSpreadsheetDoors(*order);
    // The order's own lines: one each way of the extra-material flag; the
    // length is the line's quantity (gaskets and seals have no thickness).
    addLine(order->additionalInLength, "GSKT", 0, 2400);
    addLine(order->additionalInLength, "WS", 0, 1800);
    order->additionalInLength.map.get(QStringLiteral("2"))->emFlag = 1;
    addLine(order->additionalInPiece, "FIX8", 0, 3);
    addLine(order->additionalInPiece, "DHDL", 0, 1).emFlag = 1;
    // External lines: bought in, priced per unit.
    for (const auto& [code, text, unit, price, qty] : {std::tuple{"EXT-SILL", "Stone sill", "Each", 85.0, 2},
                                                       {"EXT-SCAF", "Scaffold hire", "Week", 140.0, 1}}) {
        // For external lines, textValue holds the unit and numberValue the unit price: two stone
        // sills at 85 and one week of scaffold at 140.
        COrderMaterialObject& line = addLine(order->externalMaterials, QString::fromLatin1(code), 0, qty);
        line.description = QString::fromLatin1(text);
        line.textValue = QString::fromLatin1(unit);
        line.numberValue = price;
    }
    // The order goes in under kOrderNumber, and the counter is set to 1 to match.
    orders.orders.map.insert(kOrderNumber, std::move(order));
    orders.orders.counter = 1;
}

// A second order for the workshop: a window whose additional lengths are a
// profile without a bar length and a material sold in pieces, which the
// cutting list reports or leaves out.
void addWorkshopOrder(COrderDoc& orders, const CSystemDoc& systems) {
    // One casement window whose extra in-length lines are TRIM0, the profile with a bar length of
    // 0, and CRNR, a material sold in pieces. Its picture names are set by hand, as item 1 of
    // kWorkshopOrderNumber.
    const CSystemObject& casement = system(systems, "1");
    auto order = std::make_unique<COrderObject>();
    order->customerName = kCustomerName;
    order->orderReference = QStringLiteral("Workshop checks");
    order->orderDate = QStringLiteral("12-Dec-2026");
    auto item = design(casement, {.width = 901, .height = 1207, .cill = 0}, {}, "Store room");
    addLine(item->inLengthMaterials, "TRIM0", 0).thickness = 1201;
    addLine(item->inLengthMaterials, "CRNR", 0).thickness = 301;
    item->pictureName = QStringLiteral("BMP") + kWorkshopOrderNumber + QStringLiteral("-1");
    item->secondPictureName = QStringLiteral("BMPRA") + kWorkshopOrderNumber + QStringLiteral("-1");
    freeze(*item, casement);
    order->designItems.add(std::move(item));
    orders.orders.map.insert(kWorkshopOrderNumber, std::move(order));
    // max keeps a higher counter if another order has already raised it; after this call it is at
    // least 2.
    orders.orders.counter = std::max(orders.orders.counter, 2);
}

// A third order for the production sheets: folding doors with a mid rail
// and of style "422FM", a patio with a fixed panel.
void addFamilyOrder(COrderDoc& orders) {
    // The folding door of style "101" has a square cut, a mid rail 1001 from the bottom and a
    // two-line note. The one of style "422FM" is 3001 wide with no cill.
    auto order = std::make_unique<COrderObject>();
    order->customerName = kCustomerName;
    order->orderReference = QStringLiteral("Garden room");
    order->orderDate = QStringLiteral("12-Dec-2026");
    order->customerType = QStringLiteral("Trade");
    auto mid = std::make_unique<CFoldingDoorOrderObject>();
    familyItem(*mid, kFoldingSystem, "101", "Kitchen door");
    mid->width = 1001;
    mid->outerCutting = QStringLiteral("Square");
    mid->midRailChoice = QStringLiteral("Yes");
    mid->midRailFromBottom = 1001;
    mid->additionalNotes = QStringLiteral("Fit after the floor.\nSeal both sides.");
    order->foldingDoorItems.add(std::move(mid));
    auto odd = std::make_unique<CFoldingDoorOrderObject>();
    familyItem(*odd, kFoldingSystem, "422FM", "Lounge");
    odd->width = 3001;
    odd->cillThickness = 0;
    order->foldingDoorItems.add(std::move(odd));
    auto patio = std::make_unique<CPatioOrderObject>();
    familyItem(*patio, kPatioSystem, "3-SFS", "Terrace middle");
    patio->width = 2701;
    // The three sections are 801, 803 and 805 wide, for i = 0, 1 and 2.
    for (std::size_t i = 0; i < 3; ++i) patio->sectionWidths[i] = 801 + 2.0 * double(i);
    patio->handleColour = QStringLiteral("Gold");
    patio->ventAnswers.set(QStringLiteral("Handle"), QStringLiteral("Lever"));
    order->patioItems.add(std::move(patio));
    orders.orders.map.insert(kFamilyOrderNumber, std::move(order));
    // The counter is raised to at least 4. addMergeOrder runs afterwards and takes max(4, 3), so
    // the counter stays at 4.
    orders.orders.counter = std::max(orders.orders.counter, 4);
}

// A smaller order of the same customer on the same casement system: its
// outer frame profile is the first order's, so merged they share bars.
void addMergeOrder(COrderDoc& orders, const CSystemDoc& systems) {
    // Its one design is a one-mullion casement with a vent in pane 0. It is built on system "1",
    // the first order's casement system with its OF70 outer frame.
    auto order = std::make_unique<COrderObject>();
    order->customerName = kCustomerName;
    order->customerAddress = QStringLiteral("14 Quay Street\r\nPortwenn PW1 4QS");
    order->telephone = QStringLiteral("01632 960 418");
    order->orderReference = QStringLiteral("Refurbishment, west wing");
    order->orderDate = QStringLiteral("14-Dec-2026");
    order->customerType = QStringLiteral("Trade");
    const CSystemObject& casement = system(systems, "1");
    auto item = design(casement, {.width = 1205, .height = 1103, .mullions = 1}, {{0, 1, 0, 1}}, "Kitchen");
    item->pictureName = QStringLiteral("BMP") + kMergeOrderNumber + QStringLiteral("-1");
    item->secondPictureName = QStringLiteral("BMPRA") + kMergeOrderNumber + QStringLiteral("-1");
    freeze(*item, casement);
    order->designItems.add(std::move(item));
    // Bought in, but not charged.
    COrderMaterialObject& line = addLine(order->externalMaterials, QStringLiteral("EXT-SURV"), 0, 1);
    line.description = QStringLiteral("Site survey");
    line.textValue = QStringLiteral("Visit");
    // A unit price of 0 makes the external survey line cost nothing.
    line.numberValue = 0;
    orders.orders.map.insert(kMergeOrderNumber, std::move(order));
    orders.orders.counter = std::max(orders.orders.counter, 3);
}

void addCompany(CCompanyDoc& company) {
    company.companyName = QStringLiteral("Clearview Windows Ltd");
    company.address = QStringLiteral("Unit 4, Riverside Works\r\nMillbrook MB3 2RW");
    company.telephone = QStringLiteral("01632 960 100");
    company.email = QStringLiteral("office@clearview.example");
    company.notes = QStringLiteral("All frames made to measure.");
    // The customer record uses kCustomerName, the name every sample order carries.
    auto customer = std::make_unique<CCustomerObject>();
    customer->name = kCustomerName;
    customer->address = QStringLiteral("14 Quay Street\r\nPortwenn PW1 4QS");
    customer->telephone = QStringLiteral("01632 960 418");
    customer->notes = QStringLiteral("Trade account.");
    company.addCustomer(std::move(customer));
}

// Each design under the code "Save To Library" proposes for it: section,
// number and the first free letter.
void addLibrary(CLibraryDoc& library) {
    // Each entry's key is built from proposedSection, proposedNumber and firstFreeType, worked out
    // against the library as it stands at that moment. The second design is therefore checked
    // against the first one's entry, and a clash gets the next free letter. The counter is raised
    // by hand, one per design, since the entries are inserted directly.
    const auto add = [&](std::unique_ptr<CT9Object> design, const QString& text) {
        // Each call adds a whole copy of the design to its entry; the picture name is "LIB"
        // followed by the key.
        const QString section = proposedSection(gridMullionSections(*design));
        const QString number = proposedNumber(design->paneCount);
        const QString key = section + number + firstFreeType(library, section, number);
        auto entry = std::make_unique<CLibraryObject>();
        entry->design = *design;
        entry->pictureName = QStringLiteral("LIB") + key;
        entry->description = text;
        library.designs.insert(key, std::move(entry));
        ++library.designCounter;
    };
    add(libraryTwoVents(), QStringLiteral("Two mullions, a transom, two vents"));
    add(librarySinglePane(), QStringLiteral("Single pane"));
}

// A small picture in the icon format the material folder holds.
bool writeIcon(const QString& path, QColor colour) {
    // A profile's section: an outline with its chamber, on white.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(4, 6, 24, 20, colour);
    p.fillRect(10, 11, 12, 10, Qt::white);
    p.setPen(colour.darker(160));
    // The outlines are drawn one pixel smaller than the fills (23 by 19, 11 by 9), because
    // QPainter's outline of a rectangle with a one-pixel pen spans width plus one pixel. This
    // keeps each border inside its block.
    p.drawRect(4, 6, 23, 19);
    p.drawRect(10, 11, 11, 9);
    p.end();
    // Returns QImage::save's result, false if the file cannot be written.
    return image.save(path, "BMP");
}

// A joint condition's picture: the section across the joint, the outer
// frame or the mullion in the middle, on each side what the code names (a
// vent's sash "V", a rebate changer "RC", a fixed pane's bead) and the
// glass, the code written below.
bool writeConditionPicture(const QString& path, const QString& code) {
    // Drawn on a 160 x 120 grid, half as large again: the report shows it at half size.
    QImage image(240, 180, QImage::Format_RGB32);
    // Everything is drawn in 160 by 120 coordinates and scaled by 1.5 onto the 240 by 180 image.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1.5, 1.5);
    const QColor profile(150, 150, 150), sash(110, 110, 110), changer(200, 140, 60), glass(90, 140, 200);
    // One side, from the member outwards (dir +1 right, -1 left).
    const auto side = [&](int x, int dir, const QString& what) {
        const auto block = [&](int width, const QColor& colour, int top, int bottom) {
            const int left = dir > 0 ? x : x - width;
            p.fillRect(left, top, width, bottom - top, colour);
            p.setPen(colour.darker(150));
            p.drawRect(left, top, width - 1, bottom - top - 1);
            x += dir * width;
        };
        // A code part with "V" gets a 16-wide sash block, one with "RC" an 8-wide changer block
        // next to it, and one without "V" a 5-wide bead block. For example, a part "RC" draws the
        // changer and then the bead, and a part "V" draws the sash alone.
        if (what.contains(QLatin1Char('V'))) block(16, sash, 30, 82);
        if (what.contains(QStringLiteral("RC"))) block(8, changer, 36, 76);
        if (!what.contains(QLatin1Char('V'))) block(5, profile, 40, 72);
        // The glass is two 3-high strips at heights 46 and 64, 200 long from the last block
        // outwards; whatever runs past the image edge is clipped.
        for (int pane : {46, 64}) p.fillRect(dir > 0 ? x : x - 200, pane, 200, 3, glass);
    };
    // A code starting with "O" draws the outer frame at the left edge and one side to its right,
    // taking the rest of the code as that side, or "F" when nothing follows. "F" has no "V" and no
    // "RC", so only the bead block is drawn.
    if (code.startsWith(QLatin1Char('O'))) {
        p.fillRect(6, 24, 22, 64, profile);
        p.setPen(profile.darker(150));
        p.drawRect(6, 24, 21, 63);
        side(28, 1, code.mid(1).isEmpty() ? QStringLiteral("F") : code.mid(1));
    } else {
        // For any other code the member is drawn in the middle, from 68 to 92. The part of the
        // code before "M" describes the side to the left of it and the part after "M" the side to
        // the right.
        const qsizetype m = code.indexOf(QLatin1Char('M'));
        p.fillRect(68, 24, 24, 64, profile);
        p.setPen(profile.darker(150));
        p.drawRect(68, 24, 23, 63);
        side(68, -1, code.left(m));
        side(92, 1, code.mid(m + 1));
    }
    p.setPen(Qt::black);
    // The code is written centred in a strip under the drawing, which ends at height 88.
    p.drawText(QRect(0, 94, 160, 22), Qt::AlignCenter, code);
    p.end();
    return image.save(path, "BMP");
}

}  // namespace

TakeoffSources SampleDataSet::sources(const QString& materialFolder) {
    // The sources hold pointers into this set, so they are valid only while the set lives.
    TakeoffSources s;
    s.company = &company;
    s.materials = &materials;
    s.customerMaterials = &customerMaterials;
    s.systems = &systems;
    s.orders = &orders;
    s.library = &library;
    s.materialFolder = materialFolder;
    return s;
}

// Two mullions and a transom with panes 0 and 2 of kind 1, pane 2 of vent type 1, named for the
// casement system. It is neither frozen nor given the system's values.
std::unique_ptr<CT9Object> libraryTwoVents() {
    auto item = gridItem({.mullions = 2, .transoms = 1});
    item->panes.at(0).kind = 1;
    item->panes.at(2).kind = 1;
    item->panes.at(2).ventType = 1;
    item->systemName = kWindowSystem;
    return item;
}

std::unique_ptr<CT9Object> librarySinglePane() {
    // A 901 by 1207 grid with no cill, mullions or transoms: a single pane.
    auto item = gridItem({.width = 901, .height = 1207, .cill = 0});
    item->systemName = kWindowSystem;
    return item;
}

namespace {

// The designs are frozen without the material database at hand: their panes
// then take their glass's U-value from it, as the design editor's glass
// look-up gives it (a door pane its door glass's).
void glassUValues(SampleDataSet& set) {
    // The services are built over the finished set, so the look-up below finds the glass materials
    // addMaterials made.
    const TakeoffServices services(set.sources());
    set.orders.orders.map.forEachRecord([&](const QString&, COrderObject& order) {
        order.designItems.map.forEachRecord([&](const QString&, CT9Object& item) {
            item.glass.forEachRecord([&](const QString&, CGlassUpdateObject& g) {
                // A door glass entry takes the U-value of its first leaf's glass, and every other
                // entry that of its own glass.
                g.uGlass = services.GetGlassUG(g.kind == CGlassUpdateObject::DoorGlass ? g.leafGlass[0] : g.glass);
            });
        });
    });
}

}  // namespace

// Runs the builders in dependency order. The company and materials come first, and systems come
// before any order designs on them. The merge order comes after the family order, so the counter
// ends at 4. The library follows, and glassUValues runs last over everything.
std::unique_ptr<SampleDataSet> makeSampleDataSet() {
    auto set = std::make_unique<SampleDataSet>();
    addCompany(set->company);
    addMaterials(set->materials);
    addSystems(set->systems);
    addOrder(set->orders, set->systems);
    addWorkshopOrder(set->orders, set->systems);
    addFamilyOrder(set->orders);
    addMergeOrder(set->orders, set->systems);
    addLibrary(set->library);
    glassUValues(*set);
    return set;
}

// These four names are the pictures addMaterials gives OF70, VS80, MT60 and CILL150.
// writeSampleDataSet checks and draws them in this order, pairing each with one of four colours.
QStringList iconNames() {
    return {QStringLiteral("SAMPLE1"), QStringLiteral("SAMPLE2"), QStringLiteral("SAMPLE3"), QStringLiteral("SAMPLE4")};
}

namespace {

// The installation workbook of the folding door system, as a description:
// a label beside every cell the spreadsheet report fills, formulas of its
// own, bold labels and sizes shown to one decimal.
struct WorkbookText {
    // One cell of the workbook, with its name in A1 style and the text or formula to put there.
    const char* cell;
    const char* text;
};
constexpr WorkbookText kFoldingLabels[] = {
    {"A1", "Customer"}, {"A3", "Colour"},       {"H1", "Width"},          {"I1", "Height"},
    {"J1", "Cill"},     {"A19", "Outer"},       {"B19", "Top / Bottom"},  {"C19", "Left / Right"},
    {"D19", "Cut Style"}, {"A20", "Lengths"},   {"A21", "Leaves"},        {"B21", "Rail"},
    {"C21", "Height"},  {"D21", "Members"},     {"A29", "Glass"},         {"B29", "Width"},
    {"C29", "Height"},  {"D29", "Leaves"},      {"E29", "Area m2"},       {"A35", "Total leaf width"},
    {"A36", "Glass area m2"},
};
// Each area formula multiplies width, height and leaf count and divides by 1000000: 801 by 1901 by
// 2 leaves gives about 3.045. B35 totals the leaf rows 22 to 28, and B36 the two glass areas.
constexpr WorkbookText kFoldingFormulas[] = {
    {"E32", "B32*C32*D32/1000000"},
    {"E33", "B33*C33*D33/1000000"},
    {"B35", "SUM(B22:B28)"},
    {"B36", "SUM(E32:E33)"},
};
// Every cell the sheet fills or labels.
const QString kFoldingPrintArea = QStringLiteral("A1:J36");
// Cells shown to one decimal.
constexpr const char* kFoldingSizes[] = {"B20", "C20", "C22", "C23", "C24", "C25", "C26",
                                         "B32", "C32", "B33", "C33", "E32", "E33", "B36"};
// One sheet per style the sample's doors use on each system, with a label
// per leaf.
struct FoldingSheet {
    const char* style;
    int leaves;
};
// One sheet per style used by the sample's folding doors on the first system: 101 with one leaf,
// 330 with three, 220 with two and 422FM with four. The second system has style 202 only.
constexpr FoldingSheet kFoldingSheets[] = {{"101", 1}, {"330", 3}, {"220", 2}, {"422FM", 4}};
constexpr FoldingSheet kSecondFoldingSheets[] = {{"202", 2}};

}  // namespace

// The second system's name picks its own sheet list; any other name gets the first system's. Every
// sheet gets the same labels, formulas, number formats, column widths, merge and print setup, and
// differs only in its leaf labels.
QByteArray foldingDoorWorkbook(const QString& system) {
    using namespace workbook;
    const bool second = system == kSecondFoldingSystem;
    const std::span<const FoldingSheet> sheets = second ? std::span<const FoldingSheet>(kSecondFoldingSheets)
                                                        : std::span<const FoldingSheet>(kFoldingSheets);
    WorkbookWriter book;
    // label is a bold style with a fill colour, size a number format showing one decimal.
    const int label = book.addStyle({true, QString(), QStringLiteral("FFDDEBF7")});
    const int size = book.addStyle({false, QStringLiteral("0.0"), QString()});
    const auto at = [](const char* name, int* row, int* column) {
        return parseCellName(QString::fromLatin1(name), row, column);
    };
    int position = 0;
    for (const auto& [style, leaves] : sheets) {
        // Sheets are inserted at positions 0, 1, 2 and so on, ahead of the workbook's own empty
        // sheet, which is pushed to the end.
        const int sheet = book.addSheet(QString::fromLatin1(style), position++);
        int row = 0, column = 0;
        for (const WorkbookText& t : kFoldingLabels)
            if (at(t.cell, &row, &column)) {
                book.setText(sheet, row, column, QString::fromLatin1(t.text));
                book.setStyle(sheet, row, column, label);
            }
        // Leaf labels go to row 21 + leaf in column 1, so three leaves fill rows 22 to 24.
        for (int leaf = 1; leaf <= leaves; ++leaf) book.setText(sheet, 21 + leaf, 1, QStringLiteral("Leaf %1").arg(leaf));
        for (const WorkbookText& t : kFoldingFormulas)
            if (at(t.cell, &row, &column)) book.setFormula(sheet, row, column, QString::fromLatin1(t.text));
        for (const char* cell : kFoldingSizes)
            if (at(cell, &row, &column)) book.setStyle(sheet, row, column, size);
        book.setColumnWidth(sheet, 1, 24);
        book.setColumnWidth(sheet, 2, 28);
        book.setColumnWidth(sheet, 3, 14);
        book.setColumnWidth(sheet, 4, 14);
        book.merge(sheet, QStringLiteral("B1:D1"));
        // Each door prints on one page across, its heads whole.
        book.setPrintSetup(sheet, {kFoldingPrintArea, true, 1, 1});
    }
    // The empty sheet is the last one by now and is removed, so the workbook holds only the style
    // sheets.
    book.removeSheet(book.sheetCount() - 1);  // the empty "Sheet1"
    QString error;
    // The error text is dropped. A failed conversion is recognised by its empty result, which
    // writeSampleDataSet treats as a failure.
    return book.toBytes(&error);
}

bool writeSampleDataSet(const QString& dir, QString* error) {
    // Stores the message when the caller asked for one and returns false, so each check can return
    // its result directly.
    const auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (dir.isEmpty()) return fail(QStringLiteral("No folder given for the sample data set."));
    // The folder set is built under the absolute path, so a relative dir is resolved before
    // anything is checked.
    const shell::DataFolders folders = shell::DataFolders::under(QDir(dir).absolutePath());
    // Never over anything: a data file in the folder or its tree, in any
    // letter case, refuses the whole set.
    QStringList places{folders.root};
    // Each data file row names its folder as a pointer to a DataFolders member, so the scan covers
    // the root and every data file folder. A folder that doesn't exist yet is skipped.
    for (const DataFileRow& row : dataFiles()) places << folders.*(row.folder);
    for (const QString& place : places) {
        const QDir d(place);
        if (!d.exists()) continue;
        for (const QString& name : d.entryList(QDir::Files))
            if (dataFileKind(name))
                return fail(QStringLiteral("%1 already holds the data file %2; the sample data set is written only "
                                           "into a folder without data files.")
                                .arg(QDir::toNativeSeparators(dir), name));
    }

    // The items' pictures carry text, which needs the fonts of a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(QStringLiteral("The sample data set is written only by a program with a GUI application."));

    // Nor over a picture or icon of the same name.
    auto set = makeSampleDataSet();
    QStringList pictures;
    for (const QString& icon : iconNames()) pictures << QDir(folders.material).filePath(icon + QStringLiteral(".bmp"));
    set->orders.orders.map.forEachRecord([&](const QString&, const COrderObject& order) {
        order.designItems.map.forEachRecord([&](const QString&, const CT9Object& item) {
            for (const QString& name : {item.pictureName, item.secondPictureName})
                pictures << pictureFile(folders.order, name);
        });
    });
    set->library.designs.forEachRecord(
        [&](const QString&, const CLibraryObject& entry) { pictures << pictureFile(folders.library, entry.pictureName); });
    // Each joint condition's picture, in the system folder.
    std::vector<std::pair<QString, QString>> conditions;  // path, joint code
    set->systems.windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& system) {
        system.uValues.map.forEachRecord([&](const QString&, const CUValueObject& u) {
            conditions.emplace_back(QDir(folders.system).filePath(u.pictureName), u.jointCode);
        });
    });
    for (const auto& [path, code] : conditions) pictures << path;
    // Empty entries are dropped before the existence check.
    pictures.removeAll(QString());
    const auto workbookPath = [&](const QString& system) {
        return QDir(folders.reports).filePath(system + QStringLiteral(".xlsx"));
    };
    for (const QString& system : {kFoldingSystem, kSecondFoldingSystem}) pictures << workbookPath(system);
    // Every target path is checked before anything is written, so a refusal leaves the folder as
    // it was.
    for (const QString& path : pictures)
        if (QFileInfo::exists(path))
            return fail(QStringLiteral("%1 is already there; the sample data set never writes over a file.")
                            .arg(QDir::toNativeSeparators(path)));

    // Every data file folder is created before any save, since each document is saved into one of
    // them.
    for (const DataFileRow& row : dataFiles())
        if (!QDir().mkpath(folders.*(row.folder)))
            return fail(QStringLiteral("Cannot create the folder %1.").arg(folders.*(row.folder)));
    // Each document's path is built from its kind's folder and file name and set on the document
    // before it saves. A failed save returns fail's false, with the path and reason as the
    // message.
    const auto save = [&](CDocument& doc, DataFileKind kind) {
        const QString path = QDir(folders.*(dataFile(kind).folder)).filePath(QString::fromLatin1(dataFileName(kind)));
        doc.setPath(path);
        QString why;
        if (!doc.save(&why)) return fail(QStringLiteral("Cannot write %1: %2").arg(path, why));
        return true;
    };
    // The saves stop at the first one that fails, and the files saved before it stay on disk.
    if (!save(set->company, DataFileKind::Company) || !save(set->materials, DataFileKind::Material) ||
        !save(set->customerMaterials, DataFileKind::MaterialCust) || !save(set->systems, DataFileKind::System) ||
        !save(set->orders, DataFileKind::Order) || !save(set->library, DataFileKind::Library))
        return false;
    // Each design item's two pictures, as the design editor writes them.
    QString pictureError;
    // A design's pictures are drawn with the first window system of the same name; an item with no
    // such system is skipped. Once one item has failed, the rest are skipped and the first error
    // is the one reported. The cill code is the cill material's text before " - ", so "CILL150 -
    // Cill 150" gives "CILL150".
    const auto writePictures = [&](const QString& key, const CT9Object& item) {
        const CSystemObject* system = nullptr;
        set->systems.windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) {
            if (!system && s.name == item.systemName) system = &s;
        });
        if (!system || !pictureError.isEmpty()) return;
        DrawingContext context;
        context.itemNumber = key;
        context.cillCode = item.cillMaterial.section(QStringLiteral(" - "), 0, 0);
        const DesignValues v = DesignValues::read(item, *system);
        context.verticalSlider = v.verticalSlider;
        pictureError = writeDesignPictures(item, v, context, folders.order);
    };
    set->orders.orders.map.forEachRecord([&](const QString&, const COrderObject& order) {
        order.designItems.map.forEachRecord(writePictures);
    });
    if (!pictureError.isEmpty()) return fail(pictureError);
    // The library's pictures, as "Save To Library" draws them.
    bool libraryWritten = true;
    // && stops drawing after the first library picture that fails to write.
    set->library.designs.forEachRecord([&](const QString&, const CLibraryObject& entry) {
        libraryWritten = libraryWritten && writeLibraryPicture(entry.design, entry.pictureName, folders.library);
    });
    if (!libraryWritten) return fail(QStringLiteral("Cannot write the library pictures in %1.").arg(folders.library));
    const QColor colours[] = {QColor(200, 200, 200), QColor(90, 140, 200), QColor(160, 160, 160), QColor(120, 90, 60)};
    const QStringList icons = iconNames();
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const QString path = QDir(folders.material).filePath(icons[i] + QStringLiteral(".bmp"));
        // Each icon takes the colour at its own index, wrapping after four.
        if (!writeIcon(path, colours[i % 4])) return fail(QStringLiteral("Cannot write the icon %1.").arg(path));
    }
    // Each condition picture is drawn at the path collected earlier, from its entry's joint code.
    for (const auto& [path, code] : conditions)
        if (!writeConditionPicture(path, code)) return fail(QStringLiteral("Cannot write the picture %1.").arg(path));
    // The folding door systems' workbooks, for the spreadsheet report.
    for (const QString& system : {kFoldingSystem, kSecondFoldingSystem}) {
        const QByteArray book = foldingDoorWorkbook(system);
        QFile bookFile(workbookPath(system));
        // An empty workbook counts as a failure, as do a reports folder that cannot be made, a
        // file that cannot be opened, a short write or a failed flush.
        if (book.isEmpty() || !QDir().mkpath(folders.reports) || !bookFile.open(QIODevice::WriteOnly) ||
            bookFile.write(book) != book.size() || !bookFile.flush())
            return fail(QStringLiteral("Cannot write the workbook %1.").arg(workbookPath(system)));
    }
    return true;
}

}  // namespace qel::sample
