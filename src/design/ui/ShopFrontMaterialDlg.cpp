/*
 * Lets the user rebuild the material stack of one cut-length member of a design item. The upper
 * list shows the item's members; choosing one loads its material rows into the target list and its
 * stored thickness into the running total. Transfers from the picker add the new rows' numbers to
 * the total, and removals subtract them. Update writes the rows and total back through
 * updateMemberMaterials, clears the target, refills the member list and reselects the member by
 * name. editMemberMaterials runs the dialog modally and hands its updated flag to
 * afterMemberMaterials; registerShopFrontMaterialDialog wires it to the design editor's
 * frame-materials command and to a member double-click.
 */
#include "design/ui/ShopFrontMaterialDlg.h"
#include "design/ui/Registration.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

#include "data/T9Object.h"
#include "design/DesignGrid.h"
#include "design/ShopfrontMaterials.h"
#include "design/ui/CompleteMaterialList.h"
#include "design/ui/MaterialDialogs.h"
#include "design/ui/T9Dlg.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/RowListEditor.h"
#include "platform/ui/WidgetServices.h"

namespace qel {

namespace {

// Passed to the timer service for the deferred first fill().
constexpr int kFillTimer = 50;

}  // namespace

CShopFrontMaterialDlg::CShopFrontMaterialDlg(CT9Object& item, RecordMap<CMaterialObject>& materials,
                                             const QString& preselect, QWidget* parent)
    : QDialog(parent), m_item(item), m_materials(materials), m_preselect(preselect) {
    setObjectName(QStringLiteral("shopFrontMaterialDlg"));
    setWindowTitle(QStringLiteral("ShopFront Material Dialog"));

    m_memberView = new QTreeView(this);
    m_memberView->setObjectName(QStringLiteral("memberList"));
    m_memberModel = new RowListModel<CLengthObject*>(
        {QStringLiteral("Ref No"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Thickness"),
         QStringLiteral("Materials"), QStringLiteral("Length")},
        [this](CLengthObject* const& m) {
            // The Ref No column is the member's 1-based position in m_members, found by a linear
            // search for each row, e.g. the third member shows 3.
            const auto at = std::find(m_members.begin(), m_members.end(), m);
            return memberRowTexts(*m, static_cast<int>(at - m_members.begin()) + 1);
        },
        this);
    m_memberView->setModel(m_memberModel);
    m_memberView->setRootIsDecorated(false);
    m_memberView->setUniformRowHeights(true);
    m_memberView->setAllColumnsShowFocus(true);
    m_memberView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_memberView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Pixel widths in header order, one for each of the six columns.
    const int widths[] = {55, 110, 50, 70, 220, 60};
    for (int c = 0; c < 6; ++c) m_memberView->setColumnWidth(c, widths[c]);

    m_picker = new CCompleteMaterialList(materials, {}, this);
    m_required = new MaterialTargetList(QStringLiteral("Thickness"), {}, false, this);
    m_required->view()->setObjectName(QStringLiteral("requiredList"));
    m_required->view()->setColumnWidth(0, 110);
    m_required->view()->setColumnWidth(1, 65);
    m_required->view()->setColumnWidth(2, 140);
    m_totalEdit = new QLineEdit(this);
    m_totalEdit->setObjectName(QStringLiteral("totalThickness"));
    m_totalEdit->setReadOnly(true);
    m_totalEdit->setMaximumWidth(90);

    auto* select = plainButton(QStringLiteral("&Select"), "selectButton", this);
    auto* update = plainButton(QStringLiteral("&Update"), "updateButton", this);
    // "&&" shows a literal ampersand in the button text; the single "&" marks the U shortcut.
    auto* removeAll = plainButton(QStringLiteral("<< Remove All\n&&\nUpdate"), "removeAllButton", this);
    auto* toLength = plainButton(QStringLiteral("in Length >>"), "inLengthButton", this);
    auto* remove = plainButton(QStringLiteral("<< Remove"), "removeButton", this);
    connect(select, &QPushButton::clicked, this, [this] { selectMember(); });
    connect(update, &QPushButton::clicked, this, [this] { updateMember(); });
    connect(removeAll, &QPushButton::clicked, this, [this] { removeAllAndUpdate(); });
    connect(m_memberView, &QTreeView::doubleClicked, this, [this] { selectMember(); });
    connect(toLength, &QPushButton::clicked, this, [this] {
        // Only rows appended by transfer, from the old row count onward, are summed into the total
        // through their number field; the lambda truncates thickness toward zero, e.g. 6.8 gives
        // 6.
        const int before = m_required->model().rowCount();
        m_picker->transfer(*m_required, true, [](const CMaterialObject& m) { return std::trunc(m.thickness); });
        int added = 0;
        for (int r = before; r < m_required->model().rowCount(); ++r)
            added += static_cast<int>(m_required->model().rows()[static_cast<std::size_t>(r)].number);
        setTotal(m_total + added);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // With several rows selected, only the lowest-numbered one is removed, and only its number
        // is subtracted from the total.
        const QModelIndexList rows = m_required->view()->selectionModel()->selectedRows();
        if (rows.isEmpty()) return;
        int first = rows.first().row();
        for (const QModelIndex& i : rows) first = std::min(first, i.row());
        const int thickness = static_cast<int>(m_required->model().rows()[static_cast<std::size_t>(first)].number);
        // The number is read before removal because the row is gone afterwards.
        m_required->model().removeAt(first);
        setTotal(m_total - thickness);
    });

    auto* members = new QGroupBox(QStringLiteral("Length's in ShopFront"), this);
    auto* membersLayout = new QVBoxLayout(members);
    membersLayout->addWidget(m_memberView, 1);
    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(select);
    memberButtons->addWidget(update);
    memberButtons->addStretch();
    membersLayout->addLayout(memberButtons);

    auto* required = new QGroupBox(QStringLiteral("Required Material in length"), this);
    auto* requiredLayout = new QVBoxLayout(required);
    requiredLayout->addWidget(m_required, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(remove);
    totalRow->addStretch();
    auto* totalLabel = new QLabel(QStringLiteral("Total Thickness : "), this);
    totalLabel->setBuddy(m_totalEdit);
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(m_totalEdit);
    requiredLayout->addLayout(totalRow);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(toLength);
    middle->addSpacing(24);
    middle->addWidget(removeAll);
    middle->addStretch();

    auto* lower = new QHBoxLayout;
    lower->addWidget(m_picker, 5);
    lower->addLayout(middle);
    lower->addWidget(required, 4);

    auto* box = new QDialogButtonBox(this);
    box->setObjectName(QStringLiteral("buttonBox"));
    auto* done = box->addButton(QStringLiteral("Done"), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("doneButton"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(members, 2);
    layout->addLayout(lower, 3);
    layout->addWidget(box);
    // Chains the tab order through these widgets in sequence.
    QWidget* order[] = {m_memberView, select, update, m_picker->view(), toLength, removeAll, m_required->view(),
                        remove, done};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    resize(1100, 720);
    setTotal(0);
    // Filling waits for the timer, so it runs once the event loop is running, inside runModal, not
    // within the constructor.
    platform::timers().start(this, kFillTimer, 1, [this] { fill(); });
}

void CShopFrontMaterialDlg::fill() {
    while (m_required->model().rowCount() > 0) m_required->model().removeAt(0);
    fillMembers();
    m_picker->fillCompositesFirst();
    // The first member whose name equals the preselected one is made current and loaded, just as a
    // double-click would load it.
    if (m_preselect.isEmpty()) return;
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i]->memberName == m_preselect) {
            m_memberView->setCurrentIndex(m_memberModel->index(static_cast<int>(i), 0));
            selectMember();
            break;
        }
}

void CShopFrontMaterialDlg::fillMembers() {
    // Member pointers are fetched again on each refill, and the model rows are those same
    // pointers.
    m_members = membersInNumberOrder(m_item);
    m_memberModel->setRows(m_members);
}

void CShopFrontMaterialDlg::setTotal(int total) {
    m_total = total;
    m_totalEdit->setText(QString::number(total));
}

CLengthObject* CShopFrontMaterialDlg::selectedMember() const {
    // Returns null when nothing is selected or the row lies past m_members.
    const QModelIndexList rows = m_memberView->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    const int r = rows.first().row();
    return r >= 0 && r < static_cast<int>(m_members.size()) ? m_members[static_cast<std::size_t>(r)] : nullptr;
}

void CShopFrontMaterialDlg::selectMember() {
    const CLengthObject* member = selectedMember();
    if (!member) return;
    while (m_required->model().rowCount() > 0) m_required->model().removeAt(0);
    // Loaded rows replace the target's contents; the total comes from the member's stored
    // thickness, not from summing the rows.
    showRowsInTarget(*m_required, memberMaterialRows(*member), m_materials, false);
    setTotal(member->thickness);
}

void CShopFrontMaterialDlg::updateMember() {
    CLengthObject* member = selectedMember();
    if (!member) {
        platform::messageBox(QStringLiteral("Select Item to Update.!!!"));
        return;
    }
    // The name is copied now because fillMembers replaces m_members; it is used afterwards to find
    // the member again.
    const QString name = member->memberName;
    // A true result marks a 100mm transom and triggers the warning below.
    const bool transom100 = updateMemberMaterials(*member, rowsOfTarget(m_required->model()), m_total);
    setTotal(0);
    if (transom100)
        platform::messageBox(
            QStringLiteral("WARNING : You have updated a 100mm Transome!!!\nSpecial processing of Vent still remains."),
            platform::MsgButtons::Ok, platform::MsgIcon::Error);
    while (m_required->model().rowCount() > 0) m_required->model().removeAt(0);
    // Once set, stays true for the dialog's lifetime and becomes editMemberMaterials' result.
    m_updated = true;
    fillMembers();
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i]->memberName == name)
            m_memberView->setCurrentIndex(m_memberModel->index(static_cast<int>(i), 0));
}

void CShopFrontMaterialDlg::removeAllAndUpdate() {
    while (m_required->model().rowCount() > 0) m_required->model().removeAt(0);
    setTotal(0);
    updateMember();
}

bool editMemberMaterials(CT9Object& item, RecordMap<CMaterialObject>& materials, const DesignValues& values,
                         const QString& preselect, QWidget* parent) {
    CShopFrontMaterialDlg dlg(item, materials, preselect, parent);
    platform::runModal(dlg);
    // afterMemberMaterials runs even when nothing was updated, receiving the flag.
    afterMemberMaterials(item, values, dlg.updated());
    return dlg.updated();
}

namespace {

// Returns the key of the first record with the given number; an empty result opens the dialog with
// no preselection.
QString memberNameOf(const CT9Object& item, std::int32_t number) {
    QString name;
    item.cutLengths.forEachRecord([&](const QString& key, const CLengthObject& r) {
        if (name.isEmpty() && r.number == number) name = key;
    });
    return name;
}

}  // namespace

void registerShopFrontMaterialDialog() {
    DesignEditorCommands& c = designEditorCommands();
    c.frameMaterials = [](CT9Dlg& dlg) {
        // Does nothing when the editor's context has no material map.
        if (RecordMap<CMaterialObject>* m = dlg.context().materials)
            editMemberMaterials(dlg.item(), *m, dlg.values(), QString(), &dlg);
    };
    c.memberDoubleClick = [](CT9Dlg& dlg, std::int32_t record) {
        RecordMap<CMaterialObject>* m = dlg.context().materials;
        if (!m) return;
        editMemberMaterials(dlg.item(), *m, dlg.values(), memberNameOf(dlg.item(), record), &dlg);
        // The editor is refreshed after the dialog whether or not anything changed.
        dlg.refresh();
    };
}

}  // namespace qel
