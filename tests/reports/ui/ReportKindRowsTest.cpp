#include <QFile>
#include <QIcon>

#include <gtest/gtest.h>

#include <memory>

#include "../FakeReportHost.h"
#include "reports/ReportKinds.h"
#include "reports/RtfReader.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"
#include "shell/ui/Artwork.h"

using namespace qel;

namespace {

// Each row is the whole kind: its window (captioned with the row's title),
// its recipe of that id under the same title, its template among the
// program's own, and its picture.
TEST(ReportKindRows, EveryKindHasItsTitleIconAndWindow) {
    test::FakeReportHost host;
    for (const ReportKind& kind : reportKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(&reportKind(kind.id), &kind);
        const QString title = QLatin1String(kind.title);
        EXPECT_FALSE(title.trimmed().isEmpty());
        EXPECT_EQ(reportTitle(kind.id), title);
        const std::unique_ptr<ReportRecipe> recipe = kind.recipe(host);
        EXPECT_EQ(recipe->reportId(), kind.id);
        EXPECT_EQ(recipe->title(), title);
        // A fresh installation has only the program's own templates.
        if (const QString name = recipe->templateName(); !name.isEmpty()) {
            QFile shipped(QStringLiteral(":/reports/") + name);
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << name.toStdString();
            const rtf::ReadResult read = rtf::read(shipped.readAll());
            EXPECT_TRUE(read.ok()) << name.toStdString() << ": " << read.error.toStdString();
        }
        EXPECT_FALSE(shell::ui::pageIcon(kind.icon).isNull());
        ASSERT_TRUE(reportAvailable(kind.command));
        const std::unique_ptr<CReportView> view(makeReportView(kind.command, host));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), title);
    }
}

// A command that is not a report kind has no window; a page without
// letters has no picture (rather than a blank one).
TEST(ReportKindRows, NoRowMeansNoWindowAndNoLettersNoPicture) {
    test::FakeReportHost host;
    EXPECT_FALSE(reportAvailable(shell::ID_TOOLS_EXCELREPORT));
    EXPECT_EQ(makeReportView(shell::ID_TOOLS_EXCELREPORT, host), nullptr);
    EXPECT_TRUE(shell::ui::pageIcon({}).isNull());
    EXPECT_TRUE(shell::ui::pageIcon({"", shell::IconTint::Red}).isNull());
}

}  // namespace
