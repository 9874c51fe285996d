#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace qel::app {

class CDataWorkspace;

// ---- the update site ---------------------------------------------------------

// Names on the site and in the Download folder.
inline constexpr const char* kUpdatePageName = "update.html";
inline constexpr const char* kUpdatePageCopy = "output.txt";
inline constexpr const char* kPricePackageSiteName = "qel2022prices.dat";
inline constexpr const char* kPricePackageName = "QEL2022Prices.dat";
// Markers of the page, each followed by a date "yyyyMMdd".
inline constexpr const char* kPriceMarker = "2022 Price File [";
inline constexpr const char* kProgramMarker = "2022 Exe File [";
// Followed by 64 hex digits and "]": the price package's SHA-256.
inline constexpr const char* kPriceChecksumMarker = "2022 Price File SHA256 [";

// Size limits of a transfer; a larger one fails.
constexpr qint64 kUpdatePageLimit = qint64{1} << 20;
constexpr qint64 kUpdatePackageLimit = qint64{100} << 20;
// A transfer that moves no data for this long fails.
constexpr int kUpdateStallMs = 30000;

struct UpdateFetch {
    QByteArray bytes;
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Gets named files of the update site, one at a time.
class UpdateSource {
public:
    using Done = std::function<void(const UpdateFetch&)>;
    virtual ~UpdateSource() = default;
    // Starts a transfer; done is called once with its result, at once or
    // later from the event loop. A source destroyed before then cancels the
    // transfer and never calls done.
    virtual void fetch(const QString& name, qint64 limit, Done done) = 0;
};
using UpdateSourceFactory = std::function<std::unique_ptr<UpdateSource>(const QUrl& site)>;

// Fetches over the network without waiting: the transfer runs in the
// event loop and done follows its end. Only https:// is fetched, redirects
// are followed only to https://, certificate errors fail the transfer.
std::unique_ptr<UpdateSource> makeNetworkUpdateSource(const QUrl& site);

// QEL2022_UPDATE_SITE when set, else the profile setting "UpdateSite".
QString updateSiteAddress();

// ---- the page ------------------------------------------------------------------

// The date after the first occurrence of the marker: 8 digits forming a
// date. Empty when the marker is missing, stands at the very start of the
// page, or is not followed by such a date.
QString updatePageDate(const QByteArray& page, const char* marker);
// The price package's checksum (64 lower-case hex digits); empty when none.
QByteArray updatePagePriceChecksum(const QByteArray& page);
// A material file of version 10 or lower that reads whole.
bool isInstallableMaterialFile(const QByteArray& bytes);

// ---- the check -------------------------------------------------------------------

enum class UpdateOutcome {
    NotRun,           // no site, a refused address, a switched order folder
    Unreachable,      // the page could not be fetched
    Checked,          // the page was read; dates may have changed in memory
    InstallFailed,    // new prices were accepted but could not be put in place
    PricesInstalled,  // the material file was replaced and the workspace closed: the program ends
};

// One update check, at start-up (onDemand false: silent without a site) or
// from "&Update Check". It goes on each time the site answers, from the
// event loop (no loop of its own): new prices are verified before anything
// is asked and installed with a backup of the old material file; a newer
// program is only announced. finished(outcome) is called once, at its end.
// Destroying it stops the check where it waits (its workspace must outlive
// it).
class UpdateCheck {
public:
    using Finished = std::function<void(UpdateOutcome)>;
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts a check; factory empty: makeNetworkUpdateSource. A check
    // with nothing to fetch has finished when this returns.
    static std::unique_ptr<UpdateCheck> start(CDataWorkspace& ws, bool onDemand, Finished finished,
                                              const UpdateSourceFactory& factory = {});

private:
    UpdateCheck(CDataWorkspace& ws, bool onDemand, Finished finished);
    void begin(const UpdateSourceFactory& factory);
    void pageFetched(const UpdateFetch& page);
    void packageFetched(const UpdateFetch& package);
    void afterPrices();
    void finish(UpdateOutcome outcome);

    CDataWorkspace& m_ws;
    bool m_onDemand;
    Finished m_finished;
    std::unique_ptr<UpdateSource> m_source;
    QByteArray m_page;
    QString m_priceDate;
};

}  // namespace qel::app
