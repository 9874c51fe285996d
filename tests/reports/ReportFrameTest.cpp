/*
 * Tests buildReport driving a RowsRecipe against a FakeReportHost, plus installReportTemplates
 * copying shipped templates into a Reports folder. The Build fixture registers order "7" with a
 * report note and puts a TestView.rtf template in the host's folder. ScriptedMessages collects
 * every message shown, which the tests compare. The build tests cover a missing order, an
 * unreadable template, repeated and fatal problems, the text budget and the template fonts. The
 * install tests check that user edits are kept, that a file left half-written is written again,
 * and that a default Header.bmp is always made.
 */
#include <QDir>
#include <QFile>
#include <QTextBlock>

#include <gtest/gtest.h>

#include "FakeReportHost.h"
#include "reports/ReportTemplates.h"

using namespace qel;
using namespace qel::test;

namespace {

class Build : public ::testing::Test {
protected:
    void SetUp() override {
        host.addOrder(QStringLiteral("7"));
        // The tests expect this note at the end of every built text, after a blank line, in bold.
        host.orders[QStringLiteral("7")].reportNote = QStringLiteral("Site closed on Fridays");
        host.putTemplate(QStringLiteral("TestView.rtf"), reportFixture(QStringLiteral("rows.rtf")));
    }
    // Collects the text of each message shown, which the tests read from shown.
    ScriptedMessages messages;
    FakeReportHost host;
    CQEL2022Doc doc;
};

}  // namespace

TEST_F(Build, FillsFontsAddsTheBoldNoteAndPaginates) {
    RowsRecipe recipe(5);
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("7"));
    EXPECT_TRUE(b.filled);
    EXPECT_FALSE(b.closeRequested);
    EXPECT_TRUE(messages.shown.isEmpty());
    const QString text = doc.plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Customer: Acme Windows Ltd")));
    EXPECT_TRUE(text.contains(QStringLiteral("Line 0005")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nSite closed on Fridays")));
    const QTextBlock last = doc.text().lastBlock();
    EXPECT_EQ(last.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    EXPECT_EQ(last.begin().fragment().charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
    ASSERT_EQ(b.pageStarts.size(), 2u);
    // Two page starts are expected, the second at characterCount() - 1, the end of the text.
    EXPECT_EQ(b.pageStarts[1], doc.text().characterCount() - 1);
}

TEST_F(Build, MissingOrderClosesTheReport) {
    RowsRecipe recipe;
    // Order "8" was never added: the recipe is never filled, the document stays empty and a close
    // is requested.
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("8"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Order not found.!!!")});
    EXPECT_TRUE(b.closeRequested);
    EXPECT_FALSE(b.filled);
    EXPECT_EQ(recipe.fills, 0);
    EXPECT_TRUE(doc.plainText().isEmpty());
}

TEST_F(Build, UnreadableTemplateIsReportedAndNothingIsFilled) {
    RowsRecipe recipe;
    // A missing template is reported by name, but no close is requested.
    QFile::remove(host.folder + QStringLiteral("TestView.rtf"));
    ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("7"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("TestView.rtf")));
    EXPECT_FALSE(b.filled);
    EXPECT_FALSE(b.closeRequested);
    EXPECT_EQ(recipe.fills, 0);

    // An RTF group left open is reported as unreadable, and the recipe is still not filled.
    host.putTemplate(QStringLiteral("TestView.rtf"), "{\\rtf1 {unclosed");
    b = buildReport(doc, recipe, host, QStringLiteral("7"));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("cannot be read")));
    EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("groups are closed")));
    EXPECT_EQ(recipe.fills, 0);
}

TEST_F(Build, TemplateNameMatchesWhateverItsLetterCase) {
    // Both the name and the extension change letter case; the template is still found.
    QFile::rename(host.folder + QStringLiteral("TestView.rtf"), host.folder + QStringLiteral("testview.RTF"));
    RowsRecipe recipe;
    EXPECT_TRUE(buildReport(doc, recipe, host, QStringLiteral("7")).filled);
}

