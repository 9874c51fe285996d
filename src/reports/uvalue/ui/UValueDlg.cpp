/*
 * Builds the "U Value" dialog for one design item from a UValueCalculation, and lets the user set
 * U-values and work out the window's U-value. The constructor lays out three lists (frame
 * conditions, members, glass) with their edits and buttons, then fillLists loads them from the
 * calculation's rows. Values live as text in the list models, mostly written with five decimals,
 * and are read back with readNumber. frameUpdate writes into the item's U-value objects and the
 * frame list. updateAll copies frame rows onto member rows with the same type id. memberUpdate,
 * glassUpdate and calculate work only on the list cells.
 */
#include "reports/uvalue/ui/UValueDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "data/T9Object.h"
#include "orders/ui/OrderListTable.h"
#include "platform/CLocale.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

using orders::ListColumn;

// Frame and member lists: "TypeId" (hidden), "Type", "Area", "Length", "ULineage", "UFrame".
enum MemberColumn { TypeId, Type, Area, Length, ULineage, UFrame };
// The enum values are the column indices, so MemberColumn must keep the order of kMemberColumns;
// the type id column has width 0 because it only serves as the key that ties frame rows to member
// rows.
constexpr std::array<ListColumn, 6> kMemberColumns{
    {{"TypeId", 0}, {"Type", 50}, {"Area", 75}, {"Length", 68}, {"ULineage", 68}, {"UFrame", 68}}};
enum GlassColumn { GlassId, Glass, GlassArea, UGlass };
constexpr std::array<ListColumn, 4> kGlassColumns{{{"GlassId", 0}, {"Glass", 192}, {"Area", 68}, {"UGlass", 68}}};

// Every value written into a list cell goes through here, so calculate works with the rounded
// text: 1.234567 is kept as "1.23457".
QString five(double v) { return cFormat("%.5f", v); }
// A number as the dialog's boxes show it.
QString shown(double v) { return QString::number(v, 'g', 15); }

// Both lists and the glass list come through here, and each has its id in column 0.
QTableView* makeList(QWidget* parent, QStandardItemModel* model, std::span<const ListColumn> columns, const char* name) {
    QTableView* list = orders::listTable(parent, model, columns, name);
    // The id column: with the style's minimum section size a hidden column
    // still leaves its gap.
    list->horizontalHeader()->setMinimumSectionSize(0);
    // The width of 0 is set while the column is shown, and only then is the column hidden again.
    list->setColumnHidden(0, false);
    list->setColumnWidth(0, 0);
    list->setColumnHidden(0, true);
    // With stretching off, the last column keeps the width given in its column list instead of
    // filling the view.
    list->horizontalHeader()->setStretchLastSection(false);
    return list;
}

// Editable boxes start at "0" so that valueOf finds a number even when left untouched; read-only
// boxes stay empty until the dialog fills them.
QLineEdit* edit(QWidget* parent, const char* name, bool readOnly = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    if (!readOnly) e->setText(shown(0.0));
    e->setMinimumWidth(90);
    return e;
}

void setCell(QStandardItemModel* model, int row, int column, const QString& text) {
    model->setData(model->index(row, column), text);
}

QString cell(const QStandardItemModel* model, int row, int column) {
    return model->data(model->index(row, column)).toString();
}

// The cells are made read-only, so the values change only through the update buttons.
void appendRow(QStandardItemModel* model, const QStringList& texts) {
    QList<QStandardItem*> items;
    for (const QString& t : texts) {
        auto* it = new QStandardItem(t);
        it->setEditable(false);
        items << it;
    }
    model->appendRow(items);
}

}  // namespace

