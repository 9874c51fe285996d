/*
 * Tests exporting materials to a CSV file, importing such files back in three modes, and the bulk
 * price update. planMaterialImport reads the text against the document and mode and collects
 * problems and warnings without changing anything. applyMaterialImport does the same work as
 * prepareMaterialImport followed by commitMaterialImport: prepare builds new records apart from
 * the document, and commit puts them in place once. exportMaterials only reads the records.
 * starEmptyTexts then writes "*" into empty texts in the records, so they match the file, and
 * moves the change stamp. updateMaterialPrices changes cost and selling prices on selected keys by
 * mode and markup.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/MaterialTransfer.h"
#include "platform/Cp1252.h"
#include "support/AllAtOnce.h"
#include "support/Seams.h"
#include "support/TestMaterials.h"

namespace qel {
namespace {

std::unique_ptr<CMaterialObject> material(const QString& code, double sp = 12.5) {
    // The tests rely on this record starting with a cost of 10.00 and, by default, a selling price
    // of 12.50. Brown, the colour at key 2, also holds 12.50.
    auto m = test::barMaterial(code, code + QStringLiteral(" outer frame"), QStringLiteral("Frames"), sp);
    m->supplierCode = QStringLiteral("S-") + code;
    m->supplierName = QStringLiteral("Profiles Ltd");
    m->displayCategory = QStringLiteral("Outers");
    return m;
}

// Header plus the given lines, CR LF each.
QString csv(const QStringList& lines) {
    // The header comes from materialExportHeader(), so these texts always start with the same
    // columns the export writes.
    QString out = materialExportHeader() + QStringLiteral("\r\n");
    for (const QString& l : lines) out += l + QStringLiteral("\r\n");
    return out;
}

QString lineOf(const CMaterialObject& m) { return materialExportLine(m); }

// Builds an import line by editing a full record and exporting it, rather than writing the comma
// fields by hand, so every field other than the edited ones stays valid.
QString lineWith(const QString& code, const std::function<void(CMaterialObject&)>& edit) {
    auto m = material(code);
    edit(*m);
    return lineOf(*m);
}

struct ImportRun {
    MaterialImportPlan plan;
    ImportOutcome outcome;
};
// The plan is applied only when it is ok. A refused file leaves the document untouched and the
// outcome at its defaults, which the refusal cases check.
ImportRun runImport(CMaterialDoc& doc, const QString& text, ImportMode mode) {
    ImportRun r;
    r.plan = planMaterialImport(doc, text, mode);
    if (r.plan.ok()) r.outcome = applyMaterialImport(doc, r.plan);
    return r;
}

// ------------------------------------------------------------ export

// The export reads the records only (it runs on a worker while the list
// paints); the list then stars the records as the file has them.
TEST(MaterialExport, WritesTheColumnsAndStarsEmptyTextsInTheRecords) {
    // The description holds a comma and quotes, so it checks quoting. The empty unit and the empty
    // code check how empty texts are starred.
    QTemporaryDir dir;
    CMaterialDoc doc;
    auto m = material(QStringLiteral("K1"));
    m->unit.clear();
    m->description = QStringLiteral("Frame, 70 \"deep\"");
    doc.materials.insert(QStringLiteral("1"), std::move(m));
    auto blank = material(QString());
    doc.materials.insert(QStringLiteral("2"), std::move(blank));
    // The stamp is taken before exporting to show that the export changes no record.
    const auto stamp = doc.materials.changeStamp();

    const QString path = dir.filePath(QStringLiteral("MatExport.csv"));
    ASSERT_TRUE(exportMaterials(doc.materials, path));
    EXPECT_EQ(doc.materials.get(1)->unit, QString());
    EXPECT_EQ(doc.materials.changeStamp(), stamp);
    starEmptyTexts(doc.materials);
    EXPECT_EQ(doc.materials.get(1)->unit, QStringLiteral("*"));
    EXPECT_EQ(doc.materials.get(2)->code, QStringLiteral("*"));
    EXPECT_NE(doc.materials.changeStamp(), stamp);  // a code changed in place

    const QByteArray bytes = test::readAll(path);
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines[0].startsWith("Code,Description,Surcharge Category,"));
    EXPECT_TRUE(lines[0].endsWith(",Display Category,Colour,Code,Desc,SP,Colour,Code,Desc,SP,Colour,Code,Desc,SP,"
                                  "Colour,Code,Desc,SP,Colour,Code,Desc,SP,Colour,Code,Desc,SP,Colour,Code,Desc,SP\r"));
    EXPECT_EQ(lines[1].left(lines[1].indexOf(",0,0,0,")),
              QByteArray("K1,\"Frame, 70 \"\"deep\"\"\",Frames,S-K1,Profiles Ltd,Outer"));
    // The empty unit is written to the file as "*" while the record keeps its empty text until
    // starEmptyTexts is called.
    EXPECT_TRUE(lines[1].contains(",0,0,0,0,20,0.00,6500.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,10.00,12.50,*,0,0,"
                                  "Outers,White,K1,"));
    // The line ends with the last default colour group. Colour prices are written with six
    // decimals, while the material's own prices use two.
    EXPECT_TRUE(lines[1].endsWith(",7016,K1,K1 outer frame,12.500000\r"));
    EXPECT_TRUE(lines[2].startsWith("*,")) << lines[2].toStdString();
}

TEST(MaterialExport, AFileThatCannotBeWrittenLeavesTheOldOne) {
    QTemporaryDir dir;
    CMaterialDoc doc;
    doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
    // The folder does not exist, so the export fails and no file, not even a partial one, is left
    // behind.
    const QString path = dir.filePath(QStringLiteral("nofolder/MatExport.csv"));
    EXPECT_FALSE(exportMaterials(doc.materials, path));
    EXPECT_FALSE(QFile::exists(path));
}

// ------------------------------------------------------------ round trip

QByteArray dumpJson(const QString& file) {
    // Runs the program named by QEL_DUMP on a database file and re-serialises its JSON, so that
    // two dumps can be compared as byte arrays. It waits at most 120 seconds.
    QProcess p;
    p.start(qEnvironmentVariable("QEL_DUMP"), {file});
    p.waitForFinished(120000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).toJson();
}

TEST(MaterialExport, ImportingTheExportGivesTheSameDatabase) {
    if (qEnvironmentVariableIsEmpty("QEL_DUMP")) GTEST_SKIP() << "QEL_DUMP is set by CTest";
    QTemporaryDir dir;
    QDir root(dir.path());
    root.mkdir("a");
    root.mkdir("b");
    CMaterialDoc doc;
    // Five records with distinct values. K5 is a piece material with quantity 4, which the import
    // accepts because piece materials need 1 or more.
    for (int i = 1; i <= 5; ++i) {
        auto m = material(QStringLiteral("K%1").arg(i), 10.25 + i);
        m->thickness = 1.5 * i;
        m->weightPerMetre = 0.75;
        m->costPrice = 7.35 + i;
        m->millFinishCostPrice = 6.05;
        m->materialInPieces = i == 5 ? 1 : 0;
        m->quantity = i == 5 ? 4 : 0;
        m->unit = i == 5 ? QStringLiteral("Piece") : QStringLiteral("Bar");
        doc.materials.insert(QString::number(i), std::move(m));
    }
    doc.materials.get(1)->description = QStringLiteral("Frame, white");
    doc.materials.get(2)->description = QStringLiteral("The \"best\" bead");
    // An embedded CR LF checks that a quoted field can span lines in the file.
    doc.materials.get(3)->description = QStringLiteral("Two\r\nlines");
    auto eighth = std::make_unique<CMaterialColourObject>();
    eighth->colourName = QStringLiteral("Oak, light");
    eighth->colourCode = QStringLiteral("K4-OAK");
    eighth->description = QStringLiteral("Oak \"grain\"");
    eighth->sellingPrice = 19.99;
    // An eighth colour, added to the defaults, checks that colour groups beyond the default seven
    // are exported and read back.
    doc.materials.get(4)->colours.add(std::move(eighth));
    doc.nextMakerNumber = 6;

    const QString csvPath = root.filePath("MatExport.csv");
    ASSERT_TRUE(exportMaterials(doc.materials, csvPath));
    // The records are starred before saving, so the saved database matches what importing the
    // starred file produces.
    starEmptyTexts(doc.materials);
    doc.setPath(root.filePath("a/QELMat.dat"));
    ASSERT_TRUE(doc.save());

    CMaterialDoc again;
    again.setPath(doc.path());
    ASSERT_TRUE(again.open());
    // Every price and text away first, so the import has to bring them back.
    again.materials.forEachRecord([](const QString&, CMaterialObject& m) {
        m.description = QStringLiteral("x");
        m.sellingPrice = 0;
        m.colours.map.forEachRecord([](const QString&, CMaterialColourObject& c) { c.sellingPrice = 0; });
    });
    // The file is read as CP1252 bytes, in the same form as the exporter's output.
    const QString text = fromCp1252(test::readAll(csvPath).toStdString());
    const ImportRun run = runImport(again, text, ImportMode::UpdateExisting);
    ASSERT_TRUE(run.plan.ok()) << importProblemsText(run.plan).toStdString();
    // All five materials exist, so UpdateExisting updates each one and adds none.
    EXPECT_EQ(run.outcome.updated, 5);
    again.setPath(root.filePath("b/QELMat.dat"));
    ASSERT_TRUE(again.save());
    EXPECT_EQ(dumpJson(root.filePath("b/QELMat.dat")), dumpJson(root.filePath("a/QELMat.dat")));
}

// ------------------------------------------------------------ import

TEST(MaterialImport, ModeByFoundByGoodOrBad) {
    // "found" means the line's code is already in the database, and "good" means the line passes
    // checks. AddAll adds unknown codes. UpdateExisting and Short pass over unknown codes without
    // refusing, even when the line is bad.
    struct Case {
        ImportMode mode;
        bool found;
        bool good;
        bool changed;  // the database changed
        bool added;
        bool refused;
    };
    const std::vector<Case> cases = {
        {ImportMode::AddAll, true, true, true, false, false},
        {ImportMode::AddAll, true, false, false, false, true},
        {ImportMode::AddAll, false, true, true, true, false},
        {ImportMode::AddAll, false, false, false, false, true},
        {ImportMode::UpdateExisting, true, true, true, false, false},
        {ImportMode::UpdateExisting, true, false, false, false, true},
        {ImportMode::UpdateExisting, false, true, false, false, false},
        {ImportMode::UpdateExisting, false, false, false, false, false},
        {ImportMode::Short, true, true, true, false, false},
        {ImportMode::Short, true, false, false, false, true},
        {ImportMode::Short, false, true, false, false, false},
        {ImportMode::Short, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " found " << c.found << " good " << c.good);
        CMaterialDoc doc;
        doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
        // With nextMakerNumber at 2, an added record gets key "2" and picture "MAT2", and the
        // number moves to 3.
        doc.nextMakerNumber = 2;
        const QString code = c.found ? QStringLiteral("K1") : QStringLiteral("NEW1");
        QString line;
        if (c.mode == ImportMode::Short)
            line = code + (c.good ? QStringLiteral(",20.00,25.00,SUP9") : QStringLiteral(",twenty,25.00,SUP9"));
        else
            line = lineWith(code, [&](CMaterialObject& m) {
                m.description = QStringLiteral("Imported");
                m.sellingPrice = 25.0;
                // A material category of "Window" is what makes a full line bad in these cases.
                if (!c.good) m.materialCategory = QStringLiteral("Window");
                // Clearing the colours exports a line with no colour group, so an added material
                // gets the seven default colours.
                m.colours.map.clear();
                m.colours.counter = 0;
            });
        const ImportRun run = runImport(doc, csv({line}), c.mode);
        EXPECT_EQ(!run.plan.ok(), c.refused);
        const CMaterialObject& k1 = *doc.materials.get(1);
        EXPECT_EQ(k1.sellingPrice == 25.0, c.changed && !c.added);
        EXPECT_EQ(doc.materials.size(), c.added ? 2u : 1u);
        EXPECT_EQ(doc.nextMakerNumber, c.added ? 3 : 2);
        if (c.added) {
            const CMaterialObject* m = doc.materials.get(2);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->code, QStringLiteral("NEW1"));
            EXPECT_EQ(m->pictureName, QStringLiteral("MAT2"));
            EXPECT_EQ(m->description, QStringLiteral("Imported"));
            EXPECT_EQ(m->colours.map.size(), 7u);  // no colour group: the defaults
        }
        if (c.refused) {
            ASSERT_EQ(run.plan.problems.size(), 1u);
            EXPECT_EQ(run.plan.problems[0].line, 2);
            EXPECT_EQ(run.plan.problems[0].code, code);
            const QString text = importProblemsText(run.plan);
            EXPECT_TRUE(text.contains(QStringLiteral("Line 2 (") + code + QStringLiteral("): "))) << text.toStdString();
            if (c.mode != ImportMode::Short) {
                EXPECT_TRUE(text.contains(QStringLiteral("Error in Material Category for code = ") + code));
            }
        }
        // A short update sets the cost price, the "White" colour's selling price and the supplier
        // code, and leaves the description untouched.
        if (c.mode == ImportMode::Short && c.found && c.good) {
            EXPECT_EQ(k1.costPrice, 20.0);
            EXPECT_EQ(k1.supplierCode, QStringLiteral("SUP9"));
            EXPECT_EQ(firstWhiteColour(const_cast<CMaterialObject&>(k1))->sellingPrice, 25.0);
            EXPECT_EQ(k1.description, QStringLiteral("K1 outer frame"));
        }
    }
}

TEST(MaterialImport, EveryKindOfBadLineIsNamedAndNothingChanges) {
    const QString good = lineOf(*material(QStringLiteral("K1"), 30.0));
    struct Case {
        const char* name;
        QString line;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"too few fields", QStringLiteral("K1,Frame,Frames"), "too few fields (3, 26 needed)"},
        {"text in a number field", lineWith("K1", [](CMaterialObject& m) { m.supplierName = "x"; })
                                       .replace(",6500.00,", ",long,"),
         "BarLength is not a number"},
        {"fraction in a whole-number field", good.section(',', 0, 9) + ",2.5," + good.section(',', 11),
         "Markup must be a whole number"},
        {"markup of 100", good.section(',', 0, 9) + ",100," + good.section(',', 11), "the markup must be 0 to 99"},
        {"partial colour group", good + ",Blue,K1-B", "a colour group is incomplete"},
        {"qty of a piece material", lineWith("K1", [](CMaterialObject& m) { m.materialInPieces = 1; }),
         "Error in Material Qty for code = K1"},
        {"bar length", lineWith("K1", [](CMaterialObject& m) { m.barLength = 0.5; }),
         "Error in Material BarLength for code = K1"},
        {"quote left open", good + ",\"open", "a quote is left open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        CMaterialDoc doc;
        doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
        doc.materials.insert(QStringLiteral("2"), material(QStringLiteral("K2")));
        doc.setPath(dir.filePath("before.dat"));
        ASSERT_TRUE(doc.save());
        // Good lines before and after the bad one.
        const QString other = lineWith("K2", [](CMaterialObject& m) { m.sellingPrice = 99.0; });
        const ImportRun run = runImport(doc, csv({other, c.line, other}), ImportMode::UpdateExisting);
        ASSERT_FALSE(run.plan.ok());
        ASSERT_EQ(run.plan.problems.size(), 1u);
        EXPECT_EQ(run.plan.problems[0].line, 3);
        EXPECT_TRUE(run.plan.problems[0].text.contains(QLatin1String(c.text))) << run.plan.problems[0].text.toStdString();
        doc.setPath(dir.filePath("after.dat"));
        ASSERT_TRUE(doc.save());
        EXPECT_EQ(test::readAll(dir.filePath("after.dat")), test::readAll(dir.filePath("before.dat")));
    }
}

// The same stock bounds as the material editor: 100 mm to 500 m, both ends
// taken, one step beyond refused with the import's own message.
TEST(MaterialImport, BarLengthAtTheEndsOfStock) {
    // 100 and 500000 are accepted, and one step past either end is refused with the BarLength
    // message.
    for (const auto& [length, taken] : {std::pair{100.0, true}, std::pair{500000.0, true}, std::pair{1.0, false},
                                        std::pair{99.0, false}, std::pair{500001.0, false}}) {
        SCOPED_TRACE(length);
        CMaterialDoc doc;
        doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
        const QString line = lineWith("K1", [&](CMaterialObject& m) { m.barLength = length; });
        const ImportRun run = runImport(doc, csv({line}), ImportMode::UpdateExisting);
        EXPECT_EQ(run.plan.ok(), taken) << importProblemsText(run.plan).toStdString();
        if (!taken) {
            EXPECT_TRUE(importProblemsText(run.plan).contains(QLatin1String("Error in Material BarLength for code = K1")))
                << importProblemsText(run.plan).toStdString();
        }
    }
}

// The material editor's own bound: a piece material takes 1 piece or more;
// a material in length keeps whatever quantity it has.
TEST(MaterialImport, PieceQuantityFromOne) {
    // A piece material (inPieces 1) needs a quantity of 1 or more. A material in length accepts 0.
    const struct {
        std::uint16_t inPieces;
        std::int32_t qty;
        bool taken;
    } cases[] = {{1, 1, true}, {1, 2, true}, {1, 0, false}, {1, -1, false}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in pieces " << c.inPieces << ", qty " << c.qty);
        CMaterialDoc doc;
        doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
        const QString line = lineWith("K1", [&](CMaterialObject& m) {
            m.materialInPieces = c.inPieces;
            m.quantity = c.qty;
        });
        const ImportRun run = runImport(doc, csv({line}), ImportMode::UpdateExisting);
        EXPECT_EQ(run.plan.ok(), c.taken) << importProblemsText(run.plan).toStdString();
        if (c.taken) {
            EXPECT_EQ(doc.materials.get(1)->quantity, c.qty);
        } else {
            EXPECT_TRUE(importProblemsText(run.plan).contains(QLatin1String("Error in Material Qty for code = K1")));
        }
    }
}

TEST(MaterialImport, EmptyNumberFieldsReadAsZero) {
    CMaterialDoc doc;
    doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
    // Thickness 3 is exported as ",3.00,". Emptying that field must read as 0, not as an error.
    const QString line = lineWith("K1", [](CMaterialObject& m) { m.thickness = 3; }).replace(",3.00,", ",,");
    const ImportRun run = runImport(doc, csv({line}), ImportMode::UpdateExisting);
    ASSERT_TRUE(run.plan.ok()) << importProblemsText(run.plan).toStdString();
    EXPECT_EQ(doc.materials.get(1)->thickness, 0.0);
}

TEST(MaterialImport, ANewCodeTwiceIsAddedOnceThenUpdated) {
    // In an empty document the first line adds the code under key "1", and the second line updates
    // that same record. Only one maker number is used, so the number ends at 2.
    CMaterialDoc doc;
    const QString first = lineWith("NEW", [](CMaterialObject& m) { m.description = "first"; });
    const QString second = lineWith("NEW", [](CMaterialObject& m) { m.description = "second"; });
    const ImportRun run = runImport(doc, csv({first, second}), ImportMode::AddAll);
    ASSERT_TRUE(run.plan.ok());
    ASSERT_EQ(doc.materials.size(), 1u);
    EXPECT_EQ(doc.materials.get(1)->description, QStringLiteral("second"));
    EXPECT_EQ(doc.nextMakerNumber, 2);
    EXPECT_EQ(run.outcome.addedKeys, std::vector<QString>{QStringLiteral("1")});
}

// Prepared on a worker, an import changes nothing (a Cancel then leaves
// the database as it was); committed, the same material twice and a new
// one are as the lines say, each record where it was.
TEST(MaterialImport, PreparedChangesNothingUntilCommitted) {
    // The plan holds two lines for K1 and one new code. Prepare must leave both records and the
    // map size as they were. Commit counts all three lines as updated, adds the new code under key
    // "3", and changes K1 in place, so its pointer still holds.
    CMaterialDoc doc;
    doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
    doc.materials.insert(QStringLiteral("2"), material(QStringLiteral("K2")));
    doc.nextMakerNumber = 3;
    CMaterialObject* k1 = doc.materials.get(1);
    const QString text = csv({lineWith("K1", [](CMaterialObject& m) { m.description = "first"; }),
                              lineWith("NEW", [](CMaterialObject& m) { m.description = "new"; }),
                              lineWith("K1", [](CMaterialObject& m) {
                                  m.description = "second";
                                  m.sellingPrice = 30.0;
                              })});
    const MaterialImportPlan plan = planMaterialImport(doc, text, ImportMode::AddAll);
    ASSERT_TRUE(plan.ok());
    const QString before = lineOf(*k1) + lineOf(*doc.materials.get(2));
    PreparedImport prepared = prepareMaterialImport(doc, plan);
    EXPECT_EQ(lineOf(*k1) + lineOf(*doc.materials.get(2)), before);
    EXPECT_EQ(doc.materials.size(), 2u);

    const ImportOutcome outcome = commitMaterialImport(doc, prepared);
    EXPECT_EQ(outcome.updated, 3);
    EXPECT_EQ(outcome.addedKeys, std::vector<QString>{QStringLiteral("3")});
    EXPECT_EQ(doc.materials.get(1), k1) << "the record keeps its place";
    EXPECT_EQ(k1->description, QStringLiteral("second"));
    EXPECT_EQ(k1->sellingPrice, 30.0);
    EXPECT_EQ(doc.materials.get(3)->description, QStringLiteral("new"));
    EXPECT_EQ(doc.materials.get(3)->pictureName, QStringLiteral("MAT3"));
    EXPECT_EQ(doc.nextMakerNumber, 4);
    // A second commit of the same prepared import changes nothing.
    EXPECT_EQ(commitMaterialImport(doc, prepared).updated, 0) << "committed once";
}

TEST(MaterialImport, TooFewMakerNumbersRefusesTheWholeFile) {
    CMaterialDoc doc;
    doc.nextMakerNumber = 4999;
    const ImportRun run =
        runImport(doc, csv({lineOf(*material("A1")), lineOf(*material("A2"))}), ImportMode::AddAll);
    ASSERT_FALSE(run.plan.ok());
    EXPECT_EQ(run.plan.problems[0].line, 3);
    EXPECT_EQ(doc.materials.size(), 0u);
    EXPECT_EQ(doc.nextMakerNumber, 4999);
}

TEST(MaterialImport, ALongCodeWarnsAndIsAdded) {
    CMaterialDoc doc;
    // Thirteen characters is long enough to warn. The warning does not refuse the line, and the
    // material is still added.
    const QString code = QStringLiteral("ABCDEFGHIJKLM");  // 13 characters
    const ImportRun run = runImport(doc, csv({lineOf(*material(code))}), ImportMode::AddAll);
    ASSERT_TRUE(run.plan.ok());
    ASSERT_EQ(run.plan.warnings.size(), 1);
    EXPECT_EQ(run.plan.warnings[0],
              code + "Code length too long.!!! \nYou will not be able to update this from Material Dialog.");
    ASSERT_EQ(doc.materials.size(), 1u);
    EXPECT_EQ(doc.materials.get(1)->code, code);
}

TEST(MaterialImport, ColourGroupsReplaceKeepOrCarryWhite) {
    CMaterialDoc doc;
    doc.materials.insert(QStringLiteral("1"), material(QStringLiteral("K1")));
    auto eighth = std::make_unique<CMaterialColourObject>();
    eighth->colourName = QStringLiteral("Oak");
    doc.materials.get(1)->colours.add(std::move(eighth));

    // No colour group: the eight colours stay, "White" takes the new price.
    auto keep = material("K1", 40.0);
    keep->colours.map.clear();
    ASSERT_TRUE(runImport(doc, csv({lineOf(*keep)}), ImportMode::UpdateExisting).plan.ok());
    CMaterialObject& m = *doc.materials.get(1);
    EXPECT_EQ(m.colours.map.size(), 8u);
    EXPECT_EQ(firstWhiteColour(m)->sellingPrice, 40.0);
    EXPECT_EQ(m.colours.map.get(2)->sellingPrice, 12.5);  // Brown keeps its price

    // Groups given (an all-empty one among them): they replace the colours,
    // and "White" keeps its own price.
    const QString line = lineOf(*keep) + ",White,K1-W,White frame,41.500000,,,,,Blue,K1-B,Blue frame,44.000000";
    ASSERT_TRUE(runImport(doc, csv({line}), ImportMode::UpdateExisting).plan.ok());
    EXPECT_EQ(m.colours.map.size(), 2u);
    EXPECT_EQ(m.colours.counter, 2);
    EXPECT_EQ(m.colours.map.get(1)->colourCode, QStringLiteral("K1-W"));
    EXPECT_EQ(firstWhiteColour(m)->sellingPrice, 41.5);
    EXPECT_EQ(m.colours.map.get(2)->colourName, QStringLiteral("Blue"));
    EXPECT_EQ(m.sellingPrice, 40.0);
}

// Imports are prepared on workers, and two may overlap: threads preparing
// the same colour groups at once make the same records as one alone, each
// material's colours "1" to "n" in the line's order.
TEST(MaterialImport, ThreadsPreparingAtOnceMakeTheSameRecords) {
    // Material Cn has n old colours, and its line has n new groups. Four threads run the same
    // prepare on the same plan, and each result must match a single run: colour keys "1" to "n"
    // with only the new names.
    CMaterialDoc doc;
    QStringList lines;
    for (int n = 1; n <= 12; ++n) {
        const QString code = QStringLiteral("C%1").arg(n);
        auto m = material(code);
        m->colours.map.clear();
        QString line = lineOf(*m);
        for (int c = 1; c <= n; ++c) {
            auto colour = std::make_unique<CMaterialColourObject>();
            colour->colourName = QStringLiteral("Old%1").arg(c);
            m->colours.add(std::move(colour));
            line += QStringLiteral(",New%1,%2-%1,colour %1,%1.500000").arg(c).arg(code);
        }
        doc.materials.insert(QString::number(n), std::move(m));
        lines << line;
    }
    doc.nextMakerNumber = 13;
    const MaterialImportPlan plan = planMaterialImport(doc, csv(lines), ImportMode::UpdateExisting);
    ASSERT_TRUE(plan.ok()) << importProblemsText(plan).toStdString();
    const auto made = [&](std::size_t) {
        QStringList out;
        // Each record is written as key:line, followed by key=name for each of its colours, so
        // order and content are both compared.
        for (const PreparedImport::Record& r : prepareMaterialImport(doc, plan).records) {
            out << r.key + QLatin1Char(':') + lineOf(*r.record);
            for (const QString& key : r.record->colours.map.keys())
                out << key + QLatin1Char('=') + r.record->colours.map.get(key)->colourName;
        }
        return out;
    };
    const auto together = test::onThreadsAtOnce(4, made);
    const QStringList alone = made(0);
    EXPECT_TRUE(alone.contains(QStringLiteral("12=New12")));
    EXPECT_TRUE(alone.filter(QStringLiteral("=Old")).isEmpty());
    for (const QStringList& out : together) EXPECT_EQ(out, alone);
}

TEST(MaterialImport, ModeFromTheChoice) {
    // The choice texts must match exactly, including case and the bracketed field list.
    EXPECT_EQ(importModeFromChoice("UPDATE EXISTING MATERIALS"), ImportMode::UpdateExisting);
    EXPECT_EQ(importModeFromChoice("ADD ALL MATERIALS"), ImportMode::AddAll);
    EXPECT_EQ(importModeFromChoice("SHORT UPDATE (Code,CP,SP,SCode)"), ImportMode::Short);
}

// ------------------------------------------------------------ price update

TEST(PriceUpdate, ModesByMarkup) {
    // Value adds the amount to the cost (10+10=20), Percent raises it by the amount as a
    // percentage (11), and Swap takes the old selling price as the new cost (12.50). Selling is
    // cost/(1-markup/100), rounded to cents: 20/0.75 = 26.67 and 20/0.01 = 2000. A markup of 100
    // is skipped, its code is listed in skipped, and the prices are left as they were.
    struct Case {
        PriceUpdateMode mode;
        int markup;
        double cost, selling;  // expected; selling also the "White" price
        bool skipped;
    };
    // Start: cost 10.00, selling 12.50, amount 10.
    const std::vector<Case> cases = {
        {PriceUpdateMode::Value, 0, 20.0, 20.0, false},
        {PriceUpdateMode::Value, 25, 20.0, 26.67, false},
        {PriceUpdateMode::Value, 99, 20.0, 2000.0, false},
        {PriceUpdateMode::Value, 100, 10.0, 12.5, true},
        {PriceUpdateMode::Percent, 0, 11.0, 11.0, false},
        {PriceUpdateMode::Percent, 25, 11.0, 14.67, false},
        {PriceUpdateMode::Percent, 99, 11.0, 1100.0, false},
        {PriceUpdateMode::Percent, 100, 10.0, 12.5, true},
        {PriceUpdateMode::Swap, 0, 12.5, 12.5, false},
        {PriceUpdateMode::Swap, 25, 12.5, 16.67, false},
        {PriceUpdateMode::Swap, 99, 12.5, 1250.0, false},
        {PriceUpdateMode::Swap, 100, 10.0, 12.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " markup " << c.markup);
        RecordMap<CMaterialObject> map;
        auto m = material("K1");
        m->markup = c.markup;
        map.insert("1", std::move(m));
        map.insert("2", material("K2"));  // not selected
        const PriceUpdateOutcome out = updateMaterialPrices(map, {QStringLiteral("1")}, c.mode, 10.0);
        EXPECT_EQ(out.updated, c.skipped ? 0 : 1);
        EXPECT_EQ(out.skipped, c.skipped ? QStringList{"K1"} : QStringList{});
        CMaterialObject& k1 = *map.get(1);
        EXPECT_DOUBLE_EQ(k1.costPrice, c.cost);
        EXPECT_DOUBLE_EQ(k1.sellingPrice, c.selling);
        EXPECT_DOUBLE_EQ(firstWhiteColour(k1)->sellingPrice, c.selling);
        // Only the "White" colour follows the new selling price; Brown stays at 12.50, and the
        // unselected K2 keeps its cost.
        EXPECT_EQ(map.get(1)->colours.map.get(2)->sellingPrice, 12.5);
        EXPECT_EQ(map.get(2)->costPrice, 10.0);
        EXPECT_TRUE(priceUpdateMessage(out).startsWith(QStringLiteral("%1 Material object(s) updated.!!").arg(out.updated)));
    }
}

TEST(PriceUpdate, NoModeOrNoRowsChangesNothing) {
    RecordMap<CMaterialObject> map;
    map.insert("1", material("K1"));
    // With mode None, or with no keys selected, no record is updated and the cost stays at 10.00.
    EXPECT_EQ(updateMaterialPrices(map, {QStringLiteral("1")}, PriceUpdateMode::None, 5.0).updated, 0);
    EXPECT_EQ(updateMaterialPrices(map, {}, PriceUpdateMode::Value, 5.0).updated, 0);
    EXPECT_EQ(map.get(1)->costPrice, 10.0);
}

}  // namespace
}  // namespace qel
