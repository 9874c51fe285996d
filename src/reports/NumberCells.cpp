#include "reports/NumberCells.h"

#include "platform/LongWork.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/CLocale.h"
#include "reports/TableGrid.h"

namespace qel {

namespace {

// The smallest share of its size a word is taken to: a number set smaller
// than that is no longer read, and the column is what must change.
constexpr double kSmallestShare = 0.4;
// Room for hinting and the printer's rounding of glyph advances.
constexpr double kSlack = 0.96;

// Measures at 96 per inch, the unit of the table widths.
const QPaintDevice& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

bool breaksHere(QChar c) { return c.isSpace() && c != QChar::Nbsp; }

// The words of a block that hold a digit: their positions in the document
// and their width, or at first only a bound on it.
struct Word {
    int start = 0, end = 0;
    double width = 0;
    bool exact = false;  // false: width is at least the word's own
};

// Metrics by font: a long cutting list measures thousands of words in a
// handful of fonts.
class Measures {
public:
    const QFontMetricsF& of(const QFont& font) {
        const QString key = font.key();
        auto at = m_metrics.find(key);
        if (at == m_metrics.end()) at = m_metrics.emplace(key, QFontMetricsF(font, &measuringDevice())).first;
        return at->second;
    }
    // By the fragment's format: the text shares a few formats among all
    // its fragments, and a font made from a format costs more than its
    // measuring.
    const QFontMetricsF& of(const QTextFragment& frag) {
        const int index = frag.charFormatIndex();
        auto at = m_byFormat.find(index);
        if (at == m_byFormat.end()) at = m_byFormat.emplace(index, &of(frag.charFormat().font())).first;
        return *at->second;
    }
    // The characters' own advances in a font, kept: a table by character
    // code, for the codes a bound is taken for (below kBoundedCodes).
    static constexpr char16_t kBoundedCodes = 0x250;
    struct Advances {
        const QFontMetricsF& metrics;
        std::vector<double>& known;  // < 0: not yet measured
        double of(QChar c) const {
            if (c.unicode() >= kBoundedCodes) return metrics.horizontalAdvance(c);
            double& a = known[c.unicode()];
            if (a < 0) a = metrics.horizontalAdvance(c);
            return a;
        }
    };
    Advances advances(const QFontMetricsF& metrics) {
        std::vector<double>& known = m_advances[&metrics];
        if (known.empty()) known.assign(kBoundedCodes, -1);
        return {metrics, known};
    }

private:
    std::map<QString, QFontMetricsF> m_metrics;
    std::map<int, const QFontMetricsF*> m_byFormat;
    std::map<const QFontMetricsF*, std::vector<double>> m_advances;
};

// Shaping a word costs far more than adding its characters' advances; a
// word whose advances, with this to spare, fit its cell is not shaped.
// Latin digits and letters have no kerning or joining that widens them
// past it.
constexpr double kBoundSpare = 1.15;

bool boundable(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < Measures::kBoundedCodes; });
}

// The word's width, fragment by fragment in its own font: shaped, or
// bounded from its characters' advances.
double wordWidth(const QTextBlock& block, const Word& w, Measures& measures, bool exact) {
    double width = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const int fragStart = frag.position(), fragEnd = frag.position() + frag.length();
        const int from = std::max(w.start, fragStart), to = std::min(w.end, fragEnd);
        if (from >= to) continue;
        const QFontMetricsF& metrics = measures.of(frag);
        const QString text = frag.text().mid(from - fragStart, to - from);
        if (exact) {
            width += metrics.horizontalAdvance(text);
        } else {
            const Measures::Advances advances = measures.advances(metrics);
            for (QChar c : text) width += advances.of(c) * kBoundSpare;
        }
    }
    return width;
}

std::vector<Word> numberWords(const QTextBlock& block, Measures& measures) {
    std::vector<Word> out;
    const QString text = block.text();
    Word word;
    bool inWord = false, digit = false;
    const auto close = [&](int at) {
        if (inWord && digit) {
            word.end = block.position() + at;
            out.push_back(word);
        }
        inWord = digit = false;
    };
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || breaksHere(text.at(i))) {
            close(i);
            continue;
        }
        if (!inWord) word = Word{block.position() + i, 0, 0};
        inWord = true;
        digit = digit || text.at(i).isDigit();
    }
    for (Word& w : out) {
        w.exact = !boundable(QStringView(text).mid(w.start - block.position(), w.end - w.start));
        w.width = wordWidth(block, w, measures, w.exact);
    }
    return out;
}

// The width inside a cell of span columns from column: its columns less its
// padding and borders.
double cellRoom(const QList<QTextLength>& widths, const QTextTableCell& cell, int column, int span) {
    double room = 0;
    for (int c = column; c < column + span; ++c) {
        if (c >= widths.size() || widths.at(c).type() != QTextLength::FixedLength) return -1;
        room += widths.at(c).rawValue();
    }
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    room -= f.leftPadding() + f.rightPadding() + f.leftBorder() / 2 + f.rightBorder() / 2;
    return room;
}

