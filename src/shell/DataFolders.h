#pragma once
#include <QString>

namespace qel::shell {

// The root every stored default path was written against.
inline const QString kWindowsDefaultRoot = QStringLiteral("C:\\ProgramData\\QEL2022");

// QEL2022_DATA_ROOT when set; otherwise the platform's default data root.
QString defaultDataRoot();

// A stored path in the Windows default form ("C:\ProgramData\QEL2022\...")
// becomes the same folder under root, with native separators; any other
// path is returned as it is. root is taken with or without its last separator.
QString mapStoredPath(const QString& stored, const QString& root);

// The folder tree under one data root. Every path ends with a separator.
struct DataFolders {
    QString root;
    QString company, system, library, material, custMat, order, reports, pictures, excel, archive, backup, download;

    // Paths of the tree under root (taken with or without its last separator).
    static DataFolders under(const QString& root);
    // The root without its last separator.
    QString bareRoot() const;
};

// Appends the separator unless the path already ends with one.
QString withSeparator(const QString& path);

}  // namespace qel::shell
