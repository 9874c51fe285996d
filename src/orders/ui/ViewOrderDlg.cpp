/*
 * Shows the current order's items in a read-only list and lets the user add, open, copy and delete
 * them, edit the order's notes and materials, and send the order on. Each action looks the order
 * up again by the number taken at construction. A worker lists and measures the order's items into
 * m_rows, and a model reads those rows only when the view asks for a cell. Most actions end with
 * initializeReport(), which rebuilds the rows, so a row index from before a change is not trusted
 * after it. Buttons whose registered editors are missing stay disabled, and every way out goes
 * through done(), which writes the order file once.
 */
#include "orders/ui/ViewOrderDlg.h"

#include <algorithm>
#include "orders/OrderItems.h"
#include "data/OrderFamilies.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/CompanyDoc.h"
#include "data/LibraryDoc.h"
#include "data/OrderDoc.h"
#include "data/PictureFile.h"
#include "data/ui/NewOrderDlg.h"
#include "orders/OrderManagement.h"
#include "orders/ui/OrderItemEditors.h"
#include "orders/ui/OrderListTable.h"
#include "platform/LongWork.h"
#include "platform/Services.h"
#include "shell/Workspace.h"
#include "takeoff/TakeoffServices.h"
#include "shell/ui/Artwork.h"

namespace qel::orders {
namespace {

using platform::messageBox;

// The list's eleven columns with their least widths; cellOf and RowsModel index their cells in
// this same order, and fitColumnsTo may widen a column up to kLongestColumn.
constexpr ListColumn kColumns[] = {{"Type", 50},         {"Ref No", 60},  {"Width", 75},  {"Height", 75},
                               {"Qty", 45},          {"System", 150}, {"Door System", 150},
                               {"Cill", 45},         {"Colour", 60},  {"Reference", 90}, {"Door Type", 90}};

// A family list's "Add" button: its column after the library and door
// buttons, its picture, its text and caption, its name.
struct FamilyButton {
    // The grid column the button goes in; columns 0 and 1 hold the library and door buttons, so
    // the family buttons take 2 to 5.
    int column = 0;
    shell::ui::ItemPicture picture{};
    const char* text = "";
    const char* caption = "";
    const char* name = "";
};
// Maps each family that has an "Add" button to that button's column, picture, texts and object
// name.
FamilyButton familyButton(ItemFamily family) {
    using shell::ui::ItemPicture;
    switch (family) {
        case ItemFamily::FoldingDoor: return {2, ItemPicture::FoldingDoor, "Add F-Door", "Folding Door", "addFDoorButton"};
        case ItemFamily::VerticalSlider:
            return {3, ItemPicture::VerticalSlider, "Add V-Slider", "  Vertical   Slider", "addVSliderButton"};
        case ItemFamily::HorizontalSlider:
            return {4, ItemPicture::HorizontalSlider, "Add H-Slider", "Secondary Glaze", "addHSliderButton"};
        case ItemFamily::Patio: return {5, ItemPicture::Patio, "Add Patio", "Patio", "addPatioButton"};
        // Design items are added through the library and door buttons, and order lines have no
        // button here, so these fall through to an empty FamilyButton.
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return {};
}

// A row's cell in the list's column.
const QString& cellOf(const ItemRow& i, int column) {
    // The pointers follow kColumns, so column must lie in 0..10; for example, column 5 gives the
    // row's system text.
    const QString* cells[] = {&i.type,       &i.key,  &i.width,  &i.height,    &i.quantity, &i.system,
                              &i.doorSystem, &i.cill, &i.colour, &i.reference, &i.doorType};
    return *cells[column];
}

}  // namespace

// The rows of the list as they were listed: cells read only when shown, so
// a list of thousands of items is made at once.
class CViewOrderDlg::RowsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Resets the model around the pointer swap, so the view drops every cached row before the
    // vector behind it is cleared or replaced.
    void setRows(const std::vector<ItemRow>* rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    // Null rows give an empty table; that is the state between setRows(nullptr) and the next
    // listing.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_rows ? 0 : static_cast<int>(m_rows->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(std::size(kColumns));
    }
    // Reads the cell straight from the row vector on each request, so no per-cell items are built
    // for the whole list.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !m_rows) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return cellOf((*m_rows)[static_cast<std::size_t>(index.row())], index.column());
        // Columns 1 to 4 (Ref No, Width, Height, Qty) are right-aligned like numbers.
        if (role == Qt::TextAlignmentRole && index.column() >= 1 && index.column() <= 4)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    }
    // The headers come from here, because listTable only sets titles on a standard item model and
    // this model is not one.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < static_cast<int>(std::size(kColumns)))
            return QString::fromLatin1(kColumns[static_cast<std::size_t>(section)].title);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // Points at the dialog's m_rows; the model does not own it.
    const std::vector<ItemRow>* m_rows = nullptr;
};

