#include <functional>

#include <QTextBlock>
#include <QTextTable>

#include <gtest/gtest.h>

#include "ReportTestUtil.h"
#include "reports/QEL2022Doc.h"
#include "reports/RtfWriter.h"

using namespace qel;
using namespace qel::test;

namespace {

class Primitives : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf")), &error)) << error.toStdString();
    }
    QTextTable* table(int i) { return tablesOf(doc.text()).at(std::size_t(i)); }

    CQEL2022Doc doc;
};

}  // namespace

TEST_F(Primitives, PlaceholderInsideALongerWordIsNotReplaced) {
    EXPECT_TRUE(doc.ReplaceString(QStringLiteral("CNAME"), QStringLiteral("J. Smith & Sons")));
    const QString text = doc.plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Customer: J. Smith & Sons\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Not replaced: CNAMEX xCNAME CNAME2\n")));
    // Only the first whole occurrence, and case matters.
    EXPECT_FALSE(doc.ReplaceString(QStringLiteral("CNAME"), QStringLiteral("again")));
    EXPECT_FALSE(doc.ReplaceString(QStringLiteral("cref"), QStringLiteral("x")));
    EXPECT_TRUE(doc.ReplaceString(QStringLiteral("CREF"), QStringLiteral("R-12")));
    EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Reference: R-12.")));
}

TEST_F(Primitives, ReplacedValueTakesTheWordsFormat) {
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("MaterialEnd"), QStringLiteral("Bold value")));
    QTextCursor c = doc.text().find(QStringLiteral("Bold value"));
    QTextCursor at(&doc.text());
    at.setPosition(c.selectionStart() + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), int(QFont::Bold));
    // The marker row stays, now empty of its marker.
    EXPECT_EQ(table(0)->rows(), 2);
}

TEST_F(Primitives, MissingMarkerDropsItsRowsSilently) {
    const QString before = doc.plainText();
    EXPECT_FALSE(doc.AddLineAndReplace(QStringLiteral("GlassEnd"), {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(doc.CopyLineAndReplace(QStringLiteral("GlassEnd"), solidImage(4, 4, Qt::red), {QStringLiteral("a")}));
    EXPECT_FALSE(doc.ReplaceString(QStringLiteral("GTOTALX"), QStringLiteral("1")));
    EXPECT_EQ(doc.plainText(), before);
}

TEST_F(Primitives, RowsGoAboveTheMarkerRowInCallOrder) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                          {QStringLiteral("C%1").arg(i), QStringLiteral("Desc %1").arg(i),
                                           QStringLiteral("%1.00").arg(i)}));
    QTextTable* t = table(0);
    ASSERT_EQ(t->rows(), 5);
    EXPECT_EQ(cellText(t, 0, 0), QStringLiteral("Code"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(cellText(t, i, 0), QStringLiteral("C%1").arg(i));
        EXPECT_EQ(cellText(t, i, 1), QStringLiteral("Desc %1").arg(i));
        EXPECT_EQ(cellText(t, i, 2), QStringLiteral("%1.00").arg(i));
    }
    EXPECT_EQ(cellText(t, 4, 0), QStringLiteral("MaterialEnd"));
    // Empty texts leave empty cells; surplus texts are dropped.
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("LabourEnd"),
                                      {QString(), QStringLiteral("x"), QStringLiteral("dropped")}));
    EXPECT_EQ(cellText(table(1), 0, 0), QString());
    EXPECT_EQ(cellText(table(1), 0, 1), QStringLiteral("x"));
    EXPECT_FALSE(doc.plainText().contains(QStringLiteral("dropped")));
}

TEST_F(Primitives, DoubledMarkerTakesRowsAboveTheFirstOnly) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("row%1").arg(i)}));
    EXPECT_EQ(table(0)->rows(), 6);
    EXPECT_EQ(table(2)->rows(), 1);
    // Removing the marker at the end removes only the first one.
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("MaterialEnd"), QString()));
    EXPECT_EQ(cellText(table(0), 5, 0), QString());
    EXPECT_EQ(cellText(table(2), 0, 0), QStringLiteral("MaterialEnd"));
    // Further rows now go above the remaining one.
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("late")}));
    EXPECT_EQ(table(2)->rows(), 2);
    EXPECT_EQ(cellText(table(2), 0, 0), QStringLiteral("late"));
}

TEST_F(Primitives, ARowHoldingItsMarkerBecomesTheFirstOccurrence) {
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("one")}));
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("see MaterialEnd")}));
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("three")}));
    QTextTable* t = table(0);
    ASSERT_EQ(t->rows(), 5);
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("one"));
    EXPECT_EQ(cellText(t, 2, 0), QStringLiteral("three"));
    EXPECT_EQ(cellText(t, 3, 0), QStringLiteral("see MaterialEnd"));
    EXPECT_EQ(cellText(t, 4, 0), QStringLiteral("MaterialEnd"));
}

