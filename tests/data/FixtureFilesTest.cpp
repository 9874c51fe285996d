// The data files under tests/fixtures were written from the format tables
// by tests/support/FixtureEncoder, not by the program. Each is opened
// through its document, chosen values are checked against the values the
// generator wrote (repeated here as literals), and the rewrite is checked:
// saved and opened again it gives the same values, and a file of the
// version this program writes comes back byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <set>
#include <tuple>

#include "data/CompanyDoc.h"
#include "data/DoorSystemObject.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/LibraryDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderAdditional.h"
#include "data/OrderDoc.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemDoc.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"
#include "platform/FileVersions.h"
#include "support/FixtureFiles.h"
#include "support/Seams.h"

// Readable failures (the same helper as beside the system record tests).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qel {
namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Looks a key up in a text map. If the key is absent it returns the marker "<missing>", so a check
// can expect absence by comparing with that marker, as the outer answers of older orders do.
QString text(const TextMap& m, const char* key) {
    const QString* v = m.find(QString::fromUtf8(key));
    return v ? *v : QStringLiteral("<missing>");
}

// Returns the record under key and records a test failure when there is none. In that case it
// returns one default-constructed static record per T, so the caller's later checks fail on values
// instead of dereferencing null.
template <class T>
const T& rec(const RecordMap<T>& m, const char* key) {
    static const T kMissing;
    const T* r = m.get(QString::fromUtf8(key));
    EXPECT_NE(r, nullptr) << "no record under key " << key;
    return r ? *r : kMissing;
}

// ------------------------------------------------------------ company

void checkCompany(const CDocument& d, std::int32_t version) {
    // Counter 3 with only keys 1 and 3 stored: the counter is kept apart from the number of
    // records. A version-1 fixture has no order folder, so it reads as kDefaultOrderFolder.
    const auto& doc = dynamic_cast<const CCompanyDoc&>(d);
    EXPECT_EQ(doc.companyName, q("Harbour Glazing Ltd"));
    EXPECT_EQ(doc.telephone, q("01632 960111"));
    EXPECT_EQ(doc.address, q("1 Quay Road\r\nPortsmouth"));
    EXPECT_EQ(doc.email, q("office@harbour.example"));
    EXPECT_EQ(doc.fax, q("01632 960112"));
    EXPECT_EQ(doc.notes, q("Closed on Fridays £"));
    EXPECT_EQ(doc.orderFolder, version > 1 ? q("D:\\Shared\\Orders") : kDefaultOrderFolder);
    EXPECT_EQ(doc.customers.counter, 3);
    EXPECT_EQ(doc.customers.map.size(), 2u);
    const auto& ann = rec(doc.customers.map, "1");
    EXPECT_EQ(ann.name, q("Ann Baker"));
    EXPECT_EQ(ann.address, q("2 Mill Lane"));
    EXPECT_EQ(ann.telephone, q("07700 900001"));
    EXPECT_EQ(ann.notes, q("Pays in cash"));
    const auto& carl = rec(doc.customers.map, "3");
    EXPECT_EQ(carl.name, q("Carl Dunn"));
    EXPECT_EQ(carl.address, q("9 High Street"));
    EXPECT_EQ(carl.notes, q("Gate code 1234 – café"));
}

// ----------------------------------------------------------- materials

struct Material {
    // Expected values of one material record, grouped by type. checkMaterial compares them field
    // by field and applies the version gates.
    std::uint16_t overrideCutting, overrideQuarter, inPieces, paint, accessory;
    std::int32_t reserved, quantity, markup;
    double thickness, barLength, weight, perimeter, packing, thermal, setup, rolling, millFinish, cost, selling;
    const char *picture, *code, *description, *surcharge, *supplierCode, *supplierName, *category, *unit, *display;
    double uGlass;
};

// clang-format off
const Material kOF70{0, 0, 0, 1, 0, 901, 0, 25,
                     70.5, 6500.0, 1.25, 210.5, 0.75, 0.625, 12.5, 3.5, 8.25, 10.0, 13.33,
                     "MAT1", "OF70", "Outer frame 70", "Sort A", "SUP-OF70", "Alu Supplies", "Outer", "Bar", "Frames",
                     1.1};
// A piece material: it is flagged in pieces and has zero bar length and perimeter. Older files
// therefore give it the unit "Piece".
const Material kHNG9{0, 1, 1, 0, 1, 902, 12, 40,
                     4.0, 0.0, 0.5, 0.0, 0.25, 0.125, 2.5, 1.75, 0.5, 2.0, 3.34,
                     "MAT2", "HNG9", "Hinge pair é", "Sort B", "SUP-HNG9", "Hardware Co", "Hinge", "Piece", "Fittings",
                     0.0};
// This record sits under key 5000 in the material file and under 5000 again in the customer file,
// which is where the user numbers begin.
const Material kUSR1{1, 1, 0, 0, 1, 903, 0, 30,
                     24.0, 5800.0, 2.5, 96.25, 1.5, 0.875, 7.5, 0.25, 4.75, 6.5, 9.29,
                     "MAT5000", "USR1", "User bead", "Sort C", "SUP-USR1", "Local Metals", "Bead", "Metre", "Beads",
                     2.2};
// clang-format on
const char* const kColourNames[7] = {"White", "Brown", "Black", "Silver", "RAL", "Mill", "7016"};

// Compares one material with its expected row against material-file version v. A field the file
// could not hold yet is expected at its default: 0, an empty text, or the unit derived from the
// in-pieces flag. For example, with v = 4 paint and accessory are kept (v > 2, v > 3), but unit,
// display category, u-value and rolling charge are not. colourSeed gives each material's colours
// distinct prices.
void checkMaterial(const CMaterialObject& m, const Material& e, std::int32_t v, int colourSeed) {
    SCOPED_TRACE(e.code);
    EXPECT_EQ(m.overrideCuttingOrder, e.overrideCutting);
    EXPECT_EQ(m.overrideQuarterCuts, e.overrideQuarter);
    EXPECT_EQ(m.materialInPieces, e.inPieces);
    EXPECT_EQ(m.paintSurcharge, v > 2 ? e.paint : 0);
    EXPECT_EQ(m.accessory, v > 3 ? e.accessory : 0);
    EXPECT_EQ(m.reservedInt, e.reserved);
    EXPECT_EQ(m.quantity, e.quantity);
    EXPECT_EQ(m.markup, e.markup);
    EXPECT_EQ(m.thickness, e.thickness);
    EXPECT_EQ(m.barLength, e.barLength);
    EXPECT_EQ(m.weightPerMetre, e.weight);
    EXPECT_EQ(m.externalPerimeter, e.perimeter);
    EXPECT_EQ(m.packingPerMetre, e.packing);
    EXPECT_EQ(m.thermalPerMetre, e.thermal);
    EXPECT_EQ(m.setupCharge, e.setup);
    EXPECT_EQ(m.rollingCharge, v > 8 ? e.rolling : 0.0);
    EXPECT_EQ(m.millFinishCostPrice, e.millFinish);
    EXPECT_EQ(m.costPrice, e.cost);
    EXPECT_EQ(m.sellingPrice, e.selling);
    EXPECT_EQ(m.pictureName, q(e.picture));
    EXPECT_EQ(m.code, q(e.code));
    EXPECT_EQ(m.description, q(e.description));
    EXPECT_EQ(m.surchargeCategory, q(e.surcharge));
    EXPECT_EQ(m.supplierCode, q(e.supplierCode));
    EXPECT_EQ(m.supplierName, q(e.supplierName));
    EXPECT_EQ(m.materialCategory, q(e.category));
    // Files before colours kept the unit empty: it reads as Bar or Piece.
    EXPECT_EQ(m.unit, v > 4 ? q(e.unit) : e.inPieces ? q("Piece") : q("Bar"));
    EXPECT_EQ(m.displayCategory, v > 7 ? q(e.display) : QString());
    EXPECT_EQ(m.uValueGlass, v > 5 ? e.uGlass : 0.0);
    // Every version yields seven colours under keys 1 to 7 with counter 7. From version 5 they
    // hold their own texts. Before that they repeat the material's code, description and price.
    EXPECT_EQ(m.colours.counter, 7);
    ASSERT_EQ(m.colours.map.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const auto& c = rec(m.colours.map, std::to_string(i + 1).c_str());
        EXPECT_EQ(c.colourName, q(kColourNames[i]));
        if (v > 4) {
            EXPECT_EQ(c.colourCode, q(e.code) + "-" + kColourNames[i]);
            EXPECT_EQ(c.description, q("Colour ") + kColourNames[i]);
            // The expected price is the selling price plus the seed plus half a unit per colour
            // index. For the first material's third colour that is 13.33 + 100 + 1.0.
            EXPECT_EQ(c.sellingPrice, e.selling + colourSeed + i * 0.5);
        } else {  // the default colours built from the material
            EXPECT_EQ(c.colourCode, q(e.code));
            EXPECT_EQ(c.description, q(e.description));
            EXPECT_EQ(c.sellingPrice, e.selling);
        }
    }
}

// The maker counter stays at 3. The user counter reads 5001 from version 7 and 5000 before, beside
// records 1, 2 and 5000.
void checkMaterialFile(const CDocument& d, std::int32_t v) {
    const auto& doc = dynamic_cast<const CMaterialDoc&>(d);
    EXPECT_EQ(doc.nextMakerNumber, 3);
    EXPECT_EQ(doc.nextUserNumber, v > 6 ? 5001 : 5000);
    EXPECT_EQ(doc.materials.size(), 3u);
    checkMaterial(rec(doc.materials, "1"), kOF70, v, 100);
    checkMaterial(rec(doc.materials, "2"), kHNG9, v, 200);
    checkMaterial(rec(doc.materials, "5000"), kUSR1, v, 300);
}

// The customer material file holds only user-numbered records. Its case holds material version 10
// while it reads. Record 5001 carries the first material's values with seed 400.
void checkMaterialCustFile(const CDocument& d, std::int32_t v) {
    const auto& doc = dynamic_cast<const CMaterialCustDoc&>(d);
    EXPECT_EQ(doc.nextUserNumber, 5002);
    EXPECT_EQ(doc.materials.size(), 2u);
    checkMaterial(rec(doc.materials, "5000"), kUSR1, v, 300);
    checkMaterial(rec(doc.materials, "5001"), kOF70, v, 400);
}

// ---------------------------------------------------- shared small records

struct Line {
    // Expected values of one material line. Text, number, em flag and adjustment depend on the
    // system version the line is read against.
    std::int32_t thickness, quantity;
    const char *code, *description, *picture, *category, *text;
    double number;
    std::int32_t em, adjustment;
};
const Line kLineA{70, 2, "OF70", "Outer frame 70", "MAT1", "Outer", "Metre", 6500.0, 1, -15};
const Line kLineB{24, 6, "USR1", "User bead", "MAT5000", "Bead", "Bar", 5800.0, 0, 8};
const Line kLineC{0, 12, "HNG9", "Hinge pair", "MAT2", "Hinge", "Each", 3.34, 1, 0};
const Line kLineD{33, 9, "EXT7", "Bought-in blind", "-", "General", "Box", 49.95, 0, 4};
// The order's own in-length lines keep a length in the quantity (2400, 1500) and leave the text
// empty.
const Line kOrderLengthA{70, 2400, "OF70", "Outer frame 70", "MAT1", "Outer", "", 6500.0, 0, 0};
const Line kOrderLengthB{24, 1500, "USR1", "User bead", "MAT5000", "Bead", "", 5800.0, 1, 0};

// A material line as read against the system-file version sys.
void checkLine(const MaterialLines& lines, const char* key, const Line& e, std::int32_t sys) {
    SCOPED_TRACE(std::string("material line ") + key + " " + e.code);
    const auto& l = rec(lines, key);
    EXPECT_EQ(l.thickness, e.thickness);
    EXPECT_EQ(l.quantity, e.quantity);
    EXPECT_EQ(l.code, q(e.code));
    EXPECT_EQ(l.description, q(e.description));
    EXPECT_EQ(l.pictureName, q(e.picture));
    EXPECT_EQ(l.category, q(e.category));
    // Later system versions added fields to material lines: the text and number from 19, the em
    // flag from 28, the adjustment from 31. Older reads must give empty or zero.
    EXPECT_EQ(l.textValue, sys > 18 ? q(e.text) : QString());
    EXPECT_EQ(l.numberValue, sys > 18 ? e.number : 0.0);
    EXPECT_EQ(l.emFlag, sys > 27 ? e.em : 0);
    EXPECT_EQ(l.adjustment, sys > 30 ? e.adjustment : 0);
}

// Expects exactly one question, under key. An ASSERT failure returns only from this helper, so the
// caller's remaining checks still run.
void checkInPieceQuestion(const RecordMap<CMatInPieceQObject>& m, const char* key, const char* question,
                          const char* answers, std::uint16_t required, std::int32_t quantity) {
    ASSERT_EQ(m.size(), 1u);
    const auto& r = rec(m, key);
    EXPECT_EQ(r.question, q(question));
    EXPECT_EQ(r.answers, q(answers));
    EXPECT_EQ(r.required, required);
    EXPECT_EQ(r.quantity, quantity);
}

// The five flags are compared as one array in the order required, top, bottom, left, right. The
// adjustment exists only from system version 51, so older reads expect 0.
void checkInLengthQuestion(const RecordMap<CMatInLenQObject>& m, const char* key, const char* question,
                           const char* answers, std::array<std::uint16_t, 5> flags, std::int32_t size,
                           std::int32_t quantity, double adjustment, std::int32_t sys) {
    ASSERT_EQ(m.size(), 1u);
    const auto& r = rec(m, key);
    EXPECT_EQ(r.question, q(question));
    EXPECT_EQ(r.answers, q(answers));
    EXPECT_EQ((std::array<std::uint16_t, 5>{r.required, r.top, r.bottom, r.left, r.right}), flags);
    EXPECT_EQ(r.size, size);
    EXPECT_EQ(r.quantity, quantity);
    EXPECT_EQ(r.adjustment, sys > 50 ? adjustment : 0.0);
}

