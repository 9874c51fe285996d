/*
 * Draws, fits and writes 32 x 32 material icons, and keeps a bounded cache of icons read from one
 * folder. Every lookup goes through find(): it first tries the picture name as the record spells
 * it and, only on a miss, lists the folder into a lower-case name table that relist(), forget()
 * and clear() mark stale for the next miss. Cached icons live in a list kept newest first, with a
 * hash from lower-case name to list position; icon() rechecks each entry's file and stamp against
 * find() before reusing it and drops the oldest past capacity. Pixel sizes are kept apart, by path
 * and stamp.
 */
#include "data/MaterialIcons.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "data/PictureFile.h"
#include "platform/PictureUtils.h"

namespace qel {

QImage builtinMaterialIcon() {
    // Drawn once, on the first call; every later call returns that same image.
    static const QImage icon = [] {
        // A bar of profile seen end-on over its length: the house icon of
        // a material that has no picture of its own.
        QImage img(kMaterialIconSize, kMaterialIconSize, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QColor navy(0x1F, 0x3A, 0x5F);
        const QColor sky(0x6C, 0x9B, 0xD2);
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRect(4, 18, 24, 8);
        p.setBrush(navy);
        p.drawRect(4, 6, 10, 10);
        p.setBrush(Qt::white);
        p.drawRect(7, 9, 4, 4);
        p.setPen(navy);
        p.setBrush(Qt::NoBrush);
        p.drawRect(4, 18, 23, 7);
        p.drawLine(17, 11, 27, 11);
        return img;
    }();
    return icon;
}

QSize fittedIconSize(const QSize& picture) {
    if (picture.width() < 1 || picture.height() < 1) return {};
    // Scales by the larger side: a 64 x 16 picture gives factor 2 and 32 x 8; a 10 x 200 picture
    // gives factor 6.25 and 2 x 32. The clamp keeps a thin side at one pixel, e.g. 1 x 100 gives
    // 0.32, which rounds to 0 and becomes 1.
    const double factor = static_cast<double>(std::max(picture.width(), picture.height())) / kMaterialIconSize;
    const int w = std::clamp(static_cast<int>(std::lround(picture.width() / factor)), 1, kMaterialIconSize);
    const int h = std::clamp(static_cast<int>(std::lround(picture.height() / factor)), 1, kMaterialIconSize);
    return {w, h};
}

QImage fitMaterialIcon(const QImage& picture) {
    QImage out(kMaterialIconSize, kMaterialIconSize, QImage::Format_RGB32);
    out.fill(Qt::white);
    const QSize size = fittedIconSize(picture.size());
    // A null picture, or one with no width or height, leaves the plain white square.
    if (picture.isNull() || size.isEmpty()) return out;
    // The target size already keeps the proportions, so no further aspect handling is needed; the
    // picture sits at the top-left corner and the rest stays white.
    const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage(0, 0, scaled);
    return out;
}

bool writeMaterialIcon(const QString& path, const QImage& icon) {
    if (path.isEmpty()) return false;
    QImage img = icon;
    // An icon of any other size is fitted first, so the file is written from a 32 x 32 image.
    if (img.size() != QSize(kMaterialIconSize, kMaterialIconSize)) img = fitMaterialIcon(icon);
    const QByteArray dib = DDBToDIB(img.convertToFormat(QImage::Format_RGB32), kDibRgb, nullptr, kMaterialIconSize,
                                    kMaterialIconSize);
    return WriteDIB(path, dib);
}

MaterialIconCache::MaterialIconCache(QString folder, std::size_t capacity)
    : m_folder(std::move(folder)), m_capacity(std::max<std::size_t>(capacity, 1)) {}

void MaterialIconCache::setFolder(const QString& folder) {
    // Names belong to one folder, so a new folder drops every kept icon, size answer and listing.
    if (folder == m_folder) return;
    m_folder = folder;
    clear();
}

void MaterialIconCache::clear() {
    m_lru.clear();
    m_entries.clear();
    m_sizes.clear();
    relist();
}

void MaterialIconCache::relist() {
    m_filesByLowerName.clear();
    // Only marks the listing stale; the next find() that misses lists the folder again.
    m_listed = false;
}

void MaterialIconCache::forget(const QString& pictureName) {
    const QString key = pictureName.toLower();
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        m_lru.erase(it.value());
        m_entries.erase(it);
    }
    relist();  // the file may be new or gone
}

void MaterialIconCache::listFolder() {
    // Marked as listed before the empty-folder return, so an unset folder is not tried again on
    // every miss.
    m_listed = true;
    m_filesByLowerName.clear();
    if (m_folder.isEmpty()) return;
    const QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    m_filesByLowerName.reserve(names.size());
    for (const QString& n : names) {
        // With "Foo.bmp" and "foo.bmp" both present, "foo.bmp" is kept whichever comes first;
        // between two mixed-case spellings the first listed stays.
        const QString lower = n.toLower();
        // An all-lower-case name wins over another spelling of it.
        if (!m_filesByLowerName.contains(lower) || n == lower) m_filesByLowerName.insert(lower, n);
    }
}

MaterialIconCache::Found MaterialIconCache::find(const QString& pictureName) {
    // "-" stands for no picture, and names failing isBareFileName are never looked up; an empty
    // Found means no file.
    if (m_folder.isEmpty() || pictureName == QLatin1String("-") || !isBareFileName(pictureName)) return {};
    const QString wanted = pictureName + QStringLiteral(".bmp");
    // Spelt as the record spells it, one look finds it; only a name not
    // found so lists the folder (tens of thousands of files).
    Found f{fileInFolder(m_folder, wanted), {}};
    f.stamp = fileStamp(f.file);
    if (f.stamp.present()) return f;
    if (!m_listed) listFolder();
    const auto it = m_filesByLowerName.constFind(wanted.toLower());
    // A listed name spelt exactly as wanted has just failed the direct look, so it is taken as
    // gone since the listing.
    if (it == m_filesByLowerName.constEnd() || it.value() == wanted) return {};
    f.file = fileInFolder(m_folder, it.value());
    f.stamp = fileStamp(f.file);
    // The listing may be stale, so the file found through it is checked as well.
    return f.stamp.present() ? f : Found{};
}

QString MaterialIconCache::existingFile(const CMaterialObject& material) { return find(material.pictureName).file; }

QImage MaterialIconCache::icon(const CMaterialObject& material) {
    const QString key = material.pictureName.toLower();
    // find() runs even for a kept icon, so a file that changed, vanished or now matches another
    // spelling is noticed; the lower-case key lets all spellings share one entry.
    const Found found = find(material.pictureName);
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        if (it.value()->file == found.file && it.value()->stamp == found.stamp) {
            // Moves the entry to the front without copying its image.
            m_lru.splice(m_lru.begin(), m_lru, it.value());
            return it.value()->image;
        }
        m_lru.erase(it.value());  // changed on disk: read again
        m_entries.erase(it);
    }
    QImage img;
    if (!found.file.isEmpty()) {
        ++m_reads;
        img.load(found.file);
        // The whole read also records the size, so a later pictureSize() of the same file and
        // stamp needs no header read.
        if (!img.isNull()) m_sizes.insert(found.file, {found.stamp, img.size()});
    }
    // A missing or unreadable picture is kept as the built-in icon, with an empty file when none
    // was found, so it is not looked for again until find() returns something else.
    if (img.isNull())
        img = builtinMaterialIcon();
    else if (img.size() != QSize(kMaterialIconSize, kMaterialIconSize))
        img = fitMaterialIcon(img);  // shown at row size; the list reports the size
    m_lru.push_front({key, found.file, found.stamp, img});
    m_entries.insert(key, m_lru.begin());
    // Evicts from the back, the least recently used end.
    while (static_cast<std::size_t>(m_entries.size()) > m_capacity) {
        m_entries.remove(m_lru.back().key);
        m_lru.pop_back();
    }
    return img;
}

