/*
 * Tests the order dialogs: the order list in its load, delete and archive modes, the small logon,
 * reference and switch-folder dialogs, the view-order item list, and the order commands of the
 * main window. Tests drive the widgets by object name and check the results in the workspace's
 * order document and in its order file read back from disk. The item-list tests replace every item
 * editor with fakes that record their calls, or script the real modal dialogs, so no window waits
 * for input. Several tests check the exact text of the messages that refuse an action, and save
 * shots of those messages and of the list.
 */
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QUuid>

#include <gtest/gtest.h>

#include "app/ui/MainFrame.h"
#include "design/ui/BasicParamDlg.h"
#include "design/ui/T9Dlg.h"
#include "orders/ItemFixture.h"
#include "orders/WorkspaceFixture.h"
#include "orders/ui/LoadOrderDlg.h"
#include "orders/ui/OrderDialogs.h"
#include "orders/ui/OrderItemEditors.h"
#include "orders/ui/ViewOrderDlg.h"
#include "support/DialogScript.h"
#include "support/LongWorkFakes.h"
#include "support/Shots.h"

namespace qel {
namespace {

using orders::ItemFamily;
using orders::ListMode;

// Shared helpers over OrderWorkspaces for reading and driving the order list and the item list.
class OrderDialogs : public test::OrderWorkspaces {
protected:
    // The order list keeps its key in column 0 and the item list in column 1; a missing view
    // yields an empty list.
    QStringList listedKeys(QWidget& d, const char* list) {
        auto* view = test::child<QTableView>(d, list);
        QStringList keys;
        for (int r = 0; view && r < view->model()->rowCount(); ++r)
            keys << view->model()->index(r, list == std::string("orderList") ? 0 : 1).data().toString();
        return keys;
    }
    // Selects whole rows in the order given without moving the current index; the dialogs read the
    // selection in row order, not in the order it was made.
    void selectRows(QWidget& d, const char* list, std::initializer_list<int> rows) {
        auto* view = test::child<QTableView>(d, list);
        view->clearSelection();
        for (int r : rows)
            view->selectionModel()->select(view->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A failed ASSERT here ends only this helper, so the test goes on after reporting the missing
    // or disabled button.
    static void click(QWidget& d, const char* name) {
        auto* b = test::child<QPushButton>(d, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }
};

// Each mode shows its own title and its own set of buttons.
TEST_F(OrderDialogs, ListModesShowTheirButtonsAndTitles) {
    auto ws = start(QStringLiteral("root"), {"A", "B"});
    auto om = manage(*ws);
    struct Case {
        ListMode mode;
        const char* title;
        bool ok, copy, loadOnly;
        const char* copyText;
    };
    // Load shows OK, copy and the load-only buttons; Delete shows OK alone; Archive hides OK and
    // labels the copy button "Archive Orders".
    const Case cases[] = {{ListMode::Load, "Load Order Dialog.", true, true, true, "Copy Order"},
                          {ListMode::Delete, "Delete Order Dialog", true, false, false, "Copy Order"},
                          {ListMode::Archive, "Archive Selected Orders Dialog", false, true, false, "Archive Orders"}};
    for (const Case& c : cases) {
        orders::CLoadOrderDlg dlg(om, c.mode);
        EXPECT_EQ(dlg.windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(!test::child<QPushButton>(dlg, "okButton")->isHidden(), c.ok) << c.title;
        EXPECT_EQ(!test::child<QPushButton>(dlg, "copyOrderButton")->isHidden(), c.copy) << c.title;
        EXPECT_EQ(test::child<QPushButton>(dlg, "copyOrderButton")->text(), QLatin1String(c.copyText));
        for (const char* b : {"exportButton", "sendToSwitchButton", "updateStatusButton", "mergeOrdersButton"})
            EXPECT_EQ(!test::child<QPushButton>(dlg, b)->isHidden(), c.loadOnly) << c.title << " " << b;
        // With two small orders present, every mode may open.
        EXPECT_TRUE(dlg.checkOnOpen());
    }
    // The switch folder is the data root's own: nothing to send to.
    ws->company()->orderFolder = QDir::toNativeSeparators(ws->folders().order);
    orders::CLoadOrderDlg load(om, ListMode::Load);
    EXPECT_FALSE(test::child<QPushButton>(load, "sendToSwitchButton")->isEnabled());
}

TEST_F(OrderDialogs, FilterCaptionStaysAfterCopyWhileTheListShowsEveryOrder) {
    auto ws = start(QStringLiteral("root"), {"SMITH", "Jones", "Smithers"});
    auto om = manage(*ws);
    orders::CLoadOrderDlg dlg(om, ListMode::Load);
    // The filter ignores case: "smith" matches SMITH (1) and Smithers (3) but not Jones.
    test::child<QLineEdit>(dlg, "filterEdit")->setText(QStringLiteral("smith"));
    click(dlg, "filterButton");
    EXPECT_EQ(test::child<QPushButton>(dlg, "filterButton")->text(), QStringLiteral("Clear"));
    EXPECT_EQ(listedKeys(dlg, "orderList"), (QStringList{"1", "3"}));
    // Row 1 of the filtered list is order 3, Smithers, so the copy becomes order 4 for Smithers.
    selectRows(dlg, "orderList", {1});
    click(dlg, "copyOrderButton");
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Order Copy Complete.!!!")));
    // After the copy the list is refilled with every order, yet the filter text and the "Clear"
    // caption stay.
    EXPECT_EQ(listedKeys(dlg, "orderList"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(test::child<QLineEdit>(dlg, "filterEdit")->text(), QStringLiteral("smith"));
    EXPECT_EQ(test::child<QPushButton>(dlg, "filterButton")->text(), QStringLiteral("Clear"));
    EXPECT_EQ(ws->orders()->orders.map.get("4")->customerName, QStringLiteral("Smithers"));
    // "Clear" empties the filter.
    click(dlg, "filterButton");
    EXPECT_EQ(test::child<QPushButton>(dlg, "filterButton")->text(), QStringLiteral("Filter"));
    EXPECT_TRUE(test::child<QLineEdit>(dlg, "filterEdit")->text().isEmpty());

    // Every fill selects the first row; OK loads the first selected order,
    // and with none selected the dialog stays.
    EXPECT_EQ(dlg.selectedKeys(), QStringList{QStringLiteral("1")});
    test::child<QTableView>(dlg, "orderList")->clearSelection();
    // Accept with no selection keeps the dialog open, so the result stays Rejected.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Rows 2 and 0 are orders 3 and 1; OK loads order 1, the first selected in row order.
    selectRows(dlg, "orderList", {2, 0});
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ws->orders()->currentOrderNumber, QStringLiteral("1"));
}

// Both lists open with their first row selected, so Return acts at once.
TEST_F(OrderDialogs, LoadOrderOpensWithTheFirstRowSelected) {
    auto ws = start(QStringLiteral("root"), {"A", "B", "C"});
    auto om = manage(*ws);
    orders::CLoadOrderDlg dlg(om, ListMode::Load);
    EXPECT_EQ(dlg.selectedKeys(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(test::child<QTableView>(dlg, "orderList")->currentIndex().row(), 0);
    dlg.accept();  // what Return does
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // Accepting loads the first order as current.
    EXPECT_EQ(ws->currentOrderKey(), QStringLiteral("1"));
}

TEST_F(OrderDialogs, OpeningChecksAndMergeAndDelete) {
    auto ws = start(QStringLiteral("root"), {"A", "B", "C"});
    auto om = manage(*ws);
    {
        orders::CLoadOrderDlg dlg(om, ListMode::Load);
        // Merge takes both selected orders into the merge list.
        selectRows(dlg, "orderList", {2, 0});
        click(dlg, "mergeOrdersButton");
        EXPECT_TRUE(dlg.mergeChosen());
        EXPECT_EQ(ws->orders()->mergeList.size(), 2);
    }
    // Order 2 is made current so that deleting it must clear the current order.
    ws->orders()->currentOrderNumber = QStringLiteral("2");
    {
        orders::CLoadOrderDlg dlg(om, ListMode::Delete);
        // Row 1 is order 2, and the Yes answer confirms the delete.
        selectRows(dlg, "orderList", {1});
        messages.answer(platform::MsgResult::Yes);
        dlg.accept();
        EXPECT_TRUE(messages.shown.contains(QStringLiteral("Are you sure you want to delete the order ??")));
        EXPECT_TRUE(ws->orders()->currentOrderNumber.isEmpty());
        EXPECT_FALSE(ws->orders()->orders.map.contains("2"));
    }
    // A design item with quantity 3751, which makes opening the load list refuse with a message
    // that ends with that quantity.
    ws->orders()->orders.map.get("1")->designItems.add(test::designItem(3751));
    {
        orders::CLoadOrderDlg load(om, ListMode::Load);
        messages.shown.clear();
        EXPECT_FALSE(load.checkOnOpen());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].endsWith(QStringLiteral("Memory consumption to high - 3751")));
        orders::CLoadOrderDlg del(om, ListMode::Delete);
        // The delete list still opens with that order present, so it can be deleted.
        EXPECT_TRUE(del.checkOnOpen());
    }
    ws->orders()->orders.map.clear();
    // With no orders at all, even the delete list refuses to open.
    orders::CLoadOrderDlg empty(om, ListMode::Delete);
    messages.shown.clear();
    EXPECT_FALSE(empty.checkOnOpen());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("No Orders Present.!!")});
}

TEST_F(OrderDialogs, SmallDialogs) {
    orders::CLogonIdDlg logon(QStringLiteral("ann@pc1"));
    EXPECT_EQ(logon.windowTitle(), QStringLiteral("Logon ID Dialog"));
    EXPECT_EQ(test::child<QLineEdit>(logon, "logonIdEdit")->text(), QStringLiteral("ann@pc1"));
    // The logon id is shown but cannot be edited.
    EXPECT_TRUE(test::child<QLineEdit>(logon, "logonIdEdit")->isReadOnly());

    orders::CReferenceDlg ref(QStringLiteral("Folder Reference"));
    EXPECT_EQ(test::child<QLabel>(ref, "referenceLabel")->text(), QStringLiteral("Folder Reference"));
    // A reference that climbs out of its folder is refused with one message, and the dialog stays
    // open.
    test::child<QLineEdit>(ref, "referenceEdit")->setText(QStringLiteral("../x"));
    ref.accept();
    EXPECT_EQ(ref.result(), QDialog::Rejected);  // still open
    EXPECT_EQ(messages.shown.size(), 1);
    test::child<QLineEdit>(ref, "referenceEdit")->setText(QStringLiteral("Smith"));
    EXPECT_EQ(test::pressOk(ref), QDialog::Accepted);
    EXPECT_EQ(ref.reference(), QStringLiteral("Smith"));

    // The switch folder is only ever a folder holding another order file.
    const QString other = sharedFile(QStringLiteral("other"), {"X"});
    const QString root = path(QStringLiteral("root/Order/QELOrd.dat"));
    orders::CSwitchOrderPathDlg sw(QStringLiteral("C:\\ProgramData\\QEL2022\\Order"), root);
    messages.shown.clear();
    // The first pick holds no order file and is refused; the second holds one and is taken.
    pickers.answers = {path(QStringLiteral("nothing-here")), QFileInfo(other).path()};
    click(sw, "browseButton");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Order file does not exists.!!")});
    click(sw, "browseButton");
    // The chosen folder is kept with native separators.
    EXPECT_EQ(sw.folder(), QDir::toNativeSeparators(QFileInfo(other).path()));
}

// ---- the item list ---------------------------------------------------------------------

template <class S>
void addSystem(Collection<S>& systems, std::uint16_t defaultFlag) {
    // A system with every field at its default except defaultFlag, which is all the family checks
    // need.
    auto s = std::make_unique<S>();
    s->defaultFlag = defaultFlag;
    systems.add(std::move(s));
}

// Fixture with order 1 for Smith, filled by itemFixture and made current. It has two window
// systems, Alpha and Beta, and one library design, ABC123.
class ItemList : public OrderDialogs {
protected:
    void SetUp() override {
        OrderDialogs::SetUp();
        ws = start(QStringLiteral("root"), {"Smith"});
        test::itemFixture(*ws->orders()->orders.map.get("1"));
        ws->orders()->currentOrderNumber = QStringLiteral("1");
        systems = ws->document<CSystemDoc>(DataFileKind::System);
        // windowSystem stores the Handle answers as the given first answer followed by ",Other";
        // an item on that system takes the first one, here A1 or B1.
        systems->windowSystems.add(test::windowSystem(QStringLiteral("Alpha"), QStringLiteral("Window"), "A1"));
        systems->windowSystems.add(test::windowSystem(QStringLiteral("Beta"), QStringLiteral("Window"), "B1"));
        auto entry = std::make_unique<CLibraryObject>();
        entry->design.width = 640;
        entry->design.paneCount = 2;
        entry->pictureName = QStringLiteral("LIBABC123");
        // The library picker's fake answer begins with this key; the entry's width of 640 and two
        // panes show up in the item that is added.
        ws->document<CLibraryDoc>(DataFileKind::Library)->designs.insert(QStringLiteral("ABC123"), std::move(entry));
    }
    // Every editor as a fake that records what it was called on.
    orders::OrderItemEditors fakes() {
        orders::OrderItemEditors e;
        e.pickLibraryEntry = [this](shell::Workspace&, QWidget*) -> std::optional<QString> {
            calls << QStringLiteral("library");
            return QStringLiteral("ABC123 - Bay window");
        };
        // An empty chosenSystem stands for a cancelled dialog, so the item is not stored.
        e.basicParameters = [this](shell::Workspace&, CT9Object&, bool door, QWidget*) -> std::optional<QString> {
            calls << QStringLiteral("basic%1").arg(door ? " door" : "");
            if (chosenSystem.isEmpty()) return std::nullopt;
            return chosenSystem;
        };
        // The key is the new item's number in the order; the pointer lets a test check which item
        // was edited.
        e.designEditor = [this](shell::Workspace&, CT9Object& item, const QString& key, bool door, QWidget*) {
            calls << QStringLiteral("design %1%2").arg(key, door ? " door" : "");
            edited = &item;
        };
        // Only these three families get a style picker; the vertical slider has none.
        for (ItemFamily f : {ItemFamily::FoldingDoor, ItemFamily::HorizontalSlider, ItemFamily::Patio}) {
            e.stylePicker[f] = [this](shell::Workspace&, QWidget*) -> std::optional<QString> { return style; };
        }
        for (ItemFamily f : {ItemFamily::FoldingDoor, ItemFamily::HorizontalSlider, ItemFamily::Patio,
                             ItemFamily::VerticalSlider}) {
            // The call records the item's width, and the result decides whether the new item is
            // kept or discarded.
            e.parameterSheet[f] = [this](shell::Workspace&, CFamilyOrderItem& item, QWidget*) {
                calls << QStringLiteral("sheet %1").arg(item.width);
                return sheetResult;
            };
        }
        e.additionalMaterials = [this](shell::Workspace&, COrderObject&, QWidget*) { calls << "additional"; };
        e.externalMaterials = [this](shell::Workspace&, COrderObject&, QWidget*) { calls << "external"; };
        return e;
    }
    // One system of each sliding and folding family, the default or not.
    void addFamilySystems(std::uint16_t defaultFlag = 1) {
        addSystem(systems->foldingDoorSystems, defaultFlag);
        addSystem(systems->secGlzSystems, defaultFlag);
        addSystem(systems->verSldrSystems, defaultFlag);
        addSystem(systems->patioSystems, defaultFlag);
    }
    COrderObject& order() { return *ws->orders()->orders.map.get("1"); }

    std::unique_ptr<app::CDataWorkspace> ws;
    // Points into the workspace's system document, so systems added here are seen by the open
    // dialog.
    CSystemDoc* systems = nullptr;
    QStringList calls;
    // The system the basic-parameters fake picks; Alpha matches the system of design item 1.
    QString chosenSystem = QStringLiteral("Alpha");
    QString style = QStringLiteral("3L2R");
    orders::SheetResult sheetResult = orders::SheetResult::Ok;
    CT9Object* edited = nullptr;
};

// Each way of closing the list is tried, and each must write the order file.
TEST_F(ItemList, RowsTitleAndEveryWayOutWritesTheOrderFile) {
    auto om = manage(*ws);
    const QString file = ws->folders().order + QStringLiteral("QELOrd.dat");
    for (const char* way : {"esc", "close", "save"}) {
        SCOPED_TRACE(way);
        // A note unique to each way, read back from the file to show that this close wrote it.
        order().reportNote = QLatin1String(way);
        orders::CViewOrderDlg dlg(*ws, om);
        ASSERT_TRUE(dlg.checkOnOpen());
        EXPECT_EQ(dlg.windowTitle(),
                  QStringLiteral("View Order Dialog - Order No : 1 - Customer : Smith, Total Items : 9"));
        // Design keys 1 to 3 come first, then folding doors 1 and 2.
        EXPECT_EQ(listedKeys(dlg, "itemList"), (QStringList{"1", "2", "3", "1", "2"}));
        if (way == std::string("esc")) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &esc);
        } else if (way == std::string("close")) {
            dlg.show();
            dlg.close();
        } else {
            test::child<QPushButton>(dlg, "saveCloseButton")->click();
        }
        COrderDoc check;
        ASSERT_TRUE(orders::readOrderFile(check, file));
        EXPECT_EQ(check.orders.map.get("1")->reportNote, QLatin1String(way));
    }
    // Without a current order: the message, and the file is written all the same.
    ws->orders()->currentOrderNumber.clear();
    // With no current order the list does not open, but the file is still written when it closes.
    orders::CViewOrderDlg none(*ws, om);
    EXPECT_FALSE(none.checkOnOpen());
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Load the Order First.!!!")));
}

// The items are listed as long work, a step per item: finished, every
// item is listed; cancelled halfway, the dialog does not open and the
// order file is written as at any close.
TEST_F(ItemList, ItemsAreListedAsLongWorkThatCancels) {
    auto om = manage(*ws);
    const QString label = QStringLiteral("Listing the order's items...");
    {
        // A waiter given no labels to cancel, so the listing runs to the end while its label and
        // step count are recorded.
        test::CancellingWaiter waiter({});
        orders::CViewOrderDlg dlg(*ws, om);
        EXPECT_EQ(waiter.labels, QStringList{label});
        // Five rows need at least five steps.
        EXPECT_GE(waiter.steps.value(0), 5) << "a step per item";
        EXPECT_TRUE(dlg.checkOnOpen());
        EXPECT_EQ(listedKeys(dlg, "itemList").size(), 5);
    }
    const QString file = ws->folders().order + QStringLiteral("QELOrd.dat");
    order().reportNote = QStringLiteral("cancelled");
    messages.shown.clear();
    // This waiter cancels the listing by its label partway through.
    test::CancellingWaiter waiter({label}, 2);
    orders::CViewOrderDlg dlg(*ws, om);
    // A cancelled listing is not an error: the list refuses to open, shows no message and has no
    // rows.
    EXPECT_FALSE(dlg.checkOnOpen());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(listedKeys(dlg, "itemList").isEmpty());
    // Closing the unopened dialog still writes the file, with the note set before it opened.
    dlg.done(QDialog::Rejected);
    COrderDoc check;
    ASSERT_TRUE(orders::readOrderFile(check, file));
    EXPECT_EQ(check.orders.map.get("1")->reportNote, QStringLiteral("cancelled"));
}

// The first row selected; no column narrower than its heading or its widest text.
TEST_F(ItemList, OpensWithTheFirstRowSelectedAndNoColumnCutOff) {
    auto om = manage(*ws);
    // Long cill, material and reference texts that the columns must widen to show.
    order().designItems.map.get("1")->cill = 150;
    order().designItems.map.get("1")->cillMaterial = QStringLiteral("CILL150-/BL");
    order().designItems.map.get("2")->reference = QStringLiteral("Ground floor rear bedroom");
    orders::CViewOrderDlg dlg(*ws, om);
    test::saveShot(dlg, "i58-item-list.png");
    auto* list = test::child<QTableView>(dlg, "itemList");
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 0);
    EXPECT_EQ(list->currentIndex().row(), 0);
    for (int c = 0; c < list->model()->columnCount(); ++c) {
        const QString heading = list->model()->headerData(c, Qt::Horizontal).toString();
        // The cast reaches the public declaration of sizeHintForColumn, which QTableView makes
        // protected; the call still dispatches to the table's own version.
        EXPECT_GE(list->columnWidth(c), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c))
            << heading.toStdString();
        EXPECT_GE(list->columnWidth(c), list->horizontalHeader()->sectionSizeHint(c))
            << heading.toStdString();
    }
}

TEST_F(ItemList, ButtonsNeedTheirEditors) {
    auto om = manage(*ws);
    const char* needEditors[] = {"addFromLibButton", "addDoorButton",  "addFDoorButton",    "addVSliderButton",
                                 "addHSliderButton", "addPatioButton", "addMaterialButton", "extMaterialButton"};
    {
        // No editors at all for this block: every button that needs an editor is off.
        orders::ScopedOrderItemEditors none{orders::OrderItemEditors{}};
        orders::CViewOrderDlg dlg(*ws, om);
        for (const char* b : needEditors) EXPECT_FALSE(test::child<QPushButton>(dlg, b)->isEnabled()) << b;
        // These buttons need no registered editor and stay on.
        for (const char* b : {"viewButton", "copyButton", "deleteButton", "orderNotesButton"})
            EXPECT_TRUE(test::child<QPushButton>(dlg, b)->isEnabled()) << b;
        // View on a row without its editor does nothing.
        dlg.selectRow(0);
        click(dlg, "viewButton");
        EXPECT_TRUE(calls.isEmpty());
    }
    orders::ScopedOrderItemEditors with(fakes());
    orders::CViewOrderDlg dlg(*ws, om);
    for (const char* b : needEditors) EXPECT_TRUE(test::child<QPushButton>(dlg, b)->isEnabled()) << b;
    // Row 3 is folding door 1, whose sheet reports its width, 2000.
    dlg.selectRow(3);
    click(dlg, "viewButton");
    click(dlg, "addMaterialButton");
    click(dlg, "extMaterialButton");
    EXPECT_EQ(calls, (QStringList{"sheet 2000", "additional", "external"}));
}

TEST_F(ItemList, AddFromLibraryReusesTheFirstItemsAnswersForItsSystemOnly) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    // The library picture must exist so that it can be copied into the order's pictures.
    test::writePicture(ws->folders().library, QStringLiteral("LIBABC123"));
    orders::CViewOrderDlg dlg(*ws, om);
    click(dlg, "addFromLibButton");
    // The new design item takes key 4 after items 1 to 3.
    EXPECT_EQ(calls, (QStringList{"library", "basic", "design 4"}));
    CT9Object* added = order().designItems.map.get("4");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(edited, added);
    EXPECT_EQ(added->width, 640);
    // The cill material comes from the order's first item, not from the library.
    EXPECT_EQ(added->cillMaterial, QStringLiteral("C100"));  // from the first item
    // The first item also uses Alpha, so its hand-chosen Handle answer is reused.
    EXPECT_EQ(*added->generalAnswers.find(QStringLiteral("Handle")), QStringLiteral("Chosen by hand"));
    // Both pictures for order 1, item 4 are made from the library picture.
    EXPECT_TRUE(QFileInfo::exists(ws->folders().order + QStringLiteral("BMP1-4.bmp")));
    EXPECT_TRUE(QFileInfo::exists(ws->folders().order + QStringLiteral("BMPRA1-4.bmp")));

