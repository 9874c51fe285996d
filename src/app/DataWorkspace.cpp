#include "app/DataWorkspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <memory>

#include "app/CommandTable.h"
#include "app/ShellFileOps.h"
#include "app/StartUpBackup.h"
#include "app/SystemCategories.h"
#include "data/CompanyDoc.h"
#include "data/LibraryDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"
#include "orders/OrderFileLock.h"
#include "platform/AtomicFile.h"
#include "platform/LongWork.h"
#include "platform/Services.h"
#include "reports/CompanyHeader.h"
#include "reports/ReportTemplates.h"

namespace qel::app {
namespace {

using platform::messageBox;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr DataFileKind kOpenOrder[] = {DataFileKind::Company, DataFileKind::Material, DataFileKind::MaterialCust,
                                       DataFileKind::System,  DataFileKind::Order,    DataFileKind::Library};
constexpr DataFileKind kSaveOrder[] = {DataFileKind::Company, DataFileKind::Material, DataFileKind::MaterialCust,
                                       DataFileKind::Order,   DataFileKind::Library,  DataFileKind::System};
constexpr DataFileKind kCloseOrder[] = {DataFileKind::Company,      DataFileKind::Library, DataFileKind::Material,
                                        DataFileKind::MaterialCust, DataFileKind::Order,   DataFileKind::System};

constexpr qint64 kBackupKeepSeconds = 691200;  // 8 days
const QString kBackupStampFormat = QStringLiteral("yyyy-MM-dd-HHmmss");

// Same folder, the time in the name, never an existing name.
QString asideName(const QString& path) {
    const QFileInfo info(path);
    const QString stamp = QLocale::c().toString(platform::now(), kBackupStampFormat);
    const QString base =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-unreadable-") + stamp;
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = base + ext;
    for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = base + QStringLiteral("-%1").arg(n) + ext;
    return candidate;
}

bool isInside(const QString& file, const QString& folder) {
    const QString f = QFileInfo(file).canonicalFilePath();
    const QString d = QFileInfo(folder).canonicalFilePath();
    return !f.isEmpty() && !d.isEmpty() && QFileInfo(f).isFile() && f.startsWith(d + QLatin1Char('/'));
}

}  // namespace

CDataWorkspace::CDataWorkspace(QString root, DocumentFactory factory)
    : m_factory(factory ? std::move(factory) : DocumentFactory(&makeDocument)), m_rootSetting(std::move(root)) {
    // Nobody holds the order file once this program has closed it.
    hooks.clearOrderLogonId = [](CDataWorkspace& ws) {
        if (COrderDoc* o = ws.orders()) o->logonId.clear();
    };
    // Users' own materials come back from their copy when the material file
    // was replaced by one without them.
    hooks.afterCustomerMaterialOpened = [](CDataWorkspace& ws) {
        auto* db = ws.document<CMaterialDoc>(DataFileKind::Material);
        auto* copies = ws.document<CMaterialCustDoc>(DataFileKind::MaterialCust);
        if (db && copies) mergeUserMaterials(*db, *copies, ws.folders().custMat, ws.folders().material);
    };
    hooks.afterSystemOpened = [](CDataWorkspace& ws) {
        if (auto* systems = ws.document<CSystemDoc>(DataFileKind::System))
            updateSystemCategoryData(*systems, ws.folders().material, ws.folders().system);
    };
}

CDataWorkspace::~CDataWorkspace() {
    // The backup's worker may still report to the timer owner: it ends first.
    m_backup.reset();
    cancelTimers();
}

CCompanyDoc* CDataWorkspace::company() const { return document<CCompanyDoc>(DataFileKind::Company); }

QString CDataWorkspace::folderOf(DataFileKind kind) const { return m_folders.*dataFile(kind).folder; }

void CDataWorkspace::setOrderFolder(const QString& folder) {
    m_folders.order = shell::withSeparator(QDir::fromNativeSeparators(folder));
}

QString CDataWorkspace::rootOrderFile() const {
    return shell::DataFolders::under(m_folders.root).order + QLatin1String(dataFileName(DataFileKind::Order));
}

bool CDataWorkspace::orderFolderSwitched() const {
    const QString inUse = m_folders.order + QLatin1String(dataFileName(DataFileKind::Order));
    const QString root = rootOrderFile();
    if (inUse == root) return false;
    // The same file however it is spelled.
    const QString a = QFileInfo(inUse).canonicalFilePath(), b = QFileInfo(root).canonicalFilePath();
    return a.isEmpty() || a != b;
}

void CDataWorkspace::adoptOrderLock(std::unique_ptr<orders::OrderFileLock> lock) { m_orderLock = std::move(lock); }

std::unique_ptr<CDocument> CDataWorkspace::replaceOrderDocument(std::unique_ptr<CDocument> doc) {
    std::unique_ptr<CDocument> old = std::move(m_docs[index(DataFileKind::Order)]);
    if (doc) m_versions.order = doc->fileVersions().order;
    m_docs[index(DataFileKind::Order)] = std::move(doc);
    updateServices();
    return old;
}

bool CDataWorkspace::claimRootOrderFile() {
    m_orderLock.reset();
    orders::Claim claim = orders::claimOrderFile(rootOrderFile());
    if (claim.outcome == orders::Claim::Refused) return false;
    // A folder where no lock can be made (read-only media) is still read;
    // its file cannot be written there either.
    m_orderLock = std::move(claim.lock);
    return true;
}

// ---- start-up -----------------------------------------------------------------

void announceNewerFile(const NewerFile& refusal) { messageBox(refusal.message(), MsgButtons::Ok, MsgIcon::Error); }

bool CDataWorkspace::checkAndCreateFolders() {
    m_newerFile.reset();
    if (m_rootSetting.trimmed().isEmpty()) m_rootSetting = shell::defaultDataRoot();
    m_folders = shell::DataFolders::under(m_rootSetting);
    // Nobody else may be working on this order file; a program refused here
    // touches none of the files (not even another program's save in progress).
    QDir().mkpath(m_folders.order);
    if (!claimRootOrderFile()) {
        setTerminate();
        return false;
    }
    // A folder that cannot be made shows up when its document cannot be started.
    QDir().mkpath(m_folders.bareRoot());
    for (const QString* f : {&m_folders.company, &m_folders.system, &m_folders.library, &m_folders.material,
                             &m_folders.custMat, &m_folders.order, &m_folders.reports, &m_folders.excel,
                             &m_folders.archive, &m_folders.backup, &m_folders.download})
        QDir().mkpath(*f);
    // Templates of the installation that the Reports folder lacks; a
    // user's edited template is never replaced.
    installReportTemplates(m_folders.reports);
    setGeneralTitle();

    const QString backupName = backupFileName(platform::now());
    m_lastBackup.clear();
    // A new installation has no order file yet: nothing to back up, and no
    // reason to greet the user with an error.
    const QString orderFile = m_folders.order + QLatin1String(dataFileName(DataFileKind::Order));
    finishStartUpBackup();  // the last start's, when Browse opens another root
    unsigned backupResult = kShellOk;
    if (QFileInfo::exists(orderFile)) {
        // Copied and synced in the background: writing a large file goes
        // at the disk's pace, and nothing waits for it. The file is opened
        // here, first: an unreadable order file moved aside meanwhile is
        // still the file backed up. The tidy never deletes the backup being
        // taken.
        m_lastBackup = backupName;
        auto source = std::make_shared<QFile>(orderFile);
        if (!source->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            backupResult = kShellReadFailed;
        } else {
            // A copy that fails later is reported from this thread once it is known.
            m_backup = std::make_unique<StartUpBackup>(source, m_folders.backup + backupName, [this] {
                QMetaObject::invokeMethod(&m_timerOwner, [this] { finishStartUpBackup(false); }, Qt::QueuedConnection);
            });
        }
    }
    tidyBackupFolder();
    removeStrayTemporaryFiles();

    const bool opened = openDocuments();
    if (m_backup) backupResult = m_backup->started();
    if (backupResult != kShellOk) {
        m_backup.reset();
        showShellResult(backupResult);
        m_lastBackup.clear();
    }
    return opened;
}

unsigned CDataWorkspace::finishStartUpBackup(bool wait) {
    if (!m_backup || (!wait && !m_backup->isDone())) return kShellOk;
    const unsigned result = m_backup->done();
    m_backup.reset();
    return showShellResult(result);
}

void CDataWorkspace::removeStrayTemporaryFiles() {
    for (const DataFileRow& row : dataFiles())
        removeAbandonedTemporaries(QDir(m_folders.*row.folder).filePath(QLatin1String(row.fileName)));
    // And what a start-up backup cut short left, never this start's own.
    const QDir backups(m_folders.backup);
    for (const QFileInfo& e : backups.entryInfoList({QStringLiteral("QELOrd-*.dat.??????")},
                                                    QDir::Files | QDir::Hidden | QDir::CaseSensitive)) {
        if (e.isSymLink() || !StartUpBackup::isStrayTemporaryName(e.fileName())) continue;
        if (!m_lastBackup.isEmpty() && e.fileName().startsWith(m_lastBackup + QLatin1Char('.'))) continue;
        removeAbandonedTemporary(e.filePath());
    }
}

bool CDataWorkspace::openDocuments() {
    for (DataFileKind kind : kOpenOrder) {
        if (!openOne(kind)) {
            // A newer file is its caller's to announce; the program ends on it.
            if (!m_newerFile)
                messageBox(QLatin1String(dataFile(kind).terminationMessage), MsgButtons::Ok, MsgIcon::Error);
            setTerminate();
            cancelTimers();
            closeOpenDocuments();
            return false;
        }
        updateServices();
        if (kind == DataFileKind::MaterialCust && hooks.afterCustomerMaterialOpened)
            hooks.afterCustomerMaterialOpened(*this);
        if (kind == DataFileKind::System && hooks.afterSystemOpened) hooks.afterSystemOpened(*this);
    }
    platform::timers().start(&m_timerOwner, IDT_STARTUP_CHECK, 1, [this] {
        if (hooks.updateCheck) hooks.updateCheck(*this);
    });
    return true;
}

bool CDataWorkspace::openReadOnly(QString* error) {
    m_newerFile.reset();
    if (m_rootSetting.trimmed().isEmpty()) m_rootSetting = shell::defaultDataRoot();
    m_folders = shell::DataFolders::under(m_rootSetting);
    for (DataFileKind kind : kOpenOrder) {
        const QString path = folderOf(kind) + QLatin1String(dataFileName(kind));
        if (const VersionedFile* versioned = dataFile(kind).versioned) m_versions.*versioned->held = versioned->written;
        std::unique_ptr<CDocument> doc = m_factory(kind);
        doc->setPath(path);
        doc->setFileVersions(m_versions);
        QString why;
        if (QFileInfo::exists(path) && !doc->open(&why)) {
            m_newerFile = doc->newerFile();
            if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
            closeOpenDocuments();
            return false;
        }
        m_versions = doc->fileVersions();
        m_docs[index(kind)] = std::move(doc);
        updateServices();
    }
    return true;
}

bool CDataWorkspace::openOne(DataFileKind kind) {
    const QString path = folderOf(kind) + QLatin1String(dataFileName(kind));
    const VersionedFile* versioned = dataFile(kind).versioned;
    // A file opened empty, or of zero length, reads nothing that sets its
    // version: its records (here and in the other files) follow the layout
    // this program writes, not a value left from another data root.
    if (versioned) m_versions.*versioned->held = versioned->written;

    std::unique_ptr<CDocument> doc = m_factory(kind);
    m_docs[index(kind)].reset();
    doc->setPath(path);
    doc->setFileVersions(m_versions);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!startEmpty(kind, *doc)) return false;
    } else {
        QString error;
        if (!doc->open(&error)) {
            // A newer file is no damage: it stays where it is, and nothing opens.
            if (doc->newerFile()) {
                m_newerFile = doc->newerFile();
                return false;
            }
            // Never write over a file that could not be read: move it aside.
            const QString aside = asideName(path);
            if (!QFile::rename(path, aside)) {
                messageBox(QStringLiteral("%1\n\nThe file could not be moved aside either; it is left as it is.!!!")
                               .arg(error),
                           MsgButtons::Ok, MsgIcon::Error);
                return false;
            }
            messageBox(QStringLiteral("%1\n\nThe file was moved to\n%2\nand an empty %3 takes its place.!!!")
                           .arg(error, QDir::toNativeSeparators(aside), QLatin1String(dataFileName(kind))),
                       MsgButtons::Ok, MsgIcon::Error);
            if (!startEmpty(kind, *doc)) return false;
        }
    }
    // The file's own version, as its header gave it, for the files read after it.
    m_versions = doc->fileVersions();
    m_docs[index(kind)] = std::move(doc);
    return true;
}