// --------------------------------------------------------------- orders

void checkFamilyTexts(const CFamilyOrderItem& i, const char* tag, const char* glass, const char* style,
                      const char* colour, bool hardware, const char* handle, const char* hinge) {
    // The tag builds three texts: "SG" gives "SG notes", "SG System" and "SG-REF". When hardware
    // is false the file has no handle or hinge colours, and both read as "Default".
    const std::string t(tag);
    EXPECT_EQ(i.additionalNotes, q((t + " notes").c_str()));
    EXPECT_EQ(i.systemName, q((t + " System").c_str()));
    EXPECT_EQ(i.reference, q((t + "-REF").c_str()));
    EXPECT_EQ(i.doorGlass, q(glass));
    EXPECT_EQ(i.styleCode, q(style));
    EXPECT_EQ(i.colour, q(colour));
    EXPECT_EQ(i.handleColour, hardware ? q(handle) : q("Default"));
    EXPECT_EQ(i.hingeColour, hardware ? q(hinge) : q("Default"));
}

// Horizontal slider and patio items share this layout and differ in tag, hardware version and
// mullion base. Order-version gates: mullion positions from 15, section widths from 16, outer
// answers from 18, additional labour from 20.
void checkSlidingItem(const CSlidingOrderItem& i, std::int32_t ov, std::int32_t sys, const char* tag,
                      std::int32_t hardwareAfter, double mullionBase) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(i.overrideDefault, 0);
    EXPECT_EQ(i.reservedWord, 8);
    EXPECT_EQ(i.inPieceQuestions.counter, 21);
    EXPECT_EQ(i.inLengthQuestions.counter, 22);
    EXPECT_EQ(i.width, 2400);
    EXPECT_EQ(i.height, 1300);
    EXPECT_EQ(i.bottomRail, 60);
    EXPECT_EQ(i.quantity, 3);
    EXPECT_EQ(i.topRail, 55);
    EXPECT_EQ(i.labour, 4);
    const std::string t(tag);
    checkFamilyTexts(i, tag, "G6 - 6mm toughened", (t + ":2").c_str(), "Silver", ov > hardwareAfter, "Chrome",
                     "Bronze");
    EXPECT_EQ(i.reservedText1, q((t + "-r1").c_str()));
    EXPECT_EQ(i.reservedText2, q((t + "-r2").c_str()));
    EXPECT_EQ(i.reservedText3, q((t + "-r3").c_str()));
    EXPECT_EQ(i.cillThickness, 140);
    EXPECT_EQ(i.cillMaterial, q("CILL140"));
    EXPECT_EQ(i.cillWidthAddition, 20.25);
    for (int k = 0; k < 9; ++k) {
        // Positions step by 100 from the base. Base 300.5 gives 300.5, 400.5, up to 1100.5 for k =
        // 0 to 8.
        EXPECT_EQ(i.mullionPositions[k], ov > 14 ? mullionBase + 100.0 * k : 0.0) << k;
        EXPECT_EQ(i.sectionWidths[k], ov > 15 ? 10.5 + k : 0.0) << k;
    }
    EXPECT_EQ(i.additionalLabour, ov > 19 ? 1.5 : 0.0);
    // Before order version 18 no outer answers are stored, so text() is expected to return its
    // "<missing>" marker.
    EXPECT_EQ(text(i.outerAnswers, "OQ"), ov > 17 ? q("outer answer") : q("<missing>"));
    EXPECT_EQ(text(i.generalAnswers, "GQ"), q("general answer"));
    EXPECT_EQ(text(i.ventAnswers, "VQ"), q("vent answer"));
    checkInPieceQuestion(i.inPieceQuestions.map, "21", "Locks?", "2,1", 0, 6);
    checkInLengthQuestion(i.inLengthQuestions.map, "22", "Seal?", "YES", {0, 1, 1, 0, 1}, 18, 2, -2.25, sys);
}

// The order's own lines: a length in the quantity, the thickness beside it.
void checkOrderLines(const COrderObject& o, std::int32_t sys) {
    // Both orders carry these lines: two in-length lines whose quantity is a length, and one
    // in-piece line whose quantity is a count.
    EXPECT_EQ(o.additionalInLength.counter, 2);
    EXPECT_EQ(o.additionalInPiece.counter, 1);
    EXPECT_EQ(o.additionalInLength.map.size(), 2u);
    checkLine(o.additionalInLength.map, "1", kOrderLengthA, sys);
    checkLine(o.additionalInLength.map, "2", kOrderLengthB, sys);
    EXPECT_EQ(orderLineLength(rec(o.additionalInLength.map, "1")), 2400);
    EXPECT_EQ(o.additionalInPiece.map.size(), 1u);
    checkLine(o.additionalInPiece.map, "1", kLineC, sys);
}

void checkFullOrder(const COrderObject& o, std::int32_t ov, std::int32_t sys) {
    // Order 1 is the full order. Counters such as this 4 are checked even where their maps are
    // not.
    EXPECT_EQ(o.designItems.counter, 4);
    EXPECT_EQ(o.customerName, q("Ann Baker"));
    EXPECT_EQ(o.customerAddress, q("2 Mill Lane"));
    EXPECT_EQ(o.telephone, q("07700 900001"));
    EXPECT_EQ(o.orderDate, q("01-Mar-2022"));
    EXPECT_EQ(o.customerNote, q("Side gate"));
    EXPECT_EQ(o.supplierNote, q("Deliver before nine"));
    EXPECT_EQ(o.orderReference, q("REF-001"));
    EXPECT_EQ(o.reportNote, q("Note for the report"));
    // The counter is 3 but only key 3 is stored, so the counter must come through the read
    // unchanged rather than be recomputed.
    EXPECT_EQ(o.externalMaterials.counter, 3);
    checkLine(o.externalMaterials.map, "3", kLineD, sys);
    EXPECT_EQ(o.externalMaterials.map.size(), 1u);
    EXPECT_EQ(o.additionalInLength.map.size(), 2u);
    checkOrderLines(o, sys);
    // Eleven text parameters are compared in one loop. The index in a failure message locates the
    // field in this array.
    const QString params[] = {
        o.quarterCut,      o.dualColour,           o.additionalDiscount,    o.lengthPriceAdjustment,
        o.useSupplierCode, o.piecePriceAdjustment, o.labourPriceAdjustment, o.glassPriceAdjustment,
        o.customerType,    o.pricePercent,         o.overallColour};
    const char* const expected[] = {"YES", "NO", "5", "+010", "YES", "-005", "+002", "-001", "Trade", "7", "Brown"};
    for (int k = 0; k < 11; ++k) EXPECT_EQ(params[k], q(expected[k])) << k;
    EXPECT_EQ(o.reportFlag1, 11);
    EXPECT_EQ(o.reportFlag2, 12);
    EXPECT_EQ(o.colourOverride, 0);
    EXPECT_EQ(o.quotationFiltering, 1);
    EXPECT_EQ(o.parametersNotYetSet, 0);
    EXPECT_EQ(o.reservedInt, 77);
    // Replacement material is stored from order version 23. Older files read as "NO".
    EXPECT_EQ(o.replacementMaterial, ov > 22 ? q("YES") : q("NO"));
    EXPECT_EQ(o.minimumPaintCharge, 25.5);
    EXPECT_EQ(o.paintFractionApplied, 0.125);
    EXPECT_EQ(o.status, q("Order"));

    // Folding door item "2".
    EXPECT_EQ(o.foldingDoorItems.counter, 2);
    // ASSERT stops this helper if the item is missing, so the fields below are not compared
    // against a default record.
    ASSERT_EQ(o.foldingDoorItems.map.size(), 1u);
    const auto& fd = rec(o.foldingDoorItems.map, "2");
    EXPECT_EQ(fd.overrideDefault, 1);
    EXPECT_EQ(fd.reservedWord, 7);
    EXPECT_EQ(fd.inPieceQuestions.counter, 11);
    EXPECT_EQ(fd.inLengthQuestions.counter, 12);
    EXPECT_EQ(fd.width, 3000);
    EXPECT_EQ(fd.height, 2100);
    EXPECT_EQ(fd.reservedInt1, 41);
    EXPECT_EQ(fd.bottomRail, 95);
    EXPECT_EQ(fd.midRail, 110);
    EXPECT_EQ(fd.quantity, 2);
    EXPECT_EQ(fd.topRail, 85);
    EXPECT_EQ(fd.labour, 3);
    EXPECT_EQ(fd.reservedInt2, 42);
    EXPECT_EQ(fd.reservedInt3, 43);
    // Folding-door handle and hinge colours are stored from order version 25.
    checkFamilyTexts(fd, "FD", "G4 - 4mm clear", "FD:3L", "Black", ov > 24, "Gold", "Silver");
    EXPECT_EQ(fd.reservedText1, q("fd-r1"));
    EXPECT_EQ(fd.reservedText2, q("fd-r2"));
    EXPECT_EQ(fd.reservedText3, q("fd-r3"));
    EXPECT_EQ(fd.outerCutting, q("Mitre"));
    EXPECT_EQ(fd.cillThickness, 150);
    EXPECT_EQ(fd.cillMaterial, q("CILL150"));
    EXPECT_EQ(fd.cillWidthAddition, 30.5);
    EXPECT_EQ(fd.midRailFromBottom, 900.25);
    EXPECT_EQ(fd.midRailChoice, q("Yes"));
    EXPECT_EQ(fd.additionalLabour, ov > 19 ? 2.0 : 0.0);
    EXPECT_EQ(fd.answers1.size(), 1u);
    EXPECT_EQ(text(fd.answers1, "FD Q1"), q("FD A1"));
    EXPECT_EQ(fd.answers2.size(), 2u);
    EXPECT_EQ(text(fd.answers2, "FD Q3"), q("FD A3"));
    checkInPieceQuestion(fd.inPieceQuestions.map, "11", "Handles?", "YES,NO", 1, 4);
    checkInLengthQuestion(fd.inLengthQuestions.map, "12", "Drip?", "NO,YES", {1, 0, 1, 1, 0}, 22, 3, 1.5, sys);

    // Horizontal slider "1" and patio "5" share one layout.
    EXPECT_EQ(o.sliderItems.counter, 1);
    ASSERT_EQ(o.sliderItems.map.size(), 1u);
    // The slider's hardware colours are stored after order version 28 and the patio's after 26, so
    // a version-26 order would hold the patio's but not the slider's.
    checkSlidingItem(rec(o.sliderItems.map, "1"), ov, sys, "SG", 28, 300.5);
    // Patio items exist from order version 22. Before that both the counter and the map must be
    // empty.
    if (ov > 21) {
        EXPECT_EQ(o.patioItems.counter, 5);
        ASSERT_EQ(o.patioItems.map.size(), 1u);
        checkSlidingItem(rec(o.patioItems.map, "5"), ov, sys, "P", 26, 600.25);
    } else {
        EXPECT_EQ(o.patioItems.counter, 0);
        EXPECT_TRUE(o.patioItems.map.isEmpty());
    }

    // Vertical slider "3".
    EXPECT_EQ(o.verticalSliderItems.counter, 3);
    ASSERT_EQ(o.verticalSliderItems.map.size(), 1u);
    const auto& vs = rec(o.verticalSliderItems.map, "3");
    EXPECT_EQ(vs.overrideDefault, 1);
    EXPECT_EQ(vs.reservedWord, 9);
    EXPECT_EQ(vs.equalGlass, 0);
    EXPECT_EQ(vs.inPieceQuestions.counter, 31);
    EXPECT_EQ(vs.inLengthQuestions.counter, 32);
    EXPECT_EQ(vs.width, 1150);
    EXPECT_EQ(vs.height, 1900);
    EXPECT_EQ(vs.drop, 950);
    EXPECT_EQ(vs.reservedInt1, 61);
    EXPECT_EQ(vs.quantity, 5);
    EXPECT_EQ(vs.reservedInt2, 62);
    EXPECT_EQ(vs.labour, 6);
    // Vertical-slider hardware colours are stored from order version 29, and the glass weight
    // below from 33.
    checkFamilyTexts(vs, "VS", "G4 - obscure", "VS", "Cream", ov > 28, "Brass", "Nickel");
    EXPECT_EQ(vs.reservedText1, q("vs-r1"));
    EXPECT_EQ(vs.reservedText2, q("vs-r2"));
    EXPECT_EQ(vs.reservedText3, q("vs-r3"));
    EXPECT_EQ(vs.cillThickness, 130);
    EXPECT_EQ(vs.cillMaterial, q("CILL130"));
    EXPECT_EQ(vs.cillWidthAddition, 15.75);
    EXPECT_EQ(vs.additionalLabour, ov > 19 ? 0.5 : 0.0);
    EXPECT_EQ(vs.glassWeight, ov > 32 ? 12.5 : 0.0);
    EXPECT_EQ(text(vs.generalAnswers, "VS GQ"), q("vs general"));
    EXPECT_EQ(text(vs.ventAnswers, "VS VQ"), q("vs vent"));
    EXPECT_EQ(text(vs.outerAnswers, "VS OQ"), q("vs outer"));
    checkInPieceQuestion(vs.inPieceQuestions.map, "31", "Restrictor?", "YES,NO", 1, 2);
    checkInLengthQuestion(vs.inLengthQuestions.map, "32", "Trim?", "NO", {1, 1, 0, 0, 1}, 16, 1, 3.75, sys);
}

