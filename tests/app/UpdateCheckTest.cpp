// The update check against a fake update site: page dates, questions,
// verified price packages applied with a backup, program notices. Nothing
// here touches the network but one loopback refusal.
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/DataWorkspace.h"
#include "app/UpdateCheck.h"
#include "data/CompanyDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "orders/OrderFileLock.h"
#include "orders/OrderFixture.h"
#include "support/Seams.h"

namespace qel::test {
namespace {

using app::UpdateOutcome;
using platform::MsgResult;

// ---- page parsing -----------------------------------------------------------

TEST(UpdatePage, DateAfterTheFirstMarkerOnly) {
    // Each case pairs a page text with the date the parser must return; an empty date means no
    // date was found.
    struct Case {
        const char* page;
        const char* date;
    };
    const Case cases[] = {
        {"<p>no marker here</p>", ""},
        {"2022 Price File [20230115]", ""},  // at the very start: taken as absent
        {"<p>2022 Price File [20230115]</p>", "20230115"},
        {"<p>2022 Price File [2023011x]</p>", ""},
        {"<p>2022 Price File [20231345]</p>", ""},  // digits, but no date
        {"<p>2022 Price File [2023", ""},
        {"<p>2022 Price File [20230115] 2022 Price File [20240101]</p>", "20230115"},
        {"<p>2022 Price File [2023011x] 2022 Price File [20240101]</p>", ""},
    };
    // Only the first marker counts. In the seventh case the first date wins over a later one, and
    // in the last case a bad first bracket gives no date rather than falling through to the valid
    // second marker. A marker at offset zero counts as absent, which is why the passing cases put
    // text before it.
    for (const Case& c : cases)
        EXPECT_EQ(app::updatePageDate(QByteArray(c.page), app::kPriceMarker), QLatin1String(c.date)) << c.page;
    // The program marker follows the same rule; the leading "x " keeps the marker off offset zero,
    // so its date is returned.
    EXPECT_EQ(app::updatePageDate("x 2022 Exe File [20221231]", app::kProgramMarker), QStringLiteral("20221231"));
}

// The checksum must be exactly 64 hex digits inside the brackets, and it comes back lowercased: 64
// 'A' gives 64 'a'. A missing closing bracket, 63 digits, a non-hex 'g' as the 64th character or
// no marker at all each give an empty result.
TEST(UpdatePage, PriceChecksum) {
    const QByteArray hex = QByteArray(64, 'A');
    EXPECT_EQ(app::updatePagePriceChecksum("2022 Price File SHA256 [" + hex + "]"), hex.toLower());
    EXPECT_TRUE(app::updatePagePriceChecksum("2022 Price File SHA256 [" + hex + "").isEmpty());
    EXPECT_TRUE(app::updatePagePriceChecksum("2022 Price File SHA256 [" + hex.left(63) + "]").isEmpty());
    EXPECT_TRUE(app::updatePagePriceChecksum("2022 Price File SHA256 [" + hex.left(63) + "g]").isEmpty());
    EXPECT_TRUE(app::updatePagePriceChecksum("no checksum").isEmpty());
}

// ---- a fake site --------------------------------------------------------------

// Answers each fetch at once, or, when held, only when the test says.
class FakeSite : public app::UpdateSource {
public:
    // The files and fetched lists are held by reference, so the fixture can change what the site
    // offers between checks and see every name asked for. A null held list means each fetch is
    // answered inside fetch itself.
    FakeSite(QMap<QString, QByteArray>& files, QStringList& fetched, std::vector<std::function<void()>>* held)
        : m_files(files), m_fetched(fetched), m_held(held) {}
    // The name is recorded before the answer is chosen, so refused fetches still show in fetched.
    // A name missing from the map gives the error "404" with no bytes, and a file larger than
    // limit gives "too large" with no bytes.
    void fetch(const QString& name, qint64 limit, Done done) override {
        m_fetched << name;
        app::UpdateFetch out{m_files.value(name), {}};
        if (!m_files.contains(name)) out = {{}, QStringLiteral("404")};
        else if (out.bytes.size() > limit) out = {{}, QStringLiteral("too large")};
        // Answering at once means done runs before fetch returns, which is what lets check() read
        // the outcome right after starting.
        if (!m_held) return done(out);
        // A held answer reaches only a source still alive.
        m_held->push_back([alive = std::weak_ptr<bool>(m_alive), done, out] {
            if (alive.lock()) done(out);
        });
    }

private:
    QMap<QString, QByteArray>& m_files;
    QStringList& m_fetched;
    std::vector<std::function<void()>>* m_held;
    // Serves only as a lifetime token for held answers; its value is never read.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Copies the document's serialized bytes, keeping their length, so tests can compare them with
// files on disk.
QByteArray bytesOf(CDocument& doc) {
    const std::string b = doc.toBytes();
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// Builds a material document with the given codes, first in the maker range and then in the user
// range, and returns its bytes. These serve both as the seeded material file and as a price
// package.
QByteArray materialFile(const QStringList& makerCodes, const QStringList& userCodes = {}) {
    CMaterialDoc doc;
    for (const QString& c : makerCodes) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = c;
        doc.addMaterial(MaterialRange::Maker, std::move(m));
    }
    for (const QString& c : userCodes) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = c;
        doc.addMaterial(MaterialRange::User, std::move(m));
    }
    return bytesOf(doc);
}

// Gives lowercase hex, the same form updatePagePriceChecksum returns.
QByteArray sha256(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

// Sorting the codes makes the comparison independent of the order in which records are visited.
QStringList codesOf(const CMaterialDoc& doc) {
    QStringList out;
    doc.materials.forEachRecord([&](const QString&, const CMaterialObject& m) { out << m.code; });
    out.sort();
    return out;
}

// These texts are compared exactly against what the check shows, so any change in its wording has
// to be made here as well.
const QString kPriceQuestion = QStringLiteral(
    "Do you want to update the Prices in the system ??\n\nIf you press 'Yes'\nQEL will close and prices will be "
    "updated.!!");
const QString kSkipPrices = QStringLiteral("Do you want to skip the current price update?");
const QString kUnreachable = QStringLiteral("Cannot get to Website\nCheck Internet access or Antivirus.!!!");
const QString kMismatch = QStringLiteral(
    "QEL2022Prices : the downloaded file does not match the update page. Nothing was changed.!!!");

class UpdateCheck : public ::testing::Test {
protected:
    // Seeds a material file with two maker codes and one user code, then starts the workspace.
    // oldMaterials is read only after the save, so expectNothingInstalled compares against this
    // workspace's own output.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.filePath(QStringLiteral("root"));
        // Every test starts with an https site set; tests about missing or refused addresses
        // override it, and TearDown unsets it so it cannot leak into other suites.
        qputenv("QEL2022_UPDATE_SITE", "https://updates.example.com/qel");
        QDir().mkpath(root + QStringLiteral("/Material"));
        writeAll(root + QStringLiteral("/Material/QELMat.dat"),
                 materialFile({QStringLiteral("OLD1"), QStringLiteral("OLD2")}, {QStringLiteral("MINE")}));
        ws = start();
        // The file as this workspace writes it (a reload may reorder keys
        // that share a bucket).
        ASSERT_TRUE(ws->saveOpenDocuments());
        oldMaterials = readAll(root + QStringLiteral("/Material/QELMat.dat"));
    }
    // Folders made unwritable by a test are made writable again so that removing the temporary
    // folder is not blocked.
    void TearDown() override {
        ws.reset();
        for (const QString& f : unwritable) setFolderWritable(f, true);
        qunsetenv("QEL2022_UPDATE_SITE");
    }
    // No factory is passed, so the workspace uses the program's own documents. Firing the timers
    // clears whatever start-up queued before a test runs its own check.
    std::unique_ptr<app::CDataWorkspace> start() {
        auto w = std::make_unique<app::CDataWorkspace>(root);
        EXPECT_TRUE(w->checkAndCreateFolders());
        timers.fireAll();
        return w;
    }
    // The outcome is captured by reference, so the caller's optional must outlive the check. The
    // site factory records each address it is given in sites and returns a FakeSite that shares
    // the fixture's files and fetched lists.
    std::unique_ptr<app::UpdateCheck> startCheck(bool onDemand, std::optional<UpdateOutcome>& outcome,
                                            std::vector<std::function<void()>>* held = nullptr) {
        return app::UpdateCheck::start(
            *ws, onDemand, [&outcome](UpdateOutcome o) { outcome = o; },
            [this, held](const QUrl& site) {
                sites << site.toString();
                return std::make_unique<FakeSite>(files, fetched, held);
            });
    }
    // A check against a site that answers at once.
    UpdateOutcome check(bool onDemand = true) {
        // Without a held list, FakeSite answers inside fetch, so the outcome is already set when
        // start returns. NotRun is returned only after the EXPECT above has already failed.
        std::optional<UpdateOutcome> outcome;
        const auto run = startCheck(onDemand, outcome);
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(UpdateOutcome::NotRun);
    }
    // A page offering prices of that date, with the package's checksum.
    void offerPrices(const QString& date, const QByteArray& package, const QByteArray& checksum = {}) {
        files[QStringLiteral("qel2022prices.dat")] = package;
        files[QStringLiteral("update.html")] = "<html><p>2022 Price File [" + date.toLatin1() +
                                               "]</p><p>2022 Price File SHA256 [" +
                                               (checksum.isEmpty() ? sha256(package) : checksum) + "]</p></html>";
    }
    QString file(const QString& rel) const { return root + QLatin1Char('/') + rel; }
    COrderDoc& orders() { return *ws->orders(); }
    // The folder is recorded so that TearDown can restore its permissions.
    void makeUnwritable(const QString& folder) {
        if (!setFolderWritable(folder, false)) GTEST_SKIP() << "no way to make a folder unwritable here";
        unwritable << folder;
    }
    // The old material file is still there, and nothing was installed.
    void expectNothingInstalled() {
        EXPECT_EQ(readAll(file(QStringLiteral("Material/QELMat.dat"))), oldMaterials);
        EXPECT_TRUE(orders().installedPriceDate.isEmpty());
        EXPECT_FALSE(ws->terminating());
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("Download/QEL2022Prices.dat"))));
    }

    QTemporaryDir tmp;
    QString root;
    QByteArray oldMaterials;
    ScriptedMessages messages;
    ManualTimers timers;
    // The fixed time of day gives the 090507 time part of the backup name checked in
    // ValidPackageIsInstalledWithABackup.
    FakeClock clock{QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7))};
    std::unique_ptr<app::CDataWorkspace> ws;
    // The name-to-bytes map FakeSite serves; any name that is absent is answered as "404".
    QMap<QString, QByteArray> files;
    QStringList fetched, sites;
    QStringList unwritable;
};