namespace {

// A picture button with its caption under it.
QPushButton* pictureButton(QWidget* parent, QGridLayout* grid, int column, shell::ui::ItemPicture picture,
                           const QString& text, const QString& caption, const char* name) {
    // Keeps Return from pressing this button, so Return stays with the dialog's default button,
    // View.
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // The picture is drawn at 48 pixels and shown at 40.
    b->setIcon(QIcon(shell::ui::itemPicture(picture, 48)));
    b->setIconSize(QSize(40, 40));
    b->setMinimumSize(64, 52);
    // The '&' marks a mnemonic in button text; it is stripped so that the tooltip and the
    // accessible name read as plain words.
    b->setToolTip(QString(text).remove(QLatin1Char('&')));
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    // simplified() collapses runs of spaces, so "  Vertical   Slider" shows as "Vertical Slider".
    auto* label = new QLabel(caption.simplified(), parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(b, 0, column, Qt::AlignHCenter);
    grid->addWidget(label, 1, column, Qt::AlignHCenter);
    return b;
}

}  // namespace

// Builds the picture buttons, the list and the row buttons, then lists the items and sets which
// buttons are usable.
CViewOrderDlg::CViewOrderDlg(shell::Workspace& workspace, OrderManagement& orders, QWidget* parent)
    : QDialog(parent), m_ws(workspace), m_orders(orders) {
    setObjectName(QStringLiteral("CViewOrderDlg"));
    setWindowTitle(QStringLiteral("View Order Dialog"));
    setSizeGripEnabled(true);
    // Only the order that is current when the dialog opens is shown; an empty number leaves the
    // dialog with nothing to act on.
    if (const COrderDoc* doc = m_ws.orders()) m_orderNumber = doc->currentOrderNumber;

    m_model = new RowsModel(this);
    m_list = listTable(this, m_model, kColumns, "itemList");
    // A double-click opens the row the same way View does.
    connect(m_list, &QTableView::doubleClicked, this, [this] { view(); });

    using shell::ui::ItemPicture;
    auto* adds = new QGridLayout;
    m_addLib = pictureButton(this, adds, 0, ItemPicture::Window, QStringLiteral("Add from &Lib"),
                             QStringLiteral("Window"), "addFromLibButton");
    m_addDoor = pictureButton(this, adds, 1, ItemPicture::Door, QStringLiteral("Add Door"), QStringLiteral("Door"),
                              "addDoorButton");
    // In their columns' order, which is also the tab order.
    std::vector<std::pair<FamilyButton, ItemFamily>> families;
    // The family buttons are sorted by column before they are created, so their creation order,
    // and with it the tab order, runs left to right.
    for (ItemFamily f : kFamilyLists) families.emplace_back(familyButton(f), f);
    std::sort(families.begin(), families.end(),
              [](const auto& a, const auto& b) { return a.first.column < b.first.column; });
    for (const auto& [b, f] : families) {
        QPushButton* button = pictureButton(this, adds, b.column, b.picture, QLatin1String(b.text),
                                            QLatin1String(b.caption), b.name);
        m_addFamily[f] = button;
        connect(button, &QPushButton::clicked, this, [this, f] { addFamilyItem(f); });
    }
    m_addLib->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    // The column after the last family button takes the spare width, which keeps the buttons
    // packed to the left.
    adds->setColumnStretch(2 + int(kFamilyLists.size()), 1);

    m_view = plainButton(this, QStringLiteral("&View"), "viewButton");
    m_copy = plainButton(this, QStringLiteral("Copy"), "copyButton");
    m_delete = plainButton(this, QStringLiteral("&Delete"), "deleteButton");
    m_notes = plainButton(this, QStringLiteral("Order &Notes"), "orderNotesButton");
    m_addMaterial = plainButton(this, QStringLiteral("&Add Material"), "addMaterialButton");
    m_extMaterial = plainButton(this, QStringLiteral("Ext Material"), "extMaterialButton");
    m_send = plainButton(this, QStringLiteral("Send to Switch"), "sendToSwitchButton");
    // With View as the default, Return opens the selected row; selectFirstRowIfNone makes sure
    // there is one.
    m_view->setDefault(true);

    connect(m_addLib, &QPushButton::clicked, this, &CViewOrderDlg::addFromLibrary);
    connect(m_addDoor, &QPushButton::clicked, this, &CViewOrderDlg::addDoor);
    connect(m_view, &QPushButton::clicked, this, &CViewOrderDlg::view);
    connect(m_copy, &QPushButton::clicked, this, &CViewOrderDlg::copy);
    connect(m_delete, &QPushButton::clicked, this, &CViewOrderDlg::remove);
    connect(m_notes, &QPushButton::clicked, this, &CViewOrderDlg::orderNotes);
    connect(m_addMaterial, &QPushButton::clicked, this, &CViewOrderDlg::additionalMaterials);
    connect(m_extMaterial, &QPushButton::clicked, this, &CViewOrderDlg::externalMaterials);
    connect(m_send, &QPushButton::clicked, this, &CViewOrderDlg::sendToSwitch);

    auto* box = new QDialogButtonBox(this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // "&&" shows as a single '&', so the button reads "Save & Close" and has no mnemonic.
    auto* ok = box->addButton(QStringLiteral("Save && Close"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("saveCloseButton"));
    ok->setAutoDefault(false);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* b : {m_view, m_copy, m_delete, m_notes, m_addMaterial, m_extMaterial, m_send})
        rowButtons->addWidget(b);
    rowButtons->addStretch(1);
    rowButtons->addWidget(box);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(adds);
    layout->addWidget(m_list, 1);
    layout->addLayout(rowButtons);
    resize(960, 560);

    // Lists the rows before the buttons are set, which needs the order lookup that
    // initializeReport also relies on.
    initializeReport();
    updateButtons();
}

// Null when no order document is loaded, when no number was current at construction, or when the
// number is no longer in the order map.
COrderObject* CViewOrderDlg::order() const {
    const COrderDoc* doc = m_ws.orders();
    return doc && !m_orderNumber.isEmpty() ? doc->orders.map.get(m_orderNumber) : nullptr;
}

// Lets the caller decide whether to show the dialog: false when the listing was cancelled or when
// no order was current.
bool CViewOrderDlg::checkOnOpen() {
    if (m_listCancelled) return false;
    if (m_orderNumber.isEmpty()) {
        messageBox(QStringLiteral("Load the Order First.!!!"));
        return false;
    }
    return true;
}

void CViewOrderDlg::updateButtons() {
    const OrderItemEditors& e = orderItemEditors();
    const bool have = order() != nullptr;
    // A family button needs its parameter sheet and, for a family that starts from a style, also a
    // style picker; an empty std::function in the map counts as missing.
    auto family = [&e](ItemFamily f, bool needsStyle) {
        return e.parameterSheet.count(f) && e.parameterSheet.at(f) &&
               (!needsStyle || (e.stylePicker.count(f) && e.stylePicker.at(f)));
    };
    m_addLib->setEnabled(have && e.pickLibraryEntry && e.basicParameters);
    m_addDoor->setEnabled(have && static_cast<bool>(e.basicParameters));
    for (const auto& [f, button] : m_addFamily) button->setEnabled(have && family(f, startsFromStyle(f)));
    m_addMaterial->setEnabled(have && static_cast<bool>(e.additionalMaterials));
    m_extMaterial->setEnabled(have && static_cast<bool>(e.externalMaterials));
    for (QPushButton* b : {m_view, m_copy, m_delete, m_notes, m_send}) b->setEnabled(have);
    // Sending is allowed unless the switch folder is the root order folder while the workspace's
    // order folder has not been switched.
    if (have) m_send->setEnabled(!m_orders.switchFolderIsRootOrderFolder() || m_ws.orderFolderSwitched());
}

void CViewOrderDlg::initializeReport() {
    // The model lets go of m_rows before the vector is cleared, so the view never reads rows that
    // are being replaced.
    m_model->setRows(nullptr);
    m_rows.clear();
    const COrderObject* o = order();
    if (!o) {
        if (!m_orderNumber.isEmpty()) messageBox(QStringLiteral("Order not found.!!!"));
        return;
    }
    // Listed and measured on a worker: a few thousand items take a second.
    struct Listing {
        std::vector<ItemRow> rows;
        std::vector<int> widest;  // each column's widest text
    };
    Listing listing;
    try {
        // The lambda captures a copy of the list's font, so the worker measures the text widths in
        // the same font the view draws with.
        listing = platform::longWork(QStringLiteral("Listing the order's items..."), [o, font = m_list->font()] {
            Listing l;
            l.rows = itemRows(*o);
            const QFontMetrics metrics(font);
            l.widest.assign(std::size(kColumns), 0);
            for (const ItemRow& row : l.rows) {
                // The loop measures every cell of every row, keeping each column's largest advance
                // for fitColumnsTo.
                platform::workStep();
                for (std::size_t c = 0; c < l.widest.size(); ++c)
                    l.widest[c] = std::max(l.widest[c], metrics.horizontalAdvance(cellOf(row, int(c))));
            }
            return l;
        });
    } catch (const platform::WorkCancelled&) {
        // Without its list the dialog has nothing to act on: it closes,
        // writing the order file as any close does.
        m_listCancelled = true;
        // During construction the dialog is not yet visible, so it cannot be rejected;
        // m_listCancelled then makes checkOnOpen() refuse to open it.
        if (isVisible()) reject();
        return;
    }
    m_rows = std::move(listing.rows);
    m_firstDesignKey = firstDesignKey(*o);
    // The rows are handed to the model only after they have moved into m_rows, which outlives the
    // model's use of them.
    m_model->setRows(&m_rows);
    setWindowTitle(itemListTitle(m_orderNumber, *o));
    // Uses the widths measured on the worker, so only the first row's cells are asked for their
    // size.
    fitColumnsTo(m_list, kColumns, listing.widest);
    selectFirstRowIfNone(m_list);
}

// With several rows selected, the top-most row counts; -1 when none is selected.
int CViewOrderDlg::selectedRow() const {
    if (!m_list->selectionModel()) return -1;
    int first = -1;
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows())
        if (first < 0 || i.row() < first) first = i.row();
    return first;
}

void CViewOrderDlg::selectRow(int row) {
    // Indices outside the current rows are ignored, so a row index kept across a relist that
    // removed rows does nothing.
    if (row < 0 || row >= m_model->rowCount()) return;
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
}

void CViewOrderDlg::selectLastOf(ItemFamily family) {
    // Searches from the bottom, so the last row of the family becomes the only selection; nothing
    // changes when the family has no row.
    for (int r = int(m_rows.size()) - 1; r >= 0; --r)
        if (m_rows[std::size_t(r)].family == family) {
            m_list->clearSelection();
            selectRow(r);
            return;
        }
}

void CViewOrderDlg::addFromLibrary() {
    COrderObject* o = order();
    const OrderItemEditors& e = orderItemEditors();
    if (!o || !e.pickLibraryEntry || !e.basicParameters) return;
    const std::optional<QString> picked = e.pickLibraryEntry(m_ws, this);
    if (!picked) return;
    const auto* library = m_ws.document<CLibraryDoc>(DataFileKind::Library);
    // The library key is the first six characters of the picked text; a key not found in the
    // library ends the action with nothing added.
    const CLibraryObject* entry = library ? library->designs.get(picked->left(6)) : nullptr;
    if (!entry) return;
    // The item is built but not stored yet; a Cancel in the basic parameters just drops it.
    auto item = newLibraryItem(*entry, m_orderNumber, *o);
    const std::optional<QString> chosen = e.basicParameters(m_ws, *item, false, this);
    if (!chosen) return;
    if (const CSystemObject* system = chosenSystem(m_ws.services(), *chosen))
        applyChosenSystem(*item, *system, *o, false);
    // The library's picture stands for both pictures of the new item.
    const QString from = pictureFile(m_ws.folders().library, entry->pictureName);
    // Both picture files of the new item get the library entry's picture, and a copy is skipped
    // when either path is empty.
    for (const QString& name : {item->pictureName, item->secondPictureName}) {
        const QString to = pictureFile(m_ws.folders().order, name);
        if (!from.isEmpty() && !to.isEmpty()) copyFileReplacing(from, to);
    }
    storeDesignItem(*o, std::move(item));
    initializeReport();
    selectLastOf(ItemFamily::Design);
    // Opens the design editor on the item just stored, found as the last design row.
    view();
}

void CViewOrderDlg::addDoor() {
    COrderObject* o = order();
    const OrderItemEditors& e = orderItemEditors();
    if (!o || !e.basicParameters) return;
    // Refused before the item is made: nothing is left in the order.
    if (const QString missing = noDoorText(m_ws.services()); !missing.isEmpty()) {
        messageBox(missing);
        return;
    }
    auto item = newDoorItem(m_orderNumber, *o);
    const std::optional<QString> chosen = e.basicParameters(m_ws, *item, true, this);
    // On Cancel the list is rebuilt, but the new door item is not stored.
    if (!chosen) {
        initializeReport();
        return;
    }
    if (const CSystemObject* system = m_ws.services().GetSystemObject(*chosen)) {
        // The chosen system is checked for door use as well, after the general check before the
        // item was made.
        if (const QString missing = noDoorText(m_ws.services(), system); !missing.isEmpty()) {
            messageBox(missing);
            initializeReport();
            return;
        }
        applyChosenSystem(*item, *system, *o, true);
    }
    storeDesignItem(*o, std::move(item));
    initializeReport();
    selectLastOf(ItemFamily::Design);
    // The flag reaches only the next view(), which clears it at once, so only this first opening
    // of the new door uses door mode.
    m_doorEditing = true;
    view();
}

void CViewOrderDlg::addFamilyItem(ItemFamily family) {
    COrderObject* o = order();
    const OrderItemEditors& e = orderItemEditors();
    if (!o || !e.parameterSheet.count(family) || !e.parameterSheet.at(family)) return;
    // Without a system the sheet's list would be empty and OK refuse every value.
    if (!familySystemAvailable(family, m_ws.services())) {
        messageBox(noFamilySystemText(family));
        return;
    }
    QString style;
    // The vertical slider starts with no style, so its style stays empty and needs no picker.
    if (family != ItemFamily::VerticalSlider) {
        if (!e.stylePicker.count(family) || !e.stylePicker.at(family)) return;
        const std::optional<QString> picked = e.stylePicker.at(family)(m_ws, this);
        if (!picked) return;
        style = *picked;
    }
    auto item = newFamilyItem(family, style);
    // A null item from newFamilyItem ends the action with nothing stored.
    if (!item) return;
    // A new item that the sheet cancels or discards is not stored.
    if (e.parameterSheet.at(family)(m_ws, *item, this) != SheetResult::Ok) return;
    storeFamilyItem(*o, family, std::move(item));
    // The list is rebuilt but no row is selected for the new item; selectFirstRowIfNone keeps any
    // selection the view still has.
    initializeReport();
}

void CViewOrderDlg::view() {
    COrderObject* o = order();
    const int row = selectedRow();
    if (!o || row < 0) return;
    // The row is copied because initializeReport below replaces m_rows.
    const ItemRow r = m_rows[std::size_t(row)];
    const OrderItemEditors& e = orderItemEditors();
    if (r.family == ItemFamily::Design) {
        // The door flag is read and cleared before the editor runs, so any later View on a design
        // row opens in normal mode.
        const bool door = m_doorEditing;
        m_doorEditing = false;
        CT9Object* item = o->designItems.map.get(r.key);
        if (item && e.designEditor) e.designEditor(m_ws, *item, r.key, door, this);
    } else if (e.parameterSheet.count(r.family) && e.parameterSheet.at(r.family)) {
        // Family items are found by family and key; a found item that is not a CFamilyOrderItem
        // gets no sheet.
        if (auto* item = dynamic_cast<CFamilyOrderItem*>(findItem(*o, r.family, r.key)))
            e.parameterSheet.at(r.family)(m_ws, *item, this);
    }
    // The rows are rebuilt after any edit and the same row index is selected again.
    initializeReport();
    selectRow(row);
}

void CViewOrderDlg::copy() {
    COrderObject* o = order();
    const int row = selectedRow();
    if (!o || row < 0) return;
    const ItemRow r = m_rows[std::size_t(row)];
    // An empty result from copyItem means no copy was made; the list is then left as it is.
    if (copyItem(*o, m_orderNumber, r.family, r.key, m_ws.folders().order).isEmpty()) return;
    initializeReport();
    // The copy is taken to be the last row of its family and is opened in its editor.
    selectLastOf(r.family);
    view();
}

void CViewOrderDlg::remove() {
    COrderObject* o = order();
    if (!o || !m_list->selectionModel() || m_list->selectionModel()->selectedRows().isEmpty()) return;
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return;
    std::vector<std::pair<ItemFamily, QString>> items;
    // Every selected row's family and key are gathered before any deletion, because deleting
    // changes the rows these indices point at.
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows())
        items.emplace_back(m_rows[std::size_t(i.row())].family, m_rows[std::size_t(i.row())].key);
    deleteItems(*o, items, m_ws.folders().order);
    messageBox(QStringLiteral("Deleted.!!"));
    initializeReport();
}

