#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

#include "shell/DataFolders.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "costing/TakeoffEngine.h"
#include "data/CompanyDoc.h"
#include "data/LibraryDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/ReportText.h"
#include "support/DialogScript.h"
#include "support/SampleData.h"
#include "support/Seams.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/ViewSystemSheet.h"

namespace qel {
namespace {

// Every file under root with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& root) {
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".lock"))) continue;
        out[QDir(root).relativeFilePath(path)] = test::readAll(path);
    }
    return out;
}

class SampleSet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString root() const { return tmp.filePath(QStringLiteral("QEL2022")); }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
};

TEST_F(SampleSet, WrittenFolderOpensWithoutMessagesAndReadsBackWhole) {
    QString error;
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();

    app::CDataWorkspace ws(root());
    ASSERT_TRUE(ws.checkAndCreateFolders());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();

    // Each file read and written back, then read and written again (a
    // map's chains come back in reverse and go out in reverse), gives its own
    // bytes: every record and field came back. (The workspace's documents
    // also carry what start-up adds, such as the systems' category pictures.)
    for (const DataFileRow& row : dataFiles()) {
        ASSERT_NE(ws.document(row.kind), nullptr) << row.fileName;
        const QString path = ws.document(row.kind)->path();
        const QByteArray file = test::readAll(path);
        std::string bytes(file.constData(), std::size_t(file.size()));
        for (int round = 0; round < 2; ++round) {
            auto doc = makeDocument(row.kind);
            doc->setFileVersions(versionsFromFolder(QFileInfo(path).path()));
            doc->fromBytes(bytes.data(), bytes.size());
            bytes = doc->toBytes();
        }
        EXPECT_TRUE(bytes == file.toStdString()) << row.fileName;
    }

    // What the set promises, seen through the opened documents.
    const COrderObject* order = ws.orders()->orders.map.get(sample::kOrderNumber);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->customerName, sample::kCustomerName);
    EXPECT_TRUE(order->customerAddress.contains(QLatin1String("\r\n")));
    EXPECT_GE(order->designItems.map.size(), 5u);
    EXPECT_EQ(order->foldingDoorItems.map.size(), 5u);  // the spreadsheet's cases among them
    EXPECT_EQ(order->sliderItems.map.size(), 1u);
    EXPECT_EQ(order->patioItems.map.size(), 1u);
    EXPECT_EQ(order->verticalSliderItems.map.size(), 1u);
    const CCompanyDoc* company = ws.company();
    ASSERT_EQ(company->customers.map.size(), 1u);
    EXPECT_EQ(company->customers.map.get(QStringLiteral("1"))->address.count(QLatin1String("\r\n")), 1);

    // Icons: each named one is there, except the one left out on purpose.
    const auto* materials = ws.document<CMaterialDoc>(DataFileKind::Material);
    int withIcon = 0, missing = 0;
    materials->materials.forEachRecord([&](const QString&, const CMaterialObject& m) {
        const QString path = m.picturePath(ws.folders().material);
        if (path.isEmpty()) return;
        if (QFileInfo::exists(path))
            ++withIcon;
        else
            ++missing;
    });
    EXPECT_EQ(withIcon, sample::iconNames().size());
    EXPECT_EQ(missing, 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(ws.folders().material).filePath(sample::kMissingIcon + ".bmp")));
    // Each design item of every order has its two pictures in the Order
    // folder, and no picture is named by an empty name.
    ws.orders()->orders.map.forEachRecord([&](const QString& number, const COrderObject& o) {
        o.designItems.map.forEachRecord([&](const QString& key, const CT9Object& item) {
            for (const QString& name : {item.pictureName, item.secondPictureName}) {
                EXPECT_FALSE(name.isEmpty()) << number.toStdString() << "-" << key.toStdString();
                EXPECT_FALSE(QImage(QDir(ws.folders().order).filePath(name + ".bmp")).isNull())
                    << number.toStdString() << "-" << key.toStdString();
            }
        });
    });
    for (const QString& folder : {ws.folders().order, ws.folders().library, ws.folders().material})
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(".bmp"))) << folder.toStdString();

    // The library's designs under library codes (section "00" to "08",
    // number, letter), as the browser lists them, each with its picture.
    const auto* library = ws.document<CLibraryDoc>(DataFileKind::Library);
    QStringList codes;
    library->designs.forEachRecord([&](const QString& code, const CLibraryObject& entry) {
        codes << code;
        EXPECT_EQ(entry.pictureName, "LIB" + code);
        EXPECT_FALSE(QImage(QDir(ws.folders().library).filePath(entry.pictureName + ".bmp")).isNull())
            << code.toStdString();
    });
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"01001A", "03006A"}));

    // The add-on materials are the ones the basic parameters list.
    QStringList addOns;
    materials->materials.forEachRecord([&](const QString&, const CMaterialObject& m) {
        if (m.materialCategory == QLatin1String("Add On")) addOns << m.code;
    });
    addOns.sort();
    EXPECT_EQ(addOns, (QStringList{"ADD20", "ADD40"}));
}

