/*
 * Tests reading and writing the material database and its user copy file, the number ranges that
 * new materials take, how selling prices are rounded, which picture names name a file, and how
 * user-range materials and their icons are mirrored into CustMat and merged back. Old-version
 * bytes come from test::oldMaterialFile; each is read, written as the current version and read
 * again. Folder tests work under a temporary root with Material and CustMat subfolders, writing
 * short byte strings as .bmp icons and then checking which files are left and what they hold.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataFiles.h"
#include "data/DefaultColours.h"
#include "data/FileStamp.h"
#include "data/MaterialDoc.h"
#include "data/OldMaterialFile.h"
#include "data/PictureFile.h"
#include "platform/Archive.h"
#include "platform/FileVersions.h"
#include "support/LongWorkFakes.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::OldMaterialEntry;
using test::sampleMaterial;

// Appends through colours.add, which the tests rely on to give keys "1", "2", … in order and to
// advance colours.counter. The description joins the material's description and the colour name,
// so an added colour can be told apart from a default that the writer fills in with the material's
// own description.
void addColour(CMaterialObject& m, const QString& name, const QString& code, double price) {
    auto c = std::make_unique<CMaterialColourObject>();
    c->colourName = name;
    c->colourCode = code;
    c->description = m.description + QStringLiteral(" ") + name;
    c->sellingPrice = price;
    m.colours.add(std::move(c));
}

// Gives "key=name" strings in key order, for example "1=Red", so one QStringList comparison checks
// both the keys and the names.
QStringList colourNames(const CMaterialObject& m) {
    QStringList out;
    for (const auto& [key, c] : m.colours.map.inKeyOrder()) out << key + QLatin1Char('=') + c->colourName;
    return out;
}

// Gives the record keys in the order inKeyOrder yields them. The expected lists below are written
// in that same order.
QStringList keysOf(const RecordMap<CMaterialObject>& map) {
    QStringList out;
    for (const auto& [key, m] : map.inKeyOrder()) out << key;
    return out;
}

// Reads the bytes into a fresh document on the heap so the caller can keep it. Any exception from
// fromBytes reaches the caller.
std::unique_ptr<CMaterialDoc> readMaterialFile(const std::string& bytes) {
    auto doc = std::make_unique<CMaterialDoc>();
    doc->fromBytes(bytes.data(), bytes.size());
    return doc;
}

// Every version at and just above each gate: which fields a file of that
// version holds, and what the reader makes of the rest.
TEST(MaterialFile, OlderVersionsReadEachGatedField) {
    // sampleMaterial with inPieces set stores an empty unit. The read must repair it to "Piece",
    // as the check below shows.
    CMaterialObject piece = sampleMaterial(1, true);  // no unit stored
    addColour(piece, QStringLiteral("Red"), QStringLiteral("K1-R"), 20.5);
    addColour(piece, QStringLiteral("Blue"), QStringLiteral("K1-B"), 21.5);
    const CMaterialObject length = sampleMaterial(2, false);  // unit "Metre", no colours

    // Versions 1 to 10. Writing sets the version to 10 (see below), so 10 is the newest one tested
    // here.
    for (std::int32_t v = 1; v <= 10; ++v) {
        SCOPED_TRACE(v);
        // Arguments: the file version, a next maker number of 3, a next user number of 5007, and
        // two materials under keys "1" and "2".
        const std::string bytes = test::oldMaterialFile(v, 3, 5007, {{"1", &piece}, {"2", &length}});
        CMaterialDoc doc;
        ASSERT_NO_THROW(doc.fromBytes(bytes.data(), bytes.size()));
        EXPECT_EQ(doc.version(), v);
        EXPECT_EQ(doc.fileVersions().material, v);
        EXPECT_EQ(doc.nextMakerNumber, 3);
        // The user counter is stored only from version 7. Older files read it as 5000, the first
        // user number.
        EXPECT_EQ(doc.nextUserNumber, v > 6 ? 5007 : 5000);
        ASSERT_EQ(doc.materials.size(), 2u);
        const CMaterialObject& p = *doc.materials.get(1);
        const CMaterialObject& l = *doc.materials.get(2);

        for (const auto* pair : {&p, &l}) {
            const CMaterialObject& src = pair == &p ? piece : length;
            // overrideCuttingOrder, markup, setupCharge, millFinishCostPrice and materialCategory
            // read the same at every version. The gated fields read as zero or empty below their
            // gate: paintSurcharge from version 3, accessory from 4, uValueGlass from 6,
            // displayCategory from 8 and rollingCharge from 9.
            EXPECT_EQ(pair->overrideCuttingOrder, 1);
            EXPECT_EQ(pair->paintSurcharge, v > 2 ? 1 : 0);
            EXPECT_EQ(pair->accessory, v > 3 ? 1 : 0);
            EXPECT_EQ(pair->reservedInt, src.reservedInt);
            EXPECT_EQ(pair->quantity, src.quantity);
            EXPECT_EQ(pair->markup, 25);
            EXPECT_EQ(pair->thickness, src.thickness);
            EXPECT_EQ(pair->setupCharge, 12.0);
            EXPECT_EQ(pair->rollingCharge, v > 8 ? 3.5 : 0.0);
            EXPECT_EQ(pair->millFinishCostPrice, 8.0);
            EXPECT_EQ(pair->sellingPrice, src.sellingPrice);
            EXPECT_EQ(pair->code, src.code);
            EXPECT_EQ(pair->description, src.description);
            EXPECT_EQ(pair->materialCategory, QStringLiteral("Outer"));
            EXPECT_EQ(pair->displayCategory, v > 7 ? QStringLiteral("Frames") : QString());
            EXPECT_EQ(pair->uValueGlass, v > 5 ? 1.4 : 0.0);
        }
        // An empty unit is repaired by kind; version 1 stored none at all.
        EXPECT_EQ(p.unit, QStringLiteral("Piece"));
        // Version 1 stores no unit at all, so length's "Metre" is lost. Its empty unit is then
        // repaired to "Bar" because it is not a piece material.
        EXPECT_EQ(l.unit, v > 1 ? QStringLiteral("Metre") : QStringLiteral("Bar"));

        // Colours are stored from version 5. At those versions length, which has none, reads back
        // with none, and piece keeps its two colours and a counter of 2.
        if (v > 4) {
            EXPECT_EQ(colourNames(p), QStringList({"1=Red", "2=Blue"}));
            EXPECT_EQ(p.colours.counter, 2);
            EXPECT_EQ(l.colours.map.size(), 0u);
        } else {
            // Before colours: the seven defaults with the material's own
            // code, description and selling price.
            for (const CMaterialObject* m : {&p, &l}) {
                // Below version 5, every material gets the seven names of kDefaultColourNames
                // under keys "1" to "7", and the counter is set to 7.
                EXPECT_EQ(m->colours.counter, 7);
                const auto colours = m->colours.map.inKeyOrder();
                ASSERT_EQ(colours.size(), 7u);
                for (int i = 0; i < 7; ++i) {
                    EXPECT_EQ(colours[i].first, QString::number(i + 1));
                    EXPECT_EQ(colours[i].second->colourName, QString::fromLatin1(kDefaultColourNames[i]));
                    EXPECT_EQ(colours[i].second->colourCode, m->code);
                    EXPECT_EQ(colours[i].second->description, m->description);
                    EXPECT_EQ(colours[i].second->sellingPrice, m->sellingPrice);
                }
            }
        }

        // Written back as the current version, and read back the same.
        const std::string current = doc.toBytes();
        // toBytes raises the in-memory version to the current one as well as writing it.
        EXPECT_EQ(doc.version(), 10);
        const auto again = readMaterialFile(current);
        EXPECT_EQ(again->version(), 10);
        EXPECT_EQ(again->nextUserNumber, doc.nextUserNumber);
        EXPECT_EQ(again->materials.get(2)->unit, l.unit);
        EXPECT_EQ(again->materials.get(2)->rollingCharge, l.rollingCharge);
        // At versions 5 to 10, length had no colours in memory, yet it reads back with seven.
        // Writing filled them in.
        EXPECT_EQ(again->materials.get(2)->colours.counter, 7);  // completed on write
        // piece's two colours are written as they are: the write does not pad a two-colour list to
        // seven.
        EXPECT_EQ(again->materials.get(1)->colours.counter, v > 4 ? 2 : 7);
    }
}

// Refused at its version, before the rest of its header is taken.
TEST(MaterialFile, NewerVersionIsRefusedBeforeTheRestOfItsHeader) {
    const CMaterialObject m = sampleMaterial(1, false);
    // Version 11 is one above the newest, so the maker counter 4 and user counter 5003 behind it
    // must never be taken.
    const std::string bytes = test::oldMaterialFile(11, 4, 5003, {{"1", &m}});
    // Captures any message the reader would show. The check at the end proves the refusal arrives
    // only as the exception.
    test::ScriptedMessages messages;
    CMaterialDoc doc;
    try {
        doc.fromBytes(bytes.data(), bytes.size());
        ADD_FAILURE() << "not refused";
    } catch (const NewerFileError& e) {
        EXPECT_EQ(e.file.message(), "Material Version 11 Incompatible!!!");
        // The exception carries the newest version this reader accepts, alongside the text for the
        // user.
        EXPECT_EQ(e.file.newest, kMaterialFileVersion);
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    // Both counters are still at their first numbers and no material was added, so the document is
    // left as it was built.
    EXPECT_EQ(doc.nextMakerNumber, kFirstMakerMaterialNumber);
    EXPECT_EQ(doc.nextUserNumber, kFirstUserMaterialNumber);
    EXPECT_EQ(doc.materials.size(), 0u);
}

TEST(MaterialFile, UserCopiesReadAgainstTheMaterialVersion) {
    const CMaterialObject m = sampleMaterial(5, false);
    // A copy file holding one user material under key "5000", with a next user number of 5001.
    const std::string bytes = test::oldMaterialCustFile(8, 5001, {{"5000", &m}});
    CMaterialCustDoc cust;
    FileVersions v;
    // The copy file's gated fields follow the material version set here. With 8, displayCategory
    // is read (gate 8) but rollingCharge is not (gate 9).
    v.material = 8;
    cust.setFileVersions(v);
    ASSERT_NO_THROW(cust.fromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(cust.nextUserNumber, 5001);
    ASSERT_NE(cust.materials.get(5000), nullptr);
    EXPECT_EQ(cust.materials.get(5000)->displayCategory, QStringLiteral("Frames"));
    EXPECT_EQ(cust.materials.get(5000)->rollingCharge, 0.0);
    EXPECT_EQ(cust.materials.get(5000)->colours.map.size(), 0u);
}

// The five cases show when writing completes the colour list. With none, the seven defaults are
// written. With 5 or 6, defaults fill keys up to 7. With 3 or 7, the list is written unchanged.
TEST(MaterialColours, CompletedWhenWritten) {
    struct Case {
        int colours;
        QStringList expected;
    } cases[] = {
        {0, {"1=White", "2=Brown", "3=Black", "4=Silver", "5=RAL", "6=Mill", "7=7016"}},
        {3, {"1=C1", "2=C2", "3=C3"}},
        {5, {"1=C1", "2=C2", "3=C3", "4=C4", "5=C5", "6=Mill", "7=7016"}},
        {6, {"1=C1", "2=C2", "3=C3", "4=C4", "5=C5", "6=C6", "7=7016"}},
        {7, {"1=C1", "2=C2", "3=C3", "4=C4", "5=C5", "6=C6", "7=C7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        CMaterialDoc doc;
        CMaterialObject& m = doc.materials.insert(QStringLiteral("1"),
                                                  std::make_unique<CMaterialObject>(sampleMaterial(1, false)));
        // Added colours carry code+"-X" and price 99, so a default filled in on write, which takes
        // the material's own code and price, is easy to tell apart.
        for (int i = 1; i <= c.colours; ++i) addColour(m, QStringLiteral("C%1").arg(i), m.code + "-X", 99.0);
        const std::string bytes = doc.toBytes();
        // The added colours stay in memory and are in the file.
        EXPECT_EQ(colourNames(m), c.expected);
        // The colours filled in on write are also added in memory, and the counter follows them.
        // For example, 5 added colours give a counter of 7.
        EXPECT_EQ(m.colours.counter, c.expected.size());
        const auto file = readMaterialFile(bytes);
        const CMaterialObject& back = *file->materials.get(1);
        EXPECT_EQ(colourNames(back), c.expected);
        const auto last = back.colours.map.inKeyOrder().back().second;
        // In the padded cases, 0, 5 and 6, the last colour is a filled-in default carrying the
        // material's code, description and selling price. With 3 or 7 it is one of the added
        // colours.
        if (c.colours != 3 && c.colours < 7) {
            EXPECT_EQ(last->colourCode, m.code);
            EXPECT_EQ(last->description, m.description);
            EXPECT_EQ(last->sellingPrice, m.sellingPrice);
        }
    }
}

// A material as this program writes it: colours complete, unit set.
std::unique_ptr<CMaterialObject> currentMaterial(int seed, bool inPieces) {
    auto m = std::make_unique<CMaterialObject>(sampleMaterial(seed, inPieces));
    // sampleMaterial leaves the unit empty for piece materials. Setting it here means the read has
    // nothing to repair, so the bytes can match.
    if (m->unit.isEmpty()) m->unit = QStringLiteral("Piece");
    m->addDefaultColours();
    return m;
}

// 40 materials: i%4==0 gives ten user materials, 5000 to 5009, so the next user number is 5010.
// The other thirty are maker materials 1 to 30, so the next maker number is 31.
TEST(MaterialFile, CurrentFileRewritesByteForByte) {
    CMaterialDoc doc;
    for (int i = 0; i < 40; ++i) {
        auto m = currentMaterial(i, i % 3 == 0);
        doc.addMaterial(i % 4 == 0 ? MaterialRange::User : MaterialRange::Maker, std::move(m));
    }
    // Removing key "7" leaves a gap and 39 records. It does not move the maker counter back from
    // 31.
    doc.materials.remove(QStringLiteral("7"));
    const std::string first = doc.toBytes();

    // The same content gives the same bytes, read and written once or twice.
    const auto loaded = readMaterialFile(first);
    // The whole byte strings are compared, so any reordering or change of padding between writes
    // fails here.
    EXPECT_TRUE(loaded->toBytes() == first);
    const auto twice = readMaterialFile(loaded->toBytes());
    EXPECT_TRUE(twice->toBytes() == first);
    EXPECT_EQ(twice->nextMakerNumber, 31);
    EXPECT_EQ(twice->nextUserNumber, 5010);
    EXPECT_EQ(twice->materials.size(), 39u);

    // Few enough keys that no two share a bucket: one round is enough.
    CMaterialDoc small;
    for (int i = 0; i < 5; ++i) small.addMaterial(MaterialRange::Maker, currentMaterial(i, i == 2));
    const std::string smallBytes = small.toBytes();
    EXPECT_TRUE(readMaterialFile(smallBytes)->toBytes() == smallBytes);

    // The copy file must also rewrite to identical bytes after one read.
    CMaterialCustDoc cust;
    cust.nextUserNumber = 5002;
    cust.materials.insert(QStringLiteral("5001"), currentMaterial(9, true));
    const std::string custBytes = cust.toBytes();
    CMaterialCustDoc custBack;
    custBack.fromBytes(custBytes.data(), custBytes.size());
    EXPECT_TRUE(custBack.toBytes() == custBytes);
}

// The material list saves the database at every closing: opened and saved
// unchanged, again and again, the file stays the same bytes; a disk that
// fills part way refuses the save once, with its reason, and keeps it.
TEST(MaterialFile, SavedUnchangedItStaysTheSameBytesAndAFullDiskKeepsIt) {
    // The database lives in a temporary folder so that its directory listing can be checked below.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QELMat.dat"));
    {
        CMaterialDoc doc;
        for (int i = 0; i < 300; ++i)
            doc.addMaterial(i % 5 == 0 ? MaterialRange::User : MaterialRange::Maker, currentMaterial(i, i % 7 == 0));
        doc.setPath(path);
        ASSERT_TRUE(doc.save());
    }
    const QByteArray saved = test::readAll(path);
    // Three closings, each opening the file and saving it twice. After each one the file must
    // still match the first save byte for byte.
    for (int closing = 1; closing <= 3; ++closing) {
        CMaterialDoc doc;
        doc.setPath(path);
        ASSERT_TRUE(doc.open());
        ASSERT_TRUE(doc.save());
        ASSERT_TRUE(doc.save());
        EXPECT_TRUE(test::readAll(path) == saved) << "closing " << closing;
    }
    CMaterialDoc doc;
    doc.setPath(path);
    ASSERT_TRUE(doc.open());
    // Each room is smaller than the saved file, from nothing up to one byte short, so no save can
    // fit.
    for (const qint64 room : {qint64(0), qint64(saved.size() / 2), qint64(saved.size() - 1)}) {
        const test::DiskRoom disk(room);
        QString error;
        // The failed save returns false and reports the path with a disk-full reason through the
        // error argument.
        EXPECT_FALSE(doc.save(&error));
        EXPECT_EQ(error, QStringLiteral("Cannot write %1: the disk is full").arg(path)) << room;
        EXPECT_TRUE(test::readAll(path) == saved);
        // The listing includes hidden files, so a temporary or partly written file left beside
        // QELMat.dat would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QELMat.dat")});
    }
}

TEST(MaterialNumbers, MakerFromOneUserFrom5000AndNoKeyIsTakenTwice) {
    CMaterialDoc doc;
    // In an empty document, user numbers start at 5000 and maker numbers at 1.
    EXPECT_EQ(doc.numberForNew(MaterialRange::User), 5000);
    EXPECT_EQ(doc.numberForNew(MaterialRange::Maker), 1);
    EXPECT_EQ(doc.addMaterial(MaterialRange::User, std::make_unique<CMaterialObject>()), 5000);
    EXPECT_EQ(doc.addMaterial(MaterialRange::Maker, std::make_unique<CMaterialObject>()), 1);
    EXPECT_EQ(doc.numberForNew(MaterialRange::User), 5001);
    // numberForNew only looks: the counter is still 5001 after the call.
    EXPECT_EQ(doc.nextUserNumber, 5001);  // asking does not use a number
    // issueNumber uses up 5001 without storing a record, so the next user material gets 5002.
    EXPECT_EQ(doc.issueNumber(MaterialRange::User), 5001);  // used, nothing stored
    EXPECT_EQ(doc.addMaterial(MaterialRange::User, std::make_unique<CMaterialObject>()), 5002);

    // A counter that points at a taken key skips it.
    auto keep = std::make_unique<CMaterialObject>();
    keep->code = QStringLiteral("KEEP");
    // Inserting directly under "2" leaves the maker counter at 2. The next add must skip the taken
    // key, take 3, and leave KEEP in place.
    doc.materials.insert(QStringLiteral("2"), std::move(keep));
    EXPECT_EQ(doc.addMaterial(MaterialRange::Maker, std::make_unique<CMaterialObject>()), 3);
    EXPECT_EQ(doc.materials.get(2)->code, QStringLiteral("KEEP"));

    // The last maker numbers, then a refusal; the user material at 5000
    // is never reached.
    doc.nextMakerNumber = 4998;
    EXPECT_EQ(doc.addMaterial(MaterialRange::Maker, std::make_unique<CMaterialObject>()), 4998);
    EXPECT_EQ(doc.addMaterial(MaterialRange::Maker, std::make_unique<CMaterialObject>()), 4999);
    doc.materials.get(5000)->code = QStringLiteral("USER");
    QString refusal;
    EXPECT_EQ(doc.numberForNew(MaterialRange::Maker, &refusal), std::nullopt);
    EXPECT_EQ(doc.addMaterial(MaterialRange::Maker, std::make_unique<CMaterialObject>(), &refusal), std::nullopt);
    // The refusal text names the maker range "1 to 4999".
    EXPECT_TRUE(refusal.contains(QStringLiteral("1 to 4999"))) << refusal.toStdString();
    EXPECT_EQ(doc.materials.get(5000)->code, QStringLiteral("USER"));
    EXPECT_EQ(doc.nextMakerNumber, 5000);
    // Seven records: 5000, 1, 5002, 2, 3, 4998 and 4999.
    EXPECT_EQ(doc.materials.size(), 7u);

    // A file whose counters point the wrong way keeps its materials too.
    doc.nextMakerNumber = 0;
    doc.nextUserNumber = 17;
    EXPECT_EQ(doc.numberForNew(MaterialRange::Maker), 4);
    EXPECT_EQ(doc.numberForNew(MaterialRange::User), 5001);  // issued, never stored
}

// The price is cost divided by (1 − markup/100). For example, 10 at 25 is 10/0.75 = 13.333…, which
// gives 13.33, and 10 at 40 is 16.666…, which gives 16.67. A third decimal of 5 or more raises the
// cent: 1.235 gives 1.24, and 2.675 gives 2.68 even though the double lies just below it. A markup
// of 100 or more gives no price.
TEST(SellingPrice, CutToTwoDecimalsAndRaisedOnTheThird) {
    struct Case {
        double cost;
        int markup;
        std::optional<double> price;
    } cases[] = {
        {10.00, 25, 13.33},  // 13.333...
        {10.00, 40, 16.67},  // 16.666...
        {1.00, 1, 1.01},     // 1.0101...
        {10.00, 50, 20.00},
        {1.234, 0, 1.23},
        {1.235, 0, 1.24},    // third decimal exactly 5
        {2.675, 0, 2.68},
        {0.29, 0, 0.29},     // 0.28999... as a double: no cent lost
        {0.57, 0, 0.57},
        {0.00, 30, 0.00},
        {5.00, 99, 500.00},
        {5.00, 100, std::nullopt},
        {5.00, 150, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = sellingPriceFromCost(c.cost, c.markup);
        // The case is reported before any value is compared, so a price that is missing, or
        // present when it should not be, is caught first.
        ASSERT_EQ(got.has_value(), c.price.has_value()) << c.cost << " " << c.markup;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.price) << c.cost << " " << c.markup;
        }
    }
}

// Only the names "MAT12" and "Outer frame" give a path. The dash, the empty name, the names with
// '/', '\\', ':', "..", or a tab give an empty path.
TEST(PictureNames, OnlyBareNamesNameAFile) {
    const struct {
        const char* name;
        bool file;
    } cases[] = {{"MAT12", true},  {"Outer frame", true}, {"-", false},       {"", false},
                 {"../MAT12", false}, {"a/b", false},     {"a\\b", false},    {"C:MAT", false},
                 {"..", false},    {"x..y", false},        {"tab\there", false}};
    for (const auto& c : cases) {
        CMaterialObject m;
        m.pictureName = QString::fromLatin1(c.name);
        const QString path = m.picturePath(QStringLiteral("/data/Material/"));
        EXPECT_EQ(!path.isEmpty(), c.file) << c.name;
        if (c.file) {
            // A bare name is joined to the folder as given, with ".bmp" added.
            EXPECT_EQ(path, QStringLiteral("/data/Material/") + m.pictureName + ".bmp");
        }
    }
}

// A data root with the Material and CustMat folders.
struct Folders {
    QTemporaryDir root;
    // Members are initialised in declaration order, so root exists before these two paths are
    // built from it.
    QString material = root.filePath(QStringLiteral("Material/"));
    QString custMat = root.filePath(QStringLiteral("CustMat/"));
    // Creates both folders so the icon helpers can write into them straight away.
    Folders() {
        QDir().mkpath(material);
        QDir().mkpath(custMat);
    }
    // Icons are stored as name + ".bmp" inside the given folder. The helpers below use the same
    // naming to read a file and to test for it.
    static void picture(const QString& folder, const QString& name, const QByteArray& bytes) {
        test::writeAll(QDir(folder).filePath(name + ".bmp"), bytes);
    }
    static QByteArray pictureOf(const QString& folder, const QString& name) {
        return test::readAll(QDir(folder).filePath(name + ".bmp"));
    }
    static bool has(const QString& folder, const QString& name) {
        return QFile::exists(QDir(folder).filePath(name + ".bmp"));
    }
};

// A bare material with a code, a picture name and the seven default colours, ready to be stored.
std::unique_ptr<CMaterialObject> material(const QString& code, const QString& picture) {
    auto m = std::make_unique<CMaterialObject>();
    m->code = code;
    m->pictureName = picture;
    m->addDefaultColours();
    return m;
}

TEST(UserMaterials, MirrorCopiesTheUserRangeWithGapsAndPictures) {
    Folders f;
    CMaterialDoc db;
    // Maker keys 1 and 4999 and their pictures must not reach CustMat.
    db.materials.insert("1", material("MAKER1", "MAT1"));
    db.materials.insert("4999", material("MAKER4999", "MAT4999"));
    db.materials.insert("5000", material("U5000", "MAT5000"));
    db.materials.insert("5002", material("U5002", "MAT5002"));  // 5001 was deleted
    db.materials.insert("5005", material("U5005", "-"));
    db.materials.insert("5006", material("U5006", "../outside"));
    // 5010 is not below the user counter 5007, so the mirror does not copy it.
    db.materials.insert("5010", material("STRAY", "MAT5010"));  // not below the counter
    db.nextMakerNumber = 5000;
    db.nextUserNumber = 5007;
    Folders::picture(f.material, "MAT1", "maker");
    Folders::picture(f.material, "MAT5000", "p5000");
    Folders::picture(f.material, "MAT5002", "p5002");
    Folders::picture(f.root.path(), "outside", "outside");

    CMaterialCustDoc cust;
    // CustMat starts with a deleted material 5001 and a stale picture for 5000, which the mirror
    // must replace or remove.
    cust.nextUserNumber = 5002;
    cust.materials.insert("5001", material("OLD", "MAT5001"));
    Folders::picture(f.custMat, "MAT5001", "old");
    Folders::picture(f.custMat, "MAT5000", "stale");

    mirrorUserMaterials(db, cust, f.material, f.custMat);

    // The copy takes the database's user counter.
    EXPECT_EQ(cust.nextUserNumber, 5007);
    // The copied keys are exactly the user keys below the counter. 5005 and 5006 are copied as
    // records even though their picture names give no file.
    EXPECT_EQ(keysOf(cust.materials), QStringList({"5000", "5002", "5005", "5006"}));
    EXPECT_EQ(cust.materials.get(5002)->code, QStringLiteral("U5002"));
    EXPECT_EQ(cust.materials.get(5002)->colours.map.size(), 7u);
    // The icon of the dropped copy 5001 is removed.
    EXPECT_FALSE(Folders::has(f.custMat, "MAT5001"));
    // The stale MAT5000 icon is overwritten with the database's picture.
    EXPECT_EQ(Folders::pictureOf(f.custMat, "MAT5000"), QByteArray("p5000"));
    EXPECT_EQ(Folders::pictureOf(f.custMat, "MAT5002"), QByteArray("p5002"));
    EXPECT_FALSE(Folders::has(f.custMat, "MAT1"));
    // The "../outside" name is never followed, so the file above Material is neither read nor
    // moved.
    EXPECT_EQ(Folders::pictureOf(f.root.path(), "outside"), QByteArray("outside"));
    EXPECT_EQ(QDir(f.custMat).entryList(QDir::Files), QStringList({"MAT5000.bmp", "MAT5002.bmp"}));
    // The copies are copies: changing one leaves the database alone.
    cust.materials.get(5000)->colours.map.get(1)->colourName = QStringLiteral("changed");
    // Changing a colour in the copy leaves the database unchanged, so the mirror copied each
    // colour rather than sharing it.
    EXPECT_EQ(db.materials.get(5000)->colours.map.get(1)->colourName, QStringLiteral("White"));
}

TEST(UserMaterials, MergeBringsThemBackIntoAReplacedDatabase) {
    Folders f;
    // A maker's replacement file, with one user-range material of its own.
    CMaterialDoc db;
    db.materials.insert("1", material("MAKER1", "MAT1"));
    db.materials.insert("2", material("MAKER2", "MAT2"));
    db.materials.insert("5000", material("MAKERS-OWN", "MAT5000"));
    db.nextMakerNumber = 3;
    db.nextUserNumber = 5001;
    Folders::picture(f.material, "MAT5000", "maker's picture");
    // An icon in Material with no icon in CustMat to replace it; the merge must leave it alone.
    Folders::picture(f.material, "MAT5004", "kept when no copy");

    CMaterialCustDoc cust;
    cust.nextUserNumber = 5012;
    for (int n = 5000; n < 5012; ++n) {
        if (n == 5003) continue;  // deleted by the user
        cust.materials.insert(QString::number(n), material(QStringLiteral("U%1").arg(n), QStringLiteral("MAT%1").arg(n)));
        if (n != 5004) Folders::picture(f.custMat, QStringLiteral("MAT%1").arg(n), QByteArray::number(n));
    }
    // 4000 is outside the user range, so the merge must ignore this record.
    cust.materials.insert("4000", material("NOT-A-USER-KEY", "X"));

    // The copy's counter 5012 is ahead of the database's 5001, so the merge runs and returns true.
    ASSERT_TRUE(mergeUserMaterials(db, cust, f.custMat, f.material));
    EXPECT_EQ(db.nextUserNumber, 5012);
    EXPECT_EQ(db.nextMakerNumber, 3);
    // Maker keys stay as they are. The copies replace the maker's own 5000. 5003, which the user
    // deleted, stays absent, and 4000 is not brought in.
    EXPECT_EQ(keysOf(db.materials), QStringList({"1", "2", "5000", "5001", "5002", "5004", "5005", "5006", "5007",
                                                 "5008", "5009", "5010", "5011"}));
    EXPECT_EQ(db.materials.get(5000)->code, QStringLiteral("U5000"));
    EXPECT_EQ(db.materials.get(5011)->code, QStringLiteral("U5011"));
    // Icons come back from CustMat into Material, overwriting the maker's picture for 5000.
    EXPECT_EQ(Folders::pictureOf(f.material, "MAT5000"), QByteArray("5000"));
    EXPECT_EQ(Folders::pictureOf(f.material, "MAT5011"), QByteArray("5011"));
    // A copy whose picture is missing leaves the file that is there.
    EXPECT_EQ(Folders::pictureOf(f.material, "MAT5004"), QByteArray("kept when no copy"));
    // The copies stay the user's: the merge copied them.
    db.materials.get(5001)->code = QStringLiteral("changed");
    EXPECT_EQ(cust.materials.get(5001)->code, QStringLiteral("U5001"));

    // Counters equal, or the database ahead: nothing changes.
    for (std::int32_t dbNext : {5012, 5020}) {
        CMaterialDoc same;
        same.materials.insert("5000", material("MINE", "MAT5000"));
        same.nextUserNumber = dbNext;
        EXPECT_FALSE(mergeUserMaterials(same, cust, f.custMat, f.material));
        EXPECT_EQ(same.nextUserNumber, dbNext);
        EXPECT_EQ(keysOf(same.materials), QStringList({"5000"}));
        EXPECT_EQ(same.materials.get(5000)->code, QStringLiteral("MINE"));
    }
}

TEST(UserMaterials, MirrorThenMergeThroughTheFiles) {
    Folders f;
    CMaterialDoc db;
    // dataFileName gives the database's file name, joined here to the Material folder.
    db.setPath(QDir(f.material).filePath(QLatin1String(dataFileName(DataFileKind::Material))));
    db.addMaterial(MaterialRange::Maker, material("M", "MAT1"));
    db.addMaterial(MaterialRange::User, material("U1", "MAT5000"));
    db.addMaterial(MaterialRange::User, material("U2", "MAT5001"));
    Folders::picture(f.material, "MAT5001", "u2");
    CMaterialCustDoc cust;
    cust.setPath(QDir(f.custMat).filePath(QLatin1String(dataFileName(DataFileKind::MaterialCust))));
    mirrorUserMaterials(db, cust, f.material, f.custMat);
    // The copies must survive on disk so they can be read back after the database is replaced.
    ASSERT_TRUE(cust.save());

    // The maker's new price file replaces QELMat.dat; the picture goes too.
    CMaterialDoc maker;
    // The maker's file holds only maker material 1, so its user counter stays at the first user
    // number, behind the copy's 5002.
    maker.setPath(db.path());
    maker.addMaterial(MaterialRange::Maker, material("M-NEW", "MAT1"));
    ASSERT_TRUE(maker.save());
    QFile::remove(QDir(f.material).filePath("MAT5001.bmp"));

    CMaterialDoc start;
    start.setPath(db.path());
    ASSERT_TRUE(start.open());
    CMaterialCustDoc startCust;
    startCust.setPath(cust.path());
    ASSERT_TRUE(startCust.open());
    // After reopening both files, the copy's counter 5002 is ahead of the database's 5000, so the
    // merge runs.
    ASSERT_TRUE(mergeUserMaterials(start, startCust, f.custMat, f.material));
    EXPECT_EQ(keysOf(start.materials), QStringList({"1", "5000", "5001"}));
    EXPECT_EQ(start.materials.get(1)->code, QStringLiteral("M-NEW"));
    EXPECT_EQ(start.materials.get(5001)->code, QStringLiteral("U2"));
    EXPECT_EQ(start.nextUserNumber, 5002);
    // The removed MAT5001 is brought back from CustMat.
    EXPECT_EQ(Folders::pictureOf(f.material, "MAT5001"), QByteArray("u2"));
}

// Closing the list again and again: only icons that changed are written,
// only icons no user material has are deleted, nothing else in CustMat is.
TEST(UserMaterials, MirrorCopiesOnlyWhatChangedAndKeepsWhatCannotBeCopied) {
    Folders f;
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    // Sets a file's modification time. The cases use it to give a source and its copy matching or
    // differing stamps.
    auto setTime = [](const QString& folder, const QString& name, const QDateTime& when) {
        QFile file(QDir(folder).filePath(name + ".bmp"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    CMaterialDoc db;
    db.nextUserNumber = 5000;
    const struct {
        const char* picture;
        const char* material;  // in the Material folder now; null: no file
        const char* before;    // in CustMat before closing; null: no file
        bool sameStamp;        // CustMat's copy has the source's size and time
        const char* after;     // in CustMat after closing; null: no file
    } cases[] = {
        {"NEW", "new", nullptr, false, "new"},
        {"CHANGED", "abc", "xyz", false, "abc"},      // same size, another time
        {"GROWN", "longer", "short", false, "longer"},
        {"SAME", "abc", "xyz", true, "xyz"},         // size and time agree: not read again
        {"TOUCHED", "abc", "abc", false, "abc"},     // only the time differs: not copied
        {"GONE", nullptr, "old", false, nullptr},    // the material's icon file was removed
    };
    for (const auto& c : cases) {
        db.addMaterial(MaterialRange::User, material(QLatin1String(c.picture), QLatin1String(c.picture)));
        if (c.material) Folders::picture(f.material, c.picture, c.material);
        if (c.before) Folders::picture(f.custMat, c.picture, c.before);
        // Every source is dated three days back. Only the sameStamp case gives its copy the same
        // time; SAME's "abc" and "xyz" are also the same size, so its stamps match.
        if (c.material) setTime(f.material, c.picture, past);
        if (c.sameStamp) setTime(f.custMat, c.picture, past);
    }
    // One that cannot be read: its earlier copy stays and is named.
    db.addMaterial(MaterialRange::User, material("BROKEN", "BROKEN"));
    // A folder named BROKEN.bmp stands where the icon file should be, so the source cannot be read
    // as a file.
    QDir().mkpath(QDir(f.material).filePath("BROKEN.bmp"));
    Folders::picture(f.custMat, "BROKEN", "earlier");
    // A material deleted since the last closing, and files that are not icons of the copies.
    CMaterialCustDoc cust;
    cust.materials.insert("5100", material("DELETED", "DELETED"));
    Folders::picture(f.custMat, "DELETED", "deleted");
    Folders::picture(f.custMat, "OTHER", "other");
    // QELMatCu.dat and OTHER.bmp belong to no copy, so the mirror must leave both.
    test::writeAll(QDir(f.custMat).filePath("QELMatCu.dat"), "file");

    const UserMaterialMirror first = mirrorUserMaterials(db, cust, f.material, f.custMat);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.after)
            EXPECT_EQ(Folders::pictureOf(f.custMat, c.picture), QByteArray(c.after));
        else
            EXPECT_FALSE(Folders::has(f.custMat, c.picture));
    }
    // NEW, CHANGED and GROWN are written. SAME matches on stamp and is not read, and TOUCHED has
    // the same contents and is not rewritten.
    EXPECT_EQ(first.copied, 3);
    EXPECT_EQ(first.removed, 2);  // GONE and DELETED
    EXPECT_EQ(first.failed, QStringList({"BROKEN.bmp"}));
    EXPECT_EQ(Folders::pictureOf(f.custMat, "BROKEN"), QByteArray("earlier"));
    EXPECT_FALSE(Folders::has(f.custMat, "DELETED"));
    EXPECT_EQ(Folders::pictureOf(f.custMat, "OTHER"), QByteArray("other"));
    EXPECT_EQ(test::readAll(QDir(f.custMat).filePath("QELMatCu.dat")), QByteArray("file"));
    // Seven copies: the six cases and BROKEN. The deleted 5100 is gone.
    EXPECT_EQ(cust.materials.size(), 7u);

    // Closing again with nothing changed writes nothing.
    const UserMaterialMirror second = mirrorUserMaterials(db, cust, f.material, f.custMat);
    // The failed icon is named again at each closing, while it still cannot be read.
    EXPECT_EQ(second.copied, 0);
    EXPECT_EQ(second.removed, 0);
    EXPECT_EQ(second.failed, QStringList({"BROKEN.bmp"}));
    // An icon edited since: copied again, progress told up to the end.
    Folders::picture(f.material, "NEW", "edited");
    // Keeps the last values passed to the progress callback, so the end of the reporting can be
    // checked.
    qsizetype lastDone = 0, lastTotal = 0;
    const UserMaterialMirror third =
        mirrorUserMaterials(db, cust, f.material, f.custMat, [&](qsizetype done, qsizetype total) {
            lastDone = done;
            lastTotal = total;
        });
    EXPECT_EQ(third.copied, 1);
    EXPECT_EQ(Folders::pictureOf(f.custMat, "NEW"), QByteArray("edited"));
    // The total counts all seven user materials' icons, not just the one that changed.
    EXPECT_EQ(lastTotal, 7);  // each user material's icon once
    EXPECT_EQ(lastDone, lastTotal);
}

// Users A, B and C, each with a new icon "new X"; CustMat holds an older A.
void threeUsersWithNewIcons(const Folders& f, CMaterialDoc& db) {
    // Starts the user counter at the first user number, so A, B and C take 5000, 5001 and 5002.
    db.nextUserNumber = kFirstUserMaterialNumber;
    for (const char* name : {"A", "B", "C"}) {
        db.addMaterial(MaterialRange::User, material(QLatin1String(name), QLatin1String(name)));
        Folders::picture(f.material, name, QByteArray("new ") + name);
    }
    Folders::picture(f.custMat, "A", "old A");
}

// The new and changed icons are copied together: one whose destination
// cannot be replaced keeps what was there and is named; nothing half
// written is left in CustMat.
TEST(UserMaterials, IconsCopiedTogetherAndAFailedOneKeepsTheOldIcon) {
    Folders f;
    CMaterialDoc db;
    threeUsersWithNewIcons(f, db);
    // A folder with a file inside stands where B's copy would go, so it cannot be replaced.
    QDir().mkpath(QDir(f.custMat).filePath("B.bmp/kept"));  // not a file: cannot be replaced
    CMaterialCustDoc cust;
    qsizetype lastDone = 0, lastTotal = 0;
    const UserMaterialMirror out =
        mirrorUserMaterials(db, cust, f.material, f.custMat, [&](qsizetype done, qsizetype total) {
            lastDone = done;
            lastTotal = total;
        });
    // A replaces "old A" and C is new. B fails, is named, and its folder is kept.
    EXPECT_EQ(out.copied, 2);
    EXPECT_EQ(out.failed, QStringList({"B.bmp"}));
    EXPECT_EQ(Folders::pictureOf(f.custMat, "A"), QByteArray("new A"));
    EXPECT_EQ(Folders::pictureOf(f.custMat, "C"), QByteArray("new C"));
    EXPECT_TRUE(QDir(QDir(f.custMat).filePath("B.bmp/kept")).exists());
    // The listing includes folders, so any temporary file left over from the copy would show up
    // here.
    EXPECT_EQ(QDir(f.custMat).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"A.bmp", "B.bmp", "C.bmp"}));
    EXPECT_EQ(lastTotal, 3);
    EXPECT_EQ(lastDone, 3);
    // The copies carry their sources' times: the next closing reads nothing.
    const UserMaterialMirror again = mirrorUserMaterials(db, cust, f.material, f.custMat);
    EXPECT_EQ(again.copied, 0);
    // The copy's modification time matches its source to the nanosecond. This is what lets the
    // second mirror skip every icon.
    EXPECT_EQ(fileStamp(QDir(f.custMat).filePath("A.bmp")).modifiedNsec,
              fileStamp(QDir(f.material).filePath("A.bmp")).modifiedNsec);
    // A copy removed from CustMat behind the program's back comes again.
    ASSERT_TRUE(QFile::remove(QDir(f.custMat).filePath("C.bmp")));
    // The mirror sees C.bmp missing from CustMat and copies it again.
    EXPECT_EQ(mirrorUserMaterials(db, cust, f.material, f.custMat).copied, 1);
    EXPECT_EQ(Folders::pictureOf(f.custMat, "C"), QByteArray("new C"));
}

// A mirror cancelled on its worker leaves the copies' document as it was
// and no temporary file in CustMat; the next closing mirrors again.
TEST(UserMaterials, ACancelledMirrorChangesNoRecordAndMirrorsAgainNextTime) {
    Folders f;
    CMaterialDoc db;
    threeUsersWithNewIcons(f, db);
    CMaterialCustDoc cust;
    // An earlier copy under 5100 that must still be there after the cancel.
    cust.materials.insert("5100", material("EARLIER", "A"));
    const auto mirror = [&] {
        // Each progress report calls workStep. Under the CancellingWaiter below, that cancels the
        // work titled "Mirroring..." and throws WorkCancelled out of mirror.
        platform::runLongWork(QStringLiteral("Mirroring..."), [&] {
            mirrorUserMaterials(db, cust, f.material, f.custMat, [](qsizetype, qsizetype) { platform::workStep(); });
        });
    };
    {
        test::CancellingWaiter cancel({QStringLiteral("Mirroring...")});
        EXPECT_THROW(mirror(), platform::WorkCancelled);
    }
    // After the cancel, the copy still holds only 5100 and the first user counter, and no icons
    // are recorded as mirrored.
    EXPECT_EQ(cust.materials.size(), 1u);
    EXPECT_NE(cust.materials.get("5100"), nullptr);
    EXPECT_EQ(cust.nextUserNumber, kFirstUserMaterialNumber);
    EXPECT_TRUE(cust.mirroredIcons.isEmpty());
    const QStringList left = QDir(f.custMat).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // Only .bmp files may remain in CustMat, so no temporary file outlives the cancel.
    for (const QString& name : left) EXPECT_TRUE(name.endsWith(QLatin1String(".bmp"))) << name.toStdString();

    mirror();
    EXPECT_EQ(cust.materials.size(), 3u);
    // The uncancelled mirror copies A, B and C, as 5000 to 5002, and takes the counter 5003.
    EXPECT_EQ(cust.nextUserNumber, 5003);
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(Folders::pictureOf(f.custMat, name), QByteArray("new ") + name) << name;
}

TEST(PictureFiles, CopyReplacesButNeverDamagesTheDestination) {
    Folders f;
    const QString src = QDir(f.material).filePath("a.bmp");
    const QString dst = QDir(f.custMat).filePath("a.bmp");
    test::writeAll(dst, "old");
    // With no source, the copy returns false and the destination keeps "old".
    EXPECT_FALSE(copyFileReplacing(src, dst));  // missing source
    EXPECT_EQ(test::readAll(dst), QByteArray("old"));
    test::writeAll(src, "new");
    EXPECT_TRUE(copyFileReplacing(src, dst));
    EXPECT_EQ(test::readAll(dst), QByteArray("new"));
    // Copying a file onto itself returns true and leaves its contents as they were.
    EXPECT_TRUE(copyFileReplacing(src, src));  // onto itself: unchanged
    EXPECT_EQ(test::readAll(src), QByteArray("new"));
}

}  // namespace
}  // namespace qel
