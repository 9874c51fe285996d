/*
 * Shows report pages from a PageImages source in a scrollable column and supports text selection
 * over them. Pages are laid out at a scale from logical DPI to the images' DPI, separated by kGap.
 * After each resize, scroll or paint, wantPagesInSight asks the source for the visible pages that
 * are missing. Finished shots arrive through onPainted and are kept in a most-recently-used list
 * of at most kKept. Caret and selection are text positions (m_anchor, m_cursor) that map to lines
 * only on painted pages. So the keyboard and mouse handlers fall back to scrolling or page starts
 * when a page is not painted yet.
 */
#include "reports/ui/ReportPagesView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>

#include "reports/pages/PageImages.h"

namespace qel {
namespace {

constexpr int kGap = 12;           // around and between the pages
constexpr std::size_t kKept = 12;  // shots kept, more than ever show at once
constexpr int kDragScroll = 20;    // per move while a selection is dragged past the edge

// Of a page's lines, the one Up or Down reaches from a line whose top is
// at top: the nearest row that way, and in it the line nearest x.
const PageLine* lineBeyond(const PageText& text, double top, double height, double x, bool down) {
    // rise is positive in the direction of travel. A line counts as beyond only when it is at
    // least half the current line's height away, which skips lines on the same row.
    const auto rise = [&](const PageLine& l) { return down ? l.rect.top() - top : top - l.rect.top(); };
    const auto across = [&](const PageLine& l) {
        return x < l.rect.left() ? l.rect.left() - x : std::max(0.0, x - l.rect.right());
    };
    double nearest = std::numeric_limits<double>::max();
    for (const PageLine& l : text.lines)
        if (rise(l) >= height / 2) nearest = std::min(nearest, rise(l));
    const PageLine* best = nullptr;
    for (const PageLine& l : text.lines)
        if (rise(l) >= height / 2 && rise(l) <= nearest + height / 2 && (!best || across(l) < across(*best)))
            best = &l;
    return best;
}

}  // namespace

CReportPagesView::CReportPagesView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("reportPages"));
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setObjectName(QStringLiteral("reportPagesScroll"));
}

CReportPagesView::~CReportPagesView() = default;

// Clears the caret, selection and shots of the previous document. It then takes over any shots the
// source has already painted before asking for the pages in sight.
void CReportPagesView::setImages(std::unique_ptr<PageImages> images) {
    m_shots.clear();
    m_images = std::move(images);
    m_windowLayouts = 0;
    m_anchor = m_cursor = 0;
    m_caretX = -1;
    m_selecting = false;
    if (m_images) {
        m_images->onPainted = [this](std::shared_ptr<const PageShot> shot) { shotPainted(std::move(shot)); };
        for (PageShot& s : m_images->takeShots()) keep(std::make_shared<const PageShot>(std::move(s)));
    }
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    // The page column starts centred horizontally whenever the content is wider than the window.
    horizontalScrollBar()->setValue((horizontalScrollBar()->maximum()) / 2);
    wantPagesInSight();
    viewport()->update();
}

double CReportPagesView::scale() const {
    const int dpi = m_images ? m_images->dpi() : 1200;
    // Pixels per image dot, for example 96 / 1200 = 0.08. std::max keeps a zero dpi from dividing
    // by zero.
    return double(logicalDpiY()) / std::max(1, dpi);
}

double CReportPagesView::pixelRatio() const { return std::max(1.0, devicePixelRatioF()); }

QSize CReportPagesView::pageSize() const {
    const QSizeF paper = m_images ? m_images->paper() : QSizeF(9921, 14031);  // A4 at 1200 dpi
    // Never smaller than 1x1, so pageStep stays positive for the divisions in pageAt and
    // firstPageInSight.
    return (paper * scale()).toSize().expandedTo(QSize(1, 1));
}

// How many page steps fit in a height after the top gap. A height of 2036 with a 1000-pixel page
// (step 1012) gives 2.
int CReportPagesView::pagesInHeight(int height) const { return std::max(1, (height - kGap) / pageStep() + 1); }

int CReportPagesView::pageStep() const { return pageSize().height() + kGap; }
int CReportPagesView::pageCount() const { return m_images ? m_images->pageCount() : 0; }
int CReportPagesView::contentWidth() const { return pageSize().width() + 2 * kGap; }
int CReportPagesView::contentHeight() const { return pageCount() * pageStep() + kGap; }

