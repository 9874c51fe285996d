#pragma once
// Workspaces on temporary data roots with a shared order folder beside them.
#include <QDirIterator>
#include <QMap>

#include "app/CommandTable.h"
#include "app/DataWorkspace.h"
#include "data/CompanyDoc.h"
#include "orders/OrderFixture.h"
#include "orders/OrderManagement.h"

namespace qel::test {

class OrderWorkspaces : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
    }
    void TearDown() override {
        for (const QString& f : unwritable) setFolderWritable(f, true);
    }

    QString path(const QString& rel) const { return tmp.filePath(rel); }
    QString rootOf(const QString& name) const { return path(name); }
    QString orderFileOf(const QString& root) const { return root + QStringLiteral("/Order/QELOrd.dat"); }

    // A data root whose own order file holds the given customers, started.
    std::unique_ptr<app::CDataWorkspace> start(const QString& name, const QStringList& customers = {}) {
        const QString root = rootOf(name);
        if (!customers.isEmpty()) {
            COrderDoc doc;
            for (const QString& c : customers) addOrder(doc, c);
            EXPECT_TRUE(saveOrderFile(doc, orderFileOf(root)));
        }
        auto ws = std::make_unique<app::CDataWorkspace>(root);
        EXPECT_TRUE(ws->checkAndCreateFolders());
        timers.fireAll();
        // The start-up backup is written on a worker: done before the test
        // looks at the files.
        ws->finishStartUpBackup();
        return ws;
    }
    // An order file in a folder of its own.
    QString sharedFile(const QString& folder, const QStringList& customers, const QString& logonId = QString()) {
        COrderDoc doc;
        for (const QString& c : customers) addOrder(doc, c);
        doc.logonId = logonId;
        const QString file = path(folder) + QStringLiteral("/QELOrd.dat");
        EXPECT_TRUE(saveOrderFile(doc, file));
        return file;
    }
    orders::OrderManagement manage(app::CDataWorkspace& ws) {
        orders::OrderPrompts prompts;
        prompts.confirmLogonId = [this](const QString& id) {
            confirmed << id;
            return confirmAnswer;
        };
        prompts.askReference = [this](const QString&) { return reference; };
        return orders::OrderManagement(ws, prompts);
    }
    void makeUnwritable(const QString& folder) {
        if (!setFolderWritable(folder, false)) GTEST_SKIP() << "no way to make a folder unwritable here";
        unwritable << folder;
    }
    // Every data file's bytes under a folder (locks are no data).
    QMap<QString, QByteArray> files(const QString& under) const {
        QMap<QString, QByteArray> out;
        QDirIterator it(under, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (!p.endsWith(QLatin1String(".lock"))) out.insert(p, readAll(p));
        }
        return out;
    }

    QTemporaryDir tmp;
    ScriptedMessages messages;
    ManualTimers timers;
    FakeClock clock{QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7))};
    ScriptedPickers pickers;
    QStringList confirmed;
    bool confirmAnswer = true;
    QString reference;
    QStringList unwritable;
};

}  // namespace qel::test