TEST_F(Primitives, InsertedRowsKeepEachColumnsFormat) {
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                      {QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("12.50")}));
    QTextTable* t = table(0);
    for (int col = 0; col < 3; ++col) {
        const QTextTableCellFormat fresh = t->cellAt(1, col).format().toTableCellFormat();
        const QTextTableCellFormat marker = t->cellAt(2, col).format().toTableCellFormat();
        EXPECT_EQ(fresh.bottomBorderStyle(), marker.bottomBorderStyle()) << col;
        EXPECT_DOUBLE_EQ(fresh.bottomBorder(), marker.bottomBorder()) << col;
        EXPECT_DOUBLE_EQ(fresh.leftBorder(), marker.leftBorder()) << col;
        EXPECT_DOUBLE_EQ(fresh.rightBorder(), marker.rightBorder()) << col;
        EXPECT_EQ(fresh.background(), marker.background()) << col;
        EXPECT_EQ(t->cellAt(1, col).firstCursorPosition().blockFormat().alignment(),
                  t->cellAt(2, col).firstCursorPosition().blockFormat().alignment())
            << col;
    }
    auto fmt = [&](int col) {
        QTextCursor c = t->cellAt(1, col).firstCursorPosition();
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat();
    };
    EXPECT_EQ(fmt(0).fontWeight(), int(QFont::Bold));
    EXPECT_TRUE(fmt(1).fontItalic());
    EXPECT_EQ(fmt(1).foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(fmt(2).fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(fmt(2).fontPointSize(), 9.0);
    EXPECT_TRUE(t->cellAt(1, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(t->cellAt(2, 1).format().toTableCellFormat().background().color(), QColor(0, 0, 128));
}

TEST_F(Primitives, RowPictureSharesTheFirstCellWithTheCode) {
    const QImage pic = solidImage(20, 10, Qt::darkGreen);
    doc.setRowPicture(pic);
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("NoPic")}));
    doc.setPictureFlag(true);
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("P100"), QStringLiteral("d")}));
    // The flag only concerns the picture marker.
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("LabourEnd"), {QStringLiteral("L1")}));
    QTextTable* t = table(0);
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("NoPic"));
    EXPECT_EQ(cellText(t, 2, 0), QString(QChar::ObjectReplacementCharacter) + QStringLiteral(" P100"));
    EXPECT_EQ(cellText(table(1), 0, 0), QStringLiteral("L1"));
    QTextCursor c = t->cellAt(2, 0).firstCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);
    ASSERT_TRUE(c.charFormat().isImageFormat());
    const QTextImageFormat f = c.charFormat().toImageFormat();
    EXPECT_EQ(f.width(), 20);
    EXPECT_EQ(doc.text().resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>(), pic);

    // A composed picture for one row only.
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("LabourEnd"), solidImage(8, 8, Qt::blue),
                                       {QStringLiteral("Item"), QStringLiteral("2")}));
    EXPECT_EQ(cellText(table(1), 1, 0), QString(QChar::ObjectReplacementCharacter) + QStringLiteral(" Item"));
    EXPECT_EQ(cellText(table(1), 1, 1), QStringLiteral("2"));
}

// Every copy of an item repeats its picture: the text keeps one resource per
// distinct picture, however many times it was decoded, and rows gathered
// for later hold no decoded picture.
TEST_F(Primitives, EqualPicturesShareOneResource) {
    const auto nameAt = [&](int row) {
        QTextCursor c = table(0)->cellAt(row, 0).firstCursorPosition();
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat().toImageFormat().name();
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("MaterialEnd"), solidImage(12, 6, Qt::red), {QStringLiteral("R")}));
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("MaterialEnd"), solidImage(12, 6, Qt::blue), {QStringLiteral("B")}));
    EXPECT_EQ(nameAt(1), nameAt(2));
    EXPECT_EQ(nameAt(1), nameAt(3));
    EXPECT_NE(nameAt(1), nameAt(4));
    EXPECT_EQ(doc.text().resource(QTextDocument::ImageResource, QUrl(nameAt(4))).value<QImage>(),
              solidImage(12, 6, Qt::blue));
    // One picture placed again, then painted over and placed once more.
    QImage same = solidImage(12, 6, Qt::green);
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("MaterialEnd"), same, {QStringLiteral("G")}));
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("MaterialEnd"), same, {QStringLiteral("G")}));
    same.fill(Qt::yellow);
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("MaterialEnd"), same, {QStringLiteral("Y")}));
    EXPECT_EQ(nameAt(5), nameAt(6));
    EXPECT_NE(nameAt(5), nameAt(7));
    EXPECT_EQ(doc.text().resource(QTextDocument::ImageResource, QUrl(nameAt(5))).value<QImage>(),
              solidImage(12, 6, Qt::green));
    EXPECT_EQ(doc.text().resource(QTextDocument::ImageResource, QUrl(nameAt(7))).value<QImage>(),
              solidImage(12, 6, Qt::yellow));
}

