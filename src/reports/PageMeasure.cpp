/*
 * Estimates, in inches, how tall a QTextDocument's text would stand at a given width, without
 * laying it out. estimatedTextHeight walks the root frame, and frameHeight sums its children:
 * tables go through tableHeight, which adds rowHeight for each row, nested frames recurse, and
 * paragraphs go through blockHeight. Heights come from font size, characters wrapped over the
 * width, line separators, image heights and margins given in pixels at 96 per inch.
 */
#include "reports/PageMeasure.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>

#include "reports/ReportPages.h"

namespace qel::pages {
namespace {

double fontPoints(const QTextCharFormat& f, const QFont& base) {
    if (f.hasProperty(QTextFormat::FontPointSize)) return f.fontPointSize();
    // Pixels at 96 per inch become points at 72 per inch by multiplying by 0.75.
    if (f.hasProperty(QTextFormat::FontPixelSize)) return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    return base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
}

double lineHeight(const QTextBlockFormat& bf, double points) {
    // One line is 1.5 times the font size: 12 points gives 1.5 * 12 / 72 = 0.25 inch. A
    // proportional height below 100% never shrinks it, and a fixed or minimum height (pixels) only
    // replaces it when taller.
    double line = 1.5 * points / 72.0;
    const double lh = bf.lineHeight();
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: line *= std::max(1.0, lh / 100.0); break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: line = std::max(line, lh / 96.0); break;
    default: break;
    }
    return line;
}

double tableHeight(QTextTable* t, double widthInches, const QFont& base) {
    const QTextTableFormat tf = t->format();
    // Margins and the border, both above and below, are pixels, so they are divided by 96.
    double height = (tf.topMargin() + tf.bottomMargin() + 2 * tf.border()) / 96.0;
    for (int r = 0; r < t->rows(); ++r) height += rowHeight(t, r, widthInches, base);
    return height;
}

double frameHeight(QTextFrame::iterator it, double widthInches, const QFont& base) {
    double height = 0;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                height += tableHeight(t, widthInches, base);
            else
                height += frameHeight(child->begin(), widthInches, base);
        } else {
            height += blockHeight(it.currentBlock(), widthInches, base);
        }
    }
    return height;
}

}  // namespace

double blockHeight(const QTextBlock& b, double widthInches, const QFont& base) {
    const QTextBlockFormat bf = b.blockFormat();
    // The paragraph's largest font sets its line height, starting from the block's own character
    // format.
    double points = fontPoints(b.charFormat(), base), images = 0;
    qsizetype chars = 0, breaks = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat cf = f.charFormat();
        points = std::max(points, fontPoints(cf, base));
        // An image adds its height, at least one pixel, for each character of its fragment.
        if (cf.isImageFormat()) images += std::max(cf.toImageFormat().height(), 1.0) / 96.0 * f.length();
        chars += f.length();
        breaks += f.text().count(QChar::LineSeparator);
    }
    // Each character counts as 0.75 em wide: 100 characters at 12 points over 5 inches give 100 *
    // 0.75 * 12 / 72 / 5 = 2.5, so 3 lines. The width is floored at 0.1 inch so it is never zero.
    const double wrapped = chars * 0.75 * points / 72.0 / std::max(widthInches, 0.1);
    // An empty paragraph still takes one line.
    return (bf.topMargin() + bf.bottomMargin()) / 96.0 +
           (double(breaks) + std::max(1.0, std::ceil(wrapped))) * lineHeight(bf, points) + images;
}

// Cells are compared with their neighbours, not asked for their row and
// column (a look-up that grows with the table).
double rowHeight(QTextTable* t, int r, double widthInches, const QFont& base) {
    const int cols = std::max(1, t->columns());
    const QTextTableFormat tf = t->format();
    // Cells of paragraphs only are read paragraph by paragraph up to where
    // the next cell begins: asking a cell for its contents or its end
    // searches the table's cells.
    const bool flat = t->childFrames().isEmpty();
    const QTextDocument* doc = t->document();
    double row = 0;
    QTextTableCell left;
    for (int c = 0; c < cols; ++c) {
        const QTextTableCell cell = t->cellAt(r, c);
        const bool fromLeft = c > 0 && cell == left;
        left = cell;
        // A cell continuing a span from the left, or from the row above, was counted already, so a
        // cell spanning rows is measured only in its first row.
        if (!cell.isValid() || fromLeft || (r > 0 && t->cellAt(r - 1, c) == cell)) continue;
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        const int span = f.tableCellColumnSpan();
        const double edges = (f.topPadding() + f.bottomPadding() + f.topBorder() + f.bottomBorder()) / 96.0 +
                             2 * (tf.cellPadding() + tf.cellSpacing()) / 96.0;
        // A cell's width is its share of the whole, by its column span.
        const double width = widthInches * span / cols;
        double text = 0;
        if (flat) {
            const QTextTableCell next = c + span < cols ? t->cellAt(r, c + span) : QTextTableCell();
            const bool nextStartsHere = next.isValid() && !(r > 0 && t->cellAt(r - 1, c + span) == next);
            // When no cell starts to the right in this row, the text runs to just past this cell's
            // last position.
            const int end = nextStartsHere ? next.firstPosition() : cell.lastPosition() + 1;
            for (QTextBlock b = doc->findBlock(cell.firstPosition()); b.isValid() && b.position() < end; b = b.next())
                text += blockHeight(b, width, base);
        } else {
            text = frameHeight(cell.begin(), width, base);
        }
        // The row is as tall as its tallest cell, padding and borders included.
        row = std::max(row, edges + text);
    }
    return row;
}

}  // namespace qel::pages

namespace qel {

double estimatedTextHeight(const QTextDocument& text, double widthInches) {
    return pages::frameHeight(text.rootFrame()->begin(), widthInches, text.defaultFont());
}

}  // namespace qel
