#pragma once
#include <QByteArray>
#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace qel {

class LaidOutReport;

// "Print Preview": the report's pages one at a time, each painted from its
// layout when shown (none is kept as a picture), with the page, zoom,
// print and close commands (the desktop theme's icons where it has them)
// and the zoom as a figure. A layout not yet counted is counted a window
// at a time between the user's input, the count shown as it grows; Print
// and End count the rest as long work (progress and Cancel). The layout
// must outlive the dialog.
class CReportPreviewDlg : public QDialog {
    Q_OBJECT
public:
    CReportPreviewDlg(const LaidOutReport& pages, std::function<void()> print, QWidget* parent = nullptr);
    ~CReportPreviewDlg() override;

    void setPrint(std::function<void()> print) { m_print = std::move(print); }
    int page() const { return m_page; }
    void showPage(int page);  // from 1
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void fitWidth();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class PageView;
    void refresh();
    void countOn();
    bool countRest();
    void lastPage();
    void takeKeys();

    const LaidOutReport& m_pages;
    std::function<void()> m_print;
    int m_page = 1;
    double m_zoom = 1;  // 1: the page at the screen's size
    PageView* m_view;
    QScrollArea* m_scroll;
    QSpinBox* m_number;
    QLabel* m_count;
    QLabel* m_zoomFigure;
    QAction* m_previous;
    QAction* m_next;
};

}  // namespace qel
