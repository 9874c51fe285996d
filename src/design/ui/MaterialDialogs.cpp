/*
 * Runs two modal material editors and registers the commands that open them. The
 * additional-material dialog loads an item's or an order's in-length and in-piece lists into two
 * target lists. It fills a database picker once the event loop runs, and moves picked materials
 * across with a quantity, a length and an optional extra flag. The external dialog edits the
 * order's list and the common list through two RowListEditor instances that share one set of
 * fields. In both dialogs the bound MaterialList references are rewritten only in accept, so
 * Cancel leaves them as they were. The register functions install lambdas that open a dialog only
 * when the documents it needs are present.
 */
#include "design/ui/MaterialDialogs.h"
#include "design/ui/Registration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/T9Object.h"
#include "design/ui/CompleteMaterialList.h"
#include "design/ui/T9Dlg.h"
#include "orders/ui/OrderItemEditors.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/RowListEditor.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"

namespace qel {

namespace {

// Passed to platform::timers().start when the constructor schedules fillPicker.
constexpr int kFillTimer = 50;
// Index of the "EM" (extra material) column in both target lists. It is hidden when the dialog is
// not in order mode.
constexpr int kEmColumn = 5;

}  // namespace

// ---------------------------------------------------------------- target lists

std::vector<AdditionalRow> rowsOfTarget(const PickedMaterialModel& model) {
    // Quantities are rounded with std::lround, so a number of 2.5 becomes 3. The flag is read from
    // the first extra. A row without extras gives an empty QString, whose toInt is 0, so lists
    // without an "EM" column always produce a flag of 0.
    std::vector<AdditionalRow> rows;
    for (const PickedMaterial& p : model.rows())
        rows.push_back({p.code, p.description, p.pictureName, p.category, static_cast<std::int32_t>(std::lround(p.number)),
                        p.extras.value(0).toInt()});
    return rows;
}

namespace {

// The first material of each code.
QHash<QString, const CMaterialObject*> materialsByCode(const RecordMap<CMaterialObject>& materials) {
    // Only the first record met by forEachRecord is kept for a code, and later duplicates are
    // ignored. The pointers point into the map, so they are valid only while the map is not
    // changed.
    QHash<QString, const CMaterialObject*> byCode;
    materials.forEachRecord([&](const QString&, const CMaterialObject& m) {
        if (!byCode.contains(m.code)) byCode.insert(m.code, &m);
    });
    return byCode;
}

}  // namespace

// Appends to the target without clearing it. An empty input returns before the code index is
// built.
void showRowsInTarget(MaterialTargetList& target, const std::vector<AdditionalRow>& rows,
                      const RecordMap<CMaterialObject>& materials, bool withFlag) {
    if (rows.empty()) return;
    const QHash<QString, const CMaterialObject*> byCode = materialsByCode(materials);
    for (const AdditionalRow& r : rows) {
        PickedMaterial p;
        p.code = r.code;
        p.description = r.description;
        p.pictureName = r.pictureName;
        p.category = r.category;
        p.number = r.number;
        // The flag goes into extras only when the target has an "EM" column. Otherwise extras stay
        // empty, which rowsOfTarget reads back as 0.
        if (withFlag) p.extras = {QString::number(r.extraMaterial)};
        // A code that is missing from the database still gets a row, but it has no icon.
        if (const CMaterialObject* m = byCode.value(r.code)) p.icon = pickerIcon(sharedMaterialIconCache(), *m);
        target.model().append(std::move(p));
    }
}

// ---------------------------------------------------------------- additional materials

CAddAdditionalMaterialDlg::CAddAdditionalMaterialDlg(RecordMap<CMaterialObject>& materials, MaterialList& inLength,
                                                     MaterialList& inPiece, bool orderMode, QWidget* parent)
    : QDialog(parent), m_materials(materials), m_inLength(inLength), m_inPiece(inPiece), m_orderMode(orderMode) {
    setObjectName(QStringLiteral("additionalMaterialDlg"));
    setWindowTitle(QStringLiteral("Additional Material dialog"));
    // The picker shows bar lengths. Clicking a row copies that material's bar length, rounded,
    // into the Length box; for example, 6499.6 becomes 6500. A row with no material leaves the box
    // unchanged.
    m_picker = new CCompleteMaterialList(materials, {.wideDescription = false, .barLength = true}, this);
    connect(m_picker->view(), &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (const CMaterialObject* m = m_picker->model().materialAt(i.row()))
            m_length->setValue(static_cast<int>(std::lround(m->barLength)));
    });