TEST(TemplateBlocks, EachItemWritesIntoItsOwnBlock) {
    const rtf::ReadResult block = rtf::read(reportFixture(QStringLiteral("block.rtf")));
    ASSERT_TRUE(block.ok()) << block.error.toStdString();
    CQEL2022Doc doc;
    for (int item = 1; item <= 3; ++item) {
        doc.appendBlock(block.content);
        ASSERT_TRUE(doc.insertPictureAt(QStringLiteral("WOPIC"), solidImage(6, 6, Qt::red), Occurrence::Last));
        for (int line = 1; line <= item; ++line)
            ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("WindowEnd"),
                                              {QStringLiteral("Title %1").arg(line), QStringLiteral("item %1").arg(item)},
                                              Occurrence::Last));
        ASSERT_TRUE(doc.ReplaceString(QStringLiteral("WOPIC"), QString()));
        ASSERT_TRUE(doc.ReplaceString(QStringLiteral("WindowEnd"), QString()));
    }
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 3u);
    for (int item = 1; item <= 3; ++item) {
        QTextTable* t = tables[std::size_t(item - 1)];
        ASSERT_EQ(t->rows(), item + 1);
        for (int line = 1; line <= item; ++line)
            EXPECT_EQ(cellText(t, line - 1, 1), QStringLiteral("item %1").arg(item));
    }
    EXPECT_FALSE(doc.contains(QStringLiteral("WOPIC")));
    EXPECT_FALSE(doc.contains(QStringLiteral("WindowEnd")));
    EXPECT_EQ(doc.plainText().count(QChar::ObjectReplacementCharacter), 3);
    EXPECT_EQ(doc.plainText().count(QStringLiteral("Item ")), 3);
}

// A block always begins a paragraph of its own: after a last paragraph
// with text (a template ending without a paragraph mark, or its last
// marker left with text beside it) one is opened; after an empty one
// (the last marker emptied) none is added.
TEST(TemplateBlocks, ABlockBeginsAParagraphOfItsOwn) {
    const rtf::ReadResult block = rtf::read("{\\rtf1 First\\par Last End}");
    ASSERT_TRUE(block.ok());
    for (const bool newPage : {false, true})
        for (const bool emptied : {false, true}) {
            SCOPED_TRACE(std::string(newPage ? "new page, " : "") +
                         (emptied ? "last paragraph emptied" : "last paragraph with text"));
            CQEL2022Doc doc;
            EXPECT_EQ(doc.appendBlock(block.content), 0);
            ASSERT_TRUE(doc.ReplaceString(emptied ? QStringLiteral("Last End") : QStringLiteral("End"), QString()));
            const int end = doc.text().characterCount() - 1;
            const int second = doc.appendBlock(block.content, newPage);
            const QTextBlock at = doc.text().findBlock(second);
            EXPECT_EQ(at.position(), second);
            EXPECT_EQ(at.text(), QStringLiteral("First"));
            EXPECT_EQ(bool(at.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore), newPage);
            EXPECT_EQ(at.previous().text(), emptied ? QStringLiteral("First") : QStringLiteral("Last "));
            EXPECT_EQ(second, emptied ? end : end + 1);
        }
}

TEST(TemplateBlocks, MarkerOutsideATableGetsAParagraphAbove) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf("{\\rtf1 Head\\par ExtMatEnd tail\\par}"));
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("ExtMatEnd"), {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(doc.plainText(), QStringLiteral("Head\na\tb\nExtMatEnd tail"));
}

TEST(TemplateBlocks, FoundMarkersFollowEditsMadeOutsideThePrimitives) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("LabourEnd"), {QStringLiteral("one")}));
    // A direct edit puts an earlier LabourEnd into the text.
    QTextCursor c(&doc.text());
    c.insertText(QStringLiteral("LabourEnd "));
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("LabourEnd"), QStringLiteral("first")));
    EXPECT_TRUE(doc.plainText().startsWith(QStringLiteral("first "))) << doc.plainText().left(80).toStdString();
    // An inserted cell text that holds a marker becomes its first occurrence.
    ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("GTOTAL")}));
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("GTOTAL"), QStringLiteral("in the row")));
    EXPECT_EQ(cellText(tablesOf(doc.text())[0], 1, 0), QStringLiteral("in the row"));
    EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Total: GTOTAL")));
}