// Header texts are gated by order version: logon id from 21, installed price date from 30,
// installed program date from 31, both skipped dates from 32. Order 1 is checked in full and order
// 3 in part.
void checkOrderFile(const CDocument& d, std::int32_t ov, std::int32_t sys) {
    const auto& doc = dynamic_cast<const COrderDoc&>(d);
    EXPECT_EQ(doc.logonId, ov > 20 ? q("alice") : QString());
    EXPECT_EQ(doc.installedPriceDate, ov > 29 ? q("20220301") : QString());
    EXPECT_EQ(doc.installedProgramDate, ov > 30 ? q("20220302") : QString());
    EXPECT_EQ(doc.skippedPriceDate, ov > 31 ? q("20220303") : QString());
    EXPECT_EQ(doc.skippedProgramDate, ov > 31 ? q("20220304") : QString());
    EXPECT_EQ(doc.orders.counter, 3);
    ASSERT_EQ(doc.orders.map.size(), 2u);
    {
        SCOPED_TRACE("order 1");
        checkFullOrder(rec(doc.orders.map, "1"), ov, sys);
    }
    SCOPED_TRACE("order 3");
    const auto& o = rec(doc.orders.map, "3");
    EXPECT_EQ(o.customerName, q("Carl Dunn"));
    EXPECT_EQ(o.orderReference, q("REF-003"));
    EXPECT_EQ(o.customerType, q("Retail"));
    EXPECT_EQ(o.reportFlag1, 21);
    EXPECT_EQ(o.colourOverride, 1);
    EXPECT_EQ(o.quotationFiltering, 0);
    EXPECT_EQ(o.parametersNotYetSet, 1);
    EXPECT_EQ(o.reservedInt, 78);
    EXPECT_EQ(o.replacementMaterial, q("NO"));
    EXPECT_EQ(o.status, q("Quotation - Archive"));
    EXPECT_TRUE(o.foldingDoorItems.map.isEmpty());
    EXPECT_TRUE(o.externalMaterials.map.isEmpty());
    // Order 3 holds the same own lines as order 1 and is checked with the same helper.
    checkOrderLines(o, sys);
}

// --------------------------------------------------------------- system

void checkRule(const CRuleObject& r, std::uint16_t widthOrHeight, std::int32_t rangeMin, std::int32_t rangeMax,
               const char* type, double maxWeight, std::int32_t maxHeight) {
    // Only the rule's material-list counter is checked here. Callers that need a line check it
    // themselves.
    SCOPED_TRACE(type);
    EXPECT_EQ(r.widthOrHeight, widthOrHeight);
    EXPECT_EQ(r.rangeMin, rangeMin);
    EXPECT_EQ(r.rangeMax, rangeMax);
    EXPECT_EQ(r.type, q(type));
    EXPECT_EQ(r.maxWeight, maxWeight);
    EXPECT_EQ(r.maxHeight, maxHeight);
    EXPECT_EQ(r.materials.counter, 1);
}

// System-version gates: available from 87, where older reads give 1; minimum sizes and the two
// reserved ints beside them from 78, where older reads give 0.
void checkMatRule(const CMatRuleObject& r, const char* name, std::int32_t available, std::int32_t minWidth,
                  std::int32_t minHeight, std::int32_t v) {
    SCOPED_TRACE(name);
    EXPECT_EQ(r.name, q(name));
    EXPECT_EQ(r.available, v > 86 ? available : 1);
    EXPECT_EQ(r.minWidth, v > 77 ? minWidth : 0);
    EXPECT_EQ(r.reservedInt1, v > 77 ? 501 : 0);
    EXPECT_EQ(r.minHeight, v > 77 ? minHeight : 0);
    EXPECT_EQ(r.reservedInt2, v > 77 ? 502 : 0);
    EXPECT_EQ(r.inLength.counter, 2);
    EXPECT_EQ(r.inPiece.counter, 1);
    checkLine(r.inLength.map, "2", kLineB, v);
    checkLine(r.inPiece.map, "1", kLineC, v);
}

// Field k of a system record with base b: b + k, b + k + 0.25, "s" b+k.
double fv(int base, int k) { return base + k + 0.25; }
// Field values follow from a record's base and a field number. With base 1000 and k = 4 the
// integer is 1004, the double 1004.25 and the text "s1004".
std::int32_t iv(int base, int k) { return base + k; }
QString sv(int base, int k) { return QStringLiteral("s%1").arg(base + k); }
// A thickness that files of version 59 and lower held as a whole number.
double thicknessOf(int base, int k, std::int32_t v) { return v > 59 ? fv(base, k) : iv(base, k); }

// Material list number k: its counter and its one line, whose code names it.
void checkList(const MaterialList& l, int base, int k) {
    // A list's counter equals its field number, and its one line sits under that key with code "L"
    // plus the number. Base 4000 with k = 46 gives counter 4046, key "4046" and code "L4046".
    SCOPED_TRACE("list " + std::to_string(base + k));
    EXPECT_EQ(l.counter, iv(base, k));
    ASSERT_EQ(l.map.size(), 1u);
    EXPECT_EQ(rec(l.map, std::to_string(iv(base, k)).c_str()).code, QStringLiteral("L%1").arg(base + k));
}

// The piece question uses number k and the length question k + 1, each as its counter, its key and
// its question text.
void checkQuestions(const Collection<CMatInPieceQObject>& pieces, const Collection<CMatInLenQObject>& lengths, int base,
                    int k, std::int32_t v) {
    EXPECT_EQ(pieces.counter, iv(base, k));
    EXPECT_EQ(lengths.counter, iv(base, k + 1));
    const std::string k1 = std::to_string(iv(base, k)), k2 = std::to_string(iv(base, k + 1));
    checkInPieceQuestion(pieces.map, k1.c_str(), sv(base, k).toUtf8().constData(), "A,B", 1, 3);
    checkInLengthQuestion(lengths.map, k2.c_str(), sv(base, k + 1).toUtf8().constData(), "C,D", {1, 0, 1, 0, 1}, 7, 2,
                          0.5, v);
}

// A rule list at k holding one rule; an empty one when not stored.
void checkRuleList(const Collection<CMatRuleObject>& rules, int base, int k, std::int32_t minWidth, std::int32_t v,
                   bool stored = true) {
    // When stored is false the file predates this rule list, so the counter must be 0 and the map
    // empty. Otherwise the single rule's minimum height is minWidth + 10.
    SCOPED_TRACE("rule list " + std::to_string(base + k));
    if (!stored) {
        EXPECT_EQ(rules.counter, 0);
        EXPECT_TRUE(rules.map.isEmpty());
        return;
    }
    EXPECT_EQ(rules.counter, iv(base, k));
    ASSERT_EQ(rules.map.size(), 1u);
    checkMatRule(rec(rules.map, std::to_string(iv(base, k)).c_str()), sv(base, k).toUtf8().constData(), 0, minWidth,
                 minWidth + 10, v);
}

// Uses four consecutive numbers from first: the questions at first and first + 1, the attachment
// rules at first + 2 and the style rules at first + 3.
void checkQuestionsAndRules(const Collection<CMatInPieceQObject>& pieces, const Collection<CMatInLenQObject>& lengths,
                            const Collection<CMatRuleObject>& attachment, const Collection<CMatRuleObject>& style,
                            int base, int first, std::int32_t v) {
    checkQuestions(pieces, lengths, base, first, v);
    checkRuleList(attachment, base, first + 2, 10, v);
    checkRuleList(style, base, first + 3, 30, v);
}

// Quotation filtering of report rows is stored from system version 22. Older reads give "N".
void checkReportRows(const Collection<CReportObject>& rows, int base, int k, std::int32_t v) {
    EXPECT_EQ(rows.counter, iv(base, k));
    ASSERT_EQ(rows.map.size(), 1u);
    const auto& r = rec(rows.map, std::to_string(iv(base, k)).c_str());
    EXPECT_EQ(r.section, sv(base, k));
    EXPECT_EQ(r.workOrder, q("N"));
    EXPECT_EQ(r.cuttingOrder, q("Y"));
    EXPECT_EQ(r.quotationFiltering, v > 21 ? q("Y") : q("N"));
}

// A stored map holds one entry: key = field text + "q", value = field text + "a". For example,
// base 1000 and k = 136 give "s1136q" mapped to "s1136a". An unstored map must be empty.
void checkTextMap(const TextMap& m, int base, int k, bool stored) {
    if (!stored) {
        EXPECT_TRUE(m.isEmpty());
        return;
    }
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(text(m, (sv(base, k) + "q").toUtf8().constData()), sv(base, k) + "a");
}

// The numbers given to fv, iv, sv and checkList index the fields of this layout. patio is non-null
// only for the patio system, which adds a panel block and a length adjustment.
void checkSlidingSystem(const SlidingSystemFields& s, int base, const CPatioSystemObject* patio, std::int32_t v) {
    SCOPED_TRACE("sliding system " + std::to_string(base));
    EXPECT_EQ(s.defaultFlag, 0);
    EXPECT_EQ(s.notes, sv(base, 2));
    EXPECT_EQ(s.name, sv(base, 3));
    const double doubles[] = {s.topOverlap, s.bottomOverlap, s.reservedDouble1, s.reservedDouble2, s.reservedDouble3};
    for (int k = 4; k <= 8; ++k) EXPECT_EQ(doubles[k - 4], fv(base, k)) << k;
    EXPECT_EQ(s.reservedText1, sv(base, 9));
    EXPECT_EQ(s.reservedText2, sv(base, 10));
    EXPECT_EQ(s.glassInsert, fv(base, 11));
    EXPECT_EQ(s.woDisplayMaterial, sv(base, 12));
    const double labour[] = {s.outerLabour, s.panelLabour, s.iLabour, s.i2Labour, s.mlLabour, s.lLabour, s.cillLabour};
    for (int k = 13; k <= 19; ++k) EXPECT_EQ(labour[k - 13], fv(base, k)) << k;
    EXPECT_EQ(s.panelGlass, sv(base, 20));
    EXPECT_EQ(s.glassRule, v > 58 ? sv(base, 21) : QString());
    EXPECT_EQ(s.outerCutting, sv(base, 22));
    EXPECT_EQ(s.pictureName, sv(base, 23));
    EXPECT_EQ(s.heightCutTopAdjustment, fv(base, 24));
    EXPECT_EQ(s.heightCutBottomAdjustment, fv(base, 25));
    EXPECT_EQ(s.outer.topWidthThickness, thicknessOf(base, 26, v));
    EXPECT_EQ(s.outer.bottomWidthThickness, thicknessOf(base, 27, v));
    EXPECT_EQ(s.outer.heightThickness, thicknessOf(base, 28, v));
    checkList(s.outer.topWidthMaterials, base, 33);
    checkList(s.outer.bottomWidthMaterials, base, 34);
    checkList(s.outer.perBoxMaterials, base, 35);
    checkList(s.outer.heightMaterials, base, 36);
    // Six leaf blocks, numbered from 40 in steps of 10. Block b holds six doubles at 40 + 10b to
    // 45 + 10b and its two lists at +6 and +7. Block r (b = 3) is stored only from system version
    // 67, so older reads expect zeros.
    const LeafMemberBlock* blocks[] = {&s.i, &s.i2, &s.l, &s.r, &s.ms, &s.ml};
    for (int b = 0; b < 6; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        const LeafMemberBlock& m = *blocks[b];
        if (b == 3 && v <= 66) {
            EXPECT_EQ(m.overlap, 0.0);
            EXPECT_EQ(m.lengthMaterials.counter, 0);
            continue;
        }
        const int k = 40 + 10 * b;
        const double d[] = {m.overlap,       m.glassInsert,      m.railInsert,
                            m.midRailInsert, m.bottomRailInsert, m.totalWidthThickness};
        for (int j = 0; j < 6; ++j) EXPECT_EQ(d[j], fv(base, k + j)) << j;
        checkList(m.lengthMaterials, base, k + 6);
        checkList(m.pieceMaterials, base, k + 7);
    }
    const double rails[] = {s.rails.topRailThickness, s.rails.bottomRailThickness, s.rails.midRailThickness,
                            s.rails.midRailFromBottom, s.rails.midRailFromStile};
    for (int k = 100; k <= 104; ++k) EXPECT_EQ(rails[k - 100], fv(base, k)) << k;
    checkList(s.rails.topRailMaterials, base, 105);
    checkList(s.rails.bottomRailMaterials, base, 106);
    checkList(s.rails.midRailMaterials, base, 107);
    const double beads[] = {s.beads.insertHeight, s.beads.insertWidth, s.beads.totalWidthThickness,
                            s.beads.totalHeightThickness};
    for (int k = 110; k <= 113; ++k) EXPECT_EQ(beads[k - 110], fv(base, k)) << k;
    checkList(s.beads.materials.width, base, 114);
    checkList(s.beads.materials.perBox, base, 115);
    checkList(s.beads.materials.height, base, 116);
    if (patio) {
        // The patio panel is stored from system version 71 and the length adjustment from 86.
        EXPECT_EQ(patio->panel.totalWidthThickness, v > 70 ? fv(base, 120) : 0.0);
        if (v > 70) {
            checkList(patio->panel.lengthMaterials, base, 121);
            checkList(patio->panel.pieceMaterials, base, 122);
        }
        EXPECT_EQ(patio->lengthAdjustment, v > 85 ? sv(base, 134) : QString());
    }
    checkQuestionsAndRules(s.pieceQuestions, s.lengthQuestions, s.attachmentRules, s.styleRules, base, 130, v);
    // Length rules and the vent and outer question maps are stored from version 61. Style pictures
    // follow from 63 and style availability from 69.
    EXPECT_EQ(s.lengthRules, v > 60 ? sv(base, 135) : QString());
    checkTextMap(s.ventQuestions, base, 136, v > 60);
    checkTextMap(s.outerQuestions, base, 137, v > 60);
    checkTextMap(s.stylePictures, base, 138, v > 62);
    checkTextMap(s.styleAvailability, base, 139, v > 68);
    checkReportRows(s.reportRows, base, 140, v);
}