    // With Beta the first item's answers do not apply, so Handle takes Beta's first answer, B1.
    chosenSystem = QStringLiteral("Beta");
    calls.clear();
    click(dlg, "addFromLibButton");
    ASSERT_NE(order().designItems.map.get("5"), nullptr);
    EXPECT_EQ(*order().designItems.map.get("5")->generalAnswers.find(QStringLiteral("Handle")), QStringLiteral("B1"));

    // Cancelled basic parameters store nothing.
    chosenSystem.clear();
    click(dlg, "addFromLibButton");
    EXPECT_EQ(order().designItems.map.size(), 5u);
}

TEST_F(ItemList, AddDoorNeedsADoorSystemAndOpensTheDoorPane) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    orders::CViewOrderDlg dlg(*ws, om);
    // With only the Window-category systems there is no window system for doors, so the button
    // refuses before any editor runs.
    click(dlg, "addDoorButton");
    // The refusal says what to set up: a default window system of a "Door" category.
    ASSERT_EQ(messages.shown, QStringList{orders::noDoorWindowSystemText(systems)});
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("System not available.")));
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("default")));
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("\"Door\"")));
    // ... and where: the page, the field and that the system must be the default.
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("\"System\" page")));
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("\"Category1 : \"")));
    EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("\"Set Default\"")));
    EXPECT_TRUE(calls.isEmpty());
    // A window system of category Door and a door system serving Door make the add possible.
    systems->windowSystems.add(test::windowSystem(QStringLiteral("Entrance"), QStringLiteral("Door"), "D1"));
    systems->doorSystems.add(test::doorSystem(QStringLiteral("Front"), QStringLiteral("Door")));
    chosenSystem = QStringLiteral("Entrance");
    click(dlg, "addDoorButton");
    // Both editors are called in door mode, and the door becomes item 4.
    EXPECT_EQ(calls, (QStringList{"basic door", "design 4 door"}));
    ASSERT_NE(order().designItems.map.get("4"), nullptr);
    EXPECT_EQ(order().designItems.map.get("4")->width, 1200);
    EXPECT_EQ(order().designItems.map.get("4")->systemName, QStringLiteral("Entrance"));
    // The door mode is used once.
    calls.clear();
    // Row 0 is design item 1; View opens it without door mode.
    dlg.selectRow(0);
    click(dlg, "viewButton");
    EXPECT_EQ(calls, QStringList{QStringLiteral("design 1")});
}

