#include <QFontMetricsF>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "reports/NumberCells.h"

using namespace qel;

namespace {

// The table widths are pixels at 96 per inch: words are measured there too.
double widthAt96(const QString& text, const QFont& font) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return QFontMetricsF(font, &device).horizontalAdvance(text);
}

QFont tenPoint() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(10);
    return f;
}

// One cell of a fixed width, no padding or border, holding text in 10 pt.
void oneCell(QTextDocument& doc, double width, const QString& text) {
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, width)});
    QTextCursor c(&doc);
    QTextTable* table = c.insertTable(1, 1, tf);
    QTextCharFormat f;
    f.setFont(tenPoint());
    table->cellAt(0, 0).firstCursorPosition().insertText(text, f);
}

double pointSizeOf(const QTextDocument& doc, const QString& word) {
    const QTextCursor found = doc.find(word);
    QTextCursor first(found.document());
    first.setPosition(found.selectionStart() + 1);
    return first.charFormat().fontPointSize();
}

struct Case {
    const char* name;
    QString text;
    double spare;  // the cell's room less the word's width, in pixels
    bool shrinks;
};

}  // namespace

// A number is measured cheaply first and shaped only when it may not fit:
// either side of its width decides, to the pixel, as shaping alone would.
TEST(NumberCells, AWordWiderThanItsCellShrinksAndOneThatFitsKeepsItsSize) {
    const Case cases[] = {
        {"fits by half a pixel", QStringLiteral("8019874.69"), 0.5, false},
        {"over by half a pixel", QStringLiteral("8019874.69"), -0.5, true},
        {"far inside its cell", QStringLiteral("1250"), 200, false},
        {"amount with +VAT over", QStringLiteral("8019874.69") + QChar::Nbsp + QStringLiteral("+VAT"), -3, true},
        {"digits of another script over", QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666\u0667"), -2, true},
        {"no digit, however wide", QStringLiteral("Wwwwwwwwwwwwwwwwww"), -80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        oneCell(doc, widthAt96(c.text, tenPoint()) + c.spare, c.text);
        fitNumbersToCells(doc);
        const double size = pointSizeOf(doc, c.text.left(3));
        if (c.shrinks) {
            EXPECT_LT(size, 10.0);
            EXPECT_GE(size, 4.0);  // never past the smallest share a number is read at
        } else {
            EXPECT_DOUBLE_EQ(size, 10.0);
        }
    }
}

namespace {

struct Merge {
    int row, col, rows, cols;
};
struct NumberCell {
    int row, col;
    QString text;
    bool shrinks;
};

// A borderless table whose columns each take three quarters of a ten-digit
// number, its cells merged, numbers put in and fitted: each number set
// smaller or kept at its size, as the cell says.
void expectFittedInMergedTable(int rows, int columns, const std::vector<Merge>& merges,
                               const std::vector<NumberCell>& cells) {
    const double column = widthAt96(QStringLiteral("4444444444"), tenPoint()) * 0.75;
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    tf.setColumnWidthConstraints(QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, column)));
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextTable* table = c.insertTable(rows, columns, tf);
    for (const Merge& m : merges) table->mergeCells(m.row, m.col, m.rows, m.cols);
    QTextCharFormat f;
    f.setFont(tenPoint());
    for (const NumberCell& cell : cells) table->cellAt(cell.row, cell.col).firstCursorPosition().insertText(cell.text, f);
    fitNumbersToCells(doc);
    for (const NumberCell& cell : cells) {
        SCOPED_TRACE(cell.text.toStdString());
        const double size = pointSizeOf(doc, cell.text.left(3));
        if (cell.shrinks)
            EXPECT_LT(size, 10.0);
        else
            EXPECT_DOUBLE_EQ(size, 10.0);
    }
}

}  // namespace

// Cells merged across columns and rows: each number is measured against
// the room of its own cell, whatever columns it spans, and a cell covered
// from above is the one above.
TEST(NumberCells, MergedCellsAreMeasuredAcrossTheirOwnColumns) {
    expectFittedInMergedTable(2, 3, {{0, 0, 1, 2}, {0, 2, 2, 1}},
                              {{0, 0, QStringLiteral("4444444444"), false},  // two columns wide
                               {0, 2, QStringLiteral("5555555555"), true},   // one column, two rows
                               {1, 0, QStringLiteral("6666666666"), true},
                               {1, 1, QStringLiteral("77"), false}});
}

// Cells beside and below cells merged down and across: every cell with a
// number in it is measured once against its own room, the cells right of
// a covered place included.
TEST(NumberCells, CellsBesideMergedOnesAreMeasuredInTheirOwnRoom) {
    expectFittedInMergedTable(3, 4, {{0, 0, 1, 2}, {0, 2, 3, 1}, {1, 0, 2, 2}},  // across, down, two by two
                              {{0, 0, QStringLiteral("1111111111"), false},
                               {0, 2, QStringLiteral("2222222222"), true},
                               {0, 3, QStringLiteral("33"), false},
                               {1, 0, QStringLiteral("5555555555"), false},
                               {1, 3, QStringLiteral("6666666666"), true},
                               {2, 3, QStringLiteral("7777777777"), true}});
}

