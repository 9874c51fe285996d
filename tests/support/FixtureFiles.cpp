/*
 * Builds the byte images of the fixture data files: company, material, customer material, order,
 * system and design library files, each for one or more format versions. Each file function starts
 * a fresh Encoder and writes its header fields and then its maps. Map entries carry lambdas that
 * the Encoder calls as it writes each record, so nested records come out in file order. Every
 * field that a later format version added sits behind a test on the version passed down, so one
 * function serves all versions. fixtureFiles gathers the files with a plain-text description of
 * each; largeOrderFile builds an order file of chosen size.
 */
#include "support/FixtureFiles.h"

#include <array>

#include "support/FixtureEncoder.h"

// Every value below is chosen to differ from its neighbours of the same type,
// so that two fields read or written in each other's place show in a test.

namespace qel::fixture {
namespace {

using Fields = Encoder::Fields;
using Texts = std::vector<std::pair<std::string, std::string>>;

// ------------------------------------------------------------ company file

void customer(Encoder& e, const char* name, const char* address, const char* phone, const char* notes) {
    // The four texts go out in this fixed order with nothing between them; a customer record holds
    // nothing else.
    e.str(name);
    e.str(address);
    e.str(phone);
    e.str(notes);
}

// The version is written after the company's five texts rather than first, and only the order
// folder depends on it. Customers "1" and "3" fall in buckets 15 and 0, so "3" is written first.
// The stored last customer number 3 equals the highest key.
std::string companyFile(std::int32_t version) {
    Encoder e;
    e.i32(3);  // last customer number
    e.str("Harbour Glazing Ltd");
    e.str("01632 960111");
    e.str("1 Quay Road\r\nPortsmouth");
    e.str("office@harbour.example");
    e.str("01632 960112");
    e.i32(version);
    // Encoder::str turns the sign's two UTF-8 bytes into one byte, so the length prefix is 19, not
    // 20.
    e.str("Closed on Fridays \xC2\xA3");  // pound sign
    if (version > 1) e.str("D:\\Shared\\Orders");
    e.map({{"1", "CCustomerObject",
            [](Encoder& r) { customer(r, "Ann Baker", "2 Mill Lane", "07700 900001", "Pays in cash"); }},
           {"3", "CCustomerObject", [](Encoder& r) {
                // After conversion the dash and the accented letter take one byte each, the dash
                // from the 0x80 to 0x9F table.
                customer(r, "Carl Dunn", "9 High Street", "07700 900003", "Gate code 1234 \xE2\x80\x93 caf\xC3\xA9");
            }}});
    return e.bytes();
}

// ----------------------------------------------------------- material file

struct Material {
    // Flags written as 16-bit words; paint goes out only from material version 3 and accessory
    // only from version 4.
    std::uint16_t overrideCutting, overrideQuarter, inPieces, paint, accessory;
    // Three 32-bit integers, written directly after the flags.
    std::int32_t reserved, quantity, markup;
    // Written in this order, except that rolling goes out between setup and millFinish, and only
    // from version 9.
    double thickness, barLength, weight, perimeter, packing, thermal, setup, rolling, millFinish, cost, selling;
    // Texts: the first seven always, unit from version 2 (empty before version 5) and display from
    // version 8.
    const char *picture, *code, *description, *surcharge, *supplierCode, *supplierName, *category, *unit, *display;
    // A double written from version 6, after the texts.
    double uGlass;
};

// clang-format off
const Material kMaterials[] = {
    {0, 0, 0, 1, 0, 901, 0, 25,
     70.5, 6500.0, 1.25, 210.5, 0.75, 0.625, 12.5, 3.5, 8.25, 10.0, 13.33,
     "MAT1", "OF70", "Outer frame 70", "Sort A", "SUP-OF70", "Alu Supplies", "Outer", "Bar", "Frames",
     1.1},
    {0, 1, 1, 0, 1, 902, 12, 40,
     4.0, 0.0, 0.5, 0.0, 0.25, 0.125, 2.5, 1.75, 0.5, 2.0, 3.34,
     "MAT2", "HNG9", "Hinge pair \xC3\xA9", "Sort B", "SUP-HNG9", "Hardware Co", "Hinge", "Piece", "Fittings",
     0.0},
    {1, 1, 0, 0, 1, 903, 0, 30,
     24.0, 5800.0, 2.5, 96.25, 1.5, 0.875, 7.5, 0.25, 4.75, 6.5, 9.29,
     "MAT5000", "USR1", "User bead", "Sort C", "SUP-USR1", "Local Metals", "Bead", "Metre", "Beads",
     2.2},
};
// clang-format on

const char* const kColourNames[7] = {"White", "Brown", "Black", "Silver", "RAL", "Mill", "7016"};

// Writes one material record in the layout of the given material file version; colourSeed only
// shifts the colour prices. Version 4 writes paint and accessory but no rolling, an empty unit,
// and no display, uGlass or colours. Version 7 adds the unit, uGlass and the colour map, but still
// writes no rolling or display.
void material(Encoder& e, const Material& m, std::int32_t version, int colourSeed) {
    e.u16(m.overrideCutting);
    e.u16(m.overrideQuarter);
    e.u16(m.inPieces);
    if (version > 2) e.u16(m.paint);
    if (version > 3) e.u16(m.accessory);
    e.i32(m.reserved);
    e.i32(m.quantity);
    e.i32(m.markup);
    for (double d : {m.thickness, m.barLength, m.weight, m.perimeter, m.packing, m.thermal, m.setup}) e.f64(d);
    if (version > 8) e.f64(m.rolling);
    for (double d : {m.millFinish, m.cost, m.selling}) e.f64(d);
    for (const char* s : {m.picture, m.code, m.description, m.surcharge, m.supplierCode, m.supplierName, m.category})
        e.str(s);
    // Files before colours stored the unit empty; the reader fills it in.
    if (version > 1) e.str(version > 4 ? m.unit : "");
    if (version > 7) e.str(m.display);
    if (version > 5) e.f64(m.uGlass);
    if (version > 4) {
        // The colour counter, equal to the highest colour key in the map below.
        e.i32(7);
        std::vector<Encoder::Entry> colours;
        for (int i = 0; i < 7; ++i) {
            // For example the first material's third colour gets the code OF70-Black.
            const std::string code = std::string(m.code) + "-" + kColourNames[i];
            // The seed keeps prices apart between materials and i keeps them apart within one. The
            // first material (selling 13.33, seed 100) gives 113.33 for White and 116.33 for 7016.
            const double price = m.selling + colourSeed + i * 0.5;
            // i, code and price are copied into the lambda because the record is written only when
            // e.map runs, after this iteration's locals are gone.
            colours.push_back({std::to_string(i + 1), "CMaterialColourObject", [=](Encoder& c) {
                                   c.str(kColourNames[i]);
                                   c.str(code);
                                   c.str(std::string("Colour ") + kColourNames[i]);
                                   c.f64(price);
                               }});
        }
        // Keys "1" to "7" fall in buckets 15, 16 and 0 to 4, so they are written in the order 3,
        // 4, 5, 6, 7, 1, 2.
        e.map(colours);
    }
}

// m is captured by reference and read only when the map writes the entry, so it must outlive that;
// the callers pass elements of kMaterials.
Encoder::Entry materialEntry(const char* key, const Material& m, std::int32_t version, int colourSeed) {
    return {key, "CMaterialObject", [=, &m](Encoder& r) { material(r, m, version, colourSeed); }};
}

// Header: version, next maker material number, then the next user number from version 7 only. Keys
// "1", "2" and "5000" fall in buckets 15, 16 and 12, so material 5000 is written first. Seeds 100,
// 200 and 300 keep colour prices apart between materials.
std::string materialFile(std::int32_t version) {
    Encoder e;
    e.i32(version);
    e.i32(3);  // next maker material number
    if (version > 6) e.i32(5001);
    e.map({materialEntry("1", kMaterials[0], version, 100), materialEntry("2", kMaterials[1], version, 200),
           materialEntry("5000", kMaterials[2], version, 300)});
    return e.bytes();
}

// No version field: the materials follow materialVersion. Key 5001 reuses the first material's
// values with seed 400, so its colour prices still differ from material 1's.
std::string materialCustFile(std::int32_t materialVersion) {
    Encoder e;
    e.i32(5002);
    e.map({materialEntry("5000", kMaterials[2], materialVersion, 300),
           materialEntry("5001", kMaterials[0], materialVersion, 400)});
    return e.bytes();
}

// ------------------------------------------------------- shared small records

struct Line {
    // The two integers that open each line record.
    std::int32_t thickness, quantity;
    // The first four texts are always written; text only from system version 19.
    const char *code, *description, *picture, *category, *text;
    // Written together with text, from system version 19.
    double number;
    // em from system version 28 and adjustment from version 31, both 32-bit.
    std::int32_t em, adjustment;
};

// COrderMaterialObject against the system-file version.
Encoder::Entry lineEntry(const char* key, const Line& l, std::int32_t sys) {
    return {key, "COrderMaterialObject", [=](Encoder& r) {
                r.i32(l.thickness);
                r.i32(l.quantity);
                r.str(l.code);
                r.str(l.description);
                r.str(l.picture);
                r.str(l.category);
                if (sys > 18) {
                    r.str(l.text);
                    r.f64(l.number);
                }
                if (sys > 27) r.i32(l.em);
                if (sys > 30) r.i32(l.adjustment);
            }};
}

// Each reference line differs from the others in every field, so swapped lines show.
const Line kLineA{70, 2, "OF70", "Outer frame 70", "MAT1", "Outer", "Metre", 6500.0, 1, -15};
const Line kLineB{24, 6, "USR1", "User bead", "MAT5000", "Bead", "Bar", 5800.0, 0, 8};
const Line kLineC{0, 12, "HNG9", "Hinge pair", "MAT2", "Hinge", "Each", 3.34, 1, 0};
const Line kLineD{33, 9, "EXT7", "Bought-in blind", "-", "General", "Box", 49.95, 0, 4};
// The order's own in-length lines: the length in the quantity, the
// material's cut thickness beside it; the second is an extra material.
const Line kOrderLengthA{70, 2400, "OF70", "Outer frame 70", "MAT1", "Outer", "", 6500.0, 0, 0};
const Line kOrderLengthB{24, 1500, "USR1", "User bead", "MAT5000", "Bead", "", 5800.0, 1, 0};

// An in-piece question has no version-dependent field: two texts, a required word and a quantity.
Encoder::Entry inPieceQuestion(const char* key, const char* question, const char* answers, std::uint16_t required,
                               std::int32_t quantity) {
    return {key, "CMatInPieceQObject", [=](Encoder& r) {
                r.str(question);
                r.str(answers);
                r.u16(required);
                r.i32(quantity);
            }};
}

// Five flag words in the order given, then size and quantity; only the adjustment depends on the
// system version, from 51.
Encoder::Entry inLengthQuestion(const char* key, const char* question, const char* answers,
                                std::array<std::uint16_t, 5> flags, std::int32_t size, std::int32_t quantity,
                                double adjustment, std::int32_t sys) {
    return {key, "CMatInLenQObject", [=](Encoder& r) {
                r.str(question);
                r.str(answers);
                for (std::uint16_t f : flags) r.u16(f);  // required, top, bottom, left, right
                r.i32(size);
                r.i32(quantity);
                if (sys > 50) r.f64(adjustment);
            }};
}

// -------------------------------------------------------------- order file

struct Versions {
    std::int32_t order, sys;
};

// The item layout of an order file version: hardware colours from 25, mid rail position and its
// choice from 11, and additional labour from 20. The question keys 11 and 12 equal the last
// question numbers written at the start.
void foldingDoorItem(Encoder& e, Versions v) {
    e.i32(1);     // override default
    e.u16(7);     // reserved word
    e.i32(11);    // last in-piece question number
    e.i32(12);    // last in-length question number
    e.i32(3000);  // width
    e.i32(2100);  // height
    e.i32(41);    // reserved int
    e.i32(95);    // bottom rail
    e.i32(110);   // mid rail
    e.i32(2);     // quantity
    e.i32(85);    // top rail
    e.i32(3);     // labour
    e.i32(42);    // reserved int
    e.i32(43);    // reserved int
    e.str("FD notes");
    e.str("FD System");
    e.str("fd-r1");
    e.str("FD-REF");
    e.str("G4 - 4mm clear");
    e.str("FD:3L");
    e.str("fd-r2");
    e.str("Black");
    if (v.order > 24) {
        e.str("Gold");
        e.str("Silver");
    }
    e.str("fd-r3");
    e.str("Mitre");
    e.i32(150);  // cill thickness
    e.str("CILL150");
    e.f64(30.5);  // cill width addition
    if (v.order > 10) {
        e.f64(900.25);  // mid rail from bottom
        e.str("Yes");
    }
    if (v.order > 19) e.f64(2.0);  // additional labour
    // The two answer maps differ in size, so a swap between them shows.
    e.textMap({{"FD Q1", "FD A1"}});
    e.textMap({{"FD Q2", "FD A2"}, {"FD Q3", "FD A3"}});
    e.map({inPieceQuestion("11", "Handles?", "YES,NO", 1, 4)});
    e.map({inLengthQuestion("12", "Drip?", "NO,YES", {1, 0, 1, 1, 0}, 22, 3, 1.5, v.sys)});
}

// Horizontal slider and patio items share one layout.
void slidingItem(Encoder& e, Versions v, std::int32_t hardwareAfter, const std::string& tag, double mullionBase) {
    e.i32(0);     // override default
    e.u16(8);     // reserved word
    e.i32(21);    // last in-piece question number
    e.i32(22);    // last in-length question number
    e.i32(2400);  // width
    e.i32(1300);  // height
    e.i32(60);    // bottom rail
    e.i32(3);     // quantity
    e.i32(55);    // top rail
    e.i32(4);     // labour
    e.str(tag + " notes");
    e.str(tag + " System");
    e.str(tag + "-r1");
    e.str(tag + "-REF");
    e.str("G6 - 6mm toughened");
    e.str(tag + ":2");
    e.str(tag + "-r2");
    e.str("Silver");
    if (v.order > hardwareAfter) {
        e.str("Chrome");
        e.str("Bronze");
    }
    e.str(tag + "-r3");
    e.i32(140);  // cill thickness
    e.str("CILL140");
    e.f64(20.25);
    // Nine mullion positions from version 15, e.g. 300.5 to 1100.5 for base 300.5, and nine
    // section widths from 10.5 to 18.5 from version 16.
    if (v.order > 14)
        for (int i = 0; i < 9; ++i) e.f64(mullionBase + 100.0 * i);  // mullion positions
    if (v.order > 15)
        for (int i = 0; i < 9; ++i) e.f64(10.5 + i);  // section widths
    if (v.order > 19) e.f64(1.5);
    // Outer answers, from version 18, precede the general and vent answers; the vertical slider
    // writes its outer answers last.
    if (v.order > 17) e.textMap({{"OQ", "outer answer"}});
    e.textMap({{"GQ", "general answer"}});
    e.textMap({{"VQ", "vent answer"}});
    e.map({inPieceQuestion("21", "Locks?", "2,1", 0, 6)});
    e.map({inLengthQuestion("22", "Seal?", "YES", {0, 1, 1, 0, 1}, 18, 2, -2.25, v.sys)});
}

// Differs from the sliding layout: an equal-glass word from order version 17 sits between the
// reserved word and the question numbers, and there is a drop. Hardware colours come from 29, a
// glass weight from 33, and the outer answers come last, from 19.
void verticalSliderItem(Encoder& e, Versions v) {
    e.i32(1);                    // override default
    e.u16(9);                    // reserved word
    if (v.order > 16) e.u16(0);  // equal glass
    e.i32(31);                   // last in-piece question number
    e.i32(32);                   // last in-length question number
    e.i32(1150);                 // width
    e.i32(1900);                 // height
    e.i32(950);                  // drop
    e.i32(61);                   // reserved int
    e.i32(5);                    // quantity
    e.i32(62);                   // reserved int
    e.i32(6);                    // labour
    e.str("VS notes");
    e.str("VS System");
    e.str("vs-r1");
    e.str("VS-REF");
    e.str("G4 - obscure");
    e.str("VS");
    e.str("vs-r2");
    e.str("Cream");
    if (v.order > 28) {
        e.str("Brass");
        e.str("Nickel");
    }
    e.str("vs-r3");
    e.i32(130);
    e.str("CILL130");
    e.f64(15.75);
    if (v.order > 19) e.f64(0.5);
    if (v.order > 32) e.f64(12.5);  // glass weight
    e.textMap({{"VS GQ", "vs general"}});
    e.textMap({{"VS VQ", "vs vent"}});
    if (v.order > 18) e.textMap({{"VS OQ", "vs outer"}});
    e.map({inPieceQuestion("31", "Restrictor?", "YES,NO", 1, 2)});
    e.map({inLengthQuestion("32", "Trim?", "NO", {1, 1, 0, 0, 1}, 16, 1, 3.75, v.sys)});
}

struct Order {
    const char *name, *address, *phone, *date, *customerNote, *supplierNote, *reference, *reportNote;
    // Eleven report parameter texts and six flag ints, written from order version 5.
    const char* parameters[11];
    std::int32_t flags[6];
    // The replacement choice, written from order version 23.
    const char* replacement;
    // Written from order version 10, after the item families.
    double paint, fraction;
    // Status text from order version 13, the record's last field.
    const char* status;
    bool withItems;  // items of each family and an external line
    bool withLines;  // the order's own additional lines
};

void order(Encoder& e, const Order& o, Versions v) {
    e.map({});  // design items: the library fixture carries one
    e.i32(o.withItems ? 4 : 0);
    for (const char* s : {o.name, o.address, o.phone, o.date, o.customerNote, o.supplierNote, o.reference}) e.str(s);
    // Report note from version 4.
    if (v.order > 3) e.str(o.reportNote);
    e.i32(o.withLines ? 2 : 0);  // last additional in-length number
    e.i32(o.withLines ? 1 : 0);  // last additional in-piece number
    // External materials from version 3. The order with items writes counter 3 and one line keyed
    // 3; the other writes counter 0 and an empty map.
    if (v.order > 2) {
        e.i32(o.withItems ? 3 : 0);  // last external material number
        if (o.withItems)
            e.map({lineEntry("3", kLineD, v.sys)});
        else
            e.map({});
    }
    // In-length lines first, then in-piece, in the order of the counters above; an order without
    // lines still writes two empty maps, so the layout does not change.
    if (o.withLines) {
        e.map({lineEntry("1", kOrderLengthA, v.sys), lineEntry("2", kOrderLengthB, v.sys)});
        e.map({lineEntry("1", kLineC, v.sys)});
    } else {
        e.map({});
        e.map({});
    }
    if (v.order > 4) {
        for (const char* s : o.parameters) e.str(s);
        for (std::int32_t f : o.flags) e.i32(f);
    }
    if (v.order > 22) e.str(o.replacement);
    // Each family block is a counter and a map, even when the order holds no item of that family,
    // so both orders share one layout; the counter equals the single key.
    auto items = [&](std::int32_t counter, const char* key, const char* cls, const Fields& f) {
        e.i32(o.withItems ? counter : 0);
        if (o.withItems)
            e.map({{key, cls, f}});
        else
            e.map({});
    };
    // Families follow in this order whatever the version. Each appears from its own version:
    // folding doors from 9, secondary glazing from 12, patio from 22 and vertical sliders from 14.
    // Order version 20 therefore writes no patio block.
    if (v.order > 8) items(2, "2", "CFoldingDoorOrderObject", [v](Encoder& r) { foldingDoorItem(r, v); });
    if (v.order > 11) items(1, "1", "CSecGlzOrderObject", [v](Encoder& r) { slidingItem(r, v, 28, "SG", 300.5); });
    if (v.order > 21) items(5, "5", "CPatioOrderObject", [v](Encoder& r) { slidingItem(r, v, 26, "P", 600.25); });
    if (v.order > 13) items(3, "3", "CVerSldrOrderObject", [v](Encoder& r) { verticalSliderItem(r, v); });
    if (v.order > 9) {
        e.f64(o.paint);
        e.f64(o.fraction);
    }
    if (v.order > 12) e.str(o.status);
}

// Order with items of every family and its own lines, every value distinct from the small order's.
const Order kOrderFull{"Ann Baker",
                       "2 Mill Lane",
                       "07700 900001",
                       "01-Mar-2022",
                       "Side gate",
                       "Deliver before nine",
                       "REF-001",
                       "Note for the report",
                       {"YES", "NO", "5", "+010", "YES", "-005", "+002", "-001", "Trade", "7", "Brown"},
                       {11, 12, 0, 1, 0, 77},
                       "YES",
                       25.5,
                       0.125,
                       "Order",
                       true,
                       true};

// Order without items but with lines; its empty report note still writes a one-byte zero length
// from version 4.
const Order kOrderSmall{"Carl Dunn",
                        "9 High Street",
                        "07700 900003",
                        "15-Apr-2022",
                        "Ring first",
                        "Van only",
                        "REF-003",
                        "",
                        {"NO", "YES", "0", "+000", "NO", "+000", "+000", "+000", "Retail", "0", "White"},
                        {21, 22, 1, 0, 1, 78},
                        "NO",
                        0.0,
                        0.0,
                        "Quotation - Archive",
                        false,
                        true};

// Order file header: version, last order number, two empty texts and six zero words. Then come the
// logon id from version 21 and up to four update dates, starting at versions 30, 31 and 32.
// Version 20 stops after the six words; version 33 writes all four dates.
void orderHeader(Encoder& e, Versions v) {
    e.i32(v.order);
    e.i32(3);  // last order number
    e.str("");
    e.str("");
    for (int i = 0; i < 6; ++i) e.u16(0);
    if (v.order > 20) e.str("alice");
    if (v.order > 29) e.str("20220301");
    if (v.order > 30) e.str("20220302");
    if (v.order > 31) {
        e.str("20220303");
        e.str("20220304");
    }
}

// Orders "1" and "3" are written "3" first, by bucket; the header's last order number 3 matches
// the highest key.
std::string orderFile(Versions v) {
    Encoder e;
    orderHeader(e, v);
    e.map({{"1", "COrderObject", [v](Encoder& r) { order(r, kOrderFull, v); }},
           {"3", "COrderObject", [v](Encoder& r) { order(r, kOrderSmall, v); }}});
    return e.bytes();
}

// ------------------------------------------------------------- system file

Encoder::Entry rule(const char* key, std::uint16_t widthOrHeight, std::int32_t rangeMin, std::int32_t rangeMax,
                    const char* type, double maxWeight, std::int32_t maxHeight, std::int32_t sys) {
    // The weight and height limits appear from system version 13. The rule's one line, keyed 1,
    // matches the last material number 1 written before it.
    return {key, "CRuleObject", [=](Encoder& r) {
                r.u16(widthOrHeight);
                r.i32(rangeMin);
                r.i32(rangeMax);
                r.i32(1);  // last material number
                r.str(type);
                if (sys > 12) {
                    r.f64(maxWeight);
                    r.i32(maxHeight);
                }
                r.map({lineEntry("1", kLineA, sys)});
            }};
}

// The rules vector is copied into the lambda because it is written only when the enclosing map
// runs. The single-select byte appears from version 53, after the one-byte outer flag.
Encoder::Entry ruleCategory(const char* key, const char* name, const char* notes, std::uint8_t outer,
                            std::uint8_t single, std::vector<Encoder::Entry> rules, std::int32_t last,
                            std::int32_t sys) {
    return {key, "CRuleCategoryObject", [=](Encoder& r) {
                r.str(name);
                r.str(notes);
                r.i32(last);
                r.u8(outer);
                if (sys > 52) r.u8(single);
                r.map(rules);
            }};
}

Encoder::Entry matRule(const char* key, const char* name, std::int32_t available, std::int32_t minWidth,
                       std::int32_t minHeight, std::int32_t sys) {
    return {key, "CMatRuleObject", [=](Encoder& r) {
                r.str(name);
                if (sys > 86) r.i32(available);
                if (sys > 77) {
                    r.i32(minWidth);
                    r.i32(501);  // reserved int
                    r.i32(minHeight);
                    r.i32(502);  // reserved int
                }
                r.i32(2);  // last in-length material number
                r.i32(1);  // last in-piece material number
                r.map({lineEntry("2", kLineB, sys)});
                r.map({lineEntry("1", kLineC, sys)});
            }};
}

// A counter and then its map, the shape of most system file collections.
void counted(Encoder& e, std::int32_t counter, const std::vector<Encoder::Entry>& entries) {
    e.i32(counter);
    e.map(entries);
}

// Values of the system records: field k of a record with base b holds
// b + k (ints), b + k + 0.25 (doubles) or "s" b+k (texts), so that every
// field differs from every other.
double fv(int base, int k) { return base + k + 0.25; }
// For base 6000 and k 5: iv gives 6005, fv gives 6005.25 and sv gives "s6005".
std::int32_t iv(int base, int k) { return base + k; }
std::string sv(int base, int k) { return "s" + std::to_string(base + k); }

// Counted material lists numbered ks: the counters, then the lists, each
// holding one line whose code names the list.
void lists(Encoder& e, int base, std::initializer_list<int> ks, std::int32_t sys) {
    for (int k : ks) e.i32(iv(base, k));
    for (int k : ks) {
        Line l = kLineA;
        const std::string code = "L" + std::to_string(base + k);
        // code lives only for this iteration, but e.map writes the entry before the iteration
        // ends, so the pointer is still valid when read.
        l.code = code.c_str();
        e.map({lineEntry(std::to_string(iv(base, k)).c_str(), l, sys)});
    }
}

// A thickness that files of version 59 and lower held as a whole number.
void thickness(Encoder& e, int base, int k, std::int32_t sys) {
    // For base 1000 and k 26: 1026.25 as a double from version 60, 1026 as an int before.
    if (sys > 59)
        e.f64(fv(base, k));
    else
        e.i32(iv(base, k));
}

void counterAndMap(Encoder& e, int base, int k, const Encoder::Entry& entry) {
    e.i32(iv(base, k));
    e.map({entry});
}

// The two material question lists at k and k + 1: counters, then lists.
void questions(Encoder& e, int base, int k, std::int32_t sys) {
    // q1 and q2 only need to last until the maps below are written, because the question entries
    // keep pointers, not copies.
    const std::string q1 = sv(base, k), q2 = sv(base, k + 1);
    e.i32(iv(base, k));
    e.i32(iv(base, k + 1));
    // Entries are keyed by their counters, e.g. "6198" and "6199" for base 6000 and k 198.
    e.map({inPieceQuestion(std::to_string(iv(base, k)).c_str(), q1.c_str(), "A,B", 1, 3)});
    e.map({inLengthQuestion(std::to_string(iv(base, k + 1)).c_str(), q2.c_str(), "C,D", {1, 0, 1, 0, 1}, 7, 2, 0.5,
                            sys)});
}

// A counted rule list at k holding one rule.
void ruleList(Encoder& e, int base, int k, std::int32_t minWidth, std::int32_t sys) {
    // The rule's minimum height is its minimum width plus 10, and its available flag is 0.
    const std::string name = sv(base, k);
    counterAndMap(e, base, k,
                  matRule(std::to_string(iv(base, k)).c_str(), name.c_str(), 0, minWidth, minWidth + 10, sys));
}

// Question lists, attachment and style rules of the sliding families.
void questionsAndRules(Encoder& e, int base, int first, std::int32_t sys) {
    // Takes four field numbers from first: two question lists, then two one-rule lists.
    questions(e, base, first, sys);
    ruleList(e, base, first + 2, 10, sys);
    ruleList(e, base, first + 3, 30, sys);
}

// Three texts, plus a fourth from system version 22.
Encoder::Entry reportRow(const std::string& key, const std::string& section, std::int32_t sys) {
    return {key, "CReportObject", [=](Encoder& r) {
                r.str(section);
                r.str("N");
                r.str("Y");
                if (sys > 21) r.str("Y");
            }};
}

// For base 1000 and k 136: one entry, s1136q mapping to s1136a.
void textMapOf(Encoder& e, int base, int k) { e.textMap({{sv(base, k) + "q", sv(base, k) + "a"}}); }

// Horizontal slider and patio systems: one layout, patio adding its panel
// block and its length adjustment choice.
void slidingSystem(Encoder& e, int base, bool patio, std::int32_t v) {
    e.u16(0);  // default flag
    e.str(sv(base, 2));
    e.str(sv(base, 3));
    for (int k = 4; k <= 8; ++k) e.f64(fv(base, k));  // overlaps, reserved doubles
    e.str(sv(base, 9));
    e.str(sv(base, 10));
    e.f64(fv(base, 11));
    e.str(sv(base, 12));
    for (int k = 13; k <= 19; ++k) e.f64(fv(base, k));  // labour
    e.str(sv(base, 20));
    if (v > 58) e.str(sv(base, 21));
    e.str(sv(base, 22));
    e.str(sv(base, 23));
    e.f64(fv(base, 24));
    e.f64(fv(base, 25));
    for (int k = 26; k <= 28; ++k) thickness(e, base, k, v);
    lists(e, base, {33, 34, 35, 36}, v);
    // Member blocks I, I2, L, R, MS, ML at 40, 50, ... 90.
    for (int b = 0; b < 6; ++b) {
        // Block 3 is R, the fourth block named above; it is absent up to version 66.
        if (b == 3 && v <= 66) continue;  // R
        // Blocks start at 40, 50, 60, 70, 80 and 90, each six doubles at k to k + 5 and lists at k
        // + 6 and k + 7.
        const int k = 40 + 10 * b;
        for (int j = 0; j < 6; ++j) e.f64(fv(base, k + j));
        lists(e, base, {k + 6, k + 7}, v);
    }
    for (int k = 100; k <= 104; ++k) e.f64(fv(base, k));  // rails
    lists(e, base, {105, 106, 107}, v);
    for (int k = 110; k <= 113; ++k) e.f64(fv(base, k));  // beads
    lists(e, base, {114, 115, 116}, v);
    if (patio && v > 70) {
        e.f64(fv(base, 120));
        lists(e, base, {121, 122}, v);
    }
    questionsAndRules(e, base, 130, v);
    if (patio && v > 85) e.str(sv(base, 134));
    if (v > 60) {
        e.str(sv(base, 135));
        textMapOf(e, base, 136);
        textMapOf(e, base, 137);
    }
    if (v > 62) textMapOf(e, base, 138);
    if (v > 68) textMapOf(e, base, 139);
    // The report row's key and its counter are the same number, e.g. 1140 for base 1000.
    counterAndMap(e, base, 140, reportRow(std::to_string(iv(base, 140)), sv(base, 140), v));
}

// Gates: balance weights and their text from 73, k 24 from 59, k 80 to 82 from 62 and k 83 from
// 64. Three member blocks of three thicknesses and four lists start at 29, 40 and 51.
void verticalSliderSystem(Encoder& e, int base, std::int32_t v) {
    e.u16(0);
    e.str(sv(base, 2));
    e.str(sv(base, 3));
    for (int k = 4; k <= 11; ++k) e.f64(fv(base, k));  // vent overlaps
    if (v > 72) {
        for (int k = 12; k <= 15; ++k) e.f64(fv(base, k));  // balance weights and adjustments
        e.str(sv(base, 16));
    }
    e.str(sv(base, 17));
    e.str(sv(base, 18));
    for (int k = 19; k <= 22; ++k) e.f64(fv(base, k));
    e.str(sv(base, 23));
    if (v > 58) e.str(sv(base, 24));
    e.str(sv(base, 25));
    e.str(sv(base, 26));
    e.f64(fv(base, 27));
    e.f64(fv(base, 28));
    for (int k = 29; k <= 31; ++k) thickness(e, base, k, v);
    lists(e, base, {36, 37, 38, 39}, v);
    for (int k = 40; k <= 42; ++k) thickness(e, base, k, v);
    lists(e, base, {47, 48, 49, 50}, v);
    for (int k = 51; k <= 53; ++k) thickness(e, base, k, v);
    lists(e, base, {58, 59, 60, 61}, v);
    for (int k = 62; k <= 65; ++k) e.f64(fv(base, k));  // beads
    lists(e, base, {69, 70, 71}, v);
    questionsAndRules(e, base, 74, v);
    if (v > 61) {
        e.str(sv(base, 80));
        textMapOf(e, base, 81);
        textMapOf(e, base, 82);
    }
    if (v > 63) e.str(sv(base, 83));
    counterAndMap(e, base, 85, reportRow(std::to_string(iv(base, 85)), sv(base, 85), v));
}

// Fields go out in layout order even where a later field arrived in an earlier version: k 32, from
// 24, precedes k 33, from 10. Version 31 writes k 5 to 22, labour, overlaps, k 32 to 37, the
// report row and list 84. It writes no k 38 or 39 and no low threshold record, which needs version
// 39.
void doorSystem(Encoder& e, int base, std::int32_t v) {
    if (v > 48) e.u16(0);
    e.str(sv(base, 2));
    e.str(sv(base, 3));
    e.u16(1);  // anti finger trap
    for (int k = 5; k <= 21; ++k) e.f64(fv(base, k));
    if (v > 29) e.f64(fv(base, 22));
    if (v > 7) {
        for (int k = 23; k <= 26; ++k) e.i32(iv(base, k));  // labour
        e.str(sv(base, 27));
    }
    if (v > 8)
        for (int k = 28; k <= 31; ++k) e.i32(iv(base, k));  // overlaps
    if (v > 23) e.i32(iv(base, 32));
    if (v > 9) e.i32(iv(base, 33));
    if (v > 10) {
        e.i32(iv(base, 34));
        e.i32(iv(base, 35));
    }
    if (v > 22) e.str(sv(base, 36));
    if (v > 26) e.str(sv(base, 37));
    if (v > 47) e.str(sv(base, 38));
    if (v > 54) e.str(sv(base, 39));
    for (int k = 40; k <= 42; ++k) e.i32(iv(base, k));  // rails
    lists(e, base, {46, 47, 48}, v);
    for (int k = 49; k <= 51; ++k) e.i32(iv(base, k));  // stiles
    lists(e, base, {55, 56, 57}, v);
    for (int k = 58; k <= 59; ++k) e.i32(iv(base, k));  // bars
    lists(e, base, {62, 63}, v);
    for (int k = 64; k <= 66; ++k) e.i32(iv(base, k));  // bead, drip, anti finger trap jam
    lists(e, base, {70, 71, 72}, v);
    textMapOf(e, base, 73);
    e.str(sv(base, 74));
    textMapOf(e, base, 75);
    questions(e, base, 76, v);
    ruleList(e, base, 80, 50, v);
    if (v > 3) counterAndMap(e, base, 82, reportRow(std::to_string(iv(base, 82)), sv(base, 82), v));
    if (v > 13) lists(e, base, {84}, v);
    if (v > 38)
        counterAndMap(e, base, 86, {std::to_string(iv(base, 86)), "CMatLowThresholdQObject", [=](Encoder& r) {
                                        r.str(sv(base, 86) + "t");
                                        r.str(sv(base, 86) + "l");
                                        for (int k = 0; k < 3; ++k) r.f64(fv(base, 90 + k));
                                        if (v > 87) r.f64(fv(base, 93));
                                        if (v > 39) lists(r, base, {94}, v);
                                    }});
}

// Written only from system version 41. Gates in layout order: k 4 to 6 from 79, 14 from 42, 15
// from 43, 16 to 20 from 45, 21 to 23 from 46, 24 from 45, 25 from 84, 26 from 50, 27 from 52, and
// 28 and 29 from 47. Rule lists 223 and 224 start at 44 and 78, text maps 226 and 227 at 77.
void foldingDoorSystem(Encoder& e, int base, std::int32_t v) {
    if (v > 48) e.u16(0);
    e.str(sv(base, 2));
    e.str(sv(base, 3));
    if (v > 78)
        for (int k = 4; k <= 6; ++k) e.str(sv(base, k));  // opening, threshold, roller
    for (int k = 7; k <= 11; ++k) e.f64(fv(base, k));
    e.str(sv(base, 12));
    e.str(sv(base, 13));
    if (v > 41) e.f64(fv(base, 14));
    if (v > 42) e.str(sv(base, 15));
    if (v > 44)
        for (int k = 16; k <= 20; ++k) e.f64(fv(base, k));
    if (v > 45)
        for (int k = 21; k <= 23; ++k) e.f64(fv(base, k));
    if (v > 44) e.str(sv(base, 24));
    if (v > 83) e.str(sv(base, 25));
    if (v > 49) e.str(sv(base, 26));
    if (v > 51) e.str(sv(base, 27));
    if (v > 46) {
        e.f64(fv(base, 28));
        e.f64(fv(base, 29));
    }
    for (int k = 30; k <= 32; ++k) e.i32(iv(base, k));
    lists(e, base, {37, 38, 39, 40}, v);
    // Member blocks H, F, R, E, L, MS, ML, DS, DL, SS, SL at 50, 60, ... 150.
    for (int b = 0; b < 11; ++b) {
        // Eleven blocks at 50 to 150, each six doubles at k to k + 5 and lists at k + 6 and k + 7.
        const int k = 50 + 10 * b;
        for (int j = 0; j < 6; ++j) e.f64(fv(base, k + j));
        lists(e, base, {k + 6, k + 7}, v);
    }
    for (int k = 200; k <= 204; ++k) e.f64(fv(base, k));  // rails
    lists(e, base, {205, 206, 207}, v);
    for (int k = 210; k <= 213; ++k) e.f64(fv(base, k));  // beads
    lists(e, base, {214, 215, 216}, v);
    questions(e, base, 220, v);
    ruleList(e, base, 222, 10, v);
    if (v > 43) ruleList(e, base, 223, 30, v);
    if (v > 77) ruleList(e, base, 224, 50, v);
    counterAndMap(e, base, 225, reportRow(std::to_string(iv(base, 225)), sv(base, 225), v));
    if (v > 76) {
        textMapOf(e, base, 226);
        textMapOf(e, base, 227);
    }
}

// U-value entry keys of the window system: twelve keys in twelve distinct
// buckets, so that the map is written back in the same order.
const char* const kUValueKeys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "18", "19", "30"};

// A window/shopfront system; field k is row k of its layout, a list is
// numbered by the row of its map. Files of version 59 and older carry five
// U-value entries, which the reader replaces by the twelve joint codes.
void windowSystem(Encoder& e, int base, std::int32_t v) {
    // A leading word from version 49, then three type words. Later gates include k 8 and 9 from 6
    // and k 11 to 18 from 38. k 32 and 44 become doubles from 32 and k 55 from 33, ints before.
    // List 42 starts at 65, k 47 at 21, the vent rebate changer at 26 and every Z transom part at
    // 80.
    if (v > 48) e.u16(0);
    e.u16(0);  // fix type
    e.u16(2);  // casement type
    e.u16(1);  // system type
    for (int k = 5; k <= 7; ++k) e.str(sv(base, k));
    if (v > 5) {
        e.str(sv(base, 8));
        e.str(sv(base, 9));
    }
    if (v > 28) e.str("SysPic6.bmp");  // what the loader sets anyway
    if (v > 37)
        for (int k = 11; k <= 18; ++k) e.str(sv(base, k));
    // Outer.
    e.f64(fv(base, 19));
    e.str(sv(base, 20));
    e.i32(iv(base, 21));
    e.i32(iv(base, 22));
    lists(e, base, {26, 27, 28}, v);
    // Vent.
    e.f64(fv(base, 29));
    e.f64(fv(base, 30));
    e.str(sv(base, 31));
    if (v > 31)
        e.f64(fv(base, 32));
    else
        e.i32(iv(base, 32));
    e.i32(iv(base, 33));
    e.i32(iv(base, 34));
    lists(e, base, {38, 39, 40}, v);
    if (v > 64) lists(e, base, {42}, v);
    // Rebate changer on fixed glass.
    e.f64(fv(base, 43));
    if (v > 31)
        e.f64(fv(base, 44));
    else
        e.i32(iv(base, 44));
    e.i32(iv(base, 45));
    e.i32(iv(base, 46));
    if (v > 20) e.i32(iv(base, 47));
    lists(e, base, {51, 52, 53}, v);
    // Rebate changer on a vent.
    if (v > 25) {
        e.f64(fv(base, 54));
        if (v > 32)
            e.f64(fv(base, 55));
        else
            e.i32(iv(base, 55));
        for (int k = 56; k <= 58; ++k) e.i32(iv(base, k));
        lists(e, base, {62, 63, 64}, v);
    }
    // Rebate changer on a Z transom: the bottom width parts came later.
    if (v > 79) {
        // At version 80 this block writes k 65, 66, 68, 70 and 71 and lists 76, 78 and 79; k 67 is
        // added at 82, and k 69 and list 77 at 81.
        e.f64(fv(base, 65));
        e.f64(fv(base, 66));
        if (v > 81) e.f64(fv(base, 67));
        e.i32(iv(base, 68));
        if (v > 80) e.i32(iv(base, 69));
        e.i32(iv(base, 70));
        e.i32(iv(base, 71));
        // The counters of all lists go first and then the lists, as lists() does, but with the set
        // of lists chosen by version.
        std::vector<int> ks = {76, 78, 79};
        if (v > 80) ks = {76, 77, 78, 79};
        for (int k : ks) e.i32(iv(base, k));
        for (int k : ks) {
            Line l = kLineA;
            const std::string code = "L" + std::to_string(base + k);
            l.code = code.c_str();
            e.map({lineEntry(std::to_string(iv(base, k)).c_str(), l, v)});
        }
    }
    // Pivot transfer.
    e.f64(fv(base, 80));
    e.i32(iv(base, 81));
    // k 82 from version 16.
    if (v > 15) e.i32(iv(base, 82));
    e.i32(iv(base, 83));
    e.i32(iv(base, 84));
    lists(e, base, {88, 89, 90}, v);
    // Vent bead, fixed glass bead.
    e.f64(fv(base, 91));
    for (int k = 92; k <= 95; ++k) e.i32(iv(base, k));
    lists(e, base, {99, 100, 101}, v);
    e.f64(fv(base, 102));
    for (int k = 103; k <= 106; ++k) e.i32(iv(base, k));
    lists(e, base, {110, 111, 112}, v);
    // Z transom bead: counters of its three lists, then the normal transom
    // width list (later still), then the three lists.
    if (v > 79) {
        // k 121 and list 123, from version 83, sit between the counters of 124 to 126 and their
        // maps, so this block writes counters and maps separately instead of calling lists.
        e.f64(fv(base, 113));
        for (int k = 114; k <= 117; ++k) e.i32(iv(base, k));
        for (int k : {124, 125, 126}) e.i32(iv(base, k));
        if (v > 82) {
            e.i32(iv(base, 121));
            lists(e, base, {123}, v);
        }
        for (int k : {124, 125, 126}) {
            Line l = kLineA;
            const std::string code = "L" + std::to_string(base + k);
            l.code = code.c_str();
            e.map({lineEntry(std::to_string(iv(base, k)).c_str(), l, v)});
        }
    }
    // Mullion and transom: dimensions held as ints by old files.
    for (int k : {127, 135}) {
        e.f64(fv(base, k));
        if (v > 33)
            e.f64(fv(base, k + 1));
        else
            e.i32(iv(base, k + 1));
        for (int j : {k + 2, k + 3})
            if (v > (j == k + 2 ? 5 : 14)) {
                if (v > 32)
                    e.f64(fv(base, j));
                else
                    e.i32(iv(base, j));
            }
        lists(e, base, {k + 6, k + 7}, v);
    }
    // Special transom, Z transom.
    if (v > 36) {
        // Special transom from version 37 and Z transom from 80, each five doubles and two lists.
        for (int k = 143; k <= 147; ++k) e.f64(fv(base, k));
        lists(e, base, {150, 151}, v);
    }
    if (v > 79) {
        for (int k = 152; k <= 156; ++k) e.f64(fv(base, k));
        lists(e, base, {159, 160}, v);
    }
    // Cill.
    e.f64(fv(base, 161));
    lists(e, base, {164, 165}, v);
    // Door surround.
    e.f64(fv(base, 166));
    if (v > 6) e.i32(iv(base, 167));
    for (int k = 168; k <= 170; ++k) e.i32(iv(base, k));
    // The door surround gains its fourth list, 178, at version 76.
    lists(e, base, v > 75 ? std::initializer_list<int>{175, 176, 177, 178} : std::initializer_list<int>{175, 176, 177},
          v);
    // Glass inserts and options.
    e.f64(fv(base, 179));
    e.f64(fv(base, 180));
    // k 181 to 184 from version 12; 185 and 186 from 80.
    if (v > 11)
        for (int k = 181; k <= 184; ++k) e.f64(fv(base, k));
    if (v > 79) {
        e.f64(fv(base, 185));
        e.f64(fv(base, 186));
    }
    if (v > 65) e.i32(0);  // allow dummy transom / mullion (default 1)
    if (v > 79) e.i32(1);  // allow Z transom
    if (v > 67) {
        e.f64(fv(base, 189));
        e.f64(fv(base, 190));
    }
    // Twelve entries from version 60, five before; the counter is the highest key, 30 or 5. Five
    // entries keyed 1 to 5 fall in buckets 15, 16, 0, 1 and 2, so they are written 3, 4, 5, 1, 2.
    // With twelve, keys 18, 19 and 30 fall in buckets 7, 8 and 14, so no two keys share a bucket.
    const int entries = v > 59 ? 12 : 5;
    e.i32(v > 59 ? 30 : 5);
    std::vector<Encoder::Entry> uValues;
    for (int n = 0; n < entries; ++n)
        uValues.push_back({kUValueKeys[n], "CUValueObject", [=](Encoder& r) {
                               r.f64(fv(base, 300 + n));
                               r.f64(fv(base, 400 + n));
                               r.str(sv(base, 500 + n));
                               r.str("FMV");
                               r.str("Sys6-UV" + std::string(kUValueKeys[n]) + ".bmp");
                           }});
    e.map(uValues);
    // k 193 from version 25, and the report row at k 204 from version 3.
    if (v > 24) e.str(sv(base, 193));
    e.str(sv(base, 194));
    textMapOf(e, base, 195);
    textMapOf(e, base, 196);
    textMapOf(e, base, 197);
    questions(e, base, 198, v);
    ruleList(e, base, 202, 70, v);
    if (v > 2) counterAndMap(e, base, 204, reportRow(std::to_string(iv(base, 204)), sv(base, 204), v));
}

// Header: version, last window system number 6, two empty texts and six zero words; then the
// collections in a fixed order, each from its own version. Version 40 writes the rule and length
// categories, the door and window systems and both flag rows. It adds customer types from 20,
// external material 4 from 35 and report notes from 36, and stops, since the folding door system
// needs 41.
std::string systemFile(std::int32_t v) {
    Encoder e;
    e.i32(v);
    e.i32(6);  // last window/shopfront system number
    e.str("");
    e.str("");
    for (int i = 0; i < 6; ++i) e.u16(0);
    // Category 1 holds rules 1 and 2 and category 2 holds rule 1; counter 2 is the highest
    // category key.
    counted(
        e, 2,
        {ruleCategory(
             "1", "Vent rules", "casements", 0, 1,
             {rule("1", 0, 300, 900, "LEFT HUNG", 25.5, 1200, v), rule("2", 1, 450, 1500, "TOP HUNG", 40.25, 1800, v)},
             2, v),
         ruleCategory("2", "Outer rules", "frames", 1, 0, {rule("1", 1, 600, 2400, "OUTER", 60.0, 2400, v)}, 4, v)});
    counted(
        e, 1,
        {ruleCategory("1", "Length rules", "cuts", 1, 1, {rule("3", 0, 100, 700, "TRANSOME", 12.0, 700, v)}, 3, v)});
    // Style-length category from 84; its rule's name equals the folding door item's style text
    // FD:3L.
    if (v > 83)
        counted(e, 1, {{"1", "CMatRuleCategoryObject", [v](Encoder& r) {
                            r.str("Style lengths");
                            r.str("sl-r1");
                            r.str("sl-r2");
                            r.i32(5);
                            r.map({matRule("5", "FD:3L", 0, 1200, 1900, v)});
                        }}});
    // Door system 3 uses base 4000, so its texts start at s4002.
    counted(e, 3, {{"3", "CDoorSystemObject", [v](Encoder& r) { doorSystem(r, 4000, v); }}});
    e.map({{"6", "CSystemObject", [v](Encoder& r) { windowSystem(r, 6000, v); }}});    // counter in the header
    // Seventeen work order bytes 1, 0, 1, 1, 0, 1 and so on, then eleven cutting order bytes
    // alternating 0 and 1, one byte each.
    for (int i = 0; i < 17; ++i) e.u8(static_cast<std::uint8_t>(i % 3 == 1 ? 0 : 1));  // work order flags
    for (int i = 0; i < 11; ++i) e.u8(static_cast<std::uint8_t>(i % 2));               // cutting order flags
    // Two customer types of six texts each, from version 20.
    if (v > 19)
        counted(e, 2,
                {{"1", "CColourReportParamObject",
                  [](Encoder& r) {
                      for (const char* s : {"Trade", "YES", "+010", "-005", "+002", "-001"}) r.str(s);
                  }},
                 {"2", "CColourReportParamObject", [](Encoder& r) {
                      for (const char* s : {"Retail", "NO", "+020", "+015", "-003", "+004"}) r.str(s);
                  }}});
    if (v > 34) counted(e, 4, {lineEntry("4", kLineD, v)});
    // Report notes from 36: a counter 2, then a text map keyed 1 and 2.
    if (v > 35) {
        e.i32(2);
        e.textMap({{"1", "Prices valid for 30 days"}, {"2", "Delivery extra"}});
    }
    // Families follow in this order whatever the version. They start at versions 41, 54, 70 and 56
    // with bases 5000, 1000, 2000 and 3000, so no two systems share a value.
    if (v > 40) counted(e, 4, {{"4", "CFoldingDoorSystemObject", [v](Encoder& r) { foldingDoorSystem(r, 5000, v); }}});
    if (v > 53) counted(e, 5, {{"5", "CSecGlzSystemObject", [v](Encoder& r) { slidingSystem(r, 1000, false, v); }}});
    if (v > 69) counted(e, 7, {{"7", "CPatioSystemObject", [v](Encoder& r) { slidingSystem(r, 2000, true, v); }}});
    if (v > 55) counted(e, 8, {{"8", "CVerSldrSystemObject", [v](Encoder& r) { verticalSliderSystem(r, 3000, v); }}});
    // Glass rules from version 58: one rule of a text, four ints and four one-line maps, each
    // holding a different reference line.
    if (v > 57)
        counted(e, 1, {{"1", "CGlassRuleCategoryObject", [v](Encoder& r) {
                            r.str("Glass rules");
                            r.str("gaskets");
                            r.i32(2);
                            r.map({{"2", "CGlassRuleObject", [v](Encoder& g) {
                                        g.str("G4");
                                        g.i32(1);
                                        g.i32(2);
                                        g.i32(3);
                                        g.i32(4);
                                        g.map({lineEntry("1", kLineA, v)});
                                        g.map({lineEntry("2", kLineC, v)});
                                        g.map({lineEntry("3", kLineB, v)});
                                        g.map({lineEntry("4", kLineD, v)});
                                    }}});
                        }}});
    if (v > 71) counted(e, 2, {matRule("2", "Swap bead", 0, 350, 650, v)});
    // Balance rule from 74; its name text appears from 75.
    if (v > 73)
        counted(e, 1, {{"1", "CBalanceRuleObject", [v](Encoder& r) {
                            if (v > 74) r.str("Light sash");
                            r.str("BAL1 - Balance 1");
                            r.str("");
                            r.f64(300.0);
                            r.f64(1200.5);
                            r.f64(4.25);
                            r.f64(9.75);
                        }}});
    if (v > 84)
        counted(e, 1, {{"1", "CLenAdjRuleCatgObject", [v](Encoder& r) {
                            r.str("Length adjust");
                            r.str("by width");
                            r.i32(1);
                            r.map({{"1", "CLenAdjRuleObject", [v](Encoder& a) {
                                        a.str("OUTER WIDTH");
                                        a.f64(0.5);
                                        a.i32(2);
                                        a.map({lineEntry("2", kLineB, v)});
                                    }}});
                        }}});
    return e.bytes();
}

// ----------------------------------------------------------- design library

// Fixed regions of a design item: n records of `ints` 32-bit words, all
// zero except the records given (index, first words).
void region(Encoder& e, std::size_t records, std::size_t ints,
            const std::vector<std::pair<std::size_t, std::vector<std::int32_t>>>& filled) {
    std::vector<std::int32_t> words(records * ints, 0);
    for (const auto& [index, values] : filled)
        for (std::size_t k = 0; k < values.size() && k < ints; ++k) words[index * ints + k] = values[k];
    for (std::int32_t w : words) e.i32(w);
}

// A pane record of 51 words, each from a base, but two and one dummy
// bars (words 12 and 13), which a reader bounds.
std::vector<std::int32_t> paneWords(std::int32_t base) {
    // For base 100: words 100 to 110, then 2 and 1 at indexes 11 and 12, then 113 to 150.
    std::vector<std::int32_t> w(51);
    for (std::size_t k = 0; k < w.size(); ++k) w[k] = base + static_cast<std::int32_t>(k);
    w[11] = 2;
    w[12] = 1;
    return w;
}

// Twenty-two ints, base to base + 21; the two leaves use bases 1000 and 2000.
void doorLeaf(Encoder& e, std::int32_t base) {
    for (int k = 0; k < 22; ++k) e.i32(base + k);
}

// Hardware colours appear from order version 26, and the low threshold type with three doubles
// from 8. The door number text 2 is the same number the older item layouts give the door pane.
void door(Encoder& e, Versions v) {
    e.i32(1);   // unequal door
    e.i32(0);   // override mid rail
    e.i32(1);   // override default
    e.u16(5);   // door type
    e.i32(41);  // last in-piece question number
    e.i32(42);  // last in-length question number
    for (std::int32_t i :
         {900, 2050, 450, 1000, 2, 3, 4, 1, 120, 90, 1, 80, 7, 1050, 1100, 65, 75, 85, 35, 45, 11, 12, 13, 14, 15})
        e.i32(i);  // width ... vertical bar size, then the five overlaps
    doorLeaf(e, 1000);
    doorLeaf(e, 2000);
    e.str("Door notes");
    e.str("Door System");
    e.str("2");  // door number: the pane it fills
    e.str("door-r1");
    e.str("G6 - door glass");
    e.str("Stable door");
    e.str("Fixed");
    e.str("Rosewood");
    if (v.order > 25) {
        e.str("Satin");
        e.str("Steel");
    }
    if (v.order > 7) {
        e.str("Low Threshold Type 1");
        e.f64(68.5);
        e.f64(-3.25);
        e.f64(14.75);
    }
    e.textMap({{"Door GQ", "door general"}});
    e.textMap({{"Door DQ", "door answer"}});
    e.map({inPieceQuestion("41", "Letter plate?", "NO,YES", 0, 1)});
    e.map({inLengthQuestion("42", "Weather bar?", "YES,NO", {1, 0, 0, 1, 1}, 25, 1, -1.5, v.sys)});
}

// The cut length's line is keyed 3, matching the last material number 3. The tail has 15 words
// from order version 24, 12 from 7 and 10 before, e.g. 300 to 311 for order version 22.
void cutLength(Encoder& e, Versions v) {
    e.map({lineEntry("3", kLineA, v.sys)});
    e.str("Mullion - M1");
    for (std::int32_t i : {1180, 600, 2, 1, 1, 64, 909}) e.i32(i);  // length ... reserved
    e.i32(3);                                                       // last material number
    const std::size_t words = v.order >= 24 ? 15 : v.order >= 7 ? 12 : 10;
    for (std::size_t k = 0; k < words; ++k) e.i32(300 + static_cast<std::int32_t>(k));
}

// The double from order version 6 is 1.2 plus kind, e.g. 4.2 for kind 3.
void paneGlass(Encoder& e, Versions v, std::int32_t kind, const std::string& glass) {
    e.i32(kind);
    e.u16(1);  // set by hand
    e.str(glass);
    for (const char* s : {"LT glass", "LB glass", "RT glass", "RB glass"}) e.str(s);
    e.str("Glass");
    for (const char* s : {"LT cat", "LB cat", "RT cat", "RB cat"}) e.str(s);
    if (v.order > 5) e.f64(1.2 + kind);
}

// A design item of item version 3 or later (the value-by-value regions of
// versions 1 and 2 and the half Georgian arrays of 6 and 7 are not written
// here).
void designItem(Encoder& e, std::int32_t item, Versions v) {
    e.i32(item);
    for (std::int32_t i : {1800, 1500, 1, 1, 4, 1, 360, 300, 280}) e.i32(i);  // width ... drawn sizes
    region(e, 900, 5, {{0, {1, 10, 20, 10, 220}}});                           // mullion segments
    region(e, 900, 5, {{1, {1, 30, 40, 330, 40}}});                           // transom segments
    // Pane records grew from 47 to 49 to 51 words; older ones are cut short.
    const std::size_t paneInts = item >= 16 ? 51 : item >= 10 ? 49 : 47;
    region(e, 900, paneInts, {{0, paneWords(100)}, {3, paneWords(200)}});                     // grid panes
    for (std::int32_t r : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) e.i32(r);  // four rectangles
    region(e, 900, 14, {{0, {1, 1, 0, 1, 180, 0, 180, 280, 900, 1300, 1, 1, 64, 0}}});        // mullion sections
    region(e, 900, 14, {{0, {1, 1, 0, 0, 0, 150, 180, 150, 700, 900, 1, 1, 70, 1}}});         // transom sections
    if (item > 3) {
        region(e, 900, paneInts, {{1, paneWords(300)}});  // frozen panes
    } else {
        // Items without stored glass: the reader makes it from the frozen
        // panes: a vent, a door (fill 6, number 2), a dummy casement (fill 4)
        // and a fixed pane.
        std::vector<std::int32_t> vent(11, 0), doorPane(22, 0), dummy(11, 0), fixed(11, 0);
        vent[0] = 1;
        doorPane[10] = 6;
        doorPane[21] = 2;
        dummy[10] = 4;
        fixed[10] = 0;
        region(e, 900, paneInts, {{0, vent}, {1, doorPane}, {2, dummy}, {3, fixed}});
    }
    for (std::int32_t i : {70, 150, 2, 3, 5, 6, 1, 1, 2}) e.i32(i);  // add-on width ... last door number
    if (item > 4) e.i32(1);                                          // dummy vent
    if (item > 10) e.i32(0);                                         // vent RC
    if (item > 16) e.i32(1);                                         // Z transom
    if (item > 17) e.i32(0);                                         // RC fixed
    for (std::int32_t i : {1, 0, 1}) e.i32(i);                       // add-on right, top, left
    if (item > 13) e.i32(1);                                         // add lip
    for (double d : {0.25, 0.75, 35.5, 0.45}) e.f64(d);
    for (const char* s : {"Casement 70", "ADD70 - Add-on", "CILL150 - Cill", "BMP1-1", "BMPRA1-1", "t9-r1", "t9-r2"})
        e.str(s);
    e.str("Anthracite");
    if (item > 18) {
        e.str("Gold");
        e.str("Black");
    }
    for (const char* s : {"t9-r3", "G4 - fixed", "G4T - vent", "Kitchen", "FHLM"}) e.str(s);
    e.i32(1);  // break height flag
    for (std::int32_t i : {500, 900, 1200, 1400, 1600, 0, 0, 0, 0, 0}) e.i32(i);
    if (item > 1) e.i32(12);  // extension gap
    // From item 6: four ints, then from 13 a flag and a text. Then come two sets of 40 doubles
    // (0.5 to 39.5 and 1000.5 to 1039.5) and six sets of 20.
    if (item > 5) {
        for (std::int32_t i : {1, 2, 3, 25}) e.i32(i);  // Georgian on, counts, thickness
        if (item > 12) {
            e.i32(1);
            e.str("FG2");
        }
        for (int bars = 0; bars < 2; ++bars)
            for (int k = 0; k < 40; ++k) e.f64(bars * 1000 + k + 0.5);  // position, mark pairs
        for (int a = 0; a < 6; ++a)
            for (int k = 0; k < 20; ++k) e.f64(a * 100 + k + 0.25);
    }
    if (item > 7) {  // the first 20 panes of each direction; two of them filled
        // Eight hundred doubles, of which only panes 0 and 1 in each direction are non-zero, e.g.
        // 10100.125 for direction 1, pane 1, word 0.
        for (int dir = 0; dir < 2; ++dir)
            for (int p = 0; p < 20; ++p)
                for (int k = 0; k < 20; ++k) e.f64(p < 2 ? dir * 10000 + p * 100 + k + 0.125 : 0.0);
    }
    if (item > 11) e.f64(3.0);  // additional labour
    // Last U-value number 2 matches the key of the single U-value entry written at the end.
    if (item > 14) e.i32(2);    // last U-value entry number
    e.textMap({{"T9 GQ", "t9 general"}});
    e.textMap({{"T9 VQ", "t9 vent"}});
    e.textMap({{"T9 OQ", "t9 outer"}});
    e.map({inPieceQuestion("1", "Trickle vent?", "YES,NO", 1, 2)});
    e.map({inLengthQuestion("2", "Cover strip?", "NO,YES", {0, 1, 0, 1, 1}, 30, 2, 2.5, v.sys)});
    e.map({lineEntry("5", kLineB, v.sys)});  // in-length materials
    e.map({lineEntry("6", kLineC, v.sys)});  // in-piece materials
    // The cut length is keyed by its name, the same text it writes after its line map.
    e.map({{"Mullion - M1", "CLengthObject", [v](Encoder& r) { cutLength(r, v); }}});
    // The door is keyed 2, its pane number.
    e.map({{"2", "CDoorOrderObject", [v](Encoder& r) { door(r, v); }}});
    // Glass of panes 0 and 1 from item 4; pane 1's glass name is empty.
    if (item > 3)
        e.map({{"0", "CGlassUpdateObject", [v](Encoder& r) { paneGlass(r, v, 0, "G4 - fixed"); }},
               {"1", "CGlassUpdateObject", [v](Encoder& r) { paneGlass(r, v, 3, ""); }}});
    if (item > 14)
        e.map({{"2", "CUValueObject", [](Encoder& r) {
                    r.f64(1.6);
                    r.f64(0.08);
                    r.str("Standard");
                    r.str("FMV");
                    r.str("Sys1-UV2.bmp");
                }}});
}

// Library header: design counter 2 and format version 1, then one design keyed KIT001 whose record
// is the design item followed by its code and name.
std::string libraryFile(std::int32_t item, Versions v) {
    Encoder e;
    e.i32(2);  // design counter
    e.i32(1);  // format version
    e.map({{"KIT001", "CLibraryObject", [=](Encoder& r) {
                designItem(r, item, v);  // in place, without a tag of its own
                r.str("LIBKIT001");
                r.str("Kitchen window");
            }}});
    return e.bytes();
}

}  // namespace

