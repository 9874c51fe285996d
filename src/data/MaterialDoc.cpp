#include "data/MaterialDoc.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <vector>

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
    ar.i32("nextMakerNumber", nextMakerNumber);
    if (ar.gate(m_version > 6)) ar.i32("nextUserNumber", nextUserNumber);
    ar.map("materials", materials);
}

void CMaterialDoc::deleteContents() {
    nextMakerNumber = kFirstMakerMaterialNumber;
    nextUserNumber = kFirstUserMaterialNumber;
    materials.clear();
    m_version = 1;
}

void CMaterialCustDoc::serialize(CArchive& ar) {
    ar.i32("nextUserNumber", nextUserNumber);
    ar.map("materials", materials);
}

void CMaterialCustDoc::deleteContents() {
    nextUserNumber = kFirstUserMaterialNumber;
    materials.clear();
}

void mirrorUserMaterials(const CMaterialDoc& database, CMaterialCustDoc& userCopies, const QString& materialFolder,
                         const QString& custMatFolder) {
    userCopies.materials.forEachRecord([&](const QString&, CMaterialObject& m) {
        const QString picture = m.picturePath(custMatFolder);
        if (!picture.isEmpty()) QFile::remove(picture);
    });
    userCopies.materials.clear();
    userCopies.nextUserNumber = database.nextUserNumber;
    for (const auto& [n, material] :
         numbersInRange(database.materials, kFirstUserMaterialNumber, database.nextUserNumber)) {
        userCopies.materials.insert(QString::number(n),
                                    CMaterialObject::copyWithPicture(*material, materialFolder, custMatFolder));
    }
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
