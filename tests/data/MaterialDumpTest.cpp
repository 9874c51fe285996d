/*
 * Tests an external material dump tool, found through the QEL_DUMP environment variable, by
 * running it as a child process on material files. Each test checks the tool's exit code, its
 * stderr, the JSON it prints on stdout, and any file it writes with --rewrite. Input files are
 * either saved from a CMaterialDoc or written in older layouts by test helpers, each inside a
 * temporary directory. runDump gathers the process results into a Dump, and fieldsOfFirst pulls
 * out the first material's fields.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/MaterialDoc.h"
#include "data/OldMaterialFile.h"
#include "platform/FileVersions.h"
#include "support/Seams.h"

namespace qel {
namespace {

// exitCode stays -1 when the process crashes or does not exit normally, which lets a test tell a
// crash apart from an error code the tool returns itself.
struct Dump {
    int exitCode = -1;
    QJsonObject content;
    QByteArray err;
};

// Waits at most 60 seconds. If stdout is not a JSON object, content is left empty.
Dump runDump(const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(qgetenv("QEL_DUMP")), args);
    p.waitForFinished(60000);
    Dump d;
    d.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    d.content = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("content").toObject();
    d.err = p.readAllStandardError();
    return d;
}

// Any missing key gives an empty object rather than failing here, so a missing first material
// shows up in the later EXPECT checks.
QJsonObject fieldsOfFirst(const QJsonObject& content) {
    return content.value("materials").toArray().at(0).toObject().value("value").toObject().value("fields").toObject();
}

TEST(MaterialDump, RewritesTheMaterialFileUnchanged) {
    QTemporaryDir dir;
    // Separate subdirectories let every copy keep the same file name, QELMat.dat.
    for (const char* sub : {"a", "b", "c"}) QDir(dir.path()).mkdir(sub);
    CMaterialDoc doc;
    // Saves 20 maker materials and 10 user materials. The expected counters 21 and 5010 follow
    // from these numbers.
    for (int i = 0; i < 30; ++i) {
        auto m = std::make_unique<CMaterialObject>(test::sampleMaterial(i, false));
        // The 7 colours expected on the first material come from this call.
        m->addDefaultColours();
        doc.addMaterial(i < 20 ? MaterialRange::Maker : MaterialRange::User, std::move(m));
    }
    doc.setPath(dir.filePath("a/QELMat.dat"));
    ASSERT_TRUE(doc.save());

    const Dump first = runDump({doc.path(), "--rewrite", dir.filePath("b/QELMat.dat")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.content.value("version").toInt(), 10);
    EXPECT_EQ(first.content.value("nextMakerNumber").toInt(), 21);
    EXPECT_EQ(first.content.value("nextUserNumber").toInt(), 5010);
    EXPECT_EQ(first.content.value("materials").toArray().size(), 30);
    EXPECT_EQ(fieldsOfFirst(first.content).value("colours").toArray().size(), 7);

    // Each rewrite gives the original bytes back.
    EXPECT_TRUE(test::readAll(dir.filePath("b/QELMat.dat")) == test::readAll(doc.path()));
    // The second round reads the rewritten copy, so rewriting must also hold up when it runs on
    // its own output.
    const Dump second = runDump({dir.filePath("b/QELMat.dat"), "--rewrite", dir.filePath("c/QELMat.dat")});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(test::readAll(dir.filePath("c/QELMat.dat")) == test::readAll(doc.path()));
}

TEST(MaterialDump, ReadsUserCopiesAgainstTheMaterialFileBesideThem) {
    QTemporaryDir dir;
    const CMaterialObject m = test::sampleMaterial(3, false);
    // Writes an old version-8 QELMat.dat beside the user copy, QELMatCu.dat, which is the file
    // actually passed to the tool.
    test::writeAll(dir.filePath("QELMat.dat"), QByteArray::fromStdString(test::oldMaterialFile(8, 1, 5001, {})));
    test::writeAll(dir.filePath("QELMatCu.dat"),
                   QByteArray::fromStdString(test::oldMaterialCustFile(8, 5001, {{"5000", &m}})));

    const QString out = dir.filePath("out.dat");
    const Dump d = runDump({dir.filePath("QELMatCu.dat"), "--rewrite", out});
    ASSERT_EQ(d.exitCode, 0) << d.err.toStdString();
    EXPECT_EQ(d.content.value("nextUserNumber").toInt(), 5001);
    const QJsonObject fields = fieldsOfFirst(d.content);
    EXPECT_EQ(fields.value("code").toString(), QStringLiteral("K3"));
    EXPECT_EQ(fields.value("displayCategory").toString(), QStringLiteral("Frames"));
    EXPECT_EQ(fields.value("rollingCharge").toDouble(), 0.0);

    // Written in the current layout.
    CMaterialCustDoc back;
    const QByteArray bytes = test::readAll(out);
    // Parsing the output with the current CMaterialCustDoc without an exception is what shows the
    // current layout. The counter of 7 colours appears even though this sample never called
    // addDefaultColours.
    ASSERT_NO_THROW(back.fromBytes(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    ASSERT_NE(back.materials.get(5000), nullptr);
    EXPECT_EQ(back.materials.get(5000)->supplierCode, QStringLiteral("S-3"));
    EXPECT_EQ(back.materials.get(5000)->colours.counter, 7);
}

TEST(MaterialDump, NewerMaterialFileEndsWithCode18) {
    QTemporaryDir dir;
    test::writeAll(dir.filePath("QELMat.dat"), QByteArray::fromStdString(test::oldMaterialFile(11, 1, 5000, {})));
    // No --rewrite is passed here, so only reading the file is exercised.
    const Dump d = runDump({dir.filePath("QELMat.dat")});
    EXPECT_EQ(d.exitCode, 18);
    EXPECT_TRUE(d.err.contains("Material Version 11 Incompatible!!!")) << d.err.toStdString();
}

}  // namespace
}  // namespace qel