// Vertical-slider gates: vent balance values and the balance rule from system version 73, the
// glass rule from 59, length rules and questions from 62, the work-order picture from 64.
void checkVerticalSliderSystem(const CVerSldrSystemObject& s, int base, std::int32_t v) {
    SCOPED_TRACE("vertical slider system");
    EXPECT_EQ(s.defaultFlag, 0);
    EXPECT_EQ(s.notes, sv(base, 2));
    EXPECT_EQ(s.name, sv(base, 3));
    const double overlaps[] = {s.topVentOverlaps.top,     s.topVentOverlaps.bottom,  s.topVentOverlaps.left,
                               s.topVentOverlaps.right,   s.bottomVentOverlaps.top,  s.bottomVentOverlaps.bottom,
                               s.bottomVentOverlaps.left, s.bottomVentOverlaps.right};
    for (int k = 4; k <= 11; ++k) EXPECT_EQ(overlaps[k - 4], fv(base, k)) << k;
    const double balance[] = {s.topVentBalance.accessoryWeight, s.topVentBalance.adjustment,
                              s.bottomVentBalance.accessoryWeight, s.bottomVentBalance.adjustment};
    for (int k = 12; k <= 15; ++k) EXPECT_EQ(balance[k - 12], v > 72 ? fv(base, k) : 0.0) << k;
    EXPECT_EQ(s.balanceRule, v > 72 ? sv(base, 16) : QString());
    EXPECT_EQ(s.reservedText1, sv(base, 17));
    EXPECT_EQ(s.reservedText2, sv(base, 18));
    const double d[] = {s.glassInsert, s.outerLabour, s.panelLabour, s.cillLabour};
    for (int k = 19; k <= 22; ++k) EXPECT_EQ(d[k - 19], fv(base, k)) << k;
    EXPECT_EQ(s.panelGlass, sv(base, 23));
    EXPECT_EQ(s.glassRule, v > 58 ? sv(base, 24) : QString());
    EXPECT_EQ(s.outerCutting, sv(base, 25));
    EXPECT_EQ(s.pictureName, sv(base, 26));
    EXPECT_EQ(s.heightCutTopAdjustment, fv(base, 27));
    EXPECT_EQ(s.heightCutBottomAdjustment, fv(base, 28));
    // Three frame blocks sit 11 numbers apart. Each has thicknesses at k to k + 2 and lists at
    // list to list + 3, starting from 29 and 36. The bottom vent block thus uses fields 51 to 53
    // and lists 58 to 61.
    int k = 29;
    int list = 36;
    for (const OuterFrameBlock* b : {&s.outer, &s.topVent, &s.bottomVent}) {
        SCOPED_TRACE("frame block at " + std::to_string(k));
        EXPECT_EQ(b->topWidthThickness, thicknessOf(base, k, v));
        EXPECT_EQ(b->bottomWidthThickness, thicknessOf(base, k + 1, v));
        EXPECT_EQ(b->heightThickness, thicknessOf(base, k + 2, v));
        checkList(b->topWidthMaterials, base, list);
        checkList(b->bottomWidthMaterials, base, list + 1);
        checkList(b->perBoxMaterials, base, list + 2);
        checkList(b->heightMaterials, base, list + 3);
        k += 11;
        list += 11;
    }
    const double beads[] = {s.beads.insertHeight, s.beads.insertWidth, s.beads.totalWidthThickness,
                            s.beads.totalHeightThickness};
    for (int b = 62; b <= 65; ++b) EXPECT_EQ(beads[b - 62], fv(base, b)) << b;
    checkList(s.beads.materials.width, base, 69);
    checkList(s.beads.materials.perBox, base, 70);
    checkList(s.beads.materials.height, base, 71);
    checkQuestionsAndRules(s.pieceQuestions, s.lengthQuestions, s.attachmentRules, s.styleRules, base, 74, v);
    EXPECT_EQ(s.lengthRules, v > 61 ? sv(base, 80) : QString());
    checkTextMap(s.ventQuestions, base, 81, v > 61);
    checkTextMap(s.outerQuestions, base, 82, v > 61);
    EXPECT_EQ(s.woPictureName, v > 63 ? sv(base, 83) : QString());
    checkReportRows(s.reportRows, base, 85, v);
}

// defaultFlag reads 1 from files up to version 48 and 0 after. Texts stored later fall back to
// their defaults: door type "Both" before 27, opening "Open In" before 48.
void checkDoorSystem(const CDoorSystemObject& s, int base, std::int32_t v) {
    SCOPED_TRACE("door system");
    EXPECT_EQ(s.defaultFlag, v > 48 ? 0 : 1);
    EXPECT_EQ(s.notes, sv(base, 2));
    EXPECT_EQ(s.name, sv(base, 3));
    EXPECT_EQ(s.antiFingerTrap, 1);
    const double d[] = {s.antiFingerTrapJamAdjustment,
                        s.beadHeightAdjustment,
                        s.beadWidthAdjustment,
                        s.topGlassHeight,
                        s.bottomGlassHeight,
                        s.fullGlassHeight,
                        s.hBarCuttingAdjustment,
                        s.vBarCuttingAdjustment,
                        s.hingeLockStile,
                        s.midRailFromBottom,
                        s.midRailFromStile,
                        s.singleDoorGlassWidth,
                        s.doubleDoorGlassWidth,
                        s.singleDoorRail,
                        s.doubleDoorRail,
                        s.singleDropDrip,
                        s.doubleDoorDrip};
    // Seventeen doubles at fields 5 to 21 are checked in one loop, indexed by field number minus
    // 5.
    for (int k = 5; k <= 21; ++k) EXPECT_EQ(d[k - 5], fv(base, k)) << k;
    EXPECT_EQ(s.midRailAdjustment, v > 29 ? fv(base, 22) : 0.0);
    const std::int32_t ints[] = {s.singleDoorLabour, s.singleDoorMidRailLabour, s.doubleDoorLabour,
                                 s.doubleDoorMidRailLabour};
    // The labour counts and default door glass are stored from version 8, and the four overlaps
    // from 9.
    for (int k = 23; k <= 26; ++k) EXPECT_EQ(ints[k - 23], v > 7 ? iv(base, k) : 0) << k;
    EXPECT_EQ(s.defaultDoorGlass, v > 7 ? sv(base, 27) : QString());
    const std::int32_t overlaps[] = {s.topOverlap, s.bottomOverlap, s.leftOverlap, s.rightOverlap};
    for (int k = 28; k <= 31; ++k) EXPECT_EQ(overlaps[k - 28], v > 8 ? iv(base, k) : 0) << k;
    EXPECT_EQ(s.lowThresholdBottomOverlap, v > 23 ? iv(base, 32) : 0);
    EXPECT_EQ(s.lockStrikeStileOverlap, v > 9 ? iv(base, 33) : 0);
    EXPECT_EQ(s.glassInsertWidth, v > 10 ? iv(base, 34) : 0);
    EXPECT_EQ(s.glassInsertHeight, v > 10 ? iv(base, 35) : 0);
    EXPECT_EQ(s.categories, v > 22 ? sv(base, 36) : QString());
    EXPECT_EQ(s.doorType, v > 26 ? sv(base, 37) : q("Both"));
    EXPECT_EQ(s.opening, v > 47 ? sv(base, 38) : q("Open In"));
    EXPECT_EQ(s.pictureName, v > 54 ? sv(base, 39) : QString());
    // Eleven members, each paired with its thickness field. listOf gives each member's list field
    // in the same order: top rail thickness 40 with list 46, antiFingerTrapJam thickness 66 with
    // list 72.
    const std::pair<const CDoorSystemObject::Member*, int> members[] = {
        {&s.topRail, 40},          {&s.bottomRail, 41}, {&s.midRail, 42}, {&s.hingeStile, 49}, {&s.lockStile, 50},
        {&s.strikeStile, 51},      {&s.hBar, 58},       {&s.vBar, 59},    {&s.bead, 64},       {&s.drip, 65},
        {&s.antiFingerTrapJam, 66}};
    const int listOf[] = {46, 47, 48, 55, 56, 57, 62, 63, 70, 71, 72};
    for (int m = 0; m < 11; ++m) {
        EXPECT_EQ(members[m].first->thickness, iv(base, members[m].second)) << m;
        checkList(members[m].first->materials, base, listOf[m]);
    }
    checkTextMap(s.generalQuestions, base, 73, true);
    EXPECT_EQ(s.lengthRules, sv(base, 74));
    checkTextMap(s.doorQuestions, base, 75, true);
    checkQuestions(s.pieceQuestions, s.lengthQuestions, base, 76, v);
    checkRuleList(s.attachmentRules, base, 80, 50, v);
    checkReportRows(s.reportRows, base, 82, v);
    // Pieces per glass is stored from version 14 and low thresholds from 39. Their material list
    // comes from 40 and their mid-rail adjustment from 88.
    if (v > 13) checkList(s.piecesPerGlass, base, 84);
    if (v > 38) {
        EXPECT_EQ(s.lowThresholds.counter, iv(base, 86));
        ASSERT_EQ(s.lowThresholds.map.size(), 1u);
        const auto& lt = rec(s.lowThresholds.map, std::to_string(iv(base, 86)).c_str());
        EXPECT_EQ(lt.type, sv(base, 86) + "t");
        EXPECT_EQ(lt.label, sv(base, 86) + "l");
        EXPECT_EQ(lt.thickness, fv(base, 90));
        EXPECT_EQ(lt.frameAdjustment, fv(base, 91));
        EXPECT_EQ(lt.overlap, fv(base, 92));
        EXPECT_EQ(lt.midRailAdjustment, v > 87 ? fv(base, 93) : 0.0);
        if (v > 39) checkList(lt.materials, base, 94);
    }
}

// Opening, threshold and roller texts are stored from version 79. Older reads give "Open Out",
// "Normal" and "Standard".
void checkFoldingDoorSystem(const CFoldingDoorSystemObject& s, int base, std::int32_t v) {
    SCOPED_TRACE("folding door system");
    EXPECT_EQ(s.defaultFlag, v > 48 ? 0 : 1);
    EXPECT_EQ(s.notes, sv(base, 2));
    EXPECT_EQ(s.name, sv(base, 3));
    EXPECT_EQ(s.opening, v > 78 ? sv(base, 4) : q("Open Out"));
    EXPECT_EQ(s.threshold, v > 78 ? sv(base, 5) : q("Normal"));
    EXPECT_EQ(s.roller, v > 78 ? sv(base, 6) : q("Standard"));
    const double d[] = {s.topOverlap, s.bottomOverlap, s.reservedDouble1, s.reservedDouble2, s.reservedDouble3};
    for (int k = 7; k <= 11; ++k) EXPECT_EQ(d[k - 7], fv(base, k)) << k;
    EXPECT_EQ(s.reservedText1, sv(base, 12));
    EXPECT_EQ(s.reservedText2, sv(base, 13));
    EXPECT_EQ(s.glassInsert, v > 41 ? fv(base, 14) : 0.0);
    EXPECT_EQ(s.reservedText3, v > 42 ? sv(base, 15) : QString());
    const double labour[] = {s.outerLabour, s.panelLabour, s.slLabour, s.dlLabour,
                             s.mlLabour,    s.lLabour,     s.eLabour,  s.cillLabour};
    // Labour fields 16 to 20 are stored from version 45 and 21 to 23 from 46. So v = 45 expects
    // the first five set and the last three at 0.
    for (int k = 16; k <= 23; ++k) EXPECT_EQ(labour[k - 16], v > (k <= 20 ? 44 : 45) ? fv(base, k) : 0.0) << k;
    EXPECT_EQ(s.panelGlass, v > 44 ? sv(base, 24) : QString());
    EXPECT_EQ(s.styleLengthRuleCategory, v > 83 ? sv(base, 25) : QString());
    EXPECT_EQ(s.outerCutting, v > 49 ? sv(base, 26) : QString());
    EXPECT_EQ(s.pictureName, v > 51 ? sv(base, 27) : QString());
    EXPECT_EQ(s.heightCutTopAdjustment, v > 46 ? fv(base, 28) : 0.0);
    EXPECT_EQ(s.heightCutBottomAdjustment, v > 46 ? fv(base, 29) : 0.0);
    // Folding-door outer thicknesses are whole numbers at every version, unlike the sliding
    // systems, which use thicknessOf.
    EXPECT_EQ(s.outer.topWidthThickness, iv(base, 30));
    EXPECT_EQ(s.outer.bottomWidthThickness, iv(base, 31));
    EXPECT_EQ(s.outer.heightThickness, iv(base, 32));
    checkList(s.outer.topWidthMaterials, base, 37);
    checkList(s.outer.bottomWidthMaterials, base, 38);
    checkList(s.outer.perBoxMaterials, base, 39);
    checkList(s.outer.heightMaterials, base, 40);
    // Eleven leaf blocks from field 50 in steps of 10. The last, sl, uses fields 150 to 157, and
    // the rails follow at 200.
    const LeafMemberBlock* blocks[] = {&s.h, &s.f, &s.r, &s.e, &s.l, &s.ms, &s.ml, &s.ds, &s.dl, &s.ss, &s.sl};
    for (int b = 0; b < 11; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        const LeafMemberBlock& m = *blocks[b];
        const int k = 50 + 10 * b;
        const double f[] = {m.overlap,       m.glassInsert,      m.railInsert,
                            m.midRailInsert, m.bottomRailInsert, m.totalWidthThickness};
        for (int j = 0; j < 6; ++j) EXPECT_EQ(f[j], fv(base, k + j)) << j;
        checkList(m.lengthMaterials, base, k + 6);
        checkList(m.pieceMaterials, base, k + 7);
    }
    const double rails[] = {s.rails.topRailThickness, s.rails.bottomRailThickness, s.rails.midRailThickness,
                            s.rails.midRailFromBottom, s.rails.midRailFromStile};
    for (int k = 200; k <= 204; ++k) EXPECT_EQ(rails[k - 200], fv(base, k)) << k;
    checkList(s.rails.topRailMaterials, base, 205);
    checkList(s.rails.bottomRailMaterials, base, 206);
    checkList(s.rails.midRailMaterials, base, 207);
    const double beads[] = {s.beads.insertHeight, s.beads.insertWidth, s.beads.totalWidthThickness,
                            s.beads.totalHeightThickness};
    for (int k = 210; k <= 213; ++k) EXPECT_EQ(beads[k - 210], fv(base, k)) << k;
    checkList(s.beads.materials.width, base, 214);
    checkList(s.beads.materials.perBox, base, 215);
    checkList(s.beads.materials.height, base, 216);
    checkQuestions(s.pieceQuestions, s.lengthQuestions, base, 220, v);
    checkRuleList(s.attachmentRules, base, 222, 10, v);
    // Style rules are stored from version 44 and style length rules from 78. Style pictures and
    // availability follow from 77.
    checkRuleList(s.styleRules, base, 223, 30, v, v > 43);
    checkRuleList(s.styleLengthRules, base, 224, 50, v, v > 77);
    checkReportRows(s.reportRows, base, 225, v);
    checkTextMap(s.stylePictures, base, 226, v > 76);
    checkTextMap(s.styleAvailability, base, 227, v > 76);
}

