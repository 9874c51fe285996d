#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/DialogRules.h"
#include "data/OrderDoc.h"
#include "orders/OrderFileLock.h"

namespace qel::shell {
class Workspace;
}

namespace qel::orders {

// ---- the order list -------------------------------------------------------------

enum class ListMode { Load, Delete, CopyArchive, Archive };

struct OrderRow {
    QString key;
    QString customerName;
    QString reference;
    QString date;
    QString status;
    QString overridingColour;  // empty unless the order overrides its colour
    int items = 0;
    QString customerNote;
    QString reportNote;
};

// The quantities of every item of every family (design items only when asked).
int orderItemCount(const COrderObject& order, bool designItemsOnly = false);
// The lower-cased filter occurs in the lower-cased customer name or reference.
bool matchesFilter(const COrderObject& order, const QString& filter);
// The rows in key order ("1", "2", ... until all orders are found). The
// filter applies in every mode but copy-archive; copy-archive counts design
// items only.
std::vector<OrderRow> orderRows(const COrderDoc& doc, ListMode mode, const QString& filter = QString());

// More items than this in the load list and the user must archive first.
constexpr int kOrderItemLimit = 3750;
// The archive warning for these rows, or empty.
QString itemWarning(const std::vector<OrderRow>& rows, ListMode mode);

// The customer-name sort of the list: every pair i < j compared
// case-sensitively and exchanged when out of order. Equal names end in the
// order the exchanges leave them, which a stable sort would not give.
void exchangeSortByName(std::vector<OrderRow>& rows, bool ascending);

// ---- orders within the file in use ------------------------------------------------

// Last order number + 1 as text.
QString nextOrderNumber(const COrderDoc& doc);
// Stores a new order made from the new-order dialog's values under the next
// number, without an overriding colour, and makes it current.
QString addNewOrder(COrderDoc& doc, const NewOrderValues& values);
// The order copied under the next number with its pictures (same folder),
// made current. Empty when there is no such order.
QString copyOrderWithin(COrderDoc& doc, const QString& key, const QString& orderFolder);
// An order of another file copied in under the next number, its pictures
// from that file's folder into the Order folder; made current.
QString copyOrderFrom(COrderDoc& doc, const COrderObject& source, const QString& sourceFolder,
                      const QString& orderFolder);
// "Update Status to Order": current, status "Order".
void markAsOrder(COrderDoc& doc, const QString& key);
// Removes the orders and their design items' pictures from the Order
// folder; the current order number is cleared when its order goes. The
// counter stays.
void deleteOrders(COrderDoc& doc, const QStringList& keys, const QString& orderFolder);
// Removes a design item's two pictures from the Order folder (bare names only).
void deleteItemPictures(const CT9Object& item, const QString& orderFolder);
// The merge list becomes the keys in selection order (working data: as many
// as chosen).
void chooseMergeOrders(COrderDoc& doc, const QStringList& keys);

// "Quotation" -> "Quotation - Switch", "Order" -> "Order - Switch"; others stay.
QString switchedStatus(const QString& status);
// "Quotation" -> "Quotation - Archive", "Order" -> "Order - Archive"; others stay.
QString archivedStatus(const QString& status);

// ---- a second order file ------------------------------------------------------------

// An order file other than the one in use, open for one operation. One that
// will be written holds its lock; one only read (an archive copied from)
// takes none. Its orders are read against its own version, and the
// versions held for the files in use do not change.
class OtherOrderFile {
public:
    enum class Failure { None, Refused, Newer, Unreadable, Missing, Unwritable };

    // Existing: the file must be there. OrNew: a missing file starts empty;
    // an existing one that cannot be read or is newer is refused.
    enum class Start { Existing, ExistingOrNew, New };
    // beside: the versions of the files in use, which its records of the
    // other kinds (materials of the system file) are read against.
    static std::unique_ptr<OtherOrderFile> openForWriting(const QString& folder, Start start,
                                                          const FileVersions& beside, Failure* failure,
                                                          std::int32_t* newerVersion = nullptr);
    static std::unique_ptr<OtherOrderFile> openForReading(const QString& folder, const FileVersions& beside,
                                                          Failure* failure, std::int32_t* newerVersion = nullptr);

