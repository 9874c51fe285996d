// "Company &Information" draws the header picture after OK.
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "data/ui/DataCommands.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "support/DialogScript.h"

namespace qel::test {
namespace {

// The script captures name and cancel by reference, so the three runs below answer the same dialog
// differently: OK with a name, then Cancel with the name cleared, then OK with the empty name.
TEST_F(DataCommands, CompanyInformationDrawsOrDeletesTheHeader) {
    QString name = QStringLiteral("Acme Windows");
    bool cancel = false;
    ModalScript modal([&](QDialog& d) {
        child<QLineEdit>(d, "companyNameEdit")->setText(name);
        return cancel ? pressCancel(d) : pressOk(d);
    });
    // The header picture is a file in the reports folder, and it is checked by its first two
    // bytes, the bitmap signature.
    const QString header = ws->folders().reports + QStringLiteral("company.bmp");

    runCompanyInformation(*ws, nullptr);
    EXPECT_EQ(ws->company()->companyName, QStringLiteral("Acme Windows"));
    EXPECT_EQ(readAll(header).left(2), QByteArray("BM"));

    cancel = true;  // Cancel keeps texts and picture
    name.clear();
    runCompanyInformation(*ws, nullptr);
    EXPECT_EQ(ws->company()->companyName, QStringLiteral("Acme Windows"));
    EXPECT_TRUE(QFile::exists(header));

    cancel = false;
    runCompanyInformation(*ws, nullptr);
    // Accepting an empty company name deletes the header picture instead of drawing one, and no
    // message is shown.
    EXPECT_TRUE(ws->company()->companyName.isEmpty());
    EXPECT_FALSE(QFile::exists(header));
    EXPECT_TRUE(messages.shown.isEmpty());
}

}  // namespace
}  // namespace qel::test