// A new user's door: a window system for doors is the default, but no door
// system serves its category, so the design editor could put no door into
// the item. Refused before the item is made, naming the page where the door
// system is made; the order stays as it was.
TEST_F(ItemList, AddDoorWithoutADoorSystemLeavesTheOrderAsItWas) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    orders::CViewOrderDlg dlg(*ws, om);
    // Two window systems for doors, with categories Door and Door Garage.
    systems->windowSystems.add(test::windowSystem(QStringLiteral("Entrance"), QStringLiteral("Door"), "D1"));
    systems->windowSystems.add(test::windowSystem(QStringLiteral("Garage"), QStringLiteral("Door Garage"), "G1"));
    // The item count before the cases, used to show whether a door was added.
    const std::size_t items = order().designItems.map.size();
    const struct {
        const char* what;
        const char* chosen;
        const char* doorSystemFor;  // empty: none
        QStringList calls;
        const char* categories;  // named by the refusal; empty: the door is added
    } cases[] = {
        {"no door system at all", "Entrance", "", {}, "\"Door\", \"Door Garage\""},
        {"the door system of another category, chosen the unserved one", "Garage", "Door", {"basic door"},
         "\"Door Garage\""},
        {"the door system of the chosen category", "Entrance", "Door", {"basic door", "design 4 door"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Door systems are cleared each case so that one case's system cannot serve the next.
        systems->doorSystems.map.clear();
        // An empty string means that no door system is made in this case.
        if (*c.doorSystemFor)
            systems->doorSystems.add(test::doorSystem(QStringLiteral("Front"), QLatin1String(c.doorSystemFor)));
        chosenSystem = QLatin1String(c.chosen);
        calls.clear();
        messages.shown.clear();
        click(dlg, "addDoorButton");
        EXPECT_EQ(calls, c.calls);
        // An empty category list marks the case where the door is added.
        if (!*c.categories) {
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
            EXPECT_EQ(order().designItems.map.size(), items + 1);
            continue;
        }
        EXPECT_EQ(order().designItems.map.size(), items);
        ASSERT_EQ(messages.shown.size(), 1);
        const QString& m = messages.shown[0];
        EXPECT_TRUE(m.startsWith(QStringLiteral("Door system not available."))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("window category %1,").arg(QLatin1String(c.categories))))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("page \"Door System\" press \"Add\""))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("\"Set Default\""))) << m.toStdString();
        test::saveMessageShot(m, "i57-door-message.png");
    }
}

