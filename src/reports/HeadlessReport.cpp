/*
 * Builds a report without a window and writes its outputs. buildHeadlessReport takes the recipe
 * from the report kind, checks that there is an order or a merge list, and fills a CQEL2022Doc
 * while CollectedMessages stands in for the message service. It then turns the build's flags into
 * a status. writeReportOutputs needs that built document, order and recipe: it gathers one writer
 * for each output asked for and hands them all to writeFilesAtomically to be written together or
 * not at all.
 */
#include "reports/HeadlessReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileDevice>

#include <algorithm>

#include "platform/Services.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportKinds.h"
#include "reports/RtfWriter.h"
#include "platform/AtomicFile.h"

namespace qel {
namespace {

// Message boxes of a build, kept as text; a question is answered "No".
class CollectedMessages : public platform::MessageService {
public:
    // The collector puts itself in place on construction and puts the previous service back on
    // destruction, so collectors must end in reverse order; copying is deleted so the previous
    // service is put back only once.
    explicit CollectedMessages(QStringList& out) : m_out(out) { m_previous = platform::setMessageService(this); }
    ~CollectedMessages() override { platform::setMessageService(m_previous); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    // Only the text is kept; the icon and caption are dropped.
    platform::MsgResult show(const QString& text, platform::MsgButtons buttons, platform::MsgIcon,
                             const QString&) override {
        m_out.append(text);
        // Ok boxes get Ok, OkCancel boxes get Cancel, and every Yes/No box gets No, so the build
        // always takes the refusing path.
        switch (buttons) {
        case platform::MsgButtons::Ok: return platform::MsgResult::Ok;
        case platform::MsgButtons::OkCancel: return platform::MsgResult::Cancel;
        default: return platform::MsgResult::No;
        }
    }

private:
    QStringList& m_out;
    platform::MessageService* m_previous = nullptr;
};

// Each placed row becomes an object with its marker and its cells as an array of strings, written
// as indented JSON.
QByteArray rowsJson(const std::vector<PlacedRow>& rows) {
    QJsonArray list;
    for (const PlacedRow& r : rows) {
        QJsonObject o;
        o.insert(QStringLiteral("marker"), r.marker);
        o.insert(QStringLiteral("cells"), QJsonArray::fromStringList(r.cells));
        list.append(o);
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

FileWriter bytesWriter(QByteArray bytes) {
    // The writer owns its bytes and succeeds only when every byte is written; it never sets the
    // error text.
    return [bytes = std::move(bytes)](QFileDevice& out, QString*) { return out.write(bytes) == bytes.size(); };
}

}  // namespace

HeadlessReport buildHeadlessReport(ReportHost& host, const ReportKind& entry, const QString& orderNumber,
                                   PageCount count) {
    HeadlessReport out;
    // The recipe comes first because its subject decides whether an order or the merge list must
    // exist.
    out.recipe = entry.recipe(host);
    if (out.recipe->subject() == ReportSubject::MergeList) {
        // A list whose orders are all gone is the window's "Order not
        // found.!!!" and close; only an empty list cannot be built.
        if (host.mergeList().isEmpty()) {
            out.error = QStringLiteral("no orders to merge");
            return out;
        }
    } else {
        // An empty number is treated as not found without asking the host, which gives the error
        // "order  not found".
        out.order = orderNumber.isEmpty() ? std::nullopt : host.findOrder(orderNumber);
        if (!out.order) {
            out.error = QStringLiteral("order %1 not found").arg(orderNumber);
            return out;
        }
    }
    out.doc = std::make_unique<CQEL2022Doc>();
    // The row log is cleared after the build, so the document keeps no pointer into out, which may
    // be moved on return.
    out.doc->setRowLog(&out.rows);
    ReportBuild build;
    {
        // The inner scope removes the collector before the build's own messages are added, so
        // collected boxes come first in messages.
        CollectedMessages collect(out.messages);
        build = buildReportText(*out.doc, *out.recipe, host, orderNumber, count);
    }
    out.messages += build.messages;
    out.doc->setRowLog(nullptr);
    out.pageStarts = build.pageStarts;
    // A build that found its order itself, as with the merge list, replaces any order found here.
    if (build.order) out.order = build.order;
    // An unfilled build that asked to close is reported as WouldClose without an error.
    if (!build.filled && build.closeRequested) {
        out.status = HeadlessReport::WouldClose;
        return out;
    }
    if (!build.filled) {
        // With no messages, a fixed text is used; otherwise all messages are joined into one line
        // with the whitespace collapsed.
        out.error = out.messages.isEmpty() ? QStringLiteral("the report could not be built")
                                           : out.messages.join(QLatin1Char(' ')).simplified();
        return out;
    }
    // A close request wins over NoteOnly when both flags are set.
    out.status = build.closeRequested ? HeadlessReport::WouldClose
                 : build.noteOnly         ? HeadlessReport::NoteOnly
                                          : HeadlessReport::Built;
    return out;
}

bool writeReportOutputs(HeadlessReport& report, const ReportHost& host, const ReportOutputs& outputs,
                        QString* error) {
    if (!report.doc || !report.order || !report.recipe) {
        if (error) *error = QStringLiteral("nothing was built");
        return false;
    }
    // Each output is written beside its place first; only when all are
    // written do they take their names, so a failure leaves every output
    // as it was.
    std::vector<FileToWrite> files;
    PdfPass ownPass;
    // When the caller gives no pass, a local one is used and its page starts are lost once the
    // function returns.
    PdfPass& pass = outputs.pdfPass ? *outputs.pdfPass : ownPass;
    if (!outputs.pdf.isEmpty()) {
        const ReportFormat format = report.recipe->format();
        files.push_back({outputs.pdf, reportPdfWriter(*report.doc, format,
                                                      reportPageDecor(host, *report.order, format), &pass)});
    }
    if (!outputs.rtf.isEmpty()) files.push_back({outputs.rtf, bytesWriter(rtf::write(report.doc->text()))});
    if (!outputs.rows.isEmpty()) files.push_back({outputs.rows, bytesWriter(rowsJson(report.rows))});
    if (!outputs.xlsx.isEmpty()) {
        // An empty workbook stops the call before any file is written; the recipe sets the error
        // text.
        QByteArray book = report.recipe->workbook(error);
        if (book.isEmpty()) return false;
        files.push_back({outputs.xlsx, bytesWriter(std::move(book))});
    }
    // With AllOrNone, a single failure leaves every target as it was.
    const std::vector<bool> made = writeFilesAtomically(files, Together::AllOrNone, error);
    const bool written = std::all_of(made.begin(), made.end(), [](bool m) { return m; });
    // Page starts are taken from the pass only when a PDF was written, so a failed write keeps the
    // build's page starts.
    if (written && !outputs.pdf.isEmpty()) report.pageStarts = pass.pageStarts;
    return written;
}

}  // namespace qel