// Every system of the set, opened in its editor and closed with OK, comes
// back as it was: its picture names are the ones the editors give.
TEST_F(SampleSet, SystemEditorsClosedWithOkChangeNothing) {
    QString error;
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
    app::CDataWorkspace ws(root());
    ASSERT_TRUE(ws.checkAndCreateFolders());
    auto* doc = ws.document<CSystemDoc>(DataFileKind::System);
    ASSERT_NE(doc, nullptr);
    test::ModalScript ok([&](QDialog& d) {
        timers.fireAll();
        return test::pressOk(d);
    });
    int opened = 0;
    for (const systems::SystemFamily* f : systems::systemFamilies()) {
        for (const auto& [key, record] : f->inKeyOrder(*doc)) {
            SCOPED_TRACE((QLatin1String(f->code()) + QLatin1Char(' ') + f->name(*record)).toStdString());
            const std::string before = doc->toBytes();
            systems::CViewSystemSheet sheet(ws);
            systems::CViewSystemPage* page = sheet.page(QLatin1String(f->code()));
            ASSERT_NE(page, nullptr);
            page->selectKeys({key});
            page->onView();
            EXPECT_TRUE(doc->toBytes() == before);
            ++opened;
        }
    }
    EXPECT_EQ(opened, 4 + 1 + 2 + 1 + 1 + 1);
}