// A first-time user's door, message by message: each names the record to
// make and its page, in order from where the user stands (the item list is
// modal: the menus wait until it is closed) back to the "Door" button, and
// none asks to change the window systems the user already has.
TEST_F(ItemList, DoorMessagesLeadStepByStepFromTheItemList) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    orders::CViewOrderDlg dlg(*ws, om);
    // Adds a door system with the given default flag.
    const auto doorSystem = [&](const char* name, const char* category, std::uint16_t isDefault) {
        auto s = test::doorSystem(QLatin1String(name), QLatin1String(category));
        s->defaultFlag = isDefault;
        systems->doorSystems.add(std::move(s));
    };
    // Adds the Entrance window system of category Door with the given default flag.
    const auto doorWindowSystem = [&](std::uint16_t isDefault) {
        auto s = test::windowSystem(QStringLiteral("Entrance"), QStringLiteral("Door"), "D1");
        s->defaultFlag = isDefault;
        systems->windowSystems.add(std::move(s));
    };
    const struct {
        const char* what;
        std::function<void()> setUp;
        const char* shot;
        // Each case's message must hold these texts in this order, and none of the texts in
        // absent.
        QStringList steps;  // texts that must follow one another
        QStringList absent;
    } cases[] = {
        {"nothing for doors yet",
         [] {},
         "i72-door-no-window-system.png",
         {"System not available.", "window systems you have keep theirs", "1. Close this list with \"Save & Close\"",
          "2. Menu Database, \"System Database\": on page \"Window / Shopfront System\" press \"Add\"",
          "type Door into \"Category1 : \"", "\"Set Default\"",
          "3. On page \"Door System\" press \"Add\"", "choose \"Door\"",
          "4. Close the System Database; menu Orders Management, \"View Work Order\", and press \"Door\""},
         {"Alpha", "Beta", "select the system and press \"View\""}},
        {"a door system whose category no window system has",
         [&] { doorSystem("Porch", "Porch", 1); },
         "i72-door-other-category.png",
         {"System not available.", "1. Close this list", "2. Menu Database", "press \"Add\" for a new window system",
          "3. On page \"Door System\" press \"Add\"", "or select a door system there, press \"View\", add \"Door\"",
          "4. Close the System Database"},
         {"Alpha", "Beta"}},
        {"a window system for doors that is not the default",
         [&] { doorWindowSystem(0); doorSystem("Front", "Door", 1); },
         "i72-door-window-system-not-default.png",
         {"System not available.", "Yours is not the default yet", "1. Close this list", "select \"Entrance\" (its category is \"Door\", but it is not the default) and press \"Set Default\"",
          "3. Close the System Database"},
         {"Alpha", "Beta", "Door System\" press \"Add\"", "Make one"}},
        {"the window system for doors, no door system",
         [&] { doorWindowSystem(1); },
         "i72-door-no-door-system.png",
         {"Door system not available.", "window category \"Door\"", "1. Close this list with \"Save & Close\"",
          "2. Menu Database, \"System Database\": on page \"Door System\" press \"Add\"", "choose \"Door\"",
          "\"Set Default\"", "3. Close the System Database; menu Orders Management, \"View Work Order\""},
         {"Alpha", "Beta", "Window / Shopfront"}},
        {"the window system for doors, its door system not the default",
         [&] { doorWindowSystem(1); doorSystem("Front", "Door", 0); },
         "i72-door-door-system-not-default.png",
         {"Door system not available.", "yours is not the default yet", "1. Close this list",
          "select \"Front\" (it serves \"Door\" but is not the default) and press \"Set Default\"",
          "3. Close the System Database"},
         {"Alpha", "Beta", "press \"Add\"", "none yet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList entrances;
        // Entrance keys are gathered first and removed afterwards, so the map is not changed while
        // it is walked.
        systems->windowSystems.map.forEachRecord([&](const QString& key, const CSystemObject& s) {
            if (s.name == QLatin1String("Entrance")) entrances << key;
        });
        for (const QString& key : entrances) systems->windowSystems.map.remove(key);
        systems->doorSystems.map.clear();
        c.setUp();
        chosenSystem = QStringLiteral("Entrance");
        messages.shown.clear();
        calls.clear();
        click(dlg, "addDoorButton");
        ASSERT_EQ(messages.shown.size(), 1);
        const QString& m = messages.shown[0];
        test::saveMessageShot(m, c.shot);
        // Each step is searched for from the end of the one before, which proves the order.
        qsizetype at = 0;
        for (const QString& step : c.steps) {
            const qsizetype found = m.indexOf(step, at);
            EXPECT_GE(found, at) << "missing or out of order: " << step.toStdString() << "\n" << m.toStdString();
            // A missing step leaves the position where it was, so the steps after it are still
            // checked.
            if (found >= 0) at = found + step.size();
        }
        for (const QString& never : c.absent) EXPECT_FALSE(m.contains(never)) << never.toStdString();
        // Unlike the Garage case above, every refusal here comes before basic parameters opens.
        EXPECT_TRUE(calls.isEmpty());  // refused before the item is made
    }
}

TEST_F(ItemList, AddDoorThroughTheRegisteredEditors) {
    auto om = manage(*ws);
    systems->windowSystems.add(test::windowSystem(QStringLiteral("Entrance"), QStringLiteral("Door"), "D1"));
    systems->doorSystems.add(test::doorSystem(QStringLiteral("Front"), QStringLiteral("Door")));
    QStringList opened;
    bool doorOffered = false;
    // The real dialogs are opened and accepted by the script; the registered editors are not
    // replaced.
    test::ModalScript script([&](QDialog& d) {
        if (auto* basic = dynamic_cast<CBasicParamDlg*>(&d)) {
            opened << QStringLiteral("basic");
            // Door mode offers the door systems only, so the one is chosen.
            EXPECT_EQ(test::comboOf(*basic, "systemCombo")->count(), 1);
            EXPECT_TRUE(test::comboOf(*basic, "systemCombo")->currentText().endsWith(QLatin1String("Entrance")));
        } else if (auto* editor = dynamic_cast<CT9Dlg*>(&d)) {
            opened << QStringLiteral("editor");
            const DesignDrawing drawn = editor->drawing(DisplayOption::DisplayAll);
            // The drawing must hold a door pane and the input line for a 1200 by 2100 door with
            // cill 0 and quantity 1 on Entrance.
            doorOffered = drawn.contains(QStringLiteral("FG1")) &&
                          drawn.contains(QStringLiteral("Input W * H = 1200 * 2100,  Cill = 0,  Qty = 1,  Entrance"));
        }
        d.accept();
        return d.result();
    });
    orders::CViewOrderDlg dlg(*ws, om);
    click(dlg, "addDoorButton");
    EXPECT_EQ(opened, (QStringList{"basic", "editor"}));
    EXPECT_TRUE(doorOffered);
    const CT9Object* door = order().designItems.map.get("4");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->systemName, QStringLiteral("Entrance"));
    EXPECT_TRUE(door->frozen);
    EXPECT_EQ(frozenPaneCount(*door), 1u);  // one pane, from the door template
    // The door item's picture is written to the order folder.
    EXPECT_TRUE(QFileInfo::exists(ws->folders().order + door->pictureName + QStringLiteral(".bmp")));
}