// Writes an order file at order version 33 and system version 88 holding one order laid out as
// order() lays it out at those versions. The caller chooses the number of external lines and the
// report note's length.
std::string largeOrderFile(std::uint32_t lines, std::size_t noteLength) {
    const Versions v{33, 88};
    Encoder e;
    orderHeader(e, v);
    e.map({{"1", "COrderObject", [&](Encoder& r) {
                r.map({});
                r.i32(0);
                r.str("Big customer");
                r.str("Long Road");
                r.str("01632 960999");
                r.str("01-Jun-2022");
                // A customer note of 300 bytes, over 254, so its length takes the three-byte form
                // FF 2C 01.
                r.str(std::string(300, 'n'));
                r.str("");
                r.str("REF-BIG");
                // A report note of the letters a to z repeated; at 255 bytes or more its prefix
                // takes three bytes, and at 65534 or more seven.
                std::string note(noteLength, ' ');
                for (std::size_t i = 0; i < noteLength; ++i) note[i] = static_cast<char>('a' + i % 26);
                r.str(note);
                r.i32(0);
                r.i32(0);
                // The external counter, then entries keyed 1 to lines, each with quantity n; from
                // 65535 entries count() writes the 32-bit form.
                r.i32(static_cast<std::int32_t>(lines));
                std::vector<Encoder::Entry> entries;
                entries.reserve(lines);
                for (std::uint32_t n = 1; n <= lines; ++n) {
                    Line l = kLineD;
                    l.quantity = static_cast<std::int32_t>(n);
                    entries.push_back(lineEntry(std::to_string(n).c_str(), l, v.sys));
                }
                r.map(entries);
                // Empty in-length and in-piece maps, matching the zero counters above.
                r.map({});
                r.map({});
                for (const char* p : kOrderSmall.parameters) r.str(p);
                for (std::int32_t f : kOrderSmall.flags) r.i32(f);
                r.str("NO");
                // Two folding door items keyed 1 and 2, then empty blocks for the other three
                // families, as order() writes them at version 33.
                r.i32(2);
                r.map({{"1", "CFoldingDoorOrderObject", [v](Encoder& d) { foldingDoorItem(d, v); }},
                       {"2", "CFoldingDoorOrderObject", [v](Encoder& d) { foldingDoorItem(d, v); }}});
                for (int family = 0; family < 3; ++family) {
                    r.i32(0);
                    r.map({});
                }
                r.f64(0.0);
                r.f64(0.0);
                r.str("Order");
            }}});
    return e.bytes();
}