TEST(TemplateBlocks, WholeFontKeepsEmphasisAndNoteIsBold) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
    doc.setWholeFont(QStringLiteral("Verdana"), 14);
    doc.appendNote(QStringLiteral("Deliver to rear\r\nCall first"));
    QTextDocument& t = doc.text();
    for (QTextBlock b = t.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
            EXPECT_DOUBLE_EQ(f.fontPointSize(), 10.5);
        }
    QTextCursor head = t.find(QStringLiteral("QUOTATION"));
    EXPECT_EQ(head.charFormat().fontWeight(), int(QFont::Bold));
    EXPECT_TRUE(doc.plainText().endsWith(QStringLiteral("Total: GTOTAL\n\nDeliver to rear\nCall first")));
    const QTextBlock last = t.lastBlock();
    EXPECT_EQ(last.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    EXPECT_EQ(last.previous().previous().text(), QString());
    const QTextBlock total = last.previous().previous().previous();
    EXPECT_EQ(total.text(), QStringLiteral("Total: GTOTAL"));
    EXPECT_EQ(total.begin().fragment().charFormat().fontWeight(), int(QFont::Normal));
}

// A text given the font once and then added to is given it again where
// the additions lack it: runs, empty paragraphs and cells of new tables.
TEST(TemplateBlocks, WholeFontReachesWhatWasAddedAfterItWasGiven) {
    struct Case {
        const char* name;
        std::function<void(QTextCursor&)> add;
    };
    QTextCharFormat other;
    other.setFontFamilies(QStringList{QStringLiteral("Courier")});
    other.setFontPointSize(20);
    const Case cases[] = {
        {"a run of the font it had", [&](QTextCursor& c) { c.insertText(QStringLiteral("same"), c.charFormat()); }},
        {"a run of a plain format", [](QTextCursor& c) { c.insertText(QStringLiteral("plain"), QTextCharFormat()); }},
        {"a run of another face", [&](QTextCursor& c) { c.insertText(QStringLiteral("other"), other); }},
        {"an empty paragraph of another face", [&](QTextCursor& c) { c.insertBlock(QTextBlockFormat(), other); }},
        {"a new table", [](QTextCursor& c) { c.insertTable(2, 2)->cellAt(1, 1).firstCursorPosition().insertText("x"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CQEL2022Doc doc;
        ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
        doc.setWholeFont(QStringLiteral("Verdana"), 14);
        QTextCursor end(&doc.text());
        end.movePosition(QTextCursor::End);
        k.add(end);
        doc.setWholeFont(QStringLiteral("Verdana"), 14);
        for (QTextBlock b = doc.text().begin(); b.isValid(); b = b.next()) {
            EXPECT_EQ(b.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Verdana")) << b.text().toStdString();
            EXPECT_DOUBLE_EQ(b.charFormat().fontPointSize(), 10.5);
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Verdana"))
                    << it.fragment().text().toStdString();
                EXPECT_DOUBLE_EQ(f.fontPointSize(), 10.5);
            }
        }
    }
}

// A block given the report's font before it is appended leaves the text
// as the font given at the end alone does: its runs, paragraph marks,
// cells and pictures have it already, and the end changes nothing.
TEST(TemplateBlocks, ABlockGivenTheFontBeforehandEndsAsTheFontGivenAtTheEnd) {
    const QByteArray blockRtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\pard\\f0\\fs18\\b Item\\b0  WOPIC\\par"
        "\\pard\\f1\\fs28\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\f0\\fs18 Width\\cell\\qr\\i 1200\\i0"
        "\\cell\\row\\pard{\\pict\\pngblip\\picwgoal300\\pichgoal300 " +
        pngHex(solidImage(4, 4, Qt::red)) + "} End\\par}";
    const auto build = [&](bool beforehand) {
        auto doc = std::make_unique<CQEL2022Doc>();
        EXPECT_TRUE(doc->loadRtf("{\\rtf1 Work order\\par}"));
        doc->setWholeFont(QStringLiteral("Courier"), 20);
        rtf::ReadResult block = rtf::read(blockRtf);
        EXPECT_TRUE(block.ok());
        doc->clear();
        if (beforehand)
            rtf::mergeCharFormat(block.content, CQEL2022Doc::wholeFont(QStringLiteral("Courier"), 20));
        for (int i = 0; i < 3; ++i) {
            doc->appendBlock(block.content, i > 0);
            doc->ReplaceString(QStringLiteral("WOPIC"), QStringLiteral("W%1").arg(i), Occurrence::Last);
        }
        return doc;
    };
    const auto given = build(true);
    int images = 0;
    for (QTextBlock b = given->text().begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        EXPECT_DOUBLE_EQ(b.charFormat().fontPointSize(), 15);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            images += f.isImageFormat();
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier"));
            EXPECT_DOUBLE_EQ(f.fontPointSize(), 15);
        }
    }
    EXPECT_EQ(images, 3);
    const QByteArray before = rtf::write(given->text());
    given->setWholeFont(QStringLiteral("Courier"), 20);
    EXPECT_EQ(rtf::write(given->text()), before);
    const auto plain = build(false);
    plain->setWholeFont(QStringLiteral("Courier"), 20);
    EXPECT_EQ(rtf::write(plain->text()), before);
    EXPECT_EQ(plain->plainText(), given->plainText());
}

// The primitives' edits stay open between calls; an edit made meanwhile
// through the document itself still moves the first occurrence, and rows
// placed after a block appended in the same edit land in that block's table.
TEST_F(Primitives, EditsThroughTheTextBetweenPrimitivesAreSeen) {
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("CNAME"), QStringLiteral("Acme")));
    ASSERT_TRUE(doc.insertPictureAt(QStringLiteral("CREF"), QImage()));  // found, and kept
    QTextDocument& text = doc.text();
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("MaterialEnd"), QStringLiteral("x")));  // the edit is open again
    QTextCursor(&text).insertText(QStringLiteral("CREF first "));
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("CREF"), QStringLiteral("R-1")));
    EXPECT_TRUE(doc.plainText().startsWith(QStringLiteral("R-1 first ")));
}