// Without a default system of its family the sheet would offer an empty
// system list and refuse every OK: each add button says which system to
// make first and where, and opens nothing.
TEST_F(ItemList, FamilyItemsNeedADefaultSystemOfTheirFamily) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    orders::CViewOrderDlg dlg(*ws, om);
    const struct {
        const char* button;
        ItemFamily family;
        const char* page;
    } cases[] = {{"addFDoorButton", ItemFamily::FoldingDoor, "\"Folding Door System\""},
                 {"addHSliderButton", ItemFamily::HorizontalSlider, "\"Horizontal Slider System\""},
                 {"addVSliderButton", ItemFamily::VerticalSlider, "\"Vertical Slider System\""},
                 {"addPatioButton", ItemFamily::Patio, "\"Patio System\""}};
    // The first round has no family systems; the second has one of each family, none of them the
    // default.
    for (bool made : {false, true}) {
        if (made) addFamilySystems(0);  // made, but none the default
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.button << (made ? " (not default)" : " (none)"));
            messages.shown.clear();
            click(dlg, c.button);
            ASSERT_EQ(messages.shown, QStringList{orders::noFamilySystemText(c.family)});
            const QString& text = messages.shown[0];
            // The shot is saved once, for the folding door with no system.
            if (!made && c.family == ItemFamily::FoldingDoor) {
                test::saveMessageShot(text, "i51u-fdoor-no-system.png");
                test::saveMessageShot(text, "i72-fdoor-no-system.png");
            }
            EXPECT_TRUE(text.startsWith(QStringLiteral("System not available.")));
            // From the modal list first, and back to the button last.
            EXPECT_TRUE(text.contains(QStringLiteral("1. Close this list with \"Save & Close\"")));
            EXPECT_TRUE(text.contains(QStringLiteral("4. Close the System Database; menu Orders Management, ")));
            EXPECT_TRUE(text.contains(QStringLiteral("System Database")));
            EXPECT_TRUE(text.contains(QLatin1String(c.page)));
            EXPECT_TRUE(text.contains(QStringLiteral("\"Set Default\"")));
            EXPECT_TRUE(calls.isEmpty());
        }
    }
    // No refusal added a row: the list still has its five.
    EXPECT_EQ(listedKeys(dlg, "itemList").size(), 5);
    // Default systems now exist, so each button reaches its sheet and each new item is kept: 5 + 4
    // = 9 rows.
    addFamilySystems();
    messages.shown.clear();
    for (const auto& c : cases) click(dlg, c.button);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(calls.size(), 4);
    EXPECT_EQ(listedKeys(dlg, "itemList").size(), 9);
}

