#pragma once
#include <QString>

class QFile;

namespace qel::app {

// Result codes of the silent copy and delete; 0 is success.
enum ShellResult : unsigned {
    kShellOk = 0,
    kShellSourceMissing = 0x02,  // no file matches the source
    kShellReadFailed = 0x1E,     // a source file could not be read
    kShellTargetFailed = 0x52,   // the target (or its folder) could not be written
    kShellDeleteFailed = 0x78,   // a file could not be removed
};

// Copies a file, or every file and folder matching a wildcard in the last
// part of source ("Order/*.*"), without asking. A single file is copied to
// target as a file name; a wildcard set goes into target as a folder, which
// is created. Existing files are replaced whole or not at all. Returns the
// first failure's code; the copy goes on past a failed file.
unsigned shellCopy(const QString& source, const QString& target);

// Removes a file, or every file matching a wildcard, without asking.
unsigned shellDelete(const QString& path);

// The same, showing "Return Value : %X" when the result is not 0.
unsigned backupFolderCopy(const QString& source, const QString& target);
// Shows "Return Value : %X" when result is not 0; returns result.
unsigned showShellResult(unsigned result);
unsigned backupDeleteFile(const QString& path);

// Copies one file over target through a temporary file in target's folder,
// so a failure leaves the old target as it was.
bool replaceFileWith(const QString& source, const QString& target, QString* error = nullptr);
// The same from a file already open for reading: what it copies is that
// file even if its name is moved or replaced meanwhile.
bool replaceFileFrom(QFile& source, const QString& target, QString* error = nullptr);
// All of the file open as `in` (from its start) onto `out` (from its start).
bool copyFileContents(int in, int out, QString* error = nullptr);

}  // namespace qel::app