// The kinds of material, system and pane the set exists to hold.
TEST(SampleContents, HoldsEveryKindItPromises) {
    auto set = sample::makeSampleDataSet();
    std::set<QString> kinds;
    set->materials.materials.forEachRecord([&](const QString&, const CMaterialObject& m) {
        if (m.overrideQuarterCuts) kinds.insert("whole bars");
        if (m.paintSurcharge && m.setupCharge > 0 && m.rollingCharge > 0) kinds.insert("paint");
        if (m.accessory && !m.materialInPieces) kinds.insert("accessory in length");
        if (m.materialInPieces && m.quantity > 1) kinds.insert("pack");
        if (m.materialCategory == "Handle") kinds.insert("handle");
        if (m.materialCategory == "Hinge") kinds.insert("hinge");
        if (m.materialCategory == "Glass" && m.weightPerMetre > 0) kinds.insert("glass");
        if (m.materialCategory == "Cill") kinds.insert("cill");
        if (m.materialCategory == "Add On") kinds.insert("add-on");
        if (m.code.startsWith("KPMX")) kinds.insert("composite");
    });
    EXPECT_EQ(kinds.size(), 10u) << kinds.size();

    const CSystemDoc& s = set->systems;
    EXPECT_FALSE(s.doorSystems.map.isEmpty());
    EXPECT_FALSE(s.foldingDoorSystems.map.isEmpty());
    EXPECT_FALSE(s.secGlzSystems.map.isEmpty());
    EXPECT_FALSE(s.patioSystems.map.isEmpty());
    EXPECT_FALSE(s.verSldrSystems.map.isEmpty());
    for (Collection<CRuleCategoryObject>* c : {&set->systems.ventOuterLengthRules, &set->systems.lengthRules})
        EXPECT_FALSE(c->map.isEmpty());
    EXPECT_FALSE(s.styleLengthRules.map.isEmpty());
    EXPECT_FALSE(s.glassRules.map.isEmpty());
    EXPECT_FALSE(s.replacementRules.map.isEmpty());
    EXPECT_FALSE(s.balanceRules.map.isEmpty());
    const auto family = [](const auto& systems) {
        systems.map.forEachRecord([](const QString&, const auto& f) {
            EXPECT_FALSE(f.reportRows.map.isEmpty()) << f.name.toStdString();
            EXPECT_FALSE(f.attachmentRules.map.isEmpty()) << f.name.toStdString();
            EXPECT_FALSE(f.styleRules.map.isEmpty()) << f.name.toStdString();
        });
    };
    family(s.foldingDoorSystems);
    family(s.secGlzSystems);
    family(s.patioSystems);
    family(s.verSldrSystems);
    std::set<QString> categories, types;
    s.windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& w) {
        categories.insert(w.category1);
        types.insert(QString::number(w.systemType) + "/" + QString::number(w.casementType));
        EXPECT_FALSE(w.reportRows.map.isEmpty()) << w.name.toStdString();
        EXPECT_FALSE(w.attachmentRules.map.isEmpty()) << w.name.toStdString();
    });
    EXPECT_EQ(categories, (std::set<QString>{"Window", "ShopFront", "Door"}));
    EXPECT_TRUE(types.contains("0/2"));  // a pivot system

    // Design items: frozen, every pane's members are cut-length records, one
    // glass entry per pane; every fill and cutting style; a door.
    std::set<std::int32_t> fills;
    std::set<QString> styles;
    std::set<int> doorTypes;
    set->order().designItems.map.forEachRecord([&](const QString& key, const CT9Object& item) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(item.frozen, 1);
        styles.insert(item.cutStyle);
        item.doors.map.forEachRecord([&](const QString&, const CDoorOrderObject& d) { doorTypes.insert(d.doorType); });
        ASSERT_GT(item.paneCount, 0);
        EXPECT_EQ(item.glass.size(), std::size_t(item.paneCount));
        for (std::int32_t i = 0; i < item.paneCount; ++i) {
            const PaneRecord& p = item.frozenPanes.at(std::size_t(i));
            fills.insert(p.kind * 100 + p.fill);
            for (std::int32_t member : {p.leftMember, p.rightMember, p.topMember, p.bottomMember})
                EXPECT_NE(TakeoffServices::GetLengthObject(member, item), nullptr) << "pane " << i;
            EXPECT_GT(p.glassWidth, 0);
            EXPECT_GT(p.glassHeight, 0);
            if (p.fill == 6) {
                EXPECT_NE(TakeoffServices::GetDoorObject(QString::number(p.number), item), nullptr);
            }
        }
    });
    // Fixed 0 and 4 to 9; vents 0 to 3.
    EXPECT_EQ(fills, (std::set<std::int32_t>{0, 4, 5, 6, 7, 8, 9, 100, 101, 102, 103}));
    EXPECT_EQ(styles, (std::set<QString>{"MLM", "MLT", "FHLT", "FHLM", "FWLT", "FWLM"}));
    EXPECT_EQ(doorTypes, (std::set<int>{2, 14}));  // single; double with a mid rail

    // The library's two designs are left as the library leaves them.
    for (const auto& item : {sample::libraryTwoVents(), sample::librarySinglePane()}) {
        EXPECT_EQ(item->frozen, 0);
        EXPECT_TRUE(item->cutLengths.isEmpty());
    }
    EXPECT_EQ(sample::libraryTwoVents()->paneCount, 6);
    EXPECT_EQ(sample::librarySinglePane()->paneCount, 1);
    EXPECT_EQ(set->library.designs.size(), 2u);
}

