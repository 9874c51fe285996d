/*
 * Checks an https update site for newer prices and for a newer program. UpdateCheck runs as a
 * chain of asynchronous steps. begin fetches the update page. pageFetched reads the price date and
 * either fetches the price package or goes on to afterPrices. packageFetched verifies the package
 * and offers to install it, and afterPrices announces a newer program. Every path ends in finish,
 * which calls the owner once. The installed and skipped dates are kept in the order document.
 * Leftovers in the Download folder are removed when the site is unreachable, when an install
 * fails, or when the check runs through afterPrices.
 */
#include "app/UpdateCheck.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QFileDevice>
#include <QtEndian>

#include "app/DataFiles.h"
#include "app/DataWorkspace.h"
#include "app/DesktopTools.h"
#include "app/ShellFileOps.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "platform/Archive.h"
#include "platform/Services.h"
#include "platform/AtomicFile.h"

namespace qel::app {

using platform::MsgButtons;
using platform::MsgIcon;

// ---- network ----------------------------------------------------------------------

namespace {

// Fetches names relative to one site with Qt's network manager. It refuses any non-https address
// or redirect, and aborts a download that grows past its limit.
class NetworkUpdateSource final : public UpdateSource {
public:
    explicit NetworkUpdateSource(QUrl site) : m_site(std::move(site)) {
        if (!m_site.path().endsWith(QLatin1Char('/'))) m_site.setPath(m_site.path() + QLatin1Char('/'));
    }

    void fetch(const QString& name, qint64 limit, Done done) override {
        const QUrl url = m_site.resolved(QUrl(name));
        if (url.scheme() != QLatin1String("https")) {
            done({{}, QStringLiteral("not an https:// address")});
            return;
        }
        QNetworkRequest request(url);
        // Redirects are user-verified: each hop waits for redirectAllowed, which the redirected
        // handler emits only for https targets and aborts otherwise.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(10);
        request.setTransferTimeout(kUpdateStallMs);
        // The manager owns the reply: a source destroyed first takes it,
        // and its connections, along.
        QNetworkReply* reply = m_manager.get(request);
        // Shared between the size checks and the finished handler, so that an abort caused by size
        // is reported as too large rather than as a network error.
        auto tooLarge = std::make_shared<bool>(false);
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
            if (to.scheme() == QLatin1String("https"))
                emit reply->redirectAllowed();
            else
                reply->abort();
        });
        // Aborts once, when the declared length or the bytes received so far pass limit. The flag
        // keeps a second abort from being issued.
        const auto checkSize = [reply, limit, tooLarge](qint64 size) {
            if (size > limit && !*tooLarge) {
                *tooLarge = true;
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, checkSize] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid()) checkSize(length.toLongLong());
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [checkSize](qint64 received, qint64) { checkSize(received); });
        QObject::connect(reply, &QNetworkReply::finished, reply,
                         [reply, name, limit, tooLarge, done = std::move(done)]() mutable {
                             UpdateFetch out;
                             if (*tooLarge)
                                 out.error = QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(limit);
                             else if (reply->error() != QNetworkReply::NoError)
                                 out.error = reply->errorString();
                             else {
                                 out.bytes = reply->readAll();
                                 // A last check on the bytes actually read, in case neither the
                                 // header nor a progress signal passed the limit.
                                 if (out.bytes.size() > limit) {
                                     out.bytes.clear();
                                     out.error = QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(limit);
                                 }
                             }
                             reply->deleteLater();
                             // done may end the source and this connection with it: it goes last,
                             // from the stack.
                             const Done call = std::move(done);
                             call(out);
                         });
    }

private:
    QUrl m_site;
    QNetworkAccessManager m_manager;
};

}  // namespace

std::unique_ptr<UpdateSource> makeNetworkUpdateSource(const QUrl& site) {
    return std::make_unique<NetworkUpdateSource>(site);
}

// The environment variable, when set and not empty, wins over the UpdateSite profile setting; both
// are trimmed before use.
QString updateSiteAddress() {
    const QString env = qEnvironmentVariable("QEL2022_UPDATE_SITE");
    if (!env.isEmpty()) return env.trimmed();
    return profileValue(QStringLiteral("UpdateSite")).toString().trimmed();
}

// ---- the page ------------------------------------------------------------------------