    const QStringList em{QStringLiteral("EM")};
    m_lengths = new MaterialTargetList(QStringLiteral("Length"), em, true, this);
    m_lengths->view()->setObjectName(QStringLiteral("inLengthList"));
    m_pieces = new MaterialTargetList(QStringLiteral("Qty"), em, true, this);
    m_pieces->view()->setObjectName(QStringLiteral("inPieceList"));
    // The same column widths are used for both targets. The EM column is visible only in order
    // mode, where the flag is stored.
    for (MaterialTargetList* t : {m_lengths, m_pieces}) {
        t->view()->setColumnWidth(0, 110);
        t->view()->setColumnWidth(1, 60);
        t->view()->setColumnWidth(2, 140);
        t->view()->setColumnWidth(4, 80);
        t->view()->setColumnHidden(kEmColumn, !orderMode);
    }

    m_lengthQty = numberBox("lengthQty", 0, 9999, 1, this);
    m_length = numberBox("lengthEdit", 0, 999999, 0, this);
    m_pieceQty = numberBox("pieceQty", 0, 999999, 1, this);
    m_extra = new QCheckBox(QStringLiteral("Extra Material"), this);
    m_extra->setObjectName(QStringLiteral("extraMaterial"));
    // Hidden outside order mode and never checked there, so toLength passes a flag of "0" for item
    // lists.
    m_extra->setVisible(orderMode);
    auto* toLength = plainButton(QStringLiteral("in Length >>"), "inLengthButton", this);
    auto* toPieces = plainButton(QStringLiteral("in Pieces >>"), "inPiecesButton", this);
    auto* removeLength = plainButton(QStringLiteral("<< Remove"), "removeLengthButton", this);
    auto* removePiece = plainButton(QStringLiteral("<< Remove"), "removePieceButton", this);
    connect(toLength, &QPushButton::clicked, this, [this] { this->toLength(); });
    connect(toPieces, &QPushButton::clicked, this, [this] { this->toPieces(); });
    // Remove acts directly on each list's selection; the dialog itself keeps no state for it.
    connect(removeLength, &QPushButton::clicked, m_lengths, &MaterialTargetList::removeSelected);
    connect(removePiece, &QPushButton::clicked, m_pieces, &MaterialTargetList::removeSelected);

    auto* lengthForm = new QFormLayout;
    lengthForm->addRow(QStringLiteral("Qty:"), m_lengthQty);
    lengthForm->addRow(QStringLiteral("Length:"), m_length);
    lengthForm->addRow(toLength);
    auto* pieceForm = new QFormLayout;
    pieceForm->addRow(QStringLiteral("Qty:"), m_pieceQty);
    pieceForm->addRow(toPieces);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addLayout(lengthForm);
    middle->addSpacing(12);
    middle->addWidget(m_extra);
    middle->addStretch();
    middle->addLayout(pieceForm);
    middle->addStretch();

