/*
 * Tests updateSystemCategoryData: a system category with no code takes the first listed material
 * whose thickness reaches 90% of the category's thickness (truncated to an integer), and that
 * material's picture is copied from the Material folder into the System folder. Outer and vent
 * categories use widthThickness and width materials. Transom and mullion use totalThickness and
 * inLength materials. Documents of file version 37 or lower are not touched. Opening the system
 * document through CDataWorkspace runs the same refresh without rewriting QELSys.dat.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/DataWorkspace.h"
#include "app/SystemCategories.h"
#include "data/SystemDoc.h"
#include "support/Seams.h"

namespace qel::app {
namespace {

// Only the fields that the category step reads are set; the list takes ownership of the material.
void addMaterial(MaterialList& list, const char* code, std::int32_t thickness, const char* picture) {
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = QLatin1String(code);
    m->thickness = thickness;
    m->pictureName = QLatin1String(picture);
    list.add(std::move(m));
}

// A window system whose four categories show every way the step can go.
std::unique_ptr<CSystemObject> windowSystem() {
    auto s = std::make_unique<CSystemObject>();
    // Outer: 61 x 0.9 = 54.9, truncated to 54; only B is thick enough.
    s->outer.widthThickness = 61;
    addMaterial(s->outer.materials.width, "A", 30, "picA");
    addMaterial(s->outer.materials.width, "B", 54, "picB");
    // Vent: a code already chosen stays.
    s->vent.widthThickness = 50;
    s->ventCategory = QStringLiteral("KEEP");
    // Vent: 50 x 0.9 = 45, and V at 50 qualifies, yet the preset code must win and no picture is
    // copied.
    addMaterial(s->vent.materials.width, "V", 50, "picA");
    // Transom: nothing thick enough, nothing changes.
    s->transom.totalThickness = 80.0;
    // 80 x 0.9 = 72, one more than T's 71.
    addMaterial(s->transom.materials.inLength, "T", 71, "picA");
    // Mullion: 45.5 x 0.9 = 40.95, truncated to 40; its own picture name stays.
    s->mullion.totalThickness = 45.5;
    s->mullionCategoryPicture = QStringLiteral("Mine.bmp");
    addMaterial(s->mullion.materials.inLength, "M", 40, "picB");
    return s;
}

// Builds the QEL2022 Material and System folders in a temporary directory. The two source pictures
// hold distinct bytes so the copied file shows which material was picked. A stale Mine.bmp is
// present to prove it gets overwritten.
class SystemCategories : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        material = tmp.filePath(QStringLiteral("QEL2022/Material/"));
        system = tmp.filePath(QStringLiteral("QEL2022/System/"));
        QDir().mkpath(material);
        QDir().mkpath(system);
        test::writeAll(material + QStringLiteral("picA.bmp"), "A-picture");
        test::writeAll(material + QStringLiteral("picB.bmp"), "B-picture");
        test::writeAll(system + QStringLiteral("Mine.bmp"), "old");
    }

    QTemporaryDir tmp;
    QString material, system;
};

TEST_F(SystemCategories, EmptyCategoriesTakeTheFirstThickEnoughWidthMaterialAndItsPicture) {
    CSystemDoc doc;
    doc.windowSystems.map.insert(QStringLiteral("7"), windowSystem());
    // 38 is one above the version cut-off that the next test checks.
    doc.setFileVersions({38, kMaterialFileVersion, kOrderFileVersion});
    updateSystemCategoryData(doc, material, system);

    const CSystemObject& s = *doc.windowSystems.map.get(7);
    EXPECT_EQ(s.outerCategory, QStringLiteral("B"));
    // The generated picture name is built from the system's map key, 7.
    EXPECT_EQ(s.outerCategoryPicture, QStringLiteral("SysOCat7.bmp"));
    EXPECT_EQ(test::readAll(system + QStringLiteral("SysOCat7.bmp")), QByteArray("B-picture"));
    EXPECT_EQ(s.ventCategory, QStringLiteral("KEEP"));
    EXPECT_TRUE(s.ventCategoryPicture.isEmpty());
    EXPECT_TRUE(s.transomCategory.isEmpty());
    EXPECT_TRUE(s.transomCategoryPicture.isEmpty());
    EXPECT_EQ(s.mullionCategory, QStringLiteral("M"));
    EXPECT_EQ(s.mullionCategoryPicture, QStringLiteral("Mine.bmp"));
    EXPECT_EQ(test::readAll(system + QStringLiteral("Mine.bmp")), QByteArray("B-picture"));
    // Only SysOCat7.bmp and the overwritten Mine.bmp exist, so vent and transom wrote no file.
    EXPECT_EQ(QDir(system).entryList(QDir::Files).size(), 2);
}

TEST_F(SystemCategories, FilesOfVersion37OrOlderAreLeftAlone) {
    CSystemDoc doc;
    doc.windowSystems.map.insert(QStringLiteral("7"), windowSystem());
    doc.setFileVersions({37, kMaterialFileVersion, kOrderFileVersion});
    updateSystemCategoryData(doc, material, system);
    EXPECT_TRUE(doc.windowSystems.map.get(7)->outerCategory.isEmpty());
    // The picture keeps its old bytes, so no copy happened either.
    EXPECT_EQ(test::readAll(system + QStringLiteral("Mine.bmp")), QByteArray("old"));
}

TEST_F(SystemCategories, StartUpRefreshesThemWithoutWritingTheSystemFile) {
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    const QString file = system + QStringLiteral("QELSys.dat");
    {
        CSystemDoc doc;
        doc.windowSystems.map.insert(QStringLiteral("7"), windowSystem());
        doc.windowSystems.counter = 7;
        doc.setPath(file);
        // The file is saved before any category is filled, so the refresh seen later must come
        // from loading.
        ASSERT_TRUE(doc.save());
    }
    // These bytes are compared after loading, to show the refresh changed only memory.
    const QByteArray stored = test::readAll(file);

    // The workspace root is the QEL2022 folder, so it finds System/QELSys.dat and the Material
    // pictures.
    CDataWorkspace ws(tmp.filePath(QStringLiteral("QEL2022")));
    ASSERT_TRUE(ws.checkAndCreateFolders());
    auto* doc = ws.document<CSystemDoc>(DataFileKind::System);
    ASSERT_NE(doc, nullptr);
    // By the time document() returns, the category has already been refreshed.
    EXPECT_EQ(doc->windowSystems.map.get(7)->outerCategory, QStringLiteral("B"));
    EXPECT_EQ(test::readAll(system + QStringLiteral("SysOCat7.bmp")), QByteArray("B-picture"));
    EXPECT_EQ(test::readAll(file), stored);
}

}  // namespace
}  // namespace qel::app