// Counts the items of each family the engine walks, beside the quotation's
// accumulators.
class CountingSink : public AccumulatingSink {
public:
    using AccumulatingSink::AccumulatingSink;
    void beginItem(const ItemContext& item) override {
        AccumulatingSink::beginItem(item);
        ++items[item.family];
    }
    void addLength(const ItemContext& item, const LengthCall& call) override {
        AccumulatingSink::addLength(item, call);
        ++calls[item.family];
    }
    void addPieces(const ItemContext& item, const PieceCall& call) override {
        AccumulatingSink::addPieces(item, call);
        ++calls[item.family];
    }
    std::map<ItemFamily, int> items, calls;
};

TEST_F(SampleSet, OrderIsTakenOffForEveryFamilyWithoutMessages) {
    QString error;
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
    app::CDataWorkspace ws(root());
    ASSERT_TRUE(ws.checkAndCreateFolders());
    const COrderObject* order = ws.orders()->orders.map.get(sample::kOrderNumber);
    ASSERT_NE(order, nullptr);

    EngineSettings quotation;
    quotation.filter = SectionFilter::Quotation;
    for (const EngineSettings& settings : {EngineSettings{}, quotation}) {
        CountingSink sink(ws.services());
        TakeoffEngine(ws.services(), sink, settings).run(*order, sample::kOrderNumber);
        EXPECT_TRUE(sink.messages().isEmpty()) << sink.messages().text().toStdString();
        EXPECT_FALSE(sink.closeRequested());
        EXPECT_EQ(sink.items[ItemFamily::Design], int(order->designItems.map.size()));
        for (ItemFamily f : {ItemFamily::Design, ItemFamily::FoldingDoor, ItemFamily::HorizontalSlider,
                             ItemFamily::Patio, ItemFamily::OrderLines}) {
            EXPECT_EQ(sink.items[f] > 0, true) << int(f);
            EXPECT_GT(sink.calls[f], 0) << int(f);
        }
        // The rules and questions answered by the set took their materials:
        // vent rules (hinges, handles in the item's black), outer rules and
        // the order's lines (fixings), questions (trickle vents, seals),
        // attachment rules (gasket), colours, the Z transom, the composite.
        for (const char* code : {"HNG1", "HDL1-BL", "FIX8", "TV1", "KPMX1", "DRN", "RCCL-BR"})
            EXPECT_TRUE(sink.order().pieces.contains(QString::fromLatin1(code))) << code;
        for (const char* code : {"WS", "GSKT", "OF70-BR", "ZT70", "TR100", "CILL150", "ADD20", "OT-BL", "GW"})
            EXPECT_TRUE(sink.order().lengths.contains(QString::fromLatin1(code))) << code;
        for (const char* code : {"G28", "G4"})
            EXPECT_TRUE(sink.order().glass.contains(QString::fromLatin1(code))) << code;
        // Lengths, pieces, labour and glass all reached the accumulators.
        EXPECT_FALSE(sink.order().lengths.isEmpty());
        EXPECT_FALSE(sink.order().pieces.isEmpty());
        EXPECT_FALSE(sink.order().labour.isEmpty());
        EXPECT_FALSE(sink.order().glass.isEmpty());
    }
}