TEST_F(ItemList, FamilyItemsByStyleAndADiscardedItemIsNotStored) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    addFamilySystems();
    orders::CViewOrderDlg dlg(*ws, om);
    click(dlg, "addFDoorButton");
    // The new folding door has the sheet's width, 3000, and takes key 3 after doors 1 and 2.
    EXPECT_EQ(calls, QStringList{QStringLiteral("sheet 3000")});
    ASSERT_NE(order().foldingDoorItems.map.get("3"), nullptr);
    // The reference is the family prefix and the style the picker returned.
    EXPECT_EQ(order().foldingDoorItems.map.get("3")->reference, QStringLiteral("FD:3L2R"));
    // The sheets now report Discarded, so the next two items are not stored.
    sheetResult = orders::SheetResult::Discarded;
    click(dlg, "addPatioButton");
    click(dlg, "addVSliderButton");
    EXPECT_TRUE(order().patioItems.map.isEmpty());
    EXPECT_TRUE(order().verticalSliderItems.map.isEmpty());
    EXPECT_EQ(listedKeys(dlg, "itemList").size(), 6);
}

TEST_F(ItemList, CopyDeleteAndSendToSwitchWritesTheNewStatus) {
    auto om = manage(*ws);
    orders::ScopedOrderItemEditors with(fakes());
    // The switch file starts with one order, S.
    const QString shared = sharedFile(QStringLiteral("shared"), {"S"});
    ws->company()->orderFolder = QDir::toNativeSeparators(QFileInfo(shared).path());
    orders::CViewOrderDlg dlg(*ws, om);
    // Row 1 is design item 2; Yes confirms its deletion.
    dlg.selectRow(1);
    messages.answer(platform::MsgResult::Yes);
    click(dlg, "deleteButton");
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Deleted.!!")));
    EXPECT_EQ(listedKeys(dlg, "itemList"), (QStringList{"1", "3", "1", "2"}));
    // Row 1 is now design item 3; its copy becomes item 4 and opens in the design editor.
    dlg.selectRow(1);
    click(dlg, "copyButton");
    EXPECT_EQ(calls, QStringList{QStringLiteral("design 4")});
    EXPECT_EQ(listedKeys(dlg, "itemList"), (QStringList{"1", "3", "4", "1", "2"}));

    click(dlg, "sendToSwitchButton");
    // Sending to the switch closes the list as accepted.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    COrderDoc inUse;
    ASSERT_TRUE(orders::readOrderFile(inUse, ws->folders().order + QStringLiteral("QELOrd.dat")));
    // The file in use is written with the new status.
    EXPECT_EQ(inUse.orders.map.get("1")->status, QStringLiteral("Quotation - Switch"));
    COrderDoc target;
    ASSERT_TRUE(orders::readOrderFile(target, shared));
    // The shared file held one order, so the sent order is 2.
    ASSERT_TRUE(target.orders.map.contains("2"));
    EXPECT_TRUE(target.orders.map.get("2")->reportNote.isEmpty());  // no prefix from the item list
}