// Cells of several paragraphs: every paragraph's numbers are measured in
// the room of the cell that holds it, the last cell's too, and the text
// after the table is left alone; alike whether or not a cell holds a table.
TEST(NumberCells, EveryParagraphOfACellIsMeasuredInItsOwnCell) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "a cell holds a table" : "cells of paragraphs only");
        // A wide column, then a narrow one: a paragraph measured in the
        // other cell's room comes out the other way.
        const double digits = widthAt96(QStringLiteral("4444444444"), tenPoint());
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellPadding(0);
        tf.setCellSpacing(0);
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, digits * 1.25),
                                      QTextLength(QTextLength::FixedLength, digits * 0.75)});
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextTable* table = c.insertTable(2, 2, tf);
        QTextCharFormat f;
        f.setFont(tenPoint());
        const auto put = [&](int row, int col, const QStringList& paragraphs) {
            QTextCursor in = table->cellAt(row, col).firstCursorPosition();
            for (int i = 0; i < paragraphs.size(); ++i) {
                if (i > 0) in.insertBlock(QTextBlockFormat(), f);
                in.insertText(paragraphs[i], f);
            }
        };
        put(0, 0, {QStringLiteral("abc"), QStringLiteral("4444444444")});
        put(0, 1, {QStringLiteral("12"), QStringLiteral("3333333333")});
        put(1, 0, {QStringLiteral("5555555555"), QStringLiteral("66")});
        put(1, 1, {QStringLiteral("x"), QStringLiteral("7777777777")});
        if (nested) table->cellAt(0, 0).lastCursorPosition().insertTable(1, 1, tf);
        QTextCursor after(&doc);
        after.movePosition(QTextCursor::End);
        after.insertText(QStringLiteral("8888888888 and 9999999999"), f);
        fitNumbersToCells(doc);
        const std::pair<const char*, bool> expected[] = {{"444", false}, {"12", false}, {"333", true},
                                                         {"555", false}, {"66", false}, {"777", true},
                                                         {"888", false}};
        for (const auto& [word, shrinks] : expected) {
            SCOPED_TRACE(word);
            const double size = pointSizeOf(doc, QString::fromLatin1(word));
            if (shrinks)
                EXPECT_LT(size, 10.0);
            else
                EXPECT_DOUBLE_EQ(size, 10.0);
        }
    }
}

namespace {

struct TextRun {
    QString text;
    double points;
    bool shrinks;
};
struct Paragraph {
    double leftMargin;  // in eighths of the room
    std::vector<TextRun> runs;
};
struct MixedCase {
    const char* name;
    std::vector<Paragraph> paragraphs;
    bool lowered;  // the cell's text moved down onto the row's baseline
};

// The size of the character at position.
double pointSizeAt(QTextDocument& doc, int position) {
    QTextCursor after(&doc);
    after.setPosition(position + 1);
    return after.charFormat().fontPointSize();
}

}  // namespace

// A word is measured in the font of each run it is made of, a run's font
// counts for its own words only, and a paragraph's margin takes room from
// its own numbers only. The room is eight digits at 10 pt and a tenth.
TEST(NumberCells, WordsAreMeasuredInTheirRunsFontsAndParagraphsInTheirOwnMargins) {
    const MixedCase cases[] = {
        {"a word of two sizes", {{0, {{"1234", 10, true}, {"5678", 20, true}}}}, true},
        {"a word of three runs", {{0, {{"12", 10, true}, {"34", 20, true}, {"5678", 10, true}}}}, true},
        {"a large word, then a small one", {{0, {{"5 ", 20, false}, {"12345678", 10, false}}}}, false},
        {"a small word, then a large one", {{0, {{"5 ", 10, false}, {"12345678", 20, true}}}}, false},
        {"a word between spaces, alone", {{0, {{" 1234", 10, true}, {"5678 ", 20, true}}}}, true},
        {"a margin, then none", {{2, {{"12345678", 10, true}}}, {0, {{"87654321", 10, false}}}}, true},
        {"no margin, then one", {{0, {{"12345678", 10, false}}}, {2, {{"87654321", 10, true}}}}, false},
    };
    const double digits = widthAt96(QStringLiteral("12345678"), tenPoint());
    for (const bool nested : {false, true}) {
        for (const MixedCase& mixed : cases) {
            SCOPED_TRACE(std::string(mixed.name) + (nested ? ", beside a table" : ""));
            QTextTableFormat tf;
            tf.setBorder(0);
            tf.setCellPadding(0);
            tf.setCellSpacing(0);
            tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, digits * 1.1)});
            QTextDocument doc;
            QTextCursor c(&doc);
            QTextTable* table = c.insertTable(1, 1, tf);
            QTextCursor in = table->cellAt(0, 0).firstCursorPosition();
            std::vector<std::pair<int, const TextRun*>> starts;
            for (std::size_t p = 0; p < mixed.paragraphs.size(); ++p) {
                QTextBlockFormat bf;
                bf.setLeftMargin(digits * 1.1 * mixed.paragraphs[p].leftMargin / 8);
                if (p == 0)
                    in.setBlockFormat(bf);
                else
                    in.insertBlock(bf);
                for (const TextRun& run : mixed.paragraphs[p].runs) {
                    QFont font = tenPoint();
                    font.setPointSizeF(run.points);
                    QTextCharFormat f;
                    f.setFont(font);
                    // The run's first digit is where its size is read.
                    const auto digit = std::find_if(run.text.begin(), run.text.end(), [](QChar ch) { return ch.isDigit(); });
                    starts.emplace_back(in.position() + int(digit - run.text.begin()), &run);
                    in.insertText(run.text, f);
                }
            }
            if (nested) table->cellAt(0, 0).lastCursorPosition().insertTable(1, 1, tf);
            fitNumbersToCells(doc);
            for (const auto& [position, run] : starts) {
                SCOPED_TRACE(run->text.toStdString());
                if (run->shrinks)
                    EXPECT_LT(pointSizeAt(doc, position), run->points);
                else
                    EXPECT_DOUBLE_EQ(pointSizeAt(doc, position), run->points);
            }
            const double top = table->cellAt(0, 0).format().toTableCellFormat().topPadding();
            if (mixed.lowered)
                EXPECT_GT(top, 0);
            else
                EXPECT_DOUBLE_EQ(top, 0);
        }
    }
}