QRect CReportPagesView::pageRect(int page) const {
    const QSize size = pageSize();
    const int width = std::max(viewport()->width(), contentWidth());
    const int x = (width - size.width()) / 2 - horizontalScrollBar()->value();
    // Content coordinates shifted by the scroll value. Page 3 with a 1000-pixel page starts at 12
    // + 2 * 1012 = 2036, minus the scroll.
    const int y = kGap + (page - 1) * pageStep() - verticalScrollBar()->value();
    return QRect(QPoint(x, y), size);
}

int CReportPagesView::firstPageInSight() const {
    if (pageCount() == 0) return 0;
    return std::clamp(verticalScrollBar()->value() / pageStep() + 1, 1, pageCount());
}

int CReportPagesView::lastPageInSight() const {
    if (pageCount() == 0) return 0;
    const int bottom = verticalScrollBar()->value() + viewport()->height();
    return std::clamp((bottom - kGap) / pageStep() + 1, firstPageInSight(), pageCount());
}

const PageShot* CReportPagesView::shot(int page) const {
    for (const auto& s : m_shots)
        if (s->page == page) return s.get();
    return nullptr;
}

bool CReportPagesView::isPainted(int page) const {
    const PageShot* s = shot(page);
    // A shot painted at another scale or device pixel ratio counts as not painted. It is requested
    // again and shows as a white page until then.
    return s && s->scale == scale() && s->image.devicePixelRatio() == pixelRatio();
}

void CReportPagesView::updateScrollBars() {
    const QSize room = viewport()->size();
    // The content is one gap taller than its pages so the last page has space below it.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(std::max(1, pageSize().height() / 40));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(std::max(1, pageSize().width() / 40));
}

// The pages in sight that are not painted, in order, then the one after
// and the one before them.
void CReportPagesView::wantPagesInSight() {
    // Requests nothing until the source has started, and nothing for an empty document.
    if (!m_images || !m_images->started() || pageCount() == 0) return;
    const int first = firstPageInSight(), last = lastPageInSight();
    std::vector<int> wanted;
    for (int p = first; p <= last; ++p)
        if (!isPainted(p)) wanted.push_back(p);
    for (int p : {last + 1, first - 1})
        if (p >= 1 && p <= pageCount() && !isPainted(p)) wanted.push_back(p);
    m_images->want(std::move(wanted), scale(), pixelRatio());
}

void CReportPagesView::keep(std::shared_ptr<const PageShot> shot) {
    // The largest windowLayouts seen across the kept shots is retained; setImages resets it.
    m_windowLayouts = std::max(m_windowLayouts, shot->windowLayouts);
    // Replaces any older shot of the same page and puts the new one at the front. Trimming from
    // the back drops the least recently used shots.
    m_shots.remove_if([&](const auto& s) { return s->page == shot->page; });
    m_shots.push_front(std::move(shot));
    while (m_shots.size() > kKept) m_shots.pop_back();
}

void CReportPagesView::shotPainted(std::shared_ptr<const PageShot> shot) {
    const int page = shot->page;
    keep(std::move(shot));
    viewport()->update();
    emit pagePainted(page);
}