// Replaces the last extension: QELOrd.dat gives QELOrd.txt. A name without a dot keeps all of
// itself, since rfind gives npos and substr takes the whole, and gains .txt.
std::string aboutFileName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    return fileName.substr(0, dot) + ".txt";
}

// Each entry gives a name such as company/v2, the data file name, a description and the bytes;
// several entries share a data file name and differ only in the name.
std::vector<FixtureFile> fixtureFiles() {
    std::vector<FixtureFile> files;
    files.push_back({"company/v2", "QELComp.dat",
                     "Company file of version 2: last customer number 3, company \"Harbour Glazing Ltd\" with\n"
                     "telephone, address, e-mail, fax and notes (with a pound sign), order folder\n"
                     "\"D:\\Shared\\Orders\", customers 1 (Ann Baker) and 3 (Carl Dunn, notes with an en dash\n"
                     "and an accented letter).\n",
                     companyFile(2)});
    files.push_back({"company/v1", "QELComp.dat",
                     "Company file of version 1: as version 2 but without the order folder, which reads\n"
                     "as the default folder.\n",
                     companyFile(1)});
    // Material versions 10, 7 and 4. The description's branch follows materialFile's gates: the
    // user number from 7 and colours from 5.
    for (std::int32_t v : {10, 7, 4}) {
        std::string about = "Material file of version " + std::to_string(v) +
                            ": next maker number 3, materials 1 (OF70, in length), 2 (HNG9, in\n"
                            "pieces) and 5000 (USR1, a user material), every field a distinct value.\n";
        if (v > 6)
            about += "Next user number 5001. Each material has the seven colours White to 7016.\n";
        else
            about +=
                "No next user number (reads as 5000), no colours (the reader adds the seven\n"
                "default colours) and empty units (the reader fills in Bar or Piece).\n";
        files.push_back({"material/v" + std::to_string(v), "QELMat.dat", about, materialFile(v)});
    }
    files.push_back({"custmat/v10", "QELMatCu.dat",
                     "Customer material file (no version of its own; its materials are of material\n"
                     "version 10): next user number 5002, materials 5000 (USR1) and 5001 (OF70 again).\n",
                     materialCustFile(10)});
    files.push_back({"order/v33", "QELOrd.dat",
                     "Order file of version 33, its material lines of system version 88: logon id alice,\n"
                     "four update dates, orders 1 and 3. Order 1 holds an external material, report\n"
                     "parameters, and one item of each family (folding door 2, horizontal slider 1,\n"
                     "patio 5, vertical slider 3) with answers and material questions. Both orders hold\n"
                     "two in-length additional materials, each its length in the quantity and the\n"
                     "material's thickness beside it (OF70 2400 of thickness 70, USR1 1500 of 24, an\n"
                     "extra material), and one in-piece additional material. Order 3 has no items.\n"
                     "No design items: the library fixture carries one.\n",
                     orderFile({33, 88})});
    files.push_back({"order/v20", "QELOrd.dat",
                     "Order file of version 20, its material lines of system version 25: no logon id,\n"
                     "no update dates, no replacement-material choice, no patio items, no hardware\n"
                     "colours, no vertical slider glass weight; material lines without EM flag and\n"
                     "adjustment; material-in-length questions without adjustment. Otherwise the\n"
                     "values of the version 33 file.\n",
                     orderFile({20, 25})});
    files.push_back({"system/v88", "QELSys.dat",
                     "System file of version 88: last window system number 6, vent-outer-length rule\n"
                     "categories 1 and 2, length rule category 1, style-length category 1, window system 6\n"
                     "(twelve U-value entries), door system 3,\n"
                     "folding door system 4, horizontal slider system 5, patio system 7 and vertical\n"
                     "slider system 8 (field k of a system holds base + k, base + k + 0.25 or \"s\" and\n"
                     "base + k; bases 6000, 4000, 5000, 1000, 2000, 3000; every material list\n"
                     "one line whose code names the list), work and cutting order flags in a pattern,\n"
                     "customer types Trade and Retail, external material 4, two report notes, a glass\n"
                     "rule, a replacement rule, a balance rule and a length-adjust rule category.\n",
                     systemFile(88)});
    files.push_back({"system/v80", "QELSys.dat",
                     "System file of version 80: as version 88 without style-length and length-adjust\n"
                     "categories, without the replacement rule's available flag and the patio's length\n"
                     "adjustment choice.\n",
                     systemFile(80)});
    files.push_back({"system/v59", "QELSys.dat",
                     "System file of version 59: the window system has five U-value entries (the reader\n"
                     "makes the twelve of the joint codes); the sliding systems keep their frame thicknesses as\n"
                     "whole numbers; no patio systems, no R block, length rules, question maps or style\n"
                     "tables in the horizontal slider, no balance data or work-order picture in the\n"
                     "vertical slider; no replacement, balance or length-adjust rules.\n",
                     systemFile(59)});
    files.push_back({"system/v31", "QELSys.dat",
                     "System file of version 31: the window system stores its vent, rebate changer, rebate\n"
                     "changer vent, mullion and transom dimensions as whole numbers; no external\n"
                     "materials or report notes; a door system of that version.\n",
                     systemFile(31)});
    files.push_back({"system/v40", "QELSys.dat",
                     "System file of version 40: rule categories without the single-select flag, a\n"
                     "door system without default flag, opening and picture, customer types, external\n"
                     "material and report notes; none of the later\n"
                     "collections (folding door and later systems, glass, replacement and balance rules).\n",
                     systemFile(40)});
    files.push_back({"library/v1", "QELLib.dat",
                     "Design library (format version 1), read against order version 33 and system\n"
                     "version 88: design counter 2, design KIT001 (\"Kitchen window\") of item version 19\n"
                     "with one mullion and one transom, a few filled segment, pane and section records,\n"
                     "Georgian data, answers, questions, materials, a cut length, a door in pane 2, glass\n"
                     "of panes 0 and 1 and a U-value entry. The fixed regions are about half a megabyte,\n"
                     "nearly all zeros.\n",
                     libraryFile(19, {33, 88})});
    files.push_back({"library/v1-item12", "QELLib.dat",
                     "Design library (format version 1) holding the design of library/v1 as an item of\n"
                     "version 12 read against order version 22 and system version 45: pane records of\n"
                     "49 words, no Z transom, RC fixed, add lip, hardware colours, Georgian frame-only\n"
                     "flag and reference pane, U-value counter and entries; cut-length blocks of 12\n"
                     "words, doors without hardware colours, questions without adjustment.\n",
                     libraryFile(12, {22, 45})});
    files.push_back({"library/v1-item3", "QELLib.dat",
                     "Design library (format version 1) holding the design of library/v1 as an item of\n"
                     "version 3 read against order version 22 and system version 45: pane records of\n"
                     "47 words, no dummy vent and later options, no Georgian data, no additional labour,\n"
                     "no stored glass: frozen panes 0 (vent), 1 (door, number 2), 2 (dummy casement) and 3\n"
                     "(fixed), from which the reader makes the glass records.\n",
                     libraryFile(3, {22, 45})});
    return files;
}

}  // namespace qel::fixture
