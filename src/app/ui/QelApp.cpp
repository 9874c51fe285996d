/*
 * Sets the Qt application's identity and icon, builds the main window, routes About to it, and
 * picks the exit code, where an end code set by the window wins over the event loop's result.
 */
#include "app/ui/QelApp.h"

#include <QApplication>

#include "app/ui/ProgramParts.h"
#include "shell/ui/Artwork.h"

namespace qel::app::ui {

CQEL2022App::CQEL2022App(CMainFrame::Options options) : m_options(std::move(options)) {}

CQEL2022App::~CQEL2022App() = default;

bool CQEL2022App::initInstance() {
    // The organisation and application names decide where QSettings keeps the profile.
    QCoreApplication::setOrganizationName(QLatin1String(kProfileKey));
    QCoreApplication::setApplicationName(QStringLiteral("QEL2022"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("QEL2022"));
    QApplication::setWindowIcon(shell::ui::applicationIcon());

    // The frame receives a copy of the stored options.
    m_frame = std::make_unique<CMainFrame>(m_options);
    m_frame->bindCommand(ID_APP_ABOUT, [this] { onAppAbout(); });
    // On failure m_frame is kept, so exitCode can still read an end code the window set, such as a
    // newer data file found at start-up.
    if (!m_frame->create()) return false;
    return true;
}

int CQEL2022App::exitCode(int loopResult) const {
    const std::optional<int> end = m_frame ? m_frame->endCode() : std::nullopt;
    // Example: end code 18 returns 18 whatever the loop gave; with no end code, the loop's value
    // passes through.
    return end.value_or(loopResult);
}

int runProgram(CMainFrame::Options options) {
    // Parts are registered before the application object and its frame exist.
    registerProgramParts();
    CQEL2022App app(std::move(options));
    // A refused start returns 1 unless the frame has set its own end code.
    if (!app.initInstance()) return app.exitCode(1);
    return app.exitCode(QApplication::exec());
}

void CQEL2022App::onAppAbout() {
    // These forwarders do nothing until initInstance has built the frame.
    if (m_frame) m_frame->showAboutBox();
}

void CQEL2022App::setSplashscreen(bool show) {
    if (m_frame) m_frame->setSplashscreen(show);
}

void CQEL2022App::setReportOpener(CMainFrame::ReportOpener opener) {
    if (m_frame) m_frame->setReportOpener(std::move(opener));
}

}  // namespace qel::app::ui
