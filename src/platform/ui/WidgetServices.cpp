#include "platform/ui/WidgetServices.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include "platform/Services.h"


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
        keepWordsWhole(box);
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

// The window waits for long work in its event loop, so it paints, answers
// the accessibility tree and shows the progress; the user's input is
// dropped meanwhile (not replayed afterwards), so nothing changes what the
// work reads. Input passes to the progress dialog, to a modal window opened
// after the wait began (a question asked meanwhile is answered) and the
// main window's close (which asks whether to cancel the work).
class WidgetWorkWaiter final : public WorkWaiter, public QObject {
public:
    void run(LongTask& task) override {
        Wait wait;
        wait.window = dialogParent();
        // Modal only to beat a modal window already up; otherwise Qt would
        // drop the main window's close before anyone could ask about it.
        wait.modal = QApplication::activeModalWidget() != nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) wait.before.append(w);
        QEventLoop loop;
        // Connected before the start: an end however early is seen.
        QObject::connect(&task, &LongTask::finished, &loop, &QEventLoop::quit);
        m_waits.append(&wait);
        if (m_waits.size() == 1) qApp->installEventFilter(this);
        showLater(task, wait);
        task.start();
        if (!task.isFinished()) loop.exec();
        timers().cancel(&task, kShowTimer);
        delete wait.dialog;
        m_waits.removeOne(&wait);
        if (m_waits.isEmpty()) qApp->removeEventFilter(this);
    }

    static constexpr int kShowTimer = 1;
    static constexpr int kShowAfterMs = 500;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!isUserInput(*event)) return false;
        for (const Wait* w : std::as_const(m_waits))
            if (w->dialog && within(*w->dialog, receiver)) return false;
        if (event->type() == QEvent::Close && isMainWindow(receiver)) return false;
        return !inNewModal(*m_waits.constLast(), receiver);
    }

private:
    struct Wait {
        QPointer<QWidget> window;
        bool modal = false;
        QList<QPointer<QWidget>> before;  // the windows up when it began
        QPointer<QProgressDialog> dialog;
    };

    // The progress after half a second; while a question asked meanwhile is
    // up, once it is answered (shown over it, it would block it).
    void showLater(LongTask& task, Wait& wait) {
        timers().start(&task, kShowTimer, kShowAfterMs, [this, &task, &wait] {
            if (task.isFinished()) return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && isNew(wait, modal))
                return showLater(task, wait);
            wait.dialog = progressDialog(task, wait);
        });
    }
    static QProgressDialog* progressDialog(LongTask& task, const Wait& wait) {
        auto* d = new QProgressDialog(task.label(), QStringLiteral("Cancel"), 0, 0, wait.window);
        d->setObjectName(QStringLiteral("workProgress"));
        d->setWindowTitle(QStringLiteral("QEL2022"));
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setWindowModality(!wait.modal ? Qt::NonModal : wait.window ? Qt::WindowModal : Qt::ApplicationModal);
        d->setMinimumDuration(0);
        d->setMinimumWidth(320);
        if (auto* button = d->findChild<QPushButton*>()) button->setObjectName(QStringLiteral("workCancel"));
        QObject::connect(d, &QProgressDialog::canceled, &task, &LongTask::cancel);
        // As wide as its label in the font it is shown in: never cut.
        d->ensurePolished();
        d->resize(d->sizeHint().expandedTo(d->size()));
        d->show();
        return d;
    }
    static bool isUserInput(const QEvent& e) {
        switch (e.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            return e.spontaneous();  // the window's close button
        default:
            return false;
        }
    }
    // The widget an event goes to: a shortcut's is the widget it sits on.
    static QWidget* widgetOf(QObject* receiver) {
        for (QObject* o = receiver; o; o = o->parent())
            if (o->isWidgetType()) return static_cast<QWidget*>(o);
        if (auto* win = qobject_cast<QWindow*>(receiver))
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == win) return top;
        return nullptr;
    }
    static bool within(const QWidget& dialog, QObject* receiver) {
        const QWidget* w = widgetOf(receiver);
        return w && (w == &dialog || dialog.isAncestorOf(w));
    }
    static bool isMainWindow(QObject* receiver) {
        const QWidget* w = widgetOf(receiver);
        return w && w == g_parent && w->isWindow();
    }
    static bool isNew(const Wait& wait, const QWidget* window) {
        for (const QPointer<QWidget>& b : wait.before)
            if (b == window) return false;
        return true;
    }
    // A modal window opened since the wait began, or a popup of one.
    static bool inNewModal(const Wait& wait, QObject* receiver) {
        for (QWidget* w = widgetOf(receiver); w; w = w->parentWidget()) {
            QWidget* top = w->window();
            if (top->isModal() && top->isVisible() && isNew(wait, top)) return true;
            w = top;
        }
        return false;
    }
    // The works waited for, innermost last.
    QList<Wait*> m_waits;
};

}  // namespace

WorkWaiter& widgetWorkWaiter() {
    static WidgetWorkWaiter waiter;
    return waiter;
}

void installWidgetServices() {
    static WidgetMessages messages;
    static WidgetPickers pickerService;
    setMessageService(&messages);
    setPickerService(&pickerService);
    setWorkWaiter(&widgetWorkWaiter());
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

void keepWordsWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    // The box wraps its text at about 500 pixels, and a longer word anywhere.
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& word : box.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // A width set on the label replaces what it asks for: only a word that
    // would be broken widens it.
    if (widest <= std::min(screenWidth / 2, 500)) return;
    label->setMinimumWidth(std::min(widest + metrics.averageCharWidth(), std::max(screenWidth - 160, 200)));
}

void setDialogParent(QWidget* parent) { g_parent = parent; }
QWidget* dialogParent() { return g_parent ? g_parent.data() : QApplication::activeWindow(); }

}  // namespace qel::platform
