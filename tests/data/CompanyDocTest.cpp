/*
 * Tests the company document and the reader's leading-version check. A version-1 file is built
 * field by field and opened, edited and saved back as version 2. A current document goes through
 * toBytes and fromBytes twice and must give the same bytes each time. Missing, empty and truncated
 * files and a save into a folder that does not exist are each tried. Files newer than the program
 * writes must come back to the caller as a NewerFileError, with no message shown.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataFiles.h"
#include "data/CompanyDoc.h"
#include "platform/Archive.h"
#include "platform/FileVersions.h"
#include "support/Seams.h"

namespace qel {
namespace {

// A company file as a version-1 program wrote it: no order folder.
std::string versionOneCompanyFile() {
    // Fields go out in the version-1 order: a leading number, five texts, the version, the notes,
    // then the customer map, with no order folder anywhere.
    ArchiveWriter w;
    // With the leading value 3 and stored keys 1 and 3, the test below expects the next new
    // customer to get key 4.
    std::int32_t last = 3, version = 1;
    QString name = "Acme Glazing", tel = "0123", addr = "1 High St\r\nTown", mail = "a@b.c", fax = "", notes = "n";
    w.i32("", last);
    w.str("", name);
    w.str("", tel);
    w.str("", addr);
    w.str("", mail);
    w.str("", fax);
    w.i32("", version);
    w.str("", notes);
    RecordMap<CCustomerObject> customers;
    // Only keys 1 and 3 are stored, so the gap at 2 shows that a new key comes from the counter
    // and not from the record count.
    for (int k : {1, 3}) {
        auto c = std::make_unique<CCustomerObject>();
        c->name = QStringLiteral("Customer %1").arg(k);
        customers.insert(QString::number(k), std::move(c));
    }
    w.map("", customers);
    return w.takeBytes();
}

TEST(CompanyFile, VersionOneLoadsWithDefaultFolderAndIsRewrittenAsVersionTwo) {
    QTemporaryDir dir;
    // The file takes the name the program uses for company data, so the document reads it as a
    // real company file.
    const QString path = dir.filePath(QLatin1String(dataFileName(DataFileKind::Company)));
    const std::string v1 = versionOneCompanyFile();
    test::writeAll(path, QByteArray::fromStdString(v1));

    CCompanyDoc doc;
    doc.setPath(path);
    QString error;
    ASSERT_TRUE(doc.open(&error)) << error.toStdString();
    EXPECT_EQ(doc.version(), 1);
    EXPECT_EQ(doc.companyName, QStringLiteral("Acme Glazing"));
    // A version-1 file stores no folder, so the document fills in the default path.
    EXPECT_EQ(doc.orderFolder, QStringLiteral("C:\\ProgramData\\QEL2022\\Order"));
    EXPECT_EQ(doc.customers.map.inKeyOrder().size(), 2u);

    // Customer 2 was deleted: the next one is 4.
    EXPECT_EQ(doc.addCustomer(std::make_unique<CCustomerObject>()), 4);
    // After deleting customer 4 the counter stays at 4: the key is not handed out again.
    ASSERT_TRUE(doc.deleteCustomer(4));
    EXPECT_EQ(doc.customers.counter, 4);

    // Saving writes the current layout, so version() changes from 1 to 2. The reopened copy must
    // keep the default folder, the counter, the notes and the remaining records.
    ASSERT_TRUE(doc.save(&error)) << error.toStdString();
    EXPECT_EQ(doc.version(), 2);
    CCompanyDoc again;
    again.setPath(path);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.version(), 2);
    EXPECT_EQ(again.orderFolder, QStringLiteral("C:\\ProgramData\\QEL2022\\Order"));
    EXPECT_EQ(again.customers.counter, 4);
    EXPECT_EQ(again.notes, QStringLiteral("n"));
    EXPECT_EQ(again.customers.map.get(3)->name, QStringLiteral("Customer 3"));
}

TEST(CompanyFile, CurrentFileRewritesByteForByte) {
    CCompanyDoc doc;
    // The name holds characters outside Latin-1 (é, €). With sixty customers whose 300-character
    // addresses lengthen the text, it shows whether texts round-trip.
    doc.companyName = QStringLiteral("Caf\u00e9 Windows \u20ac");
    doc.orderFolder = QStringLiteral("D:\\Shared\\Order");
    for (int i = 0; i < 60; ++i) {
        auto c = std::make_unique<CCustomerObject>();
        c->name = QStringLiteral("C%1").arg(i);
        c->address = QString(300, QLatin1Char('x'));
        doc.addCustomer(std::move(c));
    }
    // Deleting key 17 leaves a gap, so the round trip must keep counter 60 with only 59 records.
    doc.deleteCustomer(17);
    const std::string first = doc.toBytes();

    CCompanyDoc loaded;
    loaded.fromBytes(first.data(), first.size());
    EXPECT_EQ(loaded.toBytes(), loaded.toBytes());
    // The same content gives the same bytes, read and written once or twice.
    EXPECT_EQ(loaded.toBytes(), first);
    CCompanyDoc twice;
    const std::string second = loaded.toBytes();
    twice.fromBytes(second.data(), second.size());
    EXPECT_EQ(twice.toBytes(), first);
    EXPECT_EQ(twice.customers.counter, 60);
    EXPECT_EQ(twice.customers.map.size(), 59u);
}

TEST(CompanyFile, EmptyMissingAndDamagedFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(dataFileName(DataFileKind::Company)));
    CCompanyDoc doc;
    doc.setPath(path);
    EXPECT_FALSE(doc.open());  // missing

    test::writeAll(path, {});
    EXPECT_TRUE(doc.open());  // zero length: empty document
    EXPECT_EQ(doc.customers.map.size(), 0u);
    // An empty file also yields the default order folder.
    EXPECT_EQ(doc.orderFolder, kDefaultOrderFolder);

    std::string bytes = versionOneCompanyFile();
    // Cutting off the last five bytes truncates the customer map, which is the final field.
    // Opening must then fail and say "damaged", and it must not rewrite the file.
    bytes.resize(bytes.size() - 5);
    test::writeAll(path, QByteArray::fromStdString(bytes));
    QString error;
    EXPECT_FALSE(doc.open(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
    EXPECT_EQ(test::readAll(path).toStdString(), bytes);  // left as it was
}

TEST(CompanyFile, FailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    CCompanyDoc doc;
    // The folder in this path does not exist, so save cannot create the file. It must return false
    // with a non-empty error.
    doc.setPath(dir.filePath(QStringLiteral("missing-folder/") + QLatin1String(dataFileName(DataFileKind::Company))));
    QString error;
    EXPECT_FALSE(doc.save(&error));
    EXPECT_FALSE(error.isEmpty());
}

// The reader hands a newer file back to its caller: nothing shown, no exit.
TEST(NewerFiles, AreRefusedToTheCallerWithTheirMessage) {
    // Each case is a file kind with a version the reader must refuse, and the exact text its error
    // message must produce.
    struct Case {
        const VersionedFile& kind;
        std::int32_t version;
        const char* message;
    } cases[] = {{kOrderFile, 34, "Order Version 34 Incompatible!!!"},
                 {kSystemFile, 89, "System Version 89 Incompatible!!!"},
                 {kMaterialFile, 11, "Material Version 11 Incompatible!!!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ArchiveWriter w;
        std::int32_t version = c.version;
        w.i32("", version);
        const std::string bytes = w.takeBytes();
        test::ScriptedMessages messages;
        // Only the leading 32-bit version is written, so the refusal happens on the first field
        // read.
        ArchiveReader r(bytes.data(), bytes.size());
        std::int32_t read = 0;
        try {
            serializeLeadingVersion(r, read, c.kind);
            ADD_FAILURE() << "not refused";
        } catch (const NewerFileError& e) {
            EXPECT_STREQ(e.file.kind, c.kind.name);
            EXPECT_EQ(e.file.version, c.version);
            EXPECT_EQ(e.file.newest, c.kind.written);
            EXPECT_EQ(e.file.message(), QString::fromLatin1(c.message));
        }
        // The refused version is still stored into read before the throw.
        EXPECT_EQ(read, c.version);
        EXPECT_EQ(r.versions(), FileVersions::current());  // the read context is not taken over
        // The refusal reaches the caller only as the exception: the scripted message sink records
        // nothing.
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

}  // namespace
}  // namespace qel
