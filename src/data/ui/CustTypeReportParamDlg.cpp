/*
 * Edits the customer types. Each type has a name, a YES/NO setup surcharge and four price
 * adjustments. A line edit and five drop-downs sit over a six-column list kept by the
 * OkRowListDialog base, and typed, showRow and markProblem move a row between the fields and that
 * list. typed stores the drop-down texts as shown. showRow first passes each stored adjustment
 * through adjustmentEntry and then looks up the result, so a stored value is matched to its entry,
 * not by its raw text.
 */
#include "data/ui/CustTypeReportParamDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "data/ReportParameters.h"
#include "platform/ui/RowListEditor.h"

namespace qel {
namespace {

// The shared builder for the five drop-downs. They are not editable, so only the listed entries
// can be chosen.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& entries) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(entries);
    c->setMaxVisibleItems(20);
    return c;
}

// A drop-down shows its entry for the text, or no selection.
void select(QComboBox* c, const QString& text) { c->setCurrentIndex(c->findText(text, Qt::MatchExactly)); }

}  // namespace

CCustTypeReportParamDlg::CCustTypeReportParamDlg(std::vector<CustomerTypeRow> rows, QWidget* parent)
    : OkRowListDialog(parent) {
    setWindowTitle(QStringLiteral("Customer Type Report Parameters"));
    setObjectName(QStringLiteral("CCustTypeReportParamDlg"));
    // The four adjustment drop-downs share one list of entries, fetched once here.
    const QStringList adjustments = adjustmentEntries();

    auto* list = new QTreeView(this);
    list->setObjectName(QStringLiteral("customerTypeList"));
    m_type = new QLineEdit(this);
    m_type->setObjectName(QStringLiteral("customerTypeEdit"));
    // A stored surcharge other than "YES" or "NO" matches no entry, so showRow leaves the
    // drop-down with no selection.
    m_surcharge = combo(this, "setupSurchargeCombo", {QStringLiteral("YES"), QStringLiteral("NO")});
    m_length = combo(this, "lengthAdjCombo", adjustments);
    m_piece = combo(this, "pieceAdjCombo", adjustments);
    m_labour = combo(this, "labourAdjCombo", adjustments);
    m_glass = combo(this, "glassAdjCombo", adjustments);

    // The list shows every field as stored, with no formatting. Columns 2 to 5 are the four
    // adjustment columns.
    const auto texts = [](const CustomerTypeRow& r) {
        return QStringList{r.customerType,     r.setupSurcharge,   r.lengthAdjustment,
                           r.pieceAdjustment, r.labourAdjustment, r.glassAdjustment};
    };
    const RowButtons buttons = makeRowList(
        list,
        {{QStringLiteral("Customer Type"), QStringLiteral("Setup Surcharge"), QStringLiteral("Length Price Adj%"),
          QStringLiteral("Piece Price Adj%"), QStringLiteral("Labour Price Adj%"), QStringLiteral("Glass Price Adj%")},
         texts,
         {2, 3, 4, 5},
         &customerTypeProblem},
        std::move(rows));
    list->header()->resizeSection(0, 150);
    for (int c = 1; c < 6; ++c) list->header()->resizeSection(c, 112);

    auto* fields = new QGridLayout;
    const QString captions[] = {QStringLiteral("Customer &Type"),     QStringLiteral("&Setup Surcharge"),
                                QStringLiteral("&Length Price Adj%"), QStringLiteral("&Piece Price Adj%"),
                                QStringLiteral("La&bour Price Adj%"), QStringLiteral("&Glass Price Adj%")};
    QWidget* editors[] = {m_type, m_surcharge, m_length, m_piece, m_labour, m_glass};
    // Each caption goes in row 0 above its editor in row 1. setBuddy lets the caption's & mnemonic
    // move focus to that editor. Column 0 stretches twice as much as the others, so the type name
    // gets the widest field.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(captions[i], this);
        label->setBuddy(editors[i]);
        fields->addWidget(label, 0, i);
        fields->addWidget(editors[i], 1, i);
        fields->setColumnStretch(i, i == 0 ? 2 : 1);
    }

    layOutOkRowDialog(*this, list, fields, buttons, {m_type, m_surcharge, m_length, m_piece, m_labour, m_glass});
    // Showing an empty row clears the type field. Each drop-down shows no selection unless an
    // empty text matches one of its entries.
    showRow(CustomerTypeRow{});
    resize(760, 440);
}

// Each field is marked only when customerTypeProblem reports a problem and that field's text is
// empty.
QString CCustTypeReportParamDlg::markProblem(const CustomerTypeRow& r) {
    const QString problem = customerTypeProblem(r);
    if (!problem.isEmpty())
        markIncomplete({{m_type, r.customerType.isEmpty()},
                        {m_surcharge, r.setupSurcharge.isEmpty()},
                        {m_length, r.lengthAdjustment.isEmpty()},
                        {m_piece, r.pieceAdjustment.isEmpty()},
                        {m_labour, r.labourAdjustment.isEmpty()},
                        {m_glass, r.glassAdjustment.isEmpty()}});
    return problem;
}

// A drop-down with no selection gives an empty currentText. markProblem then flags that field as
// missing.
CustomerTypeRow CCustTypeReportParamDlg::typed() const {
    return {m_type->text(),         m_surcharge->currentText(), m_length->currentText(),
            m_piece->currentText(), m_labour->currentText(),    m_glass->currentText()};
}

void CCustTypeReportParamDlg::showRow(const CustomerTypeRow& r) {
    // The marks are cleared before a row is shown, so an earlier refused row's highlights don't
    // carry over.
    markIncomplete({{m_type, false}, {m_surcharge, false}, {m_length, false},
                    {m_piece, false}, {m_labour, false},    {m_glass, false}});
    m_type->setText(r.customerType);
    select(m_surcharge, r.setupSurcharge);
    // adjustmentEntry turns the stored adjustment into the text of the matching drop-down entry.
    // If no entry matches exactly, the drop-down shows no selection.
    select(m_length, adjustmentEntry(r.lengthAdjustment));
    select(m_piece, adjustmentEntry(r.pieceAdjustment));
    select(m_labour, adjustmentEntry(r.labourAdjustment));
    select(m_glass, adjustmentEntry(r.glassAdjustment));
}

}  // namespace qel
