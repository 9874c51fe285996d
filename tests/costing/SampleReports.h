#pragma once
// The sample data set written to a data root and opened as qelreport opens
// it, and every report kind of qelreport built on it in this process, for
// the tests that feed hostile numbers through every report.
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "support/SampleData.h"

namespace qel::test {

// What one report left: its status, messages and every text it shows.
struct BuiltReport {
    const char* kind = "";
    HeadlessReport::Status status = HeadlessReport::CannotBuild;
    QStringList messages;
    QString text;  // the document's text and every placed row's cells
    std::size_t pages = 0;
};

class SampleReports {
public:
    SampleReports() {
        root = dir.filePath(QStringLiteral("sample"));
        QString error;
        if (!sample::writeSampleDataSet(root, &error)) ADD_FAILURE() << error.toStdString();
        workspace = std::make_unique<app::CDataWorkspace>(root);
        if (!workspace->openReadOnly(&error)) ADD_FAILURE() << error.toStdString();
        host = std::make_unique<app::WorkspaceReportHost>(*workspace);
    }

    COrderObject& order(const QString& number) { return *workspace->orders()->orders.map.get(number); }
    CSystemDoc& systems() { return *workspace->services().sources().systems; }
    CMaterialDoc& materials() { return *workspace->services().sources().materials; }

    BuiltReport build(const ReportKind& entry, const QString& orderNumber) {
        COrderDoc& orders = *workspace->orders();
        orders.InitMergeOrdersList();
        orders.mergeList << orderNumber;
        workspace->setCurrentOrderKey(orderNumber);
        const HeadlessReport r = buildHeadlessReport(*host, entry, orderNumber);
        BuiltReport out;
        out.kind = entry.name;
        out.status = r.status;
        out.messages = r.messages;
        if (!r.error.isEmpty()) out.messages << r.error;
        if (r.doc) out.text = r.doc->plainText();
        for (const PlacedRow& row : r.rows) out.text += QLatin1Char('\n') + row.cells.join(QLatin1Char('\t'));
        out.pages = r.pageStarts.size();
        return out;
    }

    QTemporaryDir dir;
    QString root;
    std::unique_ptr<app::CDataWorkspace> workspace;
    std::unique_ptr<app::WorkspaceReportHost> host;
};

// "nan", "inf", "-nan", "infinity" as printed words, in any case.
inline bool printsNonFinite(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// How many messages hold the text.
inline qsizetype messagesNaming(const QStringList& messages, const QString& text) {
    qsizetype n = 0;
    for (const QString& m : messages) n += m.contains(text) ? 1 : 0;
    return n;
}

// A report short enough to be a report and not a runaway take-off.
constexpr std::size_t kMostPages = 200;

}  // namespace qel::test
