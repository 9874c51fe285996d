#pragma once
// The sample data set written to a temporary data root and opened as
// qelreport opens it, with a report host over it.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "support/SampleData.h"

namespace qel::test {

class SampleWorkspace {
public:
    SampleWorkspace() {
        root = dir.filePath(QStringLiteral("sample"));
        QString error;
        if (!sample::writeSampleDataSet(root, &error)) ADD_FAILURE() << error.toStdString();
        workspace = std::make_unique<app::CDataWorkspace>(root);
        if (!workspace->openReadOnly(&error)) ADD_FAILURE() << error.toStdString();
        host = std::make_unique<app::WorkspaceReportHost>(*workspace);
    }

    // The report of that qelreport name over the order; an unknown name
    // gives a report that could not be built.
    HeadlessReport build(const char* kind, const QString& orderNumber, PageCount count = PageCount::InBuild) {
        workspace->setCurrentOrderKey(orderNumber);
        const ReportKind* entry = reportKindNamed(QLatin1String(kind));
        if (!entry) return {};
        return buildHeadlessReport(*host, *entry, orderNumber, count);
    }

    QTemporaryDir dir;
    QString root;
    std::unique_ptr<app::CDataWorkspace> workspace;
    std::unique_ptr<app::WorkspaceReportHost> host;
};

}  // namespace qel::test
