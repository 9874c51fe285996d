#include "platform/Services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cstdlib>
#include <memory>

namespace qel::platform {

// ---- message boxes ----------------------------------------------------------
namespace {
// Without a window system (tools, early start-up) messages go to stderr.
class StderrMessages final : public MessageService {
public:
    MsgResult show(const QString& text, MsgButtons buttons, MsgIcon, const QString&) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return MsgResult::Ok;
        default: return MsgResult::No;
        }
    }
};
StderrMessages g_stderrMessages;
MessageService* g_messages = &g_stderrMessages;
}  // namespace

MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption) {
    // Long work collects its messages for the window; one that slips out
    // of a worker cannot open a window there.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        return g_stderrMessages.show(text, buttons, icon, caption);
    return g_messages->show(text, buttons, icon, caption);
}

bool askYesNo(const QString& text, MsgIcon icon) { return messageBox(text, MsgButtons::YesNo, icon) == MsgResult::Yes; }

MessageService* setMessageService(MessageService* service) {
    MessageService* old = g_messages;
    g_messages = service ? service : &g_stderrMessages;
    return old;
}

// ---- clock ------------------------------------------------------------------
namespace {
ClockSource g_clock;
}

QDateTime now() { return g_clock ? g_clock() : QDateTime::currentDateTime(); }

ClockSource setClock(ClockSource clock) {
    ClockSource old = std::move(g_clock);
    g_clock = std::move(clock);
    return old;
}

// ---- timers -----------------------------------------------------------------
namespace {
class QtTimers final : public TimerService {
public:
    void start(const QObject* owner, int id, int ms, std::function<void()> fn) override {
        const Key key{owner, id};
        if (m_pending.contains(key)) return;
        auto* t = new QTimer();
        t->setSingleShot(true);
        m_pending.insert(key, t);
        QPointer<const QObject> guard(owner);
        const bool hasOwner = owner != nullptr;
        QObject::connect(t, &QTimer::timeout, t, [this, key, t, guard, hasOwner, fn = std::move(fn)] {
            m_pending.remove(key);
            t->deleteLater();
            if (hasOwner && !guard) return;  // the owner is gone
            fn();
        });
        if (hasOwner)
            // The timer goes with its owner: nothing of a closed window stays
            // pending, and a new object at the same address starts afresh.
            QObject::connect(owner, &QObject::destroyed, t, [this, key, t] {
                if (m_pending.value(key) == t) m_pending.remove(key);
                m_held.remove(t);
                t->stop();
                t->deleteLater();
            });
        if (!m_holds.isEmpty() && !m_holds.contains(owner))
            m_held.insert(t, ms);
        else
            t->start(ms);
    }
    void cancel(const QObject* owner, int id) override {
        if (QTimer* t = m_pending.take(Key{owner, id})) {
            m_held.remove(t);
            t->stop();
            t->deleteLater();
        }
    }
    bool isPending(const QObject* owner, int id) const override { return m_pending.contains(Key{owner, id}); }
    void hold(const QObject* keep) override {
        if (m_holds.isEmpty())
            for (QTimer* t : std::as_const(m_pending))
                if (t->isActive()) {
                    m_held.insert(t, std::max(0, t->remainingTime()));
                    t->stop();
                }
        m_holds.append(keep);
    }
    void release(const QObject* keep) override {
        m_holds.removeOne(keep);
        if (!m_holds.isEmpty()) return;
        const QHash<QTimer*, int> held = std::exchange(m_held, {});
        for (auto it = held.begin(); it != held.end(); ++it) it.key()->start(it.value());
    }

private:
    using Key = QPair<const QObject*, int>;
    QHash<Key, QTimer*> m_pending;
    QList<const QObject*> m_holds;  // the works running, innermost last
    QHash<QTimer*, int> m_held;     // stopped timers and the time they had left
};
TimerService* g_timers = nullptr;
}  // namespace

TimerService& timers() {
    if (g_timers) return *g_timers;
    static QtTimers real;
    return real;
}

TimerService* setTimerService(TimerService* service) {
    TimerService* old = g_timers;
    g_timers = service;
    return old;
}

// ---- pickers ----------------------------------------------------------------
namespace {
class NoPickers final : public PickerService {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};
NoPickers g_noPickers;
PickerService* g_pickers = &g_noPickers;
}  // namespace

PickerService& pickers() { return *g_pickers; }

PickerService* setPickerService(PickerService* service) {
    PickerService* old = g_pickers;
    g_pickers = service ? service : &g_noPickers;
    return old;
}

// ---- programs ---------------------------------------------------------------
namespace {

// Hands a file or folder to the desktop's program for it. Qt only starts
// xdg-open and calls that success; xdg-open's exit status says whether it
// found a program at all.
bool openWithDesktop(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    constexpr int kOpenerWaitMs = 5000;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {path});
    if (!process->waitForStarted(kOpenerWaitMs)) return false;
    if (!process->waitForFinished(kOpenerWaitMs)) {
        // An opener that stays until its program closes has found one; it
        // is left to end on its own rather than killed with the QProcess.
        QProcess* running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return true;
    }
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

class RealPrograms final : public ProgramService {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    // False when the desktop has no program for it (the opener's exit status).
    bool openFolder(const QString& folder) override { return openWithDesktop(folder); }
    bool openFile(const QString& file) override { return openWithDesktop(file); }
};
RealPrograms g_realPrograms;
ProgramService* g_programs = &g_realPrograms;
}  // namespace

ProgramService& programs() { return *g_programs; }

ProgramService* setProgramService(ProgramService* service) {
    ProgramService* old = g_programs;
    g_programs = service ? service : &g_realPrograms;
    return old;
}

}  // namespace qel::platform
