#pragma once
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/DataFiles.h"
#include "platform/Document.h"
#include "shell/DataFolders.h"
#include "shell/Workspace.h"
#include "takeoff/TakeoffServices.h"

namespace qel::app {

class StartUpBackup;

// The program's answer to a data file newer than itself: the message
// ("<kind> Version <version> Incompatible!!!"), then the program ends
// through its normal exit with this code, saving nothing.
constexpr int kNewerFileExitCode = 18;
void announceNewerFile(const NewerFile& refusal);

// The program's data: the data root and its folders, the six documents,
// their deferred saves, the start-up backup and the folder commands. It has
// no window; the main window drives it and shows its title. The subsystems
// see it as a shell::Workspace.
class CDataWorkspace : public shell::Workspace {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>(DataFileKind)>;

    // Steps that later parts of the program fill in.
    struct Hooks {
        std::function<void(CDataWorkspace&)> afterCustomerMaterialOpened;  // merge the user's materials
        std::function<void(CDataWorkspace&)> afterSystemOpened;            // category pictures of the systems
        std::function<void(CDataWorkspace&)> clearOrderLogonId;            // before the order file is written at close
        std::function<void(CDataWorkspace&)> updateCheck;                  // once after start-up (timer 55)
        std::function<void(const QString&)> titleChanged;                  // the main window's title
    };

    // root empty: the default data root. factory empty: makeDocument.
    explicit CDataWorkspace(QString root = QString(), DocumentFactory factory = {});
    ~CDataWorkspace() override;
    CDataWorkspace(const CDataWorkspace&) = delete;
    CDataWorkspace& operator=(const CDataWorkspace&) = delete;

    Hooks hooks;

    // Builds the folder tree, backs up the order file, tidies old backups
    // and opens the six documents. False when a document can be neither
    // opened nor started (its message shown, terminate flag set): the
    // program must end without saving.
    bool checkAndCreateFolders();
    bool openDocuments();
    // For tools that only read: opens the six files of the root given at
    // construction without making folders, claiming, backing up, moving
    // aside, writing or copying anything (the start-up merges that copy
    // pictures are skipped). A missing file is an empty document; one that
    // cannot be read is an error (*error says which and why).
    bool openReadOnly(QString* error);

    // The save of any kind: the company file at once; the others one-shot
    // 1 ms after the request, each by its own timer (DataFileRow::saveTimer).
    void requestSave(DataFileKind kind) override;
    // Writes one document now; false when it could not be written (its message shown).
    bool saveDocumentNow(DataFileKind kind) override { return saveNow(kind); }
    // Redraws the company header picture of the reports from the company texts.
    void companyChanged() override;
    // Writes all six now: company, material, customer material, order,
    // library, system. False when one could not be written (its message shown).
    bool saveOpenDocuments();
    // Closes (forgets) them: company, library, material, customer material, order, system.
    void closeOpenDocuments();
    // End of the run: clear the logon id and write everything, unless the
    // terminate flag is set; then close the documents. When a file could not
    // be written the documents stay open and false comes back, unless
    // evenIfUnsaved.
    bool close(bool evenIfUnsaved = false);

    // Deletes order backups last written 8 days ago or earlier (the clock
    // seam's time); never the backup taken by this start.
    void tidyBackupFolder();
    // Removes what a save cut short left of the six documents: files named
    // exactly "<file name>.XXXXXX" (six letters or digits) beside them; and
    // the temporary files of start-up backups cut short, other than this
    // start's own; never one a running save still holds (a shared order
    // folder's other users).
    void removeStrayTemporaryFiles();
    // The start-up backup is copied, synced and renamed after start-up has
    // returned. Reports its failure ("Return Value : %X") once it has
    // ended, waiting for it when asked to; returns the result (0 also when
    // nothing is pending).
    unsigned finishStartUpBackup(bool wait = true);
    // The name of the start-up backup taken now.
    static QString backupFileName(const QDateTime& when);