// m_calc is built from the item and the inputs before any widget exists, and fillLists reads it at
// the end of the constructor.
CUValueDlg::CUValueDlg(CT9Object& item, const UValueInputs& inputs, QWidget* parent)
    : QDialog(parent), m_item(item), m_calc(item, inputs) {
    setWindowTitle(QStringLiteral("U Value"));
    setObjectName(QStringLiteral("uValueDlg"));

    m_frame = new QStandardItemModel(this);
    m_members = new QStandardItemModel(this);
    m_glass = new QStandardItemModel(this);
    m_frameList = makeList(this, m_frame, kMemberColumns, "frameList");
    m_memberList = makeList(this, m_members, kMemberColumns, "uValueList");
    m_glassList = makeList(this, m_glass, kGlassColumns, "glassList");

    m_frameLineage = edit(this, "frameLineage");
    m_frameUFactor = edit(this, "frameUFactor");
    m_memberLineage = edit(this, "memberLineage");
    m_memberUFactor = edit(this, "memberUFactor");
    m_glassUFactor = edit(this, "glassUFactor");
    m_frameTotal = edit(this, "frameTotal", true);
    m_glassTotal = edit(this, "glassTotal", true);
    m_totalArea = edit(this, "totalArea", true);
    m_calculatedArea = edit(this, "calculatedArea", true);
    m_result = edit(this, "result", true);

    const auto button = [this](const char* text, const char* name, void (CUValueDlg::*run)()) {
        QPushButton* b = orders::plainButton(this, QString::fromLatin1(text), name);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    // One group: its list on the left, its values and buttons on the right.
    const auto group = [this](const char* title, const char* name, QTableView* list, QGridLayout* side) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        box->setObjectName(QLatin1String(name));
        auto* row = new QHBoxLayout(box);
        row->addWidget(list, 1);
        // A stretching row below the last used one holds the side's edits and buttons at the top
        // of the group.
        side->setRowStretch(side->rowCount(), 1);
        row->addLayout(side);
        return box;
    };
    const auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };

    auto* frameSide = new QGridLayout;
    frameSide->addWidget(label("&Lineage :", m_frameLineage), 0, 0);
    frameSide->addWidget(m_frameLineage, 0, 1);
    frameSide->addWidget(label("U &Factor :", m_frameUFactor), 1, 0);
    frameSide->addWidget(m_frameUFactor, 1, 1);
    frameSide->addWidget(button("<< &Frame Upd", "frameUpd", &CUValueDlg::frameUpdate), 2, 1);
    frameSide->addWidget(button("Update All", "updateAll", &CUValueDlg::updateAll), 3, 1);

    auto* memberSide = new QGridLayout;
    memberSide->addWidget(label("Lineage :", m_memberLineage), 0, 0);
    memberSide->addWidget(m_memberLineage, 0, 1);
    memberSide->addWidget(label("U Factor :", m_memberUFactor), 1, 0);
    memberSide->addWidget(m_memberUFactor, 1, 1);
    memberSide->addWidget(button("<< &UValue Upd", "uValueUpd", &CUValueDlg::memberUpdate), 2, 1);
    memberSide->addWidget(label("Total :", m_frameTotal), 3, 0);
    memberSide->addWidget(m_frameTotal, 3, 1);

    auto* glassSide = new QGridLayout;
    glassSide->addWidget(label("U Factor :", m_glassUFactor), 0, 0);
    glassSide->addWidget(m_glassUFactor, 0, 1);
    glassSide->addWidget(button("<< &Glass Upd", "glassUpd", &CUValueDlg::glassUpdate), 1, 1);
    glassSide->addWidget(label("Total :", m_glassTotal), 2, 0);
    glassSide->addWidget(m_glassTotal, 2, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(label("&Total Area :", m_totalArea));
    totals->addWidget(m_totalArea);
    totals->addWidget(label("Calculated &Area :", m_calculatedArea));
    totals->addWidget(m_calculatedArea);
    totals->addStretch();
    totals->addWidget(button("&Calculate", "calculate", &CUValueDlg::calculate));
    totals->addWidget(m_result);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    box->setObjectName(QStringLiteral("okButtons"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The stretch factors 2, 3 and 2 give the member list the most height.
    layout->addWidget(group("Frame", "frameGroup", m_frameList, frameSide), 2);
    layout->addWidget(group("U VALUE", "uValueGroup", m_memberList, memberSide), 3);
    layout->addWidget(group("Glass", "glassGroup", m_glassList, glassSide), 2);
    layout->addLayout(totals);
    layout->addWidget(box);

    // The buttons are found again by the object names the button lambda gave them.
    QWidget* const order[] = {m_frameList,  m_frameLineage,  m_frameUFactor,  findChild<QWidget*>("frameUpd"),
                              findChild<QWidget*>("updateAll"), m_memberList, m_memberLineage, m_memberUFactor,
                              findChild<QWidget*>("uValueUpd"), m_glassList, m_glassUFactor,
                              findChild<QWidget*>("glassUpd"), findChild<QWidget*>("calculate")};
    // Each widget is chained to the one before it, so Tab runs from the frame group through the
    // member and glass groups to Calculate.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    fillLists();
    resize(760, 680);
}

// A member row's lineage and frame U-values come from the item's U-value object named by
// conditionName(code), or stay 0 when the code is 0 or no object has that name. The area is
// divided by 1,000,000 and the glass extent by 1000: an area of 1,500,000 shows as "1.50000".
void CUValueDlg::fillLists() {
    m_totalArea->setText(shown(m_calc.windowArea()));
    m_calculatedArea->setText(shown(m_calc.calculatedArea()));
    for (const UValueMemberRow& r : m_calc.rows()) {
        const QString name = conditionName(r.code);
        double lineage = 0.0, frame = 0.0;
        if (r.code != 0) {
            if (const CUValueObject* u = TakeoffServices::GetUVObject(name, m_item)) {
                lineage = u->linearUValue;
                frame = u->frameUValue;
            }
        }
        // The code is written with no decimals, and that text is the TypeId key that the frame
        // list merges on.
        const QStringList texts{cFormat("%.0f", static_cast<double>(r.code)), name, five(r.area / 1000000.0),
                                five(r.glassExtent / 1000.0), five(lineage), five(frame)};
        appendRow(m_members, texts);
        // The frame list: one row per condition, summing its areas and lengths.
        int at = -1;
        // When the key is already in the frame list, the row's area and length are added to that
        // row: two rows of code 3 with areas 0.50000 and 0.25000 give 0.75000. The U-values stay
        // those of the first row with the code.
        for (int i = 0; i < m_frame->rowCount() && at < 0; ++i)
            if (cell(m_frame, i, TypeId) == texts[TypeId]) at = i;
        if (at < 0) {
            appendRow(m_frame, texts);
            continue;
        }
        setCell(m_frame, at, Area, five(readNumber(cell(m_frame, at, Area)) + readNumber(texts[Area])));
        setCell(m_frame, at, Length, five(readNumber(cell(m_frame, at, Length)) + readNumber(texts[Length])));
    }
    // Glass areas and U-values are shown as the calculation gives them, with no unit scaling.
    for (const UValueGlassRow& g : m_calc.glass())
        appendRow(m_glass, {QString::number(g.paneIndex), g.label, cFormat("%0.5f", g.area), cFormat("%0.5f", g.uGlass)});
}

// The C locale is used, so only a point is taken as the decimal sign: "1.5" is read, "1,5" is
// refused whatever the system locale.
std::optional<double> CUValueDlg::valueOf(QLineEdit* e) {
    bool ok = false;
    const double v = QLocale::c().toDouble(e->text().trimmed(), &ok);
    if (ok) return v;
    platform::messageBox(QStringLiteral("Please enter a number."));
    e->setFocus();
    e->selectAll();
    return std::nullopt;
}

// Rows come back in ascending order; with nothing selected the update buttons change nothing.
std::vector<int> CUValueDlg::selectedRows(QTableView* view) const {
    std::vector<int> rows;
    for (const QModelIndex& i : view->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Both boxes must hold numbers, lineage first, or nothing changes. The matching U-value object is
// found by the row's Type text. When none matches, only the cells change. The member list keeps
// its old values until Update All.
void CUValueDlg::frameUpdate() {
    const std::optional<double> lineage = valueOf(m_frameLineage);
    if (!lineage) return;
    const std::optional<double> frame = valueOf(m_frameUFactor);
    if (!frame) return;
    for (int row : selectedRows(m_frameList)) {
        if (CUValueObject* u = TakeoffServices::GetUVObject(cell(m_frame, row, Type), m_item)) {
            u->frameUValue = *frame;
            u->linearUValue = *lineage;
            m_item.uValues.map.touch();
        }
        setCell(m_frame, row, ULineage, five(*lineage));
        setCell(m_frame, row, UFrame, five(*frame));
    }
}

// Only the list cells change, and the item is left as it is: each frame row's ULineage and UFrame
// text is copied to every member row with the same TypeId. Any value set before through "<<
// &UValue Upd" is overwritten.
void CUValueDlg::updateAll() {
    for (int f = 0; f < m_frame->rowCount(); ++f) {
        const QString id = cell(m_frame, f, TypeId);
        for (int m = 0; m < m_members->rowCount(); ++m) {
            if (cell(m_members, m, TypeId) != id) continue;
            setCell(m_members, m, ULineage, cell(m_frame, f, ULineage));
            setCell(m_members, m, UFrame, cell(m_frame, f, UFrame));
        }
    }
}

// This changes only the selected member rows. A later Update All overwrites the values of the rows
// whose condition is in the frame list.
void CUValueDlg::memberUpdate() {
    const std::optional<double> lineage = valueOf(m_memberLineage);
    if (!lineage) return;
    const std::optional<double> frame = valueOf(m_memberUFactor);
    if (!frame) return;
    for (int row : selectedRows(m_memberList)) {
        setCell(m_members, row, ULineage, five(*lineage));
        setCell(m_members, row, UFrame, five(*frame));
    }
}

void CUValueDlg::glassUpdate() {
    const std::optional<double> u = valueOf(m_glassUFactor);
    if (!u) return;
    for (int row : selectedRows(m_glassList)) setCell(m_glass, row, UGlass, five(*u));
}

// The frame total is the sum over member rows (not frame rows) of Area × UFrame + Length ×
// ULineage, and the glass total is the sum of Area × UGlass. The result divides their sum by the
// calculated area, not the total area. Member 0.5 × 2 + 3 × 0.05 = 1.15, glass 1.2 × 1.1 = 1.32,
// area 2 give (1.15 + 1.32) / 2 = 1.235.
void CUValueDlg::calculate() {
    double frame = 0.0, glass = 0.0;
    for (int r = 0; r < m_members->rowCount(); ++r)
        frame += readNumber(cell(m_members, r, Area)) * readNumber(cell(m_members, r, UFrame)) +
                 readNumber(cell(m_members, r, Length)) * readNumber(cell(m_members, r, ULineage));
    for (int r = 0; r < m_glass->rowCount(); ++r)
        glass += readNumber(cell(m_glass, r, GlassArea)) * readNumber(cell(m_glass, r, UGlass));
    m_frameTotal->setText(shown(frame));
    m_glassTotal->setText(shown(glass));
    // Nothing to divide by: no result rather than a meaningless one.
    const double area = m_calc.calculatedArea();
    m_result->setText(area != 0.0 ? shown((frame + glass) / area) : QString());
}

// The summary box comes before the dialog. Changes that "<< &Frame Upd" made to the item's U-value
// entries stay however the dialog is closed.
void runUValueDialog(CT9Object& item, const UValueInputs& inputs, QWidget* parent) {
    CUValueDlg dlg(item, inputs, parent);
    platform::messageBox(dlg.summary());
    platform::runModal(dlg);
}

}  // namespace qel
