#include "reports/pages/PageMeasure.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

#include "reports/pages/ReportPages.h"

namespace qel::pages {
namespace {

// What the estimates read of a format, once per estimate: a row's cells and
// their paragraphs share a few formats, and reading one is a search of its
// properties (a table cell's own format() a copy as well).
struct CharLook {
    bool sized = false;  // sets its own size
    double points = 0;
    bool picture = false;
    double pictureHeight = 0;  // pixels, at least 1
    CharLook() = default;
    explicit CharLook(const QTextFormat& f) {
        if (f.hasProperty(QTextFormat::FontPointSize)) {
            sized = true;
            points = f.doubleProperty(QTextFormat::FontPointSize);
        } else if (f.hasProperty(QTextFormat::FontPixelSize)) {
            sized = true;
            points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
        }
        picture = f.isImageFormat();
        if (picture) pictureHeight = std::max(f.doubleProperty(QTextFormat::ImageHeight), 1.0);
    }
};

struct ParagraphLook {
    double margins = 0;  // above and below, inches
    int lineHeightType = 0;
    double lineHeight = 0;
    ParagraphLook() = default;
    explicit ParagraphLook(const QTextFormat& f)
        : margins((f.doubleProperty(QTextFormat::BlockTopMargin) + f.doubleProperty(QTextFormat::BlockBottomMargin)) /
                  96.0),
          lineHeightType(f.intProperty(QTextFormat::LineHeightType)),
          lineHeight(f.doubleProperty(QTextFormat::LineHeight)) {}
};

struct CellLook {
    int span = 1;        // columns
    double edges = 0;    // its own paddings and borders above and below, pixels
    CellLook() = default;
    explicit CellLook(const QTextFormat& f)
        : span(f.intProperty(QTextFormat::TableCellColumnSpan) == 0 ? 1
                                                                     : f.intProperty(QTextFormat::TableCellColumnSpan)),
          edges(f.doubleProperty(QTextFormat::TableCellTopPadding) +
                f.doubleProperty(QTextFormat::TableCellBottomPadding) +
                f.doubleProperty(QTextFormat::TableCellTopBorder) +
                f.doubleProperty(QTextFormat::TableCellBottomBorder)) {}
};

// The formats an estimate has met, each read once. A row meets a few, so
// they are looked through in turn, kept without an allocation; the
// document's list of formats is only read (a write would copy it whole).
template <class Look>
class Seen {
public:
    explicit Seen(const QList<QTextFormat>& formats) : m_formats(formats) {}
    Look of(int index) {
        for (const auto& [at, look] : m_looks)
            if (at == index) return look;
        const Look look(index >= 0 && index < m_formats.size() ? m_formats.at(index) : QTextFormat());
        m_looks.append({index, look});
        return look;
    }

private:
    const QList<QTextFormat>& m_formats;
    QVarLengthArray<std::pair<int, Look>, 4> m_looks;
};

struct Looks {
    const QList<QTextFormat> formats;
    Seen<CharLook> chars{formats};
    Seen<ParagraphLook> paragraphs{formats};
    Seen<CellLook> cells{formats};
    double basePoints = 0;
    Looks(const Looks&) = delete;
    // Without a document (an invalid block's) every format reads as empty.
    Looks(const QTextDocument* doc, const QFont& base)
        : formats(doc ? doc->allFormats() : QList<QTextFormat>()),
          basePoints(base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75) {}
    double points(int charFormat) {
        const CharLook c = chars.of(charFormat);
        return c.sized ? c.points : basePoints;
    }
};

double lineHeight(const ParagraphLook& p, double points) {
    double line = 1.5 * points / 72.0;
    switch (p.lineHeightType) {
    case QTextBlockFormat::ProportionalHeight: line *= std::max(1.0, p.lineHeight / 100.0); break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: line = std::max(line, p.lineHeight / 96.0); break;
    default: break;
    }
    return line;
}

double paragraphHeight(const QTextBlock& b, double widthInches, Looks& looks) {
    const ParagraphLook p = looks.paragraphs.of(b.blockFormatIndex());
    double points = looks.points(b.charFormatIndex()), images = 0;
    qsizetype chars = 0, breaks = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int length = f.length();
        const CharLook c = looks.chars.of(f.charFormatIndex());
        points = std::max(points, c.sized ? c.points : looks.basePoints);
        if (c.picture) images += c.pictureHeight / 96.0 * length;
        chars += length;
        breaks += f.text().count(QChar::LineSeparator);
    }
    const double wrapped = chars * 0.75 * points / 72.0 / std::max(widthInches, 0.1);
    return p.margins + (double(breaks) + std::max(1.0, std::ceil(wrapped))) * lineHeight(p, points) + images;
}

double frameHeight(QTextFrame::iterator it, double widthInches, Looks& looks);

// Whether a cell begins at (r, c) rather than spanning there from the left
// or from above.
bool startsAt(const QTextTable* t, const QTextTableCell& cell, int r, int c) {
    return cell.isValid() && !(c > 0 && t->cellAt(r, c - 1) == cell) && !(r > 0 && t->cellAt(r - 1, c) == cell);
}

// Where a cell's text ends: where the next cell in reading order begins, in
// its row from column c or in the next row (asking a cell for its end
// searches the table's cells).
int endOf(const QTextTable* t, const QTextTableCell& cell, int r, int c) {
    const int rows = t->rows(), cols = t->columns();
    for (int row = r; row < std::min(rows, r + 2); ++row, c = 0)
        for (; c < cols; ++c) {
            const QTextTableCell next = t->cellAt(row, c);
            if (startsAt(t, next, row, c)) return next.firstPosition();
        }
    return r + 1 >= rows ? t->lastPosition() + 1 : cell.lastPosition() + 1;
}

// Cells are compared with their neighbours, not asked for their row and
// column (a look-up that grows with the table).
double rowHeight(QTextTable* t, int r, double widthInches, Looks& looks) {
    const int cols = std::max(1, t->columns());
    const QTextTableFormat tf = t->format();
    const double around = 2 * (tf.cellPadding() + tf.cellSpacing()) / 96.0;
    // Cells of paragraphs only are read paragraph by paragraph up to where
    // the next cell begins, each cell from where the one before it ended.
    const bool flat = t->childFrames().isEmpty();
    const QTextDocument* doc = t->document();
    double row = 0;
    int first = -1;  // where the next cell's text begins, once known
    QTextBlock b;    // its first paragraph, once known
    for (int c = 0; c < cols; ++c) {
        const QTextTableCell cell = t->cellAt(r, c);
        if (!startsAt(t, cell, r, c)) continue;
        const CellLook f = looks.cells.of(cell.tableCellFormatIndex());
        const double edges = f.edges / 96.0 + around;
        const double width = widthInches * f.span / cols;
        double text = 0;
        if (flat) {
            if (first < 0) first = cell.firstPosition();
            const int end = endOf(t, cell, r, c + f.span);
            if (!b.isValid()) b = doc->findBlock(first);
            for (; b.isValid() && b.position() < end; b = b.next()) text += paragraphHeight(b, width, looks);
            first = end;
        } else {
            text = frameHeight(cell.begin(), width, looks);
        }
        row = std::max(row, edges + text);
    }
    return row;
}

double tableHeight(QTextTable* t, double widthInches, Looks& looks) {
    const QTextTableFormat tf = t->format();
    double height = (tf.topMargin() + tf.bottomMargin() + 2 * tf.border()) / 96.0;
    for (int r = 0; r < t->rows(); ++r) height += rowHeight(t, r, widthInches, looks);
    return height;
}

double frameHeight(QTextFrame::iterator it, double widthInches, Looks& looks) {
    double height = 0;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                height += tableHeight(t, widthInches, looks);
            else
                height += frameHeight(child->begin(), widthInches, looks);
        } else {
            height += paragraphHeight(it.currentBlock(), widthInches, looks);
        }
    }
    return height;
}

}  // namespace

double blockHeight(const QTextBlock& b, double widthInches, const QFont& base) {
    Looks looks(b.document(), base);
    return paragraphHeight(b, widthInches, looks);
}

double rowHeight(QTextTable* t, int r, double widthInches, const QFont& base) {
    Looks looks(t->document(), base);
    return rowHeight(t, r, widthInches, looks);
}

}  // namespace qel::pages

namespace qel {

double estimatedTextHeight(const QTextDocument& text, double widthInches) {
    pages::Looks looks(&text, text.defaultFont());
    return pages::frameHeight(text.rootFrame()->begin(), widthInches, looks);
}

}  // namespace qel
