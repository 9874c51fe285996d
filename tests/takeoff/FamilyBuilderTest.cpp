/*
 * Tests for the family builders of the folding door, the horizontal slider (SG), the patio and the
 * vertical slider, which cut member, rail and sash materials for a panel or a member type.
 * FamilyFixture registers distinct codes per block, with adjustments equal to the member's number,
 * so each cut length shows which member produced it. Outputs bundles the message list, the length
 * and piece maps and their second-quantity copies. ItemOutputs passes these to a builder together
 * with the colour, the marks and the hardware colours. cutsOf and piecesOf flatten maps into plain
 * key-to-value tables for comparison.
 */
#include <gtest/gtest.h>

#include "data/FamilyOrderItems.h"
#include "support/Seams.h"
#include "takeoff/Packing.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;
using test::Outputs;
using test::Pieces;
using test::piecesOf;

// Position i gives member type number i + 1, which is also that member's adjustment and piece
// count.
const char* const kFoldingMembers[] = {"E", "F", "H", "L", "R", "SL", "SS", "DL", "DS", "ML", "MS"};
// Shared by the slider and the patio, which use the same member types.
const char* const kSlidingMembers[] = {"L", "I", "I2", "ML", "MS", "R"};

// Systems whose every block has its own materials: member type X of the
// folding door cuts "FX" with adjustment n and counts "FXP" pieces n at a
// time, n being the member's number; the slider's blocks "GX", the patio's
// "PX". Rails "RT" (adjustment 3), "RB" (5), mid rail "RM" (7).
struct FamilyFixture : test::SystemFixture {
    // The four systems the fixture fills: folding door, slider, patio and vertical slider.
    CFoldingDoorSystemObject fd;
    CSecGlzSystemObject sg;
    CPatioSystemObject patio;
    CVerSldrSystemObject vs;

    FamilyFixture() {
        // For example, index 2 is "H": it cuts "FH" with adjustment 3 and counts "FHP" pieces
        // three at a time.
        for (std::size_t i = 0; i < std::size(kFoldingMembers); ++i)
            fillBlock(*fd.memberBlock(kFoldingMembers[i]), QStringLiteral("F") + kFoldingMembers[i],
                      static_cast<std::int32_t>(i + 1));
        for (std::size_t i = 0; i < std::size(kSlidingMembers); ++i) {
            fillBlock(*sg.memberBlock(kSlidingMembers[i]), QStringLiteral("G") + kSlidingMembers[i],
                      static_cast<std::int32_t>(i + 1));
            fillBlock(*patio.memberBlock(kSlidingMembers[i]), QStringLiteral("P") + kSlidingMembers[i],
                      static_cast<std::int32_t>(i + 1));
        }
        // All three railed systems share the same rail codes, so rail cuts look alike in every
        // family.
        for (RailBlock* rails : {&fd.rails, &sg.rails, &patio.rails}) {
            line(rails->topRailMaterials, "RT", 3);
            line(rails->bottomRailMaterials, "RB", 5);
            line(rails->midRailMaterials, "RM", 7);
        }
        // These are read by the patio's fixed interlock leaves, whose full height adds both
        // overlaps.
        patio.topOverlap = 11;
        patio.bottomOverlap = 13;

        // The three frames of the vertical slider, each with widths, a height and per-box pieces.
        const struct {
            OuterFrameBlock* sash;
            const char* prefix;
        } sashes[] = {{&vs.topVent, "VT"}, {&vs.bottomVent, "VB"}, {&vs.outer, "VO"}};
        for (const auto& s : sashes) {
            const QString p = s.prefix;
            line(s.sash->topWidthMaterials, p + "W", 1);
            line(s.sash->bottomWidthMaterials, p + "B", 2);
            line(s.sash->heightMaterials, p + "H", 3);
            piece(s.sash->perBoxMaterials, p + "P", 2);
        }
    }

    // Registers a profile under an id one past the current material count, then adds a line with
    // the given adjustment.
    void line(MaterialList& list, const QString& code, std::int32_t adjustment) {
        addProfile(QString::number(materials.materials.size() + 1), code);
        addLine(list, code, adjustment);
    }
    // Registers a piece the same way, with a line of adjustment 0 and the given quantity.
    void piece(MaterialList& list, const QString& code, std::int32_t quantity, const QString& category = {}) {
        addPiece(QString::number(materials.materials.size() + 1), code, category);
        addLine(list, code, 0, quantity);
    }
    // Gives a member block one length material and one piece material numbered n.
    void fillBlock(LeafMemberBlock& block, const QString& code, std::int32_t n) {
        line(block.lengthMaterials, code, n);
        piece(block.pieceMaterials, code + "P", n);
    }
};