TEST_F(Build, ProblemsAreShownOnceAndAppended) {
    RowsRecipe recipe;
    // The duplicate is shown once. The problems are joined by newlines into a single message and
    // placed before the report note, with a blank line between them.
    recipe.problems = {QStringLiteral("Material AL1 not found"), QStringLiteral("Glass 4-16-4 not priced"),
                       QStringLiteral("Material AL1 not found")};
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("7"));
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Material AL1 not found\nGlass 4-16-4 not priced")});
    EXPECT_TRUE(doc.plainText().contains(
        QStringLiteral("Material AL1 not found\nGlass 4-16-4 not priced\n\nSite closed on Fridays")));
    EXPECT_FALSE(b.closeRequested);
}

TEST_F(Build, FatalProblemStillBuildsThenAsksToClose) {
    RowsRecipe recipe;
    // A fatal problem still fills the text but requests a close afterwards.
    recipe.fatal = true;
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("7"));
    EXPECT_TRUE(b.filled);
    EXPECT_TRUE(b.closeRequested);
}

// A text that outgrows its budget while the recipe fills it is dropped
// whole: the report holds the note, which is also shown.
TEST_F(Build, ATextPastItsBudgetIsDroppedForItsNote) {
    // Five rows fit within 4000 characters; 400 outgrow them.
    for (const int rows : {5, 400}) {
        messages.shown.clear();
        RowsRecipe recipe(rows);
        // Set again on each pass, before the build, because the same document is reused.
        doc.setTextBudget(4000, CQEL2022Doc::kTextBlocks);
        const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("7"));
        EXPECT_TRUE(b.filled);
        EXPECT_EQ(b.noteOnly, rows == 400) << rows;
        const QString note = QStringLiteral("This order takes the report past the 4000 characters one report "
                                            "prints: the report is not written.");
        const QString text = doc.plainText();
        EXPECT_EQ(text.contains(QStringLiteral("Line 0005")), rows == 5) << rows;
        EXPECT_EQ(messages.shown, rows == 5 ? QStringList() : QStringList{note}) << rows;
        EXPECT_EQ(text.startsWith(note), rows == 400) << text.left(200).toStdString();
        // The report note is kept at the end even when the text is replaced by the budget note.
        EXPECT_TRUE(text.endsWith(QStringLiteral("Site closed on Fridays")));
    }
}

// A template (edited in the Reports folder) that alone is past the budget
// is named as the cause, not the order.
TEST_F(Build, ATemplatePastTheBudgetIsBlamedForIt) {
    QByteArray big = "{\\rtf1\\ansi ";
    // 600 paragraphs of 22 characters make about 13200 characters, so the template alone is past
    // the 4000 budget before any row is added.
    for (int i = 0; i < 600; ++i) big += "Terms and conditions. \\par ";
    host.putTemplate(QStringLiteral("TestView.rtf"), big + '}');
    RowsRecipe recipe(5);
    doc.setTextBudget(4000, CQEL2022Doc::kTextBlocks);
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("7"));
    EXPECT_TRUE(b.noteOnly);
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("The report template TestView.rtf alone takes the report past the 4000 "
                                         "characters one report prints: the report is not written. Make the report "
                                         "template TestView.rtf smaller.")});
    EXPECT_FALSE(doc.plainText().contains(QStringLiteral("Terms and conditions.")));
}

TEST_F(Build, ReportsThatKeepTheTemplateFonts) {
    RowsRecipe recipe;
    // A font height of 0 leaves the template's own font, Arial at 14 points, on the title.
    recipe.fmt.fontHeight = 0;
    buildReport(doc, recipe, host, QStringLiteral("7"));
    QTextCursor c = doc.text().find(QStringLiteral("QUOTATION"));
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 14.0);
}

