// qelfixtures FOLDER: writes every fixture data file and the text beside it
// under FOLDER (tests/fixtures of the source tree).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "support/FixtureFiles.h"

namespace {
// Opens with truncation in binary mode, so the bytes land unchanged, and reports failure through
// the stream state, which covers both a failed open and a failed write.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    // Wrong argument count exits with 2, apart from 1 for a write failure.
    if (argc != 2) {
        std::cerr << "usage: qelfixtures FOLDER\n";
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (const auto& f : qel::fixture::fixtureFiles()) {
        const auto folder = root / f.folder;
        std::error_code ec;
        // The error_code overload reports failure instead of throwing, and a folder that already
        // exists is not an error.
        std::filesystem::create_directories(folder, ec);
        // The text file is written only after its data file succeeds; the first failure stops the
        // run, and fixtures already written stay on disk.
        if (ec || !writeFile(folder / f.fileName, f.bytes) ||
            !writeFile(folder / qel::fixture::aboutFileName(f.fileName), f.about)) {
            std::cerr << "cannot write " << (folder / f.fileName).string() << "\n";
            return 1;
        }
        std::cout << (folder / f.fileName).string() << " (" << f.bytes.size() << " bytes)\n";
    }
    return 0;
}