// Fits the block's numbers; returns how far the ascent of its first line
// dropped when that line is one shrunk word alone (0 otherwise).
double fitBlock(QTextDocument& doc, const QTextBlock& block, const std::vector<Word>& words, double room,
                Measures& measures) {
    const double usable = room - block.blockFormat().leftMargin() - block.blockFormat().rightMargin() -
                          std::max(0.0, block.blockFormat().textIndent());
    if (usable <= 0) return 0;
    double drop = 0;
    const bool alone = words.size() == 1 && block.text().trimmed().size() == words.front().end - words.front().start;
    for (Word w : words) {
        if (w.width <= usable) continue;
        if (!w.exact) {
            w.width = wordWidth(block, w, measures, true);
            if (w.width <= usable) continue;
        }
        const double share = std::max(kSmallestShare, usable / w.width * kSlack);
        // Fragment by fragment: each keeps its face, bold and colour.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int from = std::max(w.start, frag.position());
            const int to = std::min(w.end, frag.position() + frag.length());
            if (from >= to) continue;
            const QFont font = frag.charFormat().font();
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
            QTextCursor c(&doc);
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            QTextCharFormat smaller;
            smaller.setFontPointSize(points * share);
            c.mergeCharFormat(smaller);
            if (alone) {
                // The ascent per point from a large size: small sizes are rounded to whole pixels.
                QFont large = font;
                large.setPointSizeF(100);
                drop = std::max(drop, measures.of(large).ascent() / 100 * points * (1 - share));
            }
        }
    }
    return drop;
}

// Fits the numbers of one cell's paragraphs, given in order by next() (an
// invalid block for a frame among them, none after the last); a shrunk
// word alone on the cell's first line lowers the cell's text by its lost
// ascent, so that it sits on the row's baseline rather than at its top.
template <typename Next, typename Room>
void fitCell(QTextDocument& doc, const QTextTable& table, const QTextTableCell& cell, Next&& next, Room&& roomOf,
             Measures& measures) {
    std::optional<double> room;  // read only for a cell with a number in it
    double drop = 0;
    bool first = true;
    for (std::optional<QTextBlock> b = next(); b; b = next(), first = false) {
        if (!b->isValid()) continue;
        const std::vector<Word> words = numberWords(*b, measures);
        if (words.empty()) continue;
        if (!room) room = roomOf();
        if (*room <= 0) break;
        const double d = fitBlock(doc, *b, words, *room, measures);
        if (first) drop = d;
    }
    if (drop > 0) {
        QTextTableCellFormat f = cell.format().toTableCellFormat();
        const double top =
            f.hasProperty(QTextFormat::TableCellTopPadding) ? f.topPadding() : table.format().cellPadding();
        f.setTopPadding(top + drop);
        QTextTableCell(cell).setFormat(f);
    }
}

void fitFrame(QTextDocument& doc, QTextFrame* frame, Measures& measures) {
    for (QTextFrame* child : frame->childFrames()) {
        platform::workStep();  // a table at a time: a report of thousands of items stays cancellable
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            const QList<QTextLength> widths = table->format().columnWidthConstraints();
            // The cells in the order of the text, each with the columns it
            // spans (read from its format, once per format).
            struct Cell {
                QTextTableCell cell;
                int column, span;
            };
            std::vector<Cell> cells;
            std::map<int, int> spans;  // columns, by format index
            std::vector<int> grid;
            pages::walkTableGrid(*table, grid, [&](const QTextTableCell& cell, int, int c) {
                auto known = spans.find(cell.tableCellFormatIndex());
                if (known == spans.end())
                    known = spans.emplace(cell.tableCellFormatIndex(), std::max(1, cell.format().tableCellColumnSpan()))
                                .first;
                cells.push_back({cell, c, known->second});
                return true;
            });
            // Without tables in its cells, a table's paragraphs are walked
            // once, in order: asking a cell for its paragraphs or where it
            // ends searches the table's cells.
            const bool flat = table->childFrames().isEmpty();
            QTextBlock b = flat ? doc.findBlock(table->firstPosition()) : QTextBlock();
            // Rooms by cell format, column and span: a long table has a few of each.
            std::map<std::tuple<int, int, int>, double> rooms;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Cell& c = cells[i];
                const auto roomOf = [&] {
                    const auto key = std::make_tuple(c.cell.tableCellFormatIndex(), c.column, c.span);
                    auto known = rooms.find(key);
                    if (known == rooms.end()) known = rooms.emplace(key, cellRoom(widths, c.cell, c.column, c.span)).first;
                    return known->second;
                };
                if (flat) {
                    const int end = i + 1 < cells.size() ? cells[i + 1].cell.firstPosition() : table->lastPosition() + 1;
                    const auto next = [&]() -> std::optional<QTextBlock> {
                        if (!b.isValid() || b.position() >= end) return std::nullopt;
                        return std::exchange(b, b.next());
                    };
                    fitCell(doc, *table, c.cell, next, roomOf, measures);
                    while (b.isValid() && b.position() < end) b = b.next();
                } else {
                    auto it = c.cell.begin();
                    const auto next = [&]() -> std::optional<QTextBlock> {
                        if (it.atEnd()) return std::nullopt;
                        return (it++).currentBlock();
                    };
                    fitCell(doc, *table, c.cell, next, roomOf, measures);
                }
            }
        }
        fitFrame(doc, child, measures);
    }
}

}  // namespace

QString amountPlusVat(double amount) { return cFormat("%.2f", amount) + QChar::Nbsp + QStringLiteral("+VAT"); }

void fitNumbersToCells(QTextDocument& doc) {
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    Measures measures;
    fitFrame(doc, doc.rootFrame(), measures);
    edit.endEditBlock();
}

}  // namespace qel