// For each member type number the builder must use exactly that member's block. With quantity 2
// and length 1000, type 3 of the folding door gives two "FH" cuts of 1003 and 6 "FHP" pieces, and
// its second maps get half of each.
TEST(MemberBlock, EachTypeNumberLandsOnItsMemberType) {
    FamilyFixture f;
    const struct {
        const char* family;
        const char* prefix;
        std::size_t count;
        const char* const* members;
    } families[] = {{"FD", "F", std::size(kFoldingMembers), kFoldingMembers},
                    {"SG", "G", std::size(kSlidingMembers), kSlidingMembers},
                    {"P", "P", std::size(kSlidingMembers), kSlidingMembers}};
    for (const auto& fam : families) {
        for (std::size_t i = 0; i < fam.count; ++i) {
            const auto type = static_cast<std::int32_t>(i + 1);
            Outputs o;
            const QString family = fam.family;
            // Each family name selects its own builder and system object.
            if (family == "FD")
                f.services.AddFDMatOfLenType(type, 2, 1000.0, f.fd, o.all("White"));
            else if (family == "SG")
                f.services.AddSGMatOfLenType(type, 2, 1000.0, f.sg, o.all("White"));
            else
                f.services.AddPMatOfLenType(type, 2, 1000.0, f.patio, o.all("White"));
            const QString code = fam.prefix + QString::fromLatin1(fam.members[i]);
            const std::int32_t cut = 1000 + type;
            EXPECT_EQ(cutsOf(o.lengths), (Cuts{{code + "-W", {cut, cut}}})) << fam.family << " " << type;
            EXPECT_EQ(cutsOf(o.secondLengths), (Cuts{{code + "-W", {cut}}})) << fam.family << " " << type;
            EXPECT_EQ(piecesOf(o.pieces), (Pieces{{code + "P-W", 2 * type}})) << fam.family << " " << type;
            EXPECT_EQ(piecesOf(o.secondPieces), (Pieces{{code + "P-W", type}})) << fam.family << " " << type;
            EXPECT_TRUE(o.messages.isEmpty());
        }
    }
}

// lengthsOnly leaves the piece maps out. 500.4 + 3 gives a 503 cut after the fraction is dropped,
// and Brown keys it "-B".
TEST(MemberBlock, WithoutPieceMapsOnlyLengths) {
    FamilyFixture f;
    Outputs o;
    f.services.AddFDMatOfLenType(3, 1, 500.4, f.fd, o.lengthsOnly("Brown"));
    EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"FH-B", {503}}}));
}

// The numbers 0, 12 and -1 fall outside the folding door's 11 members, 7 is past the slider's 6,
// and 0 is invalid for the patio.
TEST(MemberBlock, TypeOutsideTheTableAddsNothing) {
    test::ScriptedMessages boxes;
    FamilyFixture f;
    Outputs o;
    for (std::int32_t type : {0, 12, -1}) {
        f.services.AddFDMatOfLenType(type, 1, 1000.0, f.fd, o.all("White"));
    }
    // The second maps are null here, and the builder must cope without them.
    f.services.AddSGMatOfLenType(7, 1, 1000.0, f.sg,
                                 ItemOutputs{o.messages, &o.lengths, &o.pieces, nullptr, nullptr, "White"});
    f.services.AddPMatOfLenType(0, 1, 1000.0, f.patio,
                                ItemOutputs{o.messages, &o.lengths, &o.pieces, nullptr, nullptr, "White"});
    // Noted for the caller, each message once; no box in the middle.
    const QString fdError = "Error computing the Folding Door.\nPlease ignore the calculations.!!!";
    // Three folding door calls still give one note, and each family names itself in its own text.
    EXPECT_EQ(o.messages.texts(),
              (QStringList{fdError, "Error computing the Horizontal Slider.\nPlease ignore the calculations.!!!",
                           "Error computing the Patio.\nPlease ignore the calculations.!!!"}));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(o.lengths.isEmpty());
    EXPECT_TRUE(o.pieces.isEmpty());
    EXPECT_TRUE(o.secondLengths.isEmpty());
    EXPECT_TRUE(o.secondPieces.isEmpty());
}

