#include "platform/ui/WidgetServices.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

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

// Long work repaints the windows between its steps; input waits until it ends.
class WidgetProgress final : public ProgressService {
public:
    void started(const QString&) override { repaint(); }
    void shown(const QString& label) override {
        m_dialog = new QProgressDialog(label, QString(), 0, 0, dialogParent());
        m_dialog->setObjectName(QStringLiteral("workProgress"));
        m_dialog->setWindowTitle(QStringLiteral("QEL2022"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
        repaint();
    }
    void stepped(int) override { repaint(); }
    void finished() override { delete m_dialog; }

private:
    static void repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    QPointer<QProgressDialog> m_dialog;
};

}  // namespace

void installWidgetServices() {
    static WidgetMessages messages;
    static WidgetPickers pickerService;
    static WidgetProgress progressService;
    setMessageService(&messages);
    setPickerService(&pickerService);
    setProgressService(&progressService);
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