    COrderDoc& doc() { return m_doc; }
    // With its last separator.
    const QString& folder() const { return m_folder; }
    QString path() const { return m_doc.path(); }
    // Atomic write; the message on failure.
    bool write(QString* error);
    // Reads the written file again and finds every one of the keys in it.
    bool readBack(const QStringList& keys) const;
    // The lock goes with the file's new owner.
    std::unique_ptr<OrderFileLock> takeLock() { return std::move(m_lock); }

private:
    // Read against the versions of the files beside it.
    OtherOrderFile(const QString& folder, const FileVersions& beside);
    COrderDoc m_doc;
    FileVersions m_beside;
    QString m_folder;
    std::unique_ptr<OrderFileLock> m_lock;
};

// Reads an order file into doc under its own version, beside the versions
// of the files in use. False when it cannot be read (or is newer).
bool readOrderFile(COrderDoc& doc, const QString& path, const FileVersions& beside = FileVersions::current());

// ---- the one move between order files -----------------------------------------------

struct MovePlan {
    enum class Numbering { Next, Same };  // target counter + 1 each, or the source number
    enum class SourceChange { None, Switched, Archived, Removed };
    Numbering numbering = Numbering::Next;
    SourceChange sourceChange = SourceChange::None;
    bool notePrefix = false;  // "Original Order Number = ..." and "Logon id = ..." before the report note
    QString logonId;          // for that prefix
    bool readBack = false;    // an archive is read again before the source changes
};

struct MoveResult {
    bool ok = false;
    QString error;
    QStringList targetKeys;
};

// Copies the orders with their pictures into the target, writes the target
// atomically (reading it back when asked), and only then changes the source
// as the plan says. A failure leaves the source as it was. A picture is
// removed from sourceFolder only once its copy is in the target's folder.
MoveResult moveOrders(COrderDoc& source, const QString& sourceFolder, const QStringList& keys,
                      OtherOrderFile& target, const MovePlan& plan);

// ---- the commands that move orders or switch files -----------------------------------

// What the order commands ask the user, as widgets do it.
struct OrderPrompts {
    // The identity confirmation (CLogonIdDlg): true goes on.
    std::function<bool(const QString& identity)> confirmLogonId;
    // A folder reference (CReferenceDlg): empty when cancelled.
    std::function<QString(const QString& label)> askReference;
};

class OrderManagement {
public:
    OrderManagement(shell::Workspace& workspace, OrderPrompts prompts);

    COrderDoc* doc() const;
    QString orderFolder() const;
    QString orderFileInUse() const;
    // The switch folder of the company file, under this data root.
    QString switchFolder() const;
    // "Send to Switch Folder" is off while the switch folder is the data root's own.
    bool switchFolderIsRootOrderFolder() const;
    // The deferred save of the order file in use, after a change in memory.
    void requestOrderSave() { afterSourceChange(); }

    // The orders sent to the other order folder (the switch folder, or back
    // to the data root's own when switched). False when nothing was sent.
    bool sendToSwitch(const QStringList& keys, bool notePrefix);
    // "Export to another Folder".
    bool exportOrders(const QStringList& keys);
    // "Archive Selected Orders" before its list: the new archive file, or null.
    std::unique_ptr<OtherOrderFile> createArchive();
    // The orders moved into the archive.
    bool archiveOrders(OtherOrderFile& archive, const QStringList& keys);
    // "Copy Order from Archive" before its list: the archive, read only, or null.
    std::unique_ptr<OtherOrderFile> openArchiveToCopyFrom();

    // A typed folder reference: one folder name inside Archive, or the
    // message that refuses it.
    static QString referenceProblem(const QString& reference);
    // Archive folder + reference + "-%d%b%Y-%H%M%S", created; empty on failure.
    QString createReferenceFolder(const QString& reference);

    // "Switch Order Folder" and "Select Different Order Folder". The new
    // file is probed (lock, version, logon id) before the one in use is
    // left; a refusal or failure leaves the program on its own file.
    bool switchOrderFolder();
    bool selectDifferentOrderFolder();
    // Leaves the file in use for the order file in folder; takenId goes into it.
    bool switchTo(const QString& folder, const QString& takenId);

private:
    bool sameFileAsInUse(const QString& file) const;
    void afterSourceChange();
    // Opens the order file in folder for writing and moves the orders into it;
    // every failure is told to the user.
    bool moveToFolder(COrderDoc& d, const QStringList& keys, const QString& folder, OtherOrderFile::Start start,
                      const MovePlan& plan);
    // A folder reference asked for and its folder made inside Archive; empty
    // (the user told why) when none was given or it could not be made.
    QString askNewReferenceFolder(const QString& cannotCreate);
    bool moveAndSave(COrderDoc& d, const QStringList& keys, OtherOrderFile& target, const MovePlan& plan);

    shell::Workspace& m_ws;
    OrderPrompts m_prompts;
};

// Same file however it is spelled.
bool sameFile(const QString& a, const QString& b);

}  // namespace qel::orders
