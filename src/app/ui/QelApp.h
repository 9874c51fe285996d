#pragma once
#include <memory>

#include "app/ui/MainFrame.h"

namespace qel::app::ui {

// The application object: profile settings, the main window and the
// routing of the About and report commands.
class CQEL2022App {
public:
    explicit CQEL2022App(CMainFrame::Options options = {});
    ~CQEL2022App();
    CQEL2022App(const CQEL2022App&) = delete;
    CQEL2022App& operator=(const CQEL2022App&) = delete;

    // Start-up; false when the program must not start (a copy is already
    // running, or the data cannot be opened).
    bool initInstance();

    CMainFrame* mainFrame() const { return m_frame.get(); }

    void onAppAbout();
    // Background picture on or off; report windows switch it back on when they close.
    void setSplashscreen(bool show);
    // Where the report windows come from; until set, the report commands stay disabled.
    void setReportOpener(CMainFrame::ReportOpener opener);

    // The code the program ends with, given what the event loop returned.
    int exitCode(int loopResult) const;

    // Settings live under this key.
    static constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";

private:
    CMainFrame::Options m_options;
    std::unique_ptr<CMainFrame> m_frame;
};

// The program from its start to its end, on a running QApplication: the
// exit code (1 a start refused, 18 a data file newer than the program, else
// the event loop's). Everything the program held (the order file's lock,
// the start-up backup's worker) is released before it returns.
int runProgram(CMainFrame::Options options = {});

}  // namespace qel::app::ui
