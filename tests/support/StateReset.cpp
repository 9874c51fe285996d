/*
 * Registers a googletest listener that snapshots every replaceable global seam when it is created,
 * then puts the test world back after each test ends. At that point it flushes posted events and
 * deferred deletes and releases any keyboard modifier still held. It then reinstalls each recorded
 * seam and fails the test if one had been left replaced. Finally it restores the process
 * environment and clears the settings and the last PDF folder. installStateReset must run before
 * the tests do, since current() takes the seams as they are at that moment.
 */
#include "support/StateReset.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <typeinfo>

#include <gtest/gtest.h>

#include "orders/OrderFileLock.h"
#include "platform/AtomicFile.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "reports/ui/ReportView.h"
#include "systems/ui/RulePicker.h"

namespace qel::test {
namespace {

// Holds one field per seam that StateReset restores, each holding what was installed when the
// listener was created.
struct Seams {
    platform::MessageService* messages;
    platform::ClockSource clock;
    platform::TimerService* timers;
    platform::PickerService* pickers;
    platform::ProgramService* programs;
    platform::WorkWaiter* waiter;
    platform::ModalHandler modal;
    FolderSync folderSync;
    RenameFile renameFile;
    TemporaryNaming naming;
    qint64 writeRoom;
    orders::IdentitySource identity;
    systems::RulePickerFactory rulePicker;
};

// Each seam as it is now; the seams stay as they were.
Seams current() {
    // Each setter returns what it replaces, so the current value is read by installing a
    // placeholder and then at once reinstalling the value it returned.
    Seams s;
    s.messages = platform::setMessageService(nullptr);
    platform::setMessageService(s.messages);
    s.clock = platform::setClock({});
    platform::setClock(s.clock);
    s.timers = platform::setTimerService(nullptr);
    platform::setTimerService(s.timers);
    s.pickers = platform::setPickerService(nullptr);
    platform::setPickerService(s.pickers);
    s.programs = platform::setProgramService(nullptr);
    platform::setProgramService(s.programs);
    s.waiter = platform::setWorkWaiter(nullptr);
    platform::setWorkWaiter(s.waiter);
    s.modal = platform::setModalHandler({});
    platform::setModalHandler(s.modal);
    s.folderSync = setFolderSync(nullptr);
    setFolderSync(s.folderSync);
    s.renameFile = setRenameFile(nullptr);
    setRenameFile(s.renameFile);
    s.naming = setTemporaryNaming(TemporaryNaming::UnnamedWherePossible);
    setTemporaryNaming(s.naming);
    s.writeRoom = setWriteRoom(-1);
    setWriteRoom(s.writeRoom);
    s.identity = orders::setIdentitySource({});
    orders::setIdentitySource(s.identity);
    s.rulePicker = systems::setRulePickerFactory({});
    systems::setRulePickerFactory(s.rulePicker);
    return s;
}

// Installs start and reports the seam by name if a different pointer was in place, meaning the
// test left its own service installed.
template <class P>
void putBack(P* (*set)(P*), P* start, const char* name, QStringList& left) {
    if (set(start) != start) left << QLatin1String(name);
}

// Function seams cannot be compared directly, so they are matched by the type of the callable they
// hold; two different callables of the same type count as the same.
template <class F>
void putBack(F (*set)(F), const F& start, const char* name, QStringList& left) {
    if (set(start).target_type() != start.target_type()) left << QLatin1String(name);
}

class StateReset final : public testing::EmptyTestEventListener {
public:
    // Settings are cleared once here so that the first test also starts with empty settings.
    StateReset() : m_seams(current()), m_environment(QProcessEnvironment::systemEnvironment()) {
        QSettings().clear();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // What the test queued (a deferred delete, a queued call) runs now,
        // not in the middle of the next test.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A synthesized key click with Shift or Ctrl ends on a release that
        // still carries the modifier, so the application would go on
        // believing it held and a later selection would extend or toggle.
        if (QGuiApplication::keyboardModifiers() != Qt::NoModifier) {
            // The Shift release is sent to a throwaway widget, which is destroyed when this block
            // ends.
            QWidget probe;
            QTest::keyRelease(&probe, Qt::Key_Shift);
        }

        QStringList left;
        putBack(&platform::setMessageService, m_seams.messages, "message service", left);
        putBack(&platform::setClock, m_seams.clock, "clock", left);
        putBack(&platform::setTimerService, m_seams.timers, "timer service", left);
        putBack(&platform::setPickerService, m_seams.pickers, "picker service", left);
        putBack(&platform::setProgramService, m_seams.programs, "program service", left);
        putBack(&platform::setWorkWaiter, m_seams.waiter, "work waiter", left);
        putBack(&platform::setModalHandler, m_seams.modal, "modal handler", left);
        // These seams return comparable values, so they are checked with != rather than through
        // putBack.
        if (setFolderSync(m_seams.folderSync) != m_seams.folderSync) left << QStringLiteral("folder sync");
        if (setRenameFile(m_seams.renameFile) != m_seams.renameFile) left << QStringLiteral("rename");
        if (setTemporaryNaming(m_seams.naming) != m_seams.naming) left << QStringLiteral("temporary naming");
        if (setWriteRoom(m_seams.writeRoom) != m_seams.writeRoom) left << QStringLiteral("write room");
        putBack(&orders::setIdentitySource, m_seams.identity, "identity source", left);
        putBack(&systems::setRulePickerFactory, m_seams.rulePicker, "rule picker factory", left);
        // The dialog parent is reset every time but is not reported when left set.
        platform::setDialogParent(nullptr);
        if (!left.isEmpty())
            ADD_FAILURE() << "the test left installed: " << left.join(QStringLiteral(", ")).toStdString();

        // The environment is restored after the seams, so every test starts with the variables
        // captured when the listener was created.
        restoreEnvironment();
        QSettings().clear();
        lastPdfFolder().clear();
    }

private:
    void restoreEnvironment() const {
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        // Variables the test added are removed, and those it changed or removed are set back to
        // their captured values.
        for (const QString& name : now.keys())
            if (!m_environment.contains(name)) qunsetenv(name.toLocal8Bit().constData());
        for (const QString& name : m_environment.keys()) {
            const QString value = m_environment.value(name);
            if (!now.contains(name) || now.value(name) != value)
                qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
        }
    }

    Seams m_seams;
    QProcessEnvironment m_environment;
};

}  // namespace

// googletest takes ownership of the appended listener and deletes it.
void installStateReset() { testing::UnitTest::GetInstance()->listeners().Append(new StateReset); }

}  // namespace qel::test