// Keys of the twelve u-value records of newer window systems. The counter of 30 equals the highest
// key.
const char* const kUValueKeys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "18", "19", "30"};

// The width, per-box and height lists use three consecutive numbers from k.
void checkFrameLists(const FrameLists& l, int base, int k) {
    checkList(l.width, base, k);
    checkList(l.perBox, base, k + 1);
    checkList(l.height, base, k + 2);
}

// A value of row k of a gated field: its value when stored, else the default.
double fAt(int base, int k, bool stored) { return stored ? fv(base, k) : 0.0; }
std::int32_t iAt(int base, int k, bool stored) { return stored ? iv(base, k) : 0; }

// The window system uses base 6000, so field 5 reads as the name "s6005". Category texts and
// pictures at fields 11 to 18 are stored from version 38.
void checkWindowSystem(const CSystemObject& s, int base, std::int32_t v) {
    SCOPED_TRACE("window system");
    EXPECT_EQ(s.defaultFlag, v > 48 ? 0 : 1);
    EXPECT_EQ(s.fixType, 0);
    EXPECT_EQ(s.casementType, 2);
    EXPECT_EQ(s.systemType, 1);
    EXPECT_EQ(s.name, sv(base, 5));
    EXPECT_EQ(s.notes, sv(base, 6));
    EXPECT_EQ(s.colour, sv(base, 7));
    EXPECT_EQ(s.category1, v > 5 ? sv(base, 8) : QString());
    EXPECT_EQ(s.category2, v > 5 ? sv(base, 9) : QString());
    EXPECT_EQ(s.pictureName, q("SysPic6.bmp"));
    const QString cats[] = {s.outerCategory,   s.outerCategoryPicture,   s.ventCategory,    s.ventCategoryPicture,
                            s.transomCategory, s.transomCategoryPicture, s.mullionCategory, s.mullionCategoryPicture};
    for (int k = 11; k <= 18; ++k) EXPECT_EQ(cats[k - 11], v > 37 ? sv(base, k) : QString()) << k;

    EXPECT_EQ(s.outer.labour, fv(base, 19));
    EXPECT_EQ(s.outer.defaultGlass, sv(base, 20));
    EXPECT_EQ(s.outer.widthThickness, iv(base, 21));
    EXPECT_EQ(s.outer.heightThickness, iv(base, 22));
    checkFrameLists(s.outer.materials, base, 26);

    EXPECT_EQ(s.vent.labour, fv(base, 29));
    EXPECT_EQ(s.vent.dummyLabour, fv(base, 30));
    EXPECT_EQ(s.vent.defaultGlass, sv(base, 31));
    // Old files held these dimensions as whole numbers.
    const auto dim = [&](int k, std::int32_t asIntUpTo) { return v > asIntUpTo ? fv(base, k) : iv(base, k); };
    // dim(k, n) gives the double from versions above n and the whole number otherwise. The vent
    // overlap thus reads 6032 at v = 31 and 6032.25 at v = 32.
    EXPECT_EQ(s.vent.overlap, dim(32, 31));
    EXPECT_EQ(s.vent.widthThickness, iv(base, 33));
    EXPECT_EQ(s.vent.heightThickness, iv(base, 34));
    checkFrameLists(s.vent.materials, base, 38);
    if (v > 64) checkList(s.vent.dummyPerBox, base, 42);

    EXPECT_EQ(s.rebateChanger.labour, fv(base, 43));
    EXPECT_EQ(s.rebateChanger.overlap, dim(44, 31));
    EXPECT_EQ(s.rebateChanger.widthThickness, iv(base, 45));
    EXPECT_EQ(s.rebateChanger.heightThickness, iv(base, 46));
    EXPECT_EQ(s.rebateChanger.defaultSelection, iAt(base, 47, v > 20));
    checkFrameLists(s.rebateChanger.materials, base, 51);

    EXPECT_EQ(s.rcVent.labour, fAt(base, 54, v > 25));
    // The rebate-changer vent exists from version 26. Its overlap becomes a double only above 32.
    EXPECT_EQ(s.rcVent.overlap, v > 25 ? dim(55, 32) : 0.0);
    EXPECT_EQ(s.rcVent.widthThickness, iAt(base, 56, v > 25));
    EXPECT_EQ(s.rcVent.heightThickness, iAt(base, 57, v > 25));
    EXPECT_EQ(s.rcVent.reservedInt, iAt(base, 58, v > 25));
    if (v > 25) checkFrameLists(s.rcVent.materials, base, 62);

    // Z-transom fields are stored from version 80. The bottom width and its list come from 81, and
    // the insert from 82.
    const auto& z = s.rcZTransom;
    EXPECT_EQ(z.labour, fAt(base, 65, v > 79));
    EXPECT_EQ(z.overlap, fAt(base, 66, v > 79));
    EXPECT_EQ(z.insert, fAt(base, 67, v > 81));
    EXPECT_EQ(z.topWidthThickness, iAt(base, 68, v > 79));
    EXPECT_EQ(z.bottomWidthThickness, iAt(base, 69, v > 80));
    EXPECT_EQ(z.heightThickness, iAt(base, 70, v > 79));
    EXPECT_EQ(z.reservedInt, iAt(base, 71, v > 79));
    if (v > 79) {
        checkList(z.topWidth, base, 76);
        if (v > 80) checkList(z.bottomWidth, base, 77);
        checkList(z.perBox, base, 78);
        checkList(z.height, base, 79);
    }

    EXPECT_EQ(s.pivotTransfer.labour, fv(base, 80));
    EXPECT_EQ(s.pivotTransfer.overlap, iv(base, 81));
    EXPECT_EQ(s.pivotTransfer.hingeThickness, iAt(base, 82, v > 15));
    EXPECT_EQ(s.pivotTransfer.widthThickness, iv(base, 83));
    EXPECT_EQ(s.pivotTransfer.heightThickness, iv(base, 84));
    checkFrameLists(s.pivotTransfer.materials, base, 88);

    // Each bead block holds labour at k and four integers at k + 1 to k + 4, with its lists from
    // list. The Z-transom bead is stored only from version 80.
    const std::tuple<const CSystemObject::BeadMemberBlock*, int, int, bool> beads[] = {
        {&s.ventBead, 91, 99, true}, {&s.fixedGlassBead, 102, 110, true}, {&s.zTransomBead, 113, 124, v > 79}};
    for (const auto& [b, k, list, stored] : beads) {
        SCOPED_TRACE("bead block " + std::to_string(k));
        EXPECT_EQ(b->labour, fAt(base, k, stored));
        EXPECT_EQ(b->insertHeight, iAt(base, k + 1, stored));
        EXPECT_EQ(b->insertWidth, iAt(base, k + 2, stored));
        EXPECT_EQ(b->widthThickness, iAt(base, k + 3, stored));
        EXPECT_EQ(b->heightThickness, iAt(base, k + 4, stored));
        if (stored) checkFrameLists(b->materials, base, list);
    }
    // The normal transom width and its list are stored from version 83.
    EXPECT_EQ(s.zTransomBead.normalTransomWidthThickness, iAt(base, 121, v > 82));
    if (v > 82) checkList(s.zTransomBead.normalTransomWidth, base, 123);

    // For mullion and transom, the total thickness becomes a double above version 33 and both
    // inserts above 32.
    for (const auto& [t, k] : {std::pair{&s.mullion, 127}, std::pair{&s.transom, 135}}) {
        SCOPED_TRACE("transom block " + std::to_string(k));
        EXPECT_EQ(t->labour, fv(base, k));
        EXPECT_EQ(t->totalThickness, dim(k + 1, 33));
        EXPECT_EQ(t->mitreInsert, dim(k + 2, 32));
        EXPECT_EQ(t->dummyInsert, dim(k + 3, 32));
        checkList(t->materials.inLength, base, k + 6);
        checkList(t->materials.inPiece, base, k + 7);
    }
    // The sp transom is stored from version 37 and the Z transom from 80. Both add an adjustment
    // field and keep their lists at k + 7 and k + 8.
    for (const auto& [t, k, stored] : {std::tuple{&s.spTransom, 143, v > 36}, std::tuple{&s.zTransom, 152, v > 79}}) {
        SCOPED_TRACE("extra transom block " + std::to_string(k));
        EXPECT_EQ(t->labour, fAt(base, k, stored));
        EXPECT_EQ(t->totalThickness, fAt(base, k + 1, stored));
        EXPECT_EQ(t->mitreInsert, fAt(base, k + 2, stored));
        EXPECT_EQ(t->dummyInsert, fAt(base, k + 3, stored));
        EXPECT_EQ(t->adjustment, fAt(base, k + 4, stored));
        if (stored) {
            checkList(t->materials.inLength, base, k + 7);
            checkList(t->materials.inPiece, base, k + 8);
        }
    }
    EXPECT_EQ(s.cill.labour, fv(base, 161));
    checkList(s.cill.materials.inLength, base, 164);
    checkList(s.cill.materials.inPiece, base, 165);

    EXPECT_EQ(s.door.labour, fv(base, 166));
    // The glass adjustment above the transom is stored from version 7.
    EXPECT_EQ(s.glassAdjustmentAboveTransom, iAt(base, 167, v > 6));
    EXPECT_EQ(s.door.outerAboveThickness, iv(base, 168));
    EXPECT_EQ(s.door.transomAboveThickness, iv(base, 169));
    EXPECT_EQ(s.door.bottomBelowThickness, iv(base, 170));
    checkList(s.door.outerAbove, base, 175);
    checkList(s.door.transomAbove, base, 176);
    checkList(s.door.bottomBelow, base, 177);
    if (v > 75) checkList(s.door.side, base, 178);

    EXPECT_EQ(s.fixedGlassInsert.height, fv(base, 179));
    EXPECT_EQ(s.fixedGlassInsert.width, fv(base, 180));
    // Vent and rebate-changer glass inserts are stored from version 12, Z-transom inserts from 80.
    EXPECT_EQ(s.ventGlassInsert.height, fAt(base, 181, v > 11));
    EXPECT_EQ(s.ventGlassInsert.width, fAt(base, 182, v > 11));
    EXPECT_EQ(s.rcGlassInsert.height, fAt(base, 183, v > 11));
    EXPECT_EQ(s.rcGlassInsert.width, fAt(base, 184, v > 11));
    EXPECT_EQ(s.zTransomGlassInsert.height, fAt(base, 185, v > 79));
    EXPECT_EQ(s.zTransomGlassInsert.width, fAt(base, 186, v > 79));
    // allowDummyTransomMullion reads 1 from files up to version 65 and 0 after. allowZTransom is 1
    // only from 80. The lip sizes are stored from 68.
    EXPECT_EQ(s.allowDummyTransomMullion, v > 65 ? 0 : 1);
    EXPECT_EQ(s.allowZTransom, v > 79 ? 1 : 0);
    EXPECT_EQ(s.lipWidth, fAt(base, 189, v > 67));
    EXPECT_EQ(s.lipHeight, fAt(base, 190, v > 67));

    // Above version 59 the twelve records sit under kUValueKeys with counter 30. Older reads give
    // keys 1 to 12, counter 12, joint codes from kJointCodes, and zero or empty values.
    EXPECT_EQ(s.uValues.counter, v > 59 ? 30 : 12);
    ASSERT_EQ(s.uValues.map.size(), 12u);
    for (int n = 0; n < 12; ++n) {
        if (v > 59) {
            const auto& u = rec(s.uValues.map, kUValueKeys[n]);
            EXPECT_EQ(u.frameUValue, fv(base, 300 + n));
            EXPECT_EQ(u.linearUValue, fv(base, 400 + n));
            EXPECT_EQ(u.condition, sv(base, 500 + n));
            EXPECT_EQ(u.jointCode, q("FMV"));
            EXPECT_EQ(u.pictureName, q("Sys6-UV") + kUValueKeys[n] + ".bmp");
        } else {  // five entries read: the table starts again, one per joint code
            const auto& u = rec(s.uValues.map, std::to_string(n + 1).c_str());
            EXPECT_EQ(u.jointCode, q(kJointCodes[n]));
            EXPECT_EQ(u.frameUValue, 0.0);
            EXPECT_TRUE(u.condition.isEmpty());
        }
    }
    EXPECT_EQ(s.systemReference, v > 24 ? sv(base, 193) : QString());
    EXPECT_EQ(s.lengthRules, sv(base, 194));
    checkTextMap(s.ventQuestions, base, 195, true);
    checkTextMap(s.outerQuestions, base, 196, true);
    checkTextMap(s.generalQuestions, base, 197, true);
    checkQuestions(s.pieceQuestions, s.lengthQuestions, base, 198, v);
    checkRuleList(s.attachmentRules, base, 202, 70, v);
    checkReportRows(s.reportRows, base, 204, v);
}

