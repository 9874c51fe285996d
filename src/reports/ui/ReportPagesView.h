#pragma once
#include <QAbstractScrollArea>

#include <functional>
#include <list>
#include <memory>
#include <vector>

class QMimeData;

namespace qel {

class PageImages;
struct PageLine;
struct PageShot;

// The report's pages one under another, as they print, each painted on the
// painter's thread when it comes into sight (a blank sheet until then) and
// a few kept. The text is selected with the mouse (a double click takes a
// word, Shift extends), with the keys from a caret (the arrows, Page Up and
// Down, Home and End for the report's start and end; Shift extends) or
// Ctrl+A, and copied with Ctrl+C or the context menu; the copy is made by
// the report from its text.
class CReportPagesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CReportPagesView(QWidget* parent = nullptr);
    ~CReportPagesView() override;

    // Shows the pages (their first shots at once); the pages shown before go.
    void setImages(std::unique_ptr<PageImages> images);
    const PageImages* images() const { return m_images.get(); }
    // What makes the copy of text positions [from, to).
    void setCopier(std::function<QMimeData*(int from, int to)> copier) { m_copier = std::move(copier); }

    // Logical pixels per device unit of the pages, and the screen's ratio.
    double scale() const;
    double pixelRatio() const;
    // How many pages show from the top in a viewport of this height.
    int pagesInHeight(int height) const;

    int pageCount() const;
    // The first and last page in sight (from 1; 0 without pages).
    int firstPageInSight() const;
    int lastPageInSight() const;
    // Whether page n is painted and on show at the current scale.
    bool isPainted(int page) const;
    // The shot of page n kept, or null.
    const PageShot* shot(int page) const;
    // The window layouts the painted pages have cost so far.
    int windowLayouts() const { return m_windowLayouts; }

    // Where page n lies in the viewport.
    QRect pageRect(int page) const;
    void scrollToPage(int page);
    int caret() const { return m_cursor; }
    int selectionStart() const { return std::min(m_anchor, m_cursor); }
    int selectionEnd() const { return std::max(m_anchor, m_cursor); }
    void select(int from, int to);
    void selectAll();
    void copy();

signals:
    // A page's shot came and is on show.
    void pagePainted(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize pageSize() const;  // logical pixels
    int pageStep() const;    // a page and the gap under it
    int contentWidth() const;
    int contentHeight() const;
    // The page under a viewport point (nearest), and the point on it in device units.
    int pageAt(QPoint at, QPointF* onPage) const;
    int positionAt(QPoint at) const;  // -1: no painted page there
    // The painted line that holds a position on its page, or null.
    const PageLine* lineOf(int pos, int* page = nullptr) const;
    // The caret moved by a key; Shift keeps the selection's other end.
    void moveCaret(int pos, bool extend);
    int lineAboveOrBelow(bool down) const;
    int pageAboveOrBelow(bool down);
    void keepCaretInSight();
    void updateScrollBars();
    void wantPagesInSight();
    void shotPainted(std::shared_ptr<const PageShot> shot);
    void keep(std::shared_ptr<const PageShot> shot);

    std::unique_ptr<PageImages> m_images;
    std::list<std::shared_ptr<const PageShot>> m_shots;  // the most recently shown first
    std::function<QMimeData*(int, int)> m_copier;
    int m_windowLayouts = 0;
    int m_anchor = 0, m_cursor = 0;
    bool m_selecting = false;
    double m_caretX = -1;  // where Up and Down keep the caret across lines; -1: at the caret
};

}  // namespace qel
