/*
 * Tests Georgian bar layout on a frozen 1200 mm grid item: applyGeorgian places vertical bars,
 * marks any bar that coincides with a mullion, and fills per-pane positions measured from each
 * pane's glass edge. It also covers the count errors that leave georgianOn at 0, the reset in its
 * two modes, and the settings checks. Plain freezes the design before reading DesignValues, and
 * each test passes those values back into the Georgian calls.
 */
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "design/DesignGrid.h"
#include "design/Georgian.h"

namespace qel {
namespace {

// A 1200 mm wide item with outer members of 50, no cill.
struct Plain {
    CSystemObject system = test::oddSystem();
    std::unique_ptr<CT9Object> item;
    DesignValues v;

    explicit Plain(int mullions = 0, int transoms = 0) {
        system.outer.heightThickness = 50;
        system.outer.widthThickness = 50;
        system.mullion.totalThickness = 20;
        system.transom.totalThickness = 20;
        item = test::gridItem({.width = 1200, .height = 1000, .cill = 0, .mullions = mullions, .transoms = transoms});
        freezeDesign(*item, system);
        v = DesignValues::read(*item, system);
    }
    GeorgianOutcome apply(int widthBoxes, int heightBoxes, bool frameOnly, const QString& reference) {
        // The settings are width boxes, height boxes, a bar thickness fixed at 20, frame-only, and
        // the reference.
        return applyGeorgian(*item, v, system, {widthBoxes, heightBoxes, 20, frameOnly, reference});
    }
};

TEST(Georgian, SinglePaneSetOutByItself) {
    Plain d;
    EXPECT_EQ(georgianReferenceChoices(*d.item), QStringList{QStringLiteral("FG1")});
    // Glass width 1100 is the 1200 width less the two 50 outer members.
    EXPECT_EQ(d.item->frozenPanes[0].glassWidth, 1100);
    // Two boxes across one glass of 1100 with one 20 bar give boxes of (1100 - 20) / 2 = 540, so
    // the bar's centre is 50 + 540 + 10 = 600 from the frame edge.
    const GeorgianOutcome out = d.apply(2, 1, false, QStringLiteral("FG1"));
    ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(d.item->georgianOn, 1);
    EXPECT_EQ(d.item->georgianVerticalCount, 1);
    EXPECT_DOUBLE_EQ(d.item->georgianVerticalBars[0].position, 600);
    EXPECT_DOUBLE_EQ(d.item->georgianVerticalBars[0].mark, 0);
    ASSERT_EQ(d.item->paneVerticalPositions.size(), 1u);
    // The pane position 550 is the bar's 600 less the 50 outer member, so it is measured from the
    // glass edge.
    EXPECT_DOUBLE_EQ(d.item->paneVerticalPositions[0][0], 550);
    ASSERT_EQ(out.messages.size(), 3);
    // The messages are compared as exact text, spacing included, so any change to their layout
    // breaks these checks.
    EXPECT_TRUE(out.messages[0].startsWith(QStringLiteral("fGlassSizeW = 540, ")));
    EXPECT_EQ(out.messages[1], QStringLiteral("Mullion =     600\n\nTransome = "));
    EXPECT_EQ(out.messages[2], QStringLiteral("\nWindow 0:\nWFL =  550 \nDFT = "));
}

TEST(Georgian, FrameOnlyWithoutReference) {
    Plain d;
    const GeorgianOutcome out = d.apply(2, 1, true, QString());
    EXPECT_TRUE(out.error.isEmpty());
    EXPECT_TRUE(out.messages[0].startsWith(QStringLiteral("fGlassSizeW = 540, ")));
    EXPECT_DOUBLE_EQ(d.item->georgianVerticalBars[0].position, 600);
}

TEST(Georgian, BarsAcrossAMullionMarkIt) {
    // Two panes either side of a mullion at 600 (20 thick): one bar is the mullion.
    Plain d(1, 0);
    ASSERT_EQ(d.item->mullionSections[0].position, 600);
    // The left edge of pane 1 resolves to the mullion's position, 600.
    EXPECT_EQ(FindWindowWidthFromLeft(*d.item, d.item->frozenPanes[1].x1), 600);
    // A point left of the item gives 0 rather than a negative width.
    EXPECT_EQ(FindWindowWidthFromLeft(*d.item, -5), 0);
    const GeorgianOutcome out = d.apply(4, 1, false, QStringLiteral("FG1"));
    ASSERT_TRUE(out.error.isEmpty());
    // Glass 540 + 540, box (1080 - 2 x 20) / 4 = 260.
    const auto& bars = d.item->georgianVerticalBars;
    // The first bar sits at 50 + 260 + 10 = 320 and the last at 600 + 10 + 260 + 10 = 880.
    EXPECT_DOUBLE_EQ(bars[0].position, 320);
    EXPECT_DOUBLE_EQ(bars[1].position, 600);
    EXPECT_DOUBLE_EQ(bars[1].mark, 1.0);
    EXPECT_DOUBLE_EQ(bars[2].position, 880);
    // In each pane the mullion is not a bar of the pane.
    EXPECT_DOUBLE_EQ(d.item->paneVerticalPositions[0][0], 270);
    EXPECT_DOUBLE_EQ(d.item->paneVerticalPositions[0][1], 0);
    EXPECT_DOUBLE_EQ(d.item->paneVerticalPositions[1][0], 270);
}

TEST(Georgian, CountErrors) {
    {
        // Frame only, one mullion and one transom: no vertical bars is fine,
        // no horizontal bars is not.
        Plain d(1, 1);
        const GeorgianOutcome out = d.apply(1, 1, true, QStringLiteral("FG1"));
        // One height box gives no horizontal bar against one transom.
        EXPECT_EQ(out.error, QStringLiteral("Error : Georgian bars less than Transome's.!!!"));
        // On a count error, Georgian stays off.
        EXPECT_EQ(d.item->georgianOn, 0);
    }
    {
        Plain d(2, 0);
        // Two width boxes give one vertical bar, fewer than the two mullions, and the check
        // applies even when not frame-only.
        const GeorgianOutcome out = d.apply(2, 1, false, QStringLiteral("FG1"));
        EXPECT_EQ(out.error, QStringLiteral("Error : Georgian bars less than Mullions.!!!"));
        EXPECT_EQ(d.item->georgianOn, 0);
    }
}

TEST(Georgian, PanePositionsKeepFiveMillimetresFromTheEdges) {
    struct Case {
        int mullion;
        bool listed;
    } cases[] = {{606, true}, {605, false}, {604, false}, {700, true}};
    for (const Case& c : cases) {
        Plain d(1, 0);
        QString messages;
        moveMullion(*d.item, d.v, 0, c.mullion, messages);
        d.apply(2, 1, true, QString());  // the bar at 600 from the frame
        ASSERT_DOUBLE_EQ(d.item->georgianVerticalBars[0].position, 600);
        // A zero entry means the bar was not listed for that pane.
        EXPECT_EQ(d.item->paneVerticalPositions[0][0] != 0, c.listed) << c.mullion;
    }
}

TEST(Georgian, ResetAndSettings) {
    Plain d;
    d.apply(3, 2, false, QStringLiteral("FG1"));
    const double first = d.item->georgianVerticalBars[0].position;
    // Resetting without clearing lays out the bars again from the stored settings, giving the same
    // first bar and three messages.
    const GeorgianOutcome again = ResetGeorgian(*d.item, d.v, d.system, false);
    EXPECT_EQ(again.messages.size(), 3);
    EXPECT_DOUBLE_EQ(d.item->georgianVerticalBars[0].position, first);
    // Resetting with clearing switches Georgian off and zeroes the bar positions, so a later
    // non-clearing reset has nothing to lay out and returns no messages.
    ResetGeorgian(*d.item, d.v, d.system, true);
    EXPECT_EQ(d.item->georgianOn, 0);
    EXPECT_DOUBLE_EQ(d.item->georgianVerticalBars[0].position, 0);
    EXPECT_TRUE(ResetGeorgian(*d.item, d.v, d.system, false).messages.isEmpty());

    // Settings with neither frame-only nor a reference are rejected.
    EXPECT_EQ(georgianSettingsProblem({2, 2, 20, false, QString()}),
              QStringLiteral("Frame Only or According To Window required.!!!"));
    // A thickness of 3 is rejected, while 4 is accepted on the next line.
    EXPECT_EQ(georgianSettingsProblem({2, 2, 3, true, QString()}), QStringLiteral("Georgian Thickness Incorrect.!!!"));
    EXPECT_TRUE(georgianSettingsProblem({2, 2, 4, false, QStringLiteral("FG1")}).isEmpty());
    // A default item reads back as one box across with thickness 0.
    const GeorgianSettings fresh = georgianSettingsOf(CT9Object{});
    EXPECT_EQ(fresh.widthBoxes, 1);
    EXPECT_EQ(fresh.thickness, 0);
}

}  // namespace
}  // namespace qel