QString updatePageDate(const QByteArray& page, const char* marker) {
    // Returns the eight characters right after the first occurrence of marker, but only when all
    // are digits and they parse as a yyyyMMdd date. A 13th month or a 30th of February gives
    // empty, and so does a marker found at offset 0.
    const QByteArray m(marker);
    const qsizetype at = page.indexOf(m);
    if (at <= 0) return {};  // missing, or at the very start (taken as missing)
    const QByteArray date = page.mid(at + m.size(), 8);
    if (date.size() != 8) return {};
    for (char c : date)
        if (c < '0' || c > '9') return {};
    const QString text = QString::fromLatin1(date);
    if (!QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid()) return {};
    return text;
}

// Expects 64 hex digits followed by ']' right after the marker. They are returned lower-cased so
// that they compare equal to QByteArray::toHex output; any other shape gives empty.
QByteArray updatePagePriceChecksum(const QByteArray& page) {
    const QByteArray m(kPriceChecksumMarker);
    const qsizetype at = page.indexOf(m);
    if (at < 0) return {};
    const QByteArray hex = page.mid(at + m.size(), 65);
    if (hex.size() != 65 || hex.at(64) != ']') return {};
    for (int i = 0; i < 64; ++i) {
        const char c = hex.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return {};
    }
    return hex.left(64).toLower();
}

bool isInstallableMaterialFile(const QByteArray& bytes) {
    // The first four bytes, read little-endian, are the file version. It must lie between 1 and
    // kMaterialFileVersion inclusive.
    if (bytes.size() < 4) return false;
    // The version comes first: none of this program's versions, no file to install.
    const std::int32_t version = qFromLittleEndian<std::int32_t>(bytes.constData());
    if (version < 1 || version > kMaterialFileVersion) return false;
    // Its own read context: nothing of the file in use is touched.
    CMaterialDoc doc;
    doc.setFileVersions(FileVersions::current());
    // The bytes are parsed in full, and an ArchiveError while reading refuses the file.
    try {
        doc.fromBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } catch (const ArchiveError&) {
        return false;
    }
    return true;
}

// ---- the check -----------------------------------------------------------------------

namespace {

// Deletes the two installer names and the price package from the Download folder when they are
// present; a failed delete is not reported.
void removeLeftovers(const QString& download) {
    for (const char* name : {"QEL2022Prices.msi", "QEL2022Exe.msi", kPricePackageName}) {
        const QString path = download + QLatin1String(name);
        if (QFile::exists(path)) shellDelete(path);
    }
}

bool writeFile(const QString& path, const QByteArray& bytes) { return writeFileAtomically(path, bytes); }

// Declined lets the check go on to the program date, while Installed and Failed end it.
enum class PriceStep { Declined, Installed, Failed };

// Mirrors the user's materials, writes everything, backs up and replaces
// QELMat.dat, and only then records the date. Any failure before the
// replacement leaves the old file and no date.
PriceStep installPrices(CDataWorkspace& ws, const QString& package, const QString& date) {
    const shell::DataFolders& folders = ws.folders();
    auto* materials = ws.document<CMaterialDoc>(DataFileKind::Material);
    auto* copies = ws.document<CMaterialCustDoc>(DataFileKind::MaterialCust);
    COrderDoc* orders = ws.orders();
    // All three documents must be loaded; otherwise nothing is changed.
    if (!materials || !copies || !orders) return PriceStep::Failed;

    mirrorUserMaterials(*materials, *copies, folders.material, folders.custMat);
    if (ws.hooks.clearOrderLogonId) ws.hooks.clearOrderLogonId(ws);
    // The user's edits, including the mirrored materials, are saved before the material file is
    // touched. A failed save stops here.
    if (!ws.saveOpenDocuments()) return PriceStep::Failed;  // its message is shown

    const QString target = folders.material + QLatin1String(dataFileName(DataFileKind::Material));
    // The current material file is copied to the Backup folder under a name stamped with the
    // current time. If that copy fails, the install stops before replacing anything.
    if (QFile::exists(target)) {
        const QString backup = folders.backup + QStringLiteral("QELMat-") +
                               QLocale::c().toString(platform::now(), QStringLiteral("yyyy-MM-dd-HHmmss")) +
                               QStringLiteral(".dat");
        if (shellCopy(target, backup) != kShellOk) {
            platform::messageBox(QStringLiteral("Cannot back up %1 to %2.\nThe prices were not updated.!!!")
                                     .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(backup)),
                                 MsgButtons::Ok, MsgIcon::Error);
            return PriceStep::Failed;
        }
    }
    QString error;
    if (!replaceFileWith(package, target, &error)) {
        platform::messageBox(QStringLiteral("Cannot replace %1.\n%2\nThe prices were not updated.!!!")
                                 .arg(QDir::toNativeSeparators(target), error),
                             MsgButtons::Ok, MsgIcon::Error);
        return PriceStep::Failed;
    }
    // The installed date is set and saved only after the replacement has succeeded.
    orders->installedPriceDate = date;
    ws.saveDocumentNow(DataFileKind::Order);
    // The material document in memory is the old one: it must never be
    // written over the new file. The order file's lock goes with the close.
    ws.setTerminate();
    ws.close();
    return PriceStep::Installed;
}

