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

// A report window's world: a data root written by the test, opened
// read-only, the program's report host on it, message boxes scripted.
struct ReportWindowFixture : ::testing::Test {
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;
    ScriptedMessages messages;

    // Writes the root through `write` and opens it; `order` (if any) loaded.
    void openRoot(const std::function<void(const QString&)>& write, const QString& order) {
        root = dir.filePath(QStringLiteral("root"));
        write(root);
        ws = std::make_unique<app::CDataWorkspace>(root);
        QString error;
        ASSERT_TRUE(ws->openReadOnly(&error)) << error.toStdString();
        if (!order.isEmpty()) ws->setCurrentOrderKey(order);
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }

    // The registered view of the command.
    template <class View>
    std::unique_ptr<View> makeView(int command) {
        EXPECT_TRUE(reportAvailable(command));
        std::unique_ptr<View> view(dynamic_cast<View*>(makeReportView(command, *host)));
        EXPECT_NE(view, nullptr);
        return view;
    }

    // The registered view of the command, its parameter dialog asked once
    // and answered by fn.
    template <class View>
    std::unique_ptr<View> openAnswered(int command, const std::function<int(QDialog&)>& fn) {
        std::unique_ptr<View> view = makeView<View>(command);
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

// The report windows over the small quotation root, order "17" loaded.
struct SmallQuotationWindow : ReportWindowFixture {
    void SetUp() override { openRoot(&SmallQuotationRoot::write, QStringLiteral("17")); }
};

}  // namespace qel::test