// Through the main window: a new order lands in its item list, which writes
// the file when it closes; a deleted current order must be loaded again.
TEST_F(OrderDialogs, NewOrderLandsInItsItemListAndViewNeedsALoadedOrder) {
    app::ui::CMainFrame::Options options;
    // A data root of its own and a unique instance name for each run.
    options.dataRoot = rootOf(QStringLiteral("root"));
    options.instanceName = QStringLiteral("KWQEL22-ordertest-") + QUuid::createUuid().toString(QUuid::Id128);
    app::ui::CMainFrame frame(std::move(options));
    QStringList shown;
    // Each modal dialog is answered by its object name, and every one opened is recorded in shown.
    test::ModalScript modal([&](QDialog& d) {
        shown << d.objectName();
        if (d.objectName() == QLatin1String("aboutDialog")) return test::pressOk(d);
        if (d.objectName() == QLatin1String("CNewOrderDlg")) {
            test::comboOf(d, "customerNameCombo")->setEditText(QStringLiteral("Walker"));
            return test::pressOk(d);
        }
        if (d.objectName() == QLatin1String("CLoadOrderDlg")) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete Order Dialog"));
            selectRows(d, "orderList", {0});
            return test::pressOk(d);
        }
        EXPECT_EQ(d.objectName(), QStringLiteral("CViewOrderDlg"));
        EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("View Order Dialog - Order No : 1 - Customer : Walker")));
        return test::pressCancel(d);
    });
    ASSERT_TRUE(frame.create());
    // Firing the pending timers opens the about box, which is the first dialog recorded.
    timers.fireAll();
    // A new order for Walker opens its item list, which is cancelled; the file must hold the order
    // all the same.
    frame.commandAction(app::ID_ORDERS_ADDNEWWORKORDER)->trigger();
    EXPECT_EQ(shown, (QStringList{"aboutDialog", "CNewOrderDlg", "CViewOrderDlg"}));
    COrderDoc saved;
    ASSERT_TRUE(orders::readOrderFile(saved, frame.workspace().folders().order + QStringLiteral("QELOrd.dat")));
    ASSERT_TRUE(saved.orders.map.contains("1"));
    EXPECT_EQ(saved.orders.map.get("1")->customerName, QStringLiteral("Walker"));
    EXPECT_EQ(saved.orders.map.get("1")->status, QStringLiteral("Quotation"));

    // Deleting the current order leaves none: View asks for a load first.
    shown.clear();
    // The delete list opens, row 0 is selected and OK removes the current order.
    frame.commandAction(app::ID_ORDERS_DELETEWORKORDER)->trigger();
    EXPECT_TRUE(frame.workspace().currentOrderKey().isEmpty());
    // View finds no current order and asks for a load, but there are no orders, so no load list
    // opens either.
    frame.commandAction(app::ID_ORDERS_VIEWWORKORDER)->trigger();
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("Load the Order First.!!!")));
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("No Orders Present.!!")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("CLoadOrderDlg")});
    // Clears the dialog parent before the frame goes out of scope.
    platform::setDialogParent(nullptr);
}

TEST_F(OrderDialogs, TheNineCommandsAreBound) {
    // A frame that has not been created still has the nine order commands bound and enabled.
    app::ui::CMainFrame frame;
    for (int id : {app::ID_ORDERS_ADDNEWWORKORDER, app::ID_ORDERS_LOADWORKORDER, app::ID_ORDERS_VIEWWORKORDER,
                   app::ID_ORDERS_DELETEWORKORDER, app::ID_ORDERS_COPYORDERFROMARCHIVE,
                   app::ID_ORDERS_ARCHIVESELECTEDORDERS, app::ID_ORDERS_SETSWITCHORDERFOLDERPATH,
                   app::ID_ORDERS_SWITCHORDERFOLDER, app::ID_ORDERS_SELECTDIFFERENTORDERFOLDER})
        EXPECT_TRUE(frame.commandAction(id)->isEnabled()) << id;
}

}  // namespace
}  // namespace qel
