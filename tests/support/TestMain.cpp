#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/ui/ProgramParts.h"
#include "platform/AtomicFile.h"
#include "support/Seams.h"
#include "support/StateReset.h"

namespace qel::test {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString fixturePath(const QString& name) {
    return QString::fromLocal8Bit(qgetenv("QEL_TEST_SOURCE_DIR")) + QStringLiteral("/fixtures/") + name;
}

}  // namespace qel::test

namespace {

// "--hold-lock=FILE": the test program started again as another running
// program that holds a lock file until its input closes.
int holdLock(int argc, char** argv, const QString& file) {
    QCoreApplication app(argc, argv);
    QLockFile lock(file);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 2;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

// "--write-until-signal=FILE [named]": the test program started again as a
// program that writes FILE for its caller and is stopped by a signal while
// it writes (its temporary file named from the start with "named").
int writeUntilSignal(const QString& file, bool named) {
    qel::removeTemporariesOnSignals();
    if (named) qel::setTemporaryNaming(qel::TemporaryNaming::NamedAlways);
    qel::AtomicFile out(file);
    if (!out.write([](QFileDevice& f, QString*) { return f.write("the first half of a report") == 26; })) return 2;
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

// A test that runs past its time-out, or still runs when the program's own
// time is nearly up, stops the program with its name, so a hang is a clear
// failure and not a silent stall until ctest kills it.
class Watchdog final : public testing::EmptyTestEventListener {
public:
    // programEnd: when the program must have stopped (none: never).
    Watchdog(std::chrono::seconds limit, std::optional<std::chrono::steady_clock::time_point> programEnd)
        : m_limit(limit), m_programEnd(programEnd), m_thread([this] { watch(); }) {}
    ~Watchdog() override { stop(); }
    // Ended with the tests: no thread of its own is left running while the
    // program exits (the leak checker stops every thread then).
    void OnTestProgramEnd(const testing::UnitTest&) override { stop(); }
    void OnTestStart(const testing::TestInfo& test) override {
        std::lock_guard lock(m_mutex);
        m_test = std::string(test.test_suite_name()) + "." + test.name();
        m_deadline = std::chrono::steady_clock::now() + m_limit;
        if (m_programEnd && *m_programEnd < m_deadline) m_deadline = *m_programEnd;
        m_running = true;
        m_wake.notify_one();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }

private:
    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_running) {
                m_wake.wait(lock);
                continue;
            }
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_running &&
                std::chrono::steady_clock::now() >= m_deadline) {
                const bool programLate = m_programEnd && m_deadline == *m_programEnd;
                std::fprintf(stderr, "\nFAILED: %s ran past %s; the program stops.\n", m_test.c_str(),
                             programLate ? "the time left to its test program"
                                         : ("its time-out of " + std::to_string(m_limit.count()) + " s").c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    const std::chrono::seconds m_limit;
    const std::optional<std::chrono::steady_clock::time_point> m_programEnd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_test;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread;  // last: it starts with the rest in place
};

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    if (argc == 2 && QByteArray(argv[1]).startsWith("--hold-lock="))
        return holdLock(argc, argv, QString::fromLocal8Bit(QByteArray(argv[1]).mid(12)));
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--write-until-signal="))
        return writeUntilSignal(QString::fromLocal8Bit(QByteArray(argv[1]).mid(21)),
                                argc == 3 && QByteArray(argv[2]) == "named");
    // Before the tests are listed: suites are made from the registries.
    qel::app::ui::registerProgramParts();
    testing::InitGoogleTest(&argc, argv);
    // Listing tests needs no display and must not start Qt.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests")) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fonts of the test run (ctest sets them; so does a run by hand).
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && !qEnvironmentVariableIsEmpty("QEL_TEST_SOURCE_DIR"))
        qputenv("FONTCONFIG_FILE", qgetenv("QEL_TEST_SOURCE_DIR") + "/fonts.conf");
    // Settings and data folders of the test run never touch the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QEL2022-tests"));
    qel::test::installStateReset();
    // QEL_TEST_TIMEOUT: seconds one test may run (15 minutes by default).
    // QEL_TEST_PROGRAM_TIMEOUT: the seconds ctest gives the whole program;
    // a test still running two minutes before that stops it, so that the
    // stop names the test rather than ctest killing the program unnamed.
    const int limit = qEnvironmentVariableIntValue("QEL_TEST_TIMEOUT");
    const int programLimit = qEnvironmentVariableIntValue("QEL_TEST_PROGRAM_TIMEOUT");
    constexpr int kProgramMargin = 120;
    std::optional<std::chrono::steady_clock::time_point> programEnd;
    if (programLimit > 0)
        programEnd = started + std::chrono::seconds(std::max(programLimit - kProgramMargin, programLimit / 2));
    testing::UnitTest::GetInstance()->listeners().Append(
        new Watchdog(std::chrono::seconds(limit > 0 ? limit : 900), programEnd));
    return RUN_ALL_TESTS();
}