// Marks and item hardware pass through to the records: a handle added to block E takes the item's
// handle colour.
TEST(MemberBlock, ItemColoursMarksAndNotes) {
    FamilyFixture f;
    f.piece(f.fd.e.pieceMaterials, "HDL", 1, "Handle");
    // A line whose code was never registered, so it is expected to leave the not-found note.
    f.addLine(f.fd.e.lengthMaterials, "MISSING", 0);
    CFoldingDoorOrderObject item;
    item.handleColour = "Brown";
    Outputs o;
    const ItemMarks marks{"17", "3", "FD 3"};
    f.services.AddFDMatOfLenType(
        1, 1, 1000.0, f.fd,
        ItemOutputs{o.messages, &o.lengths, &o.pieces, nullptr, nullptr, "White", marks, hardwareColoursOf(item)});
    EXPECT_EQ(piecesOf(o.pieces), (Pieces{{"FEP-W", 1}, {"HDL-B", 1}}));
    ASSERT_NE(o.pieces.get("HDL-B"), nullptr);
    // The third mark keys the piece entry, while the first two become the length list's order and
    // item marks.
    EXPECT_EQ(o.pieces.get("HDL-B")->entries.front().key, "FD 3");
    EXPECT_EQ(o.lengths.get("FE-W")->currentItemMark, "3");
    EXPECT_EQ(o.lengths.get("FE-W")->currentOrderMark, "17");
    EXPECT_EQ(o.messages.texts(),
              QStringList{"MATERIAL NOT FOUND IN DATABASE : MISSING : IGNORING.. Report INCORRECT"});

    // Without the item the handle keeps the colour asked for.
    Outputs plain;
    f.services.AddFDMatOfLenType(1, 1, 1000.0, f.fd,
                                 ItemOutputs{plain.messages, &plain.lengths, &plain.pieces, nullptr, nullptr, "White"});
    EXPECT_NE(plain.pieces.get("HDL-W"), nullptr);
}

// 650 + 7 gives a 657 cut, twice for quantity 2 and once in the second map.
TEST(MemberBlock, MidRail) {
    FamilyFixture f;
    Outputs o;
    f.services.AddFDMidRailMaterial(650.0, 2, f.fd,
                                    ItemOutputs{o.messages, &o.lengths, nullptr, &o.secondLengths, nullptr, "Brown"});
    EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"RM-B", {657, 657}}}));
    EXPECT_EQ(cutsOf(o.secondLengths), (Cuts{{"RM-B", {657}}}));
}

// Panel width 700, height 2000: rails RT 703 and RB 705, member X of
// number n at 2000 + n.
TEST(PanelBuilder, FoldingDoorMembersCountedOnce) {
    // A member shared by two neighbouring leaves is cut by only one of them. With E F R F H, the
    // second leaf (F, R) cuts only R, and the third (R, F) cuts only F.
    FamilyFixture f;
    const struct {
        const char* left;
        const char* right;
        Cuts members;
    } leaves[] = {
        // "404": E F R F H
        {"E", "F", {{"FE-W", {2001}}, {"FF-W", {2002}}}},
        {"F", "R", {{"FR-W", {2005}}}},
        {"R", "F", {{"FF-W", {2002}}}},
        {"F", "H", {{"FH-W", {2003}}}},
        // "413MS": H DL DS R F H, leaf 2 after the double member
        {"H", "DL", {{"FH-W", {2003}}, {"FDL-W", {2008}}}},
        {"DS", "R", {{"FDS-W", {2009}}, {"FR-W", {2005}}}},
        // "101": L H
        {"L", "H", {{"FL-W", {2004}}, {"FH-W", {2003}}}},
    };
    // Each leaf always cuts one top and one bottom rail at the width plus 3 and plus 5.
    for (const auto& leaf : leaves) {
        Outputs o;
        f.services.AddFDPanelMaterial(leaf.left, leaf.right, 700.0, 2000.0, 1, f.fd, o.lengthsOnly("White"));
        Cuts expected = leaf.members;
        expected["RT-W"] = {703};
        expected["RB-W"] = {705};
        EXPECT_EQ(cutsOf(o.lengths), expected) << leaf.left << " " << leaf.right;
    }
}