TEST(TemplateBlocks, CardsReplaceWordsInOrderAndRowsAppendToTheirTable) {
    CQEL2022Doc doc;
    QString error;
    ASSERT_TRUE(doc.loadRtf(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx2000\\cellx4000"
                                       "\\pard\\intbl LABEL\\cell\\pard\\intbl LABEL\\cell\\row\\pard End\\par}"),
                            &error))
        << error.toStdString();
    const ItemCard card = makeItemCard(QImage(), {QStringLiteral("one"), QStringLiteral("two")}, CardStyle::glassLabel());
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(doc.ReplaceWithCard(QStringLiteral("LABEL"), card)) << k;
        if (k % 2 == 0) {
            ASSERT_TRUE(doc.appendTableRow(QStringLiteral("LABEL"), {QStringLiteral("LABEL"), QStringLiteral("LABEL")}));
        }
    }
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->rows(), 4);
    EXPECT_EQ(doc.plainText().count(QStringLiteral("two")), 5);
    EXPECT_EQ(cellText(tables[0], 2, 1), QStringLiteral("LABEL"));  // the fifth took row 3's first cell
    EXPECT_EQ(doc.plainText().count(QStringLiteral("LABEL")), 3);
}

// Card columns: only a cell that holds just the word gets a picture column.
// Each card placed there fits its lines to its own cell, the same card
// placed in a wide cell, then a narrow one, then the wide one again.
TEST(TemplateBlocks, CardColumnsFitEachCardToItsOwnCell) {
    CQEL2022Doc doc;
    QString error;
    ASSERT_TRUE(doc.loadRtf(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\trowd\\trgaph60\\cellx10000"
                                       "\\cellx11500\\cellx21500\\cellx23000\\pard\\intbl LABEL\\cell\\pard\\intbl "
                                       "LABEL\\cell\\pard\\intbl LABEL\\cell\\pard\\intbl LABEL x\\cell\\row"
                                       "\\pard End\\par}"),
                            &error))
        << error.toStdString();
    const CardStyle style = CardStyle::glassLabel();
    const ItemCard card = makeItemCard(QImage(300, 250, QImage::Format_RGB32),
                                       {QStringLiteral("Cust : Acme Windows Ltd"), QStringLiteral("Size : 500 X 400")},
                                       style);
    EXPECT_TRUE(doc.cardColumns(QStringLiteral("None"), card.geometry(), card.lines, style).isEmpty());
    const QStringList row = doc.cardColumns(QStringLiteral("LABEL"), card.geometry(), card.lines, style);
    EXPECT_EQ(row, (QStringList{"", "LABEL", "", "LABEL", "", "LABEL", "LABEL x"}));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(doc.ReplaceWithCard(QStringLiteral("LABEL"), card)) << k;
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* t = tables[0];
    EXPECT_TRUE(t->childFrames().isEmpty());
    const QList<QTextLength> widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 7);
    // Each column keeps its share of the template's cell.
    EXPECT_DOUBLE_EQ(widths[0].rawValue() + widths[1].rawValue(), 10000 / 15.0);
    EXPECT_DOUBLE_EQ(widths[2].rawValue() + widths[3].rawValue(), 1500 / 15.0);
    EXPECT_DOUBLE_EQ(widths[4].rawValue() + widths[5].rawValue(), 10000 / 15.0);
    EXPECT_DOUBLE_EQ(widths[6].rawValue(), 1500 / 15.0);
    const auto linesSize = [&](int col) {
        const QTextBlock b = t->cellAt(0, col).firstCursorPosition().block();
        EXPECT_TRUE(b.text().contains(QStringLiteral("Size : 500 X 400"))) << col;
        return b.begin().fragment().charFormat().fontPointSize();
    };
    const double whole = style.fontHeight * 72.0 / 96.0;
    EXPECT_DOUBLE_EQ(linesSize(1), whole);
    EXPECT_DOUBLE_EQ(linesSize(3), whole * 0.75);  // as small as lines go, and still too long
    EXPECT_DOUBLE_EQ(linesSize(5), whole);
    EXPECT_FALSE(t->cellAt(0, 3).firstCursorPosition().blockFormat().nonBreakableLines());
    EXPECT_TRUE(t->cellAt(0, 5).firstCursorPosition().blockFormat().nonBreakableLines());
    for (int col : {0, 2, 4}) {
        const QTextBlock b = t->cellAt(0, col).firstCursorPosition().block();
        ASSERT_TRUE(b.begin().fragment().charFormat().isImageFormat()) << col;
        EXPECT_LE(b.begin().fragment().charFormat().toImageFormat().width(), widths[col].rawValue()) << col;
    }
    EXPECT_EQ(cellText(t, 0, 6), QStringLiteral("LABEL x"));
}