QSize MaterialIconCache::sizeOf(const Found& found) {
    if (found.file.isEmpty()) return {};
    // A kept size counts only while the file's stamp is unchanged.
    if (const auto it = m_sizes.constFind(found.file); it != m_sizes.constEnd() && it->stamp == found.stamp)
        return it->size;
    ++m_headerReads;
    QImageReader reader(found.file);
    const QSize size = reader.size();  // invalid when unreadable: the built-in icon is shown
    // Invalid sizes are kept too, so an unreadable file is not read again until its stamp changes.
    m_sizes.insert(found.file, {found.stamp, size});
    return size;
}

QSize MaterialIconCache::pictureSize(const CMaterialObject& material) { return sizeOf(find(material.pictureName)); }

std::vector<MaterialIconCache::WrongSize> MaterialIconCache::checkSizes(
    const std::vector<const CMaterialObject*>& materials) {
    std::vector<WrongSize> out;
    for (const CMaterialObject* m : materials) {
        const QSize size = pictureSize(*m);
        // Materials without a readable picture are skipped; only readable pictures of another size
        // are reported, by material code.
        if (size.isValid() && size != QSize(kMaterialIconSize, kMaterialIconSize))
            out.push_back({m->code, size.width(), size.height()});
    }
    return out;
}

MaterialIconCache& sharedMaterialIconCache() {
    // Built on first use and shared by every caller afterwards.
    static MaterialIconCache cache;
    return cache;
}

}  // namespace qel