// ---- no site, refused site, unreachable site -------------------------------------

TEST_F(UpdateCheck, WithoutAnAddressTheStartUpCheckIsSilent) {
    // With no site set, the start-up check (onDemand false) stays silent and the on-demand check
    // shows one message. Neither of them asks the factory for a site.
    qunsetenv("QEL2022_UPDATE_SITE");
    EXPECT_EQ(check(false), UpdateOutcome::NotRun);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(check(true), UpdateOutcome::NotRun);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("No update site is set.!!!")});
    EXPECT_TRUE(sites.isEmpty());
}

TEST_F(UpdateCheck, OnlyHttpsAddressesAreFetched) {
    // Every scheme other than https, including an address with no scheme, is refused before the
    // site factory is called, so sites and fetched both stay empty.
    for (const char* address : {"http://updates.example.com/qel/", "ftp://updates.example.com/", "updates.example.com",
                                "file:///tmp/update"}) {
        qputenv("QEL2022_UPDATE_SITE", address);
        messages.shown.clear();
        EXPECT_EQ(check(), UpdateOutcome::NotRun) << address;
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("The update site must be an https:// address.!!!")});
    }
    EXPECT_TRUE(sites.isEmpty());
    EXPECT_TRUE(fetched.isEmpty());
}

TEST_F(UpdateCheck, UnreachableSiteStillRemovesLeftovers) {
    // With nothing served, the page fetch gets "404" and the check reports Unreachable. The three
    // named download leftovers are still removed, while any other file in Download is kept.
    for (const char* name : {"QEL2022Prices.msi", "QEL2022Exe.msi", "QEL2022Prices.dat"})
        writeAll(file(QStringLiteral("Download/")) + QLatin1String(name), "old");
    writeAll(file(QStringLiteral("Download/keep.txt")), "mine");
    EXPECT_EQ(check(), UpdateOutcome::Unreachable);
    EXPECT_EQ(messages.shown, QStringList{kUnreachable});
    EXPECT_EQ(QDir(file(QStringLiteral("Download"))).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
    EXPECT_EQ(sites, QStringList{QStringLiteral("https://updates.example.com/qel")});
}

TEST_F(UpdateCheck, PageAboveItsLimitIsRefused) {
    // One mebibyte of padding after the marker pushes the page past its limit. FakeSite answers
    // "too large", and the check reports it like an unreachable site. The program date on the page
    // is never acted on, and the skipped program date holds the same raised value as in the
    // markerless-page test.
    files[QStringLiteral("update.html")] = QByteArray("x 2022 Exe File [20300101] ") + QByteArray(1 << 20, ' ');
    EXPECT_EQ(check(), UpdateOutcome::Unreachable);
    EXPECT_EQ(messages.shown, QStringList{kUnreachable});
    EXPECT_EQ(orders().skippedProgramDate, QStringLiteral("20220312"));
}

// A page with no markers is still a successful check: no messages, the leftovers are removed and
// the fetched page is kept as Download/output.txt.
TEST_F(UpdateCheck, PageWithoutMarkersChangesNothingButRemovesLeftovers) {
    writeAll(file(QStringLiteral("Download/QEL2022Exe.msi")), "old");
    files[QStringLiteral("update.html")] = "<html>nothing new</html>";
    EXPECT_EQ(check(), UpdateOutcome::Checked);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Download/QEL2022Exe.msi"))));
    EXPECT_EQ(readAll(file(QStringLiteral("Download/output.txt"))), QByteArray("<html>nothing new</html>"));
    // A fresh order file: the program dates are first raised.
    EXPECT_EQ(orders().installedProgramDate, QStringLiteral("20220312"));
    EXPECT_EQ(orders().skippedProgramDate, QStringLiteral("20220312"));
    EXPECT_TRUE(orders().installedPriceDate.isEmpty());
}

// With another order folder in use, the check refuses before any site is made, and even before the
// program dates are raised, so installedProgramDate stays empty.
TEST_F(UpdateCheck, SwitchedOrderFolderDoesNothing) {
    const QString shared = tmp.filePath(QStringLiteral("shared/"));
    QDir().mkpath(shared);
    ws->setOrderFolder(shared);
    files[QStringLiteral("update.html")] = "x 2022 Exe File [20300101]";
    EXPECT_EQ(check(), UpdateOutcome::NotRun);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Switch back to this machine's order folder first.!!!")});
    EXPECT_TRUE(sites.isEmpty());
    EXPECT_TRUE(orders().installedProgramDate.isEmpty());
}

// ---- the program -------------------------------------------------------------------

TEST_F(UpdateCheck, NewerProgramIsAnnouncedNeverFetched) {
    // The installer is offered on the site, but fetched shows only the page, so a newer program is
    // announced and never downloaded. Ok answers the notice and No answers the skip question,
    // leaving the skipped date unchanged.
    files[QStringLiteral("update.html")] = "<p>2022 Exe File [20230301]</p>";
    files[QStringLiteral("qel2022exe.msi")] = "MZ";
    messages.answer(MsgResult::Ok);
    messages.answer(MsgResult::No);
    EXPECT_EQ(check(), UpdateOutcome::Checked);
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("A newer QEL2022 (20230301) is available from the update "
                                                          "site.\nInstall it the way this copy was installed.!!"),
                                           QStringLiteral("Do you want to skip the current exe update?")}));
    EXPECT_EQ(fetched, QStringList{QStringLiteral("update.html")});
    EXPECT_EQ(orders().skippedProgramDate, QStringLiteral("20220312"));

    // Skipped: the same date says nothing more; a later one is announced.
    messages.shown.clear();
    EXPECT_EQ(check(), UpdateOutcome::Checked);  // Yes to skipping
    EXPECT_EQ(orders().skippedProgramDate, QStringLiteral("20230301"));
    messages.shown.clear();
    // The skipped program date now equals the page's date, so this check shows nothing.
    EXPECT_EQ(check(), UpdateOutcome::Checked);
    EXPECT_TRUE(messages.shown.isEmpty());
    // A page date later than the skipped one brings back both the notice and the skip question.
    // installedProgramDate never moves, because nothing is installed.
    files[QStringLiteral("update.html")] = "<p>2022 Exe File [20230302]</p>";
    EXPECT_EQ(check(), UpdateOutcome::Checked);
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(orders().installedProgramDate, QStringLiteral("20220312"));
}

