#pragma once
#include <QByteArray>
#include <QString>
#include <string_view>

namespace qel {

// Windows-1252, the 8-bit text of every data file. The five bytes that the
// code page leaves undefined map to the C1 controls of the same value, so
// every byte sequence survives a read and a rewrite unchanged.
QString fromCp1252(std::string_view bytes);
QByteArray toCp1252(const QString& text);   // characters outside the code page become '?'
// Appends the text and returns the number of bytes appended.
std::size_t appendCp1252(std::string& out, const QString& text);

}  // namespace qel
