#include "reports/ReportPages.h"
#include "platform/Services.h"

#include "reports/QEL2022Doc.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QFileDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "reports/RtfReader.h"
#include "platform/AtomicFile.h"
#include "reports/TextLayoutSteps.h"

namespace qel {
namespace {

constexpr int kLayoutResolution = 1200;

// The fewest lines or rows that the page continuing a run of text (an item
// or a table up to its next page break) shows, where the page above can
// spare them.
constexpr std::size_t kFewestRows = 5;

QFont footerFont() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8);
    return f;
}

void preparePdf(QPdfWriter& w) {
    w.setResolution(kLayoutResolution);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Portrait);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setCreator(QStringLiteral("QEL2022"));
}

constexpr double kLayoutLimit = 1 << 24;  // units, half of where the layout fails

// The highest resolution, up to the device's, at which the estimated height
// stays inside the layout's range; 0 when none does.
int layoutResolution(double heightInches, int deviceDpi) {
    for (int r : {deviceDpi, 600, 300, 150, 96, 72, 48})
        if (r <= deviceDpi && heightInches * r < kLayoutLimit) return r;
    return 0;
}

double fontPoints(const QTextCharFormat& f, const QFont& base) {
    if (f.hasProperty(QTextFormat::FontPointSize)) return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize)) return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    return base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
}

double blockHeight(const QTextBlock& b, double widthInches, const QFont& base) {
    const QTextBlockFormat bf = b.blockFormat();
    double points = fontPoints(b.charFormat(), base), images = 0;
    qsizetype chars = 0, breaks = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat cf = f.charFormat();
        points = std::max(points, fontPoints(cf, base));
        if (cf.isImageFormat()) images += std::max(cf.toImageFormat().height(), 1.0) / 96.0 * f.length();
        chars += f.length();
        breaks += f.text().count(QChar::LineSeparator);
    }
    double line = 1.5 * points / 72.0;
    const double lh = bf.lineHeight();
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: line *= std::max(1.0, lh / 100.0); break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: line = std::max(line, lh / 96.0); break;
    default: break;
    }
    const double wrapped = chars * 0.75 * points / 72.0 / std::max(widthInches, 0.1);
    return (bf.topMargin() + bf.bottomMargin()) / 96.0 + (double(breaks) + std::max(1.0, std::ceil(wrapped))) * line +
           images;
}

double frameHeight(QTextFrame::iterator it, double widthInches, const QFont& base);

double tableHeight(QTextTable* t, double widthInches, const QFont& base) {
    const int rows = t->rows(), cols = std::max(1, t->columns());
    const QTextTableFormat tf = t->format();
    const double frame = (tf.topMargin() + tf.bottomMargin() + 2 * tf.border()) / 96.0;
    double height = frame;
    for (int r = 0; r < rows; ++r) {
        double row = 0;
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            const double edges = (f.topPadding() + f.bottomPadding() + f.topBorder() + f.bottomBorder()) / 96.0 +
                                 2 * (tf.cellPadding() + tf.cellSpacing()) / 96.0;
            row = std::max(row, edges + frameHeight(cell.begin(), widthInches * cell.columnSpan() / cols, base));
        }
        height += row;
    }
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

double estimatedTextHeight(const QTextDocument& text, double widthInches) {
    return frameHeight(text.rootFrame()->begin(), widthInches, text.defaultFont());
}