    // Wraps a target list and its Remove button in a titled group. The list takes the group's
    // extra height.
    const auto targetBox = [this](const QString& title, MaterialTargetList* list, QPushButton* remove) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        l->addWidget(list, 1);
        auto* row = new QHBoxLayout;
        row->addWidget(remove);
        row->addStretch();
        l->addLayout(row);
        return box;
    };
    auto* right = new QVBoxLayout;
    right->addWidget(targetBox(QStringLiteral("Materials in Length"), m_lengths, removeLength), 1);
    right->addWidget(targetBox(QStringLiteral("Materials in Pieces"), m_pieces, removePiece), 1);

    auto* buttons = okCancel(this);

    auto* body = new QHBoxLayout;
    body->addWidget(m_picker, 5);
    body->addLayout(middle);
    body->addLayout(right, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    // The tab order follows the workflow: picker, length inputs, extra flag, piece inputs, then
    // each target list and its Remove button.
    setTabOrder(m_picker->view(), m_lengthQty);
    setTabOrder(m_lengthQty, m_length);
    setTabOrder(m_length, toLength);
    setTabOrder(toLength, m_extra);
    setTabOrder(m_extra, m_pieceQty);
    setTabOrder(m_pieceQty, toPieces);
    setTabOrder(toPieces, m_lengths->view());
    setTabOrder(m_lengths->view(), removeLength);
    setTabOrder(removeLength, m_pieces->view());
    setTabOrder(m_pieces->view(), removePiece);
    resize(1180, 640);

    // Existing lines are shown before the picker is filled, so the targets are visible at once.
    // In-length rows carry the flag only in order mode. Both calls pass orderMode as withFlag,
    // which matches the EM column's visibility.
    showRowsInTarget(*m_lengths, additionalRows(inLength, true, orderMode), materials, orderMode);
    showRowsInTarget(*m_pieces, additionalRows(inPiece, false), materials, orderMode);
    // The database can be large: the list fills once the dialog is up.
    platform::timers().start(this, kFillTimer, 1, [this] { fillPicker(); });
}

// Only the pointers are stored, so both maps must outlive the dialog's fill. This must be called
// before the event loop runs, because the fill timer started in the constructor reads these
// pointers when it fires. editOrderAdditionalMaterials calls it right after construction for that
// reason.
void CAddAdditionalMaterialDlg::restrictTo(const CuttingMap& cuts, const PieceMap& pieces) {
    m_cuts = &cuts;
    m_reportPieces = &pieces;
}

// Report mode needs both maps. With either one missing, the whole database is listed.
void CAddAdditionalMaterialDlg::fillPicker() {
    if (m_cuts && m_reportPieces)
        m_picker->fillForReport(*m_cuts, *m_reportPieces);
    else
        m_picker->fillAll();
}

// Transfers one in-length line at a time, qty times, each with the same length and flag. For
// example, a qty of 3 and a length of 2400 makes up to three calls, each passing 2400. The loop
// stops early when a transfer returns 0.
void CAddAdditionalMaterialDlg::toLength() {
    const int qty = m_lengthQty->value();
    const int length = m_length->value();
    if (!inLengthTransferAllowed(qty, length)) return;
    // The flag is the single extra for the EM column: "1" when Extra Material is checked,
    // otherwise "0".
    const QStringList em{QString::number(m_extra->isChecked() ? 1 : 0)};
    for (int i = 0; i < qty; ++i)
        if (m_picker->transfer(*m_lengths, true, length, em) == 0) break;
    // All three inputs are reset after a transfer, so the next pick starts from a qty of 1 and a
    // length of 0.
    m_lengthQty->setValue(1);
    m_pieceQty->setValue(1);
    m_length->setValue(0);
}

// Pieces take a single transfer, which passes the quantity as the number and always passes a flag
// of "0". The transfer's return value is not used.
void CAddAdditionalMaterialDlg::toPieces() {
    const int qty = m_pieceQty->value();
    if (!inPieceTransferAllowed(qty)) return;
    m_picker->transfer(*m_pieces, false, qty, {QStringLiteral("0")});
    m_lengthQty->setValue(1);
    m_pieceQty->setValue(1);
    m_length->setValue(0);
}