void CReportPagesView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.fillRect(event->rect(), palette().color(QPalette::Dark));
    // With no pages, the source's error text, if any, is drawn in place of the pages.
    if (pageCount() == 0) {
        if (m_images && !m_images->error().isEmpty()) {
            p.setPen(palette().color(QPalette::BrightText));
            p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_images->error());
        }
        return;
    }
    const int from = selectionStart(), to = selectionEnd();
    const double s = scale();
    int caretPage = 0;
    // The caret is drawn only while the view has focus, and only on a painted page where its line
    // is found.
    const PageLine* caretLine = hasFocus() ? lineOf(m_cursor, &caretPage) : nullptr;
    for (int page = firstPageInSight(); page <= lastPageInSight(); ++page) {
        const QRect r = pageRect(page);
        if (!r.intersects(event->rect())) continue;
        p.fillRect(r.adjusted(-1, -1, 1, 1), palette().color(QPalette::Shadow));
        const PageShot* shot = this->shot(page);
        if (shot && isPainted(page)) {
            p.drawImage(r.topLeft(), shot->image);
            // Kept the most recently shown.
            auto it = std::find_if(m_shots.begin(), m_shots.end(), [&](const auto& x) { return x.get() == shot; });
            // Moving the drawn shot to the front protects every page on screen from being trimmed
            // by keep().
            m_shots.splice(m_shots.begin(), m_shots, it);
        } else {
            p.fillRect(r, Qt::white);
            continue;
        }
        if (caretLine && page == caretPage) {
            const double x = r.left() + caretLine->xOf(m_cursor) * s;
            // A one-pixel-wide bar at the caret's x, as tall as its line.
            p.fillRect(QRectF(x, r.top() + caretLine->rect.top() * s, 1, caretLine->rect.height() * s),
                       palette().color(QPalette::Text));
        }
        if (from >= to) continue;
        // The selection marks its lines without hiding their text.
        p.save();
        // Multiply darkens the text under the highlight instead of covering it.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        const QColor mark = palette().color(QPalette::Highlight).lighter(150);
        for (const PageLine& line : shot->text.lines) {
            if (line.end() <= from || line.from >= to) continue;
            const double x0 = line.xOf(std::max(from, line.from)), x1 = line.xOf(std::min(to, line.end()));
            // At least two pixels wide, so a selection covering only a line's end still shows a
            // mark.
            const QRectF box(r.left() + x0 * s, r.top() + line.rect.top() * s, std::max(2.0, (x1 - x0) * s),
                             line.rect.height() * s);
            p.fillRect(box, mark);
        }
        p.restore();
    }
    // Requesting after painting also catches shots that went stale after a scale or screen change.
    wantPagesInSight();
}

void CReportPagesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    wantPagesInSight();
}

void CReportPagesView::scrollContentsBy(int, int) {
    viewport()->update();
    wantPagesInSight();
}

void CReportPagesView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Moving to another screen can change the logical DPI and pixel ratio, and with them the
    // scale, page size and scroll ranges.
    if (event->type() == QEvent::ScreenChangeInternal) {
        updateScrollBars();
        wantPagesInSight();
    }
}

void CReportPagesView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CReportPagesView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CReportPagesView::scrollToPage(int page) {
    if (pageCount() == 0) return;
    // Converts the page's top to content coordinates, then leaves the gap above it visible.
    verticalScrollBar()->setValue(pageRect(std::clamp(page, 1, pageCount())).top() + verticalScrollBar()->value() -
                                  kGap);
}

int CReportPagesView::pageAt(QPoint at, QPointF* onPage) const {
    if (pageCount() == 0) return 0;
    const int y = at.y() + verticalScrollBar()->value() - kGap;
    // Points in a gap count as the page below it, and points beyond either end clamp to the first
    // or last page. With a 1012 step, a content y of 1500 gives page 2.
    const int page = std::clamp(int(std::floor(double(y) / pageStep())) + 1, 1, pageCount());
    const QRect r = pageRect(page);
    // The point in page units, undoing the screen scale so it matches the shot's text geometry.
    if (onPage) *onPage = QPointF(at - r.topLeft()) / scale();
    return page;
}

int CReportPagesView::positionAt(QPoint at) const {
    QPointF onPage;
    const int page = pageAt(at, &onPage);
    const PageShot* s = page > 0 && isPainted(page) ? shot(page) : nullptr;
    // -1 whenever the page under the point has no current shot.
    return s ? s->text.positionAt(onPage) : -1;
}

void CReportPagesView::select(int from, int to) {
    m_anchor = from;
    m_cursor = to;
    m_caretX = -1;
    viewport()->update();
}

const PageLine* CReportPagesView::lineOf(int pos, int* page) const {
    if (page) *page = 0;
    if (!m_images || pageCount() == 0) return nullptr;
    // The position's own page is checked first, then the page before. The holder is reported even
    // when neither page has a painted line for pos.
    const int holder = m_images->pageOf(pos);
    if (page) *page = holder;
    // A page's last line ends where the next page's text starts.
    for (int p : {holder, holder - 1}) {
        if (p < 1 || !isPainted(p)) continue;
        for (const PageLine& line : shot(p)->text.lines)
            if (pos >= line.from && pos <= line.end()) {
                if (page) *page = p;
                return &line;
            }
    }
    return nullptr;
}

void CReportPagesView::moveCaret(int pos, bool extend) {
    // Clamped to the document's text, so Right at the end or Left at the start stays put.
    m_cursor = std::clamp(pos, 0, m_images ? m_images->textEnd() : 0);
    if (!extend) m_anchor = m_cursor;
    keepCaretInSight();
    viewport()->update();
}

