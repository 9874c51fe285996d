#include "data/MaterialDoc.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

#include "data/FileStamp.h"
#include "data/PictureFile.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

namespace {

const QString& makerRangeFull() {
    static const QString text =
        QStringLiteral("All maker material numbers (1 to 4999) are in use. Add the material as a user material.!!!");
    return text;
}

const QString& userRangeFull() {
    static const QString text = QStringLiteral("No user material number is left.!!!");
    return text;
}

// The keys of the map that are material numbers in [from, below), in
// number order.
std::vector<std::pair<long long, CMaterialObject*>> numbersInRange(const RecordMap<CMaterialObject>& map,
                                                                    long long from, long long below) {
    std::vector<std::pair<long long, CMaterialObject*>> out;
    map.forEachRecord([&](const QString& key, CMaterialObject& m) {
        const long long n = walkKeyNumber(key);
        if (n >= from && n < below) out.emplace_back(n, &m);
    });
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

bool sameColour(const CMaterialColourObject& a, const CMaterialColourObject& b) {
    return a.colourName == b.colourName && a.colourCode == b.colourCode && a.description == b.description &&
           a.sellingPrice == b.sellingPrice;
}

// Whether two materials hold the same values in every field serialize()
// stores (a field added there belongs here too).
bool sameMaterial(const CMaterialObject& a, const CMaterialObject& b) {
    if (!(a.overrideCuttingOrder == b.overrideCuttingOrder && a.overrideQuarterCuts == b.overrideQuarterCuts &&
          a.materialInPieces == b.materialInPieces && a.paintSurcharge == b.paintSurcharge &&
          a.accessory == b.accessory && a.reservedInt == b.reservedInt && a.quantity == b.quantity &&
          a.markup == b.markup && a.thickness == b.thickness && a.barLength == b.barLength &&
          a.weightPerMetre == b.weightPerMetre && a.externalPerimeter == b.externalPerimeter &&
          a.packingPerMetre == b.packingPerMetre && a.thermalPerMetre == b.thermalPerMetre &&
          a.setupCharge == b.setupCharge && a.rollingCharge == b.rollingCharge &&
          a.millFinishCostPrice == b.millFinishCostPrice && a.costPrice == b.costPrice &&
          a.sellingPrice == b.sellingPrice && a.uValueGlass == b.uValueGlass && a.pictureName == b.pictureName &&
          a.code == b.code && a.description == b.description && a.surchargeCategory == b.surchargeCategory &&
          a.supplierCode == b.supplierCode && a.supplierName == b.supplierName &&
          a.materialCategory == b.materialCategory && a.unit == b.unit && a.displayCategory == b.displayCategory &&
          a.colours.counter == b.colours.counter && a.colours.map.size() == b.colours.map.size()))
        return false;
    bool same = true;
    a.colours.map.forEachRecord([&](const QString& key, const CMaterialColourObject& colour) {
        const CMaterialColourObject* other = same ? b.colours.map.get(key) : nullptr;
        same = other && sameColour(colour, *other);
    });
    return same;
}

// Whether the copy at `to` already holds the icon at `from`: same size
// and modification time, or same size and bytes (then it takes the
// source's time, so the next look needs no reading).
bool isCurrentCopy(const QString& from, const QString& to, const FileStamp& source, const FileStamp& copy) {
    if (!copy.present() || copy.size != source.size) return false;
    if (copy.modifiedSec == source.modifiedSec && copy.modifiedNsec == source.modifiedNsec) return true;
    if (!sameFileContent(from, to)) return false;
    setModifiedTime(to, source);
    return true;
}

}  // namespace

std::optional<std::int32_t> CMaterialDoc::numberForNew(MaterialRange range, QString* refusal) const {
    if (range == MaterialRange::Maker) {
        // A maker number must never reach the user range, and no number may
        // land on a material that is already there.
        std::int32_t n = std::max(nextMakerNumber, kFirstMakerMaterialNumber);
        while (n < kFirstUserMaterialNumber && materials.contains(QString::number(n))) ++n;
        if (n >= kFirstUserMaterialNumber) {
            if (refusal) *refusal = makerRangeFull();
            return std::nullopt;
        }
        return n;
    }
    constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
    std::int32_t n = std::max(nextUserNumber, kFirstUserMaterialNumber);
    while (n < kLast && materials.contains(QString::number(n))) ++n;
    if (n >= kLast) {
        if (refusal) *refusal = userRangeFull();
        return std::nullopt;
    }
    return n;
}

std::optional<std::int32_t> CMaterialDoc::issueNumber(MaterialRange range, QString* refusal) {
    const auto n = numberForNew(range, refusal);
    if (!n) return std::nullopt;
    (range == MaterialRange::Maker ? nextMakerNumber : nextUserNumber) = *n + 1;
    return n;
}

std::optional<std::int32_t> CMaterialDoc::addMaterial(MaterialRange range, std::unique_ptr<CMaterialObject> material,
                                                      QString* refusal) {
    const auto n = issueNumber(range, refusal);
    if (n) materials.insert(QString::number(*n), std::move(material));
    return n;
}

void CMaterialDoc::serialize(CArchive& ar) {
    serializeLeadingVersion(ar, m_version, kMaterialFile);
    ar.i32("nextMakerNumber", nextMakerNumber, NumberKind::Unused);
    if (ar.gate(m_version > 6)) ar.i32("nextUserNumber", nextUserNumber, NumberKind::Unused);
    ar.map("materials", materials);
}

void CMaterialDoc::deleteContents() {
    nextMakerNumber = kFirstMakerMaterialNumber;
    nextUserNumber = kFirstUserMaterialNumber;
    materials.clear();
    m_version = 1;
}

void CMaterialCustDoc::serialize(CArchive& ar) {
    ar.i32("nextUserNumber", nextUserNumber, NumberKind::Unused);
    ar.map("materials", materials);
}

void CMaterialCustDoc::deleteContents() {
    nextUserNumber = kFirstUserMaterialNumber;
    materials.clear();
    mirroredIcons.clear();
    mirroredFolder = FileStamp();
}

UserMaterialMirror mirrorUserMaterials(const CMaterialDoc& database, CMaterialCustDoc& userCopies,
                                       const QString& materialFolder, const QString& custMatFolder,
                                       const MirrorProgress& progress) {
    UserMaterialMirror out;
    const auto users = numbersInRange(database.materials, kFirstUserMaterialNumber, database.nextUserNumber);

    // Picture names are checked to be bare file names once, then joined to
    // the folders as text (tens of thousands of them at every closing).
    auto iconName = [](const CMaterialObject& m) {
        return m.pictureName == QLatin1String("-") || !isBareFileName(m.pictureName)
                   ? QString()
                   : m.pictureName + QStringLiteral(".bmp");
    };
    const FolderFiles fromFolder(materialFolder);
    const FolderFiles toFolder(custMatFolder);

    // The icon files the copies need, each once however many materials share it.
    std::vector<QString> wanted;
    QSet<QString> wantedNames;
    for (const auto& entry : users) {
        const QString name = iconName(*entry.second);
        if (!name.isEmpty() && !wantedNames.contains(name)) {
            wantedNames.insert(name);
            wanted.push_back(name);
        }
    }
    // Icons of the earlier copies that no user material has now.
    std::vector<QString> stale;
    QSet<QString> staleNames;
    userCopies.materials.forEachRecord([&](const QString&, CMaterialObject& m) {
        const QString name = iconName(m);
        if (name.isEmpty() || wantedNames.contains(name) || staleNames.contains(name)) return;
        staleNames.insert(name);
        stale.push_back(name);
    });

    const qsizetype total = static_cast<qsizetype>(wanted.size() + stale.size());
    qsizetype done = 0;
    auto step = [&] {
        if (progress && (++done % 512 == 0 || done == total)) progress(done, total);
    };
    // A delete that fails leaves a file nobody reads; it is passed over.
    for (const QString& name : stale) {
        if (QFile::remove(toFolder.path(name))) ++out.removed;
        step();
    }
    // New and changed icons are copied together at the end: one sync of the
    // folder for all of them.
    std::vector<FileCopy> copies;
    std::vector<const QString*> copied;
    const FileStamp folderBefore = toFolder.folderStamp();
    const bool folderAsLeft = folderBefore.present() && folderBefore == userCopies.mirroredFolder;
    QHash<QString, FileStamp> current;
    current.reserve(static_cast<qsizetype>(wanted.size()));
    for (const QString& name : wanted) {
        const FileStamp source = fromFolder.stamp(name);
        if (folderAsLeft && source.present()) {
            const auto seen = userCopies.mirroredIcons.constFind(name);
            if (seen != userCopies.mirroredIcons.cend() && *seen == source) {
                current.insert(name, source);
                step();
                continue;
            }
        }
        if (source.state == FileStamp::State::Missing) {
            // The material has no icon now, so neither has its copy.
            if (QFile::remove(toFolder.path(name))) ++out.removed;
        } else if (!source.present()) {
            out.failed << name;
        } else if (const QString from = fromFolder.path(name), to = toFolder.path(name);
                   !isCurrentCopy(from, to, source, toFolder.stamp(name))) {
            copies.push_back(FileCopy{from, to, source});
            copied.push_back(&name);
            continue;  // counted when written
        } else {
            current.insert(name, source);
        }
        step();
    }
    const std::vector<bool> made = copyFilesKeepingTime(copies, [&](std::size_t) { step(); });
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (made[i]) {
            ++out.copied;
            current.insert(*copied[i], copies[i].source);
        } else {
            out.failed << *copied[i];
        }
    }
    userCopies.mirroredIcons = std::move(current);
    userCopies.mirroredFolder = toFolder.folderStamp();