// Both target lists are read back as material lines and written over the bound lists. The
// in-length list is written first and marked with true.
void CAddAdditionalMaterialDlg::accept() {
    std::vector<AdditionalRow> lengths = rowsOfTarget(m_lengths->model());
    if (m_orderMode) {
        // The order's lines keep the material's cut thickness beside their length.
        const QHash<QString, const CMaterialObject*> byCode = materialsByCode(m_materials);
        // Codes not found in the database keep the thickness the row already had.
        for (AdditionalRow& r : lengths)
            if (const CMaterialObject* m = byCode.value(r.code)) r.thickness = static_cast<std::int32_t>(m->thickness);
    }
    storeAdditionalRows(m_inLength, lengths, true, m_orderMode);
    storeAdditionalRows(m_inPiece, rowsOfTarget(m_pieces->model()), false, m_orderMode);
    QDialog::accept();
}

// ---------------------------------------------------------------- external materials

CExternalMaterialDlg::CExternalMaterialDlg(MaterialList& orderList, MaterialList& commonList, QWidget* parent)
    : QDialog(parent), m_orderList(orderList), m_commonList(commonList) {
    // Every field is a one-line text box except Qty and Price. Price allows 0 to 99999999 with two
    // decimals.
    setObjectName(QStringLiteral("externalMaterialDlg"));
    setWindowTitle(QStringLiteral("External Material Dialog"));
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    m_code = edit("codeEdit");
    m_description = edit("descriptionEdit");
    m_category = edit("categoryEdit");
    m_qty = numberBox("qtyEdit", 0, 99999999, 1, this);
    m_unit = edit("unitEdit");
    m_price = new QDoubleSpinBox(this);
    m_price->setObjectName(QStringLiteral("priceEdit"));
    m_price->setRange(0.0, 99999999.0);
    m_price->setDecimals(2);

    const QStringList headers{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Category"),
                              QStringLiteral("Qty"), QStringLiteral("Unit"), QStringLiteral("Price")};
    // Builds the rule for one list. Both lists share the typed, show and reset callbacks, so they
    // read and fill the same fields. Only the common flag, which is passed to externalRowProblem,
    // differs between them.
    const auto rule = [this](bool common) {
        RowListEditor<ExternalRow>::Rule r;
        r.texts = externalRowTexts;
        r.typed = [this] { return typed(); };
        r.show = [this](const ExternalRow& row) { show(row); };
        r.reset = [this] { reset(); };
        // A non-empty problem text from externalRowProblem is what refuseAdd returns for the typed
        // row. The rows already in the list are not consulted.
        r.refuseAdd = [common](const ExternalRow& row, const std::vector<ExternalRow>&) {
            return externalRowProblem(row, common);
        };
        // The "Nothing to Update" text is returned only when the typed row passes
        // externalRowProblem. A row with a problem yields an empty text instead.
        r.updateWithoutRow = [common](const ExternalRow& row) {
            return externalRowProblem(row, common).isEmpty() ? QStringLiteral("Nothing to Update.!!!") : QString();
        };
        return r;
    };
    const auto listView = [this](const char* name) {
        auto* v = new QTreeView(this);
        v->setObjectName(QString::fromLatin1(name));
        return v;
    };
    QTreeView* orderView = listView("orderList");
    QTreeView* commonView = listView("commonList");
    m_orderRows = new RowListEditor<ExternalRow>(orderView, headers, rule(false), this);
    m_commonRows = new RowListEditor<ExternalRow>(commonView, headers, rule(true), this);
    for (QTreeView* v : {orderView, commonView}) {
        v->setColumnWidth(0, 130);
        v->setColumnWidth(1, 270);
        // Columns 2 to 5 (Category, Qty, Unit, Price) share one width of 100.
        for (int c = 2; c < 6; ++c) v->setColumnWidth(c, 100);
    }
    // The order list uses the standard row buttons. The common list gets its own three buttons,
    // which the layout places beside the sort controls.
    const RowButtons orderButtons = makeRowButtons(this);
    m_orderRows->connectButtons(orderButtons.add, orderButtons.update, orderButtons.remove);
    auto* addCommon = plainButton(QStringLiteral("Add Common"), "addCommonButton", this);
    auto* updateCommon = plainButton(QStringLiteral("Upd Common"), "updateCommonButton", this);
    auto* deleteCommon = plainButton(QStringLiteral("Del Common"), "deleteCommonButton", this);
    m_commonRows->connectButtons(addCommon, updateCommon, deleteCommon);

    m_sortCategory = new QComboBox(this);
    m_sortCategory->setObjectName(QStringLiteral("sortCategoryCombo"));
    auto* sort = plainButton(QStringLiteral("&Sort"), "sortButton", this);
    connect(sort, &QPushButton::clicked, this, [this] { sortCommon(); });

    // Each label sits in row 0 above its field in row 1, one column per field. setBuddy lets a
    // label's mnemonic move focus to its field.
    auto* fields = new QGridLayout;
    const std::pair<const char*, QWidget*> labelled[] = {{"Code", m_code},         {"Description", m_description},
                                                         {"Category", m_category}, {"Qty", m_qty},
                                                         {"Unit", m_unit},         {"Price", m_price}};
    int column = 0;
    for (const auto& [label, w] : labelled) {
        auto* l = new QLabel(QString::fromLatin1(label), this);
        l->setBuddy(w);
        fields->addWidget(l, 0, column);
        fields->addWidget(w, 1, column);
        ++column;
    }
    // Description's column stretches three times as much as Code's or Category's.
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(2, 1);

    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(orderButtons.add);
    orderRow->addWidget(orderButtons.update);
    orderRow->addWidget(orderButtons.remove);
    orderRow->addStretch();
    auto* commonRow = new QHBoxLayout;
    commonRow->addWidget(addCommon);
    commonRow->addWidget(updateCommon);
    commonRow->addWidget(deleteCommon);
    commonRow->addStretch();
    commonRow->addWidget(m_sortCategory);
    commonRow->addWidget(sort);

    auto* buttons = okCancel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("Order External Material List"), this));
    layout->addWidget(orderView, 1);
    layout->addLayout(orderRow);
    layout->addWidget(new QLabel(QStringLiteral("Common External Material List"), this));
    layout->addWidget(commonView, 1);
    layout->addLayout(commonRow);
    layout->addWidget(buttons);
    QWidget* order[] = {m_code, m_description, m_category, m_qty, m_unit, m_price, orderView, orderButtons.add,
                        orderButtons.update, orderButtons.remove, commonView, addCommon, updateCommon, deleteCommon,
                        m_sortCategory, sort};
    // Chains the tab order pairwise through the array, in the order the widgets are listed.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    resize(1000, 640);

    // The sort choices come from the common list's categories as loaded. Categories typed later
    // are not added to the combo. reset clears the fields last.
    m_orderRows->setRows(externalRows(orderList));
    const std::vector<ExternalRow> common = externalRows(commonList);
    m_sortCategory->addItems(externalCategories(common));
    m_commonRows->setRows(common);
    reset();
}

