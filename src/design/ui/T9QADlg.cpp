/*
 * Builds and runs the answer dialog for one question: a combo of offered answers, a table of those
 * answers that are also material codes, a Required check, T/B/L/R side checks, and quantity and
 * size boxes. The code picks the list: glass choices for FG and VG, colour names for COL, and
 * otherwise the question's list taken from the sources. The material-question test shows the
 * table, Required and Qty, and the length-question test shows the side checks and Size. A caller
 * may load the flags with setMaterialQuestion before showing the dialog, then read answer() and
 * materialQuestion() after OK; accept prefers a selected table row over the combo text.
 */
#include "design/ui/T9QADlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "data/DefaultColours.h"
#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"
#include "design/MaterialPicker.h"
#include "platform/Services.h"

namespace qel {

namespace {

// Both columns ignore the record key passed to them: the first shows the material's icon and code,
// the second its description.
MaterialColumns answerColumns() {
    MaterialColumn name;
    name.title = QStringLiteral("Material Name");
    name.width = 95;
    name.icon = true;
    name.text = [](const QString&, const CMaterialObject& m) { return m.code; };
    MaterialColumn desc;
    desc.title = QStringLiteral("Desc");
    desc.width = 200;
    desc.text = [](const QString&, const CMaterialObject& m) { return m.description; };
    return {name, desc};
}

}  // namespace

CT9QADlg::CT9QADlg(RecordMap<CMaterialObject>& materials, const AnswerSources& sources, const QString& code,
                   const QString& question, const QString& answer, const QString& ventNumber, QWidget* parent)
    : QDialog(parent), m_code(code), m_answer(answer) {
    setObjectName(QStringLiteral("answerDialog"));
    // A vent number adds " for V<number>" to the title; an empty one leaves it out.
    setWindowTitle(ventNumber.isEmpty() ? QStringLiteral("Select Answer for %1").arg(question)
                                        : QStringLiteral("Select Answer for %1 for V%2").arg(question, ventNumber));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("answerCombo"));
    MaterialIconCache& icons = sharedMaterialIconCache();
    m_model = new MaterialTableModel(materials, answerColumns(), &icons, this);
    usePickerIcons(*m_model, icons);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("answerMaterialList"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(34);
    m_list->setIconSize(QSize(kMaterialIconSize, kMaterialIconSize));
    m_list->setColumnWidth(0, 140);
    m_list->horizontalHeader()->setStretchLastSection(true);

    const auto check = [this](const char* text, const char* name) {
        auto* c = new QCheckBox(QString::fromLatin1(text), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_required = check("Required", "requiredCheck");
    m_top = check("T", "topCheck");
    m_bottom = check("B", "bottomCheck");
    m_left = check("L", "leftCheck");
    m_right = check("R", "rightCheck");
    m_quantity = new QSpinBox(this);
    m_quantity->setObjectName(QStringLiteral("qtyEdit"));
    m_quantity->setRange(0, 100000);
    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("sizeEdit"));
    m_size->setRange(0, 100000);

    // The answers offered.
    QStringList answers;
    // An unknown code only warns; the combo and the table then stay empty, and OK can only return
    // an empty answer or the one given.
    if (code == QLatin1String("FG") || code == QLatin1String("VG"))
        answers = glassChoices(materials);
    else if (code == QLatin1String("COL"))
        answers = defaultColourNames();
    else if (parseAnswerCode(code))
        answers = splitAnswerList(answerListFor(code, question, sources));
    else
        platform::messageBox(QStringLiteral("No answer list is kept for the code \"%1\".").arg(code),
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    // Maps each material code to the first record key met in forEachRecord order, so a later
    // record with the same code is never shown.
    QHash<QString, QString> keyOfCode;
    materials.forEachRecord([&](const QString& key, const CMaterialObject& m) {
        if (!keyOfCode.contains(m.code)) keyOfCode.insert(m.code, key);
    });
    std::vector<QString> rows;
    int selected = -1;
    // Every answer goes into the combo, but only answers that are material codes become table
    // rows, so the two indices differ: with answers A, B, C where only A and C are materials and
    // the answer is C, the combo index is 2 and the table row is 1.
    for (const QString& a : answers) {
        m_combo->addItem(a);
        const auto it = keyOfCode.constFind(a);
        if (it == keyOfCode.constEnd()) continue;
        if (a == answer) selected = static_cast<int>(rows.size());
        rows.push_back(it.value());
    }
    m_model->showKeys(std::move(rows));
    if (selected >= 0) m_list->selectRow(selected);
    // An empty answer takes the first choice and stores it in m_answer, so answer() returns it
    // even after Cancel; an answer not in the list leaves the combo blank, and its currentText is
    // then empty.
    const int current = m_combo->findText(answer);
    if (current >= 0) {
        m_combo->setCurrentIndex(current);
    } else if (answer.isEmpty() && m_combo->count() > 0) {
        m_combo->setCurrentIndex(0);
        m_answer = m_combo->currentText();
    } else {
        m_combo->setCurrentIndex(-1);
    }

    // The two tests are separate, so a code can show the table, the length controls, both or
    // neither.
    const bool material = isMaterialQuestionCode(code);
    const bool length = isLengthQuestionCode(code);
    m_list->setVisible(material);
    m_required->setVisible(material);
    m_quantity->setVisible(material);
    m_size->setVisible(length);
    for (QCheckBox* c : {m_top, m_bottom, m_left, m_right}) c->setVisible(length);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Answer : "), m_combo);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_required);
    for (QCheckBox* c : {m_top, m_bottom, m_left, m_right}) flags->addWidget(c);
    flags->addStretch();
    auto* numbers = new QFormLayout;
    auto* qtyLabel = new QLabel(QStringLiteral("Qty : "), this);
    auto* sizeLabel = new QLabel(QStringLiteral("Size : "), this);
    // Each label follows the visibility of the box beside it, so a hidden box leaves no stray
    // caption.
    qtyLabel->setVisible(material);
    sizeLabel->setVisible(length);
    numbers->addRow(qtyLabel, m_quantity);
    numbers->addRow(sizeLabel, m_size);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_list, 1);
    layout->addLayout(flags);
    layout->addLayout(numbers);
    layout->addWidget(buttons);
    // A material question gets the larger size so that the table has room.
    resize(material ? 420 : 380, material ? 380 : 120);
}

// QSpinBox clamps the quantity and the size to the 0 to 100000 range set in the constructor, so
// larger stored values come back clamped.
void CT9QADlg::setMaterialQuestion(const MaterialQuestion& q) {
    m_required->setChecked(q.required);
    m_quantity->setValue(q.quantity);
    m_size->setValue(q.size);
    m_top->setChecked(q.top);
    m_bottom->setChecked(q.bottom);
    m_left->setChecked(q.left);
    m_right->setChecked(q.right);
}

// The brace list follows the struct's field order: required, quantity, size, top, bottom, left,
// right; reordering the struct would swap values silently.
CT9QADlg::MaterialQuestion CT9QADlg::materialQuestion() const {
    return {m_required->isChecked(), m_quantity->value(), m_size->value(), m_top->isChecked(),
            m_bottom->isChecked(),   m_left->isChecked(),  m_right->isChecked()};
}

// The table wins only while it is shown and has a selected row; if materialAt returns null for
// that row, m_answer stays as it was and the combo is not read.
void CT9QADlg::accept() {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (m_list->isVisibleTo(this) && !rows.isEmpty()) {
        if (const CMaterialObject* m = m_model->materialAt(rows.first().row())) m_answer = m->code;
    } else {
        m_answer = m_combo->currentText();
    }
    QDialog::accept();
}

}  // namespace qel
