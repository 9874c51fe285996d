/*
 * Tests the design library in four parts. The first covers how a section, a number and a type
 * letter make a six-character key. The second covers how keys group into numbered sections and
 * twelve-entry pages. The third covers how the creator grid takes and refuses mullion, transom and
 * casement clicks. The fourth covers how saving replaces an entry and writes its picture. The
 * entry helper fills a CLibraryDoc directly, so each test starts from known keys. The creator
 * clicks run in order on one CT9Object, so each step depends on the grid the previous click left.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "design/Library.h"

namespace qel {
namespace {

// Inserts a design under key with picture name "LIB" plus the key, the same form saving writes to
// disk as LIB<key>.bmp.
void entry(CLibraryDoc& lib, const QString& key, const QString& description = QStringLiteral("A design")) {
    auto e = std::make_unique<CLibraryObject>();
    e->description = description;
    e->pictureName = QStringLiteral("LIB") + key;
    lib.designs.insert(key, std::move(e));
}

TEST(Library, CodesAndFirstFreeLetter) {
    CLibraryDoc lib;
    // Section index 2 gives "03" and number 5 gives "005": two and three zero-padded digits, with
    // the section one above its index.
    EXPECT_EQ(proposedSection(2), QStringLiteral("03"));
    EXPECT_EQ(proposedNumber(5), QStringLiteral("005"));
    EXPECT_EQ(firstFreeType(lib, QStringLiteral("03"), QStringLiteral("005")), QStringLiteral("A"));
    entry(lib, QStringLiteral("03005A"));
    entry(lib, QStringLiteral("03005C"));
    // With A and C taken, the first unused letter B comes back, not the letter after the highest.
    EXPECT_EQ(firstFreeType(lib, QStringLiteral("03"), QStringLiteral("005")), QStringLiteral("B"));
    // Once every letter A to Z is used no type is free, so the key below has only five characters.
    for (char c = 'A'; c <= 'Z'; ++c) entry(lib, QStringLiteral("03005") + QLatin1Char(c));
    const QString type = firstFreeType(lib, QStringLiteral("03"), QStringLiteral("005"));
    EXPECT_TRUE(type.isEmpty());
    // The five-character key is refused as incomplete, and so is a description of a single blank
    // in the next check.
    EXPECT_EQ(librarySaveProblem(QStringLiteral("03005") + type, QStringLiteral("Bay")),
              QStringLiteral("Fields Incomplete.!!!"));
    EXPECT_EQ(librarySaveProblem(QStringLiteral("03005A"), QStringLiteral(" ")), QStringLiteral("Fields Incomplete.!!!"));
    EXPECT_TRUE(librarySaveProblem(QStringLiteral("03005A"), QStringLiteral("Bay")).isEmpty());
}

TEST(Library, SectionsAndPages) {
    CLibraryDoc lib;
    entry(lib, QStringLiteral("02001B"), QStringLiteral("Two"));
    entry(lib, QStringLiteral("02001A"), QStringLiteral("One"));
    entry(lib, QStringLiteral("09001A"));
    entry(lib, QStringLiteral("A1001A"));
    entry(lib, QStringLiteral("08010Z"));
    const auto sections = librarySections(lib);
    EXPECT_EQ(sections.size(), 9u);
    // Section texts are "key - description" sorted by key, so 02001A leads though it was inserted
    // second.
    EXPECT_EQ(sections.at(2), (QStringList{"02001A - One", "02001B - Two"}));
    EXPECT_EQ(sections.at(8).size(), 1);
    int shown = 0;
    for (const auto& [s, texts] : sections) shown += texts.size();
    EXPECT_EQ(shown, 3);  // "09..." and "A1..." are in the library only
    // The plain text list still holds all five entries, including the two outside the sections.
    EXPECT_EQ(libraryTexts(lib).size(), 5);

    // Twelve entries fit a page: 13 make two pages with one on the last, 25 make three, and zero
    // entries make no page, so libraryPage is skipped.
    struct Case {
        int entries, pages, lastPageSize;
    } cases[] = {{0, 0, 0}, {12, 1, 12}, {13, 2, 1}, {25, 3, 1}};
    for (const Case& c : cases) {
        QStringList texts;
        for (int i = 0; i < c.entries; ++i) texts << QString::number(i);
        EXPECT_EQ(libraryPageCount(c.entries), c.pages) << c.entries;
        if (c.pages) {
            // libraryPage is asked for the last page by its count, so page numbers start at one.
            EXPECT_EQ(libraryPage(texts, c.pages).size(), c.lastPageSize) << c.entries;
        }
    }
}

TEST(LibraryCreator, GridEditsAndRefusals) {
    CreatorParams p;
    // Default parameters pass; each case below changes all four grid fields from one fresh value
    // set.
    EXPECT_TRUE(creatorParamsProblem(p).isEmpty());
    struct Case {
        int width, height, mullions, transoms;
        // Zero width, zero mullions and 71 transoms are incomplete; 70 by 70 passes those limits
        // but is refused with a message naming 900, while 29 by 29 is accepted.
        const char* says;
    } cases[] = {{0, 1500, 3, 2, "Fields Incomplete.!!"}, {2000, 1500, 0, 2, "Fields Incomplete.!!"},
                 {2000, 1500, 3, 71, "Fields Incomplete.!!"}, {2000, 1500, 70, 70, "at most 900"},
                 {2000, 1500, 29, 29, ""}};
    for (const Case& c : cases) {
        CreatorParams q;
        q.width = c.width;
        q.height = c.height;
        q.mullions = c.mullions;
        q.transoms = c.transoms;
        const QString problem = creatorParamsProblem(q);
        if (*c.says == 0)
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << problem.toStdString();
    }

    CT9Object d;
    // A new grid starts as one pane: the segment records exist, but clicks must put them in.
    newCreatorGrid(d, p);
    EXPECT_EQ(d.paneCount, 1);
    // A click near the first mullion line in the one pane puts the line in
    // from top to bottom; again takes it out.
    const SegmentRecord first = d.mullionSegments[0];
    // Three pixels right of the first mullion segment, halfway down it.
    const QPoint nearFirst(first.x1 + 3, (first.y1 + first.y2) / 2);
    EXPECT_TRUE(creatorClick(d, CreatorMode::Mullion, nearFirst).isEmpty());
    EXPECT_EQ(d.paneCount, 2);
    // Steps by three segment records per transom row, checking the first mullion in each of the
    // transomCount + 1 rows.
    for (int r = 0; r <= d.transomCount; ++r) EXPECT_EQ(d.mullionSegments[static_cast<std::size_t>(r * 3)].present, 1);
    EXPECT_EQ(gridMullionSections(d), 1);
    // A transom only across the clicked pane (the left one).
    const SegmentRecord t1 = d.transomSegments[0];
    // Just below the start of the first transom segment, inside the left pane, so only that pane
    // is split.
    EXPECT_TRUE(creatorClick(d, CreatorMode::Transom, QPoint(t1.x1 + 5, t1.y1 + 2)).isEmpty());
    EXPECT_EQ(d.paneCount, 3);
    EXPECT_EQ(d.transomSegments[0].present, 1);
    EXPECT_EQ(d.transomSegments[1].present, 0);

    // Twenty pixels above the first transom lies the upper left pane; a casement there blocks
    // removing the mullion, and the pane count stays 3.
    EXPECT_TRUE(creatorClick(d, CreatorMode::Casement, QPoint(t1.x1 + 5, t1.y1 - 20)).isEmpty());
    EXPECT_EQ(creatorClick(d, CreatorMode::Mullion, nearFirst), QStringLiteral("Remove all Cashment First.!!"));
    EXPECT_EQ(d.paneCount, 3);
    // A second casement click at the same point takes it out, after which the mullion click
    // succeeds again.
    EXPECT_TRUE(creatorClick(d, CreatorMode::Casement, QPoint(t1.x1 + 5, t1.y1 - 20)).isEmpty());
    EXPECT_TRUE(creatorClick(d, CreatorMode::Mullion, nearFirst).isEmpty());
}

TEST(Library, SaveReplacesAndPicturesFallBack) {
    QTemporaryDir dir;
    CLibraryDoc lib;
    CT9Object d;
    newCreatorGrid(d, {});
    EXPECT_TRUE(saveToLibrary(lib, d, QStringLiteral("01001A"), QStringLiteral("First"), dir.path()));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("LIB01001A.bmp"))));
    // Saving the same key again replaces the entry (one design, new description), while
    // designCounter counts both saves.
    EXPECT_TRUE(saveToLibrary(lib, d, QStringLiteral("01001A"), QStringLiteral("Second"), dir.path()));
    EXPECT_EQ(lib.designs.size(), 1u);
    EXPECT_EQ(lib.designs.get(QStringLiteral("01001A"))->description, QStringLiteral("Second"));
    EXPECT_EQ(lib.designCounter, 2);
    const QImage stored = libraryPicture(*lib.designs.get(QStringLiteral("01001A")), dir.path());
    // The stored picture is read back from the folder at 579 by 499 pixels.
    EXPECT_EQ(stored.size(), QSize(579, 499));

    CLibraryObject hostile;
    hostile.design = d;
    // The name leads one folder above dir; the design is copied in first so there is something to
    // draw.
    hostile.pictureName = QStringLiteral("../LIB01001A");
    const QImage fallback = libraryPicture(hostile, dir.path());
    EXPECT_FALSE(fallback.isNull());  // the design drawn, the path never used
}

}  // namespace
}  // namespace qel