// With quantity 3, "FF" counts 2 pieces per leaf, giving 6; the second maps get one leaf's worth,
// 1 and 2.
TEST(PanelBuilder, FoldingDoorLeafQuantitiesAndPieces) {
    FamilyFixture f;
    Outputs o;
    f.services.AddFDPanelMaterial("E", "F", 700.0, 2000.0, 3, f.fd, o.all("White"));
    EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"RT-W", {703, 703, 703}},
                                       {"RB-W", {705, 705, 705}},
                                       {"FE-W", {2001, 2001, 2001}},
                                       {"FF-W", {2002, 2002, 2002}}}));
    EXPECT_EQ(cutsOf(o.secondLengths), (Cuts{{"RT-W", {703}}, {"RB-W", {705}}, {"FE-W", {2001}}, {"FF-W", {2002}}}));
    EXPECT_EQ(piecesOf(o.pieces), (Pieces{{"FEP-W", 3}, {"FFP-W", 6}}));
    EXPECT_EQ(piecesOf(o.secondPieces), (Pieces{{"FEP-W", 1}, {"FFP-W", 2}}));
}

// The same single-cut rule for the slider's interlocks and meeting members.
TEST(PanelBuilder, SliderMembersCountedOnce) {
    FamilyFixture f;
    const struct {
        const char* left;
        const char* right;
        Cuts members;
    } leaves[] = {
        // "30SFS": L I I R
        {"L", "I", {{"GL-W", {2001}}, {"GI-W", {2002}}}},
        {"I", "I", {{"GI-W", {2002}}}},
        {"I", "R", {{"GR-W", {2006}}}},
        // "30FSS": L I2 I R
        {"L", "I2", {{"GL-W", {2001}}, {"GI2-W", {2003}}}},
        {"I2", "I", {{"GI-W", {2002}}}},
        // "42SSSS-S": ... MS ML ...
        {"I", "MS", {{"GMS-W", {2005}}}},
        {"ML", "I", {{"GML-W", {2004}}, {"GI-W", {2002}}}},
    };
    for (const auto& leaf : leaves) {
        Outputs o;
        f.services.AddSGPanelMaterial(leaf.left, leaf.right, 700.0, 2000.0, 1, f.sg, o.lengthsOnly("White"));
        Cuts expected = leaf.members;
        expected["RT-W"] = {703};
        expected["RB-W"] = {705};
        EXPECT_EQ(cutsOf(o.lengths), expected) << leaf.left << " " << leaf.right;
    }
}

// Patio overlaps: top 11, bottom 13.
TEST(PanelBuilder, PatioFixedLeavesAndLeftMembers) {
    // On the patio, sliding (S) and double (D) leaves cut rails and fixed (F) leaves do not. A
    // fixed leaf's interlock is cut at both overlaps plus the height: 11 + 2000 + 13 + 3 = 2027
    // for I2. Frame members on a fixed leaf keep 2000 plus their number.
    FamilyFixture f;
    const Cuts rails{{"RT-W", {703}}, {"RB-W", {705}}};
    const struct {
        const char* kind;
        const char* left;
        const char* right;
        bool rails;
        Cuts members;
    } leaves[] = {
        // "3-SFS": L I I2 R
        {"S", "L", "I", true, {{"PL-W", {2001}}, {"PI-W", {2002}}}},
        {"F", "I", "I2", false, {{"PI2-W", {11 + 2000 + 13 + 3}}}},
        {"S", "I2", "R", true, {{"PR-W", {2006}}}},
        // a fixed leaf at the frame: full height only for an interlock
        {"F", "L", "R", false, {{"PL-W", {2001}}, {"PR-W", {2006}}}},
        {"F", "I", "I", false, {{"PI-W", {11 + 2000 + 13 + 2}}}},
        // MS on the left belongs to the leaf before
        {"D", "MS", "ML", true, {{"PML-W", {2004}}}},
        {"S", "L", "MS", true, {{"PL-W", {2001}}, {"PMS-W", {2005}}}},
    };
    for (const auto& leaf : leaves) {
        Outputs o;
        f.services.AddPPanelMaterial(leaf.kind, leaf.left, leaf.right, 700.0, 2000.0, 1, f.patio,
                                     o.lengthsOnly("White"));
        Cuts expected = leaf.members;
        if (leaf.rails) expected.insert(rails.begin(), rails.end());
        EXPECT_EQ(cutsOf(o.lengths), expected) << leaf.kind << " " << leaf.left << " " << leaf.right;
    }
}