// Each system type has its own base: window 6000, door 4000, folding door 5000, secondary glazing
// 1000, patio 2000, vertical slider 3000.
void checkSystemFile(const CDocument& d, std::int32_t v) {
    const auto& doc = dynamic_cast<const CSystemDoc&>(d);
    EXPECT_EQ(doc.windowSystems.counter, 6);
    ASSERT_EQ(doc.windowSystems.map.size(), 1u);
    checkWindowSystem(rec(doc.windowSystems.map, "6"), 6000, v);

    EXPECT_EQ(doc.ventOuterLengthRules.counter, 2);
    ASSERT_EQ(doc.ventOuterLengthRules.map.size(), 2u);
    const auto& vent = rec(doc.ventOuterLengthRules.map, "1");
    EXPECT_EQ(vent.name, q("Vent rules"));
    EXPECT_EQ(vent.notes, q("casements"));
    EXPECT_EQ(vent.outerRules, 0);
    // singleRuleSelect is stored from version 53. Older reads give 0.
    EXPECT_EQ(vent.singleRuleSelect, v > 52 ? 1 : 0);
    EXPECT_EQ(vent.rules.counter, 2);
    checkRule(rec(vent.rules.map, "1"), 0, 300, 900, "LEFT HUNG", 25.5, 1200);
    checkRule(rec(vent.rules.map, "2"), 1, 450, 1500, "TOP HUNG", 40.25, 1800);
    checkLine(rec(vent.rules.map, "2").materials.map, "1", kLineA, v);
    const auto& outer = rec(doc.ventOuterLengthRules.map, "2");
    EXPECT_EQ(outer.name, q("Outer rules"));
    EXPECT_EQ(outer.outerRules, 1);
    EXPECT_EQ(outer.singleRuleSelect, 0);
    EXPECT_EQ(outer.rules.counter, 4);
    checkRule(rec(outer.rules.map, "1"), 1, 600, 2400, "OUTER", 60.0, 2400);

    EXPECT_EQ(doc.lengthRules.counter, 1);
    const auto& length = rec(doc.lengthRules.map, "1");
    EXPECT_EQ(length.name, q("Length rules"));
    EXPECT_EQ(length.notes, q("cuts"));
    EXPECT_EQ(length.rules.counter, 3);
    checkRule(rec(length.rules.map, "3"), 0, 100, 700, "TRANSOME", 12.0, 700);

    // Style length rule categories are stored from version 84. Before that the counter must be 0
    // and the map empty.
    if (v > 83) {
        EXPECT_EQ(doc.styleLengthRules.counter, 1);
        const auto& cat = rec(doc.styleLengthRules.map, "1");
        EXPECT_EQ(cat.name, q("Style lengths"));
        EXPECT_EQ(cat.reservedText1, q("sl-r1"));
        EXPECT_EQ(cat.reservedText2, q("sl-r2"));
        EXPECT_EQ(cat.rules.counter, 5);
        checkMatRule(rec(cat.rules.map, "5"), "FD:3L", 0, 1200, 1900, v);
    } else {
        EXPECT_EQ(doc.styleLengthRules.counter, 0);
        EXPECT_TRUE(doc.styleLengthRules.map.isEmpty());
    }

    // Empty system maps whose counters tell them apart.
    EXPECT_EQ(doc.doorSystems.counter, 3);
    // Folding-door systems appear from version 41, secondary glazing from 54, vertical sliders
    // from 56 and patio from 70.
    EXPECT_EQ(doc.foldingDoorSystems.counter, v > 40 ? 4 : 0);
    EXPECT_EQ(doc.secGlzSystems.counter, v > 53 ? 5 : 0);
    EXPECT_EQ(doc.patioSystems.counter, v > 69 ? 7 : 0);
    EXPECT_EQ(doc.verSldrSystems.counter, v > 55 ? 8 : 0);
    ASSERT_EQ(doc.doorSystems.map.size(), 1u);
    checkDoorSystem(rec(doc.doorSystems.map, "3"), 4000, v);
    EXPECT_EQ(doc.foldingDoorSystems.map.size(), v > 40 ? 1u : 0u);
    if (v > 40) checkFoldingDoorSystem(rec(doc.foldingDoorSystems.map, "4"), 5000, v);
    EXPECT_EQ(doc.secGlzSystems.map.size(), v > 53 ? 1u : 0u);
    EXPECT_EQ(doc.patioSystems.map.size(), v > 69 ? 1u : 0u);
    EXPECT_EQ(doc.verSldrSystems.map.size(), v > 55 ? 1u : 0u);
    if (v > 53) checkSlidingSystem(rec(doc.secGlzSystems.map, "5"), 1000, nullptr, v);
    if (v > 69) {
        const auto& patio = rec(doc.patioSystems.map, "7");
        checkSlidingSystem(patio, 2000, &patio, v);
    }
    if (v > 55) checkVerticalSliderSystem(rec(doc.verSldrSystems.map, "8"), 3000, v);

    // In the work-order flags every third index starting at 1 is 0 and the rest are 1. The
    // cutting-order flags alternate 0 and 1 from index 0.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(doc.workOrderFlags.flags[i], i % 3 == 1 ? 0 : 1) << i;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(doc.cuttingOrderFlags.flags[i], i % 2) << i;

    EXPECT_EQ(doc.customerTypes.counter, 2);
    const auto& trade = rec(doc.customerTypes.map, "1");
    EXPECT_EQ((QStringList{trade.customerType, trade.setupSurcharge, trade.lengthAdjustment, trade.pieceAdjustment,
                           trade.labourAdjustment, trade.glassAdjustment}),
              (QStringList{"Trade", "YES", "+010", "-005", "+002", "-001"}));
    EXPECT_EQ(rec(doc.customerTypes.map, "2").glassAdjustment, q("+004"));

    // External materials are stored from version 35 and report notes with their last number from
    // 36.
    if (v > 34) {
        EXPECT_EQ(doc.externalMaterials.counter, 4);
        checkLine(doc.externalMaterials.map, "4", kLineD, v);
    } else {
        EXPECT_TRUE(doc.externalMaterials.map.isEmpty());
    }
    EXPECT_EQ(doc.lastNoteNumber, v > 35 ? 2 : 0);
    EXPECT_EQ(doc.reportNotes.size(), v > 35 ? 2u : 0u);
    if (v > 35) {
        EXPECT_EQ(text(doc.reportNotes, "1"), q("Prices valid for 30 days"));
        EXPECT_EQ(text(doc.reportNotes, "2"), q("Delivery extra"));
    }

    // Glass rules are stored from version 58, replacement rules from 72, balance rules from 74
    // (their name from 75) and length-adjust rules from 85.
    if (v > 57) {
        EXPECT_EQ(doc.glassRules.counter, 1);
        const auto& cat = rec(doc.glassRules.map, "1");
        EXPECT_EQ(cat.name, q("Glass rules"));
        EXPECT_EQ(cat.notes, q("gaskets"));
        EXPECT_EQ(cat.rules.counter, 2);
        const auto& g = rec(cat.rules.map, "2");
        EXPECT_EQ(g.materialCode, q("G4"));
        EXPECT_EQ((std::array<int, 4>{g.widthInLength.counter, g.widthInPiece.counter, g.heightInLength.counter,
                                      g.heightInPiece.counter}),
                  (std::array<int, 4>{1, 2, 3, 4}));
        checkLine(g.widthInLength.map, "1", kLineA, v);
        checkLine(g.widthInPiece.map, "2", kLineC, v);
        checkLine(g.heightInLength.map, "3", kLineB, v);
        checkLine(g.heightInPiece.map, "4", kLineD, v);
    } else {
        EXPECT_TRUE(doc.glassRules.map.isEmpty());
    }
    if (v > 71) {
        EXPECT_EQ(doc.replacementRules.counter, 2);
        checkMatRule(rec(doc.replacementRules.map, "2"), "Swap bead", 0, 350, 650, v);
    } else {
        EXPECT_TRUE(doc.replacementRules.map.isEmpty());
    }
    if (v > 73) {
        EXPECT_EQ(doc.balanceRules.counter, 1);
        const auto& b = rec(doc.balanceRules.map, "1");
        EXPECT_EQ(b.ruleName, v > 74 ? q("Light sash") : QString());
        EXPECT_EQ(b.balanceMaterial, q("BAL1 - Balance 1"));
        EXPECT_EQ(b.minLength, 300.0);
        EXPECT_EQ(b.maxLength, 1200.5);
        EXPECT_EQ(b.minWeight, 4.25);
        EXPECT_EQ(b.maxWeight, 9.75);
    } else {
        EXPECT_TRUE(doc.balanceRules.map.isEmpty());
    }
    if (v > 84) {
        EXPECT_EQ(doc.lengthAdjustRules.counter, 1);
        const auto& cat = rec(doc.lengthAdjustRules.map, "1");
        EXPECT_EQ(cat.name, q("Length adjust"));
        EXPECT_EQ(cat.notes, q("by width"));
        EXPECT_EQ(cat.rules.counter, 1);
        const auto& r = rec(cat.rules.map, "1");
        EXPECT_EQ(r.type, q("OUTER WIDTH"));
        EXPECT_EQ(r.multiplyBy, 0.5);
        EXPECT_EQ(r.materials.counter, 2);
        checkLine(r.materials.map, "2", kLineB, v);
    } else {
        EXPECT_TRUE(doc.lengthAdjustRules.map.isEmpty());
    }
}

// -------------------------------------------------------------- library

void checkDoor(const CDoorOrderObject& d, std::int32_t ov, std::int32_t sys) {
    EXPECT_EQ(d.unequalDoor, 1);
    EXPECT_EQ(d.overrideMidRail, 0);
    EXPECT_EQ(d.overrideDefault, 1);
    EXPECT_EQ(d.doorType, 5);
    EXPECT_EQ(d.inPieceQuestions.counter, 41);
    EXPECT_EQ(d.inLengthQuestions.counter, 42);
    const std::vector<std::int32_t> ints = {d.width,
                                            d.height,
                                            d.widthFromLeft,
                                            d.midRailFromBottom,
                                            d.verticalSectionsRight,
                                            d.verticalSectionsLeft,
                                            d.horizontalSectionsBottom,
                                            d.horizontalSectionsTop,
                                            d.bottomRail,
                                            d.midRail,
                                            d.quantity,
                                            d.topRail,
                                            d.labour,
                                            d.midRailInDoor,
                                            d.midRailFromFrame,
                                            d.hingeStile,
                                            d.lockStile,
                                            d.strikeStile,
                                            d.horizontalBarSize,
                                            d.verticalBarSize,
                                            d.topOverlap,
                                            d.bottomOverlap,
                                            d.leftOverlap,
                                            d.rightOverlap,
                                            d.leafOverlap};
    // Twenty-five integers are compared as one vector, in the order of the list above.
    EXPECT_EQ(ints, (std::vector<std::int32_t>{900,  2050, 450, 1000, 2,  3,  4,  1,  120, 90, 1,  80, 7,
                                               1050, 1100, 65,  75,   85, 35, 45, 11, 12,  13, 14, 15}));
    // Left-leaf fields are offsets from 1000 and right-leaf fields from 2000. The first, a middle
    // and the last slot of each array are spot-checked.
    for (const auto& [leaf, base] : {std::pair{&d.leftLeaf, 1000}, std::pair{&d.rightLeaf, 2000}}) {
        EXPECT_EQ(leaf->verticalCount, base);
        EXPECT_EQ(leaf->horizontalCount, base + 1);
        EXPECT_EQ(leaf->midRailIndex, base + 2);
        EXPECT_EQ(leaf->verticalFromFrame[0], base + 3);
        EXPECT_EQ(leaf->verticalInDoor[0], base + 7);
        EXPECT_EQ(leaf->horizontalFromFrame[0], base + 11);
        EXPECT_EQ(leaf->horizontalInDoor[4], base + 20);
        EXPECT_EQ(leaf->reserved, base + 21);
    }
    EXPECT_EQ(d.additionalNotes, q("Door notes"));
    EXPECT_EQ(d.systemName, q("Door System"));
    EXPECT_EQ(d.doorNumber, q("2"));
    EXPECT_EQ(d.reservedText, q("door-r1"));
    EXPECT_EQ(d.doorGlass, q("G6 - door glass"));
    EXPECT_EQ(d.doorTypeText, q("Stable door"));
    EXPECT_EQ(d.fixType, q("Fixed"));
    EXPECT_EQ(d.colour, q("Rosewood"));
    EXPECT_EQ(d.handleColour, ov > 25 ? q("Satin") : q("Default"));
    EXPECT_EQ(d.hingeColour, ov > 25 ? q("Steel") : q("Default"));
    EXPECT_EQ(d.lowThresholdType, q("Low Threshold Type 1"));
    EXPECT_EQ(d.frameThickness, 68.5);
    EXPECT_EQ(d.frameAdjustment, -3.25);
    EXPECT_EQ(d.bottomOverlapCopy, 14.75);
    EXPECT_EQ(text(d.generalAnswers, "Door GQ"), q("door general"));
    EXPECT_EQ(text(d.doorAnswers, "Door DQ"), q("door answer"));
    checkInPieceQuestion(d.inPieceQuestions.map, "41", "Letter plate?", "NO,YES", 0, 1);
    checkInLengthQuestion(d.inLengthQuestions.map, "42", "Weather bar?", "YES,NO", {1, 0, 0, 1, 1}, 25, 1, -1.5, sys);
}