TEST(TemplateInstall, CopiesWhatIsMissingAndNeverOverwrites) {
    QTemporaryDir src, dst;
    writeAll(src.filePath(QStringLiteral("QuotView.rtf")), "{\\rtf1 shipped quotation}");
    writeAll(src.filePath(QStringLiteral("SalesView.rtf")), "{\\rtf1 shipped sales}");
    writeAll(src.filePath(QStringLiteral("GlassView.rtf")), "{\\rtf1 shipped glass}");
    // The source is read-only, yet the installed copy is checked to be writable.
    QFile::setPermissions(src.filePath(QStringLiteral("SalesView.rtf")), QFile::ReadOwner);
    const QString folder = dst.filePath(QStringLiteral("Reports"));
    QDir().mkpath(folder);
    writeAll(folder + QStringLiteral("/QuotView.rtf"), "{\\rtf1 edited by the user}");
    // The name differs only in letter case. It still counts as the user's GlassView.rtf, so no
    // second copy is made beside it.
    writeAll(folder + QStringLiteral("/glassview.rtf"), "{\\rtf1 edited, other case}");

    TemplateInstall r = installReportTemplates(folder, src.path());
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(u';').toStdString();
    // Header.bmp is installed without any shipped source file and is checked to be 1653 x 316.
    EXPECT_EQ(r.installed, (QStringList{QStringLiteral("SalesView.rtf"), QStringLiteral("Header.bmp")}));
    // The edited templates are kept as they are and listed in name order.
    EXPECT_EQ(r.edited, (QStringList{QStringLiteral("GlassView.rtf"), QStringLiteral("QuotView.rtf")}));
    EXPECT_EQ(readAll(folder + QStringLiteral("/QuotView.rtf")), QByteArray("{\\rtf1 edited by the user}"));
    EXPECT_EQ(readAll(folder + QStringLiteral("/glassview.rtf")), QByteArray("{\\rtf1 edited, other case}"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/GlassView.rtf")));
    EXPECT_EQ(readAll(folder + QStringLiteral("/SalesView.rtf")), QByteArray("{\\rtf1 shipped sales}"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/SalesView.rtf")).isWritable());
    const QImage header(folder + QStringLiteral("/Header.bmp"));
    EXPECT_EQ(header.size(), QSize(1653, 316));
    EXPECT_EQ(loadHeaderPicture(folder).size(), QSize(1653, 316));

    // A user's own header stays; nothing to do the second time.
    writeAll(folder + QStringLiteral("/Header.bmp"), "user picture");
    r = installReportTemplates(folder, src.path());
    EXPECT_TRUE(r.installed.isEmpty());
    EXPECT_EQ(readAll(folder + QStringLiteral("/Header.bmp")), QByteArray("user picture"));
}

// An install killed halfway left the start of a template (an older copy in
// place) or its temporary file: the next start writes it whole. The start
// of a template is no one's edit.
TEST(TemplateInstall, WritesAgainWhatAnInstallCutShortLeft) {
    QTemporaryDir src, dst;
    const QByteArray shipped = "{\\rtf1 shipped quotation}";
    const QString folder = dst.filePath(QStringLiteral("Reports"));
    QDir().mkpath(folder);
    const QString own = folder + QStringLiteral("/QuotView.rtf");
    // A leftover temporary file beside the template; each install is expected to remove it.
    const QString left = own + QStringLiteral(".Ab3xY9");
    writeAll(src.filePath(QStringLiteral("QuotView.rtf")), shipped);
    // An empty file, a 9-byte start and every byte but the last are all starts of the shipped
    // text, so each is written whole again.
    for (const QByteArray& cutShort : {QByteArray(), shipped.left(9), shipped.left(shipped.size() - 1)}) {
        SCOPED_TRACE(cutShort.toStdString());
        writeAll(own, cutShort);
        writeAll(left, "half");
        const TemplateInstall r = installReportTemplates(folder, src.path());
        EXPECT_EQ(r.installed, (QStringList{QStringLiteral("QuotView.rtf"), QStringLiteral("Header.bmp")}));
        EXPECT_TRUE(r.edited.isEmpty());
        EXPECT_EQ(readAll(own), shipped);
        EXPECT_FALSE(QFile::exists(left));
        // Removed each pass so that Header.bmp is listed as installed again on the next one.
        QFile::remove(folder + QStringLiteral("/Header.bmp"));
    }
    // One byte more, or another byte, is an edit.
    for (const QByteArray& edit : {shipped + "x", QByteArray(shipped).replace('q', 'Q')}) {
        writeAll(own, edit);
        const TemplateInstall r = installReportTemplates(folder, src.path());
        EXPECT_EQ(r.edited, QStringList{QStringLiteral("QuotView.rtf")});
        EXPECT_EQ(readAll(own), edit);
    }
}

TEST(TemplateInstall, CreatesTheFolderAndWorksWithoutShippedTemplates) {
    QTemporaryDir dst;
    // Parent folders that do not exist are created. With no shipped source folder, only Header.bmp
    // is installed.
    const QString folder = dst.filePath(QStringLiteral("a/b/Reports"));
    const TemplateInstall r = installReportTemplates(folder, dst.filePath(QStringLiteral("none")));
    EXPECT_EQ(r.installed, QStringList{QStringLiteral("Header.bmp")});
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Header.bmp")));
}
