/*
 * Tests the system name dialog and the labour price dialog. The name cases form one table run
 * through a parameterised test: each case gives a code, the typed text, whether accept succeeds,
 * and the single message that scripted messages should capture on refusal. The uniqueness check is
 * a callback handed to the dialog. The labour tests count which numbered edit and label pairs are
 * visible for each kind, then check prefill, the price vector returned after accept, and the
 * refusals of non-numbers and, for kind 2, of decimals.
 */
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "support/DialogScript.h"
#include "support/Seams.h"
#include "systems/ui/LabourPxUpdateExtDlg.h"
#include "systems/ui/SystemNameDlg.h"

namespace qel::systems {
namespace {

using test::child;

struct NameCase {
    const char* code;
    const char* typed;
    bool accepted;
    const char* message;  // shown on refusal
};

class NameDialog : public ::testing::TestWithParam<NameCase> {};

// "Casement" is taken in the caller's family.
TEST_P(NameDialog, AcceptsOnlyNewNames) {
    const NameCase c = GetParam();
    test::ScriptedMessages messages;
    // The callback reports only the exact string "Casement" as taken, so "casement" passes; the
    // code decides the wording, with "SLRC" refusals saying Category instead of System.
    CSystemNameDlg dlg(QString::fromLatin1(c.code), [](const QString& n) { return n == QLatin1String("Casement"); });
    dlg.setName(QString::fromLatin1(c.typed));
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
    if (c.accepted)
        EXPECT_TRUE(messages.shown.isEmpty());
    else
        EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(c.message)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameDialog,
    ::testing::Values(NameCase{"SF", "", false, "Enter System Name"},
                      NameCase{"SF", "Casement", false, "System Name not unique.!!!"},
                      NameCase{"D", "casement", true, ""},  // exact comparison
                      NameCase{"FD", "Casement 2", true, ""},
                      NameCase{"SLRC", "Casement", false, "Category Name not unique.!!!"},
                      NameCase{"SLRC", "", false, "Enter System Name"},
                      NameCase{"SLRC", "Style A", true, ""}));

// An empty callback is enough here because nothing is accepted; "SLRC" switches the title and
// label to category wording, while "VS" keeps the system wording.
TEST(NameDialog, CategoryModeLabelAndTitle) {
    CSystemNameDlg system(QStringLiteral("VS"), {});
    EXPECT_EQ(system.windowTitle(), "Enter System Name Dialog");
    EXPECT_EQ(child<QLabel>(system, "nameLabel")->text(), "System Name :");
    CSystemNameDlg category(QStringLiteral("SLRC"), {});
    EXPECT_EQ(category.windowTitle(), "Category Name");
    EXPECT_EQ(child<QLabel>(category, "nameLabel")->text(), "Category :");
}

// askSystemName opens the dialog through the modal seam: a script that types a name and presses OK
// gets that name back, and pressing Cancel yields std::nullopt.
TEST(NameDialog, RunsThroughTheModalSeam) {
    test::ModalScript modal([](QDialog& d) {
        child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("New"));
        return test::pressOk(d);
    });
    EXPECT_EQ(askSystemName(QStringLiteral("P"), {}, nullptr), QStringLiteral("New"));
    test::ModalScript cancel([](QDialog& d) { return test::pressCancel(d); });
    EXPECT_EQ(askSystemName(QStringLiteral("P"), {}, nullptr), std::nullopt);
}

// Counts the visible edits among labourEdit1 to kMaxLabourPrices and checks that each label shares
// its edit's visibility; isVisibleTo is used because the dialog is never shown.
int shownFields(CLabourPxUpdateExtDlg& dlg) {
    int n = 0;
    for (int i = 1; i <= kMaxLabourPrices; ++i) {
        auto* e = dlg.findChild<QLineEdit*>(QStringLiteral("labourEdit%1").arg(i));
        auto* l = dlg.findChild<QLabel*>(QStringLiteral("labourLabel%1").arg(i));
        EXPECT_EQ(e->isVisibleTo(&dlg), l->isVisibleTo(&dlg));
        if (e->isVisibleTo(&dlg)) ++n;
    }
    return n;
}

TEST(LabourDialog, ShowsTheFieldsOfItsKind) {
    // Index 0 is padding, so expected[kind] lines up with kinds 1 to 6; for example, kind 1 shows
    // 11 fields and kind 2 shows 4.
    const int expected[] = {0, 11, 4, 8, 7, 3, 7};
    for (int kind = 1; kind <= 6; ++kind) {
        CLabourPxUpdateExtDlg dlg(kind, {});
        EXPECT_EQ(shownFields(dlg), expected[kind]) << kind;
    }
    // Kind 5 is prefilled with three prices; prices() still returns all 11 slots, with the
    // unfilled ones at 0.
    CLabourPxUpdateExtDlg vertical(5, {1.5, 2.25, 3});
    EXPECT_EQ(child<QLabel>(vertical, "labourLabel2")->text(), "Panel Labour : ");
    EXPECT_EQ(child<QLineEdit>(vertical, "labourEdit2")->text(), "2.25");
    child<QLineEdit>(vertical, "labourEdit3")->setText(QStringLiteral("4.5"));
    vertical.accept();
    ASSERT_EQ(vertical.result(), QDialog::Accepted);
    const std::vector<double> p = vertical.prices();
    ASSERT_EQ(p.size(), 11u);
    EXPECT_EQ(p[0], 1.5);
    EXPECT_EQ(p[1], 2.25);
    EXPECT_EQ(p[2], 4.5);
    EXPECT_EQ(p[3], 0.0);
}

// Door prices are whole numbers: a decimal is refused, never cut.
TEST(LabourDialog, DoorTakesWholeNumbersOnly) {
    test::ScriptedMessages messages;
    // Whole prices such as 12 are shown without decimals.
    CLabourPxUpdateExtDlg dlg(2, {12, 13, 14, 15});
    EXPECT_EQ(child<QLineEdit>(dlg, "labourEdit1")->text(), "12");
    child<QLineEdit>(dlg, "labourEdit2")->setText(QStringLiteral("13.7"));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(messages.shown, QStringList{"Single Door with MidRail Labour must be a whole number.!!"});
    child<QLineEdit>(dlg, "labourEdit2")->setText(QStringLiteral("20"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.prices()[1], 20.0);

    // For kind 1, field 4 is the RC labour; non-numeric text there also refuses accept.
    CLabourPxUpdateExtDlg window(1, {});
    child<QLineEdit>(window, "labourEdit4")->setText(QStringLiteral("abc"));
    window.accept();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(messages.shown.last(), "RC Labour must be a number.!!");
}

}  // namespace
}  // namespace qel::systems
