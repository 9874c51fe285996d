/*
 * Builds the order list, edits orders inside the order file in use, and moves orders to or from a
 * second order file. The list functions turn a COrderDoc into filtered, counted and sorted
 * OrderRow values. The in-file functions add, copy, delete and re-status orders, leaving
 * doc.currentOrderNumber on the order last touched. OtherOrderFile wraps a second file:
 * openForWriting claims its lock before reading it, while openForReading only reads it. Orders
 * leave the file in use through moveOrders, which copies them into the target, writes the target,
 * reads it back if asked, and only then changes the source. OrderManagement gets folders and
 * identities from the user, then goes through moveToFolder and moveAndSave; switchTo replaces the
 * document in use only after the new file passes its checks.
 */
#include "orders/OrderManagement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "data/CompanyDoc.h"
#include "data/OrderFamilies.h"
#include "data/PictureFile.h"
#include "platform/FileVersions.h"
#include "platform/LeadingVersion.h"
#include "platform/Services.h"
#include "shell/DataFolders.h"
#include "shell/Workspace.h"

namespace qel::orders {
namespace {

using platform::messageBox;
using platform::MsgButtons;
using platform::MsgIcon;

const QString kOrderFileName = QStringLiteral("QELOrd.dat");
const QString kCannotOpenOther = QStringLiteral("Cannot open Archive Order file.!!!");
const QString kCannotSwitch = QStringLiteral("Cannot switch to that Order file.!!!");
const QString kSameAsInUse = QStringLiteral("Order file same as currently open Orders file.!!");
const QString kNoFolder = QStringLiteral("No Data Folder selected, Current path will be used.!!!");

// Separators are turned into '/', the folder gets its trailing separator, and the fixed file name
// is appended, so every order file path is spelled the same way before sameFile compares it.
QString orderFileIn(const QString& folder) { return shell::withSeparator(QDir::fromNativeSeparators(folder)) + kOrderFileName; }

// The user message for an order file written by a newer version, naming that version.
QString incompatible(std::int32_t version) { return newerFileMessage(qel::kOrderFile.name, version); }

// The message for a second file that could not be opened; a refusal has
// already said why.
void reportOpenFailure(OtherOrderFile::Failure failure, std::int32_t newer, const QString& otherwise) {
    // Refused stays silent here because the claim has already told the user. Newer shows the
    // file's version. Missing, Unreadable and Unwritable all show the caller's own text.
    switch (failure) {
        case OtherOrderFile::Failure::None:
        case OtherOrderFile::Failure::Refused:
            return;
        case OtherOrderFile::Failure::Newer:
            messageBox(incompatible(newer), MsgButtons::Ok, MsgIcon::Error);
            return;
        default:
            messageBox(otherwise, MsgButtons::Ok, MsgIcon::Error);
    }
}

}  // namespace

// Both picture names of the item are tried. When pictureFile gives an empty path nothing is
// removed for that name, and a failed remove is ignored.
void deleteItemPictures(const CT9Object& item, const QString& orderFolder) {
    for (const QString& name : {item.pictureName, item.secondPictureName}) {
        const QString path = pictureFile(orderFolder, name);
        if (!path.isEmpty()) QFile::remove(path);
    }
}

// ---- the order list ---------------------------------------------------------------

int orderItemCount(const COrderObject& order, bool designItemsOnly) {
    // Summed wide: quantities typed into many items must not overflow the sum.
    long long total = 0;
    // Design items are summed first, so that with designItemsOnly the family lists are never
    // visited.
    order.designItems.map.forEachRecord([&](const QString&, const CT9Object& i) { total += i.quantity; });
    if (designItemsOnly) return static_cast<int>(total);
    // Each family's list adds its item quantities to the same wide total.
    forEachFamilyList(order, [&](auto, const auto& items) {
        items.map.forEachRecord([&](const QString&, const CFamilyOrderItem& i) { total += i.quantity; });
    });
    return static_cast<int>(total);
}

bool matchesFilter(const COrderObject& order, const QString& filter) {
    // An empty filter matches every order.
    if (filter.isEmpty()) return true;
    // Lower-casing both sides makes the match case-blind: the filter "smi" matches the customer
    // "SMITH".
    const QString f = filter.toLower();
    return order.customerName.toLower().contains(f) || order.orderReference.toLower().contains(f);
}

std::vector<OrderRow> orderRows(const COrderDoc& doc, ListMode mode, const QString& filter) {
    std::vector<OrderRow> rows;
    // The copy-archive list ignores the filter and always shows every order.
    const bool filtered = mode != ListMode::CopyArchive && !filter.isEmpty();
    // Rows come out in the map's key order, and orders the filter rejects are skipped.
    for (const auto& [key, order] : doc.orders.map.inKeyOrder()) {
        if (filtered && !matchesFilter(*order, filter)) continue;
        OrderRow r;
        r.key = key;
        r.customerName = order->customerName;
        r.reference = order->orderReference;
        r.date = order->orderDate;
        r.status = order->status;
        // The colour is shown only when colourOverride is nonzero; otherwise the row keeps an
        // empty string.
        if (order->colourOverride) r.overridingColour = order->overallColour;
        // In copy-archive mode only design-item quantities are counted.
        r.items = orderItemCount(*order, mode == ListMode::CopyArchive);
        r.customerNote = order->customerNote;
        r.reportNote = order->reportNote;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Only the load list warns. The total is taken over the given rows, so a filtered list can stay
// under the limit while the whole file is over it.
QString itemWarning(const std::vector<OrderRow>& rows, ListMode mode) {
    if (mode != ListMode::Load) return {};
    long long total = 0;
    for (const OrderRow& r : rows) total += r.items;
    // The limit itself is allowed: a total of 3750 gives no warning, and 3751 does.
    if (total <= kOrderItemLimit) return {};
    return QStringLiteral("You have to archive your orders NOW before continuing!!! \nMemory consumption to high - %1")
        .arg(total);
}

// For each position i, every later row that sorts before it is swapped in, so position i ends up
// holding the first remaining name. Ascending B, A, C: comparing B with A swaps them to give A, B,
// C, and then no more swaps happen. The compare is case-sensitive by code unit, so "Zed" sorts
// before "adam".
void exchangeSortByName(std::vector<OrderRow>& rows, bool ascending) {
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const int c = QString::compare(rows[i].customerName, rows[j].customerName, Qt::CaseSensitive);
            if (ascending ? c > 0 : c < 0) std::swap(rows[i], rows[j]);
        }
}

// ---- orders within the file in use ------------------------------------------------

QString nextOrderNumber(const COrderDoc& doc) { return QString::number(static_cast<long long>(doc.orders.counter) + 1); }

// The order is filled from the dialog values, and its colour override is forced off even if
// fillNewOrder set it.
QString addNewOrder(COrderDoc& doc, const NewOrderValues& values) {
    auto order = std::make_unique<COrderObject>();
    fillNewOrder(values, *order);
    order->colourOverride = 0;
    // The key comes from doc.orders.add, and that key is returned and made current.
    const QString key = doc.orders.add(std::move(order));
    doc.currentOrderNumber = key;
    return key;
}

QString copyOrderFrom(COrderDoc& doc, const COrderObject& source, const QString& sourceFolder,
                      const QString& orderFolder) {
    // The search starts at counter + 1 and steps past any key already in use. With the counter at
    // 7 and "8" already present, the copy is stored as "9".
    QString key = nextOrderNumber(doc);
    while (doc.orders.map.contains(key)) key = QString::number(key.toLongLong() + 1);
    // copyOrder copies the record under the new key and copies its pictures from sourceFolder to
    // orderFolder.
    doc.orders.add(copyOrder(source, key, sourceFolder, orderFolder));
    doc.currentOrderNumber = key;
    return key;
}

// A copy inside the same file, so its pictures are copied within one folder. An unknown key
// returns an empty string and adds nothing.
QString copyOrderWithin(COrderDoc& doc, const QString& key, const QString& orderFolder) {
    const COrderObject* source = doc.orders.map.get(key);
    if (!source) return {};
    return copyOrderFrom(doc, *source, orderFolder, orderFolder);
}

// An unknown key changes nothing, not even the current order number.
void markAsOrder(COrderDoc& doc, const QString& key) {
    COrderObject* order = doc.orders.map.get(key);
    if (!order) return;
    doc.currentOrderNumber = key;
    order->status = QStringLiteral("Order");
}

// Unknown keys are skipped. Pictures are removed while the record still exists, because their
// names are read from its design items.
void deleteOrders(COrderDoc& doc, const QStringList& keys, const QString& orderFolder) {
    for (const QString& key : keys) {
        COrderObject* order = doc.orders.map.get(key);
        if (!order) continue;
        // The current order number is cleared when its order goes. The counter is not lowered, so
        // a deleted number is not given out again by nextOrderNumber.
        if (doc.currentOrderNumber == key) doc.currentOrderNumber.clear();
        order->designItems.map.forEachRecord(
            [&](const QString&, const CT9Object& item) { deleteItemPictures(item, orderFolder); });
        // The record goes last, after its pictures.
        doc.orders.map.remove(key);
    }
}

// InitMergeOrdersList is called before the keys are appended in the order given. Duplicate keys
// are appended as they come.
void chooseMergeOrders(COrderDoc& doc, const QStringList& keys) {
    doc.InitMergeOrdersList();
    for (const QString& k : keys) doc.mergeList.push_back(k);
}

// Only an exact "Quotation" or "Order" gets the suffix. A status that already says "Order -
// Switch" comes back unchanged, so repeated moves never stack suffixes.
QString switchedStatus(const QString& status) {
    if (status == QLatin1String("Quotation")) return QStringLiteral("Quotation - Switch");
    if (status == QLatin1String("Order")) return QStringLiteral("Order - Switch");
    return status;
}

// Matches exactly like switchedStatus, so an already archived status is left as it is.
QString archivedStatus(const QString& status) {
    if (status == QLatin1String("Quotation")) return QStringLiteral("Quotation - Archive");
    if (status == QLatin1String("Order")) return QStringLiteral("Order - Archive");
    return status;
}

// ---- a second order file ------------------------------------------------------------

bool readOrderFile(COrderDoc& doc, const QString& path, const FileVersions& beside) {
    // A newer file is refused before anything of it is read.
    if (auto v = leadingVersion(path); v && *v > kOrderFileVersion) return false;
    // Its records read against its own version; the files in use keep theirs.
    doc.deleteContents();
    // The versions of the files in use are set before open, so the records of other kinds inside
    // this file are read against them.
    doc.setFileVersions(beside);
    doc.setPath(path);
    // When open fails the document is emptied again, so the caller never holds a half-read file.
    if (!doc.open()) {
        doc.deleteContents();
        return false;
    }
    return true;
}

// The folder is normalised here, so folder() and every path built from it use '/' and end in a
// separator.
OtherOrderFile::OtherOrderFile(const QString& folder, const FileVersions& beside)
    : m_beside(beside), m_folder(shell::withSeparator(QDir::fromNativeSeparators(folder))) {
    m_doc.setFileVersions(beside);
}

std::unique_ptr<OtherOrderFile> OtherOrderFile::openForWriting(const QString& folder, Start start,
                                                               const FileVersions& beside, Failure* failure,
                                                               std::int32_t* newerVersion) {
    // A local Failure lets callers pass null for failure, and every path below can still write to
    // it.
    Failure dummy;
    if (!failure) failure = &dummy;
    *failure = Failure::None;
    // The constructor is private, so the object is made with new rather than make_unique.
    std::unique_ptr<OtherOrderFile> file(new OtherOrderFile(folder, beside));
    const QString path = file->m_folder + kOrderFileName;
    const QFileInfo info(path);
    // Only Start::Existing insists that the file is already on disk.
    if (start == Start::Existing && !info.exists()) {
        *failure = Failure::Missing;
        return nullptr;
    }
    // The claim both takes the lock and reads the file header when there is one.
    Claim claim = claimOrderFile(path);
    // A refusal is kept separate from other claim failures, so the caller can stay silent for it.
    // Every other failure counts as Unwritable.
    if (claim.outcome != Claim::Taken) {
        *failure = claim.outcome == Claim::Refused ? Failure::Refused : Failure::Unwritable;
        return nullptr;
    }
    // From here on the lock belongs to file, so each early return below drops the file and its
    // lock together.
    file->m_lock = std::move(claim.lock);
    file->m_doc.setPath(path);
    // A missing or zero-length file starts as an empty document, and only a file with content is
    // read.
    if (info.exists() && info.size() > 0) {
        // A file with content but no header that can be read is Unreadable.
        if (!claim.header) {
            *failure = Failure::Unreadable;
            return nullptr;
        }
        // A newer file is refused before any of it is read, and its version is passed back for the
        // message.
        if (claim.header->version > kOrderFileVersion) {
            *failure = Failure::Newer;
            if (newerVersion) *newerVersion = claim.header->version;
            return nullptr;
        }
        if (!readOrderFile(file->m_doc, path, beside)) {
            *failure = Failure::Unreadable;
            return nullptr;
        }
    }
    return file;
}

// Takes no lock, so another user can still hold the file while it is read.
std::unique_ptr<OtherOrderFile> OtherOrderFile::openForReading(const QString& folder, const FileVersions& beside,
                                                               Failure* failure, std::int32_t* newerVersion) {
    Failure dummy;
    if (!failure) failure = &dummy;
    *failure = Failure::None;
    std::unique_ptr<OtherOrderFile> file(new OtherOrderFile(folder, beside));
    const QString path = file->m_folder + kOrderFileName;
    // A file opened only for reading must already exist.
    if (!QFileInfo::exists(path)) {
        *failure = Failure::Missing;
        return nullptr;
    }
    // The version is checked here so Newer can be reported apart from Unreadable; readOrderFile
    // alone would return false for both.
    if (auto v = leadingVersion(path); v && *v > kOrderFileVersion) {
        *failure = Failure::Newer;
        if (newerVersion) *newerVersion = *v;
        return nullptr;
    }
    if (!readOrderFile(file->m_doc, path, beside)) {
        *failure = Failure::Unreadable;
        return nullptr;
    }
    return file;
}

bool OtherOrderFile::write(QString* error) { return m_doc.save(error); }

// A fresh document is read from disk, so the check uses what was written and not m_doc in memory.
// It fails as soon as one key is missing.
bool OtherOrderFile::readBack(const QStringList& keys) const {
    COrderDoc check;
    if (!readOrderFile(check, m_doc.path(), m_beside)) return false;
    for (const QString& k : keys)
        if (!check.orders.map.contains(k)) return false;
    return true;
}

// ---- the one move between order files -----------------------------------------------

MoveResult moveOrders(COrderDoc& source, const QString& sourceFolder, const QStringList& keys,
                      OtherOrderFile& target, const MovePlan& plan) {
    MoveResult result;
    COrderDoc& t = target.doc();
    // The counter and current number before the move, restored if the write fails.
    const std::int32_t oldCounter = t.orders.counter;
    const QString oldCurrent = t.currentOrderNumber;
    std::vector<std::pair<QString, QString>> moved;  // source key, target key
    // Target records that moved orders overwrote, so they can be put back.
    std::vector<std::pair<QString, std::unique_ptr<CObject>>> replaced;  // put back when the write fails

    for (const QString& key : keys) {
        const COrderObject* order = source.orders.map.get(key);
        // A key missing from the source is skipped and does not appear in targetKeys.
        if (!order) continue;
        QString newKey;
        // With the target counter at 12 and "13" already taken, the order becomes "14". The next
        // order starts from the counter that this one has raised.
        if (plan.numbering == MovePlan::Numbering::Next) {
            long long n = static_cast<long long>(t.orders.counter) + 1;
            while (t.orders.map.contains(QString::number(n))) ++n;
            newKey = QString::number(n);
        } else {
            // The source number is kept, and any target order already under it is overwritten.
            newKey = key;
        }
        auto copy = copyOrder(*order, newKey, sourceFolder, target.folder());
        // The prefix goes before whatever report note the copy already has.
        if (plan.notePrefix)
            copy->reportNote = QStringLiteral("Original Order Number = ") + key + QStringLiteral(" \n") +
                               QStringLiteral("Logon id = ") + plan.logonId + copy->reportNote;
        // An existing record under this key is kept for undoTarget.
        if (auto old = t.orders.map.take(newKey)) replaced.emplace_back(newKey, std::move(*old));
        t.orders.map.insert(newKey, std::move(copy));
        t.currentOrderNumber = newKey;
        // The counter never goes down, whatever order the keys come in.
        t.orders.counter = std::max<std::int32_t>(t.orders.counter, static_cast<std::int32_t>(newKey.toLongLong()));
        moved.emplace_back(key, newKey);
        result.targetKeys << newKey;
    }

    // Moved keys are removed before the overwritten records are put back, because those records
    // share the moved keys.
    auto undoTarget = [&] {
        for (const auto& m : moved) t.orders.map.remove(m.second);
        for (auto& [key, record] : replaced) t.orders.map.set(key, std::move(record));
        t.orders.counter = oldCounter;
        t.currentOrderNumber = oldCurrent;
    };
    QString error;
    // When the write fails the target returns to its earlier state in memory, and the source has
    // not been touched.
    if (!target.write(&error)) {
        undoTarget();
        result.error = error + QStringLiteral(".!!!");
        return result;
    }
    // When the read-back fails the target stays written, but the source is left unchanged and ok
    // stays false.
    if (plan.readBack && !target.readBack(result.targetKeys)) {
        result.error = QStringLiteral("%1 could not be read back; the orders stay here.!!!")
                           .arg(QDir::toNativeSeparators(target.path()));
        return result;
    }

    // The target holds them: only now does the source change.
    for (const auto& [key, newKey] : moved) {
        COrderObject* order = source.orders.map.get(key);
        if (!order) continue;
        switch (plan.sourceChange) {
            case MovePlan::SourceChange::None:
                break;
            case MovePlan::SourceChange::Switched:
                order->status = switchedStatus(order->status);
                break;
            case MovePlan::SourceChange::Archived:
                order->status = archivedStatus(order->status);
                break;
            case MovePlan::SourceChange::Removed: {
                if (source.currentOrderNumber == key) source.currentOrderNumber.clear();
                // The copied order is looked up in the target, because its picture names are the
                // ones in the target folder.
                const COrderObject* copy = t.orders.map.get(newKey);
                order->designItems.map.forEachRecord([&](const QString& itemKey, const CT9Object& item) {
                    // Items are paired with their copies by item key, and an item with no copy
                    // keeps its pictures.
                    const CT9Object* copied = copy ? copy->designItems.map.get(itemKey) : nullptr;
                    if (!copied) return;
                    const QString pairs[2][2] = {{item.pictureName, copied->pictureName},
                                                 {item.secondPictureName, copied->secondPictureName}};
                    for (const auto& p : pairs) {
                        const QString from = pictureFile(sourceFolder, p[0]);
                        const QString to = pictureFile(target.folder(), p[1]);
                        // Kept unless its copy is really there.
                        if (from.isEmpty() || to.isEmpty()) continue;
                        const QFileInfo copyInfo(to), sourceInfo(from);
                        // A picture is removed only when the copy is a file of the same size as
                        // the original.
                        if (!copyInfo.isFile() || copyInfo.size() != sourceInfo.size()) continue;
                        QFile::remove(from);
                    }
                });
                // The source record is removed only after its pictures have been handled.
                source.orders.map.remove(key);
                break;
            }
        }
    }
    // ok is set only after the target was written, read back if asked, and the source changed.
    result.ok = true;
    return result;
}

// ---- the commands ----------------------------------------------------------------------

bool sameFile(const QString& a, const QString& b) {
    // Canonical paths exist only for files that are on disk. When both exist, links and "." or
    // ".." parts resolve to the same text.
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    // When either file is missing, cleaned absolute paths are compared instead: "a/./QELOrd.dat"
    // and "a/QELOrd.dat" then match.
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

OrderManagement::OrderManagement(shell::Workspace& workspace, OrderPrompts prompts)
    : m_ws(workspace), m_prompts(std::move(prompts)) {}

// May be null when no order document is open, and each command checks for that.
COrderDoc* OrderManagement::doc() const { return m_ws.orders(); }

QString OrderManagement::orderFolder() const { return m_ws.folders().order; }

// The folder is joined straight to the file name, so it must already end with its separator, as
// switchTo stores it.
QString OrderManagement::orderFileInUse() const { return m_ws.folders().order + kOrderFileName; }

QString OrderManagement::switchFolder() const {
    const CCompanyDoc* company = m_ws.company();
    // Without a company document the default folder is used. The stored text is mapped against the
    // data root before it is normalised.
    const QString stored = company ? company->orderFolder : kDefaultOrderFolder;
    return shell::withSeparator(QDir::fromNativeSeparators(shell::mapStoredPath(stored, m_ws.folders().root)));
}

bool OrderManagement::switchFolderIsRootOrderFolder() const {
    return sameFile(switchFolder(), shell::DataFolders::under(m_ws.folders().root).order);
}

bool OrderManagement::sameFileAsInUse(const QString& file) const { return sameFile(file, orderFileInUse()); }

void OrderManagement::afterSourceChange() { m_ws.requestSave(DataFileKind::Order); }

// While switched, the orders go back to the data root's own order folder without an identity
// check, and their prefix carries an empty logon id.
bool OrderManagement::sendToSwitch(const QStringList& keys, bool notePrefix) {
    COrderDoc* d = doc();
    if (!d || keys.isEmpty()) return false;
    QString folder, logonId;
    if (m_ws.orderFolderSwitched()) {
        folder = shell::DataFolders::under(m_ws.folders().root).order;
    } else {
        logonId = currentIdentity();
        if (m_prompts.confirmLogonId && !m_prompts.confirmLogonId(logonId)) return false;
        folder = switchFolder();
    }
    // Sending to the file in use is refused before any file is opened.
    if (sameFileAsInUse(orderFileIn(folder))) {
        messageBox(kSameAsInUse, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    MovePlan plan;
    plan.sourceChange = MovePlan::SourceChange::Switched;
    plan.notePrefix = notePrefix;
    plan.logonId = logonId;
    // The target file is created if it is missing and read if it exists.
    return moveToFolder(*d, keys, folder, OtherOrderFile::Start::ExistingOrNew, plan);
}

bool OrderManagement::moveToFolder(COrderDoc& d, const QStringList& keys, const QString& folder,
                                   OtherOrderFile::Start start, const MovePlan& plan) {
    OtherOrderFile::Failure failure;
    std::int32_t newer = 0;
    auto target = OtherOrderFile::openForWriting(folder, start, m_ws.versions(), &failure, &newer);
    if (!target) {
        // Every failure reaches the user here except a refusal, which was already reported.
        reportOpenFailure(failure, newer, kCannotOpenOther);
        return false;
    }
    return moveAndSave(d, keys, *target, plan);
}

bool OrderManagement::moveAndSave(COrderDoc& d, const QStringList& keys, OtherOrderFile& target,
                                  const MovePlan& plan) {
    // The source pictures are taken from the Order folder in use.
    const MoveResult r = moveOrders(d, orderFolder(), keys, target, plan);
    if (!r.ok) {
        messageBox(r.error, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // The save of the file in use is requested only after a successful move.
    afterSourceChange();
    return true;
}

QString OrderManagement::referenceProblem(const QString& reference) {
    const QString r = reference.trimmed();
    if (r.isEmpty()) return QStringLiteral("Enter a Folder Reference.!!!");
    // A lone "." is rejected here along with anything that is not a bare file name.
    if (!isBareFileName(r) || r == QLatin1String("."))
        return QStringLiteral("The Folder Reference must be one folder name, without \\ / : .. or control "
                              "characters.!!!");
    return {};
}

QString OrderManagement::createReferenceFolder(const QString& reference) {
    // The check runs again, because this public method can be called without
    // askNewReferenceFolder.
    if (!referenceProblem(reference).isEmpty()) return {};
    // The C locale keeps the month abbreviation independent of the user's language.
    const QString stamp = QLocale::c().toString(platform::now(), QStringLiteral("-ddMMMyyyy-HHmmss"));
    const QString archive = m_ws.folders().archive;
    // The archive folder is joined directly to the reference and the timestamp.
    const QString path = shell::withSeparator(archive + reference.trimmed() + stamp);
    if (!QDir().mkpath(path)) return {};
    // Made where it was meant to be, and nowhere else.
    const QString made = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(archive).canonicalFilePath();
    if (made.isEmpty() || root.isEmpty() || QFileInfo(made).path() != root) return {};
    return path;
}

bool OrderManagement::exportOrders(const QStringList& keys) {
    COrderDoc* d = doc();
    if (!d || keys.isEmpty()) return false;
    QString folder, logonId;
    OtherOrderFile::Start start = OtherOrderFile::Start::ExistingOrNew;
    // A new folder starts a new file and asks for no identity, so its note prefix carries an empty
    // logon id.
    if (platform::askYesNo(QStringLiteral("Do you want to create new folder ?"))) {
        folder = askNewReferenceFolder(kCannotOpenOther);
        if (folder.isEmpty()) return false;
        start = OtherOrderFile::Start::New;
    } else {
        folder = platform::pickers().folder(QStringLiteral("Export to another Folder"), m_ws.folders().archive);
        if (folder.trimmed().isEmpty()) {
            messageBox(QStringLiteral("No Data Folder selected.!!!"), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        // A folder picked by hand is checked against the file in use before the identity is
        // confirmed.
        if (sameFileAsInUse(orderFileIn(folder))) {
            messageBox(kSameAsInUse, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        logonId = currentIdentity();
        if (m_prompts.confirmLogonId && !m_prompts.confirmLogonId(logonId)) return false;
    }
    MovePlan plan;
    plan.sourceChange = MovePlan::SourceChange::Archived;
    plan.notePrefix = true;
    plan.logonId = logonId;
    return moveToFolder(*d, keys, folder, start, plan);
}

QString OrderManagement::askNewReferenceFolder(const QString& cannotCreate) {
    // Without an askReference prompt the result is empty, and the method returns silently, just as
    // on cancel.
    const QString reference =
        m_prompts.askReference ? m_prompts.askReference(QStringLiteral("Folder Reference")) : QString();
    if (reference.trimmed().isEmpty()) return {};
    if (const QString problem = referenceProblem(reference); !problem.isEmpty()) {
        messageBox(problem, MsgButtons::Ok, MsgIcon::Warning);
        return {};
    }
    const QString folder = createReferenceFolder(reference);
    if (folder.isEmpty()) {
        messageBox(cannotCreate, MsgButtons::Ok, MsgIcon::Error);
        return {};
    }
    // The created path is shown with native separators.
    messageBox(QStringLiteral("Path created : ") + QDir::toNativeSeparators(folder));
    return folder;
}

std::unique_ptr<OtherOrderFile> OrderManagement::createArchive() {
    const QString cannot = QStringLiteral("Cannot create archive order file.!!!");
    const QString folder = askNewReferenceFolder(cannot);
    if (folder.isEmpty()) return nullptr;
    OtherOrderFile::Failure failure;
    // The file starts new, and its lock stays with the returned object until the archive is
    // finished.
    auto archive = OtherOrderFile::openForWriting(folder, OtherOrderFile::Start::New, m_ws.versions(), &failure);
    if (!archive) {
        // A refusal was already reported by the claim, so only other failures show the message.
        if (failure != OtherOrderFile::Failure::Refused) messageBox(cannot, MsgButtons::Ok, MsgIcon::Error);
        return nullptr;
    }
    return archive;
}

bool OrderManagement::archiveOrders(OtherOrderFile& archive, const QStringList& keys) {
    COrderDoc* d = doc();
    if (!d || keys.isEmpty()) return false;
    MovePlan plan;
    // Archived orders keep their numbers, leave the source, and are read back first.
    plan.numbering = MovePlan::Numbering::Same;
    plan.sourceChange = MovePlan::SourceChange::Removed;
    plan.readBack = true;
    return moveAndSave(*d, keys, archive, plan);
}

std::unique_ptr<OtherOrderFile> OrderManagement::openArchiveToCopyFrom() {
    const QString folder = platform::pickers().folder(QStringLiteral("Copy Order from Archive"), m_ws.folders().archive);
    if (folder.trimmed().isEmpty()) {
        messageBox(kNoFolder, MsgButtons::Ok, MsgIcon::Warning);
        return nullptr;
    }
    if (sameFileAsInUse(orderFileIn(folder))) {
        messageBox(QStringLiteral("Archive file same as currently open Orders file.!!"), MsgButtons::Ok,
                   MsgIcon::Warning);
        return nullptr;
    }
    OtherOrderFile::Failure failure;
    std::int32_t newer = 0;
    // Opened only for reading: no lock is taken and the file must already exist.
    auto archive = OtherOrderFile::openForReading(folder, m_ws.versions(), &failure, &newer);
    if (!archive) reportOpenFailure(failure, newer, kCannotOpenOther);
    return archive;
}

bool OrderManagement::switchOrderFolder() {
    // While switched, this goes back to the data root's own folder without asking for identity and
    // with no logon id.
    if (m_ws.orderFolderSwitched()) return switchTo(shell::DataFolders::under(m_ws.folders().root).order, QString());
    const QString id = currentIdentity();
    if (m_prompts.confirmLogonId && !m_prompts.confirmLogonId(id)) return false;
    return switchTo(switchFolder(), id);
}

// The identity is confirmed before the folder is picked, and the file must already exist; switchTo
// repeats its own checks.
bool OrderManagement::selectDifferentOrderFolder() {
    const QString id = currentIdentity();
    if (m_prompts.confirmLogonId && !m_prompts.confirmLogonId(id)) return false;
    const QString folder =
        platform::pickers().folder(QStringLiteral("Select Different Order Folder"), m_ws.folders().archive);
    if (folder.trimmed().isEmpty()) {
        messageBox(kNoFolder, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    const QString file = orderFileIn(folder);
    if (sameFileAsInUse(file)) {
        messageBox(kSameAsInUse, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!QFileInfo::exists(file)) {
        messageBox(QStringLiteral("Order file does not exists.!!"), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return switchTo(folder, id);
}

bool OrderManagement::switchTo(const QString& folderIn, const QString& takenId) {
    // The folder is normalised so that both the stored folder and the file path end with exactly
    // one separator.
    const QString folder = shell::withSeparator(QDir::fromNativeSeparators(folderIn));
    const QString path = folder + kOrderFileName;
    if (sameFileAsInUse(path)) {
        messageBox(kSameAsInUse, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // Probe the new file before anything is left.
    if (!QFileInfo::exists(path)) {
        messageBox(kCannotSwitch, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    Claim claim = claimOrderFile(path);
    // A refusal was already reported by the claim.
    if (claim.outcome == Claim::Refused) return false;
    if (claim.outcome == Claim::Failed) {
        messageBox(kCannotSwitch, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (claim.header && claim.header->version > kOrderFileVersion) {
        messageBox(incompatible(claim.header->version), MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // An empty file with no header is allowed through; a file with content but no header that can
    // be read is not.
    if (!claim.header && QFileInfo(path).size() > 0) {
        messageBox(kCannotSwitch, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }

    // The file in use is left written and still locked.
    if (COrderDoc* current = doc()) current->logonId.clear();
    // When saving the file in use fails, the switch stops before the new document is made.
    if (m_ws.document(DataFileKind::Order) && !m_ws.saveDocumentNow(DataFileKind::Order)) return false;

    std::unique_ptr<CDocument> next = m_ws.makeOrderDocument();
    if (!next) return false;
    next->setPath(path);
    next->setFileVersions(m_ws.versions());
    if (!next->open()) {
        // Still on the file in use, which was never closed.
        messageBox(kCannotSwitch, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // The confirmed identity is stored only when the new document is an order document.
    if (auto* o = dynamic_cast<COrderDoc*>(next.get())) o->logonId = takenId;
    // The new document is put in place before its lock is adopted, so the old file's lock is held
    // until the old document is gone.
    m_ws.replaceOrderDocument(std::move(next));
    m_ws.adoptOrderLock(std::move(claim.lock));  // the old file's lock goes now
    m_ws.setOrderFolder(folder);
    // Saving at once writes the new logon id into the file just taken.
    m_ws.saveDocumentNow(DataFileKind::Order);
    m_ws.setGeneralTitle();
    return true;
}

}  // namespace qel::orders
