/*
 * Drives the material dialogs through their widgets: the material list over a small material
 * document, the material editor, the colour editor and the price update dialog. A dialog opened by
 * a button is answered inside a ModalScript lambda that fills fields by object name and presses OK
 * or Cancel, while messages are captured by ScriptedMessages and file choices come from
 * ScriptedPickers. ListFixture stores three materials, builds the list and fires the timers so
 * that the table is filled before any check. Each test checks what reaches the document, the
 * picture folder and the captured messages after a series of clicks, and that cancelled or refused
 * input leaves all of them unchanged.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "app/DataWorkspace.h"
#include "data/MaterialTableModel.h"
#include "data/MaterialTransfer.h"
#include "data/ui/MatColourDlg.h"
#include "data/ui/MaterialCommands.h"
#include "data/ui/MaterialDBDlg.h"
#include "data/ui/UpdateCPDlg.h"
#include "data/ui/ViewMaterialDlg.h"
#include "support/DialogScript.h"
#include "support/LongWorkFakes.h"
#include "support/Shots.h"
#include "support/Seams.h"
#include "support/TestMaterials.h"

namespace qel {
namespace {

using test::child;
using test::ModalScript;
using test::pressCancel;
using test::pressOk;

// Builds a bar material whose description is its code plus " frame"; the default category Frames
// and the selling price of 12.5 are what the filter, sort and zero-price checks below rely on.
std::unique_ptr<CMaterialObject> material(const QString& code, const QString& category = "Frames",
                                          double sp = 12.5) {
    return test::barMaterial(code, code + QStringLiteral(" frame"), category, sp);
}

// Uses QAbstractButton so that push buttons, radio buttons and check boxes can all be clicked by
// name.
void click(QWidget& d, const char* name) {
    auto* b = child<QAbstractButton>(d, name);
    ASSERT_NE(b, nullptr);
    b->click();
}

// Asserts that the edit exists before typing, so a renamed field fails the test instead of
// crashing it.
void setText(QWidget& d, const char* name, const QString& text) {
    auto* e = child<QLineEdit>(d, name);
    ASSERT_NE(e, nullptr);
    e->setText(text);
}

// Gives an empty string when there is no line edit of that name, so a missing field shows up as a
// mismatch.
QString textOf(QWidget& d, const char* name) {
    auto* e = child<QLineEdit>(d, name);
    return e ? e->text() : QString();
}

// A material list over a small database, filled as timer 50 would.
struct ListFixture {
    QTemporaryDir dir;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    // The material document the list is built over and edited in.
    CMaterialDoc doc;
    // Counted by the close callback that open() hands to the list.
    int closings = 0;
    std::unique_ptr<CViewMaterialDlg> dlg;

    // Stores three materials under keys 1 to 3: K1 and K3 at a price of 12.5, and K2 in Beads at a
    // price of 0, which only the zero-price filter keeps.
    ListFixture() {
        doc.materials.insert("1", material("K1"));
        doc.materials.insert("2", material("K2", "Beads", 0.0));
        doc.materials.insert("3", material("K3", "Glass"));
        // The maker counter comes after the three stored keys, so the next maker material takes
        // key 4.
        doc.nextMakerNumber = 4;
    }
    // Builds a new list each call, and firing the timers fills its table before the caller looks
    // at it.
    CViewMaterialDlg& open() {
        MaterialListContext ctx{&doc, dir.path(), [this] { ++closings; }};
        dlg = std::make_unique<CViewMaterialDlg>(std::move(ctx));
        timers.fireAll();
        return *dlg;
    }
    // Clears the selection and then adds whole rows one at a time, so several rows can be selected
    // at once.
    void select(std::initializer_list<int> rows) {
        auto* table = child<QTableView>(*dlg, "materialTable");
        table->clearSelection();
        for (int r : rows)
            table->selectionModel()->select(table->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Gives the keys in the order the list's model shows them, after its filter and sort.
    std::vector<QString> rows() { return dlg->model().keys(); }
};

// Turns literal keys into QStrings so they can be compared with rows().
std::vector<QString> keys(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* k : list) out.push_back(QString::fromLatin1(k));
    return out;
}

// ------------------------------------------------------------ material list

TEST(MaterialList, AddUsesANumberOnlyOnOk) {
    // A user material uses the next user number only when its editor is accepted; Cancel leaves
    // the counter at 5000.
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    QString proposed;
    {
        // Cancelling the editor leaves the user counter at 5000 and the document at three
        // materials.
        ModalScript script([&](QDialog& dlg) { return pressCancel(dlg); });
        d.addMaterial(MaterialRange::User);
    }
    EXPECT_EQ(f.doc.nextUserNumber, 5000);
    EXPECT_EQ(f.doc.materials.size(), 3u);
    {
        ModalScript script([&](QDialog& dlg) {
            // The spaces around the code are trimmed when OK stores it.
            setText(dlg, "codeEdit", "  NEW1 ");
            setText(dlg, "barLengthEdit", "6000");
            return pressOk(dlg);
        });
        click(d, "addButton");
    }
    // The first accepted user material takes key 5000 and the picture name "MAT" plus that key,
    // and the icon it showed is written as that file.
    const CMaterialObject* added = f.doc.materials.get(5000);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->code, QStringLiteral("NEW1"));
    EXPECT_EQ(added->pictureName, QStringLiteral("MAT5000"));
    EXPECT_TRUE(QFile::exists(QDir(f.dir.path()).filePath("MAT5000.bmp")));  // the icon it showed
    EXPECT_EQ(f.rows(), keys({"1", "2", "3", "5000"}));
    {
        ModalScript script([&](QDialog& dlg) { return pressOk(dlg); });
        click(d, "addButton");
    }
    EXPECT_EQ(f.doc.materials.get(5001)->pictureName, QStringLiteral("MAT5001"));
    {
        ModalScript script([&](QDialog& dlg) { return pressOk(dlg); });
        // The maker button uses the maker counter instead of the user counter, so it takes key 4
        // and moves the counter on to 5.
        click(d, "addMakerButton");
    }
    ASSERT_NE(f.doc.materials.get(4), nullptr);
    EXPECT_EQ(f.doc.materials.get(4)->pictureName, QStringLiteral("MAT4"));
    EXPECT_EQ(f.doc.nextMakerNumber, 5);
}

// A bar of 1 mm would turn every cut into thousands of pieces: the editor
// takes only real stock, 100 mm to 500 m (a roll), or none.
TEST(MaterialList, BarLengthIsStockOrNone) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    const QString refused = QStringLiteral("Please enter a bar length from 100 to 500000 mm, or 0 for none.");
    // For each length that is taken, four lengths outside 100 to 500000 are tried first, and each
    // is refused with the same message while the dialog stays open.
    for (const char* typed : {"100", "500000", "0"}) {
        SCOPED_TRACE(typed);
        const qsizetype shown = f.messages.shown.size();
        ModalScript script([&](QDialog& dlg) {
            setText(dlg, "codeEdit", QStringLiteral("BAR%1").arg(QLatin1String(typed)));
            for (const char* outside : {"1", "99", "500001", "-100"}) {
                setText(dlg, "barLengthEdit", outside);
                // A refused OK leaves the dialog open with result Rejected, so the script carries
                // on typing in the same dialog.
                EXPECT_EQ(pressOk(dlg), QDialog::Rejected) << outside;
            }
            setText(dlg, "barLengthEdit", typed);
            return pressOk(dlg);
        });
        click(d, "addButton");
        EXPECT_EQ(f.messages.shown.mid(shown), QStringList({refused, refused, refused, refused}));
    }
    std::vector<double> stored;
    // Only the materials added here have codes starting with BAR; their lengths are sorted so the
    // order they were stored in does not matter.
    f.doc.materials.forEachRecord([&](const QString&, const CMaterialObject& m) {
        if (m.code.startsWith(QLatin1String("BAR"))) stored.push_back(m.barLength);
    });
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<double>{0.0, 100.0, 500000.0}));
}

// A piece material of 0 pieces prices every use at 0.00: the editor takes
// 1 or more where the import does, and a material in length is not asked.
TEST(MaterialList, PieceQuantityFromOne) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    const QString refused = QStringLiteral("Please enter a quantity of 1 or more for a material in piece.");
    // Each case types a code, picks the kind and a quantity, and says whether OK stores it; zero,
    // negative and blank are refused only for a material in piece.
    const struct {
        const char* code;
        bool inPieces;
        const char* qty;
        bool taken;
    } cases[] = {{"P1", true, "1", true},     {"P0", true, "0", false}, {"PNEG", true, "-1", false},
                 {"PBLANK", true, "", false}, {"P7", true, "7", true},  {"L0", false, "0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const qsizetype shown = f.messages.shown.size();
        const std::size_t before = f.doc.materials.size();
        ModalScript script([&](QDialog& dlg) {
            setText(dlg, "codeEdit", QString::fromLatin1(c.code));
            // Choosing the kind sets the quantity to 0: OK must not take that as it stands.
            click(dlg, c.inPieces ? "inPieceRadio" : "inLengthRadio");
            EXPECT_EQ(textOf(dlg, "qtyEdit"), QStringLiteral("0"));
            setText(dlg, "qtyEdit", QString::fromLatin1(c.qty));
            // Only the zero-quantity piece case saves screenshots of the dialog and of the
            // refusal.
            if (c.code == std::string_view("P0")) {
                test::saveShot(dlg, "i51u-material-piece-qty0.png");
                test::saveMessageShot(refused, "i51u-material-piece-qty0-refused.png", QMessageBox::Warning);
            }
            // After a refusal, focus is back on the quantity field, and the script cancels so that
            // the case adds nothing.
            const int result = pressOk(dlg);
            if (result == QDialog::Accepted) return result;
            EXPECT_EQ(dlg.focusWidget(), child<QWidget>(dlg, "qtyEdit"));
            return pressCancel(dlg);
        });
        click(d, "addButton");
        EXPECT_EQ(f.messages.shown.mid(shown), c.taken ? QStringList() : QStringList{refused});
        // The document grows by one only for the cases that are taken.
        EXPECT_EQ(f.doc.materials.size(), before + (c.taken ? 1 : 0));
    }
    std::vector<std::pair<QString, std::int32_t>> stored;
    f.doc.materials.forEachRecord([&](const QString&, const CMaterialObject& m) {
        // The three fixture materials are left out so that only the records of the cases are
        // compared.
        if (m.code != QLatin1String("K1") && m.code != QLatin1String("K2") && m.code != QLatin1String("K3"))
            stored.emplace_back(m.code, m.quantity);
    });
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::pair<QString, std::int32_t>>{{"L0", 0}, {"P1", 1}, {"P7", 7}}));
}

TEST(MaterialList, FiltersSortAndZeroPrice) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    EXPECT_EQ(f.rows(), keys({"1", "2", "3"}));
    auto* category = test::comboOf(d, "categoryCombo");
    auto* code = test::comboOf(d, "codeCombo");
    EXPECT_EQ(category->count(), 5);  // "", "DEFAULT", Frames, Beads, Glass
    // One empty choice plus the three codes.
    EXPECT_EQ(code->count(), 4);

    // Sort with a category chosen puts that category's material first and the others after it by
    // key: Glass gives 3, then 1 and 2.
    test::choose(d, "categoryCombo", "Glass");
    click(d, "sortButton");
    EXPECT_EQ(f.rows(), keys({"3", "1", "2"}));

    test::choose(d, "codeCombo", "K2");
    EXPECT_EQ(category->currentIndex(), 0);  // choosing a code clears the category
    click(d, "sortButton");
    // The same with a code chosen: K2, key 2, first, then 1 and 3.
    EXPECT_EQ(f.rows(), keys({"2", "1", "3"}));
    test::choose(d, "categoryCombo", "Beads");
    // Choosing a category clears the code in turn.
    EXPECT_EQ(code->currentText(), QString());

    // Only K2 has a zero selling price, so it alone remains; clearing the check brings back all
    // three.
    child<QCheckBox>(d, "zeroPxCheck")->setChecked(true);
    EXPECT_EQ(f.rows(), keys({"2"}));
    child<QCheckBox>(d, "zeroPxCheck")->setChecked(false);
    EXPECT_EQ(f.rows(), keys({"1", "2", "3"}));

    // Header clicks alternate the direction, whichever column.
    auto* header = child<QTableView>(d, "materialTable")->horizontalHeader();
    // Column 8 sorts by category: Beads, Frames, Glass gives keys 2, 1, 3.
    emit header->sectionClicked(8);  // category, ascending
    EXPECT_EQ(f.rows(), keys({"2", "1", "3"}));
    emit header->sectionClicked(8);  // descending
    EXPECT_EQ(f.rows(), keys({"3", "1", "2"}));
    emit header->sectionClicked(3);  // "Qty": the flag flips, the order stays
    EXPECT_EQ(f.rows(), keys({"3", "1", "2"}));
    // The Qty click used up the ascending turn, so this fourth click sorts descending.
    emit header->sectionClicked(8);  // descending again
    EXPECT_EQ(f.rows(), keys({"3", "1", "2"}));
}

TEST(MaterialList, DeleteAsksFirst) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    // Rows 0 and 2 hold keys 1 and 3.
    f.select({0, 2});
    // The first Delete is answered No and keeps all three; the second uses the default answer and
    // deletes both selected rows after one question.
    f.messages.answer(platform::MsgResult::No);
    click(d, "deleteButton");
    EXPECT_EQ(f.messages.shown, QStringList{"Are you sure ?"});
    EXPECT_EQ(f.doc.materials.size(), 3u);
    f.select({0, 2});
    click(d, "deleteButton");
    EXPECT_EQ(f.messages.shown, QStringList({"Are you sure ?", "Are you sure ?", "Deleted.!!"}));
    EXPECT_EQ(f.rows(), keys({"2"}));
}

TEST(MaterialList, ViewEditsTheFirstSelectedMaterial) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    // Row 1 is K2, key 2.
    f.select({1});
    {
        ModalScript script([&](QDialog& dlg) {
            // The code of an existing material cannot be changed.
            EXPECT_FALSE(child<QLineEdit>(dlg, "codeEdit")->isEnabled());
            setText(dlg, "sellingPriceEdit", "33.5");
            return pressOk(dlg);
        });
        click(d, "viewButton");
    }
    // The new selling price is stored on the material and copied to its first white colour only.
    EXPECT_EQ(f.doc.materials.get(2)->sellingPrice, 33.5);
    EXPECT_EQ(firstWhiteColour(*f.doc.materials.get(2))->sellingPrice, 33.5);
    EXPECT_EQ(f.doc.materials.get(2)->colours.map.get(2)->sellingPrice, 0.0);  // other colours keep theirs
}

TEST(MaterialList, PriceUpdateOfTheSelectedRows) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    // Opens the price update dialog from the list, picks the mode when one is given, types the
    // amount and presses OK.
    const auto update = [&](const char* mode, const char* amount) {
        ModalScript script([&](QDialog& dlg) {
            if (mode) test::choose(dlg, "modeCombo", mode);
            setText(dlg, "amountEdit", amount);
            return pressOk(dlg);
        });
        click(d, "updateCPButton");
    };
    update("Value", "5");
    // With no rows selected the update only reports that.
    EXPECT_EQ(f.messages.shown.value(0), QStringLiteral("No Rows Selected.!!!"));
    f.select({0, 2});
    // K3 is given a markup of 100, so the update skips it and names its code in the report.
    f.doc.materials.get(3)->markup = 100;
    update("Value", "5");
    EXPECT_EQ(f.messages.shown.value(1),
              QStringLiteral("1 Material object(s) updated.!!\nNot updated, markup of 100 or more: K3"));
    // K1's cost price rises by the value 5, from 10 to 15, while K3, which was skipped, keeps 10.
    EXPECT_EQ(f.doc.materials.get(1)->costPrice, 15.0);
    EXPECT_EQ(f.doc.materials.get(1)->sellingPrice, 18.75);
    EXPECT_EQ(f.doc.materials.get(3)->costPrice, 10.0);
}

TEST(MaterialList, ImportAndExportThroughTheButtons) {
    ListFixture f;
    test::ScriptedPickers pickers;
    CViewMaterialDlg& d = f.open();
    const QString csvPath = QDir(f.dir.path()).filePath("MatExport.csv");
    // The name picked has no extension, and the export writes MatExport.csv beside it.
    pickers.answers.push_back(QDir(f.dir.path()).filePath("MatExport"));
    click(d, "exportButton");
    EXPECT_EQ(f.messages.shown.value(0), QStringLiteral("Export Complete.!!!"));
    ASSERT_TRUE(QFile::exists(csvPath));

    // "Update from File" with the file picked and existing materials updated.
    auto updateFrom = [&](const QString& file) {
        // Each call queues the file for the picker, then in the dialog picks it, chooses to update
        // existing materials and presses OK.
        pickers.answers.push_back(file);
        ModalScript script([&](QDialog& dlg) {
            click(dlg, "fileSelectButton");
            test::choose(dlg, "importModeCombo", "UPDATE EXISTING MATERIALS");
            return pressOk(dlg);
        });
        click(d, "updateCPButton");
    };

    // A bad line: refused whole and named.
    QByteArray bytes = test::readAll(csvPath);
    // Replacing the category Outer with an unknown one makes K1's line invalid, so the whole file
    // is refused and K1 keeps Outer.
    bytes.replace(",Outer,", ",Outdoor,");
    const QString bad = QDir(f.dir.path()).filePath("bad.csv");
    test::writeAll(bad, bytes);
    updateFrom(bad);
    EXPECT_EQ(f.messages.shown.value(1), QStringLiteral("Are you sure you want to Update from File"));
    EXPECT_TRUE(f.messages.shown.value(2).contains("Line 2 (K1): Error in Material Category for code = K1"))
        << f.messages.shown.value(2).toStdString();
    EXPECT_EQ(f.doc.materials.get(1)->materialCategory, QStringLiteral("Outer"));

    // A good file: applied.
    bytes = test::readAll(csvPath);
    // The export itself with only a description changed is accepted and applied.
    bytes.replace("K1 frame", "K1 changed");
    test::writeAll(bad, bytes);
    updateFrom(bad);
    EXPECT_EQ(f.doc.materials.get(1)->description, QStringLiteral("K1 changed"));
}

// The export and the import run as long work: cancelled at once or at
// their last step (the export's file half written, the import's file read),
// the database, the export's old file and the material folder are as they
// were (no temporary file, no new icon); finished, the file is new, the
// import applied with its new material's icon, and the records hold the
// export's "*".
TEST(MaterialList, ExportAndImportRunAsLongWorkAndCancelChangesNothing) {
    // The export and the import go through the same checks, and each is told apart by the label of
    // its long work.
    const struct {
        const char* name;
        const char* button;
        QString label;
    } cases[] = {
        {"export", "exportButton", QStringLiteral("Exporting the materials...")},
        {"import", "updateCPButton", QStringLiteral("Reading the materials to import...")},
    };
    for (const auto& c : cases) {
        int allSteps = 0;  // of the finished run, which goes first
        // -1 runs to the end, 0 cancels at once, and 1 cancels at the last step, whose number is
        // taken from the finished run.
        for (int cancelAt : {-1, 0, 1}) {
            const bool cancel = cancelAt >= 0;
            SCOPED_TRACE(std::string(c.name) + (cancelAt == 0 ? " cancelled at once" : cancel ? " cancelled last" : ""));
            ListFixture f;
            test::ScriptedPickers pickers;
            // K2's unit is cleared so that the "*" the export writes for it can be seen in the
            // record afterwards.
            f.doc.materials.get(2)->unit.clear();
            CViewMaterialDlg& d = f.open();
            const QString target = QDir(f.dir.path()).filePath("MatExport.csv");
            // A file already at the target shows that a cancelled export leaves the old file as it
            // was.
            const QByteArray old = "the old file's bytes";
            test::writeAll(target, old);
            const QString source = QDir(f.dir.path()).filePath("import.csv");
            const QString added = materialExportLine(*material("NEW1"));
            // The import file is the export header plus one CR LF line for a new material NEW1.
            test::writeAll(source, (materialExportHeader() + "\r\n" + added + "\r\n").toLatin1());
            const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
            // The waiter cancels the labelled work at step cancelAt * (allSteps - 1): 0 when
            // cancelAt is 0, or the last step when cancelAt is 1, for example 4 of 5 steps.
            test::CancellingWaiter waiter(cancel ? QStringList{c.label} : QStringList{}, cancelAt * (allSteps - 1));
            // The picker gives the export target or the import source.
            pickers.answers.push_back(QString::fromLatin1(c.name) == "export" ? target : source);
            {
                ModalScript script([&](QDialog& dlg) {
                    click(dlg, "fileSelectButton");
                    test::choose(dlg, "importModeCombo", "ADD ALL MATERIALS");
                    return pressOk(dlg);
                });
                click(d, c.button);
            }
            EXPECT_EQ(waiter.labels, QStringList{c.label});
            if (!cancel) {
                // The finished run records its step count, which the cancelled runs that follow
                // use.
                allSteps = waiter.steps.value(0);
                EXPECT_GE(allSteps, 2) << "the last step is not the first";
            }
            const QStringList after = QDir(f.dir.path()).entryList(QDir::Files);
            if (cancel) {
                EXPECT_EQ(after, before) << "no temporary file, no icon";
                EXPECT_EQ(test::readAll(target), old);
                EXPECT_EQ(f.doc.materials.size(), 3u);
                EXPECT_EQ(f.doc.materials.get(2)->unit, QString());
                // A cancelled import may have asked its confirmation, but no other message
                // appears.
                for (const QString& m : f.messages.shown)
                    EXPECT_EQ(m, QStringLiteral("Are you sure you want to Update from File"));
                continue;
            }
            if (QString::fromLatin1(c.name) == "export") {
                EXPECT_EQ(f.messages.shown, QStringList{QStringLiteral("Export Complete.!!!")});
                // The folder's file list is the same because the export target already existed.
                EXPECT_EQ(after, before);
                EXPECT_TRUE(test::readAll(target).startsWith("Code,Description,"));
                EXPECT_EQ(f.doc.materials.get(2)->unit, QStringLiteral("*"));
            } else {
                ASSERT_EQ(f.doc.materials.size(), 4u);
                EXPECT_EQ(f.doc.materials.get(4)->code, QStringLiteral("NEW1"));
                // The imported material took maker key 4 and had its icon written as MAT4.bmp.
                EXPECT_TRUE(after.contains(QStringLiteral("MAT4.bmp"))) << after.join('|').toStdString();
                EXPECT_EQ(f.rows().size(), 4u);
                // The choices follow the import: no code, then every code.
                auto* codes = test::comboOf(d, "codeCombo");
                // The code choices are rebuilt: the empty choice, K1 to K3, then NEW1 last.
                ASSERT_EQ(codes->count(), 5);
                EXPECT_EQ(codes->itemText(4), QStringLiteral("NEW1"));
            }
        }
    }
}

TEST(MaterialList, IconSizesAreCheckedAsTheirRowsArePainted) {
    ListFixture f;
    // Many more materials than one screen shows, all with right icons after the first three.
    for (int i = 4; i <= 400; ++i) f.doc.materials.insert(QString::number(i), material(QStringLiteral("R%1").arg(i)));
    // Every icon after the first three is 32 by 32, while K1 and K3 get pictures 16 and 48 pixels
    // wide and K2 gets none, so only K1 and K3 are reported.
    QImage right(32, 32, QImage::Format_RGB32);
    right.fill(Qt::blue);
    for (int i = 1; i <= 400; ++i) {
        f.doc.materials.get(i)->pictureName = QStringLiteral("MAT%1").arg(i);
        if (i > 3) right.save(QDir(f.dir.path()).filePath(QStringLiteral("MAT%1.bmp").arg(i)), "BMP");
    }
    for (int i : {1, 3}) {
        QImage img(16 * i, 16, QImage::Format_RGB32);
        img.fill(Qt::green);
        img.save(QDir(f.dir.path()).filePath(QStringLiteral("MAT%1.bmp").arg(i)), "BMP");
    }
    CViewMaterialDlg& dlg = f.open();
    // The reads made so far are the baseline for the count below.
    const std::int64_t before = dlg.icons().reads() + dlg.icons().headerReads();
    EXPECT_TRUE(f.messages.shown.isEmpty());  // nothing painted, nothing read
    // Showing and grabbing paints the first screen, and firing the timers then delivers the size
    // errors of the painted rows together in one message.
    dlg.show();
    dlg.grab();
    f.timers.fireAll();
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0], QStringLiteral("Error with the size of icon for material : K1 : 16 * 16\n"
                                                  "Error with the size of icon for material : K3 : 48 * 16"));
    // The first screen read what it shows, not the whole database.
    const std::int64_t read = dlg.icons().reads() + dlg.icons().headerReads() - before;
    EXPECT_GT(read, 0);
    // Fewer than 100 reads for 400 materials shows that only the painted rows were checked.
    EXPECT_LT(read, 100);
    // Painted again, refilled: each material is reported once per opening.
    f.dlg->model().follow();
    f.dlg->fill();
    dlg.grab();
    f.timers.fireAll();
    EXPECT_EQ(f.messages.shown.size(), 1);
    // A row scrolled to later is checked then.
    QImage wide(64, 32, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // MAT400 is replaced by a 64 by 32 picture before its row is ever painted, so scrolling to the
    // bottom reports it.
    wide.save(QDir(f.dir.path()).filePath(QStringLiteral("MAT400.bmp")), "BMP");
    child<QTableView>(dlg, "materialTable")->scrollToBottom();
    dlg.grab();
    f.timers.fireAll();
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.shown[1], QStringLiteral("Error with the size of icon for material : R400 : 64 * 32"));
}

TEST(MaterialList, TheItemColumnShowsFiveDigitNumbersWhole) {
    ListFixture f;
    // 49999 is a five-digit item number with an icon, and the column must show it whole beside
    // that icon.
    f.doc.materials.insert("49999", material("U49999"));
    f.doc.materials.get(49999)->pictureName = QStringLiteral("MAT49999");
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    icon.save(QDir(f.dir.path()).filePath(QStringLiteral("MAT49999.bmp")), "BMP");
    CViewMaterialDlg& dlg = f.open();
    auto* table = child<QTableView>(dlg, "materialTable");
    ASSERT_NE(table, nullptr);
    const int row = dlg.model().rowOfKey(QStringLiteral("49999"));
    ASSERT_GE(row, 0);
    const QModelIndex cell = dlg.model().index(row, 0);
    ASSERT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral("49999"));
    // Where the table's style puts the text of that cell, beside its icon.
    QStyleOptionViewItem opt;
    opt.initFrom(table->viewport());
    opt.font = table->font();
    opt.fontMetrics = QFontMetrics(table->font());
    opt.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    opt.decorationSize = table->iconSize();
    opt.decorationPosition = QStyleOptionViewItem::Left;
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.icon = QIcon(QPixmap::fromImage(cell.data(Qt::DecorationRole).value<QImage>()));
    opt.text = cell.data(Qt::DisplayRole).toString();
    opt.rect = QRect(0, 0, table->columnWidth(0), table->rowHeight(row));
    const QRect text = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, table);
    // The text rect is narrowed by the focus frame margin plus one on each side before the text is
    // drawn, so that is subtracted twice.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // Digits can differ in width from font to font, so several five-digit strings are measured.
    for (const char* widest : {"49999", "88888", "00000"})
        EXPECT_GE(text.width() - 2 * margin, opt.fontMetrics.horizontalAdvance(QLatin1String(widest))) << widest;
}

TEST(MaterialList, ClosingMirrorsTheUserMaterialsAndSavesBothFiles) {
    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    // A real workspace, so closing the list goes through the document files on disk.
    const QString root = tmp.filePath("QEL2022");
    app::CDataWorkspace ws(root);
    ASSERT_TRUE(ws.checkAndCreateFolders());
    auto* db = ws.document<CMaterialDoc>(DataFileKind::Material);
    ASSERT_NE(db, nullptr);
    // The user materials take keys 5000 and 5001.
    db->addMaterial(MaterialRange::User, material("U1"));
    // U2's icon cannot be read: CustMat keeps the earlier copy, and one message names it.
    db->addMaterial(MaterialRange::User, material("U2"));
    db->materials.get(5001)->pictureName = QStringLiteral("MAT5001");
    // A directory in the place of U2's icon file makes the icon unreadable, so its copy fails.
    QDir().mkpath(root + "/Material/MAT5001.bmp");
    test::writeAll(root + "/CustMat/MAT5001.bmp", "earlier");
    {
        // The list is closed with Cancel, and closing still writes both files.
        ModalScript script([&](QDialog& dlg) { return pressCancel(dlg); });
        openMaterialDatabase(ws);
    }
    // Messages are checked only after the timers have fired.
    timers.fireAll();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], iconCopyFailureText({"MAT5001.bmp"}));
    EXPECT_TRUE(messages.shown[0].contains("MAT5001.bmp"));
    EXPECT_EQ(test::readAll(root + "/CustMat/MAT5001.bmp"), QByteArray("earlier"));
    CMaterialCustDoc copies;
    copies.setPath(root + "/CustMat/QELMatCu.dat");
    ASSERT_TRUE(copies.open());
    // The copy document holds U1 under the same user key, 5000.
    ASSERT_NE(copies.materials.get(5000), nullptr);
    EXPECT_EQ(copies.materials.get(5000)->code, QStringLiteral("U1"));
    CMaterialDoc saved;
    saved.setPath(root + "/Material/QELMat.dat");
    ASSERT_TRUE(saved.open());
    // The saved database keeps the user counter at 5002 after two additions.
    EXPECT_EQ(saved.nextUserNumber, 5002);
}

// The colours of a material through the list, the editor and the colour
// editor: nothing of a cancelled editor is stored, and the colours a new
// material is given carry the code it is stored with.
TEST(MaterialList, ColoursAreStoredWithTheMaterialOnly) {
    ListFixture f;
    CViewMaterialDlg& d = f.open();
    // Filled with the rows the colour editor offered.
    std::vector<ColourRow> offered;
    // Add: "Mat Colour" before any code is typed, OK there, then Cancel the editor.
    {
        ModalScript script([&](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("CMatColourDlg")) {
                offered = static_cast<CMatColourDlg&>(dlg).rows();
                return pressOk(dlg);
            }
            click(dlg, "colourButton");
            return pressCancel(dlg);
        });
        click(d, "addButton");
    }
    ASSERT_EQ(offered.size(), 7u);  // the defaults, offered
    // Cancelling the material editor stored nothing and used no user number, whatever the colour
    // editor accepted.
    EXPECT_EQ(f.doc.materials.size(), 3u);
    EXPECT_EQ(f.doc.nextUserNumber, 5000);

    // The same with a code typed afterwards and OK: every default takes it.
    {
        ModalScript script([&](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("CMatColourDlg")) return pressOk(dlg);
            click(dlg, "colourButton");
            setText(dlg, "codeEdit", "NEW1");
            setText(dlg, "sellingPriceEdit", "4.5");
            return pressOk(dlg);
        });
        click(d, "addButton");
    }
    // Each of the seven defaults took the code typed after they were offered.
    const CMaterialObject* added = f.doc.materials.get(5000);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->colours.map.size(), 7u);
    for (const auto& [key, c] : added->colours.map.inKeyOrder()) EXPECT_EQ(c->colourCode, QStringLiteral("NEW1")) << key.toStdString();
    // The white colour takes the material's selling price.
    EXPECT_EQ(firstWhiteColour(*const_cast<CMaterialObject*>(added))->sellingPrice, 4.5);

    // Without "Mat Colour" a new material has its colours at once, in its code.
    {
        ModalScript script([&](QDialog& dlg) {
            setText(dlg, "codeEdit", "NEW2");
            return pressOk(dlg);
        });
        click(d, "addButton");
    }
    ASSERT_NE(f.doc.materials.get(5001), nullptr);
    ASSERT_EQ(f.doc.materials.get(5001)->colours.map.size(), 7u);
    EXPECT_EQ(f.doc.materials.get(5001)->colours.map.get(3)->colourCode, QStringLiteral("NEW2"));

    // View: a colour changed and accepted, then the editor cancelled: the colours stay.
    f.select({0});
    const QString before = f.doc.materials.get(1)->colours.map.get(2)->colourCode;
    // The first pass cancels the material editor and the second accepts it; only the second stores
    // the colour changed in the colour editor.
    for (bool editorOk : {false, true}) {
        ModalScript script([&](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("CMatColourDlg")) {
                auto& colours = static_cast<CMatColourDlg&>(dlg);
                auto* list = child<QTreeView>(dlg, "colourList");
                // Row 1 of the colour list is the colour at key 2.
                list->selectionModel()->select(list->model()->index(1, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                setText(dlg, "colourCodeEdit", "K1-BR");
                setText(dlg, "colourPriceEdit", "9");
                click(dlg, "updateButton");
                EXPECT_EQ(colours.rows()[1].code, QStringLiteral("K1-BR"));
                return pressOk(dlg);
            }
            click(dlg, "colourButton");
            return editorOk ? pressOk(dlg) : pressCancel(dlg);
        });
        click(d, "viewButton");
        EXPECT_EQ(f.doc.materials.get(1)->colours.map.get(2)->colourCode,
                  editorOk ? QStringLiteral("K1-BR") : before)
            << editorOk;
    }
}

// ------------------------------------------------------------ material editor

struct EditorFixture {
    QTemporaryDir dir;
    test::ScriptedMessages messages;
    // A fresh K1 record for each test, which the editor changes in place on OK.
    std::unique_ptr<CMaterialObject> record = material("K1");
};

TEST(MaterialEditor, EnableRulesByKindAndCategory) {
    EditorFixture f;
    f.record->materialCategory = QStringLiteral("Glass");
    f.record->uValueGlass = 1.2;
    f.record->supplierCode = QStringLiteral("S1");
    // false opens the editor for a new material, so its code can be typed.
    CMaterialDBDlg d(*f.record, "1", false, f.dir.path());
    // Fields that apply only to a material in length.
    const char* lengthFields[] = {"thicknessEdit", "barLengthEdit", "overrideQuarterCheck", "setupChargeEdit",
                                  "rollingChargeEdit", "unitCombo"};
    const auto enabled = [&](const char* name) { return child<QWidget>(d, name)->isEnabled(); };
    for (const char* n : lengthFields) EXPECT_TRUE(enabled(n)) << n;
    EXPECT_FALSE(enabled("qtyEdit"));
    EXPECT_TRUE(enabled("codeEdit"));
    EXPECT_FALSE(child<QLineEdit>(d, "uGlassEdit")->isReadOnly());

    // Switching to pieces disables the length fields, enables the quantity, sets the unit to Piece
    // and clears the bar length and the supplier code.
    child<QRadioButton>(d, "inPieceRadio")->click();
    for (const char* n : lengthFields) EXPECT_FALSE(enabled(n)) << n;
    EXPECT_TRUE(enabled("qtyEdit"));
    EXPECT_EQ(test::comboOf(d, "unitCombo")->currentText(), QStringLiteral("Piece"));
    EXPECT_EQ(textOf(d, "barLengthEdit"), QStringLiteral("0"));
    EXPECT_EQ(textOf(d, "supplierCodeEdit"), QString());

    child<QRadioButton>(d, "inLengthRadio")->click();
    EXPECT_EQ(test::comboOf(d, "unitCombo")->currentText(), QStringLiteral("Bar"));
    EXPECT_FALSE(enabled("qtyEdit"));

    // A category other than Glass makes the U value read-only and sets it to zero.
    test::choose(d, "categoryCombo", "Vent");
    EXPECT_TRUE(child<QLineEdit>(d, "uGlassEdit")->isReadOnly());
    EXPECT_EQ(textOf(d, "uGlassEdit"), QStringLiteral("0"));

    // true opens an existing material, whose code is locked.
    CMaterialDBDlg existing(*f.record, "1", true, f.dir.path());
    EXPECT_FALSE(child<QWidget>(existing, "codeEdit")->isEnabled());
    f.record->materialInPieces = 1;
    CMaterialDBDlg piece(*f.record, "1", true, f.dir.path());
    EXPECT_FALSE(child<QWidget>(piece, "barLengthEdit")->isEnabled());
    EXPECT_EQ(test::comboOf(piece, "unitCombo")->currentText(), QStringLiteral("Piece"));
}

TEST(MaterialEditor, OpeningKeepsTheGlassValueOfAnotherCategory) {
    // Only a change of category clears the value; opening and OK keep it.
    EditorFixture f;
    f.record->uValueGlass = 1.2;  // category "Outer"
    CMaterialDBDlg d(*f.record, "1", true, f.dir.path());
    EXPECT_TRUE(child<QLineEdit>(d, "uGlassEdit")->isReadOnly());
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f.record->uValueGlass, 1.2);
}

// Each price edit of the shown dialog must fit a price of six digits and two decimals.
TEST(MaterialEditor, PriceFieldsShowAWholePrice) {
    EditorFixture f;
    CMaterialDBDlg d(*f.record, "1", true, f.dir.path());
    d.show();
    for (const char* name : {"costPriceEdit", "markupEdit", "sellingPriceEdit"}) {
        auto* e = child<QLineEdit>(d, name);
        EXPECT_GE(e->contentsRect().width(), e->fontMetrics().horizontalAdvance(QStringLiteral("123456.78"))) << name;
    }
}

// Walks the focus chain from the paste button, skipping unnamed and unfocusable widgets, and
// compares it with the order of the controls on screen.
TEST(MaterialEditor, TabFollowsTheControlsAsLaidOut) {
    EditorFixture f;
    CMaterialDBDlg d(*f.record, "1", false, f.dir.path());
    const char* laidOut[] = {"pasteButton",       "codeEdit",           "descriptionEdit",      "sortCategoryEdit",
                             "categoryCombo",     "displayCategoryEdit", "supplierCodeEdit",    "supplierNameEdit",
                             "inLengthRadio",     "inPieceRadio",        "qtyEdit",             "thicknessEdit",
                             "barLengthEdit",     "weightEdit",          "setupChargeEdit",     "rollingChargeEdit",
                             "uGlassEdit",        "unitCombo",           "overrideQuarterCheck", "overrideMaterialCheck",
                             "costPriceEdit",     "markupEdit",          "sellingPriceEdit",    "calculateButton",
                             "colourSurchargeCheck", "accessoryCheck",   "colourButton"};
    QStringList chain;
    QWidget* w = child<QWidget>(d, laidOut[0]);
    // Stops after as many named stops as are listed, so widgets after the colour button are not
    // compared.
    for (std::size_t i = 0; i < std::size(laidOut) && w; ++i, w = w->nextInFocusChain()) {
        while (w && (w->objectName().isEmpty() || w->focusPolicy() == Qt::NoFocus)) w = w->nextInFocusChain();
        if (w) chain << w->objectName();
    }
    QStringList expected;
    for (const char* n : laidOut) expected << QString::fromLatin1(n);
    EXPECT_EQ(chain.join(QStringLiteral(" > ")), expected.join(QStringLiteral(" > ")));
    // The dialog opens in the first field, not on a button.
    d.show();
    EXPECT_EQ(d.focusWidget(), child<QWidget>(d, "codeEdit"));
}

TEST(MaterialEditor, CalculateStarsAndWhite) {
    EditorFixture f;
    f.record->colours.map.get(1)->sellingPrice = 99.0;  // "White" priced apart
    CMaterialDBDlg d(*f.record, "1", true, f.dir.path());
    setText(d, "costPriceEdit", "10");
    setText(d, "markupEdit", "25");
    click(d, "calculateButton");
    // The selling price is the cost over (1 - markup / 100): 10 / 0.75 = 13.333, shown as 13.33.
    EXPECT_EQ(textOf(d, "sellingPriceEdit"), QStringLiteral("13.33"));
    // An empty description and supplier name are stored as "*".
    setText(d, "descriptionEdit", "");
    setText(d, "supplierNameEdit", "");
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(f.record->description, QStringLiteral("*"));
    EXPECT_EQ(f.record->supplierName, QStringLiteral("*"));
    EXPECT_EQ(f.record->sellingPrice, 13.33);
    EXPECT_EQ(firstWhiteColour(*f.record)->sellingPrice, 13.33);
    // The colour at key 2 keeps its 12.5.
    EXPECT_EQ(f.record->colours.map.get(2)->sellingPrice, 12.5);
    // No picture gives the picture name "-" and writes no file.
    EXPECT_EQ(f.record->pictureName, QStringLiteral("-"));
    EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::Files).isEmpty());  // no picture, no file

    // A wrong number keeps the dialog open and the record as it was.
    CMaterialDBDlg again(*f.record, "1", true, f.dir.path());
    // An empty markup is refused with the range message, and the description typed is not stored.
    setText(again, "markupEdit", "");
    setText(again, "descriptionEdit", "changed");
    again.accept();
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(f.messages.shown.value(0), QStringLiteral("Please enter an integer between 0 and 99."));
    EXPECT_EQ(f.record->description, QStringLiteral("*"));
}

TEST(MaterialEditor, PastedIconIsWrittenOnOkOnly) {
    EditorFixture f;
    f.record->pictureName = QStringLiteral("MAT1");
    // A 63 by 20 picture becomes a 32 by 32 icon: the width fits and the height falls to about 10
    // rows at the top, with white below, so row 9 is blue and row 10 is white.
    QImage pic(63, 20, QImage::Format_RGB32);
    pic.fill(Qt::blue);
    const QString file = QDir(f.dir.path()).filePath("MAT1.bmp");
    {
        CMaterialDBDlg d(*f.record, "1", true, f.dir.path());
        d.pasteImage(pic);
        // Cancel writes no picture file.
        pressCancel(d);
    }
    EXPECT_FALSE(QFile::exists(file));
    {
        CMaterialDBDlg d(*f.record, "1", true, f.dir.path());
        d.pasteImage(pic);
        EXPECT_EQ(d.icon().size(), QSize(32, 32));
        pressOk(d);
    }
    QImage written(file);
    ASSERT_EQ(written.size(), QSize(32, 32));
    EXPECT_EQ(written.pixelColor(31, 9), QColor(Qt::blue));
    EXPECT_EQ(written.pixelColor(0, 10), QColor(Qt::white));

    // No picture of its own: a pasted one takes "MAT" plus its key.
    f.record->pictureName = QStringLiteral("-");
    {
        CMaterialDBDlg d(*f.record, "7", true, f.dir.path());
        d.pasteImage(pic);
        pressOk(d);
    }
    // A pasted picture on a record without one is named "MAT" plus the key 7 given to the editor,
    // and no "-.bmp" is written.
    EXPECT_EQ(f.record->pictureName, QStringLiteral("MAT7"));
    EXPECT_TRUE(QFile::exists(QDir(f.dir.path()).filePath("MAT7.bmp")));
    EXPECT_FALSE(QFile::exists(QDir(f.dir.path()).filePath("-.bmp")));
}

// ------------------------------------------------------------ colour editor

struct ColourFixture {
    test::ScriptedMessages messages;
    std::unique_ptr<CMaterialObject> record = material("K1");
    std::unique_ptr<CMatColourDlg> dlg;
    // K1 has the seven default colours, and Oak is added as the eighth, priced at one third.
    ColourFixture() {
        auto oak = std::make_unique<CMaterialColourObject>();
        oak->colourName = QStringLiteral("Oak");
        oak->colourCode = QStringLiteral("K1-OAK");
        oak->sellingPrice = 1.0 / 3.0;  // not what "%f" shows
        record->colours.add(std::move(oak));
        dlg = std::make_unique<CMatColourDlg>(*record);
    }
    void select(int row) {
        auto* list = child<QTreeView>(*dlg, "colourList");
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The list's click is emitted as well as the selection, since a user's click would give
        // both.
        emit list->clicked(list->model()->index(row, 0));
    }
    void type(const QString& name, const QString& code, const QString& desc, const QString& sp) {
        setText(*dlg, "colourNameEdit", name);
        setText(*dlg, "colourCodeEdit", code);
        setText(*dlg, "colourDescEdit", desc);
        setText(*dlg, "colourPriceEdit", sp);
    }
};

TEST(ColourEditor, RulesOfAddUpdateAndDelete) {
    struct Case {
        const char* name;
        int row;  // -1: none selected
        const char* button;
        QStringList typed;  // name, code, desc, price
        QString message;
        QStringList rowAfter;  // the row (or the last row for Add) as shown
        int rows;
    };
    // Each case gives the selected row, the button, the typed fields, the message expected, the
    // row as shown afterwards with its price in %f, and the row count.
    const std::vector<Case> cases = {
        {"add a name already there", -1, "addButton", {"Oak", "X", "d", "2"},
         "Colour already present, Use Update Button.!!", {"Oak", "K1-OAK", "", "0.333333"}, 8},
        {"add a new colour", -1, "addButton", {"Red", "K1-R", "Red frame", "14.5"}, "",
         {"Red", "K1-R", "Red frame", "14.500000"}, 9},
        {"add without a price does nothing", -1, "addButton", {"Red", "K1-R", "", "0"}, "",
         {"Oak", "K1-OAK", "", "0.333333"}, 8},
        {"update White keeps name and code", 0, "updateButton", {"Snow", "X1", "new", "20"}, "",
         {"White", "K1", "new", "20.000000"}, 8},
        {"update RAL keeps its name", 4, "updateButton", {"Blue", "X5", "new", "21"}, "",
         {"RAL", "X5", "new", "21.000000"}, 8},
        {"update a custom colour", 7, "updateButton", {"Ash", "X8", "new", "22"}, "",
         {"Ash", "X8", "new", "22.000000"}, 8},
        {"update with no row", -1, "updateButton", {"", "", "", ""}, "Nothing to Update.!!!", {}, 8},
        {"update with no row but fields", -1, "updateButton", {"A", "B", "C", "1"}, "Nothing to Update.!!!", {}, 8},
        {"delete a default colour", 1, "deleteButton", {}, "Cannot Delete Default Item.!!!", {}, 8},
        {"delete with no row", -1, "deleteButton", {}, "Nothing to Delete.!!!", {}, 8},
        {"delete a custom colour", 7, "deleteButton", {}, "", {}, 7},
    };
    // A fresh fixture for each case starts from the eight rows of K1's colours plus Oak.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourFixture f;
        if (c.row >= 0) f.select(c.row);
        if (!c.typed.isEmpty()) f.type(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
        click(*f.dlg, c.button);
        EXPECT_EQ(f.messages.shown.value(0), c.message);
        ASSERT_EQ(static_cast<int>(f.dlg->rows().size()), c.rows);
        if (!c.rowAfter.isEmpty()) {
            // For Add the row checked is the last one; for other buttons it is the selected one.
            const int row = std::string(c.button) == "addButton" ? c.rows - 1 : c.row;
            const ColourRow& r = f.dlg->rows()[static_cast<std::size_t>(row)];
            EXPECT_EQ(QStringList({r.name, r.code, r.description, QString::asprintf("%f", r.sellingPrice)}),
                      c.rowAfter);
        }
    }
}

TEST(ColourEditor, OkRenumbersAndKeepsPricesExactly) {
    ColourFixture f;
    ASSERT_EQ(f.dlg->rows().size(), 8u);  // the seven defaults and "Oak"
    f.type("Red", "K1-R", "Red", "3.5");
    click(*f.dlg, "addButton");
    pressOk(*f.dlg);
    ASSERT_EQ(f.record->colours.map.size(), 9u);
    // Oak is renumbered to key 8 with its price still exactly one third, not the six decimals the
    // list shows, and Red becomes key 9.
    EXPECT_EQ(f.record->colours.counter, 9);
    EXPECT_EQ(f.record->colours.map.get(8)->sellingPrice, 1.0 / 3.0);
    EXPECT_EQ(f.record->colours.map.get(9)->colourName, QStringLiteral("Red"));

    // A material without colours is offered the seven defaults in its code;
    // they become its colours only by OK.
    CMaterialObject bare;
    // A material with no colours, coded B1.
    bare.code = QStringLiteral("B1");
    {
        CMatColourDlg d(bare);
        ASSERT_EQ(d.rows().size(), 7u);
        EXPECT_EQ(d.rows()[6].code, QStringLiteral("B1"));
        pressCancel(d);
    }
    EXPECT_TRUE(bare.colours.map.isEmpty());
    CMatColourDlg d(bare);
    pressOk(d);
    EXPECT_EQ(bare.colours.map.size(), 7u);
    EXPECT_EQ(bare.colours.counter, 7);
    // The price column is a column of numbers.
    const auto align = child<QTreeView>(d, "colourList")->model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(align & Qt::AlignRight);
}

// ------------------------------------------------------------ price update dialog

TEST(UpdateCPDialog, AModeOrAFileIsNeeded) {
    test::ScriptedMessages messages;
    test::ScriptedPickers pickers;
    {
        CUpdateCPDlg d;
        // No mode is chosen at first, while the import mode starts at adding all materials.
        EXPECT_EQ(test::comboOf(d, "modeCombo")->currentIndex(), -1);
        EXPECT_EQ(test::comboOf(d, "importModeCombo")->currentText(), QStringLiteral("ADD ALL MATERIALS"));
        setText(d, "amountEdit", "5");
        d.accept();  // an amount without a mode
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(messages.shown.value(0), QStringLiteral("Please check your values. !!"));
        test::choose(d, "modeCombo", "Value");
        setText(d, "amountEdit", "0");
        d.accept();  // no amount
        // A zero amount is refused too, with a second message.
        EXPECT_EQ(messages.shown.size(), 2);
        // Swap needs no amount and is accepted with the amount still at 0.
        test::choose(d, "modeCombo", "Swap");
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.mode(), PriceUpdateMode::Swap);
    }
    {
        CUpdateCPDlg d;
        pickers.answers.push_back("/tmp/prices.csv");
        click(d, "fileSelectButton");
        // The file name can come only from the picker.
        EXPECT_TRUE(child<QLineEdit>(d, "fileEdit")->isReadOnly());
        d.accept();  // a file needs no mode
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.fileName(), QStringLiteral("/tmp/prices.csv"));
    }
}

}  // namespace
}  // namespace qel
