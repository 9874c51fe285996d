// What the benchmarks of widgets share: timers that run at once, and a
// main with an offscreen application.
#pragma once
#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

#include "app/ui/ProgramParts.h"
#include "platform/Services.h"

namespace qel::bench {

// Runs a timer as soon as it is started: fills happen where a window opens.
class ImmediateTimers : public platform::TimerService {
public:
    void start(const QObject*, int, int, std::function<void()> fn) override { fn(); }
    void cancel(const QObject*, int) override {}
    bool isPending(const QObject*, int) const override { return false; }
};

inline int runWidgetBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app::ui::registerProgramParts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qel::bench