// The text is bounded as it grows: a text at its budget is kept whole, the
// first character or cell past it stops every primitive that adds, and the
// note names the item the walk had in hand with all it added.
TEST_F(Primitives, TextPastItsCharacterBudgetStopsAndNamesTheItem) {
    const WalkingItem item(ItemFamily::Design, QStringLiteral("4"), QStringLiteral("Back door"));
    const std::int64_t limit = doc.characterCount() + 10;
    doc.setTextBudget(limit, CQEL2022Doc::kTextBlocks);
    // CNAME (5 characters) by 15: ten more, at the budget.
    ASSERT_TRUE(doc.ReplaceString(QStringLiteral("CNAME"), QString(15, QLatin1Char('n'))));
    EXPECT_EQ(doc.characterCount(), limit);
    EXPECT_FALSE(doc.overBudget()) << doc.budgetNote().toStdString();
    // CREF (4) by 5: one past.
    EXPECT_TRUE(doc.ReplaceString(QStringLiteral("CREF"), QStringLiteral("R-123")));
    ASSERT_TRUE(doc.overBudget());
    EXPECT_EQ(doc.budgetNote(),
              QStringLiteral("Window item 4 (Ref: Back door) adds 11 characters, which takes the report past the %1 "
                             "characters one report prints: the report is not written. Check the quantity and the "
                             "sizes of item 4.")
                  .arg(limit))
        << doc.budgetNote().toStdString();
    const QString before = doc.plainText();
    EXPECT_FALSE(doc.ReplaceString(QStringLiteral("GTOTAL"), QStringLiteral("1")));
    EXPECT_FALSE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QStringLiteral("a")}));
    EXPECT_FALSE(doc.appendTableRow(QStringLiteral("LabourEnd"), {QStringLiteral("b")}));
    EXPECT_EQ(doc.plainText(), before);
    // Emptied, the text counts again from nothing.
    doc.clear();
    EXPECT_FALSE(doc.overBudget());
}

TEST_F(Primitives, RowsAddedInOneGoAreCountedBeforeTheyGoIn) {
    const std::int64_t blocks = doc.text().blockCount();
    // Two rows of the labour table's two cells fit; one more would pass.
    doc.setTextBudget(CQEL2022Doc::kTextCharacters, blocks + 4);
    {
        const WalkingItem item(ItemFamily::Patio, QStringLiteral("2"), QStringLiteral("Garden"));
        ASSERT_TRUE(doc.appendTableRows(QStringLiteral("LabourEnd"), 2, {QStringLiteral("x")}));
        EXPECT_FALSE(doc.overBudget()) << doc.budgetNote().toStdString();
        const int rows = tablesOf(doc.text()).at(1)->rows();
        EXPECT_FALSE(doc.appendTableRows(QStringLiteral("LabourEnd"), 1, {QStringLiteral("y")}));
        EXPECT_EQ(tablesOf(doc.text()).at(1)->rows(), rows);
    }
    EXPECT_EQ(doc.budgetNote(),
              QStringLiteral("Patio item 2 (Ref: Garden) adds 6 paragraphs and table cells, which takes the report "
                             "past the %1 paragraphs and table cells one report prints: the report is not written. "
                             "Check the quantity and the sizes of item 2.")
                  .arg(blocks + 4));
}

// Rows appended in one go, a few or more than go into the table in one
// step: each has the word's row's cells and the texts given, in order.
TEST_F(Primitives, RowsAppendedInOneGoEachTakeTheWordsRow) {
    for (const int count : {3, 5000}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf"))));
        QTextTable* t = tablesOf(doc.text()).at(1);
        const int before = t->rows();
        const int wordRow = t->cellAt(doc.text().find(QStringLiteral("LabourEnd")).selectionStart()).row();
        ASSERT_TRUE(doc.appendTableRows(QStringLiteral("LabourEnd"), count, {QStringLiteral("x"), QStringLiteral("y")}));
        t = tablesOf(doc.text()).at(1);
        ASSERT_EQ(t->rows(), before + count);
        for (int r = before; r < before + count; ++r)
            for (int col = 0; col < t->columns(); ++col) {
                ASSERT_EQ(cellText(t, r, col), col == 0 ? QStringLiteral("x") : QStringLiteral("y")) << r << " " << col;
                ASSERT_EQ(t->cellAt(r, col).format(), t->cellAt(wordRow, col).format()) << r << " " << col;
            }
    }
}

