// qelreport: builds a report of an order without a window, as the report
// window builds it, reading the data root and writing nothing under it.
//   qelreport ROOT ORDER KIND [--pdf OUT] [--rtf OUT] [--rows OUT.json]
//                                [--xlsx OUT]  (fdexcel: its workbook)
//                            (KIND merged: ORDER is a comma-separated list)
//   qelreport --sample DIR   writes the sample data set into a folder
//                            without data files
//   qelreport --help         the usage and the exit statuses (kStatuses)
// Messages go to standard error.
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "app/DataWorkspace.h"
#include "app/ProgramParts.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "platform/AtomicFile.h"
#include "platform/Services.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "support/SampleData.h"

using namespace qel;

namespace {

constexpr int kNewerFile = 3;

// The exit statuses, as --help lists them.
struct ExitStatus {
    int code;
    const char* meaning;
};
constexpr ExitStatus kStatuses[] = {
    {HeadlessReport::Built, "built, and every output asked for written"},
    {HeadlessReport::CannotBuild, "cannot build, or an output cannot be written (no output changed)"},
    {HeadlessReport::WouldClose, "the report window would close itself (nothing written)"},
    {kNewerFile, "a data file is newer than this program (nothing read beyond its version)"},
    {HeadlessReport::NoteOnly, "the report went past what one report prints: its text is only the note "
                               "saying so (nothing written)"},
};

void printError(const QString& text) {
    std::fprintf(stderr, "qelreport: %s\n", text.toLocal8Bit().constData());
}

// Message boxes of the data files and the report go to standard error.
class StderrMessages : public platform::MessageService {
public:
    platform::MsgResult show(const QString& text, platform::MsgButtons buttons, platform::MsgIcon,
                             const QString&) override {
        printError(text.simplified());
        return buttons == platform::MsgButtons::Ok ? platform::MsgResult::Ok : platform::MsgResult::No;
    }
};

struct Arguments {
    QStringList positional;  // ROOT ORDER KIND
    ReportOutputs outputs;
};

// The options, one row each: the name, what its value is called in the
// usage line, and where the value goes.
struct Option {
    const char* name;
    const char* value;
    void (*set)(Arguments& args, const QString& value);
};
constexpr Option kOptions[] = {
    {"--pdf", "OUT", [](Arguments& a, const QString& v) { a.outputs.pdf = v; }},
    {"--rtf", "OUT", [](Arguments& a, const QString& v) { a.outputs.rtf = v; }},
    {"--rows", "OUT.json", [](Arguments& a, const QString& v) { a.outputs.rows = v; }},
    {"--xlsx", "OUT", [](Arguments& a, const QString& v) { a.outputs.xlsx = v; }},
};

QString usage() {
    QString u = QStringLiteral("usage: qelreport --help | qelreport --sample DIR | qelreport ROOT ORDER KIND");
    for (const Option& o : kOptions) u += QStringLiteral(" [%1 %2]").arg(QLatin1String(o.name), QLatin1String(o.value));
    QStringList kinds;
    for (const ReportKind& e : reportKinds()) kinds << QLatin1String(e.name);
    return u + QStringLiteral(" (KIND: %1)").arg(kinds.join(QStringLiteral(", ")));
}

QString help() {
    QString h = usage() + QStringLiteral("\nexit status:");
    for (const ExitStatus& s : kStatuses) h += QStringLiteral("\n  %1  %2").arg(s.code).arg(QLatin1String(s.meaning));
    return h + QLatin1Char('\n');
}

// Null on an unknown option or one without its value.
std::optional<Arguments> parse(const QStringList& args) {
    Arguments a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            a.positional << arg;
            continue;
        }
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (arg == QLatin1String(o.name)) option = &o;
        if (!option || i + 1 >= args.size()) return std::nullopt;
        option->set(a, args[++i]);
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures and fonts for the PDF need the GUI library, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app::registerCoreParts();
    // Stopped by Ctrl-C or a kill, no half-written output stays beside OUT.
    removeTemporariesOnSignals();
    StderrMessages messages;
    platform::setMessageService(&messages);

    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 1 && (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
        std::fputs(help().toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--sample")) {
        if (arguments.size() != 2) {
            printError(QStringLiteral("usage: qelreport --sample DIR"));
            return 1;
        }
        QString error;
        if (!sample::writeSampleDataSet(arguments[1], &error)) {
            printError(error);
            return 1;
        }
        return 0;
    }

    const std::optional<Arguments> args = parse(arguments);
    if (!args || args->positional.size() != 3) {
        printError(usage());
        return 1;
    }
    const QString& root = args->positional[0];
    const QString& orderNo = args->positional[1];
    const ReportKind* entry = reportKindNamed(args->positional[2]);
    if (!entry) {
        printError(QStringLiteral("unknown report kind %1; %2").arg(args->positional[2], usage()));
        return 1;
    }
    if (!QFileInfo(root).isDir()) {
        printError(QStringLiteral("%1: no such folder").arg(root));
        return 1;
    }

    app::CDataWorkspace workspace(root);
    QString error;
    if (!workspace.openReadOnly(&error)) {
        printError(error);
        return workspace.newerFile() ? kNewerFile : 1;
    }
    app::WorkspaceReportHost host(workspace);
    if (entry->recipe(host)->subject() == ReportSubject::MergeList) {
        // ORDER is the merge list: order numbers separated by commas.
        COrderDoc* orders = workspace.orders();
        if (!orders) {
            printError(QStringLiteral("no order file"));
            return 1;
        }
        orders->InitMergeOrdersList();
        for (const QString& n : orderNo.split(QLatin1Char(','), Qt::SkipEmptyParts)) orders->mergeList << n.trimmed();
    } else {
        workspace.setCurrentOrderKey(orderNo);
    }
    // The PDF counts the pages as it paints them: each window laid out once.
    HeadlessReport report = buildHeadlessReport(host, *entry, orderNo, PageCount::InPdf);
    for (const QString& m : report.messages) printError(m.simplified());
    if (report.status == HeadlessReport::CannotBuild) {
        printError(report.error);
        return HeadlessReport::CannotBuild;
    }
    if (report.status == HeadlessReport::WouldClose) {
        printError(QStringLiteral("the report would close itself; nothing written"));
        return HeadlessReport::WouldClose;
    }
    if (report.status == HeadlessReport::NoteOnly) {
        printError(QStringLiteral("the report is only the note above; nothing written"));
        return HeadlessReport::NoteOnly;
    }
    if (!writeReportOutputs(report, host, args->outputs, &error)) {
        printError(error);
        return 1;
    }
    return 0;
}
