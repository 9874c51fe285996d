/*
 * Converts between Windows-1252 bytes and QString. Bytes below 0x80 and from 0xA0 up have the same
 * value in Latin-1, so only 0x80–0x9F need kHigh. That table gives, in order, the character each
 * of those 32 bytes stands for. Encoding looks each character up in the same table, so reading and
 * then writing returns the same bytes.
 */
#include "platform/Cp1252.h"

#include <array>

namespace qel {
namespace {

constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Looks a character up in kHigh: entry i is written as byte 0x80 + i. A character that is in
// neither range nor the table becomes '?'.
inline char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QString fromCp1252(std::string_view bytes) {
    // Most text is plain: Latin-1 conversion is the same there and fast.
    bool c1 = false;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // One byte in 0x80–0x9F is enough to need the table for the whole text.
        if (b >= 0x80 && b < 0xA0) {
            c1 = true;
            break;
        }
    }
    if (!c1) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // One UTF-16 unit per byte, since every byte in the table maps to a character inside the BMP.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

std::size_t appendCp1252(std::string& out, const QString& text) {
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    const std::size_t base = out.size();
    // Sized for the worst case of one byte per UTF-16 unit, then cut back to the w bytes written.
    // A surrogate pair uses two units but writes one byte, so w never exceeds n.
    out.resize(base + static_cast<std::size_t>(n));
    char* d = out.data() + base;
    qsizetype w = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            d[w++] = static_cast<char>(c);
            continue;
        }
        // A surrogate pair is one character outside the code page: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) ++i;
        // A lone surrogate, or the high half of a pair, is not in the table, so it becomes '?'.
        d[w++] = encodeOne(c);
    }
    out.resize(base + static_cast<std::size_t>(w));
    return static_cast<std::size_t>(w);
}

QByteArray toCp1252(const QString& text) {
    std::string s;
    appendCp1252(s, text);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace qel
