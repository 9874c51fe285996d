#pragma once
#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "reports/ui/ReportViews.h"
#include "support/DialogScript.h"
#include "support/Seams.h"
#include "support/SmallQuotationRoot.h"

namespace qel::test {

// The report windows over the small quotation root: the root written and
// opened read-only, order "17" loaded, the program's report host on it,
// message boxes scripted.
struct SmallQuotationWindow : ::testing::Test {
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;
    ScriptedMessages messages;

    void SetUp() override {
        root = dir.filePath(QStringLiteral("root"));
        SmallQuotationRoot::write(root);
        ws = std::make_unique<app::CDataWorkspace>(root);
        QString error;
        ASSERT_TRUE(ws->openReadOnly(&error)) << error.toStdString();
        ws->setCurrentOrderKey(QStringLiteral("17"));
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }

    // The registered view of the command, its parameter dialog asked once
    // and answered by fn.
    template <class View>
    std::unique_ptr<View> openAnswered(int command, const std::function<int(QDialog&)>& fn) {
        EXPECT_TRUE(reportAvailable(command));
        std::unique_ptr<View> view(dynamic_cast<View*>(makeReportView(command, *host)));
        EXPECT_NE(view, nullptr);
        int asked = 0;
        {
            ModalScript script([&](QDialog& d) {
                ++asked;
                EXPECT_EQ(d.objectName(), "CReportParameterDlg");
                return fn(d);
            });
            view->open();
        }
        EXPECT_EQ(asked, 1);
        return view;
    }
};

}  // namespace qel::test
