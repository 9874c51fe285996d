#include <gtest/gtest.h>

#include <QDir>

#include "DesignFixture.h"
#include "design/DesignDrawing.h"
#include "design/DesignOperations.h"

namespace qel {
namespace {

using test::gridItem;
using test::oddSystem;

struct Drawn {
    CSystemObject system = oddSystem();
    std::unique_ptr<CT9Object> item;
    DesignValues v;
    DrawingContext context{QStringLiteral("3"), QStringLiteral("CILL1"), false};

    Drawn() : item(gridItem({.mullions = 1, .transoms = 1})) {
        item->panes[0].kind = 1;
        item->systemName = QStringLiteral("Odd");
        item->reference = QStringLiteral("Kitchen");
        freezeDesign(*item, system);
        v = DesignValues::read(*item, system);
    }
    DesignDrawing draw(DisplayOption o) const { return drawDesign(*item, v, o, context); }
};

TEST(DesignDrawingTest, DisplayOptionsDecideTheLabels) {
    const Drawn d;
    struct Case {
        DisplayOption option;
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
        EXPECT_EQ(dr.contains(QStringLiteral("Fr=822 * 499")), c.opening) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("V=814 * 483")), c.glass) << o;  // 822 + 18 - 26, 499 + 18 - 34
        EXPECT_EQ(dr.contains(QStringLiteral("V1")), c.pane) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("FG3")), c.pane) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("M1")) && dr.contains(QStringLiteral("OR1")), c.member) << o;
        EXPECT_EQ(dr.contains(QStringLiteral("900")) && dr.contains(QStringLiteral("1801")), c.centres) << o;
        // Clear widths: 900 - 47 - 30.5 and 1801 - 900 - 47 - 30.5
        EXPECT_EQ(dr.contains(QStringLiteral("822")) && dr.contains(QStringLiteral("824")), c.clear) << o;
        EXPECT_TRUE(dr.contains(QStringLiteral("Input W * H = 1801 * 1203,  Cill = 31 : CILL1,  Qty = 1,  Odd")));
        EXPECT_TRUE(dr.contains(QStringLiteral("Win No = 3,  Cut Style = MLM,  Win Ref = Kitchen")));
        EXPECT_TRUE(dr.contains(QStringLiteral("View from Outside")));
    }
    // The same item draws the same list every time.
    EXPECT_TRUE(d.draw(DisplayOption::DisplayAll).items == d.draw(DisplayOption::DisplayAll).items);
    // The picture without dimensions and labels is a part of the full one.
    const auto all = d.draw(DisplayOption::RemoveVisible).items;
    for (const DrawPrimitive& p : d.draw(DisplayOption::RemoveAll).items)
        EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << p.text.toStdString();
}

TEST(DesignDrawingTest, MarksOfTheOperations) {
    Drawn d;
    d.item->frozenPanes[0].ventType = 4;
    d.item->frozenPanes[0].trickleVent = 1;
    d.item->frozenPanes[3].fill = 5;
    d.item->cutLengths.get(QStringLiteral("Transome - T1"))->thickness = 101;
    refreshMemberMarks(*d.item, d.v);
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

    Drawn brick;
    brick.item = gridItem({.mullions = 1, .cutStyle = QStringLiteral("FHLM")});
    freezeDesign(*brick.item, brick.system);
    ASSERT_TRUE(brickWork(*brick.item, brick.system, brick.v, 0, 869).isEmpty());
    const DesignDrawing bd = brick.draw(DisplayOption::DisplayAll);
    EXPECT_TRUE(bd.contains(QStringLiteral("<- - 930 - ->")));
    EXPECT_TRUE(bd.contains(QStringLiteral("*OL1-%1*").arg(brick.item->cutLengths.get(QStringLiteral("Outer Left 1"))->length)));
}

TEST(DesignDrawingTest, PictureOfTheDrawingArea) {
    const Drawn d;
    const QImage image = renderDrawing(d.draw(DisplayOption::RemoveVisible));
    EXPECT_EQ(image.size(), QSize(579, 499));
    // The frame's top-left corner (105, 131) lands at (90, 116).
    EXPECT_EQ(image.pixelColor(90, 116), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    if (const QByteArray dir = qgetenv("QEL_SHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("design-drawing.png")));
}

}  // namespace
}  // namespace qel