void CReportPagesView::keepCaretInSight() {
    int page = 0;
    const PageLine* line = lineOf(m_cursor, &page);
    if (!line) {
        // Without a line, the view can only scroll to the caret's page if that page is out of
        // sight.
        if (page && (page < firstPageInSight() || page > lastPageInSight())) scrollToPage(page);
        return;
    }
    const QRect r = pageRect(page);
    const double s = scale();
    const int top = r.top() + int(std::floor(line->rect.top() * s));
    const int bottom = r.top() + int(std::ceil(line->rect.bottom() * s));
    QScrollBar* bar = verticalScrollBar();
    // Scrolls just enough to bring the caret's line fully into view, leaving a gap margin, and
    // does the same horizontally for its x.
    if (top < 0)
        bar->setValue(bar->value() + top - kGap);
    else if (bottom > viewport()->height())
        bar->setValue(bar->value() + bottom - viewport()->height() + kGap);
    const int x = r.left() + int(line->xOf(m_cursor) * s);
    QScrollBar* across = horizontalScrollBar();
    if (x < 0)
        across->setValue(across->value() + x - kGap);
    else if (x >= viewport()->width())
        across->setValue(across->value() + x - viewport()->width() + kGap);
}

// The position a line up or down, at the caret's place across; -1 where
// the caret's page is not painted.
int CReportPagesView::lineAboveOrBelow(bool down) const {
    int page = 0;
    const PageLine* line = lineOf(m_cursor, &page);
    if (!line) return -1;
    // m_caretX keeps the column of the first Up or Down, so moving through short lines does not
    // drift left.
    const double x = m_caretX >= 0 ? m_caretX : line->xOf(m_cursor);
    if (const PageLine* next = lineBeyond(shot(page)->text, line->rect.top(), line->rect.height(), x, down))
        return next->positionAt(x);
    // Past the page's first or last line: the next page's first row, or
    // the last of the page before, once painted; else where it starts or ends.
    const int other = page + (down ? 1 : -1);
    if (other < 1 || other > pageCount()) return down ? m_images->textEnd() : 0;
    // A quarter of the largest double puts every line of the other page beyond the edge without
    // overflowing when rise subtracts. With a height of 0, the row closest to the edge is taken.
    const double edge = down ? -std::numeric_limits<double>::max() / 4 : std::numeric_limits<double>::max() / 4;
    if (isPainted(other))
        if (const PageLine* next = lineBeyond(shot(other)->text, edge, 0, x, down)) return next->positionAt(x);
    // If the other page is not painted yet, the caret goes to that page's start, or to just before
    // the current page's start.
    return down ? m_images->pageStart(other) : m_images->pageStart(page) - 1;
}

// The position a screen up or down: the pages move by a screen under the
// caret, which keeps its place in the window.
int CReportPagesView::pageAboveOrBelow(bool down) {
    int page = 0;
    const PageLine* line = lineOf(m_cursor, &page);
    const double x = line ? (m_caretX >= 0 ? m_caretX : line->xOf(m_cursor)) : 0;
    // The caret's place in the window, or the top centre when its line is unknown; the same window
    // point is read again after the scroll.
    QPoint at = line ? pageRect(page).topLeft() + (QPointF(x, line->rect.center().y()) * scale()).toPoint()
                     : QPoint(viewport()->width() / 2, kGap);
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    // The bar is already at its end and cannot move, so the caret goes to the start or end of the
    // text.
    if (bar->value() == before) return down ? m_images->textEnd() : 0;
    at.setY(std::clamp(at.y(), 0, viewport()->height() - 1));
    const int pos = positionAt(at);
    // If the point lands on no text, the caret goes to the start of the page under it.
    return pos >= 0 ? pos : m_images->pageStart(pageAt(at, nullptr));
}

void CReportPagesView::selectAll() {
    if (m_images) select(0, m_images->textEnd());
}

void CReportPagesView::copy() {
    if (selectionStart() >= selectionEnd() || !m_copier) return;
    // m_copier builds the clipboard data for the range; nothing is copied when it returns null.
    if (QMimeData* data = m_copier(selectionStart(), selectionEnd())) QGuiApplication::clipboard()->setMimeData(data);
}

