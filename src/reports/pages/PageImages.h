#pragma once
#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "reports/pages/PageText.h"

class QPageLayout;
class QTextDocument;
class QThread;

namespace qel {

class CQEL2022Doc;
class LaidOutReport;
struct PageDecor;
struct ReportFormat;

// A page painted for the screen, with the places of its text.
struct PageShot {
    int page = 0;       // from 1
    double scale = 0;   // logical pixels per device unit of the layout
    QImage image;       // at the screen's pixel ratio
    PageText text;      // in the layout's device units
    int windowLayouts = 0;  // laid out by the pages so far, this one's included
};

// What the report window shows of a report: a copy of its text, the pages
// of that copy (counted), and the first of them painted. Made on the
// worker that built the report, so the window only takes it over.
struct ShownPages {
    ShownPages();
    ~ShownPages();
    ShownPages(ShownPages&&) noexcept;
    ShownPages& operator=(ShownPages&&) noexcept;

    std::unique_ptr<QTextDocument> text;
    std::unique_ptr<LaidOutReport> pages;
    std::vector<PageShot> shots;
};

// Paints page n of the pages at the scale (logical pixels per device unit)
// and pixel ratio, finding its lines first.
PageShot paintShot(const LaidOutReport& pages, int page, double scale, double pixelRatio);

// The built report copied and laid out on the page for the screen, pages
// 1..firstPages painted: the build's own count serves the copy where it
// was made on that page, else the copy is counted. On a worker, as long
// work: every window laid out here is freed here.
ShownPages showPages(CQEL2022Doc& built, const ReportFormat& format, const PageDecor& decor, const QPageLayout& page,
                     double scale, double pixelRatio, int firstPages);

// The pages of a report painted on a thread of their own, as the window
// asks for them: the window's thread never lays text out. It holds the
// copy and its layout from start() until it goes; going, it waits for the
// page being painted.
class PageImages : public QObject {
    Q_OBJECT
public:
    explicit PageImages(QObject* parent = nullptr);
    ~PageImages() override;

    // Where the worker that makes the shown pages moves their text, before
    // they are started.
    QThread* painterThread() const;
    // Takes the shown pages over; their shots are handed out at once.
    void start(ShownPages shown);
    bool started() const { return m_started; }

    int pageCount() const { return m_pageCount; }
    QSizeF paper() const { return m_paper; }  // device units
    int dpi() const { return m_dpi; }
    int textEnd() const { return m_textEnd; }  // the position after the last character
    // The page (from 1) whose text holds a position, and where page n's text starts.
    int pageOf(int position) const;
    int pageStart(int page) const;
    const QString& error() const { return m_error; }

    // The pages wanted, most wanted first, at the scale: each is painted in
    // turn and handed to onPainted on this thread. A new wish replaces the
    // pages not yet painted.
    void want(std::vector<int> pages, double scale, double pixelRatio);
    std::function<void(std::shared_ptr<const PageShot>)> onPainted;
    // The shots painted with the pages, taken once.
    std::vector<PageShot> takeShots() { return std::move(m_firstShots); }

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    int m_pageCount = 0;
    QSizeF m_paper;
    int m_dpi = 1;
    int m_textEnd = 0;
    std::vector<int> m_pageStarts;  // as the layout counted them
    QString m_error;
    std::vector<PageShot> m_firstShots;
};

}  // namespace qel
