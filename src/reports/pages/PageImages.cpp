/*
 * Paints report pages to images for the screen, either on the worker that built the report or on a
 * painter thread of their own. showPages copies the built text and reuses the build's counted
 * layout when it fits the measuring device, else lays out and counts the copy itself, then paints
 * the first pages and frees the windows on the same thread. PageImages takes that result over in
 * start(), keeps the page count, page starts and paper size, and starts a thread that paints each
 * page asked for by want(). The thread and the object share one State through a shared_ptr, and
 * each finished shot is posted back to the object's thread.
 */
#include "reports/pages/PageImages.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/LongWork.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"

namespace qel {

ShownPages::ShownPages() = default;
ShownPages::~ShownPages() = default;
ShownPages::ShownPages(ShownPages&&) noexcept = default;
ShownPages& ShownPages::operator=(ShownPages&&) noexcept = default;

// The image is the paper's paint rect at the logical DPI (at least 1), times scale and pixelRatio:
// 794x1123 at scale 1.5 and ratio 2 gives 2382x3369 pixels, while the painter scales by 1.5 only.
PageShot paintShot(const LaidOutReport& pages, int page, double scale, double pixelRatio) {
    PageShot shot;
    shot.page = page;
    shot.scale = scale;
    // Its lines first: that lays its window out before anything is painted.
    shot.text = pages.pageText(page);
    const QPagedPaintDevice& d = pages.device();
    const QSizeF paper = d.pageLayout().paintRectPixels(std::max(1, d.logicalDpiY())).size();
    QImage image((paper * scale * pixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    pages.paintPage(p, page);
    p.end();
    shot.image = std::move(image);
    // Read after painting, so the count includes this page's window.
    shot.windowLayouts = pages.windowLayouts();
    return shot;
}

ShownPages showPages(CQEL2022Doc& built, const ReportFormat& format, const PageDecor& decor, const QPageLayout& page,
                     double scale, double pixelRatio, int firstPages) {
    ShownPages shown;
    const QTextDocument& text = std::as_const(built).text();
    shown.text.reset(text.clone());
    platform::workStep();
    MeasureDevice m = measureDevice(page);
    const LaidOutReport* counted = built.keptLayout();
    // When there is no kept layout, it doesn't fit, or sameOver yields none, the copy is counted
    // below instead.
    if (counted && counted->fits(text, format, decor, *m.device))
        shown.pages = LaidOutReport::sameOver(*shown.text, *counted, std::move(m));
    if (!shown.pages) {
        // A fresh device, since the one above may have been moved into sameOver.
        MeasureDevice own = measureDevice(page);
        shown.pages = std::make_unique<LaidOutReport>(*shown.text, format, decor, *own.device,
                                                      LaidOutReport::Count::AsAsked);
        shown.pages->keepDevice(std::move(own.sink), std::move(own.device));
        shown.pages->countAll();
    }
    // The windows painted here are this thread's: they go before it ends.
    const struct Goes {
        const LaidOutReport& pages;
        ~Goes() { pages.letGo(); }
    } goes{*shown.pages};
    // Clamped to the pages counted, so a firstPages of zero or less paints none.
    const int last = std::min(firstPages, shown.pages->pageCount());
    for (int n = 1; n <= last; ++n) shown.shots.push_back(paintShot(*shown.pages, n, scale, pixelRatio));
    return shown;
}

namespace {
// Fewer than the window keeps, so that a page it dropped is painted again.
constexpr std::size_t kRecent = 4;
}  // namespace

// lock guards wish, scale, pixelRatio and stop, which want() and the destructor write while the
// thread reads them.
struct PageImages::State {
    std::mutex lock;
    std::condition_variable wake;
    std::vector<int> wish;
    double scale = 1, pixelRatio = 1;
    bool stop = false;
    ShownPages shown;  // the painter's alone once started
};

PageImages::PageImages(QObject* parent) : QObject(parent), m_state(std::make_shared<State>()) {
    m_thread.reset(QThread::create([this, state = m_state] {
        // The last pages painted: a wish made while one was painted, before
        // its shot came, does not have it painted again.
        std::deque<std::pair<int, double>> recent;
        for (;;) {
            int page = 0;
            double scale = 1, ratio = 1;
            {
                std::unique_lock<std::mutex> l(state->lock);
                // The predicate covers spurious wakeups, and stop is tested first, so wishes still
                // queued at shutdown are dropped.
                state->wake.wait(l, [&] { return state->stop || !state->wish.empty(); });
                if (state->stop) break;
                // Pages are painted front first, and the rest stay queued unless a new want()
                // replaces them.
                page = state->wish.front();
                state->wish.erase(state->wish.begin());
                scale = state->scale;
                ratio = state->pixelRatio;
            }
            // The key is the page and scale*ratio, so a page is painted again only after four
            // others or at another pixel density.
            if (std::find(recent.begin(), recent.end(), std::make_pair(page, scale * ratio)) != recent.end())
                continue;
            recent.emplace_front(page, scale * ratio);
            if (recent.size() > kRecent) recent.pop_back();
            std::shared_ptr<const PageShot> shot;
            try {
                // Painted outside the lock, because only this thread touches shown after start().
                shot = std::make_shared<const PageShot>(paintShot(*state->shown.pages, page, scale, ratio));
            } catch (...) {
                continue;  // out of memory for it: the page stays blank
            }
            // Handed over on the window's thread; this object outlives the
            // thread, so the call is made or dropped with it.
            QMetaObject::invokeMethod(
                this, [this, shot] { if (onPainted) onPainted(shot); }, Qt::QueuedConnection);
        }
        // The copy and its layout were made for this thread: they go here.
        if (state->shown.pages) state->shown.pages->letGo();
        state->shown = ShownPages();
    }));
    m_thread->setObjectName(QStringLiteral("PageImages"));
}

PageImages::~PageImages() {
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    // Without start() the thread never ran, so there is nothing to wait for.
    if (m_started) m_thread->wait();
}

QThread* PageImages::painterThread() const { return m_thread.get(); }

void PageImages::start(ShownPages shown) {
    // A second start, or one whose pages are missing, is ignored.
    if (m_started || !shown.pages) return;
    m_firstShots = std::move(shown.shots);
    m_pageCount = shown.pages->pagesKnown();
    m_error = shown.pages->error();
    m_pageStarts = shown.pages->pageStarts();
    // The last entry in the page starts is taken as the end of the text.
    m_textEnd = m_pageStarts.back();
    const QPagedPaintDevice& d = shown.pages->device();
    m_dpi = std::max(1, d.logicalDpiY());
    m_paper = d.pageLayout().paintRectPixels(m_dpi).size();
    m_state->shown = std::move(shown);
    m_started = true;
    m_thread->start();
}

int PageImages::pageOf(int position) const {
    const int known = std::min(m_pageCount, int(m_pageStarts.size()));
    if (known == 0) return 0;
    const auto starts = m_pageStarts.begin();
    // upper_bound counts the starts at or before the position: with starts {0,120,300}, position
    // 150 gives 2 and 500 gives 3, and a position before the first start is clamped up to page 1.
    return std::clamp(int(std::upper_bound(starts, starts + known, position) - starts), 1, known);
}

int PageImages::pageStart(int page) const {
    const int known = std::min(m_pageCount, int(m_pageStarts.size()));
    // The page is clamped to 1..known, so out-of-range pages give the first or last start.
    return known == 0 ? 0 : m_pageStarts[std::size_t(std::clamp(page, 1, known) - 1)];
}

void PageImages::want(std::vector<int> pages, double scale, double pixelRatio) {
    {
        const std::lock_guard<std::mutex> l(m_state->lock);
        // The whole list is replaced, so pages still queued from the last wish are dropped.
        m_state->wish = std::move(pages);
        m_state->scale = scale;
        m_state->pixelRatio = pixelRatio;
    }
    m_state->wake.notify_one();
}

}  // namespace qel
