/*
 * Maps points on a painted page to text positions and back, and gathers the lines each page shows.
 * A PageLine resolves positions within itself by searching its list of character edges, and
 * PageText first picks the line nearest a point. LaidOutReport::sameOver reuses a counted report's
 * layout for a copy of its document, but only when the device and text still match that report's
 * key. pageText walks the blocks of a page's band, keeps each line whose middle falls inside it,
 * and maps the line's positions back to the source through the page windows.
 */
#include "reports/pages/PageText.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "reports/pages/PageWindows.h"
#include "reports/pages/ReportPages.h"

namespace qel {

int PageLine::positionAt(double x) const {
    if (xs.empty()) return from;
    // The nearer of the two surrounding edges wins. With xs {0, 10, 20} and x = 14, lower_bound
    // stops at 20 (i = 2); since 14 - 10 < 20 - 14, i drops to 1, giving from + 1.
    const auto it = std::lower_bound(xs.begin(), xs.end(), x);
    std::size_t i = std::size_t(it - xs.begin());
    // Past the last edge gives the line's end position.
    if (i == xs.size()) return from + int(xs.size()) - 1;
    if (i > 0 && x - xs[i - 1] < xs[i] - x) --i;
    return from + int(i);
}

double PageLine::xOf(int pos) const {
    if (xs.empty()) return rect.left();
    // Positions off either end of the line clamp to its first or last edge.
    return xs[std::size_t(std::clamp(pos - from, 0, int(xs.size()) - 1))];
}

int PageText::positionAt(QPointF at) const {
    const PageLine* best = nullptr;
    double bestY = std::numeric_limits<double>::max(), bestX = bestY;
    for (const PageLine& l : lines) {
        // dy is zero while the point lies within the line's height, so ties on dy are settled by
        // dx: on a row of table cells, the cell nearer across wins.
        const double dy = at.y() < l.rect.top() ? l.rect.top() - at.y() : std::max(0.0, at.y() - l.rect.bottom());
        const double dx = at.x() < l.rect.left() ? l.rect.left() - at.x() : std::max(0.0, at.x() - l.rect.right());
        if (dy < bestY || (dy == bestY && dx < bestX)) {
            best = &l;
            bestY = dy;
            bestX = dx;
        }
    }
    return best ? best->positionAt(at.x()) : -1;
}

int PageText::first() const {
    int f = std::numeric_limits<int>::max();
    for (const PageLine& l : lines) f = std::min(f, l.from);
    // The smallest start, not the first line's, because the lines are in reading order.
    return lines.empty() ? 0 : f;
}

int PageText::last() const {
    int e = 0;
    for (const PageLine& l : lines) e = std::max(e, l.end());
    return e;
}

std::unique_ptr<LaidOutReport> LaidOutReport::sameOver(const QTextDocument& copy, const LaidOutReport& counted,
                                                       MeasureDevice m) {
    if (!m.device) return nullptr;
    const Key& k = counted.m_key;
    const QPageLayout page = m.device->pageLayout();
    const int dpi = std::max(1, m.device->logicalDpiY());
    // Any change in DPI, paper or paint rect, or character count, means the counted layout no
    // longer fits the copy.
    if (m.device->logicalDpiX() != k.dpiX || m.device->logicalDpiY() != k.dpiY || page.fullRectPixels(dpi) != k.paper ||
        page.paintRectPixels(dpi) != k.paint || copy.characterCount() != k.characters)
        return nullptr;
    std::unique_ptr<LaidOutReport> laid(new LaidOutReport(copy, counted, *m.device));
    // The report keeps the device so that m_device stays valid for as long as the report exists.
    laid->keepDevice(std::move(m.sink), std::move(m.device));
    return laid;
}

LaidOutReport::LaidOutReport(const QTextDocument& copy, const LaidOutReport& counted, QPagedPaintDevice& device)
    : m_decor(counted.m_decor),
      m_device(&device),
      m_key(counted.m_key),
      m_text(counted.m_text),
      m_headerBand(counted.m_headerBand),
      m_headerRuleY(counted.m_headerRuleY),
      m_headerLine(counted.m_headerLine),
      m_footerBox(counted.m_footerBox),
      m_footerRuleY(counted.m_footerRuleY),
      m_pageHeight(counted.m_pageHeight),
      m_textPaint(counted.m_textPaint) {
    m_windows = std::make_unique<pages::PageWindows>(copy, *counted.m_windows, geometryOn(device));
}

int LaidOutReport::windowLayouts() const { return m_windows->layouts(); }

// The lines whose middle lies in the page's band, placed as paintText puts
// them. The column headings repeated above a continued table are copies of
// rows of an earlier page: they are left out.
PageText LaidOutReport::pageText(int page) const {
    PageText out;
    const pages::PageWindows::Band band = m_windows->page(page, false);
    if (!band.doc) return out;
    QAbstractTextDocumentLayout& layout = *band.doc->documentLayout();
    const QPointF origin = m_device->pageLayout().paintRectPixels(std::max(1, m_device->logicalDpiY())).topLeft();
    const double left = m_text.left() - origin.x();
    // Layout y to page y: the band's top lands at the text's top, moved down by the height of any
    // headings repeated above it.
    const double dy = m_text.top() - origin.y() + (band.head.second - band.head.first) - band.top;
    for (QTextBlock b = band.doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl || tl->lineCount() == 0) continue;
        const QRectF r = layout.blockBoundingRect(b);
        // Blocks wholly outside the band are skipped; lines that reach into it are judged one by
        // one below.
        if (r.bottom() < band.top || r.top() >= band.bottom) continue;
        const QString text = b.text();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = r.top() + line.y();
            const double middle = top + line.height() / 2;
            // Judging by the middle puts a line that straddles the band's edge on exactly one
            // page.
            if (middle < band.top || middle >= band.bottom) continue;
            PageLine l;
            l.rect = QRectF(left + r.left() + line.x(), top + dy, line.naturalTextWidth(), line.height());
            // Positions in a window's document are mapped back to positions in the source text.
            l.from = m_windows->sourceOf(b.position() + line.textStart());
            l.text = text.mid(line.textStart(), line.textLength());
            l.xs.reserve(std::size_t(l.text.size()) + 1);
            // The loop runs to textLength inclusive, so xs holds one more edge than there are
            // characters: the line's end.
            for (int k = 0; k <= line.textLength(); ++k)
                l.xs.push_back(left + r.left() + line.cursorToX(line.textStart() + k));
            out.lines.push_back(std::move(l));
        }
    }
    return out;
}

}  // namespace qel
