/*
 * Gives each test a data workspace over a fresh temporary folder, with its folders created and
 * every document saved once before the test starts, and with scripted messages and manual timers
 * in place for the whole test.
 */
#pragma once
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataWorkspace.h"
#include "data/CompanyDoc.h"
#include "support/Seams.h"

namespace qel::test {

// A workspace over real documents in a folder of its own.
class DataCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ws = std::make_unique<app::CDataWorkspace>(tmp.filePath(QStringLiteral("QEL2022")));
        ASSERT_TRUE(ws->checkAndCreateFolders());
        ASSERT_TRUE(ws->saveOpenDocuments());
    }
    void TearDown() override {
        ws.reset();
    }
    QString companyFile() const { return ws->folders().company + QStringLiteral("QELComp.dat"); }
    static void load(CCompanyDoc& doc, const QString& file) {
        doc.setPath(file);
        EXPECT_TRUE(doc.open());
    }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    // TearDown resets it while the folder, messages and timers still exist.
    std::unique_ptr<app::CDataWorkspace> ws;
};

}  // namespace qel::test