// Rows gathered for one marker count before they go into the text; outside
// any walk the note names the report alone.
TEST_F(Primitives, GatheredRowsCountAndAReportWithoutAnItemIsNamedAlone) {
    const std::int64_t limit = doc.characterCount() + 100;
    doc.setTextBudget(limit, CQEL2022Doc::kTextBlocks);
    int placed = 0;
    while (placed < 100 && doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), {QString(20, QLatin1Char('m'))}))
        ++placed;
    // 22 characters a row as gathered: the fifth takes the text past, the sixth is refused.
    EXPECT_EQ(placed, 5);
    EXPECT_EQ(doc.budgetNote(),
              QStringLiteral("This order takes the report past the %1 characters one report prints: the report is not "
                             "written.")
                  .arg(limit));
}

// Rows added in one go, above a marker row with a cell across two of the
// grid's columns and cells of their own look: every new row has the marker
// row's shape and each of its cells exactly the format of the marker's cell
// in its column.
TEST(TemplateBlocks, RowsAddedTogetherEachTakeTheMarkerRowsCells) {
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red0\\green0\\blue128;}"
        "\\trowd\\trgaph80\\cellx1500\\cellx3000\\cellx4500"
        "\\pard\\intbl A\\cell B\\cell C\\cell\\row"
        "\\trowd\\trgaph80\\clbrdrb\\brdrs\\brdrw15\\cellx3000\\clcbpat1\\clbrdrt\\brdrdb\\brdrw30\\cellx4500"
        "\\pard\\intbl\\b RowEnd\\b0\\cell\\qr\\i 0\\i0\\cell\\row\\pard\\par}";
    // A few rows, and more than go into the table in one step.
    for (const int count : {5, 3000}) {
        SCOPED_TRACE(count);
        CQEL2022Doc doc;
        QString error;
        ASSERT_TRUE(doc.loadRtf(rtf, &error)) << error.toStdString();
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("RowEnd"),
                                              {QStringLiteral("item %1").arg(i), QString::number(10 * i)}));
        QTextTable* t = tablesOf(doc.text()).at(0);
        ASSERT_EQ(t->rows(), 2 + count);
        const int marker = 1 + count;
        for (int r = 1; r <= count; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(t->cellAt(r, 0).columnSpan(), 2);
            EXPECT_EQ(cellText(t, r, 0), QStringLiteral("item %1").arg(r - 1));
            EXPECT_EQ(cellText(t, r, 2), QString::number(10 * (r - 1)));
            for (int col : {0, 2}) {
                EXPECT_EQ(t->cellAt(r, col).format(), t->cellAt(marker, col).format()) << col;
                EXPECT_EQ(t->cellAt(r, col).firstCursorPosition().blockFormat(),
                          t->cellAt(marker, col).firstCursorPosition().blockFormat())
                    << col;
            }
        }
        EXPECT_EQ(t->cellAt(1, 2).format().background().color(), QColor(0, 0, 128));
    }
}

