/*
 * Checks what drawDesign puts into a DesignDrawing and what renderDrawing paints from it, using
 * items built by gridItem from the odd-dimension system. The checks cover the labels each
 * DisplayOption keeps, the marks left by operations, door leaves with their bars and texts, and
 * Georgian bar positions. They also cover that every primitive stays inside DesignDrawing::area,
 * that text rectangles cover the painted ink, and the picture's size and frame corner. Each item
 * goes through gridItem, then freezeDesign, then DesignValues::read, and only then drawDesign.
 * Tests that swap the item repeat the freeze and the read before drawing. When the QEL_SHOT_DIR
 * environment variable is set, pictures are also saved as PNG files for inspection.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <map>

#include "DesignFixture.h"
#include "design/DesignDrawing.h"
#include "design/DesignOperations.h"

namespace qel {
namespace {

using test::gridItem;
using test::oddSystem;

// A one-mullion, one-transom item whose top-left pane is a vent, frozen and read once, ready to
// draw under any DisplayOption. The header checks below show it is 1801 * 1203 with a cill of 31.
// Its fields are public so tests can replace the item, but they must then freeze it and read v
// again themselves.
struct Drawn {
    CSystemObject system = oddSystem();
    std::unique_ptr<CT9Object> item;
    DesignValues v;
    // The window number "3" and the cill code "CILL1" come back in the header texts, as "Win No =
    // 3" and "Cill = 31 : CILL1".
    DrawingContext context{QStringLiteral("3"), QStringLiteral("CILL1"), false};

    // The pane kind must be set before freezeDesign, because the freeze derives the frozen panes
    // from panes; kind 1 makes the top-left pane a vent, which gives the "V=" glass label.
    Drawn() : item(gridItem({.mullions = 1, .transoms = 1})) {
        item->panes[0].kind = 1;
        item->systemName = QStringLiteral("Odd");
        item->reference = QStringLiteral("Kitchen");
        // The values are read only after the freeze, and in that order, so that DesignValues
        // matches the frozen item that is drawn.
        freezeDesign(*item, system);
        v = DesignValues::read(*item, system);
    }
    // Draws from the item as it is at call time, so edits made to the frozen records after
    // construction show in the next draw.
    DesignDrawing draw(DisplayOption o) const { return drawDesign(*item, v, o, context); }
};

TEST(DesignDrawingTest, DisplayOptionsDecideTheLabels) {
    const Drawn d;
    struct Case {
        DisplayOption option;
        // One flag per group of labels: the pane opening ("Fr="), the glass size ("V="), the pane
        // names, the member labels, the member centre dimensions and the clear-width dimensions.
        bool opening, glass, pane, member, centres, clear;
    } cases[] = {
        {DisplayOption::DisplayAll, true, true, true, true, true, true},
        {DisplayOption::RemoveFrame, false, true, true, true, true, false},
        {DisplayOption::RemoveVisible, false, false, true, true, true, true},
        {DisplayOption::RemoveAll, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const DesignDrawing dr = d.draw(c.option);
        const int o = static_cast<int>(c.option);
        // 822 * 499 is the top-left pane's opening: 900 - 47 - 30.5 across and 586 - 53 - 33.5
        // down, both truncated.
        EXPECT_EQ(dr.contains(QStringLiteral("Fr=822 * 499")), c.opening) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("V=814 * 483")), c.glass) << o;  // 822 + 18 - 26, 499 + 18 - 34
        EXPECT_EQ(dr.contains(QStringLiteral("V1")), c.pane) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("FG3")), c.pane) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("M1")) && dr.contains(QStringLiteral("OR1")), c.member) << o;
        // contains must match a whole text and not a part of one: "1801" also sits inside the
        // header line, which every option keeps, yet RemoveAll expects false here.
        EXPECT_EQ(dr.contains(QStringLiteral("900")) && dr.contains(QStringLiteral("1801")), c.centres) << o;
        // Clear widths in whole millimetres: 900 - 47 - 30.5 and 1801 - 900 - 47 - 30.5
        EXPECT_EQ(dr.contains(QStringLiteral("822")) && dr.contains(QStringLiteral("823")), c.clear) << o;
        // The header lines are not under any display option; they are drawn in all four cases.
        EXPECT_TRUE(dr.contains(QStringLiteral("Input W * H = 1801 * 1203,  Cill = 31 : CILL1,  Qty = 1,  Odd")));
        EXPECT_TRUE(dr.contains(QStringLiteral("Win No = 3,  Cut Style = MLM,  Win Ref = Kitchen")));
        EXPECT_TRUE(dr.contains(QStringLiteral("View from Outside")));
    }
    // The same item draws the same list every time.
    EXPECT_TRUE(d.draw(DisplayOption::DisplayAll).items == d.draw(DisplayOption::DisplayAll).items);
    // The picture without dimensions and labels is a part of the full one.
    const auto all = d.draw(DisplayOption::RemoveVisible).items;
    // Every primitive of the bare picture must equal some primitive of the RemoveVisible one, so
    // removing labels must never move or restyle what remains.
    for (const DrawPrimitive& p : d.draw(DisplayOption::RemoveAll).items)
        EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << p.text.toStdString();
}

TEST(DesignDrawingTest, MarksOfTheOperations) {
    Drawn d;
    // The marks are set on the frozen records after the freeze and are drawn without refreezing,
    // since a new freeze would derive the panes again.
    d.item->frozenPanes[0].ventType = 4;
    d.item->frozenPanes[0].trickleVent = 1;
    d.item->frozenPanes[3].fill = 5;
    // T1 is normally 67 thick. 101 makes it differ, and refreshMemberMarks must run after the
    // change for the "*T1-101*" label and the red line to appear.
    d.item->cutLengths.get(QStringLiteral("Transome - T1"))->thickness = 101;
    refreshMemberMarks(*d.item, d.v);
    // A glass category only shows as a "*Obscure*" mark once the glass record is flagged as set by
    // hand.
    d.item->glass.get(QStringLiteral("1"))->setByHand = 1;
    d.item->glass.get(QStringLiteral("1"))->category = QStringLiteral("Obscure");
    d.item->cill = 0;
    const DesignDrawing dr = d.draw(DisplayOption::DisplayAll);
    EXPECT_TRUE(dr.contains(QStringLiteral("View from Inside")));
    EXPECT_TRUE(dr.contains(QStringLiteral("=======")));
    EXPECT_TRUE(dr.contains(QStringLiteral("RC")));
    EXPECT_TRUE(dr.contains(QStringLiteral("*T1-101*")));
    EXPECT_TRUE(dr.contains(QStringLiteral("*FG1*")));
    EXPECT_TRUE(dr.contains(QStringLiteral("*Obscure*")));
    EXPECT_TRUE(dr.contains(QStringLiteral("Input W * H = 1801 * 1203,  Cill = 0,  Qty = 1,  Odd")));
    // The thicker transom is drawn in red.
    EXPECT_TRUE(std::any_of(dr.items.begin(), dr.items.end(), [](const DrawPrimitive& p) {
        return p.kind == DrawPrimitive::Line && p.colour == QColor(Qt::red);
    }));

    // A second fixture whose item is replaced by a one-mullion FHLM item. It is refrozen before
    // brickWork runs on pane 0.
    Drawn brick;
    brick.item = gridItem({.mullions = 1, .cutStyle = QStringLiteral("FHLM")});
    freezeDesign(*brick.item, brick.system);
    // brickWork reports problems as a message, so an empty result means it succeeded.
    ASSERT_TRUE(brickWork(*brick.item, brick.system, brick.v, 0, 869).isEmpty());
    const DesignDrawing bd = brick.draw(DisplayOption::DisplayAll);
    EXPECT_TRUE(bd.contains(QStringLiteral("<- - 930 - ->")));
    // The expected label is built from the record's length read after brickWork, not from a fixed
    // number.
    EXPECT_TRUE(bd.contains(QStringLiteral("*OL1-%1*").arg(brick.item->cutLengths.get(QStringLiteral("Outer Left 1"))->length)));
}

TEST(DesignDrawingTest, DoorsWithTheirBarsAndTexts) {
    Drawn d;
    // A plain 1201 x 1501 item with no members and no cill has a single pane, so the door goes on
    // pane 0. The item is new, so it is frozen and its values read again.
    d.item = gridItem({.width = 1201, .height = 1501, .cill = 0});
    freezeDesign(*d.item, d.system);
    d.v = DesignValues::read(*d.item, d.system);
    PaneRecord& pane = d.item->frozenPanes[0];
    // Fill 6 is set on the frozen pane, the same way DoorPaneSizesItsDoor in the grid tests places
    // a door.
    pane.fill = 6;
    auto door = std::make_unique<CDoorOrderObject>();
    // The door is linked to its pane by the pane number as a string; the lookup with key "1" below
    // relies on that number being 1.
    door->doorNumber = QString::number(pane.number);
    door->doorType = 13;  // double door with a mid rail, open in right hung
    door->width = 1100;
    door->widthFromLeft = 550;
    door->midRailFromFrame = 700;
    door->leftLeaf.verticalCount = 1;
    door->leftLeaf.verticalFromFrame[0] = 300;
    door->leftLeaf.horizontalCount = 3;  // a bar, the mid rail, a bar
    // Index 1 of horizontalFromFrame is 700, the same as midRailFromFrame, so the middle entry is
    // the mid rail and the other two are bars.
    door->leftLeaf.midRailIndex = 1;
    door->leftLeaf.horizontalFromFrame = {400, 700, 1000};
    // The right leaf copies the left one and moves only its vertical bar, from 300 to 900.
    door->rightLeaf = door->leftLeaf;
    door->rightLeaf.verticalFromFrame[0] = 900;
    d.item->doors.add(std::move(door));

    // Collects the text of Text primitives only, so line and member parts never count.
    const auto texts = [](const DesignDrawing& dr) {
        std::vector<QString> out;
        for (const DrawPrimitive& p : dr.items)
            if (p.kind == DrawPrimitive::Text) out.push_back(p.text);
        return out;
    };
    const auto count = [&](const DesignDrawing& dr, const QString& t) {
        const auto all = texts(dr);
        return std::count(all.begin(), all.end(), t);
    };
    const DesignDrawing dr = d.draw(DisplayOption::DisplayAll);
    EXPECT_EQ(count(dr, QStringLiteral("Open In Right Hung")), 1);
    EXPECT_EQ(count(dr, QStringLiteral("Midrail")), 1);
    EXPECT_EQ(count(dr, QStringLiteral("VB1")), 2);  // one bar in each leaf
    // Bars are numbered past the mid rail: 400 is HB1 and 1000 is HB2, so no HB3 exists while the
    // rail is present.
    EXPECT_EQ(count(dr, QStringLiteral("HB1")), 2);  // the mid rail is not a bar
    EXPECT_EQ(count(dr, QStringLiteral("HB2")), 2);
    EXPECT_EQ(count(dr, QStringLiteral("HB3")), 0);
    EXPECT_EQ(count(dr, QStringLiteral("HINGE")), 2);  // both outer stiles of a double door
    EXPECT_EQ(count(dr, QStringLiteral("HANDLE")), 1);
    EXPECT_EQ(count(dr, QStringLiteral("LOCKING MECHANISM")), 1);

    // The bars lie where their positions from the frame put them: a
    // vertical line at 300 mm and a horizontal one at 400 mm.
    const RectRecord& f = d.item->frozenFrameRect;
    // Converts millimetres from the frame to pixels the way the drawing must: the frame's pixel
    // size over its size in millimetres, truncated to int. Rounding differently would miss the
    // line by a pixel.
    const int x300 = f.left + static_cast<int>(300 * d.item->drawnFrameWidth / d.v.width);
    const int y400 = f.top + static_cast<int>(400 * d.item->drawnFrameHeight / d.v.frameHeight());
    const auto hasLine = [&](auto test) {
        return std::any_of(dr.items.begin(), dr.items.end(),
                           [&](const DrawPrimitive& p) { return p.kind == DrawPrimitive::Line && test(p); });
    };
    EXPECT_TRUE(hasLine([&](const DrawPrimitive& p) { return p.from.x() == x300 && p.to.x() == x300; }));
    EXPECT_TRUE(hasLine([&](const DrawPrimitive& p) { return p.from.y() == y400 && p.to.y() == y400; }));

    // The bar labels go with the other labels; the bars and texts stay.
    const DesignDrawing bare = d.draw(DisplayOption::RemoveAll);
    // RemoveAll drops the bar labels but keeps the door's type text.
    EXPECT_EQ(count(bare, QStringLiteral("VB1")), 0);
    EXPECT_EQ(count(bare, QStringLiteral("Open In Right Hung")), 1);

    // Type 2, a single door hung on the left: one hinge side, no mid rail.
    CDoorOrderObject* single = d.item->doors.map.get(QStringLiteral("1"));
    single->doorType = 2;
    const DesignDrawing sd = d.draw(DisplayOption::DisplayAll);
    EXPECT_EQ(count(sd, QStringLiteral("Open In Left Hung")), 1);
    EXPECT_EQ(count(sd, QStringLiteral("HINGE")), 1);
    EXPECT_EQ(count(sd, QStringLiteral("Midrail")), 0);
    EXPECT_EQ(count(sd, QStringLiteral("VB1")), 1);
    // Without a mid rail, all three entries 400, 700 and 1000 are bars, numbered HB1 to HB3.
    EXPECT_EQ(count(sd, QStringLiteral("HB3")), 1);  // without a mid rail every entry is a bar
}

TEST(DesignDrawingTest, GeorgianPositionsOfEachPane) {
    Drawn d;
    d.item->georgianOn = 1;
    d.item->georgianVerticalCount = 1;
    d.item->georgianVerticalBars[0].position = 450;
    // One position vector per frozen pane, all entries zero until set.
    d.item->paneVerticalPositions.assign(frozenPaneCount(*d.item), {});
    d.item->paneHorizontalPositions.assign(frozenPaneCount(*d.item), {});
    // 402.4 must show as "<402" and 251.6 as "^252", so the labels round to the nearest millimetre
    // rather than truncate.
    d.item->paneVerticalPositions[0][0] = 402.4;
    d.item->paneHorizontalPositions[2][0] = 251.6;
    const DesignDrawing dr = d.draw(DisplayOption::DisplayAll);
    EXPECT_TRUE(dr.contains(QStringLiteral("450")));
    EXPECT_TRUE(dr.contains(QStringLiteral("<402")));
    EXPECT_TRUE(dr.contains(QStringLiteral("^252")));
    // Only non-zero entries are labelled, so the zero entries left by assign produce no "<0".
    EXPECT_FALSE(dr.contains(QStringLiteral("<0")));  // unused entries are not labelled
    EXPECT_FALSE(d.draw(DisplayOption::RemoveAll).contains(QStringLiteral("<402")));
}

// Every line and text of a drawing inside the picture; no member label on
// the lines that draw the frame and the members.
TEST(DesignDrawingTest, EverythingInsideThePictureAndLabelsOffTheMembers) {
    CSystemObject system = oddSystem();
    // Uniform 70 mm outers and 84 mm members replace the odd dimensions, so label fit depends only
    // on the item sizes in the table.
    system.outer.heightThickness = system.outer.widthThickness = 70;
    system.mullion.totalThickness = system.transom.totalThickness = 84;
    struct Case {
        int width, height, cill, mullions, transoms;
        const char* style;
        bool georgian;
        // When false, the check that member labels stay off member lines is skipped, because the
        // panes are too small to hold a label.
        bool roomForLabels = true;  // panes wide and high enough to hold a label
    } cases[] = {
        {1200, 2100, 0, 0, 0, "MLM", false},   // a door: the height sets the scale
        {1200, 1200, 0, 1, 1, "MLM", true},    // a square Georgian item
        {1200, 2100, 70, 1, 3, "MLT", false},
        {900, 2400, 0, 0, 1, "FWLT", false},
        {2000, 1500, 70, 3, 3, "MLM", false},  // members a quarter along the outer pieces
        {2400, 2400, 70, 3, 3, "FHLM", true},
        {6000, 600, 0, 5, 1, "MLM", false},    // wide and low
        {400, 6000, 0, 1, 5, "MLT", false, false},  // narrow and tall: 13 pixels a pane
        {1801, 1203, 31, 2, 1, "MLM", false},
    };
    const QRect picture = DesignDrawing::area();
    // Matches member labels such as M1, T2 or OL1, with an optional leading asterisk as in the
    // changed-member mark "*T1-101*".
    const QRegularExpression memberLabel(QStringLiteral("^\\*?(M|T|OT|OB|OL|OR)\\d"));
    for (const Case& c : cases) {
        auto item = gridItem({.width = c.width, .height = c.height, .cill = c.cill, .mullions = c.mullions,
                              .transoms = c.transoms, .cutStyle = QString::fromLatin1(c.style)});
        item->panes[0].kind = 1;
        freezeDesign(*item, system);
        const DesignValues v = DesignValues::read(*item, system);
        if (c.georgian) {
            item->georgianOn = 1;
            item->georgianVerticalCount = item->georgianHorizontalCount = 1;
            // The Georgian bars go at a third of the width and of the frame height, which is the
            // height less the cill.
            item->georgianVerticalBars[0].position = c.width / 3.0;
            item->georgianHorizontalBars[0].position = (c.height - c.cill) / 3.0;
        }
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        for (DisplayOption option : {DisplayOption::DisplayAll, DisplayOption::RemoveVisible, DisplayOption::RemoveFrame}) {
            const DesignDrawing dr = drawDesign(*item, v, option, {QStringLiteral("1"), QStringLiteral("CILL"), false});
            // The member lines are gathered first, so that each label can be tested against all of
            // them in one pass.
            std::vector<const DrawPrimitive*> members;
            for (const DrawPrimitive& p : dr.items)
                if (p.kind == DrawPrimitive::Line && p.part == DrawPrimitive::Member) members.push_back(&p);
            int dimensionTexts = 0;
            for (const DrawPrimitive& p : dr.items) {
                // primitiveRect gives the box a primitive occupies, for text as well as lines, in
                // the same coordinates as DesignDrawing::area.
                const QRect r = primitiveRect(p);
                EXPECT_TRUE(picture.contains(r)) << size << ' ' << p.text.toStdString() << " at " << r.x() << ','
                                                 << r.y() << ' ' << r.width() << 'x' << r.height();
                if (p.kind == DrawPrimitive::Text && p.part == DrawPrimitive::Dimension) ++dimensionTexts;
                // Only member labels are checked against the member lines, and only when the panes
                // have room for them.
                if (!c.roomForLabels || p.kind != DrawPrimitive::Text || !memberLabel.match(p.text).hasMatch())
                    continue;
                for (const DrawPrimitive* m : members)
                    EXPECT_FALSE(lineCrosses(*m, r))
                        << size << ' ' << c.style << ' ' << p.text.toStdString() << " on the line " << m->from.x() << ','
                        << m->from.y() << ' ' << m->to.x() << ',' << m->to.y();
            }
            // The overall width and height are always among the dimensions.
            EXPECT_TRUE(dr.contains(QString::number(c.width))) << size;
            // Besides the overall width, at least one more dimension text (the height) must be
            // present under every option tested.
            EXPECT_GE(dimensionTexts, 2) << size;
        }
        // The screenshot is drawn with a default context, so its header shows no window number or
        // cill code.
        if (const QByteArray dir = qgetenv("QEL_SHOT_DIR"); !dir.isEmpty())
            renderDrawing(drawDesign(*item, v, DisplayOption::DisplayAll, {}))
                .save(QDir(QString::fromLocal8Bit(dir))
                          .filePath(QStringLiteral("design-%1x%2-%3.png").arg(c.width).arg(c.height).arg(c.style)));
    }
}

// The rectangles the geometry tests judge are where the painter writes.
TEST(DesignDrawingTest, TextRectanglesAreWhereTheTextIsPainted) {
    for (bool upright : {false, true}) {
        DesignDrawing dr;
        DrawPrimitive t;
        t.kind = DrawPrimitive::Text;
        t.text = QStringLiteral("8888");
        t.from = {200, 200};
        // Anchored at the bottom centre, so the text sits above and around the point (200, 200).
        t.anchor = Qt::AlignHCenter | Qt::AlignBottom;
        t.upright = upright;
        dr.items.push_back(t);
        // The rendered image starts at (kLeft, kTop) of the drawing coordinates, hence the
        // translation of the rectangle below.
        const QImage image = renderDrawing(dr);
        QRect ink;
        // Grows a rectangle around every non-white pixel to find the ink's bounds.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) ink |= QRect(x, y, 1, 1);
        // An empty ink rectangle would be contained in anything and make the next check pass
        // vacuously.
        ASSERT_FALSE(ink.isEmpty()) << upright;
        const QRect r = primitiveRect(t).translated(-DesignDrawing::kLeft, -DesignDrawing::kTop);
        EXPECT_TRUE(r.contains(ink)) << upright << ' ' << ink.x() << ',' << ink.y() << ' ' << ink.width() << 'x'
                                     << ink.height() << " in " << r.x() << ',' << r.y() << ' ' << r.width() << 'x'
                                     << r.height();
    }
}

// After equal spacing the openings written in the panes are the clear
// widths of the dimension line.
TEST(DesignDrawingTest, OpeningsAgreeWithTheClearDimensions) {
    // A 50 mm outer and 60 mm mullions give the equal-spacing edge case, 593, 594 and 593 mm clear
    // widths, that the grid tests also check.
    CSystemObject system = oddSystem();
    system.outer.heightThickness = 50;
    system.mullion.totalThickness = 60;
    auto item = gridItem({.width = 2000, .height = 1500, .mullions = 2, .transoms = 0});
    freezeDesign(*item, system);
    const DesignValues v = DesignValues::read(*item, system);
    ASSERT_TRUE(equalMullions(*item, v).isEmpty());
    const DesignDrawing dr = drawDesign(*item, v, DisplayOption::DisplayAll, {});
    // The clear row: the dimension texts above the frame, second from it.
    std::map<int, std::vector<QString>> rows;  // by height
    // Groups the horizontal dimension texts by their y coordinate; the std::map keeps the rows in
    // ascending y.
    for (const DrawPrimitive& p : dr.items)
        if (p.kind == DrawPrimitive::Text && p.part == DrawPrimitive::Dimension && !p.upright)
            rows[p.from.y()].push_back(p.text);
    ASSERT_EQ(rows.size(), 3u);
    // The clear widths at positions 673 and 1327 are 673 - 50 - 30 = 593, 1327 - 673 - 60 = 594
    // and 2000 - 1327 - 30 - 50 = 593.
    EXPECT_EQ(std::next(rows.begin())->second, (std::vector<QString>{"593", "594", "593"}));
    const int height = item->frozenPanes[0].openingHeight;
    for (const char* width : {"593", "594"})
        EXPECT_TRUE(dr.contains(QStringLiteral("Fr=%1 * %2").arg(QString::fromLatin1(width)).arg(height))) << width;
    // 592 would appear if a pane opening were computed differently from the dimension line.
    EXPECT_FALSE(dr.contains(QStringLiteral("Fr=592 * %1").arg(height)));
    if (const QByteArray dir = qgetenv("QEL_SHOT_DIR"); !dir.isEmpty())
        renderDrawing(dr).save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("equal-mullions-2000.png")));
}

TEST(DesignDrawingTest, PictureOfTheDrawingArea) {
    const Drawn d;
    const QImage image = renderDrawing(d.draw(DisplayOption::RemoveVisible));
    // The image covers DesignDrawing::area only, not the whole coordinate space of the primitives.
    EXPECT_EQ(image.size(), QSize(579, 499));
    // The frame's top-left corner (105, 131) lands at (90, 116).
    EXPECT_EQ(image.pixelColor(90, 116), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    if (const QByteArray dir = qgetenv("QEL_SHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("design-drawing.png")));
}

}  // namespace
}  // namespace qel