CExternalMaterialDlg::~CExternalMaterialDlg() = default;

// The text fields are trimmed, so a code typed with surrounding spaces is compared and stored
// without them.
ExternalRow CExternalMaterialDlg::typed() const {
    return {m_code->text().trimmed(), m_description->text().trimmed(), m_category->text().trimmed(), m_qty->value(),
            m_unit->text().trimmed(), m_price->value()};
}

void CExternalMaterialDlg::show(const ExternalRow& row) {
    m_code->setText(row.code);
    m_description->setText(row.description);
    m_category->setText(row.category);
    m_qty->setValue(row.quantity);
    m_unit->setText(row.unit);
    m_price->setValue(row.price);
}

// Clearing means showing a default-constructed row in every field.
void CExternalMaterialDlg::reset() { show(ExternalRow{}); }

void CExternalMaterialDlg::sortCommon() {
    // An index below 0 means the combo has no entries or no selection, so there is nothing to sort
    // by.
    if (m_sortCategory->currentIndex() < 0) return;
    // The rows on screen, edits not yet stored included.
    m_commonRows->setRows(externalRowsCategoryFirst(m_commonRows->rows(), m_sortCategory->currentText()));
}

// Both lists are stored as the editors hold them, with no further checks here.
void CExternalMaterialDlg::accept() {
    storeExternalRows(m_orderList, m_orderRows->rows());
    storeExternalRows(m_commonList, m_commonRows->rows());
    QDialog::accept();
}