LaidOutReport::LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device)
    : m_decor(decor), m_device(&device), m_key(keyFor(text, format, decor, device)) {
    const int dpiY = std::max(1, device.logicalDpiY());
    const int dpiX = std::max(1, device.logicalDpiX());
    const QRect paper = device.pageLayout().fullRectPixels(dpiY);
    const double w = paper.width(), h = paper.height();
    const QMarginsF& m = format.marginsTwips;
    const double left = m.left() / 1440.0 * dpiX;
    const double right = w - m.right() / 1440.0 * dpiX;
    const double top = m.top() / 1440.0 * dpiY;
    const double bottom = h - m.bottom() / 1440.0 * dpiY;
    const double line = QFontMetricsF(footerFont(), &device).height();

    // The header picture fills a band a tenth of the page high inside the top
    // margin; the text never starts above the rule under it.
    double textTop = top;
    if (!decor.header.isNull()) {
        const double bandTop = 0.25 * dpiY;
        double bandHeight = std::min(h / 10.0, top - bandTop - line);
        if (bandHeight < 0.4 * dpiY) bandHeight = h / 10.0;
        m_headerBand = QRectF(left, bandTop, right - left, bandHeight);
        m_headerRuleY = bandTop + bandHeight + line / 4;
        textTop = std::max(top, m_headerRuleY + 0.75 * line);
    } else if (!decor.headerText.isEmpty()) {
        m_headerLine = QRectF(left, top, right - left, line);
        m_headerRuleY = top + line + line / 4;
        textTop = m_headerRuleY + line;
    }
    // The footer line sits in the bottom margin with a rule above it; the
    // text never reaches below that rule.
    double textBottom = bottom;
    if (decor.footer) {
        const double boxTop = h - 0.2 * dpiY - line;
        m_footerBox = QRectF(left, boxTop, right - left, line);
        m_footerRuleY = boxTop - line / 4;
        textBottom = std::min(bottom, m_footerRuleY - line / 4);
    }
    m_text = QRectF(left, textTop, std::max(line, right - left), std::max(2 * line, textBottom - textTop));
    m_pageHeight = std::max(2 * line, std::min(format.pageHeightInches * dpiY, m_text.height()));

    // Text layout keeps its coordinates in fixed point and fails past 2^25
    // units: a tall report is laid out at a lower resolution (scaled up when
    // painted), one too tall even for the lowest is refused.
    const int resolution = layoutResolution(estimatedTextHeight(text, m_text.width() / dpiX), dpiY);
    if (resolution == 0) {
        m_error = QStringLiteral("The report is too large to print.");
        m_pages = 0;
        m_starts = {0, std::max(0, text.characterCount() - 1)};
        m_tops = {0, 0};
        m_heads = {{0.0, 0.0}};
        return;
    }
    QPaintDevice* layoutDevice = &device;
    if (resolution != dpiY) {
        auto image = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        image->setDotsPerMeterX(qRound(resolution / 0.0254));
        image->setDotsPerMeterY(qRound(resolution / 0.0254));
        m_layoutScale = double(image->logicalDpiY()) / dpiY;
        m_layoutDevice = std::move(image);
        layoutDevice = m_layoutDevice.get();
    }
    // One continuous layout; the pages are cut from it here, between lines
    // and between table rows, so that no line is ever split or repeated.
    m_doc = layOut(text, {}, layoutDevice);
    paginate(dpiY * m_layoutScale / 96.0);
    platform::workStep();
    // The paragraphs that run over a page top are split in a fresh copy that
    // is laid out once more: Qt lays out a long text again after edits at a
    // cost far beyond a fresh layout.
    const std::vector<int> splits = pageTopSplits();
    if (!splits.empty()) {
        // One laid out copy at a time: a long report's layout is its largest part.
        m_doc.reset();
        m_doc = layOut(text, splits, layoutDevice);
    }
}

std::unique_ptr<QTextDocument> LaidOutReport::layOut(const QTextDocument& text, const std::vector<int>& splits,
                                                     QPaintDevice* device) const {
    std::unique_ptr<QTextDocument> doc(text.clone());
    doc->setDocumentMargin(0);
    // Below the device's resolution: widths as the font designs them, not
    // rounded to the coarser pixels.
    if (m_layoutScale != 1) doc->setUseDesignMetrics(true);
    splitAt(*doc, splits);
    doc->documentLayout()->setPaintDevice(device);
    doc->setTextWidth(m_text.width() * m_layoutScale);
    layOutInSteps(*doc);
    return doc;
}