    // File "Browse": write and close everything, pick a new root (or keep
    // this one) and open again. False when the program must end.
    bool browse();
    // "Backup Folders", "Open Backup Folder Path", "Restore Order File".
    void backupFolders();
    void openBackupFolderPath();
    // True when the order file was replaced: the program must end now.
    bool restoreOrderFile();

    // "QEL2022 - <data root> - Order Path - <Order folder>", then
    // " - Order No : <number> - Customer : <name>" while an order is loaded.
    QString generalTitle() const;
    void setGeneralTitle() override;
    // Timer 65: the title again, 1 ms from now.
    void requestTitleRefresh() override;
    // A dialog's own title, until the general one comes back.
    void showTitle(const QString& title) override;

    const shell::DataFolders& folders() const override { return m_folders; }
    // Order folder of the order file in use (it moves when the order folder is switched).
    void setOrderFolder(const QString& folder) override;
    // The data root's own order file, and whether another one is in use.
    QString rootOrderFile() const override;
    bool orderFolderSwitched() const override;

    // The lock of the order file in use, held from the moment the file is
    // claimed until it is left or closed.
    orders::OrderFileLock* orderLock() const { return m_orderLock.get(); }
    void adoptOrderLock(std::unique_ptr<orders::OrderFileLock> lock) override;
    // Puts another order document in use (the old one comes back), keeping
    // the services and the order file's version in step.
    std::unique_ptr<CDocument> replaceOrderDocument(std::unique_ptr<CDocument> doc) override;
    // A new, empty order document as this workspace makes them.
    std::unique_ptr<CDocument> makeOrderDocument() const override { return m_factory(DataFileKind::Order); }

    CDocument* document(DataFileKind kind) const override { return m_docs[index(kind)].get(); }
    using shell::Workspace::document;
    CCompanyDoc* company() const override;

    // The loaded order's number (kept by the order document); empty when none.
    QString currentOrderKey() const override;
    void setCurrentOrderKey(const QString& key);
    COrderDoc* orders() const override;

    // The take-off and geometry services over this workspace's documents
    // and folders; kept in step when documents are opened or closed.
    TakeoffServices& services() override { return m_services; }

    // The data root's own order file is claimed before any document opens:
    // false when someone else holds it (the program must end, nothing written).
    bool claimRootOrderFile();

    // The versions of the open material, system and order files: the read
    // context of the records of every file opened beside them.
    const FileVersions& versions() const override { return m_versions; }

    // The data file newer than this program that stopped the last opening
    // (start-up, Browse or a read-only opening); it was left as it is.
    const std::optional<NewerFile>& newerFile() const { return m_newerFile; }

    bool terminating() const { return m_terminate != 0; }
    void setTerminate() { m_terminate = 1; }

    // The owner of this workspace's timers (tests fire them by it).
    const QObject* timerOwner() const { return &m_timerOwner; }

private:
    static constexpr std::size_t kKinds = 6;
    static std::size_t index(DataFileKind kind) { return static_cast<std::size_t>(kind); }
    QString folderOf(DataFileKind kind) const;
    bool openOne(DataFileKind kind);
    bool startEmpty(DataFileKind kind, CDocument& doc);
    bool saveNow(DataFileKind kind);
    void clearLogonId();
    void deferSave(DataFileKind kind, int timerId);
    void cancelTimers();
    void updateServices();

    DocumentFactory m_factory;
    shell::DataFolders m_folders;
    QString m_rootSetting;  // the root as given, before the tree is built
    std::array<std::unique_ptr<CDocument>, kKinds> m_docs;
    std::unique_ptr<orders::OrderFileLock> m_orderLock;
    FileVersions m_versions;
    TakeoffServices m_services;
    QString m_lastBackup;  // file name of this start's backup
    std::unique_ptr<StartUpBackup> m_backup;  // its sync, while it runs
    int m_terminate = 0;
    std::optional<NewerFile> m_newerFile;
    QObject m_timerOwner;
};

}  // namespace qel::app
