#pragma once
#include <QTemporaryDir>

#include <memory>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "support/SampleData.h"

namespace qel::test {

// The sample data set written to a folder of its own and opened read only,
// with order 1 current: the sample reports are built over its host.
struct SampleReports {
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;

    // False (error says why) when the data set cannot be written or opened.
    bool open() {
        const QString root = dir.filePath(QStringLiteral("sample"));
        if (!sample::writeSampleDataSet(root, &error)) return false;
        ws = std::make_unique<app::CDataWorkspace>(root);
        if (!ws->openReadOnly(&error)) return false;
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
        ws->setCurrentOrderKey(QStringLiteral("1"));
        return true;
    }
};

}  // namespace qel::test