namespace {

struct Unit {
    double top = 0;
    double bottom = 0;
    int pos = 0;
    bool forced = false;  // a page break before it
    bool blank = false;   // an empty line or row: it never opens a page of its own
    bool keep = false;    // prints on the same page as the unit after it
    int head = -1;        // a row under column headings: their band in Heads
};

// The column heading rows of the tables, as bands of the layout (top, bottom).
using Heads = std::vector<std::pair<double, double>>;

bool blankText(const QString& text) {
    return text.trimmed().isEmpty() && !text.contains(QChar::ObjectReplacementCharacter);
}

// Adds a piece that must not be split; one that overlaps the previous piece
// by more than half joins it (lines set closer than their height, empty
// paragraphs hidden in a table's border).
void addUnit(std::vector<Unit>& units, Unit u) {
    if (!units.empty()) {
        Unit& last = units.back();
        const double overlap = last.bottom - u.top;
        const double smaller = std::min(last.bottom - last.top, u.bottom - u.top);
        if (u.top < last.top || (overlap > 0 && overlap > smaller / 2)) {
            last.bottom = std::max(last.bottom, u.bottom);
            last.blank = last.blank && u.blank;
            last.keep = u.keep;
            if (last.head < 0) last.head = u.head;
            return;
        }
    }
    units.push_back(u);
}

void addLines(std::vector<Unit>& units, QAbstractTextDocumentLayout* layout, const QTextBlock& b) {
    const QTextLayout* tl = b.layout();
    if (!tl) return;
    const double y0 = layout->blockBoundingRect(b).top();
    const bool forced = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    const bool keep = b.blockFormat().boolProperty(rtf::kKeepWithNext);
    for (int i = 0; i < tl->lineCount(); ++i) {
        const QTextLine l = tl->lineAt(i);
        double bottom = y0 + l.y() + l.height();
        if (i + 1 < tl->lineCount()) bottom = std::min(bottom, y0 + tl->lineAt(i + 1).y());
        const bool blank = blankText(b.text().mid(l.textStart(), l.textLength()));
        addUnit(units, Unit{y0 + l.y(), bottom, b.position() + l.textStart(), forced && i == 0, blank, keep});
    }
}

void addTable(std::vector<Unit>& units, Heads& heads, QAbstractTextDocumentLayout* layout, QTextTable* t,
              double scale, double pageHeight) {
    const QTextTableFormat tf = t->format();
    const int rows = t->rows(), cols = t->columns();
    // Column headings keep with the first row under them and stand again at
    // the top of every later page the table runs onto.
    const int headerRows = std::min(tf.headerRowCount(), rows);
    double headTop = 0;
    int head = -1;
    for (int r = 0; r < rows; ++r) {
        double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
        int pos = -1;
        bool spanned = false;  // a cell from above reaches into this row
        bool keep = false;
        std::vector<QTextBlock> blocks;
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (!cell.isValid() || cell.column() != c) continue;
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            const double padTop = (f.hasProperty(QTextFormat::TableCellTopPadding) ? f.topPadding() : tf.cellPadding());
            const double padBottom =
                (f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : tf.cellPadding());
            const QTextBlock first = cell.firstCursorPosition().block();
            const QTextBlock last = cell.lastCursorPosition().block();
            if (cell.row() < r) {
                spanned = true;
            } else {
                keep = keep || first.blockFormat().boolProperty(rtf::kKeepWithNext);
                top = std::min(top, layout->blockBoundingRect(first).top() - (padTop + f.topBorder()) * scale);
                if (pos < 0) pos = cell.firstPosition();
            }
            if (cell.row() + cell.rowSpan() - 1 == r)
                bottom = std::max(bottom, layout->blockBoundingRect(last).bottom() +
                                              (padBottom + f.bottomBorder()) * scale);
            if (cell.row() == r)
                for (QTextBlock b = first; b.isValid(); b = b.next()) {
                    blocks.push_back(b);
                    if (b == last) break;
                }
        }
        if (pos < 0) continue;  // the row is covered from above only
        if (bottom < top) bottom = top;
        const bool blank = !spanned && std::all_of(blocks.begin(), blocks.end(),
                                                   [](const QTextBlock& b) { return blankText(b.text()); });
        if (r < headerRows) {
            keep = true;
            if (r == 0) headTop = top;
            // Headings taller than a quarter page are not worth their room again.
            if (r == headerRows - 1 && bottom - headTop < pageHeight / 4) {
                heads.emplace_back(headTop, bottom);
                head = int(heads.size()) - 1;
            }
        }
        const int rowHead = r < headerRows ? -1 : head;
        bool forced = false;
        if (r == 0) {
            forced = (tf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
                     (t->cellAt(0, 0).firstCursorPosition().blockFormat().pageBreakPolicy() &
                      QTextFormat::PageBreak_AlwaysBefore);
        }
        if (spanned && !units.empty()) {
            units.back().bottom = std::max(units.back().bottom, bottom);
            continue;
        }
        if (bottom - top <= pageHeight) {
            addUnit(units, Unit{top, bottom, pos, forced, blank, keep, rowHead});
            continue;
        }
        // A row taller than a page is cut between the lines of its cells.
        std::vector<Unit> lines;
        for (const QTextBlock& b : blocks) addLines(lines, layout, b);
        std::sort(lines.begin(), lines.end(), [](const Unit& a, const Unit& b) { return a.top < b.top; });
        bool first = true;
        for (Unit u : lines) {
            u.forced = first && forced;
            if (first) u.top = std::min(u.top, top);
            first = false;
            addUnit(units, u);
        }
        if (!units.empty()) units.back().bottom = std::max(units.back().bottom, bottom);
    }
}

void addFrame(std::vector<Unit>& units, Heads& heads, QAbstractTextDocumentLayout* layout, QTextFrame* frame,
              double scale, double pageHeight) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                addTable(units, heads, layout, t, scale, pageHeight);
            else
                addFrame(units, heads, layout, child, scale, pageHeight);
        } else {
            addLines(units, layout, it.currentBlock());
        }
    }
}

}  // namespace

