/*
 * Edits the colours of one material, using a list with fields and Add, Update and Delete buttons
 * built on a RowListEditor. The Rule callbacks for that editor are set up here. Names in
 * kDefaultColourNames are protected: they can't be deleted, an update keeps their name, and
 * "White" also keeps its code. A material with no colours starts with one row per default colour,
 * each copying the material's code, description and selling price. Built from a material, the
 * dialog writes the rows back to it on OK. Built from rows alone, OK only closes it and the caller
 * reads rows().
 */
#include "data/ui/MatColourDlg.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "data/DefaultColours.h"
#include "data/RecordRows.h"
#include "platform/CLocale.h"
#include "platform/Services.h"
#include "platform/ui/RowListEditor.h"

namespace qel {
namespace {

// Default names compare without case and outer blanks.
bool isDefaultColour(const QString& name) {
    // Both sides are compared trimmed and without regard to case, so " white " counts as the
    // default "White".
    const QString n = name.trimmed();
    for (const char* d : kDefaultColourNames)
        if (n.compare(QLatin1String(d), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isWhite(const QString& name) { return name.trimmed().compare(QLatin1String("White"), Qt::CaseInsensitive) == 0; }

}  // namespace

// If the material has no colours, the default colour rows are made here, but they reach the
// material only through storeColourRows.
std::vector<ColourRow> colourRowsOf(const CMaterialObject& material) {
    std::vector<ColourRow> rows = rowsOf(material.colours, [](const CMaterialColourObject& c) {
        return ColourRow{c.colourName, c.colourCode, c.description, c.sellingPrice};
    });
    if (rows.empty())
        for (const char* name : kDefaultColourNames)
            rows.push_back({QString::fromLatin1(name), material.code, material.description, material.sellingPrice});
    return rows;
}

// storeRows writes each row into a colour object, copying all four fields.
void storeColourRows(const std::vector<ColourRow>& rows, CMaterialObject& material) {
    storeRows(material.colours, rows, [](const ColourRow& r, CMaterialColourObject& c) {
        c.colourName = r.name;
        c.colourCode = r.code;
        c.description = r.description;
        c.sellingPrice = r.sellingPrice;
    });
}

// Only this constructor sets m_material, so only a dialog built from a material writes back in
// accept.
CMatColourDlg::CMatColourDlg(CMaterialObject& material, QWidget* parent) : QDialog(parent), m_material(&material) {
    build(colourRowsOf(material));
}

CMatColourDlg::CMatColourDlg(std::vector<ColourRow> rows, QWidget* parent) : QDialog(parent) { build(std::move(rows)); }

void CMatColourDlg::build(std::vector<ColourRow> rows) {
    setObjectName(QStringLiteral("CMatColourDlg"));
    setWindowTitle(QStringLiteral("Material Colour Dialog"));

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("colourList"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("colourNameEdit"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("colourCodeEdit"));
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("colourDescEdit"));
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("colourPriceEdit"));
    auto* validator = new QDoubleValidator(m_price);
    validator->setLocale(QLocale::c());
    m_price->setValidator(validator);

    RowListEditor<ColourRow>::Rule rule;
    rule.texts = [](const ColourRow& r) {
        // "%f" prints six decimals, so a price of 12.5 shows as "12.500000" both in the list and
        // in the field.
        return QStringList{r.name, r.code, r.description, cFormat("%f", r.sellingPrice)};
    };
    rule.typed = [this] {
        return ColourRow{m_name->text(), m_code->text(), m_description->text(), m_price->text().toDouble()};
    };
    rule.show = [this](const ColourRow& r) {
        m_name->setText(r.name);
        m_code->setText(r.code);
        m_description->setText(r.description);
        m_price->setText(cFormat("%f", r.sellingPrice));
    };
    rule.reset = [this] {
        for (QLineEdit* e : {m_name, m_code, m_description, m_price}) e->clear();
    };
    // This is the message given when Update is pressed with no row selected.
    rule.updateWithoutRow = [](const ColourRow&) { return QStringLiteral("Nothing to Update.!!!"); };
    rule.refuseUpdate = [](const ColourRow&, const std::vector<ColourRow>&, int) { return QString(); };
    // The user's typed row is kept except for protected parts. Updating "White" with typed
    // "Red"/"R1" keeps "White" and its old code but takes the new description and price. Updating
    // another default colour keeps only its name.
    rule.updated = [](const ColourRow& current, const ColourRow& typed) {
        ColourRow out = typed;
        if (isWhite(current.name)) {
            out.name = current.name;
            out.code = current.code;
        } else if (isDefaultColour(current.name)) {
            out.name = current.name;
        }
        return out;
    };
    // Deleting is refused if nothing is selected or if any selected row is a default colour.
    rule.refuseDelete = [](const std::vector<int>& selected, const std::vector<ColourRow>& rows) {
        if (selected.empty()) return QStringLiteral("Nothing to Delete.!!!");
        for (int i : selected)
            if (isDefaultColour(rows[static_cast<std::size_t>(i)].name))
                return QStringLiteral("Cannot Delete Default Item.!!!");
        return QString();
    };
    rule.numberColumns = {3};
    m_rows = new RowListEditor<ColourRow>(
        m_list, {QStringLiteral("Colour"), QStringLiteral("Code"), QStringLiteral("Desc"), QStringLiteral("SP")},
        std::move(rule), this);
    // Single selection is set here, after the editor has attached its model to the list.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setRows(std::move(rows));
    m_list->setColumnWidth(0, 110);
    m_list->setColumnWidth(1, 110);
    m_list->setColumnWidth(2, 200);

    // Add goes to addColour instead of the editor, so it can check for duplicates first. That is
    // why the editor is given nullptr for add.
    const auto [add, update, remove] = makeRowButtons(this);
    connect(add, &QPushButton::clicked, this, &CMatColourDlg::addColour);
    m_rows->connectButtons(nullptr, update, remove);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Material &Colour"), m_name);
    form->addRow(QStringLiteral("Material C&ode"), m_code);
    form->addRow(QStringLiteral("Material De&sc"), m_description);
    form->addRow(QStringLiteral("Material S&P"), m_price);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(add);
    rowButtons->addWidget(update);
    rowButtons->addWidget(remove);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CMatColourDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    layout->addLayout(rowButtons);
    layout->addWidget(buttons);
    resize(560, 420);
}

const std::vector<ColourRow>& CMatColourDlg::rows() const { return m_rows->rows(); }

void CMatColourDlg::addColour() {
    const ColourRow typed{m_name->text(), m_code->text(), m_description->text(), m_price->text().toDouble()};
    // A colour is added only when it has a name, a code and a non-zero price. An empty or
    // unreadable price parses to 0.0 and fails this check.
    if (!typed.name.isEmpty() && !typed.code.isEmpty() && typed.sellingPrice != 0.0) {
        for (const ColourRow& r : rows()) {
            // The duplicate check compares names exactly, including case. So "red" can be added
            // next to "Red".
            if (r.name == typed.name) {
                platform::messageBox(QStringLiteral("Colour already present, Use Update Button.!!"),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Warning);
                return;
            }
        }
        m_rows->add();  // appends the typed row and empties the fields
        return;
    }
    // When the typed row is incomplete, all four fields are cleared and nothing is added.
    for (QLineEdit* e : {m_name, m_code, m_description, m_price}) e->clear();
}

void CMatColourDlg::accept() {
    // The rows replace the material's colours only on OK. Cancel leaves the material as it was.
    if (m_material) storeColourRows(rows(), *m_material);
    QDialog::accept();
}

}  // namespace qel
