#pragma once
#include <QPixmap>
#include <QWidget>

namespace qel::app::ui {

// The background picture, centred over the empty main window while no
// report window is open.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    // owner: the area the picture stays centred over.
    explicit CSplashWnd(QWidget* owner);

    // Shows (true) or hides (false) the picture and repaints it.
    void splashScreenOnTop(bool show);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();
    QPixmap m_picture;
};

}  // namespace qel::app::ui
