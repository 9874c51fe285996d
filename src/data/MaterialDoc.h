#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/FileStamp.h"
#include "data/MaterialObject.h"
#include "platform/Document.h"
#include "platform/RecordMap.h"

namespace qel {

// Material numbers: maker materials from 1 up to 4999, materials added by
// users from 5000.
constexpr std::int32_t kFirstMakerMaterialNumber = 1;
constexpr std::int32_t kFirstUserMaterialNumber = 5000;

enum class MaterialRange { Maker, User };

// QELMat.dat: the whole material database.
class CMaterialDoc : public CDocument {
public:

    CMaterialDoc() = default;

    std::int32_t nextMakerNumber = kFirstMakerMaterialNumber;
    std::int32_t nextUserNumber = kFirstUserMaterialNumber;
    RecordMap<CMaterialObject> materials;  // key: material number

    // The number the next material of that range will take, without
    // taking it (for the "MAT%ld" picture name of a new material). Empty,
    // with the reason, when the range is used up.
    std::optional<std::int32_t> numberForNew(MaterialRange range, QString* refusal = nullptr) const;
    // Takes that number: the range's counter moves past it. The number is
    // used even when the caller then does not store a material under it.
    std::optional<std::int32_t> issueNumber(MaterialRange range, QString* refusal = nullptr);
    // Takes a number and stores the material under it.
    std::optional<std::int32_t> addMaterial(MaterialRange range, std::unique_ptr<CMaterialObject> material,
                                            QString* refusal = nullptr);

    void serialize(CArchive& ar) override;
    void deleteContents() override;
};

// QELMatCu.dat: copies of the users' own materials under the same keys, so
// that a maker's replacement QELMat.dat gets them back at the next start.
// It has no version; its materials read against the material-file version.
class CMaterialCustDoc : public CDocument {
public:

    CMaterialCustDoc() = default;

    std::int32_t nextUserNumber = kFirstUserMaterialNumber;
    RecordMap<CMaterialObject> materials;

    // What the last mirror in this run found (never stored): each icon's
    // source stamp when its copy was current, and the copies' folder as it
    // was left. An icon whose source and folder are as they were then needs
    // no look at its copy.
    QHash<QString, FileStamp> mirroredIcons;
    FileStamp mirroredFolder;

    void serialize(CArchive& ar) override;
    void deleteContents() override;
};

// What mirroring the user materials did with their icons.
struct UserMaterialMirror {
    int copied = 0;      // new or changed icons written into the copies' folder
    int removed = 0;     // icons that no user material has any more
    QStringList failed;  // icon files that could not be copied; the earlier copy stays
};
// Called now and then while icons are compared and copied.
using MirrorProgress = std::function<void(qsizetype done, qsizetype total)>;

// Mirrors the user materials of the database into the customer-material
// document: its counter becomes the database's next user number, its
// records are replaced by copies of every user material below that number
// under their own keys, and custMatFolder ends up holding their icons as
// they are in materialFolder. Only what changed is touched: an icon is
// copied when it is new or differs in size, or in modification time and
// bytes; it is deleted when no user material has it any more (or its
// file is gone); nothing else in the folder is removed. Run when the material list
// closes, before both files are saved.
UserMaterialMirror mirrorUserMaterials(const CMaterialDoc& database, CMaterialCustDoc& userCopies,
                                       const QString& materialFolder, const QString& custMatFolder,
                                       const MirrorProgress& progress = {});

// At start-up, right after QELMatCu.dat is opened: when its counter is
// ahead of the database's next user number (QELMat.dat was replaced), the
// database's user materials are replaced by the copies, pictures taken
// from custMatFolder to materialFolder, and its next user number becomes
// the copies' counter. Returns whether anything changed.
bool mergeUserMaterials(CMaterialDoc& database, const CMaterialCustDoc& userCopies, const QString& custMatFolder,
                        const QString& materialFolder);

}  // namespace qel