void CViewOrderDlg::orderNotes() {
    COrderObject* o = order();
    const CCompanyDoc* company = m_ws.company();
    if (!o || !company) return;
    // The list is rebuilt only when editOrderTexts reports a change.
    if (editOrderTexts(*company, *o, m_orderNumber, this)) initializeReport();
}

void CViewOrderDlg::additionalMaterials() {
    COrderObject* o = order();
    // Both material dialogs act on the order itself, and the list is not rebuilt after them.
    if (o && orderItemEditors().additionalMaterials) orderItemEditors().additionalMaterials(m_ws, *o, this);
}

void CViewOrderDlg::externalMaterials() {
    COrderObject* o = order();
    if (o && orderItemEditors().externalMaterials) orderItemEditors().externalMaterials(m_ws, *o, this);
}

void CViewOrderDlg::sendToSwitch() {
    if (!order()) return;
    // A failed send keeps the dialog open with nothing written.
    if (!m_orders.sendToSwitch({m_orderNumber}, false)) return;
    // The status change is in the file before the list closes.
    m_written = m_ws.saveDocumentNow(DataFileKind::Order);
    accept();
}

void CViewOrderDlg::done(int result) {
    // Every way out writes the order file, once.
    if (!m_written && m_ws.document(DataFileKind::Order)) m_ws.saveDocumentNow(DataFileKind::Order);
    // Set after any attempt, so a second call to done() does not save again.
    m_written = true;
    QDialog::done(result);
}

}  // namespace qel::orders