// The package fetched: verified, kept in the Download folder, then offered.
PriceStep offerPrices(CDataWorkspace& ws, const UpdateFetch& fetched, const QByteArray& page, const QString& date) {
    // Needs orders() to be non-null; packageFetched checks this before calling.
    COrderDoc& orders = *ws.orders();
    const QString package = ws.folders().download + QLatin1String(kPricePackageName);
    if (!fetched.ok()) {
        platform::messageBox(QStringLiteral("%1 : File not found on QEL website").arg(QLatin1String(kPricePackageName)));
        return PriceStep::Declined;
    }
    // The package is kept only when the page carries a checksum, the SHA-256 of the bytes in hex
    // equals it, and the bytes parse as a material file. Otherwise any copy already in Download is
    // removed and nothing changes.
    const QByteArray expected = updatePagePriceChecksum(page);
    const bool matches = !expected.isEmpty() &&
                         QCryptographicHash::hash(fetched.bytes, QCryptographicHash::Sha256).toHex() == expected &&
                         isInstallableMaterialFile(fetched.bytes);
    if (!matches || !writeFile(package, fetched.bytes)) {
        if (QFile::exists(package)) QFile::remove(package);
        platform::messageBox(QStringLiteral("QEL2022Prices : the downloaded file does not match the update page. "
                                            "Nothing was changed.!!!"),
                             MsgButtons::Ok, MsgIcon::Warning);
        return PriceStep::Declined;
    }
    // A price date that the user chose to skip is not asked about again.
    if (date == orders.skippedPriceDate) return PriceStep::Declined;
    if (platform::askYesNo(QStringLiteral("Do you want to update the Prices in the system ??\n\n"
                                          "If you press 'Yes'\nQEL will close and prices will be updated.!!")))
        return installPrices(ws, package, date);
    // Answering No to the update and then Yes here records the date, so these prices are not
    // offered again. Answering No to both questions asks again at the next check.
    if (platform::askYesNo(QStringLiteral("Do you want to skip the current price update?")))
        orders.skippedPriceDate = date;
    return PriceStep::Declined;
}

}  // namespace

UpdateCheck::UpdateCheck(CDataWorkspace& ws, bool onDemand, Finished finished)
    : m_ws(ws), m_onDemand(onDemand), m_finished(std::move(finished)) {}

UpdateCheck::~UpdateCheck() = default;

// begin may finish the check synchronously, so the finished callback can run before start returns
// the check to its caller.
std::unique_ptr<UpdateCheck> UpdateCheck::start(CDataWorkspace& ws, bool onDemand, Finished finished,
                                                const UpdateSourceFactory& factory) {
    std::unique_ptr<UpdateCheck> check(new UpdateCheck(ws, onDemand, std::move(finished)));
    check->begin(factory);
    return check;
}

void UpdateCheck::finish(UpdateOutcome outcome) {
    // The owner may end this check from its callback: nothing of it is touched after.
    const Finished call = std::move(m_finished);
    if (call) call(outcome);
}

