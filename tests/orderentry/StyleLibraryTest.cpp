/*
 * Tests the style library: the sections each family's tree lists, the check run when a style code
 * is picked, and the dialog that shows up to six style pictures for the selected tree node.
 * addPatioSystems gives the patio family two systems, so system availability decides where
 * "3-SSS-L" is listed and whether it is refused. The dialog fixture swaps message boxes and timers
 * for scripted seams. Each tree selection or button click is therefore followed by
 * timers.fireAll() before results are read.
 */
#include <QToolButton>
#include <QTreeWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "data/SystemDoc.h"
#include "orderentry/StyleLibrary.h"
#include "orderentry/ui/StyleLibraryDlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"
#include "takeoff/StyleTables.h"

namespace qel::orderentry {
namespace {

using orders::ItemFamily;

// Two patio systems: "3-SSS-L" is refused by the default one and allowed
// only by one without the default flag, so no usable system makes it.
void addPatioSystems(CSystemDoc& doc) {
    auto def = std::make_unique<CPatioSystemObject>();
    def->name = QStringLiteral("P Default");
    def->styleAvailability.set(QStringLiteral("3-SSS-L"), QStringLiteral("No"));
    // Allowed by the default system, so 2-SS is listed in the 2 Track Section and accepted without
    // a question.
    def->styleAvailability.set(QStringLiteral("2-SS"), QStringLiteral("Yes"));
    doc.patioSystems.add(std::move(def));
    auto other = std::make_unique<CPatioSystemObject>();
    other->name = QStringLiteral("P Other");
    other->defaultFlag = 0;
    doc.patioSystems.add(std::move(other));
}

// Maps each code to the name of the section listing it and counts every listing. A count equal to
// the map size means no code is listed twice.
std::map<QString, QString> sectionOfCode(const std::vector<StyleSection>& sections, int* listed) {
    std::map<QString, QString> out;
    *listed = 0;
    for (const StyleSection& s : sections)
        for (const QString& c : s.codes) {
            out[c] = s.name;
            ++*listed;
        }
    return out;
}

// Every non-empty row of the family's style table must appear in the tree, and exactly once.
TEST(StyleLibraryTree, HoldsEveryCodeOfItsTableOnce) {
    CSystemDoc systems;
    addPatioSystems(systems);
    const struct {
        ItemFamily family;
        std::span<const StyleRow> table;
    } cases[] = {{ItemFamily::FoldingDoor, GetFDStylesArray()},
                 {ItemFamily::HorizontalSlider, GetSGStylesArray()},
                 {ItemFamily::Patio, GetPStylesArray()}};
    for (const auto& c : cases) {
        int listed = 0;
        const auto where = sectionOfCode(styleLibrarySections(c.family, &systems), &listed);
        int rows = 0;
        for (const StyleRow& r : c.table) {
            // Empty table rows are skipped and not counted.
            if (r.empty()) continue;
            ++rows;
            EXPECT_TRUE(where.count(r.code())) << r.code().toStdString();
        }
        EXPECT_EQ(listed, rows) << int(c.family);
        EXPECT_EQ(int(where.size()), rows) << int(c.family);
    }
}

TEST(StyleLibraryTree, SectionsOfEachFamily) {
    CSystemDoc systems;
    addPatioSystems(systems);
    const auto fd = styleLibrarySections(ItemFamily::FoldingDoor, &systems);
    // Folding doors have eight sections, and SP-Section is the last.
    ASSERT_EQ(fd.size(), 8u);
    EXPECT_EQ(fd[1].codes, QStringList({"202", "211M", "211S", "220"}));
    EXPECT_EQ(fd[7].name, "SP-Section");
    EXPECT_EQ(fd[7].codes, QStringList({"413SM", "422FM", "422FS", "431MS"}));

    const auto sg = styleLibrarySections(ItemFamily::HorizontalSlider, &systems);
    ASSERT_EQ(sg.size(), 5u);
    // The slider tree keeps a 1-Section node even though it lists no codes.
    EXPECT_EQ(sg[0].name, "1-Section");
    EXPECT_TRUE(sg[0].codes.isEmpty());
    EXPECT_EQ(sg[2].codes, QStringList({"30SFS", "30FSS", "30SSF"}));

    const auto p = styleLibrarySections(ItemFamily::Patio, &systems);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].name, "2 Track Section");
    EXPECT_EQ(p[3].name, "Rarely Used Section");
    // 3-SSS-L is kept out of its movable section and listed under Rarely Used, because no default
    // system allows it.
    EXPECT_FALSE(p[1].codes.contains("3-SSS-L"));
    EXPECT_EQ(p[3].codes, QStringList({"3-SSS-L", "3-FSF-L", "3-FSF-R", "3-SFF", "3-FFS", "6-DSSSSD"}));
    EXPECT_EQ(p[1].codes.first(), "3-DSS-L");

    // Without any patio system every movable code is rarely used.
    const auto none = styleLibrarySections(ItemFamily::Patio, nullptr);
    EXPECT_TRUE(none[0].codes.isEmpty());
    EXPECT_EQ(none[3].codes.size(), 29);
}

