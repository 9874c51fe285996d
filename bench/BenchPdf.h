#pragma once
// What the report and page benchmarks share: a GUI application without a
// display, the CPU clock of the process, and the PDF yardstick they measure
// against (as many plain-text A4 pages written by QPdfWriter).
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <ctime>
#include <string>

namespace qel::bench {

// Text layout and painting need a GUI application; benchmarks run without
// a display.
inline void ensureGuiApp(const char* program) {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::string name;
    name = program;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

// CPU milliseconds of the process: the wall clock says more about the
// neighbours than about the work.
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds to write that many plain-text A4 pages to path.
inline double yardstickMs(int pages, const QString& path) {
    const double start = cpuMs();
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    p.setFont(QFont(QStringLiteral("Verdana"), 10));
    const int lineHeight = p.fontMetrics().height();
    const int linesPerPage = std::max(1, pdf.height() / lineHeight - 2);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) pdf.newPage();
        for (int l = 1; l <= linesPerPage; ++l)
            p.drawText(0, l * lineHeight,
                       QStringLiteral("Page %1 line %2: outer frame profile cut to 1250 mm, white").arg(page).arg(l));
    }
    p.end();
    return cpuMs() - start;
}

}  // namespace qel::bench