void LaidOutReport::paginate(double scale) {
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    const double docHeight = layout->documentSize().height();
    const double pageHeight = m_pageHeight * m_layoutScale;
    std::vector<Unit> units;
    Heads heads;
    addFrame(units, heads, layout, m_doc->rootFrame(), scale, pageHeight);
    const std::size_t n = units.size();

    // The units that print something, counted from the start; and where the
    // run of units up to the next forced page break ends.
    std::vector<std::size_t> printed(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) printed[i + 1] = printed[i] + (units[i].blank ? 0 : 1);
    std::vector<std::size_t> runEnd(n + 1, n);
    for (std::size_t i = n; i-- > 1;) runEnd[i - 1] = units[i].forced ? i : runEnd[i];
    const auto printedIn = [&](std::size_t from, std::size_t to) { return printed[to] - printed[from]; };

    // Greedy: a page takes units while they fit; a unit taller than a page
    // is cut at the page height.
    m_tops.assign(1, 0.0);
    m_starts.assign(1, 0);
    m_heads.assign(1, {0.0, 0.0});
    double pageTop = 0;
    double room = pageHeight;   // the page's height less the column headings repeated on it
    std::size_t pageFirst = 0;  // the first unit of the page being filled
    // Rows that share a border line are cut in the middle of it.
    const auto cutAbove = [&](std::size_t i) {
        return i > 0 && units[i - 1].bottom > units[i].top ? (units[i - 1].bottom + units[i].top) / 2 : units[i].top;
    };
    for (std::size_t i = 0; i < n; ++i) {
        double cut = cutAbove(i);
        double end = std::max(units[i].bottom, cut);
        // Empty lines that run past the bottom stay (unseen) with the page
        // above, so the report never ends on an empty page.
        if (units[i].blank && !units[i].forced && end > pageTop + room) continue;
        if (i > 0 && cut > pageTop && (units[i].forced || end > pageTop + room)) {
            if (!units[i].forced) {
                std::size_t j = i;
                // The page that continues a run shows a few rows of it, not
                // just its last one or two: as many move over with them as
                // the page above can spare.
                const std::size_t stop = runEnd[i];
                while (j - 1 > pageFirst && printedIn(j, stop) < kFewestRows && printedIn(pageFirst, j - 1) >= kFewestRows)
                    --j;
                // Units kept with this one go over with it; a chain that
                // fills the page gives up all but the one just above.
                while (j - 1 > pageFirst && units[j - 1].keep && !units[j - 1].forced) --j;
                if (j - 1 == pageFirst && units[j - 1].keep) j = units[i - 1].keep && i - 1 > pageFirst ? i - 1 : i;
                while (j < i && units[j].blank) ++j;  // an empty line opens no page
                if (j < i) {
                    i = j;
                    cut = cutAbove(i);
                    end = std::max(units[i].bottom, cut);
                }
            }
            pageFirst = i;
            pageTop = cut;
            m_tops.push_back(pageTop);
            m_starts.push_back(std::max(m_starts.back(), units[i].pos));
            const int head = units[i].head;
            m_heads.push_back(head < 0 ? std::pair{0.0, 0.0} : heads[std::size_t(head)]);
            room = pageHeight - (m_heads.back().second - m_heads.back().first);
        }
        while (end > pageTop + room + 0.5) {
            pageTop += room;
            m_tops.push_back(pageTop);
            m_starts.push_back(std::max(m_starts.back(), units[i].pos));
            m_heads.push_back({0.0, 0.0});
            room = pageHeight;
        }
    }
    m_pages = int(m_tops.size());
    m_tops.push_back(std::max({docHeight, pageTop, units.empty() ? 0.0 : units.back().bottom}));
    m_starts.push_back(std::max(m_starts.back(), m_doc->characterCount() - 1));
}

