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

// An order file of version 33 (material lines of system version 88) too
// large to keep in the tree, for the archive's long forms: order "1" holds
// `lines` external material lines (code "EXT7", quantity the line number;
// a count of 0xFFFF and more takes the long count form), a customer note
// of 300 characters and a report note of `noteLength` characters ('a' to
// 'z' repeated), then two folding door items, whose class first appears
// after the lines (an index of 0x7FFF and more takes the big tag form).
std::string largeOrderFile(std::uint32_t lines, std::size_t noteLength);

// The text file beside a fixture: its name with ".txt" for ".dat".
std::string aboutFileName(const std::string& fileName);

}  // namespace qel::fixture