// Older items stored shorter pane records; the rest of each reads as zero.
void checkPaneWords(const PaneRecord& p, std::int32_t base, std::size_t stored) {
    // Flattens the pane to kInts words. Words from stored onward must be 0, words 11 and 12 hold 2
    // and 1, and every other word is base + k. With base 100 and stored 47, word 5 is 105 and
    // words 47 onward are 0.
    std::array<std::int32_t, PaneRecord::kInts> words{};
    p.toInts(words.data());
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::int32_t expected = k >= stored ? 0 : k == 11 ? 2 : k == 12 ? 1 : base + static_cast<std::int32_t>(k);
        EXPECT_EQ(words[k], expected) << "pane word " << k + 1;
    }
}

// item is the design item version, ov the order version and sys the system version the design is
// read against.
void checkDesign(const CT9Object& t, std::int32_t item, std::int32_t ov, std::int32_t sys) {
    // As read from the fixture, or as rewritten.
    EXPECT_TRUE(t.itemVersion == item || t.itemVersion == kDesignItemVersion) << t.itemVersion;
    EXPECT_EQ((std::vector<std::int32_t>{t.width, t.height, t.mullionCount, t.transomCount, t.paneCount, t.frozen,
                                         t.drawnFrameWidth, t.drawnOverallHeight, t.drawnFrameHeight}),
              (std::vector<std::int32_t>{1800, 1500, 1, 1, 4, 1, 360, 300, 280}));
    const auto& ms = CT9Object::at(t.mullionSegments, 0);
    EXPECT_EQ((std::array<int, 5>{ms.present, ms.x1, ms.y1, ms.x2, ms.y2}), (std::array<int, 5>{1, 10, 20, 10, 220}));
    const auto& ts = CT9Object::at(t.transomSegments, 1);
    EXPECT_EQ((std::array<int, 5>{ts.present, ts.x1, ts.y1, ts.x2, ts.y2}), (std::array<int, 5>{1, 30, 40, 330, 40}));
    EXPECT_EQ(CT9Object::at(t.transomSegments, 0).present, 0);
    // Pane records hold 51 words from item version 16, 49 from 10 and 47 before.
    const std::size_t paneInts = item >= 16 ? 51 : item >= 10 ? 49 : 47;
    checkPaneWords(CT9Object::at(t.panes, 0), 100, paneInts);
    checkPaneWords(CT9Object::at(t.panes, 3), 200, paneInts);
    // Frozen panes are checked word by word from item version 4. For version 3 and below only
    // their kind, fill and number fields are checked.
    if (item > 3) {
        checkPaneWords(CT9Object::at(t.frozenPanes, 1), 300, paneInts);
    } else {
        EXPECT_EQ(CT9Object::at(t.frozenPanes, 0).kind, 1);
        EXPECT_EQ(CT9Object::at(t.frozenPanes, 1).fill, 6);
        EXPECT_EQ(CT9Object::at(t.frozenPanes, 1).number, 2);
        EXPECT_EQ(CT9Object::at(t.frozenPanes, 2).fill, 4);
    }
    EXPECT_EQ(CT9Object::at(t.panes, 1).kind, 0);
    EXPECT_EQ((std::array<int, 16>{t.frameRect.left, t.frameRect.top, t.frameRect.right, t.frameRect.bottom,
                                   t.cillRect.left, t.cillRect.top, t.cillRect.right, t.cillRect.bottom,
                                   t.frozenFrameRect.left, t.frozenFrameRect.top, t.frozenFrameRect.right,
                                   t.frozenFrameRect.bottom, t.frozenCillRect.left, t.frozenCillRect.top,
                                   t.frozenCillRect.right, t.frozenCillRect.bottom}),
              (std::array<int, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    const auto& msec = CT9Object::at(t.mullionSections, 0);
    EXPECT_EQ((std::vector<int>{msec.present, msec.line, msec.first, msec.last, msec.x1, msec.y1, msec.x2, msec.y2,
                                msec.position, msec.length, msec.number, msec.endType, msec.thickness,
                                msec.thicknessDiffers}),
              (std::vector<int>{1, 1, 0, 1, 180, 0, 180, 280, 900, 1300, 1, 1, 64, 0}));
    const auto& tsec = CT9Object::at(t.transomSections, 0);
    EXPECT_EQ(tsec.position, 700);
    EXPECT_EQ(tsec.length, 900);
    EXPECT_EQ(tsec.thicknessDiffers, 1);
    EXPECT_EQ((std::vector<std::int32_t>{t.addOnWidth, t.cill, t.casementType, t.quantity, t.inLengthMaterials.counter,
                                         t.inPieceMaterials.counter, t.mullionSectionCount, t.transomSectionCount,
                                         t.doors.counter}),
              (std::vector<std::int32_t>{70, 150, 2, 3, 5, 6, 1, 1, 2}));
    // Flags gated by item version: dummy vent from 5, Z transom from 17, lip from 14.
    EXPECT_EQ((std::array<int, 8>{t.dummyVent, t.ventRC, t.zTransom, t.rcFixed, t.addOnRight, t.addOnTop, t.addOnLeft,
                                  t.addLip}),
              (std::array<int, 8>{item > 4 ? 1 : 0, 0, item > 16 ? 1 : 0, 0, 1, 0, 1, item > 13 ? 1 : 0}));
    EXPECT_EQ(t.reservedDouble1, 0.25);
    EXPECT_EQ(t.reservedDouble2, 0.75);
    EXPECT_EQ(t.cillWidthAddition, 35.5);
    EXPECT_EQ(t.minimumGlassArea, 0.45);
    // The handle and hinge colours are stored from item version 19. Older reads give "Default".
    EXPECT_EQ((QStringList{t.systemName, t.addOnMaterial, t.cillMaterial, t.pictureName, t.secondPictureName,
                           t.reservedText1, t.reservedText2, t.colour, t.handleColour, t.hingeColour, t.reservedText3,
                           t.defaultFixedGlass, t.defaultVentGlass, t.reference, t.cutStyle}),
              (QStringList{"Casement 70", "ADD70 - Add-on", "CILL150 - Cill", "BMP1-1", "BMPRA1-1", "t9-r1", "t9-r2",
                           "Anthracite", item > 18 ? "Gold" : "Default", item > 18 ? "Black" : "Default", "t9-r3",
                           "G4 - fixed", "G4T - vent", "Kitchen", "FHLM"}));
    EXPECT_EQ(t.breakHeightFlag, 1);
    EXPECT_EQ(t.breakHeights[0], 500);
    EXPECT_EQ(t.breakHeights[4], 1600);
    EXPECT_EQ(t.breakHeights[5], 0);
    // The extension gap is stored from item version 2.
    EXPECT_EQ(t.extensionGap, item > 1 ? 12 : 0);
    // Georgian bars and the per-row and per-column arrays are stored from item version 6.
    // Frame-only and the reference pane follow from 13 and the per-pane positions from 8.
    if (item > 5) {
        EXPECT_EQ((std::array<int, 5>{t.georgianOn, t.georgianVerticalCount, t.georgianHorizontalCount,
                                      t.georgianThickness, t.georgianFrameOnly}),
                  (std::array<int, 5>{1, 2, 3, 25, item > 12 ? 1 : 0}));
        EXPECT_EQ(t.georgianReferencePane, item > 12 ? q("FG2") : QString());
        EXPECT_EQ(t.georgianVerticalBars[0].position, 0.5);
        EXPECT_EQ(t.georgianVerticalBars[0].mark, 1.5);
        EXPECT_EQ(t.georgianVerticalBars[19].mark, 39.5);
        EXPECT_EQ(t.georgianHorizontalBars[0].position, 1000.5);
        const std::array<double, 20>* arrays[] = {&t.rowMemberThickness, &t.columnMemberThickness, &t.rowLeftOffset,
                                                  &t.columnTopOffset,    &t.rowGlassInset,         &t.columnGlassInset};
        for (int a = 0; a < 6; ++a) {
            // Array a holds a*100 + i + 0.25 at index i, so the third array's last slot is 219.25.
            EXPECT_EQ((*arrays[a])[0], a * 100 + 0.25) << a;
            EXPECT_EQ((*arrays[a])[19], a * 100 + 19.25) << a;
        }
        if (item > 7) {
            ASSERT_GE(t.paneVerticalPositions.size(), 2u);
            ASSERT_GE(t.paneHorizontalPositions.size(), 2u);
            EXPECT_EQ(t.paneVerticalPositions[0][0], 0.125);
            EXPECT_EQ(t.paneVerticalPositions[1][19], 119.125);
            EXPECT_EQ(t.paneHorizontalPositions[1][0], 10100.125);
        }
    } else {
        EXPECT_EQ(t.georgianOn, 0);
        EXPECT_EQ(t.georgianVerticalBars[0].mark, 0.0);
        EXPECT_EQ(t.columnGlassInset[0], 0.0);
    }
    // Additional labour is stored from item version 12 and the u-value list from 15.
    EXPECT_EQ(t.additionalLabour, item > 11 ? 3.0 : 0.0);
    EXPECT_EQ(t.uValues.counter, item > 14 ? 2 : 0);
    EXPECT_EQ(text(t.generalAnswers, "T9 GQ"), q("t9 general"));
    EXPECT_EQ(text(t.ventAnswers, "T9 VQ"), q("t9 vent"));
    EXPECT_EQ(text(t.outerAnswers, "T9 OQ"), q("t9 outer"));
    checkInPieceQuestion(t.inPieceQuestions, "1", "Trickle vent?", "YES,NO", 1, 2);
    checkInLengthQuestion(t.inLengthQuestions, "2", "Cover strip?", "NO,YES", {0, 1, 0, 1, 1}, 30, 2, 2.5, sys);
    checkLine(t.inLengthMaterials.map, "5", kLineB, sys);
    checkLine(t.inPieceMaterials.map, "6", kLineC, sys);

    ASSERT_EQ(t.cutLengths.size(), 1u);
    const auto& cut = rec(t.cutLengths, "Mullion - M1");
    EXPECT_EQ(cut.memberName, q("Mullion - M1"));
    EXPECT_EQ((std::vector<std::int32_t>{cut.length, cut.position, cut.endType, cut.kind, cut.number, cut.thickness,
                                         cut.reserved, cut.materials.counter}),
              (std::vector<std::int32_t>{1180, 600, 2, 1, 1, 64, 909, 3}));
    std::array<std::int32_t, CutBlock::kInts> block{};
    cut.cut.toInts(block.data());
    // Cut blocks hold 15 words from order version 24, 12 from 7 and 10 before. A stored word k
    // reads 300 + k, and the rest read 0.
    const std::size_t blockInts = ov >= 24 ? 15 : ov >= 7 ? 12 : 10;
    for (std::size_t k = 0; k < block.size(); ++k)
        EXPECT_EQ(block[k], k < blockInts ? 300 + static_cast<int>(k) : 0) << "cut word " << k;
    checkLine(cut.materials.map, "3", kLineA, sys);

    ASSERT_EQ(t.doors.map.size(), 1u);
    checkDoor(rec(t.doors.map, "2"), ov, sys);

    if (item <= 3) {  // made from the frozen panes while reading
        // Four records result: vent (kind 1), door (kind 3, the door's glass in every leaf), dummy
        // (kind 2) and fixed (kind 0). Every one has category "Glass".
        ASSERT_EQ(t.glass.size(), 4u);
        const auto& vent = rec(t.glass, "0");
        EXPECT_EQ(vent.kind, 1);
        EXPECT_EQ(vent.glass, q("G4T - vent"));
        EXPECT_EQ(vent.category, q("Glass"));
        const auto& doorGlass = rec(t.glass, "1");
        EXPECT_EQ(doorGlass.kind, 3);
        EXPECT_TRUE(doorGlass.glass.isEmpty());
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(doorGlass.leafGlass[k], q("G6 - door glass")) << k;
            EXPECT_EQ(doorGlass.leafCategory[k], q("Glass")) << k;
        }
        const auto& dummy = rec(t.glass, "2");
        EXPECT_EQ(dummy.kind, 2);
        EXPECT_EQ(dummy.glass, q("G4T - vent"));
        EXPECT_EQ(dummy.category, q("Glass"));
        const auto& fixed = rec(t.glass, "3");
        EXPECT_EQ(fixed.kind, 0);
        EXPECT_EQ(fixed.glass, q("G4 - fixed"));
        EXPECT_EQ(fixed.category, q("Glass"));
        EXPECT_EQ(fixed.setByHand, 0);
    } else {
        // Newer designs store two records set by hand, each with its own leaf texts. uGlass is 1.2
        // + kind, so 1.2 and 4.2.
        ASSERT_EQ(t.glass.size(), 2u);
        for (const auto& [key, kind, glass] : {std::tuple{"0", 0, "G4 - fixed"}, std::tuple{"1", 3, ""}}) {
            const auto& g = rec(t.glass, key);
            EXPECT_EQ(g.kind, kind);
            EXPECT_EQ(g.setByHand, 1);
            EXPECT_EQ(g.glass, q(glass));
            EXPECT_EQ(g.category, q("Glass"));
            EXPECT_EQ((QStringList{g.leafGlass[0], g.leafGlass[1], g.leafGlass[2], g.leafGlass[3]}),
                      (QStringList{"LT glass", "LB glass", "RT glass", "RB glass"}));
            EXPECT_EQ((QStringList{g.leafCategory[0], g.leafCategory[1], g.leafCategory[2], g.leafCategory[3]}),
                      (QStringList{"LT cat", "LB cat", "RT cat", "RB cat"}));
            EXPECT_EQ(g.uGlass, 1.2 + kind);
        }
    }
    // Designs up to item version 14 carry no u-values, so the check ends here with an empty map.
    if (item <= 14) {
        EXPECT_TRUE(t.uValues.map.isEmpty());
        return;
    }
    ASSERT_EQ(t.uValues.map.size(), 1u);
    const auto& u = rec(t.uValues.map, "2");
    EXPECT_EQ(u.frameUValue, 1.6);
    EXPECT_EQ(u.linearUValue, 0.08);
    EXPECT_EQ(u.condition, q("Standard"));
    EXPECT_EQ(u.jointCode, q("FMV"));
    EXPECT_EQ(u.pictureName, q("Sys1-UV2.bmp"));
}

// The library holds one design under key "KIT001", with the design counter at 2.
void checkLibraryFile(const CDocument& d, std::int32_t item, std::int32_t ov, std::int32_t sys) {
    const auto& doc = dynamic_cast<const CLibraryDoc&>(d);
    EXPECT_EQ(doc.designCounter, 2);
    ASSERT_EQ(doc.designs.size(), 1u);
    const auto& lib = rec(doc.designs, "KIT001");
    EXPECT_EQ(lib.pictureName, q("LIBKIT001"));
    EXPECT_EQ(lib.description, q("Kitchen window"));
    checkDesign(lib.design, item, ov, sys);
}

// ---------------------------------------------------------------- table

struct FixtureCase {
    // One fixture file with how to open it and what to expect. The folder names the fixture and
    // its version.
    const char* folder;
    const char* fileName;
    // Versions the file's records read against when it is opened alone (the
    // files that carry a version set their own while they read).
    FileVersions held;
    std::int32_t version;  // as read (the customer material file has none: its document keeps 1)
    // make builds an empty document of the right class. check compares it with the values the
    // fixture was written with.
    std::function<std::unique_ptr<CDocument>()> make;
    std::function<void(const CDocument&)> check;
};

// Names a case in gtest output as folder/file instead of its raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.folder << '/' << c.fileName; }

// One factory per document class, so a case can hold it as a std::function.
template <class Doc>
std::unique_ptr<CDocument> make() {
    return std::make_unique<Doc>();
}

// The held versions of the files that carry their own version: they set them while they read.
const FileVersions kCurrent = FileVersions::current();

// Every fixture folder appears once. Order and library fixtures hold an older system and order
// version, which also fixes the versions their checks apply, such as checkLibraryFile(d, 19, 33,
// 88).
const std::vector<FixtureCase>& cases() {
    static const std::vector<FixtureCase> all = {
        {"company/v2", "QELComp.dat", kCurrent, 2, make<CCompanyDoc>, [](const CDocument& d) { checkCompany(d, 2); }},
        {"company/v1", "QELComp.dat", kCurrent, 1, make<CCompanyDoc>, [](const CDocument& d) { checkCompany(d, 1); }},
        {"material/v10", "QELMat.dat", kCurrent, 10, make<CMaterialDoc>,
         [](const CDocument& d) { checkMaterialFile(d, 10); }},
        {"material/v7", "QELMat.dat", kCurrent, 7, make<CMaterialDoc>,
         [](const CDocument& d) { checkMaterialFile(d, 7); }},
        {"material/v4", "QELMat.dat", kCurrent, 4, make<CMaterialDoc>,
         [](const CDocument& d) { checkMaterialFile(d, 4); }},
        {"custmat/v10",
         "QELMatCu.dat",
         {kSystemFileVersion, 10, kOrderFileVersion},
         1,
         make<CMaterialCustDoc>,
         [](const CDocument& d) { checkMaterialCustFile(d, 10); }},
        {"order/v33",
         "QELOrd.dat",
         {88, kMaterialFileVersion, 33},
         33,
         make<COrderDoc>,
         [](const CDocument& d) { checkOrderFile(d, 33, 88); }},
        {"order/v20",
         "QELOrd.dat",
         {25, kMaterialFileVersion, 20},
         20,
         make<COrderDoc>,
         [](const CDocument& d) { checkOrderFile(d, 20, 25); }},
        {"system/v88", "QELSys.dat", kCurrent, 88, make<CSystemDoc>,
         [](const CDocument& d) { checkSystemFile(d, 88); }},
        {"system/v80", "QELSys.dat", kCurrent, 80, make<CSystemDoc>,
         [](const CDocument& d) { checkSystemFile(d, 80); }},
        {"system/v59", "QELSys.dat", kCurrent, 59, make<CSystemDoc>,
         [](const CDocument& d) { checkSystemFile(d, 59); }},
        {"system/v31", "QELSys.dat", kCurrent, 31, make<CSystemDoc>,
         [](const CDocument& d) { checkSystemFile(d, 31); }},
        {"system/v40", "QELSys.dat", kCurrent, 40, make<CSystemDoc>,
         [](const CDocument& d) { checkSystemFile(d, 40); }},
        {"library/v1",
         "QELLib.dat",
         {88, kMaterialFileVersion, 33},
         1,
         make<CLibraryDoc>,
         [](const CDocument& d) { checkLibraryFile(d, 19, 33, 88); }},
        {"library/v1-item12",
         "QELLib.dat",
         {45, kMaterialFileVersion, 22},
         1,
         make<CLibraryDoc>,
         [](const CDocument& d) { checkLibraryFile(d, 12, 22, 45); }},
        {"library/v1-item3",
         "QELLib.dat",
         {45, kMaterialFileVersion, 22},
         1,
         make<CLibraryDoc>,
         [](const CDocument& d) { checkLibraryFile(d, 3, 22, 45); }},
    };
    return all;
}

// Builds the fixture's full path from its folder and file name.
QString fixture(const FixtureCase& c) {
    return test::fixturePath(QString::fromUtf8(c.folder) + QLatin1Char('/') + QString::fromUtf8(c.fileName));
}

// The version a rewritten file carries. A fixture already of that layout
// comes back byte for byte: the format fixes every field, and every map of
// the fixtures holds keys of distinct buckets, written in the stored order
// (keys sharing a bucket come back in the other order after a reload).
std::int32_t writtenVersion(const CDocument& d, std::int32_t fallback) {
    // Company, material, order and system documents are saved at the version this program writes.
    // The customer material and library documents keep the version they read, given here as
    // fallback.
    if (dynamic_cast<const CCompanyDoc*>(&d)) return kCompanyFileVersion;
    if (dynamic_cast<const CMaterialDoc*>(&d)) return kMaterialFileVersion;
    if (dynamic_cast<const COrderDoc*>(&d)) return kOrderFileVersion;
    if (dynamic_cast<const CSystemDoc*>(&d)) return kSystemFileVersion;
    return fallback;
}

class FixtureFileTest : public ::testing::TestWithParam<FixtureCase> {};

// Opens the fixture, checks it, saves it to a temporary folder and opens and checks the copy.
// Where nothing was upgraded, the saved bytes must equal the fixture's.
TEST_P(FixtureFileTest, ReadsTheWrittenValuesAndRewritesThem) {
    const FixtureCase& c = GetParam();
    const QByteArray original = test::readAll(fixture(c));
    ASSERT_FALSE(original.isEmpty()) << fixture(c).toStdString();

    std::unique_ptr<CDocument> doc = c.make();
    QString error;
    // The held versions are set before open, because the records read against them while the file
    // is parsed.
    doc->setFileVersions(c.held);
    doc->setPath(fixture(c));
    ASSERT_TRUE(doc->open(&error)) << error.toStdString();
    EXPECT_EQ(doc->version(), c.version);
    {
        SCOPED_TRACE("as read from the fixture");
        c.check(*doc);
    }

    QTemporaryDir dir;
    const QString rewritten = dir.filePath(QString::fromUtf8(c.fileName));
    // The rewrite goes into a temporary folder, so the committed fixture is never overwritten.
    ASSERT_TRUE(doc->saveTo(rewritten, &error)) << error.toStdString();
    const std::int32_t written = writtenVersion(*doc, c.version);
    EXPECT_EQ(doc->version(), written);

    // The rewritten file is of the current layout throughout.
    std::unique_ptr<CDocument> again = c.make();
    again->setPath(rewritten);
    ASSERT_TRUE(again->open(&error)) << error.toStdString();
    EXPECT_EQ(again->version(), written);
    {
        SCOPED_TRACE("as read back from the rewrite");
        c.check(*again);
    }
    // Bytes are compared only when nothing was upgraded: the file already had the written version
    // and every held version is current. system/v59, for example, is saved as a newer version and
    // is compared by value only.
    const bool currentLayout = c.version == written && c.held.system == kSystemFileVersion &&
                               c.held.material == kMaterialFileVersion && c.held.order == kOrderFileVersion;
    if (currentLayout) {
        EXPECT_EQ(test::readAll(rewritten), original) << "rewrite differs from the fixture";
    }
}

// gtest parameter names allow only letters, digits and underscores, so "library/v1-item12" becomes
// "library_v1_item12".
INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureFileTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                             std::string name = info.param.folder;
                             for (char& ch : name)
                                 if (ch == '/' || ch == '-') ch = '_';
                             return name;
                         });

