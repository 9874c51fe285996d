/*
 * Packs the given named byte parts, in order, into a zip archive built in memory with QuaZip,
 * giving every entry the same fixed timestamp so equal input yields equal bytes. Any failure
 * returns an empty array and, if an error string is passed, a message naming the part or zip error
 * code.
 */
#include "workbook/ZipParts.h"

#include <QBuffer>
#include <QDateTime>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace qel::workbook {

QByteArray zipParts(const std::vector<ZipPart>& parts, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("the workbook cannot be made (%1)").arg(why);
        return QByteArray();
    };
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate)) return fail(QStringLiteral("zip error %1").arg(zip.getZipError()));
    const QDateTime stamp(QDate(2000, 1, 1), QTime(0, 0));
    for (const auto& [name, bytes] : parts) {
        QuaZipFile f(&zip);
        QuaZipNewInfo info(name);
        info.dateTime = stamp;
        if (!f.open(QIODevice::WriteOnly, info) || f.write(bytes) != bytes.size()) return fail(name);
        f.close();
        if (f.getZipError() != ZIP_OK) return fail(name);
    }
    // Closing writes the archive's central directory, so its error must be checked before the
    // buffer's bytes are taken.
    zip.close();
    if (zip.getZipError() != ZIP_OK) return fail(QStringLiteral("zip error %1").arg(zip.getZipError()));
    return buffer.data();
}

}  // namespace qel::workbook
