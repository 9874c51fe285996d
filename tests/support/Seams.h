#pragma once
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Services.h"

namespace qel::test {

// Temporary files named from the start, as on a file system without
// unnamed ones, for the test's lifetime.
class NamedTemporaries {
public:
    NamedTemporaries() : m_old(setTemporaryNaming(TemporaryNaming::NamedAlways)) {}
    ~NamedTemporaries() { setTemporaryNaming(m_old); }
    NamedTemporaries(const NamedTemporaries&) = delete;
    NamedTemporaries& operator=(const NamedTemporaries&) = delete;

private:
    TemporaryNaming m_old;
};

// A disk with room for `bytes` more bytes in each file written: a write
// past them fails as on a full disk.
class DiskRoom {
public:
    explicit DiskRoom(qint64 bytes) : m_old(setWriteRoom(bytes)) {}
    ~DiskRoom() { setWriteRoom(m_old); }
    DiskRoom(const DiskRoom&) = delete;
    DiskRoom& operator=(const DiskRoom&) = delete;

private:
    qint64 m_old;
};

// Records every message shown and answers from a script (default: Yes/OK).
class ScriptedMessages : public platform::MessageService {
public:
    ScriptedMessages() { m_old = platform::setMessageService(this); }
    ~ScriptedMessages() override { platform::setMessageService(m_old); }

    platform::MsgResult show(const QString& text, platform::MsgButtons buttons, platform::MsgIcon,
                             const QString&) override {
        shown.push_back(text);
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == platform::MsgButtons::YesNo || buttons == platform::MsgButtons::YesNoCancel
                   ? platform::MsgResult::Yes
                   : platform::MsgResult::Ok;
    }
    void answer(platform::MsgResult r) { answers.push_back(r); }

    QStringList shown;
    std::deque<platform::MsgResult> answers;

private:
    platform::MessageService* m_old;
};

class FakeClock {
public:
    explicit FakeClock(QDateTime t) : time(std::move(t)) {
        m_old = platform::setClock([this] { return time; });
    }
    ~FakeClock() { platform::setClock(std::move(m_old)); }
    QDateTime time;

private:
    platform::ClockSource m_old;
};

// Timers that run only when the test fires them.
class ManualTimers : public platform::TimerService {
public:
    ManualTimers() { m_old = platform::setTimerService(this); }
    ~ManualTimers() override { platform::setTimerService(m_old); }

    void start(const QObject* owner, int id, int ms, std::function<void()> fn) override {
        const auto key = std::make_pair(owner, id);
        if (m_pending.count(key)) return;
        lastDelayMs = ms;
        m_pending.emplace(key, std::move(fn));
        ++starts;
    }
    void cancel(const QObject* owner, int id) override { m_pending.erase(std::make_pair(owner, id)); }
    bool isPending(const QObject* owner, int id) const override { return m_pending.count({owner, id}) > 0; }

    // Runs everything pending now (and what those runs start, up to a bound).
    int fireAll() {
        int fired = 0;
        for (int round = 0; round < 100 && !m_pending.empty(); ++round) {
            auto batch = std::move(m_pending);
            m_pending.clear();
            for (auto& [key, fn] : batch) {
                fn();
                ++fired;
            }
        }
        return fired;
    }
    bool fire(const QObject* owner, int id) {
        auto it = m_pending.find({owner, id});
        if (it == m_pending.end()) return false;
        auto fn = std::move(it->second);
        m_pending.erase(it);
        fn();
        return true;
    }
    std::size_t pendingCount() const { return m_pending.size(); }
    int starts = 0;
    int lastDelayMs = 0;  // of the last timer started

private:
    std::map<std::pair<const QObject*, int>, std::function<void()>> m_pending;
    platform::TimerService* m_old;
};

// Answers file and folder pickers from queues; empty means Cancel.
class ScriptedPickers : public platform::PickerService {
public:
    ScriptedPickers() { m_old = platform::setPickerService(this); }
    ~ScriptedPickers() override { platform::setPickerService(m_old); }
    QString openFile(const QString&, const QString&, const QString&) override { return next(); }
    QString saveFile(const QString&, const QString& suggested, const QString&) override {
        suggestions.push_back(suggested);
        return next();
    }
    QString folder(const QString&, const QString&) override { return next(); }
    std::deque<QString> answers;
    std::vector<QString> suggestions;  // what each save picker proposed

private:
    QString next() {
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    platform::PickerService* m_old;
};

// Records every program that would start and every folder that would open.
class RecordedPrograms : public platform::ProgramService {
public:
    RecordedPrograms() { m_old = platform::setProgramService(this); }
    ~RecordedPrograms() override { platform::setProgramService(m_old); }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.push_back(QStringList{program} + arguments);
        return true;
    }
    bool openFolder(const QString& folder) override {
        opened << folder;
        return folderOpens;
    }
    bool openFile(const QString& file) override {
        files << file;
        return fileOpens;
    }
    std::vector<QStringList> started;  // program, then its arguments
    QStringList opened;
    bool folderOpens = true;  // false: as a desktop without a file manager
    QStringList files;       // files handed to the desktop's programs
    bool fileOpens = true;   // false: the desktop has no program for them

private:
    platform::ProgramService* m_old;
};

// Bytes of a file, for byte-identity checks.
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// A file under tests/fixtures.
QString fixturePath(const QString& name);

}  // namespace qel::test
