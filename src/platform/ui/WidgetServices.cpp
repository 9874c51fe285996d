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
// the accessibility tree and shows the progress; the user's input to
// anything but the progress dialog is dropped meanwhile (not replayed
// afterwards), so nothing changes what the work reads.
class WidgetWorkWaiter final : public WorkWaiter, public QObject {
public:
    void run(LongTask& task) override {
        QPointer<QWidget> window = dialogParent();
        QEventLoop loop;
        QPointer<QProgressDialog> dialog;
        // Connected before the start: an end however early is seen.
        QObject::connect(&task, &LongTask::finished, &loop, &QEventLoop::quit);
        m_waits.append(nullptr);
        const qsizetype mine = m_waits.size() - 1;
        if (m_waits.size() == 1) qApp->installEventFilter(this);
        timers().start(&task, kShowTimer, kShowAfterMs, [&] {
            if (task.isFinished()) return;
            dialog = progressDialog(task, window);
            m_waits[mine] = dialog;
        });
        task.start();
        if (!task.isFinished()) loop.exec();
        timers().cancel(&task, kShowTimer);
        delete dialog;
        m_waits.removeAt(mine);
        if (m_waits.isEmpty()) qApp->removeEventFilter(this);
    }

    static constexpr int kShowTimer = 1;
    static constexpr int kShowAfterMs = 500;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!isUserInput(*event)) return false;
        for (const QPointer<QProgressDialog>& d : std::as_const(m_waits))
            if (d && within(*d, receiver)) return false;
        return true;
    }

private:
    static QProgressDialog* progressDialog(LongTask& task, QWidget* window) {
        auto* d = new QProgressDialog(task.label(), QStringLiteral("Cancel"), 0, 0, window);
        d->setObjectName(QStringLiteral("workProgress"));
        d->setWindowTitle(QStringLiteral("QEL2022"));
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        d->setMinimumDuration(0);
        d->setMinimumWidth(320);
        if (auto* button = d->findChild<QPushButton*>()) button->setObjectName(QStringLiteral("workCancel"));
        QObject::connect(d, &QProgressDialog::canceled, &task, &LongTask::cancel);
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
    static bool within(const QWidget& dialog, QObject* receiver) {
        if (auto* w = qobject_cast<QWidget*>(receiver)) return w == &dialog || dialog.isAncestorOf(w);
        if (auto* win = qobject_cast<QWindow*>(receiver)) return dialog.windowHandle() == win;
        return false;
    }
    // The works waited for, innermost last, with their dialogs once shown.
    QList<QPointer<QProgressDialog>> m_waits;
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
