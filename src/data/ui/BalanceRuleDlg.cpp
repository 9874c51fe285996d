/*
 * Edits the list of balance rules. Each rule has a name, a material, and minimum and maximum
 * bounds for length and weight. A six-column list sits above a name combo, a material combo and
 * four number fields. The OkRowListDialog base holds the rows, and the three overrides here move a
 * row between the fields and the list: typed reads the fields, showRow fills them and clears the
 * marks, and markProblem highlights the fields behind a refused row. Numbers are written in
 * shortest round-trip form, so a row that is shown and read back unchanged keeps its exact values.
 */
#include "data/ui/BalanceRuleDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/RowListEditor.h"

namespace qel {
namespace {

// The field is sized to hold a text as wide as "00000.000" plus 12 pixels of margin, so five
// integer digits and three decimals fit without scrolling. The text is right-aligned so the digits
// line up in the column.
QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000.000")) + 12);
    return e;
}

// The exact value, in the fewest digits that read back the same.
QString exactText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// A field without a number counts as missing, as 0 does.
double fieldValue(const QLineEdit* e) { return readFieldNumber(e->text()).value_or(0.0); }

}  // namespace

CBalanceRuleDlg::CBalanceRuleDlg(std::vector<BalanceRuleRow> rows, const QStringList& materials, QWidget* parent)
    : OkRowListDialog(parent) {
    setWindowTitle(QStringLiteral("Balance Rule List"));
    setObjectName(QStringLiteral("CBalanceRuleDlg"));

    auto* list = new QTreeView(this);
    list->setObjectName(QStringLiteral("balanceRuleList"));
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("ruleNameCombo"));
    // The name combo is editable so a new rule name can be typed. NoInsert keeps typed names out
    // of the drop-down when Enter is pressed.
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    // This has to run before makeRowList below, because that call takes the rows by move and
    // leaves the vector empty.
    m_name->addItems(balanceRuleNames(rows));
    m_material = new QComboBox(this);
    m_material->setObjectName(QStringLiteral("materialCombo"));
    m_material->addItems(materials);
    m_material->setMaxVisibleItems(20);
    m_material->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_material->setMinimumContentsLength(28);
    m_minLength = numberEdit(this, "minLengthEdit");
    m_maxLength = numberEdit(this, "maxLengthEdit");
    m_minWeight = numberEdit(this, "minWeightEdit");
    m_maxWeight = numberEdit(this, "maxWeightEdit");

    // balanceRuleTexts gives each row's cell texts and balanceRuleProblem checks a row. {2, 3, 4,
    // 5} are the indexes of the four length and weight columns.
    const RowButtons buttons =
        makeRowList(list,
                    {{QStringLiteral("Balance Rule"), QStringLiteral("Balance Material"), QStringLiteral("Min Length"),
                      QStringLiteral("Max Length"), QStringLiteral("Min Weight"), QStringLiteral("Max Weight")},
                     &balanceRuleTexts,
                     {2, 3, 4, 5},
                     &balanceRuleProblem},
                    std::move(rows));
    // Widths are in pixels. The material column is widest because its entries hold a code, " - "
    // and a description.
    list->header()->resizeSection(0, 130);
    list->header()->resizeSection(1, 220);
    for (int c = 2; c < 6; ++c) list->header()->resizeSection(c, 86);

    auto* names = new QFormLayout;
    names->addRow(QStringLiteral("Balance Rule &Name :"), m_name);
    names->addRow(QStringLiteral("Balance &Material :"), m_material);
    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Min &Length (mm) :"), m_minLength);
    numbers->addRow(QStringLiteral("Ma&x Length (mm) :"), m_maxLength);
    auto* weights = new QFormLayout;
    weights->addRow(QStringLiteral("Min &Weight (kg) :"), m_minWeight);
    weights->addRow(QStringLiteral("Max W&eight (kg) :"), m_maxWeight);
    auto* fields = new QHBoxLayout;
    // The stretch factors 3, 1 and 1 give the name and material column three fifths of any extra
    // width.
    fields->addLayout(names, 3);
    fields->addSpacing(12);
    fields->addLayout(numbers, 1);
    fields->addSpacing(12);
    fields->addLayout(weights, 1);

    layOutOkRowDialog(*this, list, fields, buttons,
                      {m_name, m_material, m_minLength, m_maxLength, m_minWeight, m_maxWeight});
    // Showing an empty row fills the fields from BalanceRuleRow's defaults. Its empty material
    // selects the first material, if any material is offered.
    showRow(BalanceRuleRow{});
    resize(820, 440);
}

// Fields are marked only when balanceRuleProblem reports a problem, and then only the fields that
// look incomplete. A number counts as incomplete unless it is greater than 0, so 0, -5 and NaN are
// all marked.
QString CBalanceRuleDlg::markProblem(const BalanceRuleRow& r) {
    const QString problem = balanceRuleProblem(r);
    if (!problem.isEmpty())
        markIncomplete({{m_name, r.ruleName.isEmpty()},
                        {m_material, r.balanceMaterial.isEmpty()},
                        {m_minLength, !(r.minLength > 0)},
                        {m_maxLength, !(r.maxLength > 0)},
                        {m_minWeight, !(r.minWeight > 0)},
                        {m_maxWeight, !(r.maxWeight > 0)}});
    return problem;
}

// currentText is the combo's edit text, so a newly typed rule name is taken as it stands. A field
// without a readable number gives 0, which markProblem then flags.
BalanceRuleRow CBalanceRuleDlg::typed() const {
    return {m_name->currentText(),  m_material->currentText(), fieldValue(m_minLength),
            fieldValue(m_maxLength), fieldValue(m_minWeight),  fieldValue(m_maxWeight)};
}

void CBalanceRuleDlg::showRow(const BalanceRuleRow& r) {
    // Clearing every mark first stops a mark left by an earlier refused row from staying on
    // screen.
    markIncomplete({{m_name, false},      {m_material, false},  {m_minLength, false},
                    {m_maxLength, false}, {m_minWeight, false}, {m_maxWeight, false}});
    // findText returns -1 for a name that is not in the list, which clears the selection.
    // setEditText comes afterwards because changing the index rewrites the edit text, and this
    // order still shows an unlisted name.
    m_name->setCurrentIndex(m_name->findText(r.ruleName, Qt::MatchExactly));
    m_name->setEditText(r.ruleName);
    // An empty material selects the first entry; one no longer offered shows no selection.
    m_material->setCurrentIndex(r.balanceMaterial.isEmpty() ? (m_material->count() ? 0 : -1)
                                                            : m_material->findText(r.balanceMaterial, Qt::MatchExactly));
    // exactText turns 0.1 into "0.1" and 1500 into "1500", and each text parses back to the same
    // double.
    m_minLength->setText(exactText(r.minLength));
    m_maxLength->setText(exactText(r.maxLength));
    m_minWeight->setText(exactText(r.minWeight));
    m_maxWeight->setText(exactText(r.maxWeight));
}

}  // namespace qel