// ---- price decisions ------------------------------------------------------------------

TEST_F(UpdateCheck, PriceDecisions) {
    // Each case sets the order file's installed and skipped price dates, the page date and the
    // queued answers, then states whether the two questions are asked and what skipped date
    // results.
    struct Case {
        const char* name;
        const char* installed;
        const char* skipped;
        const char* page;
        std::vector<MsgResult> answers;  // to the update question, then to skipping
        bool asked;
        const char* skippedAfter;
    };
    // The question is asked only when the page date is later than the installed date and differs
    // from the skipped one. In "later, No then No", No to updating and No to skipping leave the
    // old skipped date in place; in "later, No then Yes" the page date becomes the skipped date.
    const Case cases[] = {
        {"earlier", "20230201", "", "20230115", {}, false, ""},
        {"equal", "20230115", "", "20230115", {}, false, ""},
        {"later, No then Yes", "20221201", "", "20230115", {MsgResult::No, MsgResult::Yes}, true, "20230115"},
        {"later, No then No", "20221201", "20221231", "20230115", {MsgResult::No, MsgResult::No}, true, "20221231"},
        {"equal to skipped", "20221201", "20230115", "20230115", {}, false, "20230115"},
    };
    const QByteArray package = materialFile({QStringLiteral("NEW1")});
    // State is reset for each case through the order document's fields. Since no case answers Yes
    // to updating, the material file must stay byte-identical every time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders().installedPriceDate = QLatin1String(c.installed);
        orders().skippedPriceDate = QLatin1String(c.skipped);
        offerPrices(QLatin1String(c.page), package);
        messages.shown.clear();
        for (MsgResult a : c.answers) messages.answer(a);
        EXPECT_EQ(check(), UpdateOutcome::Checked);
        EXPECT_EQ(messages.shown.contains(kPriceQuestion), c.asked);
        EXPECT_EQ(messages.shown.contains(kSkipPrices), c.asked);
        EXPECT_EQ(orders().installedPriceDate, QLatin1String(c.installed));
        EXPECT_EQ(orders().skippedPriceDate, QLatin1String(c.skippedAfter));
        EXPECT_EQ(readAll(file(QStringLiteral("Material/QELMat.dat"))), oldMaterials);
    }

    // After skipping, the same date asks nothing; a later one asks again.
    orders().installedPriceDate = QStringLiteral("20221201");
    orders().skippedPriceDate.clear();
    offerPrices(QStringLiteral("20230115"), package);
    messages.answer(MsgResult::No);
    messages.answer(MsgResult::Yes);
    check();
    messages.shown.clear();
    check();
    EXPECT_TRUE(messages.shown.isEmpty());
    offerPrices(QStringLiteral("20230116"), package);
    messages.answer(MsgResult::No);
    messages.answer(MsgResult::No);
    check();
    EXPECT_EQ(messages.shown, (QStringList{kPriceQuestion, kSkipPrices}));
}

