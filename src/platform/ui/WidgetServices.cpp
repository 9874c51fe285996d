#include "platform/ui/WidgetServices.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

#include "platform/Services.h"

#if QT_CONFIG(xcb)
#include <dlfcn.h>
#endif

namespace qel::platform {
namespace {

QPointer<QWidget> g_parent;
ModalHandler g_modal;

class WidgetMessages final : public MessageService {
public:
    MsgResult show(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption) override {
        QMessageBox box(dialogParent());
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        // Paths and names in a message can be copied from it.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.setWindowTitle(caption.isEmpty() ? QStringLiteral("QEL2022") : caption);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: return MsgResult::Cancel;
        }
    }
};

class WidgetPickers final : public PickerService {
public:
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override {
        return QFileDialog::getOpenFileName(dialogParent(), caption, dir, filter);
    }
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override {
        return QFileDialog::getOpenFileNames(dialogParent(), caption, dir, filter);
    }
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override {
        return QFileDialog::getSaveFileName(dialogParent(), caption, dir, filter);
    }
    QString folder(const QString& caption, const QString& dir) override {
        return QFileDialog::getExistingDirectory(dialogParent(), caption, dir);
    }
};

#if QT_CONFIG(xcb)
// Requests to the X server wait in the connection's buffer until the event
// loop sends them; long work runs no event loop, so they are sent here.
// libxcb is there whenever the X11 platform is loaded.
void sendX11Requests() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    using Flush = int (*)(xcb_connection_t*);
    static const Flush flush = [] {
        void* lib = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return lib ? reinterpret_cast<Flush>(::dlsym(lib, "xcb_flush")) : nullptr;
    }();
    if (flush) flush(x11->connection());
}
#else
void sendX11Requests() {}
#endif

// Long work repaints the windows between its steps and does nothing else:
// no event is dispatched, so no timer, queued call or input of the program
// runs in the middle of the work; input waits until it ends. The progress
// is shown inside the window that the work belongs to: a window of its own
// would not be on the screen before the event loop has seen it mapped.
class WidgetProgress final : public ProgressService {
public:
    void started(const QString&) override { repaintWindows(); }
    void shown(const QString& label) override {
        QWidget* parent = dialogParent();
        m_dialog = new QProgressDialog(label, QString(), 0, 0, parent);
        m_dialog->setObjectName(QStringLiteral("workProgress"));
        m_dialog->setWindowTitle(QStringLiteral("QEL2022"));
        m_dialog->setMinimumDuration(0);
        if (parent) {
            m_dialog->setWindowFlags(Qt::Widget);
            m_dialog->setAutoFillBackground(true);
            m_dialog->adjustSize();
            const QSize size = m_dialog->size().expandedTo(QSize(300, 0));
            m_dialog->setGeometry(QRect(QPoint((parent->width() - size.width()) / 2,
                                               (parent->height() - size.height()) / 2),
                                        size));
        } else {
            m_dialog->setWindowModality(Qt::ApplicationModal);
        }
        m_dialog->show();
        m_dialog->raise();
        repaintWindows();
    }
    void stepped(int) override {
        if (m_dialog) markForPainting(*m_dialog);
        syncWindows();
    }
    void finished() override {
        delete m_dialog;
        repaintWindows();
    }

private:
    // A window paints only what is marked for painting, and its opaque
    // children are not part of its own painting: each is marked.
    static void markForPainting(QWidget& widget) {
        widget.update();
        for (QWidget* child : widget.findChildren<QWidget*>())
            if (child->isVisible()) child->update();
    }
    // Every window painted whole: also what a dialog closed just before
    // covered.
    static void repaintWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isMinimized()) markForPainting(*w);
        syncWindows();
    }
    // What is marked is painted now and sent to the screen.
    static void syncWindows() {
        // Layouts asked for are settled first: Qt's own posted events, never
        // the program's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isMinimized()) w->repaint();
        sendX11Requests();
    }
    QPointer<QProgressDialog> m_dialog;
};

}  // namespace

ProgressService& widgetProgress() {
    static WidgetProgress progressService;
    return progressService;
}

void installWidgetServices() {
    static WidgetMessages messages;
    static WidgetPickers pickerService;
    setMessageService(&messages);
    setPickerService(&pickerService);
    setProgressService(&widgetProgress());
}

int runModal(QDialog& dialog) {
    if (g_modal) return g_modal(dialog);
    return dialog.exec();
}

ModalHandler setModalHandler(ModalHandler handler) {
    ModalHandler old = std::move(g_modal);
    g_modal = std::move(handler);
    return old;
}

void setDialogParent(QWidget* parent) { g_parent = parent; }
QWidget* dialogParent() { return g_parent ? g_parent.data() : QApplication::activeWindow(); }

}  // namespace qel::platform