// The set is a clean office: every report of its four orders builds with
// nothing to say, but for the second order's deliberate materials (a
// profile without a bar length, a material in pieces among the lengths)
// and the workbook report's word that an order has no folding doors.
// Every joint of every design has its condition, and each condition its
// picture.
TEST_F(SampleSet, EveryReportOfEveryOrderBuildsWithoutMessages) {
    QString error;
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
    app::CDataWorkspace ws(root());
    ASSERT_TRUE(ws.openReadOnly(&error)) << error.toStdString();
    app::WorkspaceReportHost host(ws);
    const QString systemFolder = shell::DataFolders::under(root()).system;

    const QStringList deliberate = {QStringLiteral("Material TRIM0 with bar length 0"),
                                    QStringLiteral("Piece found in Length : CRNR")};
    const QString noDoors = QStringLiteral("Order does not have Folding Doors.!!!");
    for (const char* number : {"1", "2", "3", "4"}) {
        const QString order = QString::fromLatin1(number);
        ws.orders()->orders.map.get(order)->designItems.map.forEachRecord([&](const QString& key, const CT9Object& item) {
            item.uValues.map.forEachRecord([&](const QString&, const CUValueObject& u) {
                EXPECT_TRUE(QFileInfo::exists(QDir(systemFolder).filePath(u.pictureName)))
                    << number << " item " << key.toStdString() << " " << u.jointCode.toStdString();
            });
        });
        for (const ReportKind& entry : reportKinds()) {
            SCOPED_TRACE(std::string(number) + " " + entry.name);
            if (entry.recipe(host)->subject() == ReportSubject::MergeList) {
                ws.orders()->InitMergeOrdersList();
                ws.orders()->mergeList << order;
            } else {
                ws.setCurrentOrderKey(order);
            }
            const HeadlessReport report = buildHeadlessReport(host, entry, order);
            for (const QString& m : report.messages) {
                const bool known = (order == QLatin1String("2") &&
                                    std::any_of(deliberate.begin(), deliberate.end(),
                                                [&](const QString& d) { return m.contains(d); })) ||
                                   (m == noDoors && !ws.orders()->orders.map.get(order)->foldingDoorItems.map.size()) ||
                                   (m == kNoDesignItems && !ws.orders()->orders.map.get(order)->designItems.map.size());
                EXPECT_TRUE(known) << m.toStdString();
            }
            if (order != QLatin1String("2")) {
                EXPECT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
            }
        }
    }
}

TEST_F(SampleSet, FolderWithADataFileIsRefusedAndLeftAlone) {
    // Any data file, in the root or its own folder, in any letter case.
    for (const QString& existing :
         {QStringLiteral("System/QELSys.dat"), QStringLiteral("Order/qelord.DAT"), QStringLiteral("QELComp.dat")}) {
        QTemporaryDir dir;
        const QString at = dir.filePath(QStringLiteral("root"));
        QDir().mkpath(QFileInfo(at + '/' + existing).path());
        test::writeAll(at + '/' + existing, QByteArray("kept as it is"));
        const auto before = filesUnder(at);
        QString error;
        EXPECT_FALSE(sample::writeSampleDataSet(at, &error)) << existing.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(existing).fileName())) << error.toStdString();
        EXPECT_EQ(filesUnder(at), before) << existing.toStdString();
    }
    // Nor over an icon or picture of the same name.
    for (const QString& existing : {QStringLiteral("Material/SAMPLE1.bmp"), QStringLiteral("Order/BMPRA1-3.bmp"),
                                    QStringLiteral("System/Sys1-UV3.bmp"), QStringLiteral("Reports/Bifold 70.xlsx")}) {
        QTemporaryDir dir;
        QDir().mkpath(QFileInfo(dir.filePath(existing)).path());
        test::writeAll(dir.filePath(existing), QByteArray("kept as it is"));
        const auto before = filesUnder(dir.path());
        QString error;
        EXPECT_FALSE(sample::writeSampleDataSet(dir.path(), &error)) << existing.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(existing).fileName())) << error.toStdString();
        EXPECT_EQ(filesUnder(dir.path()), before) << existing.toStdString();
    }
    // A second write over the first is refused, the first set untouched.
    QString error;
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error));
    const auto first = filesUnder(root());
    EXPECT_FALSE(sample::writeSampleDataSet(root(), &error));
    EXPECT_EQ(filesUnder(root()), first);
    // Other files do not stand in the way.
    QTemporaryDir other;
    test::writeAll(other.filePath(QStringLiteral("notes.txt")), QByteArray("hello"));
    EXPECT_TRUE(sample::writeSampleDataSet(other.path(), &error)) << error.toStdString();
}

}  // namespace
}  // namespace qel