// A paragraph that runs from one page onto the next becomes two paragraphs
// at the page top, laid out exactly as before. The layout draws one line
// more than its clip holds when a paragraph starts above the clip; clipped
// from sight, that line would still stay in a PDF as text. These are the
// positions of those page tops, last first.
std::vector<int> LaidOutReport::pageTopSplits() const {
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    auto pageOf = [&](double y) {
        return int(std::upper_bound(m_tops.begin(), m_tops.begin() + m_pages, y + 0.25) - m_tops.begin());
    };
    std::vector<int> splits;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl || tl->lineCount() < 2) continue;
        const double y0 = layout->blockBoundingRect(b).top();
        int page = pageOf(y0 + tl->lineAt(0).y());
        for (int i = 1; i < tl->lineCount(); ++i) {
            const int p = pageOf(y0 + tl->lineAt(i).y());
            if (p != page) splits.push_back(b.position() + tl->lineAt(i).textStart());
            page = p;
        }
    }
    std::sort(splits.begin(), splits.end(), std::greater<int>());
    return splits;
}

// Splits the paragraphs at the positions (last first). A forced line break
// that ends the line above a split becomes the paragraph end itself: kept,
// it would open one more (empty) line and move every line below it off the
// page cuts.
void LaidOutReport::splitAt(QTextDocument& doc, const std::vector<int>& splits) {
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (int pos : splits) {
        QTextCursor c(&doc);
        c.setPosition(pos);
        if (pos > c.block().position() && doc.characterAt(pos - 1) == QChar::LineSeparator)
            c.setPosition(pos - 1, QTextCursor::KeepAnchor);
        QTextBlockFormat first = c.blockFormat();
        QTextBlockFormat second = first;
        second.setTopMargin(0);
        second.setTextIndent(0);
        second.clearProperty(QTextFormat::PageBreakPolicy);
        first.setBottomMargin(0);
        c.insertBlock(second, c.block().charFormat());
        QTextCursor(c.block().previous()).setBlockFormat(first);
    }
    edit.endEditBlock();
}

LaidOutReport::~LaidOutReport() = default;

