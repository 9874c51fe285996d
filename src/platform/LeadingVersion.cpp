/*
 * Reads the first four bytes of a file as a little-endian signed 32-bit value, so bytes 0A 00 00
 * 00 give 10.
 */
#include "platform/LeadingVersion.h"

#include <QByteArray>
#include <QFile>

namespace qel {

std::optional<std::int32_t> leadingVersion(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = f.read(4);
    if (head.size() != 4) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

}  // namespace qel