// The page offers prices but no package is served. The not-found message comes first, showing that
// the package is fetched before the price question, which is never shown here. The three answers
// go to that message, the program notice and the skip question.
TEST_F(UpdateCheck, MissingPackageIsNamed) {
    files[QStringLiteral("update.html")] = "x 2022 Price File [20230115] 2022 Exe File [20230301]";
    messages.answer(MsgResult::Ok);
    messages.answer(MsgResult::Ok);
    messages.answer(MsgResult::No);
    EXPECT_EQ(check(), UpdateOutcome::Checked);
    ASSERT_GE(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0], QStringLiteral("QEL2022Prices.dat : File not found on QEL website"));
    // The program notice still follows.
    EXPECT_TRUE(messages.shown[1].startsWith(QStringLiteral("A newer QEL2022 (20230301)")));
    expectNothingInstalled();
}

// ---- price packages that must not be installed -----------------------------------------

TEST_F(UpdateCheck, PackagesThatDoNotMatchChangeNothing) {
    // The first four bytes are overwritten with 11 in little-endian order, so the package claims
    // version 11 but is otherwise a valid material file.
    QByteArray version11 = materialFile({QStringLiteral("NEW1")});
    qToLittleEndian<std::int32_t>(11, version11.data());
    struct Case {
        const char* name;
        QByteArray package;
        QByteArray checksum;  // empty: the package's own
    };
    // A matching checksum is not enough on its own: the last three cases carry their own correct
    // checksum yet fail to load as a material file of the expected version. Each case shows only
    // the mismatch message, never the price question.
    const Case cases[] = {
        {"wrong checksum", materialFile({QStringLiteral("NEW1")}), QByteArray(64, '0')},
        {"not a material file", QByteArray("MZ\x90\x00 an installer", 16), {}},
        {"truncated material file", materialFile({QStringLiteral("NEW1")}).chopped(3), {}},
        {"material file of version 11", version11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders().installedPriceDate.clear();
        orders().skippedPriceDate.clear();
        offerPrices(QStringLiteral("20230115"), c.package, c.checksum);
        messages.shown.clear();
        EXPECT_EQ(check(), UpdateOutcome::Checked);
        EXPECT_EQ(messages.shown, QStringList{kMismatch});
        expectNothingInstalled();
    }
    // A page without a checksum.
    files[QStringLiteral("update.html")] = "x 2022 Price File [20230115]";
    messages.shown.clear();
    check();
    EXPECT_EQ(messages.shown, QStringList{kMismatch});
    expectNothingInstalled();
}

// ---- installing prices -----------------------------------------------------------------

TEST_F(UpdateCheck, ValidPackageIsInstalledWithABackup) {
    const QString orderFile = file(QStringLiteral("Order/QELOrd.dat"));
    // A logon id is set so that the written order file can show it was cleared.
    orders().logonId = QStringLiteral("someone@here");
    const QByteArray package = materialFile({QStringLiteral("NEW1"), QStringLiteral("NEW2")});
    offerPrices(QStringLiteral("20230115"), package);
    messages.answer(MsgResult::Yes);
    // After Yes, the skip question is not asked; the question is the only message shown.
    EXPECT_EQ(check(), UpdateOutcome::PricesInstalled);
    EXPECT_EQ(messages.shown, QStringList{kPriceQuestion});

    EXPECT_EQ(readAll(file(QStringLiteral("Material/QELMat.dat"))), package);
    // The old materials are kept under a name stamped by the fixed clock, with 090507 as its time
    // part.
    EXPECT_EQ(readAll(file(QStringLiteral("Backup/QELMat-2024-03-10-090507.dat"))), oldMaterials);
    EXPECT_TRUE(ws->terminating());
    // The material document is closed so the workspace cannot write its old contents over the
    // installed file.
    EXPECT_EQ(ws->document(DataFileKind::Material), nullptr);  // closed without writing over the new file
    // The order file holds the date and no logon id, and its lock is free.
    COrderDoc written;
    written.setPath(orderFile);
    ASSERT_TRUE(written.open());
    EXPECT_EQ(written.installedPriceDate, QStringLiteral("20230115"));
    EXPECT_TRUE(written.logonId.isEmpty());
    EXPECT_EQ(ws->orderLock(), nullptr);
    // Taking the lock here shows the workspace released the order file's lock when it ended.
    orders::OrderFileLock lock(orderFile);
    EXPECT_EQ(lock.tryTake(), orders::OrderFileLock::Result::Taken);
    lock.release();

    // The next start has the new prices and the user's own material.
    ws = start();
    const auto* materials = ws->document<CMaterialDoc>(DataFileKind::Material);
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(codesOf(*materials), (QStringList{"MINE", "NEW1", "NEW2"}));
    // The same date is not offered again.
    messages.shown.clear();
    // The installed price date now equals the page date, so the same offer raises no question.
    EXPECT_EQ(check(), UpdateOutcome::Checked);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A folder with content stands at the company document's path, so saving the open documents fails.
// The install stops with InstallFailed and at least two messages, and it leaves no QELMat backup.
TEST_F(UpdateCheck, SaveFailureReplacesNothing) {
    // The company file cannot be written: a folder stands where it goes.
    const QString blocked = file(QStringLiteral("Company/blocked"));
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    ws->company()->setPath(blocked);
    offerPrices(QStringLiteral("20230115"), materialFile({QStringLiteral("NEW1")}));
    messages.answer(MsgResult::Yes);
    EXPECT_EQ(check(), UpdateOutcome::InstallFailed);
    EXPECT_GE(messages.shown.size(), 2);
    expectNothingInstalled();
    EXPECT_TRUE(QDir(file(QStringLiteral("Backup"))).entryList({QStringLiteral("QELMat-*")}).isEmpty());
}

// The install fails and the old material file stays. The order file may or may not have been
// written; if it opens, it must not record the price date.
TEST_F(UpdateCheck, ReadOnlyMaterialFolderKeepsTheOldFile) {
    offerPrices(QStringLiteral("20230115"), materialFile({QStringLiteral("NEW1")}));
    makeUnwritable(file(QStringLiteral("Material")));
    messages.answer(MsgResult::Yes);
    EXPECT_EQ(check(), UpdateOutcome::InstallFailed);
    expectNothingInstalled();
    COrderDoc written;
    written.setPath(file(QStringLiteral("Order/QELOrd.dat")));
    if (written.open()) {
        EXPECT_TRUE(written.installedPriceDate.isEmpty());
    }
}

// ---- the network source ---------------------------------------------------------------

// The check waits for the site in the event loop, not in a loop of its own:
// it returns at once and goes on as each answer comes; ended while it
// waits, it does nothing more.
TEST_F(UpdateCheck, GoesOnAsTheSiteAnswersAndStopsWhenEnded) {
    const QByteArray package = materialFile({QStringLiteral("NEW1")});
    orders().installedPriceDate = QStringLiteral("20221201");
    offerPrices(QStringLiteral("20230115"), package);
    std::vector<std::function<void()>> held;
    std::optional<UpdateOutcome> outcome;
    auto run = startCheck(true, outcome, &held);
    // start returns while the page is still held, so no outcome exists yet.
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(fetched, QStringList{QStringLiteral("update.html")});
    ASSERT_EQ(held.size(), 1u);
    // Each answer is taken out first: answering asks for the next one.
    const auto answer = [&held](std::size_t i) {
        // The function is copied out before it is called, because calling it pushes the next held
        // answer, which can reallocate held and invalidate a reference into it.
        const std::function<void()> a = held.at(i);
        a();
    };
    answer(0);  // the page: the package is asked for next
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(fetched, (QStringList{QStringLiteral("update.html"), QStringLiteral("qel2022prices.dat")}));
    ASSERT_EQ(held.size(), 2u);
    // Both answers are queued before the package arrives, since the price question comes only
    // after the package has been received and verified.
    messages.answer(MsgResult::No);
    messages.answer(MsgResult::No);
    answer(1);
    EXPECT_EQ(outcome, UpdateOutcome::Checked);
    EXPECT_EQ(messages.shown, (QStringList{kPriceQuestion, kSkipPrices}));

    // Ended while waiting for the page: no message, no file, no outcome.
    held.clear();
    fetched.clear();
    messages.shown.clear();
    outcome.reset();
    // This starts a second check on a fresh held list; the assignment destroys the finished first
    // check.
    run = startCheck(true, outcome, &held);
    ASSERT_EQ(held.size(), 1u);
    // Destroying the check destroys its FakeSite, so the held page answer finds its weak pointer
    // expired and does nothing when called.
    run.reset();
    answer(0);
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(fetched, QStringList{QStringLiteral("update.html")});
    EXPECT_EQ(readAll(file(QStringLiteral("Material/QELMat.dat"))), oldMaterials);
    EXPECT_EQ(orders().installedPriceDate, QStringLiteral("20221201"));
}

// One transfer of the network source, waited for in the event loop at most
// a minute: none when it never ends (the answer may still come after).
std::optional<app::UpdateFetch> fetchOnce(app::UpdateSource& source) {
    // The result lives in a shared pointer and the loop is watched through a QPointer, because the
    // answer may arrive after this function has returned. It is then stored in the still-live
    // optional, and no quit is sent to a loop that is gone.
    auto got = std::make_shared<std::optional<app::UpdateFetch>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    source.fetch(QStringLiteral("update.html"), app::kUpdatePageLimit, [got, waiting](const app::UpdateFetch& f) {
        *got = f;
        if (waiting) waiting->quit();
    });
    // If the source answered synchronously, the loop is not run at all: a quit() before exec()
    // does not stop a later exec(), which would otherwise wait the full minute.
    if (!*got) {
        // The timer uses the loop as its context, so it is dropped together with the loop.
        QTimer::singleShot(std::chrono::minutes(1), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return *got;
}

// The http address fails without connecting: the local server is listening, but no connection
// reaches it.
TEST(NetworkUpdateSource, RefusesAnythingButHttps) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto source = app::makeNetworkUpdateSource(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())));
    const std::optional<app::UpdateFetch> got = fetchOnce(*source);
    ASSERT_TRUE(got) << "no answer within a minute";
    EXPECT_FALSE(got->ok());
    EXPECT_FALSE(server.waitForNewConnection(200));
}

TEST(NetworkUpdateSource, PlainServerBehindHttpsFails) {
    // Something that is not TLS answers: the transfer fails, nothing is read.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The server answers any connection with plain HTTP text that carries a price marker. An https
    // transfer fails and returns no bytes, so the marker never reaches the parser.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* s = server.nextPendingConnection();
        s->write("HTTP/1.0 200 OK\r\n\r\n2022 Price File [20300101]");
        s->disconnectFromHost();
    });
    auto source = app::makeNetworkUpdateSource(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort())));
    const std::optional<app::UpdateFetch> got = fetchOnce(*source);
    ASSERT_TRUE(got) << "no answer within a minute";
    EXPECT_FALSE(got->ok());
    EXPECT_TRUE(got->bytes.isEmpty());
}

}  // namespace
}  // namespace qel::test
