/*
 * Tests the system data file held by CSystemDoc. fillDoc fills every collection through
 * RecordFiller, dump turns a document into JSON for whole-document comparison, bytesAtVersion
 * writes the layout of a chosen file version, and load reads bytes back. The tests cover the
 * version gate of each collection, upgrading a version-40 file, naming of unnamed systems on load,
 * byte-for-byte rewrites, refusal of newer and damaged files, and the qeldump executable named by
 * QEL_DUMP.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SystemTestSupport.h"
#include "app/DataFiles.h"
#include "data/SystemDoc.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::counted;
using test::GateRow;
constexpr auto Absent = GateRow::Absent;

// Every collection of the file holds `perList` filled records, their own
// lists two each.
void fillDoc(CSystemDoc& doc, int perList) {
    // Top-level lists get perList entries, and every list inside those records gets two.
    test::RecordFiller f(perList, 2);
    const auto fill = [&](auto& c) {
        f.map("", c.map);
        // The filler keys entries 1 to perList, so a counter of perList + 3 differs from both the
        // entry count and the highest key, and a counter that is lost or recomputed shows up.
        c.counter = perList + 3;
    };
    fill(doc.windowSystems);
    fill(doc.doorSystems);
    fill(doc.foldingDoorSystems);
    fill(doc.secGlzSystems);
    fill(doc.patioSystems);
    fill(doc.verSldrSystems);
    fill(doc.ventOuterLengthRules);
    fill(doc.lengthRules);
    fill(doc.styleLengthRules);
    fill(doc.lengthAdjustRules);
    fill(doc.glassRules);
    fill(doc.replacementRules);
    fill(doc.balanceRules);
    fill(doc.customerTypes);
    fill(doc.externalMaterials);
    // reportNotes is a plain map, and its counter is lastNoteNumber.
    f.map("", doc.reportNotes);
    doc.lastNoteNumber = perList + 3;
    doc.workOrderFlags.flags.fill(0);
    doc.cuttingOrderFlags.flags.fill(0);
    // Named and pictured as a loaded file leaves them.
    doc.windowSystems.map.forEachRecord([](const QString& key, CSystemObject& s) { s.repairAfterLoad(key); });
}

// Two documents are compared by comparing these JSON objects, so a difference in any serialized
// field fails the comparison.
QJsonObject dump(CSystemDoc& doc) {
    JsonArchive json;
    doc.serialize(json);
    return test::byKey(json.result()).toObject();
}

std::string bytesAtVersion(CSystemDoc& doc, std::int32_t version) {
    ArchiveWriter w;
    // The writer produces the layout of the given version, and reading the result back yields a
    // document of that version, as back.version() is checked against v.
    w.writeOlderLayout(test::systemVersion(version));
    doc.serialize(w);
    return w.takeBytes();
}

void load(CSystemDoc& doc, const std::string& bytes) {
    doc.fromBytes(bytes.data(), bytes.size());
}

// Each row names a gate version and the fields it controls. The full document is reloaded at the
// gate version and at one above it, and each row's fields in the reloaded dump are compared with
// the full and default dumps for that version.
TEST(SystemFile, EachCollectionGateAtTheGateAndOneAbove) {
    const std::vector<GateRow> rows = {
        {83, Absent, counted("styleLengthRules")},
        {19, Absent, counted("customerTypes")},
        {34, Absent, counted("externalMaterials")},
        {35, Absent, {"lastNoteNumber", "reportNotes"}},
        {40, Absent, counted("foldingDoorSystems")},
        {53, Absent, counted("secGlzSystems")},
        {69, Absent, counted("patioSystems")},
        {55, Absent, counted("verSldrSystems")},
        {57, Absent, counted("glassRules")},
        {71, Absent, counted("replacementRules")},
        {73, Absent, counted("balanceRules")},
        {84, Absent, counted("lengthAdjustRules")},
        {1, Absent, {"workOrderFlag#16", "workOrderFlag#17"}},
    };
    CSystemDoc full;
    fillDoc(full, 1);
    const QJsonObject fullJson = dump(full);
    CSystemDoc empty;
    const QJsonObject defaults = dump(empty);
    for (const auto& row : rows)
        for (const QString& f : row.fields) ASSERT_TRUE(fullJson.contains(f)) << f.toStdString();
    for (const auto& row : rows) {
        for (std::int32_t v : {row.version, row.version + 1}) {
            CSystemDoc back;
            load(back, bytesAtVersion(full, v));
            EXPECT_EQ(back.version(), v);
            test::expectFieldsAtVersion(fullJson, defaults, dump(back), rows, v, "system file");
        }
    }
}

TEST(SystemFile, VersionFortyIsWrittenBackWithTheLaterCollectionsEmpty) {
    CSystemDoc full;
    fillDoc(full, 2);
    CSystemDoc old;
    // At version 40, window systems, door systems and report notes survive with their two entries
    // each.
    load(old, bytesAtVersion(full, 40));
    EXPECT_EQ(old.version(), 40);
    EXPECT_EQ(old.doorSystems.map.size(), 2u);
    EXPECT_EQ(old.windowSystems.map.size(), 2u);
    EXPECT_EQ(old.reportNotes.size(), 2u);

    // Writing always uses kSystemFileVersion and updates the document's own version. The nine
    // collections below were empty in the version-40 file, so they come back empty with their
    // counters at zero.
    const std::string rewritten = old.toBytes();
    EXPECT_EQ(old.version(), kSystemFileVersion);
    CSystemDoc back;
    load(back, rewritten);
    EXPECT_EQ(back.version(), kSystemFileVersion);
    EXPECT_EQ(back.doorSystems.map.size(), 2u);
    for (const auto* c : {&back.styleLengthRules.counter, &back.foldingDoorSystems.counter, &back.secGlzSystems.counter,
                          &back.patioSystems.counter, &back.verSldrSystems.counter, &back.glassRules.counter,
                          &back.replacementRules.counter, &back.balanceRules.counter, &back.lengthAdjustRules.counter})
        EXPECT_EQ(*c, 0);
    EXPECT_TRUE(back.styleLengthRules.map.isEmpty());
    EXPECT_TRUE(back.foldingDoorSystems.map.isEmpty());
    EXPECT_TRUE(back.secGlzSystems.map.isEmpty());
    EXPECT_TRUE(back.patioSystems.map.isEmpty());
    EXPECT_TRUE(back.verSldrSystems.map.isEmpty());
    EXPECT_TRUE(back.glassRules.map.isEmpty());
    EXPECT_TRUE(back.replacementRules.map.isEmpty());
    EXPECT_TRUE(back.balanceRules.map.isEmpty());
    EXPECT_TRUE(back.lengthAdjustRules.map.isEmpty());
}

// On load, a system with an empty name takes its key as its name. Its picture is renamed from the
// key, so "Other.bmp" becomes "SysPic7.bmp", and it is expected to carry twelve u-values with
// numbered pictures. A named system keeps its name, also gets SysPic8.bmp, and a u-value picture
// it set itself is kept.
TEST(SystemFile, UnnamedSystemIsNamedAfterItsKeyWithItsPictures) {
    CSystemDoc doc;
    {
        auto unnamed = std::make_unique<CSystemObject>(test::filledRecord<CSystemObject>());
        unnamed->name.clear();
        unnamed->pictureName = "Other.bmp";
        auto named = std::make_unique<CSystemObject>(test::filledRecord<CSystemObject>());
        named->name = "Casement 70";
        named->pictureName.clear();
        // The filler keys u-value entries from 1, so entry 1 exists.
        named->uValues.map.get(1)->pictureName = "mine.bmp";
        doc.windowSystems.map.insert("7", std::move(unnamed));
        doc.windowSystems.map.insert("8", std::move(named));
        doc.windowSystems.counter = 8;
    }
    CSystemDoc back;
    load(back, doc.toBytes());
    const CSystemObject* seven = back.windowSystems.map.get(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->name, "7");
    EXPECT_EQ(seven->pictureName, "SysPic7.bmp");
    ASSERT_EQ(seven->uValues.map.size(), 12u);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(seven->uValues.map.get(n)->pictureName, QStringLiteral("Sys7-UV%1.bmp").arg(n));
    const CSystemObject* eight = back.windowSystems.map.get(8);
    EXPECT_EQ(eight->name, "Casement 70");
    EXPECT_EQ(eight->pictureName, "SysPic8.bmp");
    EXPECT_EQ(eight->uValues.map.get(1)->pictureName, "mine.bmp");
}

TEST(SystemFile, CurrentFileIsRewrittenByteForByte) {
    CSystemDoc doc;
    fillDoc(doc, 12);  // from ten keys on, the map buckets hold chains
    // The original bytes come from a filled document with twelve records per list.
    const std::string original = doc.toBytes();
    CSystemDoc once;
    load(once, original);
    EXPECT_EQ(dump(once), dump(doc));
    // One rewrite, and two, give the original bytes.
    EXPECT_TRUE(once.toBytes() == original);
    CSystemDoc twice;
    load(twice, once.toBytes());
    EXPECT_TRUE(twice.toBytes() == original);
}

// Writes a header claiming version 89, then three 0xFF bytes. Opening must stop right after the
// header and report the version error rather than damage, show no message, leave the collections
// empty and leave the file as written.
TEST(SystemFile, NewerFileIsRefusedRightAfterItsHeader) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(dataFileName(DataFileKind::System)));
    ArchiveWriter w;
    std::int32_t version = 89, counter = 5;
    w.i32("", version);
    w.i32("", counter);
    ReservedHeader header;
    header.serialize(w);
    std::string bytes = w.takeBytes() + std::string(3, '\xff');  // nothing a reader could take
    test::writeAll(path, QByteArray::fromStdString(bytes));

    test::ScriptedMessages messages;
    CSystemDoc doc;
    doc.setPath(path);
    QString error;
    EXPECT_FALSE(doc.open(&error));
    EXPECT_EQ(error, "System Version 89 Incompatible!!!");
    ASSERT_TRUE(doc.newerFile());
    EXPECT_EQ(doc.newerFile()->version, 89);
    EXPECT_EQ(doc.newerFile()->newest, kSystemFileVersion);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(doc.version(), 89);
    EXPECT_TRUE(doc.ventOuterLengthRules.map.isEmpty());
    EXPECT_EQ(doc.ventOuterLengthRules.counter, 0);
    EXPECT_EQ(test::readAll(path).toStdString(), bytes);
    // Exactly one file remains in the directory, so opening created no backup or temporary file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(SystemFile, DamagedFileFailsToOpenAndIsLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(dataFileName(DataFileKind::System)));
    CSystemDoc full;
    fillDoc(full, 2);
    std::string bytes = full.toBytes();
    // The file is cut to half its length, and opening it must report damage without changing it.
    bytes.resize(bytes.size() / 2);
    test::writeAll(path, QByteArray::fromStdString(bytes));
    CSystemDoc doc;
    doc.setPath(path);
    QString error;
    EXPECT_FALSE(doc.open(&error));
    EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
    EXPECT_EQ(test::readAll(path).toStdString(), bytes);

    // An empty file opens successfully as a new document at version 1.
    test::writeAll(path, {});
    CSystemDoc empty;
    empty.setPath(path);
    EXPECT_TRUE(empty.open());
    EXPECT_EQ(empty.version(), 1);
}

TEST(SystemFile, MadeByTheDataFileTable) {
    auto doc = makeDocument(DataFileKind::System);
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(dynamic_cast<CSystemDoc*>(doc.get()), nullptr);
    EXPECT_EQ(dataFileKind("qelsys.dat"), DataFileKind::System);
}

// ------------------------------------------------------------ qeldump

struct DumpRun {
    int exitCode;
    QByteArray out, err;
};
// Runs the executable named by QEL_DUMP, waits up to 120 seconds and reports exit code -1 if the
// process did not end normally.
DumpRun qeldump(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("QEL_DUMP"), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Saves to a, runs the tool to dump a and rewrite it to b, then rewrites b to c. c matching a byte
// for byte shows two rewrites keep the file unchanged. The dump reports the version written by
// save and all twelve patio systems.
TEST(SystemFileDump, PrintsAndRewritesTheSystemFile) {
    if (qEnvironmentVariableIsEmpty("QEL_DUMP")) GTEST_SKIP() << "QEL_DUMP is set by CTest";
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char* d : {"a", "b", "c"}) root.mkdir(d);
    CSystemDoc doc;
    fillDoc(doc, 12);
    doc.setPath(root.filePath("a/QELSys.dat"));
    ASSERT_TRUE(doc.save());

    const DumpRun first = qeldump({root.filePath("a/QELSys.dat"), "--rewrite", root.filePath("b/QELSys.dat")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(first.out).object();
    EXPECT_EQ(json.value("file").toString(), "QELSys.dat");
    const QJsonObject content = json.value("content").toObject();
    EXPECT_EQ(content.value("version").toInt(), 88);
    EXPECT_EQ(content.value("patioSystems").toArray().size(), 12);

    const DumpRun second = qeldump({root.filePath("b/QELSys.dat"), "--rewrite", root.filePath("c/QELSys.dat")});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(test::readAll(root.filePath("c/QELSys.dat")) == test::readAll(root.filePath("a/QELSys.dat")));
}

// A header with version 89 must make the tool exit with code 18, print the version error and
// create no output file.
TEST(SystemFileDump, RefusesANewerFileAndWritesNothing) {
    if (qEnvironmentVariableIsEmpty("QEL_DUMP")) GTEST_SKIP() << "QEL_DUMP is set by CTest";
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkdir("a");
    ArchiveWriter w;
    std::int32_t version = 89, counter = 0;
    w.i32("", version);
    w.i32("", counter);
    ReservedHeader().serialize(w);
    test::writeAll(root.filePath("a/QELSys.dat"), QByteArray::fromStdString(w.bytes()));
    const DumpRun run = qeldump({root.filePath("a/QELSys.dat"), "--rewrite", root.filePath("out.dat")});
    EXPECT_EQ(run.exitCode, 18);
    EXPECT_TRUE(run.err.contains("System Version 89 Incompatible!!!")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(root.filePath("out.dat")));
}

}  // namespace
}  // namespace qel