LaidOutReport::Key LaidOutReport::keyFor(const QTextDocument& text, const ReportFormat& format,
                                         const PageDecor& decor, const QPagedPaintDevice& device) {
    Key k;
    k.pageHeightInches = format.pageHeightInches;
    k.margins = format.marginsTwips;
    k.header = !decor.header.isNull();
    k.headerText = !decor.headerText.isEmpty();
    k.footer = bool(decor.footer);
    k.dpiX = device.logicalDpiX();
    k.dpiY = device.logicalDpiY();
    const int dpi = std::max(1, k.dpiY);
    k.paper = device.pageLayout().fullRectPixels(dpi);
    k.paint = device.pageLayout().paintRectPixels(dpi);
    k.characters = text.characterCount();
    k.font = text.defaultFont();
    return k;
}

bool LaidOutReport::fits(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                         const QPagedPaintDevice& device) const {
    return keyFor(text, format, decor, device) == m_key;
}

void LaidOutReport::paintOn(QPagedPaintDevice& device, const PageDecor& decor) {
    m_device = &device;
    m_decor = decor;
}

void LaidOutReport::keepDevice(std::unique_ptr<QObject> sink, std::unique_ptr<QPagedPaintDevice> device) {
    m_ownSink = std::move(sink);
    m_ownDevice = std::move(device);
}

void LaidOutReport::paintPage(QPainter& p, int page) const {
    const QPagedPaintDevice& device = *m_device;
    const int dpiY = std::max(1, device.logicalDpiY());
    const QPointF origin = device.pageLayout().paintRectPixels(dpiY).topLeft();
    const QPen rule(Qt::black, dpiY / 96.0);
    p.save();
    p.translate(-origin);
    if (!m_decor.header.isNull()) {
        p.drawImage(m_headerBand, m_decor.header);
        p.setPen(rule);
        p.drawLine(QLineF(m_text.left(), m_headerRuleY, m_text.right(), m_headerRuleY));
    } else if (!m_decor.headerText.isEmpty()) {
        p.setFont(QFont(footerFont(), &device));
        p.setPen(Qt::black);
        p.drawText(m_headerLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_decor.headerText);
        p.setPen(rule);
        p.drawLine(QLineF(m_text.left(), m_headerRuleY, m_text.right(), m_headerRuleY));
    }

    p.save();
    const auto [headTop, headBottom] = m_heads[std::size_t(page - 1)];
    const double top = m_tops[std::size_t(page - 1)];
    const double bottom =
        std::min(m_tops[std::size_t(page)], top + m_pageHeight * m_layoutScale - (headBottom - headTop));
    p.translate(m_text.left(), m_text.top());
    p.scale(1 / m_layoutScale, 1 / m_layoutScale);
    const double slack = dpiY * m_layoutScale / 8.0;  // borders drawn on the right edge
    // The layout draws every line that touches its clip; lines of the pages
    // before and after only touch it, and must not be drawn (a PDF keeps
    // clipped text as text). Lines set closer than their font (the fixed
    // line height of item cards) overlap their neighbours by a little: the
    // page is cut in the middle of that, and neither belongs to both pages.
    const double inset = std::max(0.5, dpiY * m_layoutScale / 48.0);
    const auto drawBand = [&](double from, double to) {
        p.save();
        p.translate(0, -from);
        const QRectF clip(-slack, from, m_text.width() * m_layoutScale + 2 * slack, to - from);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip.adjusted(0, inset, 0, -inset);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        m_doc->documentLayout()->draw(&p, ctx);
        p.restore();
    };
    // A table continued from the page before shows its column headings first.
    if (headBottom > headTop) {
        drawBand(headTop, headBottom);
        p.translate(0, headBottom - headTop);
    }
    drawBand(top, bottom);
    p.restore();

    if (m_decor.footer) {
        p.setPen(rule);
        p.drawLine(QLineF(m_text.left(), m_footerRuleY, m_text.right(), m_footerRuleY));
        // A footer wider than the page (a long data root) is set smaller
        // rather than cut off.
        const QString footer = m_decor.footer(page);
        QFont font(footerFont(), &device);
        const double width = QFontMetricsF(font, &device).horizontalAdvance(footer);
        if (width > m_footerBox.width())
            font.setPointSizeF(std::max(4.0, font.pointSizeF() * m_footerBox.width() / width * 0.98));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(m_footerBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, footer);
    }
    p.restore();
}

