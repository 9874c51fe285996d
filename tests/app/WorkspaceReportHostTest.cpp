/*
 * Checks that the report host answers from, and writes into, the workspace's loaded order and
 * system documents: the current order number, order lookup, an order's report note and the
 * numbered common notes.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"
#include "support/Seams.h"

namespace qel {
namespace {

TEST(WorkspaceReportHost, AnswersFromTheLoadedDocuments) {
    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    app::CDataWorkspace ws(tmp.filePath(QStringLiteral("QEL2022")));
    ASSERT_TRUE(ws.checkAndCreateFolders());
    app::WorkspaceReportHost host(ws);

    EXPECT_TRUE(host.currentOrderNumber().isEmpty());
    auto order = std::make_unique<COrderObject>();
    order->customerName = QStringLiteral("Jones");
    order->orderReference = QStringLiteral("Kitchen");
    const QString key = ws.orders()->orders.add(std::move(order));
    ws.setCurrentOrderKey(key);
    EXPECT_EQ(host.currentOrderNumber(), key);
    ASSERT_TRUE(host.findOrder(key));
    EXPECT_EQ(host.findOrder(key)->customerName, QStringLiteral("Jones"));
    EXPECT_FALSE(host.findOrder(QStringLiteral("99")));

    host.setReportNote(key, QStringLiteral("Fit in May"));
    EXPECT_EQ(ws.orders()->orders.map.get(key)->reportNote, QStringLiteral("Fit in May"));

    // Common notes come back in number order, whatever the map's order.
    auto* sys = ws.document<CSystemDoc>(DataFileKind::System);
    // The keys are set as text, so text order would give 1, 12, 2, 30; commonNotes sorts them by
    // number and returns 1, 2, 12, 30.
    for (int n : {12, 2, 1, 30}) sys->reportNotes.set(QString::number(n), QStringLiteral("note %1").arg(n));
    EXPECT_EQ(host.commonNotes(), (QStringList{"note 1", "note 2", "note 12", "note 30"}));
    // Setting the common notes replaces the whole set: the four earlier notes are gone, and
    // lastNoteNumber ends equal to the two notes written.
    host.setCommonNotes({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(host.commonNotes(), (QStringList{"a", "b"}));
    EXPECT_EQ(sys->lastNoteNumber, 2);

    EXPECT_TRUE(host.reportsFolder().endsWith(QStringLiteral("Reports/")));
    // The installation's header picture is there after start-up.
    EXPECT_TRUE(QFileInfo::exists(host.reportsFolder() + QStringLiteral("Header.bmp")));
}

}  // namespace
}  // namespace qel