void CReportPagesView::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // With Alt or Meta held, or no pages, Home and End still scroll but the caret stays where it
    // is, and the arrow keys go to the base class.
    const bool keys = m_images && pageCount() > 0 && !(event->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    const double caretX = m_caretX;
    // m_caretX is reset here and restored by the Up, Down, PageUp and PageDown branch only.
    m_caretX = -1;  // kept by Up and Down only
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        if (keys) moveCaret(0, extend);
    } else if (event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        if (keys) moveCaret(m_images->textEnd(), extend);
    } else if (keys && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const int step = event->key() == Qt::Key_Right ? 1 : -1;
        int pos = m_cursor + step;
        // Over the places between a table's cells, which no line shows.
        int page = 0;
        // Only a painted page can be searched. Otherwise the caret simply moves one position.
        if (!lineOf(pos, &page) && isPainted(page)) {
            int best = -1;
            for (const PageLine& line : shot(page)->text.lines) {
                const int edge = step > 0 ? line.from : line.end();
                // Takes the nearest line start ahead when moving right, or the nearest line end
                // behind when moving left. With the caret at 40 and the next line starting at 45,
                // Right goes to 45.
                if ((step > 0 ? edge > pos : edge < pos) && (best < 0 || std::abs(edge - pos) < std::abs(best - pos)))
                    best = edge;
            }
            if (best >= 0) pos = best;
        }
        moveCaret(pos, extend);
    } else if (keys && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                        event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        const PageLine* line = lineOf(m_cursor);
        m_caretX = caretX >= 0 ? caretX : line ? line->xOf(m_cursor) : -1;
        const bool down = event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown;
        const bool byLine = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
        const int pos = byLine ? lineAboveOrBelow(down) : pageAboveOrBelow(down);
        if (pos >= 0)
            moveCaret(pos, extend);
        else  // the caret's page is not painted yet: the pages move a line
            QAbstractScrollArea::keyPressEvent(event);
    } else {
        // Keys not handled here return before the accept below, so the base class decides what
        // happens to them.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CReportPagesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int pos = positionAt(event->position().toPoint());
    // A click on an unpainted page starts no selection and leaves the caret as it was.
    if (pos < 0) return;
    // Shift moves only the cursor and extends the selection from the existing anchor.
    if (event->modifiers() & Qt::ShiftModifier)
        m_cursor = pos;
    else
        m_anchor = m_cursor = pos;
    m_caretX = -1;
    m_selecting = true;
    viewport()->update();
}

void CReportPagesView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting) return;
    QPoint at = event->position().toPoint();
    // Dragged past the top or bottom: the pages move under the pointer.
    if (at.y() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - kDragScroll);
    else if (at.y() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + kDragScroll);
    // The text position is read at the clamped window edge while the pointer is outside.
    at.setY(std::clamp(at.y(), 0, viewport()->height()));
    const int pos = positionAt(at);
    if (pos >= 0 && pos != m_cursor) {
        m_cursor = pos;
        viewport()->update();
    }
}

void CReportPagesView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_selecting = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// The word under the pointer, as the line shows it.
void CReportPagesView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QPointF onPage;
    const int page = pageAt(event->position().toPoint(), &onPage);
    const PageShot* s = page > 0 && isPainted(page) ? shot(page) : nullptr;
    const int pos = s ? s->text.positionAt(onPage) : -1;
    if (pos < 0) return;
    for (const PageLine& line : s->text.lines) {
        // The line's rect is widened by one unit on the right so a click at its very end still
        // counts.
        if (pos < line.from || pos > line.end() || !line.rect.adjusted(0, 0, 1, 0).contains(onPage)) continue;
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, line.text);
        words.setPosition(pos - line.from);
        // Positions that are already at a word start are kept; otherwise the finder steps back to
        // the previous boundary. Clicking index 1 of "Qty : 12" goes back to 0 and then forward to
        // 3, which selects "Qty".
        const int start = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                              ? words.position()
                              : std::max(0, int(words.toPreviousBoundary()));
        words.setPosition(start);
        const int end = std::max(start, int(words.toNextBoundary()));
        select(line.from + start, line.from + end);
        return;
    }
}

void CReportPagesView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("reportPagesMenu"));
    QAction* copyAction = menu.addAction(QStringLiteral("&Copy"), this, &CReportPagesView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    // Copy is offered only while a non-empty selection exists.
    copyAction->setEnabled(selectionStart() < selectionEnd());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Select All"), this, &CReportPagesView::selectAll)->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace qel