    // The copies become the user materials; a copy that would be stored as
    // its material is kept as it is (a closing with nothing changed copies
    // no record).
    userCopies.nextUserNumber = database.nextUserNumber;
    QSet<QString> userKeys;
    userKeys.reserve(static_cast<qsizetype>(users.size()));
    for (const auto& [n, material] : users) {
        const QString key = QString::number(n);
        userKeys.insert(key);
        if (const CMaterialObject* copy = userCopies.materials.get(key); copy && sameMaterial(*copy, *material))
            continue;
        userCopies.materials.insert(key, std::make_unique<CMaterialObject>(*material));
    }
    std::vector<QString> gone;
    userCopies.materials.forEachRecord([&](const QString& key, CMaterialObject&) {
        if (!userKeys.contains(key)) gone.push_back(key);
    });
    for (const QString& key : gone) userCopies.materials.remove(key);
    return out;
}

bool mergeUserMaterials(CMaterialDoc& database, const CMaterialCustDoc& userCopies, const QString& custMatFolder,
                        const QString& materialFolder) {
    if (userCopies.nextUserNumber <= database.nextUserNumber) return false;
    for (const auto& entry : numbersInRange(database.materials, kFirstUserMaterialNumber, database.nextUserNumber))
        database.materials.remove(QString::number(entry.first));
    database.nextUserNumber = userCopies.nextUserNumber;
    for (const auto& [n, material] :
         numbersInRange(userCopies.materials, kFirstUserMaterialNumber, userCopies.nextUserNumber)) {
        database.materials.insert(QString::number(n),
                                  CMaterialObject::copyWithPicture(*material, custMatFolder, materialFolder));
    }
    return true;
}

}  // namespace qel
