// What the sliding and folding editors compute without widgets: their
// style rules, report sections, picture names and the pictures a rename
// carries over.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/FoldingDoorSystemObject.h"
#include "support/Seams.h"
#include "systems/PageKit.h"
#include "systems/PageRows.h"
#include "systems/RuleListEngine.h"
#include "systems/SlidingPages.h"
#include "systems/foldingdoor/FoldingDoorSheet.h"
#include "systems/patio/PatioSheet.h"
#include "systems/secglz/SecGlzSheet.h"
#include "systems/verslider/VerSldrSheet.h"

namespace qel::systems {
namespace {

// Builds a picked material that differs from the others only by its code; the description, the
// profile text and the 40.0 value are the same for every call, so the tests tell the lines apart
// by their codes.
PickedMaterial mat(const char* code) {
    return {QString::fromLatin1(code), QStringLiteral("Desc"), QString(), QStringLiteral("Profile"), 40.0};
}

// One row of the add table: the style key, the typed minimum width, whether a length and/or a
// piece line is transferred, whether the config is built for the style-length page, whether add
// should store the rule, the exact messages expected in order, and how many lengths the stored
// rule keeps.
struct StyleCase {
    const char* style;
    int minWidth;
    bool lengths, pieces;
    bool minimums;  // the style-length page
    bool stored;
    QStringList messages;
    int storedLengths;
};

// The Mitre row stores the rule but keeps 0 lengths after the warning. Square warns the same way
// and then refuses because no pieces are attached. For "330" a length alone is stored. With
// minimums the same length is refused silently while minWidth is 0 and stored once it is 10.
TEST(SlidingStyleRules, AddChecksCutStylesThenDuplicates) {
    const StyleCase cases[] = {
        {"Mitre", 0, true, true, false, true, {"Only Pieces will be added for cut style.!! \nIgnoring Lengths.!!"}, 0},
        // The lengths go first, then the missing pieces refuse.
        {"Square", 0, true, false, false, false,
         {"Only Pieces will be added for cut style.!! \nIgnoring Lengths.!!", "Only Pieces allowed for cut style.!!"},
         0},
        {"330", 0, true, false, false, true, {}, 1},
        {"330", 0, false, false, false, false, {}, 0},  // nothing attached: silent
        {"330", 0, true, false, true, false, {}, 0},    // no minimum: silent
        {"330", 10, true, false, true, true, {}, 1},
    };
    // Each row gets fresh messages, rules and engine, so one row's stored rule cannot turn a later
    // row into a duplicate.
    for (const StyleCase& c : cases) {
        test::ScriptedMessages messages;
        Collection<CMatRuleObject> rules;
        RuleListEngine engine(styleRuleConfig(c.minimums), ruleStore(rules));
        engine.fields().key = QString::fromLatin1(c.style);
        engine.fields().minWidth = c.minWidth;
        // Slot 0 is the list whose lines end up in the stored rule's inLength, as the
        // storedLengths check reads; slot 1 is the piece list.
        if (c.lengths) engine.transfer(0, {mat("L1")});
        if (c.pieces) engine.transfer(1, {mat("P1")});
        EXPECT_EQ(engine.add(), c.stored) << c.style;
        EXPECT_EQ(messages.shown, c.messages) << c.style;
        if (c.stored) {
            // The collection starts empty, so the first stored rule is keyed "1".
            EXPECT_EQ(rules.map.get(QStringLiteral("1"))->inLength.map.size(), c.storedLengths);
        }
    }
}

// The first add stores "404" under key "1" with minWidth 50 and length L1. A second add with the
// same key is refused even though its minimums and pieces differ.
TEST(SlidingStyleRules, DuplicateRefusedAndUpdateWithoutMinimumsChangesNothing) {
    test::ScriptedMessages messages;
    Collection<CMatRuleObject> rules;
    RuleListEngine engine(styleRuleConfig(true), ruleStore(rules));
    engine.fields().key = QStringLiteral("404");
    engine.fields().minWidth = 50;
    engine.transfer(0, {mat("L1")});
    ASSERT_TRUE(engine.add());
    engine.fields().key = QStringLiteral("404");
    engine.fields().minHeight = 60;
    engine.transfer(1, {mat("P1")});
    EXPECT_FALSE(engine.add());
    EXPECT_EQ(messages.shown, QStringList{"Style already present, Use Update Button.!!"});

    // Selecting reloads the editable fields and lists from stored rule "1" before the minimums are
    // zeroed and P2 is transferred.
    engine.select(QStringLiteral("1"));
    engine.fields().minWidth = 0;
    engine.fields().minHeight = 0;
    engine.transfer(1, {mat("P2")});
    // With the minimums page and both minimums at 0 the update is refused, and the stored rule
    // keeps minWidth 50 and no pieces.
    EXPECT_FALSE(engine.update());
    const CMatRuleObject& r = *rules.map.get(QStringLiteral("1"));
    EXPECT_EQ(r.minWidth, 50);
    EXPECT_EQ(r.inPiece.map.size(), 0u);
    // Still one message: the refused update adds none.
    EXPECT_EQ(messages.shown.size(), 1);
    // Both lists emptied: the rule loses its materials, whatever the minimums.
    engine.select(QStringLiteral("1"));
    engine.removeLine(0, 0);
    engine.fields().minWidth = 0;
    EXPECT_TRUE(engine.update());
    EXPECT_EQ(r.inLength.map.size(), 0u);
    EXPECT_EQ(r.name, QStringLiteral("404"));
}

// Each sheet descriptor is checked for its page count, the index of its style rules page, the
// number of style drop-down entries, the number of report sections, and the three flags of a fresh
// report row joined, e.g. "YYN".
TEST(SlidingSheetTables, PageCountsStylesAndReportDefaults) {
    struct Case {
        const SheetDesc& desc;
        std::size_t pages;
        int styleRulePage;
        int styles;  // style drop-down entries of the style rules page
        int sections;
        QString sectionFlags;
    };
    // For example, the folding door sheet has 21 pages, its rules page at index 17 with 42 styles,
    // and 17 report sections defaulting to N, N, N.
    const Case cases[] = {{foldingDoorSheetDesc(), 21, 17, 42, 17, "NNN"},
                          {patioSheetDesc(), 17, 13, 30, 5, "YYN"},
                          {secGlzSheetDesc(), 16, 12, 8, 11, "NNN"},
                          {verSldrSheetDesc(), 11, 7, 1, 7, "YYN"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.desc.pages.size(), c.pages) << c.desc.familyCode.toStdString();
        const PageDesc& rules = c.desc.pages[static_cast<std::size_t>(c.styleRulePage)];
        EXPECT_EQ(rules.caption, QStringLiteral("Style Attachment Rules"));
        EXPECT_EQ(rules.rules.styles.size(), c.styles) << c.desc.familyCode.toStdString();
        EXPECT_FALSE(rules.rules.styles.contains(QString()));
        // The loop never stops early, so report ends on the last ReportFlags page found.
        const PageDesc* report = nullptr;
        for (const PageDesc& p : c.desc.pages)
            if (p.kind == PageKind::ReportFlags) report = &p;
        ASSERT_NE(report, nullptr);
        // The descriptor's three section flags become the defaults for rows that have no stored
        // counterpart.
        ReportRows rows(report->report.sections,
                        {report->report.sectionFlags[0], report->report.sectionFlags[1], report->report.sectionFlags[2]});
        Collection<CReportObject> stored;
        // Loading from an empty collection gives one row per section, each carrying those
        // defaults.
        rows.load(stored);
        ASSERT_EQ(static_cast<int>(rows.rows.size()), c.sections);
        const CReportObject& first = rows.rows.front();
        EXPECT_EQ(first.workOrder + first.cuttingOrder + first.quotationFiltering, c.sectionFlags);
    }
}

// Folding door page 19 starts with 17 all-N rows. Row 0 is then answered Y, N, Y. A piece question
// "Handle" and a length question "Bead" are merged in.
TEST(SlidingSheetTables, ReportQuestionsMergeKeepingFlags) {
    CFoldingDoorSystemObject rec;
    const PageDesc& page = foldingDoorSheetDesc().pages[19];
    ASSERT_EQ(page.kind, PageKind::ReportFlags);
    ReportRows rows(page.report.sections, {false, false, false});
    rows.load(rec.reportRows);
    // An empty message means the answers were taken.
    ASSERT_FALSE(rows.updateAnswers({0}, {true, false, true}).message.size());
    auto q = std::make_unique<CMatInPieceQObject>();
    q->question = QStringLiteral("Handle");
    rec.pieceQuestions.map.insert(QStringLiteral("1"), std::move(q));
    auto same = std::make_unique<CMatInLenQObject>();
    same->question = QStringLiteral("Bead");  // a section's name: no row of its own
    rec.lengthQuestions.map.insert(QStringLiteral("1"), std::move(same));
    rows.updateQuestions(page.report.questions(rec));
    // 17 sections plus one row for "Handle"; "Bead" matches an existing section, so it adds none,
    // and row 0 keeps its flags.
    ASSERT_EQ(rows.rows.size(), 18u);
    EXPECT_EQ(rows.rows[0].workOrder + rows.rows[0].cuttingOrder + rows.rows[0].quotationFiltering,
              QStringLiteral("YNY"));
    EXPECT_EQ(rows.rows.back().section, QStringLiteral("Handle"));
}

// Slashes, backslashes, colons and tabs become "_", as does a leading dot; spaces, hyphens and
// non-ASCII letters stay. The name is then followed by "_", the style and ".bmp". For example ".."
// gives "_." and then "_._330.bmp", and an empty name gives "_330.bmp".
TEST(SlidingPictures, NamesAreBareFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha", "Alpha_330.bmp"},         {"Al pha-2", "Al pha-2_330.bmp"},
        {"Zoë", "Zoë_330.bmp"},             {"a/b\\c", "a_b_c_330.bmp"},
        {"C:x", "C_x_330.bmp"},             {"..", "_._330.bmp"},
        {".hidden", "_hidden_330.bmp"},     {"", "_330.bmp"},
        {"tab\there", "tab_here_330.bmp"},
    };
    for (const auto& [name, file] : cases) {
        const QString formed = stylePictureName(QString::fromUtf8(name), QStringLiteral("330"));
        EXPECT_EQ(formed, QString::fromUtf8(file)) << name;
        // Without a '/' the formed name cannot point into a subfolder.
        EXPECT_FALSE(formed.contains(QLatin1Char('/')));
    }
    // The single picture name cleans the same way and ends in "_WOPic.bmp": "../up" becomes
    // "_._up".
    EXPECT_EQ(singlePictureName(QStringLiteral("../up")), QStringLiteral("_._up_WOPic.bmp"));
}

// The output is always the box size. Each side of a 100×1000 image is limited on its own to
// 100×215 at the top left, so (50,200) is green and (150,10) shows the white background.
TEST(SlidingPictures, PastedPictureIsLimitedSideBySideAtTheTopLeft) {
    QImage tall(100, 1000, QImage::Format_RGB32);
    tall.fill(Qt::green);
    const QImage out = stylePicture(tall, QSize(690, 215));
    EXPECT_EQ(out.size(), QSize(690, 215));
    EXPECT_EQ(QColor(out.pixel(50, 200)), QColor(Qt::green));
    EXPECT_EQ(QColor(out.pixel(150, 10)), QColor(Qt::white));
}

// The record is already named "New" while its style "330" still points at "Old_330.bmp" in the
// folder.
TEST(SlidingPictures, RenameFormsTheNewNamesAndCopiesTheFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(QDir(dir.path()).filePath(QStringLiteral("Old_330.bmp")), "BMP"));
    CFoldingDoorSystemObject rec;
    rec.name = QStringLiteral("New");
    rec.stylePictures.set(QStringLiteral("330"), QStringLiteral("Old_330.bmp"));
    const PageDesc& page = foldingDoorSheetDesc().pages[20];
    ASSERT_EQ(page.kind, PageKind::StylePictures);
    // Given the old name, the page forms "New_330.bmp", copies the file and points the record at
    // the copy; the old file stays.
    renameStylePictures(page.stylePictures, rec, dir.path(), QStringLiteral("Old"));
    EXPECT_EQ(*rec.stylePictures.find(QStringLiteral("330")), QStringLiteral("New_330.bmp"));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("New_330.bmp"))));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Old_330.bmp"))));
    EXPECT_EQ(rec.stylePictures.size(), 1u);  // no names for styles without a picture
}

}  // namespace
}  // namespace qel::systems
