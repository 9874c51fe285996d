/*
 * Runs the dump tool named by the QEL_DUMP environment variable as a child process and checks what
 * it prints and writes. One test saves a company file holding one customer, dumps it with
 * --rewrite, then checks the JSON on stdout and that the rewritten file matches the saved one byte
 * for byte. The other feeds inputs the tool cannot read and expects failure, exactly one line on
 * stderr and nothing on stdout.
 */
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataFiles.h"
#include "data/CompanyDoc.h"
#include "support/Seams.h"

namespace qel {
namespace {

struct DumpResult {
    int exitCode;
    QByteArray out, err;
};

DumpResult runDump(const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(qgetenv("QEL_DUMP")), args);
    p.waitForFinished(60000);
    // A crash gives -1 in place of the exit code, so a crashed run never passes as the success
    // code 0.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

TEST(QelDump, PrintsAndRewritesTheCompanyFile) {
    QTemporaryDir dir;
    CCompanyDoc doc;
    doc.companyName = QStringLiteral("Acme");
    auto c = std::make_unique<CCustomerObject>();
    c->name = QStringLiteral("Jones");
    doc.addCustomer(std::move(c));
    doc.setPath(dir.filePath(QLatin1String(dataFileName(DataFileKind::Company))));
    ASSERT_TRUE(doc.save());

    const QString out = dir.filePath(QStringLiteral("out.dat"));
    const DumpResult r = runDump({doc.path(), QStringLiteral("--rewrite"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The customer's name sits at content.customers[0].value.fields.name in the printed JSON.
    const QJsonObject content = QJsonDocument::fromJson(r.out).object().value("content").toObject();
    EXPECT_EQ(content.value("companyName").toString(), QStringLiteral("Acme"));
    EXPECT_EQ(content.value("customers").toArray().at(0).toObject().value("value").toObject()
                  .value("fields").toObject().value("name").toString(),
              QStringLiteral("Jones"));
    // Equal bytes show that reading the file and writing it back loses and adds nothing.
    EXPECT_EQ(test::readAll(out), test::readAll(doc.path()));
}

TEST(QelDump, UnreadableInputGivesOneLineAndFailure) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("QELComp.dat"));
    // The explicit length of 8 keeps the embedded zero bytes, which a plain C string would stop
    // at.
    test::writeAll(bad, QByteArray("\x01\x00\x00\x00\x09" "abc", 8));
    const struct {
        QStringList args;
    } cases[] = {{{bad}}, {{dir.filePath(QStringLiteral("QELComp2.dat"))}}, {{dir.filePath(QStringLiteral("QELComp.dat.missing"))}}, {{}}};
    for (const auto& c : cases) {
        const DumpResult r = runDump(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}  // namespace
}  // namespace qel