// ---------------------------------------------------------------- entry points

bool editItemAdditionalMaterials(CT9Object& item, RecordMap<CMaterialObject>& materials, QWidget* parent) {
    // Item mode: no extra flag, no EM column and no thickness copying on OK.
    CAddAdditionalMaterialDlg dlg(materials, item.inLengthMaterials, item.inPieceMaterials, false, parent);
    return platform::runModal(dlg) == QDialog::Accepted;
}

bool editOrderAdditionalMaterials(COrderObject& order, RecordMap<CMaterialObject>& materials, QWidget* parent,
                                  const CuttingMap* reportCuts, const PieceMap* reportPieces) {
    CAddAdditionalMaterialDlg dlg(materials, order.additionalInLength, order.additionalInPiece, true, parent);
    // The report restriction applies only when both maps are given; one map alone is ignored.
    if (reportCuts && reportPieces) dlg.restrictTo(*reportCuts, *reportPieces);
    return platform::runModal(dlg) == QDialog::Accepted;
}

bool editExternalMaterials(COrderObject& order, MaterialList& commonList, QWidget* parent) {
    CExternalMaterialDlg dlg(order.externalMaterials, commonList, parent);
    return platform::runModal(dlg) == QDialog::Accepted;
}

// "Additional Mat", "OA" and "OE" in the editor; "&Add Material" and "Ext
// Material" in the item list.
void registerMaterialDialogs() {
    // Each command opens its dialog only when the editor context has the documents it needs.
    // Otherwise it does nothing and shows no message. The dialogs' OK/Cancel results are not used
    // here.
    DesignEditorCommands& c = designEditorCommands();
    c.additionalMaterials = [](CT9Dlg& dlg) {
        if (RecordMap<CMaterialObject>* m = dlg.context().materials) editItemAdditionalMaterials(dlg.item(), *m, &dlg);
    };
    c.orderAdditional = [](CT9Dlg& dlg) {
        const DesignEditorContext& ctx = dlg.context();
        if (ctx.materials && ctx.order) editOrderAdditionalMaterials(*ctx.order, *ctx.materials, &dlg);
    };
    c.orderExternal = [](CT9Dlg& dlg) {
        const DesignEditorContext& ctx = dlg.context();
        if (ctx.order && ctx.commonExternalMaterials) editExternalMaterials(*ctx.order, *ctx.commonExternalMaterials, &dlg);
    };
}

// The order item editors fetch the material or system document from the workspace. If that
// document is not present, the command does nothing.
void registerMaterialEditors() {
    orders::OrderItemEditors& e = orders::orderItemEditors();
    e.additionalMaterials = [](shell::Workspace& ws, COrderObject& order, QWidget* parent) {
        if (auto* m = ws.document<CMaterialDoc>(DataFileKind::Material))
            editOrderAdditionalMaterials(order, m->materials, parent);
    };
    e.externalMaterials = [](shell::Workspace& ws, COrderObject& order, QWidget* parent) {
        if (auto* s = ws.document<CSystemDoc>(DataFileKind::System))
            editExternalMaterials(order, s->externalMaterials, parent);
    };
}

}  // namespace qel