void UpdateCheck::begin(const UpdateSourceFactory& factory) {
    // The dates belong to this installation: never read from or written
    // into another machine's shared order file.
    if (m_ws.orderFolderSwitched()) {
        if (m_onDemand)
            platform::messageBox(QStringLiteral("Switch back to this machine's order folder first.!!!"),
                                 MsgButtons::Ok, MsgIcon::Warning);
        return finish(UpdateOutcome::NotRun);
    }
    const QString address = updateSiteAddress();
    if (address.isEmpty()) {
        if (m_onDemand) platform::messageBox(QStringLiteral("No update site is set.!!!"));
        return finish(UpdateOutcome::NotRun);
    }
    // Parsed in StrictMode. A site that is invalid, not https, or without a host shows a warning
    // even on a background check.
    const QUrl site(address, QUrl::StrictMode);
    if (!site.isValid() || site.scheme() != QLatin1String("https") || site.host().isEmpty()) {
        platform::messageBox(QStringLiteral("The update site must be an https:// address.!!!"), MsgButtons::Ok,
                             MsgIcon::Warning);
        return finish(UpdateOutcome::NotRun);
    }
    COrderDoc* orders = m_ws.orders();
    if (!orders) return finish(UpdateOutcome::NotRun);

    // Both stored program dates are raised to a fixed floor value when they are older. yyyyMMdd
    // strings compare as text in date order.
    for (QString* date : {&orders->installedProgramDate, &orders->skippedProgramDate})
        if (*date < QLatin1String("20220310")) *date = QStringLiteral("20220312");

    m_source = factory ? factory(site) : makeNetworkUpdateSource(site);
    // Without a source, the page step runs with a failed fetch and so reports the site as
    // unreachable.
    if (!m_source) return pageFetched({{}, QStringLiteral("-")});
    // The callbacks capture this, so the check must stay alive while a fetch is pending.
    m_source->fetch(QLatin1String(kUpdatePageName), kUpdatePageLimit,
                    [this](const UpdateFetch& page) { pageFetched(page); });
}

void UpdateCheck::pageFetched(const UpdateFetch& page) {
    const QString download = m_ws.folders().download;
    COrderDoc* orders = m_ws.orders();
    // A failed page fetch, or an order document that is no longer loaded, shows the unreachable
    // message and ends the check.
    if (!page.ok() || !orders) {
        platform::messageBox(QStringLiteral("Cannot get to Website\nCheck Internet access or Antivirus.!!!"),
                             MsgButtons::Ok, MsgIcon::Warning);
        removeLeftovers(download);
        return finish(UpdateOutcome::Unreachable);
    }
    m_page = page.bytes;
    writeFile(download + QLatin1String(kUpdatePageCopy), m_page);  // kept for a look; not needed

    m_priceDate = updatePageDate(m_page, kPriceMarker);
    // When the page has no price date, or one not later than the installed date, the package is
    // not fetched.
    if (m_priceDate.isEmpty() || m_priceDate <= orders->installedPriceDate) return afterPrices();
    m_source->fetch(QLatin1String(kPricePackageSiteName), kUpdatePackageLimit,
                    [this](const UpdateFetch& package) { packageFetched(package); });
}

void UpdateCheck::packageFetched(const UpdateFetch& package) {
    if (!m_ws.orders()) return finish(UpdateOutcome::NotRun);
    // Installed ends the check without removing leftovers; Failed removes them; Declined goes on
    // to the program date.
    switch (offerPrices(m_ws, package, m_page, m_priceDate)) {
        case PriceStep::Installed:
            return finish(UpdateOutcome::PricesInstalled);
        case PriceStep::Failed:
            removeLeftovers(m_ws.folders().download);
            return finish(UpdateOutcome::InstallFailed);
        case PriceStep::Declined:
            return afterPrices();
    }
}

void UpdateCheck::afterPrices() {
    COrderDoc* orders = m_ws.orders();
    const QString programDate = updatePageDate(m_page, kProgramMarker);
    // A newer program is only announced, never downloaded. It is announced only when its date is
    // later than both the installed date and the skipped date.
    if (orders && !programDate.isEmpty() && programDate > orders->installedProgramDate &&
        programDate > orders->skippedProgramDate) {
        platform::messageBox(QStringLiteral("A newer QEL2022 (%1) is available from the update site.\n"
                                            "Install it the way this copy was installed.!!")
                                 .arg(programDate),
                             MsgButtons::Ok, MsgIcon::Information);
        if (platform::askYesNo(QStringLiteral("Do you want to skip the current exe update?")))
            orders->skippedProgramDate = programDate;
    }
    // Reached on every path through afterPrices, so the page copy and any package are removed
    // before finishing.
    removeLeftovers(m_ws.folders().download);
    finish(UpdateOutcome::Checked);
}

}  // namespace qel::app