bool CDataWorkspace::startEmpty(DataFileKind kind, CDocument& doc) {
    // Records read before a fault do not stay.
    doc.deleteContents();
    if (const VersionedFile* versioned = dataFile(kind).versioned) m_versions.*versioned->held = versioned->written;
    doc.setFileVersions(m_versions);
    // The file is written at the first save; without a folder to write it
    // into the document cannot be started.
    const QFileInfo folder(folderOf(kind));
    return folder.isDir() && folder.isWritable();
}

// ---- saving -------------------------------------------------------------------

bool CDataWorkspace::saveNow(DataFileKind kind) {
    CDocument* doc = document(kind);
    if (!doc) return true;
    // Written on a worker (an order file of a few hundred items is tens of
    // megabytes) while the window waits live; Cancel leaves the old file and
    // the records in memory, which the next save writes.
    QString error;
    try {
        if (platform::longWork(QStringLiteral("Saving %1...").arg(QLatin1String(dataFileName(kind))),
                               [&] { return doc->save(&error); }))
            return true;
    } catch (const platform::WorkCancelled&) {
        return false;
    }
    messageBox(error + QStringLiteral(".!!!"), MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void CDataWorkspace::deferSave(DataFileKind kind, int timerId) {
    // Requests before the timer fires give one write.
    platform::timers().start(&m_timerOwner, timerId, 1, [this, kind] { saveNow(kind); });
}

void CDataWorkspace::requestSave(DataFileKind kind) {
    if (const int timer = dataFile(kind).saveTimer)
        deferSave(kind, timer);
    else
        saveNow(kind);
}

bool CDataWorkspace::saveOpenDocuments() {
    bool all = true;
    for (DataFileKind kind : kSaveOrder) all = saveNow(kind) && all;
    return all;
}

void CDataWorkspace::closeOpenDocuments() {
    for (DataFileKind kind : kCloseOrder) m_docs[index(kind)].reset();
    // The order file is left: others may have it now.
    m_orderLock.reset();
    updateServices();
}

void CDataWorkspace::updateServices() {
    TakeoffSources src;
    src.company = document<CCompanyDoc>(DataFileKind::Company);
    src.materials = document<CMaterialDoc>(DataFileKind::Material);
    src.customerMaterials = document<CMaterialCustDoc>(DataFileKind::MaterialCust);
    src.systems = document<CSystemDoc>(DataFileKind::System);
    src.orders = document<COrderDoc>(DataFileKind::Order);
    src.library = document<CLibraryDoc>(DataFileKind::Library);
    src.materialFolder = m_folders.material;
    src.custMatFolder = m_folders.custMat;
    src.picturesFolder = m_folders.pictures;
    src.systemFolder = m_folders.system;
    m_services.setSources(std::move(src));
}

COrderDoc* CDataWorkspace::orders() const { return document<COrderDoc>(DataFileKind::Order); }

QString CDataWorkspace::currentOrderKey() const {
    const COrderDoc* o = orders();
    return o ? o->currentOrderNumber : QString();
}

void CDataWorkspace::setCurrentOrderKey(const QString& key) {
    if (COrderDoc* o = orders()) o->currentOrderNumber = key;
}

void CDataWorkspace::cancelTimers() {
    for (int id : {IDT_STARTUP_CHECK, IDT_RESTORE_TITLE}) platform::timers().cancel(&m_timerOwner, id);
    for (const DataFileRow& row : dataFiles())
        if (row.saveTimer) platform::timers().cancel(&m_timerOwner, row.saveTimer);
}

void CDataWorkspace::clearLogonId() {
    if (hooks.clearOrderLogonId && document(DataFileKind::Order)) hooks.clearOrderLogonId(*this);
}

bool CDataWorkspace::close(bool evenIfUnsaved) {
    if (!terminating()) {
        clearLogonId();
        if (!saveOpenDocuments() && !evenIfUnsaved) return false;
    }
    cancelTimers();
    closeOpenDocuments();
    return true;
}

// ---- backups ------------------------------------------------------------------

QString CDataWorkspace::backupFileName(const QDateTime& when) {
    return QStringLiteral("QELOrd-") + QLocale::c().toString(when, kBackupStampFormat) + QStringLiteral(".dat");
}

void CDataWorkspace::tidyBackupFolder() {
    const QDateTime cutoff = platform::now().addSecs(-kBackupKeepSeconds);
    const QDir dir(m_folders.backup);
    for (const QFileInfo& e : dir.entryInfoList({QStringLiteral("QELOrd-*.dat")}, QDir::Files | QDir::Hidden)) {
        if (e.fileName() == m_lastBackup) continue;
        // A backup ages from when it was written. Its name is only a label:
        // a renamed or hand-made backup, or one taken under a wrong clock,
        // names another day.
        if (e.lastModified() <= cutoff) backupDeleteFile(e.filePath());
    }
}

void CDataWorkspace::backupFolders() {
    const QString stamp = QLocale::c().toString(platform::now(), QStringLiteral("-ddMMM-HHmmss"));
    backupFolderCopy(m_folders.order + QStringLiteral("*.*"), m_folders.backup + QStringLiteral("Order") + stamp);
    backupFolderCopy(m_folders.system + QStringLiteral("*.*"), m_folders.backup + QStringLiteral("System") + stamp);
    backupFolderCopy(m_folders.material + QStringLiteral("*.*"), m_folders.backup + QStringLiteral("Material") + stamp);
}

void CDataWorkspace::openBackupFolderPath() {
    const QStringList files =
        platform::pickers().openFiles(QStringLiteral("Open Backup Folder Path"), m_folders.backup, QString());
    if (files.isEmpty()) return;
    for (const QString& f : files) {
        if (!isInside(f, m_folders.backup)) {
            messageBox(QStringLiteral("Only files in the Backup folder can be deleted here.!!!\n%1")
                           .arg(QDir::toNativeSeparators(f)),
                       MsgButtons::Ok, MsgIcon::Warning);
            return;
        }
    }
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return;
    for (const QString& f : files) backupDeleteFile(f);
}

bool CDataWorkspace::restoreOrderFile() {
    const QStringList files = platform::pickers().openFiles(QStringLiteral("Restore Order File"), m_folders.backup,
                                                            QStringLiteral("Order files (*.dat);;All files (*)"));
    if (files.isEmpty()) return false;
    const QString chosen = files.first();
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return false;

    // Only a file that loads as an order file may replace it.
    const auto version = leadingVersion(chosen);
    if (version && *version > kOrderFileVersion) {
        messageBox(newerFileMessage(kOrderFile.name, *version), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    bool loads = version && *version >= 1;
    if (loads) {
        if (std::unique_ptr<CDocument> probe = m_factory(DataFileKind::Order)) {
            // Read beside the open files; what it reads changes nothing here.
            probe->setFileVersions(m_versions);
            probe->setPath(chosen);
            loads = probe->open();
        }
    }
    if (!loads) {
        messageBox(QStringLiteral("%1 is not an Order file.!!!").arg(QDir::toNativeSeparators(chosen)), MsgButtons::Ok,
                   MsgIcon::Error);
        return false;
    }

    // Always the data root's own file, never a shared one switched to, and
    // only under that file's lock.
    const QString target = rootOrderFile();
    std::unique_ptr<orders::OrderFileLock> rootLock;
    if (orderFolderSwitched()) {
        orders::Claim claim = orders::claimOrderFile(target);
        if (claim.outcome == orders::Claim::Refused) return false;
        rootLock = std::move(claim.lock);
    }
    clearLogonId();
    if (!saveOpenDocuments()) return false;  // nothing replaced while data is unsaved
    cancelTimers();
    if (!rootLock) rootLock = std::move(m_orderLock);
    closeOpenDocuments();
    backupFolderCopy(chosen, target);
    rootLock.reset();
    // The program ends now and reads the restored file at its next start.
    setTerminate();
    return true;
}

// ---- Browse -------------------------------------------------------------------

bool CDataWorkspace::browse() {
    clearLogonId();
    // Unsaved data is never dropped: a file that cannot be written stops the switch.
    if (!saveOpenDocuments()) return true;
    cancelTimers();
    closeOpenDocuments();
    const QString chosen = platform::pickers().folder(QStringLiteral("Browse"), m_folders.archive);
    if (chosen.trimmed().isEmpty()) {
        messageBox(QStringLiteral("No Data Folder selected, Current path will be used.!!!"), MsgButtons::Ok,
                   MsgIcon::Warning);
        m_rootSetting = m_folders.bareRoot();
    } else {
        m_rootSetting = chosen;
    }
    return checkAndCreateFolders();
}

// ---- title --------------------------------------------------------------------

QString CDataWorkspace::generalTitle() const {
    QString title = QStringLiteral("QEL2022 - %1 - Order Path - %2")
                        .arg(QDir::toNativeSeparators(m_folders.root), QDir::toNativeSeparators(m_folders.order));
    // The order every report and the item list stand on, so it is never guessed.
    const COrderDoc* doc = orders();
    if (const COrderObject* o = doc && !doc->currentOrderNumber.isEmpty()
                                    ? doc->orders.map.get(doc->currentOrderNumber)
                                    : nullptr)
        title += QStringLiteral(" - Order No : %1 - Customer : %2").arg(doc->currentOrderNumber, o->customerName);
    return title;
}

void CDataWorkspace::setGeneralTitle() {
    if (hooks.titleChanged) hooks.titleChanged(generalTitle());
}

void CDataWorkspace::requestTitleRefresh() {
    platform::timers().start(&m_timerOwner, IDT_RESTORE_TITLE, 1, [this] { setGeneralTitle(); });
}

void CDataWorkspace::showTitle(const QString& title) {
    if (hooks.titleChanged) hooks.titleChanged(title);
}

void CDataWorkspace::companyChanged() {
    const CCompanyDoc* c = company();
    if (!c) return;
    // The header the reports print; the texts stay stored whatever happens to it.
    updateCompanyHeader(m_folders.reports, {c->companyName, c->address, c->telephone, c->email});
}

}  // namespace qel::app