// An empty member letter gives the folding door note, but the left member and both rails are still
// cut.
TEST(PanelBuilder, UnknownMemberLetterSaysSo) {
    test::ScriptedMessages boxes;
    FamilyFixture f;
    Outputs o;
    f.services.AddFDPanelMaterial("E", "", 700.0, 2000.0, 1, f.fd, o.lengthsOnly("White"));
    EXPECT_EQ(o.messages.texts(), QStringList{"Error computing the Folding Door.\nPlease ignore the calculations.!!!"});
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"RT-W", {703}}, {"RB-W", {705}}, {"FE-W", {2001}}}));
}

// Panel 900 x 700, two sashes of the item: the top-width list twice at
// the width (both rails), the height list twice at the height (both
// stiles); the bottom-width list is not cut for a sash.
TEST(PanelBuilder, VerticalSliderSashes) {
    // Only "Top", written exactly so, selects the top vent; "Bottom", "" and lowercase "top" all
    // fall to the bottom vent. Quantity 2 gives four width cuts of 901, four height cuts of 703
    // and 2 x 2 per-box pieces. The outer frame is never cut here.
    FamilyFixture f;
    const struct {
        const char* sash;
        const char* prefix;
    } rows[] = {{"Top", "VT"}, {"Bottom", "VB"}, {"", "VB"}, {"top", "VB"}};
    for (const auto& r : rows) {
        Outputs o;
        f.services.AddVSPanelMaterial(r.sash, 900.0, 700.0, 2, f.vs, o.all("White"));
        const QString p = r.prefix;
        EXPECT_EQ(cutsOf(o.lengths),
                  (Cuts{{p + "W-W", {901, 901, 901, 901}}, {p + "H-W", {703, 703, 703, 703}}}))
            << r.sash;
        EXPECT_EQ(cutsOf(o.secondLengths), (Cuts{{p + "W-W", {901, 901}}, {p + "H-W", {703, 703}}}))
            << r.sash;
        EXPECT_EQ(piecesOf(o.pieces), (Pieces{{p + "P-W", 4}})) << r.sash;
        EXPECT_EQ(piecesOf(o.secondPieces), (Pieces{{p + "P-W", 2}})) << r.sash;
    }
}

// Each family item supplies its own hardware colours. The folding door sets only a handle colour,
// the slider only a hinge colour, and the vertical slider both. Any colour left unset keeps the
// colour asked for, as the patio row shows with Brown.
TEST(PieceBuilder, TheFamilyItemGivesHandleAndHingeColours) {
    FamilyFixture f;
    f.addPiece("900", "HDL", "Handle");
    f.addPiece("901", "HNG", "Hinge");
    CFoldingDoorOrderObject fd;
    CSecGlzOrderObject sg;
    CVerSldrOrderObject vs;
    CPatioOrderObject patio;
    fd.handleColour = "Brown";
    sg.hingeColour = "Brown";
    vs.handleColour = "Brown";
    vs.hingeColour = "Brown";
    const auto keys = [&](const CFamilyOrderItem& item, const QString& colour) {
        PieceMap map;
        Problems messages;
        const HardwareColours hardware = hardwareColoursOf(item);
        for (const char* code : {"HDL", "HNG"})
            f.services.AddMaterialPieces(code, 1, colour, map, 1, nullptr, messages, "1", &hardware);
        return piecesOf(map);
    };
    EXPECT_EQ(keys(fd, "White"), (Pieces{{"HDL-B", 1}, {"HNG-W", 1}}));
    EXPECT_EQ(keys(sg, "White"), (Pieces{{"HDL-W", 1}, {"HNG-B", 1}}));
    EXPECT_EQ(keys(vs, "White"), (Pieces{{"HDL-B", 1}, {"HNG-B", 1}}));
    EXPECT_EQ(keys(patio, "Brown"), (Pieces{{"HDL-B", 1}, {"HNG-B", 1}}));  // "Default" keeps the colour asked for
}

}  // namespace
}  // namespace qel