TEST(StyleLibraryCheck, EachFamilysRule) {
    CSystemDoc systems;
    addPatioSystems(systems);
    using O = StyleCodeCheck::Outcome;
    // Shared start of the master-door question. 211M in 2-Section is pointed to SP-Section, and
    // 413SM in SP-Section is pointed to 4-Section.
    const QString master = QStringLiteral("Is Master Door in correct position?\nIf No, Go to ");
    const struct {
        ItemFamily family;
        const char *code, *section;
        O outcome;
        QString message;
    } cases[] = {
        {ItemFamily::FoldingDoor, "110", "1-Section", O::Accept, {}},
        {ItemFamily::FoldingDoor, "422FM", "SP-Section", O::Ask, "Not a Folding Door!!\nDo you want to continue?"},
        {ItemFamily::FoldingDoor, "211M", "2-Section", O::Ask, master + "SP-Section for more selection.!"},
        {ItemFamily::FoldingDoor, "413SM", "SP-Section", O::Ask, master + "4-Section for more selection.!"},
        {ItemFamily::HorizontalSlider, "42SSSS-L", "4-Section", O::Accept, {}},
        {ItemFamily::Patio, "2-SS", "2 Track Section", O::Accept, {}},
        {ItemFamily::Patio, "3-SSS-L", "Rarely Used Section", O::Refuse,
         "System not avaialable for the configuration.!!!"},
    };
    for (const auto& c : cases) {
        const StyleCodeCheck r = checkStyleCode(c.family, c.code, c.section, &systems);
        EXPECT_EQ(r.outcome, c.outcome) << c.code;
        EXPECT_EQ(r.message, c.message) << c.code;
    }
}

class StyleLibraryDialog : public ::testing::Test {
protected:
    void SetUp() override { addPatioSystems(systems); }
    // Returns the first exact match anywhere in the tree, or null when no node has that text.
    QTreeWidgetItem* node(QTreeWidget& tree, const QString& text) {
        const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Asserts the node exists, makes it current, then fires pending timers so any delayed refresh
    // has run.
    void select(CStyleLibraryDlg& d, const QString& text) {
        auto* tree = test::child<QTreeWidget>(d, "styleTree");
        ASSERT_NE(node(*tree, text), nullptr) << text.toStdString();
        tree->setCurrentItem(node(*tree, text));
        timers.fireAll();
    }
    QString buttonText(CStyleLibraryDlg& d, int n) {
        // Buttons are named styleButton1 onward; a missing or hidden button reads as empty text,
        // which marks an unused picture slot.
        auto* b = test::child<QToolButton>(d, QStringLiteral("styleButton%1").arg(n).toLatin1().constData());
        return b && !b->isHidden() ? b->text() : QString();
    }
    void clickButton(CStyleLibraryDlg& d, int n) {
        test::child<QToolButton>(d, QStringLiteral("styleButton%1").arg(n).toLatin1().constData())->click();
    }

    CSystemDoc systems;
    // Supplies scripted answers to message boxes and records each text shown.
    test::ScriptedMessages messages;
    test::ManualTimers timers;
};

TEST_F(StyleLibraryDialog, SectionShowsItsFirstSixAndNextMovesOn) {
    CFoldingDoorLibraryDlg d(&systems);
    EXPECT_EQ(d.windowTitle(), "View Folding Door Library");
    EXPECT_TRUE(d.shownCodes().isEmpty());
    // Selecting a section shows its first six codes and makes the first code's node current.
    select(d, "6-Section");
    EXPECT_EQ(d.shownCodes(), QStringList({"606", "615MS", "615SM", "633MS", "633SM", "651MS"}));
    EXPECT_EQ(buttonText(d, 1), "Folding Door Style : 606");
    EXPECT_EQ(test::child<QTreeWidget>(d, "styleTree")->currentItem()->text(0), "606");

    // Next moves the window on by one code: 606 drops off and 651SM is added.
    test::child<QPushButton>(d, "nextButton")->click();
    timers.fireAll();
    EXPECT_EQ(d.shownCodes(), QStringList({"615MS", "615SM", "633MS", "633SM", "651MS", "651SM"}));

    // Selecting a single code node shows only that code and hides the other picture buttons. Next
    // on the last code of its section changes nothing.
    select(d, "660");
    EXPECT_EQ(d.shownCodes(), QStringList({"660"}));
    EXPECT_TRUE(buttonText(d, 2).isEmpty());
    test::child<QPushButton>(d, "nextButton")->click();  // no sibling after the last
    timers.fireAll();
    EXPECT_EQ(d.shownCodes(), QStringList({"660"}));

    CSecGlzLibraryDlg sg(&systems);
    select(sg, "1-Section");
    EXPECT_TRUE(sg.shownCodes().isEmpty());
}

TEST_F(StyleLibraryDialog, PictureClicksFollowTheFamilyCheck) {
    {
        CFoldingDoorLibraryDlg d(&systems);
        select(d, "3-Section");
        // An accepted code closes the dialog as accepted with no message.
        clickButton(d, 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.chosenStyle(), "303");
        EXPECT_TRUE(messages.shown.isEmpty());
    }
    {
        CFoldingDoorLibraryDlg d(&systems);
        select(d, "211M");
        // Answering No to the master-door question rejects the dialog and leaves no chosen style.
        messages.answer(platform::MsgResult::No);
        clickButton(d, 1);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(d.chosenStyle().isEmpty());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].contains("Go to SP-Section for more"));
        clickButton(d, 1);  // Yes this time
        EXPECT_EQ(d.chosenStyle(), "211M");
    }
    {
        CPatioLibraryDlg d(&systems);
        select(d, "Rarely Used Section");
        // Clears earlier messages so only the refusal is checked.
        messages.shown.clear();
        EXPECT_EQ(buttonText(d, 1), "Patio Style : 3-SSS-L");
        // A refused code shows its message and leaves the dialog rejected.
        clickButton(d, 1);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(messages.shown, QStringList({"System not avaialable for the configuration.!!!"}));
    }
}

}  // namespace
}  // namespace qel::orderentry
