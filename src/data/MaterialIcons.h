#pragma once
#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <vector>

#include "data/FileStamp.h"
#include "data/MaterialObject.h"

namespace qel {

constexpr int kMaterialIconSize = 32;

// The icon shown for a material without a picture file of its own.
QImage builtinMaterialIcon();

// A pasted picture fitted into 32 x 32 on white, keeping its proportions
// (scaled by the larger side, up or down).
QImage fitMaterialIcon(const QImage& picture);
// The size the picture takes inside the icon.
QSize fittedIconSize(const QSize& picture);

// Writes an icon as a 32 x 32 bitmap file. False when it cannot be written.
bool writeMaterialIcon(const QString& path, const QImage& icon);

// The material icons of one folder, read when a row is painted and kept in
// a bounded cache (every icon of a large database would take hundreds of
// megabytes). A kept icon is checked against its file's size and
// modification time whenever it is asked for, so a picture changed on
// disk is read again. File names come from the records and are used only
// as bare names inside the folder, found in any letter case.
class MaterialIconCache {
public:
    explicit MaterialIconCache(QString folder = {}, std::size_t capacity = 4096);

    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder);

    // The material's icon; the built-in icon when it has no picture or the
    // file is missing or unreadable.
    QImage icon(const CMaterialObject& material);
    // The material's icon file as it exists in the folder (any letter
    // case), else empty.
    QString existingFile(const CMaterialObject& material);
    // The pixel size of the material's icon file; invalid when it has none
    // or it cannot be read. Only the file's header is read, and the answer
    // is kept by file and modification time.
    QSize pictureSize(const CMaterialObject& material);

    struct WrongSize {
        QString code;
        int width = 0;
        int height = 0;
    };
    // Icons that are not 32 x 32.
    std::vector<WrongSize> checkSizes(const std::vector<const CMaterialObject*>& materials);

    // After a picture file was written or removed: read it again.
    void forget(const QString& pictureName);
    // Files may have come or gone: the folder is listed again when a name
    // is not found as it is spelt. Kept icons stay while their files do.
    void relist();
    // Everything read again.
    void clear();

    std::size_t cachedCount() const { return m_entries.size(); }
    std::size_t capacity() const { return m_capacity; }
    // Picture files read whole, and headers read for a size.
    std::int64_t reads() const { return m_reads; }
    std::int64_t headerReads() const { return m_headerReads; }

private:
    struct Found {
        QString file;
        FileStamp stamp;
    };
    struct Entry {
        QString key;  // lower-case picture name
        QString file;
        FileStamp stamp;
        QImage image;
    };
    struct SizeAnswer {
        FileStamp stamp;
        QSize size;
    };
    void listFolder();
    Found find(const QString& pictureName);
    QSize sizeOf(const Found& found);

    QString m_folder;
    std::size_t m_capacity;
    bool m_listed = false;
    QHash<QString, QString> m_filesByLowerName;  // lower-case name -> name on disk
    std::list<Entry> m_lru;                      // newest first
    QHash<QString, std::list<Entry>::iterator> m_entries;
    QHash<QString, SizeAnswer> m_sizes;  // by file path
    std::int64_t m_reads = 0;
    std::int64_t m_headerReads = 0;
};

// The run's one icon cache: every view of materials (the material list,
// the material picker) shows icons through it, pointed at the Material
// folder of the data root in use.
MaterialIconCache& sharedMaterialIconCache();

}  // namespace qel
