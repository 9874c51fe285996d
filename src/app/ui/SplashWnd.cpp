/*
 * A child widget that paints the background pixmap at its own size and keeps itself centred on its
 * owner by filtering the owner's resize and show events. It is lowered beneath its siblings and
 * lets mouse events through.
 */
#include "app/ui/SplashWnd.h"

#include <QEvent>
#include <QPainter>

#include "shell/ui/Artwork.h"

namespace qel::app::ui {

CSplashWnd::CSplashWnd(QWidget* owner) : QWidget(owner), m_picture(shell::ui::backgroundPicture()) {
    setObjectName(QStringLiteral("backgroundPicture"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through to whatever lies beneath the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::ArrowCursor);
    // The device-independent size keeps the widget at the picture's logical size on high-DPI
    // screens.
    resize(m_picture.deviceIndependentSize().toSize());
    // owner is dereferenced here, so it must not be null.
    owner->installEventFilter(this);
    centre();
    lower();  // report windows stay above it
}

void CSplashWnd::splashScreenOnTop(bool show) {
    setVisible(show);
    if (show) {
        centre();
        // It is lowered again so it stays below windows opened while it was hidden.
        lower();
    }
    update();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) centre();
    // The base result is returned, so the owner still receives its events.
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::centre() {
    // Example: an owner of 1000×700 and a picture of 400×300 place the picture at (300,200); a
    // picture larger than the owner gets negative offsets and overhangs equally on both sides.
    if (QWidget* owner = parentWidget()) move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
}

}  // namespace qel::app::ui
