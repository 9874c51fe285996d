#include "reports/ui/ReportPreviewDlg.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/Services.h"
#include "reports/pages/ReportPages.h"
#include "shell/ui/Artwork.h"

namespace qel {
namespace {
constexpr int kCountTimer = 1;
}  // namespace

// The page shown: painted from the layout on every paint, at the zoom.
class CReportPreviewDlg::PageView : public QWidget {
public:
    PageView(const CReportPreviewDlg& dlg, QWidget* parent) : QWidget(parent), m_dlg(dlg) {
        setObjectName(QStringLiteral("previewPage"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The paper in the printer's units.
    QSizeF paper() const {
        const QPagedPaintDevice& d = m_dlg.m_pages.device();
        return d.pageLayout().paintRectPixels(std::max(1, d.logicalDpiY())).size();
    }
    // Screen pixels per printer unit.
    double scale() const {
        const QPagedPaintDevice& d = m_dlg.m_pages.device();
        return m_dlg.m_zoom * logicalDpiY() / std::max(1, d.logicalDpiY());
    }
    void resizeToPage() { setFixedSize((paper() * scale()).toSize()); }
    // While a worker counts on the layout, the page shown is a picture of it.
    void hold() { m_still = grab(); }
    void release() { m_still = QPixmap(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!m_still.isNull()) {
            p.drawPixmap(0, 0, m_still);
            return;
        }
        p.fillRect(rect(), Qt::white);
        if (!m_dlg.m_pages.hasPage(m_dlg.m_page)) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale(), scale());
        m_dlg.m_pages.paintPage(p, m_dlg.m_page);
    }

private:
    const CReportPreviewDlg& m_dlg;
    QPixmap m_still;
};

CReportPreviewDlg::CReportPreviewDlg(const LaidOutReport& pages, std::function<void()> print, QWidget* parent)
    : QDialog(parent), m_pages(pages), m_print(std::move(print)) {
    setObjectName(QStringLiteral("printPreviewDialog"));
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    // The desktop's own icons where its theme has them: the user knows them.
    using Picture = shell::ui::PreviewPicture;
    const auto add = [&](const QString& text, const char* name, const char* themeIcon, Picture own,
                         QKeySequence key, auto slot) {
        QAction* a = bar->addAction(QIcon::fromTheme(QLatin1String(themeIcon), shell::ui::previewIcon(own)), text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        if (!key.isEmpty())
            a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto withText = [&](QAction* a) {
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    };
    m_previous = add(QStringLiteral("Previous Page"), "actionPreviousPage", "go-previous", Picture::PreviousPage,
                     QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
    m_number = new QSpinBox(bar);
    m_number->setObjectName(QStringLiteral("previewPageNumber"));
    m_number->setAccessibleName(QStringLiteral("Page"));
    m_number->setKeyboardTracking(false);
    bar->addWidget(m_number);
    m_count = new QLabel(bar);
    m_count->setObjectName(QStringLiteral("previewPageCount"));
    bar->addWidget(m_count);
    m_next = add(QStringLiteral("Next Page"), "actionNextPage", "go-next", Picture::NextPage,
                 QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); });
    bar->addSeparator();
    add(QStringLiteral("Zoom Out"), "actionZoomOut", "zoom-out", Picture::ZoomOut, QKeySequence::ZoomOut,
        [this] { setZoom(m_zoom / 1.25); });
    m_zoomFigure = new QLabel(bar);
    m_zoomFigure->setObjectName(QStringLiteral("previewZoom"));
    m_zoomFigure->setAlignment(Qt::AlignCenter);
    // Wide enough for "800 %" whatever the figure, so the buttons stay put.
    m_zoomFigure->setMinimumWidth(m_zoomFigure->fontMetrics().horizontalAdvance(QStringLiteral(" 800 % ")));
    bar->addWidget(m_zoomFigure);
    add(QStringLiteral("Zoom In"), "actionZoomIn", "zoom-in", Picture::ZoomIn, QKeySequence::ZoomIn,
        [this] { setZoom(m_zoom * 1.25); });
    add(QStringLiteral("Fit Width"), "actionFitWidth", "zoom-fit-best", Picture::FitWidth, QKeySequence(),
        [this] { fitWidth(); });
    bar->addSeparator();
    withText(add(QStringLiteral("Print"), "actionPreviewPrint", "document-print", Picture::Print, QKeySequence::Print,
                 [this] {
                     // The print dialog offers every page.
                     if (m_print && countRest()) m_print();
                     // Back from a cancelled print dialog: the keys act here again.
                     if (isVisible()) takeKeys();
                 }));
    auto* gap = new QWidget(bar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    // Escape closes it too.
    withText(add(QStringLiteral("Close"), "actionPreviewClose", "window-close", Picture::Close, QKeySequence(),
                 [this] { reject(); }));
    connect(m_number, &QSpinBox::valueChanged, this, [this](int n) { showPage(n); });
    // The toolbar's own button for the commands a narrow window cannot show.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More Commands"));
    // Home and End, with Ctrl or without; in the page number they edit it.
    const auto key = [this](const char* name, QList<QKeySequence> keys, auto slot) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    key("actionFirstPage", {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)}, [this] { showPage(1); });
    key("actionLastPage", {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)}, [this] { lastPage(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("previewScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(*this, m_scroll);
    m_scroll->setWidget(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);
    resize(900, 700);
    m_scroll->setFocus();
    (void)m_pages.hasPage(1);  // the first window: the pages shown first
    refresh();
    if (!m_pages.counted()) platform::timers().start(this, kCountTimer, 0, [this] { countOn(); });
}

CReportPreviewDlg::~CReportPreviewDlg() { platform::timers().cancel(this, kCountTimer); }

// One window more counted; the next once the events waiting are served.
void CReportPreviewDlg::countOn() {
    const bool more = m_pages.countMore();
    if (!m_pages.error().isEmpty()) {
        platform::messageBox(m_pages.error(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        reject();
        return;
    }
    refresh();
    if (more) platform::timers().start(this, kCountTimer, 0, [this] { countOn(); });
}

// The pages not yet counted, counted on a worker with progress and Cancel;
// the preview shows a picture of its page meanwhile, since the layout is
// the worker's. Cancelled, the count goes on between events.
bool CReportPreviewDlg::countRest() {
    if (!m_pages.counted()) {
        platform::timers().cancel(this, kCountTimer);
        m_view->hold();
        bool cancelled = false;
        try {
            platform::longWork(QStringLiteral("Counting the pages..."), [this] { m_pages.countAll(); });
        } catch (const platform::WorkCancelled&) {
            cancelled = true;
        }
        m_view->release();
        if (cancelled) {
            refresh();
            platform::timers().start(this, kCountTimer, 0, [this] { countOn(); });
            return false;
        }
    }
    if (!m_pages.error().isEmpty()) {
        platform::messageBox(m_pages.error(), platform::MsgButtons::Ok, platform::MsgIcon::Error);
        reject();
        return false;
    }
    refresh();
    return true;
}

void CReportPreviewDlg::showPage(int page) {
    const int clamped = std::clamp(page, 1, std::max(1, m_pages.hasPage(page) ? page : m_pages.pagesKnown()));
    if (clamped == m_page) return;
    m_page = clamped;
    m_scroll->verticalScrollBar()->setValue(0);
    refresh();
}

void CReportPreviewDlg::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    refresh();
}

void CReportPreviewDlg::fitWidth() {
    const double width = m_view->paper().width() * m_view->scale() / m_zoom;
    if (width > 0) setZoom((m_scroll->viewport()->width() - 2) / width);
}

// The keys when no shortcut took them (the dialog not yet the active window).
void CReportPreviewDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home) {
        showPage(1);
    } else if (event->key() == Qt::Key_End) {
        lastPage();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void CReportPreviewDlg::lastPage() {
    if (countRest()) showPage(m_pages.pageCount());
}

void CReportPreviewDlg::takeKeys() {
    activateWindow();
    raise();
    m_scroll->setFocus(Qt::OtherFocusReason);
}

void CReportPreviewDlg::refresh() {
    const int known = m_pages.pagesKnown();
    {
        const QSignalBlocker quiet(m_number);
        m_number->setRange(1, std::max(1, known));
        m_number->setValue(m_page);
    }
    // Until counted, the pages known so far and a sign that more may follow.
    m_count->setText(m_pages.counted() ? QStringLiteral(" / %1 ").arg(known) : QStringLiteral(" / %1+ ").arg(known));
    m_zoomFigure->setText(QStringLiteral("%1 %").arg(qRound(m_zoom * 100)));
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < known || !m_pages.counted());
    m_view->resizeToPage();
    m_view->QWidget::update();
}

}  // namespace qel
