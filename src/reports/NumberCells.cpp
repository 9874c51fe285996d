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
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/CLocale.h"
#include "reports/pages/TableGrid.h"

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

// A paragraph as the fitting reads it: its block, where it starts and its
// text, a view into the document's text read once. Asking Qt for a
// block's text or position searches the document each time.
struct Paragraph {
    QTextBlock block;
    int position = 0;
    QStringView text;
};

// The words of a paragraph that hold a digit: where they lie in its text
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

// Adds to each word its width, fragment by fragment in its own font:
// shaped, or bounded from its characters' advances. The block's fragments
// are walked once for all its words, which lie in order.
void measureWords(const Paragraph& p, std::span<Word> words, Measures& measures) {
    auto first = words.begin();
    int fragStart = 0;
    for (auto it = p.block.begin(); !it.atEnd() && first != words.end(); ++it) {
        const QTextFragment frag = it.fragment();
        const int fragEnd = fragStart + frag.length();
        for (auto w = first; w != words.end() && w->start < fragEnd; ++w) {
            const int from = std::max(w->start, fragStart), to = std::min(w->end, fragEnd);
            if (from >= to) continue;
            const QFontMetricsF& metrics = measures.of(frag);
            const QStringView text = p.text.mid(from, to - from);
            if (w->exact) {
                w->width += metrics.horizontalAdvance(text.toString());
            } else {
                const Measures::Advances advances = measures.advances(metrics);
                for (QChar c : text) w->width += advances.of(c) * kBoundSpare;
            }
        }
        while (first != words.end() && first->end <= fragEnd) ++first;
        fragStart = fragEnd;
    }
}

// The paragraph's words that hold a digit, each bounded or measured.
void numberWords(const Paragraph& p, std::vector<Word>& out, Measures& measures) {
    out.clear();
    const QStringView text = p.text;
    Word word;
    bool inWord = false, digit = false;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || breaksHere(text[i])) {
            if (inWord && digit) {
                word.end = i;
                word.exact = !boundable(text.mid(word.start, word.end - word.start));
                out.push_back(word);
            }
            inWord = digit = false;
            continue;
        }
        if (!inWord) word = Word{i, 0, 0};
        inWord = true;
        digit = digit || text[i].isDigit();
    }
    if (!out.empty()) measureWords(p, out, measures);
}

// A paragraph's margins and indent, by its format: a report's thousands of
// paragraphs share a few.
class Insets {
public:
    struct Of {
        double left, right, indent;
    };
    const Of& of(const QTextBlock& block) {
        const int index = block.blockFormatIndex();
        auto at = m_byFormat.find(index);
        if (at == m_byFormat.end()) {
            const QTextBlockFormat f = block.blockFormat();
            at = m_byFormat.emplace(index, Of{f.leftMargin(), f.rightMargin(), f.textIndent()}).first;
        }
        return at->second;
    }

private:
    std::map<int, Of> m_byFormat;
};

// What one run of the fitting keeps: the document's text, read once (a
// smaller font leaves it as it is), and what was measured in it.
struct Fitting {
    QTextDocument& doc;
    const QString text;
    Measures measures;
    Insets insets;
    std::vector<Word> words;  // the paragraph's at hand, kept for its room
};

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

// Fits the paragraph's numbers (fitting.words); returns how far the ascent
// of its first line dropped when that line is one shrunk word alone (0
// otherwise).
double fitBlock(Fitting& fitting, const Paragraph& p, double room) {
    const Insets::Of& in = fitting.insets.of(p.block);
    const double usable = room - in.left - in.right - std::max(0.0, in.indent);
    if (usable <= 0) return 0;
    double drop = 0;
    const std::vector<Word>& words = fitting.words;
    for (Word w : words) {
        if (w.width <= usable) continue;
        if (!w.exact) {
            w.width = 0;
            w.exact = true;
            measureWords(p, std::span(&w, 1), fitting.measures);
            if (w.width <= usable) continue;
        }
        const bool alone = words.size() == 1 && p.text.trimmed().size() == w.end - w.start;
        const double share = std::max(kSmallestShare, usable / w.width * kSlack);
        const int start = p.position + w.start, end = p.position + w.end;
        // Fragment by fragment: each keeps its face, bold and colour.
        for (auto it = p.block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int from = std::max(start, frag.position());
            const int to = std::min(end, frag.position() + frag.length());
            if (from >= to) continue;
            const QFont font = frag.charFormat().font();
            const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
            QTextCursor c(&fitting.doc);
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            QTextCharFormat smaller;
            smaller.setFontPointSize(points * share);
            c.mergeCharFormat(smaller);
            if (alone) {
                // The ascent per point from a large size: small sizes are rounded to whole pixels.
                QFont large = font;
                large.setPointSizeF(100);
                drop = std::max(drop, fitting.measures.of(large).ascent() / 100 * points * (1 - share));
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
void fitCell(Fitting& fitting, const QTextTable& table, const QTextTableCell& cell, Next&& next, Room&& roomOf) {
    std::optional<double> room;  // read only for a cell with a number in it
    double drop = 0;
    bool first = true;
    for (std::optional<Paragraph> p = next(); p; p = next(), first = false) {
        if (!p->block.isValid()) continue;
        numberWords(*p, fitting.words, fitting.measures);
        if (fitting.words.empty()) continue;
        if (!room) room = roomOf();
        if (*room <= 0) break;
        const double d = fitBlock(fitting, *p, *room);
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

void fitFrame(Fitting& fitting, QTextFrame* frame) {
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
            // once, in order, each starting where the one before ends:
            // asking a cell for its paragraphs, or a paragraph where it
            // starts, searches the table or the document.
            const bool flat = table->childFrames().isEmpty();
            QTextBlock b = flat ? fitting.doc.findBlock(table->firstPosition()) : QTextBlock();
            int at = b.isValid() ? b.position() : 0;
            const auto paragraph = [&](const QTextBlock& block, int position) {
                Q_ASSERT(block.position() == position);
                return Paragraph{block, position, QStringView(fitting.text).mid(position, block.length() - 1)};
            };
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
                    const auto step = [&] {
                        at += b.length();
                        b = b.next();
                    };
                    const auto next = [&]() -> std::optional<Paragraph> {
                        if (!b.isValid() || at >= end) return std::nullopt;
                        const Paragraph p = paragraph(b, at);
                        step();
                        return p;
                    };
                    fitCell(fitting, *table, c.cell, next, roomOf);
                    while (b.isValid() && at < end) step();
                } else {
                    auto it = c.cell.begin();
                    const auto next = [&]() -> std::optional<Paragraph> {
                        if (it.atEnd()) return std::nullopt;
                        const QTextBlock block = (it++).currentBlock();
                        return block.isValid() ? paragraph(block, block.position()) : Paragraph{};
                    };
                    fitCell(fitting, *table, c.cell, next, roomOf);
                }
            }
        }
        fitFrame(fitting, child);
    }
}

}  // namespace

QString amountPlusVat(double amount) { return cFormat("%.2f", amount) + QChar::Nbsp + QStringLiteral("+VAT"); }

void fitNumbersToCells(QTextDocument& doc) {
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    Fitting fitting{doc, doc.toRawText(), {}, {}, {}};
    fitFrame(fitting, doc.rootFrame());
    edit.endEditBlock();
}

}  // namespace qel
