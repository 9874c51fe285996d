/*
 * Checks that the three U-value report commands are available and that the picture report view,
 * built over a stub host, takes its title and opens with Insert Note disabled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandTable.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"
#include "support/Seams.h"

namespace qel::test {
namespace {

TEST(UValueViews, RegisteredForTheirCommandsWithoutInsertNote) {
    for (int command : {app::ID_REPORTS_UVALUEREPORT, app::ID_REPORTS_UVALUEINDVREPORT, app::ID_REPORTS_UVALUEPICREPORT})
        EXPECT_TRUE(reportAvailable(command)) << command;
    ScriptedMessages messages;
    ManualTimers timers;
    // The stub host answers for one order numbered "1", keeps no notes and has its reports folder
    // in a temporary directory.
    class Host : public ReportHost {
    public:
        QString currentOrderNumber() const override { return QStringLiteral("1"); }
        std::optional<ReportOrder> findOrder(const QString&) const override {
            ReportOrder o;
            o.number = QStringLiteral("1");
            return o;
        }
        void setReportNote(const QString&, const QString&) override {}
        QStringList commonNotes() const override { return {}; }
        void setCommonNotes(const QStringList&) override {}
        QString reportsFolder() const override { return dir.path(); }
        QString programVersion() const override { return {}; }
        QTemporaryDir dir;
    } host;
    std::unique_ptr<CReportView> view(makeReportView(app::ID_REPORTS_UVALUEPICREPORT, host));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("UValue Pic Report"));
    view->open();
    // The Insert Note action of this view stays disabled after opening.
    EXPECT_FALSE(view->action(ReportCommand::InsertNote)->isEnabled());
}

}  // namespace
}  // namespace qel::test