// Rows gathered above a marker row whatever its cells reach: the new rows
// take the marker row's cells and spans, and a cell merged down from above
// through the marker row stretches over them, its column left to it. A few
// rows, and more than go into the table in one step.
TEST(TemplateBlocks, GatheredRowsFollowTheMarkerRowsMerges) {
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    const QByteArray three = "\\cellx1500\\cellx3000\\cellx4500";
    struct Case {
        const char* name;
        QByteArray rows;   // the table, its marker row holding RowEnd
        int markerRow;     // before any row goes in
        QStringList made;  // each new row's cells by column ("^": covered from above)
    };
    const Case cases[] = {
        {"plain cells",
         "\\trowd" + three + "\\pard\\intbl A\\cell B\\cell C\\cell\\row"
         "\\trowd" + three + "\\pard\\intbl RowEnd\\cell\\cell\\cell\\row",
         1, {"x", "y", "z"}},
        {"the first two cells merged across",
         "\\trowd" + three + "\\pard\\intbl A\\cell B\\cell C\\cell\\row"
         "\\trowd\\cellx3000\\cellx4500\\pard\\intbl RowEnd\\cell\\cell\\row",
         1, {"x", "x", "y"}},
        {"a cell merged down from above through the marker row",
         "\\trowd\\clvmgf" + three + "\\pard\\intbl A\\cell B\\cell C\\cell\\row"
         "\\trowd\\clvmrg" + three + "\\pard\\intbl\\cell RowEnd\\cell\\cell\\row",
         1, {"^", "x", "y"}},
        {"the marker row's first cell merged down below it",
         "\\trowd\\clvmgf" + three + "\\pard\\intbl RowEnd\\cell B\\cell C\\cell\\row"
         "\\trowd\\clvmrg" + three + "\\pard\\intbl\\cell E\\cell F\\cell\\row",
         0, {"x", "y", "z"}},
    };
    for (const Case& c : cases)
        for (const int count : {3, 2100}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(count);
            CQEL2022Doc doc;
            QString error;
            ASSERT_TRUE(doc.loadRtf(head + c.rows + "\\pard\\par}", &error)) << error.toStdString();
            for (int i = 0; i < count; ++i)
                ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("RowEnd"), {QStringLiteral("x%1").arg(i),
                                                                             QStringLiteral("y%1").arg(i),
                                                                             QStringLiteral("z%1").arg(i)}));
            QTextTable* t = tablesOf(doc.text()).at(0);
            const int marker = c.markerRow + count;
            for (int i = 0; i < count; ++i) {
                const int r = c.markerRow + i;
                SCOPED_TRACE(r);
                for (int col = 0; col < c.made.size(); ++col) {
                    const QTextTableCell cell = t->cellAt(r, col);
                    const QString& made = c.made[col];
                    if (made == QLatin1String("^")) {
                        EXPECT_LT(cell.row(), r) << col;
                        continue;
                    }
                    EXPECT_EQ(cell.row(), r) << col;
                    EXPECT_EQ(cellText(t, r, col), made + QString::number(i)) << col;
                    // The marker row's cell in the same column: its span and its look.
                    const QTextTableCell below = t->cellAt(marker, col);
                    EXPECT_EQ(cell.columnSpan(), below.columnSpan()) << col;
                    EXPECT_EQ(cell.rowSpan(), 1) << col;
                    EXPECT_EQ(cell.firstCursorPosition().blockFormat(), below.firstCursorPosition().blockFormat()) << col;
                }
            }
            EXPECT_EQ(t->rows(), c.rows.count("\\row") + count);
            EXPECT_TRUE(cellText(t, marker, c.made.indexOf(QStringLiteral("x"))).startsWith(QStringLiteral("RowEnd")));
        }
}

// A template's words are found in a long text as in a short one: the first
// whole occurrence, a row's before the template's own, never part of a
// longer word, the next one once the first is replaced, none once all are.
TEST(TemplateBlocks, TemplateWordsAreFoundInLongTextsAsInShortOnes) {
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Code\\cell Qty\\cell\\row"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl RowEnd\\cell\\cell\\row"
        "\\pard GTOTAL GTOT: and GTOT again, ETOT\\par Note\\par}";
    // A few rows, and enough for a text of thousands of cells.
    for (const int rows : {10, 1200}) {
        SCOPED_TRACE(rows);
        CQEL2022Doc doc;
        QString error;
        ASSERT_TRUE(doc.loadRtf(rtf, &error)) << error.toStdString();
        for (int i = 0; i < rows; ++i)
            ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("RowEnd"), {QStringLiteral("R%1").arg(i),
                                                                         i == rows / 2 ? QStringLiteral("Note")
                                                                                       : QStringLiteral("1")}));
        EXPECT_TRUE(doc.ReplaceString(QStringLiteral("ETOT"), QStringLiteral("e1")));
        // A row put in after the words were found holds one of them first.
        ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("RowEnd"), {QStringLiteral("Rx"), QStringLiteral("again")}));
        EXPECT_TRUE(doc.ReplaceString(QStringLiteral("again"), QStringLiteral("a1")));
        EXPECT_TRUE(doc.ReplaceString(QStringLiteral("GTOT"), QStringLiteral("g1")));
        EXPECT_TRUE(doc.ReplaceString(QStringLiteral("Note"), QStringLiteral("n1")));
        EXPECT_TRUE(doc.ReplaceString(QStringLiteral("GTOT"), QStringLiteral("g2")));
        EXPECT_FALSE(doc.ReplaceString(QStringLiteral("GTOT"), QStringLiteral("g3")));
        EXPECT_FALSE(doc.ReplaceString(QStringLiteral("Missing"), QStringLiteral("m")));
        EXPECT_TRUE(doc.ReplaceString(QStringLiteral("RowEnd"), QString()));
        QTextTable* t = tablesOf(doc.text()).at(0);
        EXPECT_EQ(cellText(t, 1 + rows / 2, 1), QStringLiteral("n1"));
        EXPECT_EQ(cellText(t, 1 + rows, 1), QStringLiteral("a1"));
        const QString text = doc.plainText();
        EXPECT_TRUE(text.endsWith(QStringLiteral("GTOTAL g1: and g2 again, e1\nNote"))) << text.right(60).toStdString();
    }
}
