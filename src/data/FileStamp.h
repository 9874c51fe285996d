#pragma once
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qel {

// A file's size and modification time, read in one look: what decides
// whether a copy or a cached answer about the file is still current.
struct FileStamp {
    enum class State { Present, Missing, Unknown };  // Unknown: the look itself failed
    State state = State::Missing;
    std::int64_t size = 0;
    std::int64_t modifiedSec = 0;
    std::int64_t modifiedNsec = 0;

    bool present() const { return state == State::Present; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp fileStamp(const QString& path);

// The files of one folder, looked up by bare name: the folder's path is
// resolved once, not again for each of tens of thousands of files.
class FolderFiles {
public:
    explicit FolderFiles(const QString& folder);
    ~FolderFiles();
    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;
    FileStamp stamp(const QString& name) const;
    // The folder's own size and modification time (which change whenever
    // a file in it comes, goes or is renamed); Unknown when it cannot be read.
    FileStamp folderStamp() const;
    QString path(const QString& name) const { return m_folder + name; }

private:
    QString m_folder;  // ends with '/'
    int m_fd = -1;
};

// Gives a file the modification time of a stamp.
bool setModifiedTime(const QString& path, const FileStamp& stamp);
// copyFileReplacing, then the copy takes the source's modification time
// (stamp as read before), so that the next look finds it unchanged.
bool copyFileKeepingTime(const QString& from, const QString& to, const FileStamp& source);
// One file to copy, with its source's stamp as read before.
struct FileCopy {
    QString from;
    QString to;
    FileStamp source;
};
// Copies many files, each whole or not at all, each taking its source's
// modification time: each is written beside its destination and renamed
// over it; the disk is synced once at the end. A copy that fails leaves
// its destination as it was. progress(done) is called after each file (an
// exception from it stops the copying; the copies made stay). Returns, per
// copy, whether it was made.
std::vector<bool> copyFilesKeepingTime(const std::vector<FileCopy>& copies,
                                       const std::function<void(std::size_t done)>& progress = {});
// Whether two files hold the same bytes (false when either cannot be read).
bool sameFileContent(const QString& a, const QString& b);

}  // namespace qel
