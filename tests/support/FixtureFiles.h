#pragma once
// The data files under tests/fixtures, built field by field from the format
// tables with FixtureEncoder (and nothing of the program). The committed
// files are this list's output: tools/qelfixtures writes them, and a test
// checks that they still match.
#include <cstdint>
#include <string>
#include <vector>

namespace qel::fixture {

struct FixtureFile {
    std::string folder;    // under tests/fixtures, e.g. "order/v33"
    std::string fileName;  // e.g. "QELOrd.dat"
    std::string about;     // the text file beside it
    std::string bytes;
};

// Every fixture file; built afresh on each call.
std::vector<FixtureFile> fixtureFiles();

// The text file beside a fixture: its name with ".txt" for ".dat".
std::string aboutFileName(const std::string& fileName);

}  // namespace qel::fixture