// The committed files are exactly what the generator writes, and every
// one of them is opened by a case above.
TEST(FixtureFiles, CommittedFilesAreTheGeneratorsOutputAndAllAreChecked) {
    // Collects every file a case opens. Each generator file is then ticked off exactly once.
    std::set<std::string> checked;
    for (const auto& c : cases()) checked.insert(std::string(c.folder) + "/" + c.fileName);
    for (const auto& f : fixture::fixtureFiles()) {
        const std::string rel = f.folder + "/" + f.fileName;
        SCOPED_TRACE(rel);
        const QString path = test::fixturePath(QString::fromStdString(rel));
        EXPECT_EQ(test::readAll(path).toStdString(), f.bytes) << "run qelfixtures tests/fixtures and commit";
        const QString about =
            QFileInfo(path).dir().filePath(QString::fromStdString(fixture::aboutFileName(f.fileName)));
        EXPECT_EQ(test::readAll(about).toStdString(), f.about);
        // erase returns 1 only for a file some case opens. Names left in checked after the loop
        // belong to cases the generator writes no file for.
        EXPECT_EQ(checked.erase(rel), 1u) << "no test case opens this fixture";
    }
    EXPECT_TRUE(checked.empty()) << "a case names a fixture the generator does not write";
}

// Forms no small fixture reaches: texts with the 3 and 7 byte length
// prefixes, an element count of 0xFFFF and more, and a class first met
// after 0x7FFF objects (its later references take the big tag form).
TEST(FixtureFiles, LongTextsLargeCountsAndBigClassIndexes) {
    // Seventy thousand lines exceed a count of 0xFFFF, and the objects they make push a later
    // class past index 0x7FFF.
    constexpr std::uint32_t kLines = 70000;
    const std::string bytes = fixture::largeOrderFile(kLines, 70000);
    const auto check = [&](const COrderDoc& doc) {
        ASSERT_EQ(doc.orders.map.size(), 1u);
        const auto& o = rec(doc.orders.map, "1");
        EXPECT_EQ(o.customerNote, QString(300, QLatin1Char('n')));
        ASSERT_EQ(o.reportNote.size(), 70000);
        EXPECT_EQ(o.reportNote.left(3), q("abc"));
        // The note cycles through the alphabet, so its last character is 'a' + 69999 % 26, which
        // is 'h'.
        EXPECT_EQ(o.reportNote.right(1), QString(QLatin1Char('a' + (70000 - 1) % 26)));
        EXPECT_EQ(o.orderReference, q("REF-BIG"));
        EXPECT_EQ(o.externalMaterials.counter, static_cast<std::int32_t>(kLines));
        ASSERT_EQ(o.externalMaterials.map.size(), kLines);
        // Each external line's quantity equals its key number.
        EXPECT_EQ(rec(o.externalMaterials.map, "69999").quantity, 69999);
        EXPECT_EQ(rec(o.externalMaterials.map, "1").code, q("EXT7"));
        EXPECT_EQ(o.foldingDoorItems.counter, 2);
        ASSERT_EQ(o.foldingDoorItems.map.size(), 2u);
        EXPECT_EQ(rec(o.foldingDoorItems.map, "2").width, 3000);
        EXPECT_EQ(rec(o.foldingDoorItems.map, "2").cillMaterial, q("CILL150"));
        EXPECT_EQ(o.status, q("Order"));
    };
    // Reads the bytes directly, with no file, and the same check runs on the rewrite.
    COrderDoc doc;
    doc.fromBytes(bytes.data(), bytes.size());
    check(doc);
    // Written back with the same forms; only the order of keys that share a
    // bucket may differ.
    const std::string again = doc.toBytes();
    // Only the size must match. Keys sharing a bucket may come out in another order, but the same
    // forms keep the total length.
    EXPECT_EQ(again.size(), bytes.size());
    COrderDoc back;
    back.fromBytes(again.data(), again.size());
    check(back);
}

}  // namespace
}  // namespace qel