std::vector<int> defaultPageStarts(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    preparePdf(device);
    return LaidOutReport(text, format, decor, device).pageStarts();
}

namespace {

int printLaidOut(LaidOutReport& laid, QPagedPaintDevice& device, int fromPage, int toPage, QString* error) {
    if (!laid.error().isEmpty()) {
        if (error) *error = laid.error();
        return -1;
    }
    const int last = toPage <= 0 ? laid.pageCount() : std::min(toPage, laid.pageCount());
    const int first = std::max(1, fromPage);
    QPainter p;
    if (!p.begin(&device)) {
        if (error) *error = QStringLiteral("Printing could not start.");
        return -1;
    }
    for (int page = first; page <= last; ++page) {
        if (page > first) device.newPage();
        laid.paintPage(p, page);
        platform::workStep();
    }
    if (!p.end()) {
        if (error) *error = QStringLiteral("Printing did not finish.");
        return -1;
    }
    return std::max(0, last - first + 1);
}

// The writer of a PDF file; print lays the pages out on the prepared
// writer and paints them.
FileWriter pdfWriter(std::function<int(QPdfWriter&, QString*)> print) {
    return [print = std::move(print)](QFileDevice& file, QString* reason) {
        QPdfWriter device(&file);
        preparePdf(device);
        device.setTitle(QStringLiteral("QEL2022 report"));
        return print(device, reason) >= 0;
    };
}

// Writes a PDF file whole or not at all.
bool writePdf(const QString& path, QString* error, std::function<int(QPdfWriter&, QString*)> print) {
    QString why;
    const bool written = writeFileAtomically(path, pdfWriter(std::move(print)), &why);
    if (!written && error) *error = QStringLiteral("Cannot write %1: %2").arg(path, why);
    return written;
}

}  // namespace

int printReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                QPagedPaintDevice& device, int fromPage, int toPage, QString* error) {
    LaidOutReport laid(text, format, decor, device);
    return printLaidOut(laid, device, fromPage, toPage, error);
}

bool writeReportPdf(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                    const QString& path, QString* error) {
    return writePdf(path, error, [&](QPdfWriter& device, QString* why) {
        return printReport(text, format, decor, device, 1, 0, why);
    });
}

LaidOutReport* keptLayoutFor(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device) {
    LaidOutReport* kept = doc.keptLayout();
    if (!kept || !kept->fits(std::as_const(doc).text(), format, decor, device)) return nullptr;
    kept->paintOn(device, decor);
    return kept;
}

std::vector<int> defaultPageStarts(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor) {
    auto sink = std::make_unique<QBuffer>();
    sink->open(QIODevice::WriteOnly);
    auto device = std::make_unique<QPdfWriter>(sink.get());
    preparePdf(*device);
    if (const LaidOutReport* kept = keptLayoutFor(doc, format, decor, *device)) return kept->pageStarts();
    // Kept with the text, with the device it measured with, for the PDF.
    auto laid = std::make_unique<LaidOutReport>(std::as_const(doc).text(), format, decor, *device);
    const std::vector<int> starts = laid->pageStarts();
    laid->keepDevice(std::move(sink), std::move(device));
    doc.keepLayout(std::move(laid));
    return starts;
}

int printReport(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, QPagedPaintDevice& device,
                int fromPage, int toPage, QString* error) {
    if (LaidOutReport* kept = keptLayoutFor(doc, format, decor, device))
        return printLaidOut(*kept, device, fromPage, toPage, error);
    return printReport(std::as_const(doc).text(), format, decor, device, fromPage, toPage, error);
}

bool writeReportPdf(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, const QString& path,
                    QString* error) {
    return writePdf(path, error, [&](QPdfWriter& device, QString* why) {
        return printReport(doc, format, decor, device, 1, 0, why);
    });
}

FileWriter reportPdfWriter(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor) {
    return pdfWriter([&doc, format, decor](QPdfWriter& device, QString* why) {
        return printReport(doc, format, decor, device, 1, 0, why);
    });
}

}  // namespace qel
