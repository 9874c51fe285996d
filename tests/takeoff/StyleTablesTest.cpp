/*
 * Checks the style tables against their stored contents: each family's codes in order, the member
 * letters of chosen rows, that every code finds exactly its own row and near misses find nothing,
 * the numbering of member-type letters, the door-style names by index, and the leaf counts read
 * from a style's code. The helpers flatten a table or row into strings so a whole table compares
 * as one joined line. Each look-up is checked both from the table side and from the code side.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "platform/Problems.h"
#include "support/Seams.h"
#include "takeoff/StyleTables.h"

namespace qel {
namespace {

// Every row's code is taken, empty rows included, so the patio table's empty last row would add an
// empty code; the patio check below therefore joins only its first 29 rows.
QStringList codesOf(std::span<const StyleRow> table) {
    QStringList codes;
    for (const StyleRow& r : table) codes << r.code();
    return codes;
}

// Starts at cell 1, so cell 0 is not taken, and stops at memberCount; "101" gives its two members
// "L H".
QStringList membersOf(const StyleRow& row) {
    QStringList m;
    for (int i = 1; i <= row.memberCount(); ++i) m << row.cell(i);
    return m;
}

TEST(StyleTables, RowsInTheirStoredOrder) {
    EXPECT_EQ(codesOf(GetFDStylesArray()).join(' '),
              "101 110 202 220 211M 211S 303 312 321 330 404 413MS 413SM 431MS 431SM 422 422FM 422FS 440 505 514 "
              "523 532 541 550 606 615MS 615SM 633MS 633SM 651MS 651SM 660 707 716 734 770 761 743");
    EXPECT_EQ(codesOf(GetSGStylesArray()).join(' '), "20SS 30SFS 30FSS 30SSF 42SSSS-S 42SSSS-L 50SSFSS");
    EXPECT_EQ(codesOf(GetVSStylesArray()).join(' '), "VS");
    // 29 styles and a last row that is entirely empty.
    const auto patio = GetPStylesArray();
    // 29 styles plus the one empty row.
    ASSERT_EQ(patio.size(), 30u);
    EXPECT_EQ(codesOf(patio.first(29)).join(' '),
              "2-SF 2-FS 2-SS 2-SD 2-DS 3-SFS 3-SDS 3-FSF-L 3-FSF-R 3-SFF 3-FFS 31DSS 32SSD 3-DSS-L 3-SSD-R "
              "3-DWS-L 3-SWD-R 32DSD-R 31DSD-L 3-SSS-L 3-SSS-R 3-SWS-L 3-SWS-R 4-SSSS 4-DSSD 4-FSSF 6-DSSSSD "
              "6-DWSSWD 6-SWSSWS");
    // Every cell of the last row, from 0 up to kStyleCells, must be empty, not only its code.
    for (int i = 0; i < kStyleCells; ++i) EXPECT_TRUE(patio.back().cell(i).isEmpty()) << i;
}

TEST(StyleTables, MembersOfChosenRows) {
    const struct {
        std::optional<StyleRow> row;
        const char* members;
    } rows[] = {
        {GetFDCutArray("101"), "L H"},
        {GetFDCutArray("211S"), "H DS DL H"},
        {GetFDCutArray("312"), "H SL SS F H"},
        {GetFDCutArray("422FS"), "H F DS DL F H"},
        {GetFDCutArray("716"), "H SL SS F R F R F H"},
        {GetFDCutArray("743"), "H F R F SS SL R F H"},
        {GetSGCutArray("42SSSS-L"), "L I ML MS I R"},
        {GetSGCutArray("50SSFSS"), "L I I2 I2 I R"},
        {GetVSCutArray("VS"), "T1 T2 B1 B2"},
        {GetPCutArray("2-DS"), "R I L"},
        {GetPCutArray("32SSD"), "L I2 MS ML R"},
        {GetPCutArray("31DSD-L"), "L MS ML I2 R"},
        {GetPCutArray("4-FSSF"), "L I MS I2 R"},
        {GetPCutArray("6-SWSSWS"), "L I I2 MS I2 I R"},
    };
    for (const auto& r : rows) {
        // Stops before dereferencing a row the look-up did not find.
        ASSERT_TRUE(r.row);
        EXPECT_EQ(membersOf(*r.row).join(' '), r.members) << r.row->code().toStdString();
    }
}

TEST(StyleTables, EveryCodeFindsItsOwnRowOnly) {
    const struct {
        std::span<const StyleRow> table;
        std::optional<StyleRow> (*find)(const QString&);
    } families[] = {{GetFDStylesArray(), GetFDCutArray},
                    {GetSGStylesArray(), GetSGCutArray},
                    {GetVSStylesArray(), GetVSCutArray},
                    {GetPStylesArray(), GetPCutArray}};
    for (const auto& f : families) {
        QSet<QString> seen;
        for (const StyleRow& row : f.table) {
            if (row.empty()) continue;
            // Codes must be unique within a family, since a look-up can hand back only one row per
            // code.
            EXPECT_FALSE(seen.contains(row.code())) << row.code().toStdString();
            seen.insert(row.code());
            const auto found = f.find(row.code());
            ASSERT_TRUE(found);
            // Whole rows are compared cell by cell, not just the code, so a look-up that returned
            // a different row with the same code would fail here.
            EXPECT_EQ(found->cells, row.cells);
        }
        // Exact comparison; the empty patio row matches nothing either.
        EXPECT_FALSE(f.find(QString()));
        EXPECT_FALSE(f.find("999"));
    }
    // A trailing space, a lower-case code and another family's code all miss, so matching is exact
    // and per family.
    EXPECT_FALSE(GetFDCutArray("404 "));
    EXPECT_FALSE(GetSGCutArray("42ssss-s"));
    EXPECT_FALSE(GetFDCutArray("20SS"));  // another family's code
}

TEST(StyleTables, FourOFourAndFourFourOhAreMirrorImages) {
    const auto a = GetFDCutArray("404"), b = GetFDCutArray("440");
    ASSERT_TRUE(a && b);
    QStringList reversed = membersOf(*b);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(membersOf(*a), reversed);
    // With "404" reading E F R F H, its mirror "440" must read H F R F E.
    EXPECT_EQ(membersOf(*a).join(' '), "E F R F H");
}

TEST(MemberTypes, Numbers) {
    const QStringList fd = {"E", "F", "H", "L", "R", "SL", "SS", "DL", "DS", "ML", "MS"};
    for (int i = 0; i < fd.size(); ++i) {
        // Folding-door letters are numbered 1 to 11 in this list's order, and the name function
        // maps each number back.
        EXPECT_EQ(GetFDLenType(fd[i]), i + 1) << fd[i].toStdString();
        EXPECT_EQ(FDLenTypeName(i + 1), fd[i]);
    }
    const QStringList sliding = {"L", "I", "I2", "ML", "MS", "R"};
    for (int i = 0; i < sliding.size(); ++i) {
        EXPECT_EQ(GetSGLenType(sliding[i]), i + 1) << sliding[i].toStdString();
        // Slider and patio letters share one numbering, so "I2" is 3 in both.
        EXPECT_EQ(GetPLenType(sliding[i]), i + 1);
        EXPECT_EQ(SGLenTypeName(i + 1), sliding[i]);
    }
    // Unknown, padded or lower-case letters give 0; "I" is a sliding letter and not a folding-door
    // one.
    for (const char* other : {"", "h", "I", "T1", "F "}) EXPECT_EQ(GetFDLenType(other), 0) << other;
    for (const char* other : {"", "F", "E", "l", "I3"}) {
        EXPECT_EQ(GetSGLenType(other), 0) << other;
        EXPECT_EQ(GetPLenType(other), 0) << other;
    }
    EXPECT_TRUE(FDLenTypeName(0).isEmpty());
    // Out of range on both sides: 0 and 12 for the eleven folding-door letters, 7 for the six
    // sliding ones.
    EXPECT_TRUE(FDLenTypeName(12).isEmpty());
    EXPECT_TRUE(SGLenTypeName(7).isEmpty());
}

TEST(DoorStyles, ByIndex) {
    const char* expected[] = {"SD OIRH",  "SD OIRH",  "SD OILH",  "SD OORH",  "SD OOLH", "SDM OIRH",
                              "SDM OILH", "SDM OORH", "SDM OOLH", "DD OIRH",  "DD OILH", "DD OORH",
                              "DD OOLH",  "DDM OIRH", "DDM OILH", "DDM OORH", "DDM OOLH"};
    // Indices 0 and 1 both give "SD OIRH"; 17 and -1 fall outside and give an empty name.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(GetDoorStyle(i), expected[i]) << i;
    EXPECT_EQ(GetDoorStyle(17), QString());
    EXPECT_EQ(GetDoorStyle(-1), QString());
}

TEST(StyleLeafCounts, DigitsOrAReport) {
    Problems messages;
    const struct {
        const char* style;
        int leaves, firstGroup;
    } good[] = {{"101", 1, 0}, {"312", 3, 1}, {"2-SF", 2, 0}, {"42SSSS-S", 4, 2}, {"7", 7, 0}, {"9ZZ", 9, 0}};
    for (const auto& g : good) {
        const auto lv = styleLeaves(g.style, messages);
        ASSERT_TRUE(lv) << g.style;
        EXPECT_EQ(lv->leaves, g.leaves) << g.style;
        EXPECT_EQ(lv->firstGroup, g.firstGroup) << g.style;
    }
    EXPECT_TRUE(messages.isEmpty());
    // Each bad style gives no value and exactly one message that quotes the style; "011" starts
    // with 0 and " 312" with a space.
    for (const char* bad : {"", "VS", "-12", "011", " 312"}) {
        messages.clear();
        EXPECT_FALSE(styleLeaves(bad, messages)) << bad;
        ASSERT_EQ(messages.size(), 1) << bad;
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("\"%1\"").arg(bad)));
    }
}

}  // namespace
}  // namespace qel
