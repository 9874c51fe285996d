/*
 * Builds the editor for a single material. The constructor creates the fields in three group
 * boxes, wires the buttons and a fixed tab order, then load() copies the record into the widgets.
 * The record is not touched until OK. At that point store() first parses and checks every number,
 * then writes all fields, the colour rows kept from editColours, the picture name and possibly the
 * icon file. setKind and categoryChanged keep the enabled fields in step with the material kind
 * and category, and clear values only on a change the user makes.
 */
#include "data/ui/MaterialDBDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/MaterialIcons.h"
#include "data/MaterialTransfer.h"
#include "data/ui/MatColourDlg.h"
#include "platform/CLocale.h"
#include "platform/NumberKind.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"

namespace qel {
namespace {

QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    auto* v = new QDoubleValidator(e);
    v->setLocale(QLocale::c());
    e->setValidator(v);
    return e;
}

QLineEdit* textEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Up to 15 significant digits without trailing zeros, so 1250.5 shows as "1250.5" and 0 as "0".
QString number(double v) { return QString::number(v, 'g', 15); }

}  // namespace

CMaterialDBDlg::CMaterialDBDlg(CMaterialObject& record, const QString& key, bool existing, const QString& iconFolder,
                               QWidget* parent)
    : QDialog(parent), m_record(record), m_key(key), m_existing(existing), m_iconFolder(iconFolder) {
    setObjectName(QStringLiteral("CMaterialDBDlg"));
    setWindowTitle(QStringLiteral("Material Database Dialog"));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setFixedSize(36, 36);
    m_iconLabel->setFrameShape(QFrame::StyledPanel);
    m_iconLabel->setAlignment(Qt::AlignCenter);

    m_code = textEdit(this, "codeEdit");
    // Material codes are limited to 12 characters.
    m_code->setMaxLength(12);
    m_description = textEdit(this, "descriptionEdit");
    m_sortCategory = textEdit(this, "sortCategoryEdit");
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categoryCombo"));
    // When the record's category is not in this list, load() falls back to the first entry.
    m_category->addItems(materialCategories());
    m_displayCategory = textEdit(this, "displayCategoryEdit");
    m_supplierCode = textEdit(this, "supplierCodeEdit");
    m_supplierName = textEdit(this, "supplierNameEdit");

    m_inLength = new QRadioButton(QStringLiteral("Material in &Length"), this);
    m_inLength->setObjectName(QStringLiteral("inLengthRadio"));
    m_inPiece = new QRadioButton(QStringLiteral("Material in P&iece"), this);
    m_inPiece->setObjectName(QStringLiteral("inPieceRadio"));
    m_qty = new QLineEdit(this);
    m_qty->setObjectName(QStringLiteral("qtyEdit"));
    m_qty->setValidator(new QIntValidator(m_qty));
    m_thickness = numberEdit(this, "thicknessEdit");
    m_barLength = numberEdit(this, "barLengthEdit");
    m_weight = numberEdit(this, "weightEdit");
    m_setupCharge = numberEdit(this, "setupChargeEdit");
    m_rollingCharge = numberEdit(this, "rollingChargeEdit");
    m_uGlass = numberEdit(this, "uGlassEdit");
    m_overrideQuarter = new QCheckBox(QStringLiteral("Overide Quater Cuttings"), this);
    m_overrideQuarter->setObjectName(QStringLiteral("overrideQuarterCheck"));
    m_overrideMaterial = new QCheckBox(QStringLiteral("Overide Material"), this);
    m_overrideMaterial->setObjectName(QStringLiteral("overrideMaterialCheck"));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("unitCombo"));
    m_unit->addItems({QStringLiteral("Bar"), QStringLiteral("Metre"), QStringLiteral("Sq. Metre"),
                      QStringLiteral("Piece")});

    m_costPrice = numberEdit(this, "costPriceEdit");
    m_markup = new QLineEdit(this);
    m_markup->setObjectName(QStringLiteral("markupEdit"));
    // The validator only limits typing; an empty text can still reach store(), which checks the
    // range again.
    m_markup->setValidator(new QIntValidator(0, 99, m_markup));
    m_sellingPrice = numberEdit(this, "sellingPriceEdit");
    m_colourSurcharge = new QCheckBox(QStringLiteral("Colour Surcharge"), this);
    m_colourSurcharge->setObjectName(QStringLiteral("colourSurchargeCheck"));
    m_accessory = new QCheckBox(QStringLiteral("Accessory"), this);
    m_accessory->setObjectName(QStringLiteral("accessoryCheck"));
    // The two-line captions leave the price fields little room: keep a whole price readable.
    const int priceWidth = m_costPrice->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 16;
    for (QLineEdit* e : {m_costPrice, m_markup, m_sellingPrice}) e->setMinimumWidth(priceWidth);

    auto* calculate = new QPushButton(QStringLiteral("Calculate SP"), this);
    calculate->setObjectName(QStringLiteral("calculateButton"));
    // Not auto-default, so pressing Enter while one of these has focus goes to the dialog's
    // default button rather than clicking it.
    calculate->setAutoDefault(false);
    auto* paste = new QPushButton(QStringLiteral("&Paste"), this);
    paste->setObjectName(QStringLiteral("pasteButton"));
    paste->setAutoDefault(false);
    auto* colours = new QPushButton(QStringLiteral("Mat Colour"), this);
    colours->setObjectName(QStringLiteral("colourButton"));
    colours->setAutoDefault(false);

    // Layout: identity on the left, sizes in the middle, prices on the right.
    auto* identity = new QGroupBox(QStringLiteral("Material"), this);
    auto* idForm = new QFormLayout(identity);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(m_iconLabel);
    iconRow->addWidget(paste);
    iconRow->addStretch();
    idForm->addRow(QStringLiteral("Icon"), iconRow);
    idForm->addRow(QStringLiteral("&Code"), m_code);
    idForm->addRow(QStringLiteral("&Description"), m_description);
    idForm->addRow(QStringLiteral("&Sort Category"), m_sortCategory);
    idForm->addRow(QStringLiteral("Int Mat Ca&tegory"), m_category);
    idForm->addRow(QStringLiteral("Displa&y Category"), m_displayCategory);
    idForm->addRow(QStringLiteral("Supplier C&ode"), m_supplierCode);
    idForm->addRow(QStringLiteral("Supplier &Name"), m_supplierName);

    auto* sizes = new QGroupBox(QStringLiteral("Kind and sizes"), this);
    auto* sizeForm = new QFormLayout(sizes);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_inLength);
    kindRow->addWidget(m_inPiece);
    kindRow->addStretch();
    sizeForm->addRow(kindRow);
    sizeForm->addRow(QStringLiteral("&Qty"), m_qty);
    sizeForm->addRow(QStringLiteral("T&hickness"), m_thickness);
    sizeForm->addRow(QStringLiteral("&Bar Length in mm"), m_barLength);
    sizeForm->addRow(QStringLiteral("&Weight / Metre"), m_weight);
    sizeForm->addRow(QStringLiteral("Set&up Charge"), m_setupCharge);
    sizeForm->addRow(QStringLiteral("&Rolling Charge"), m_rollingCharge);
    sizeForm->addRow(QStringLiteral("UGl&ass"), m_uGlass);
    sizeForm->addRow(QStringLiteral("U&nit"), m_unit);
    sizeForm->addRow(m_overrideQuarter);
    sizeForm->addRow(m_overrideMaterial);

    auto* prices = new QGroupBox(QStringLiteral("Prices"), this);
    auto* priceForm = new QFormLayout(prices);
    priceForm->addRow(QStringLiteral("Cost &Price\n(CP per Unit)"), m_costPrice);
    priceForm->addRow(QStringLiteral("&Markup %"), m_markup);
    priceForm->addRow(QStringLiteral("S&elling Price\n(SP per Len / Qty)"), m_sellingPrice);
    priceForm->addRow(calculate);
    priceForm->addRow(m_colourSurcharge);
    priceForm->addRow(m_accessory);
    priceForm->addRow(colours);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Accepted goes to the overridden accept(), which keeps the dialog open when validation fails.
    connect(buttons, &QDialogButtonBox::accepted, this, &CMaterialDBDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addWidget(identity, 3);
    columns->addWidget(sizes, 2);
    columns->addWidget(prices, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(calculate, &QPushButton::clicked, this, &CMaterialDBDlg::calculateSellingPrice);
    connect(paste, &QPushButton::clicked, this, &CMaterialDBDlg::pasteFromClipboard);
    connect(colours, &QPushButton::clicked, this, &CMaterialDBDlg::editColours);
    // Clicking a kind passes clearValues true, so a user change resets the size fields; load()
    // calls setKind with false.
    connect(m_inLength, &QRadioButton::clicked, this, [this] { setKind(false, true); });
    connect(m_inPiece, &QRadioButton::clicked, this, [this] { setKind(true, true); });
    // activated fires only on a user choice, not on setCurrentIndex in load(), so opening never
    // clears the stored U-glass value.
    connect(m_category, &QComboBox::activated, this, &CMaterialDBDlg::categoryChanged);

    // Tab goes down each column as laid out, the icon's Paste first.
    QWidget* tabOrder[] = {paste,           m_code,         m_description,     m_sortCategory,  m_category,
                           m_displayCategory, m_supplierCode, m_supplierName,    m_inLength,      m_inPiece,
                           m_qty,           m_thickness,    m_barLength,       m_weight,        m_setupCharge,
                           m_rollingCharge, m_uGlass,       m_unit,            m_overrideQuarter, m_overrideMaterial,
                           m_costPrice,     m_markup,       m_sellingPrice,    calculate,       m_colourSurcharge,
                           m_accessory,     colours,        buttons->button(QDialogButtonBox::Ok),
                           buttons->button(QDialogButtonBox::Cancel)};
    // Each widget is chained after the one before it, giving the column-by-column order of the
    // array.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    load();
    (m_existing ? m_description : m_code)->setFocus();  // open in the first field, not on Paste
}

void CMaterialDBDlg::load() {
    const CMaterialObject& r = m_record;
    m_code->setText(r.code);
    m_description->setText(r.description);
    m_sortCategory->setText(r.surchargeCategory);
    const int cat = m_category->findText(r.materialCategory);
    // A category not in the list (findText gives -1) shows as the first entry.
    m_category->setCurrentIndex(cat >= 0 ? cat : 0);
    m_displayCategory->setText(r.displayCategory);
    m_supplierCode->setText(r.supplierCode);
    m_supplierName->setText(r.supplierName);
    // A new material shows at least 1: a stored quantity of 0 appears as "1", while an existing
    // material shows its stored value.
    m_qty->setText(QString::number(m_existing ? r.quantity : std::max(r.quantity, 1)));
    m_thickness->setText(number(r.thickness));
    m_barLength->setText(number(r.barLength));
    m_weight->setText(number(r.weightPerMetre));
    m_setupCharge->setText(number(r.setupCharge));
    m_rollingCharge->setText(number(r.rollingCharge));
    m_uGlass->setText(number(r.uValueGlass));
    m_overrideQuarter->setChecked(r.overrideQuarterCuts != 0);
    m_overrideMaterial->setChecked(r.overrideCuttingOrder != 0);
    const int unit = m_unit->findText(r.unit);
    m_unit->setCurrentIndex(unit >= 0 ? unit : 0);
    m_costPrice->setText(number(r.costPrice));
    m_markup->setText(QString::number(r.markup));
    m_sellingPrice->setText(number(r.sellingPrice));
    m_colourSurcharge->setChecked(r.paintSurcharge != 0);
    m_accessory->setChecked(r.accessory != 0);

    // m_icon holds the picture shown; store() writes this same image when an icon file is needed.
    MaterialIconCache files(m_iconFolder);
    m_icon = files.icon(r);
    m_iconLabel->setPixmap(QPixmap::fromImage(m_icon));

    (r.materialInPieces == 1 ? m_inPiece : m_inLength)->setChecked(true);
    // With clearValues false the loaded values stay, but an in-piece material still has its unit
    // forced to Piece.
    setKind(r.materialInPieces == 1, false);
    // The code can be typed only for a new material.
    m_code->setEnabled(!m_existing);
    // Opening keeps the stored value; only a change of category clears it.
    m_uGlass->setReadOnly(m_category->currentText() != QLatin1String("Glass"));
}

void CMaterialDBDlg::setKind(bool inPieces, bool clearValues) {
    // Every size and charge field is disabled for a material in piece; Qty is the reverse.
    for (QWidget* w : std::initializer_list<QWidget*>{m_thickness, m_barLength, m_overrideQuarter, m_setupCharge,
                                                      m_rollingCharge, m_unit})
        w->setEnabled(!inPieces);
    m_qty->setEnabled(inPieces);
    // In length resets the unit to Bar only on a user change, so opening keeps the stored unit.
    if (inPieces)
        m_unit->setCurrentIndex(m_unit->findText(QStringLiteral("Piece")));
    else if (clearValues)
        m_unit->setCurrentIndex(m_unit->findText(QStringLiteral("Bar")));
    if (!clearValues) return;
    // A user change of kind also zeroes Qty, so after switching to in piece, OK is refused until a
    // quantity of 1 or more is entered.
    for (QLineEdit* e : {m_qty, m_thickness, m_barLength, m_weight, m_setupCharge, m_rollingCharge})
        e->setText(QStringLiteral("0"));
    m_overrideQuarter->setChecked(false);
    m_supplierCode->clear();
    m_supplierName->clear();
}

void CMaterialDBDlg::categoryChanged() {
    // The check matches the exact text "Glass".
    const bool glass = m_category->currentText() == QLatin1String("Glass");
    m_uGlass->setReadOnly(!glass);
    // Leaving Glass zeroes the U value; choosing Glass again does not restore the earlier value.
    if (!glass) m_uGlass->setText(QStringLiteral("0"));
}

void CMaterialDBDlg::calculateSellingPrice() {
    // Text that does not parse counts as 0; when sellingPriceFromCost gives no value, the selling
    // price field is left as it was.
    const auto price = sellingPriceFromCost(m_costPrice->text().toDouble(), m_markup->text().toInt());
    // The result is written with two decimals in C formatting, so it parses back in store().
    if (price) m_sellingPrice->setText(cFormat("%.2f", *price));
}

void CMaterialDBDlg::pasteImage(const QImage& picture) {
    // A null image is ignored and does not set m_pasted.
    if (picture.isNull()) return;
    m_icon = fitMaterialIcon(picture);
    // m_pasted makes store() write the icon file and, when needed, give the material a picture
    // name.
    m_pasted = true;
    m_iconLabel->setPixmap(QPixmap::fromImage(m_icon));
}

void CMaterialDBDlg::pasteFromClipboard() {
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull()) {
        platform::messageBox(QStringLiteral("There is no picture on the clipboard.!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information);
        return;
    }
    pasteImage(picture);
}

void CMaterialDBDlg::editColours() {
    std::vector<ColourRow> rows;
    // Once rows have been accepted, later openings start from them, so repeated edits build on
    // each other; a cancelled colour dialog keeps the earlier rows.
    if (m_colourRows) {
        rows = *m_colourRows;
    } else {
        // typed carries only the code, description and selling price as typed so far, so offered
        // defaults reflect unsaved edits; a record that already has colours offers its own rows
        // instead.
        CMaterialObject typed;
        typed.code = m_code->text().trimmed();
        typed.description = m_description->text();
        typed.sellingPrice = m_sellingPrice->text().toDouble();
        rows = m_record.colours.map.isEmpty() ? colourRowsOf(typed) : colourRowsOf(m_record);
        // The typed code is recorded whichever rows were offered, so storeColours can replace it
        // with the code finally stored.
        m_colourCodeOffered = typed.code;
    }
    CMatColourDlg dlg(std::move(rows), this);
    // Rows are kept only when the colour dialog is accepted.
    if (platform::runModal(dlg) == QDialog::Accepted) m_colourRows = dlg.rows();
}

void CMaterialDBDlg::storeColours() {
    CMaterialObject& r = m_record;
    // Without accepted rows, the record's colours are left as they were before being completed.
    if (m_colourRows) {
        // A colour without a code, or one offered with the code typed then,
        // is the material's own colour and takes the code it is stored with.
        std::vector<ColourRow> rows = *m_colourRows;
        for (ColourRow& row : rows)
            if (row.code.trimmed().isEmpty() || row.code == m_colourCodeOffered) row.code = r.code;
        storeColourRows(rows, r);
    }
    // A material is never stored without its colours: the look-ups of every
    // report resolve a code through them.
    r.completeColours();
}

bool CMaterialDBDlg::store() {
    // Every number first, so a wrong one leaves the record untouched.
    struct Number {
        QLineEdit* edit;
        double* target;
    };
    double thickness = 0, barLength = 0, weight = 0, setup = 0, rolling = 0, uGlass = 0, cost = 0, selling = 0;
    const Number numbers[] = {{m_thickness, &thickness}, {m_barLength, &barLength}, {m_weight, &weight},
                              {m_setupCharge, &setup},   {m_rollingCharge, &rolling}, {m_uGlass, &uGlass},
                              {m_costPrice, &cost},      {m_sellingPrice, &selling}};
    for (const Number& n : numbers) {
        const QString t = n.edit->text().trimmed();
        bool ok = true;
        *n.target = t.isEmpty() ? 0.0 : t.toDouble(&ok);
        if (!ok) {
            platform::messageBox(QStringLiteral("Please enter a number."), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
            n.edit->setFocus();
            n.edit->selectAll();
            return false;
        }
    }
    // A stock bar or roll is 100 mm to 500 m long; none for a material in piece.
    if (!withinBounds(NumberKind::StockLength, barLength)) {
        // The bounds in the message are read from the same table that withinBounds checks, so they
        // cannot drift apart.
        const NumberBound* b = numberBound(NumberKind::StockLength);
        platform::messageBox(QStringLiteral("Please enter a bar length from %1 to %2 mm, or 0 for none.")
                                 .arg(b->low)
                                 .arg(b->high),
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        m_barLength->setFocus();
        m_barLength->selectAll();
        return false;
    }
    bool ok = true;
    // An empty Qty counts as 0 with ok left true; the piece check below then decides whether 0 is
    // allowed.
    const int qty = m_qty->text().trimmed().isEmpty() ? 0 : m_qty->text().trimmed().toInt(&ok);
    if (!ok) {
        platform::messageBox(QStringLiteral("Please enter an integer."), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        m_qty->setFocus();
        return false;
    }
    // A piece material of 0 pieces would price every use at 0.00.
    if (!materialQuantityValid(m_inPiece->isChecked() ? 1 : 0, qty)) {
        platform::messageBox(QStringLiteral("Please enter a quantity of 1 or more for a material in piece."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        m_qty->setFocus();
        m_qty->selectAll();
        return false;
    }
    // Unlike the fields above, an empty markup fails toInt and is refused rather than taken as 0.
    const int markup = m_markup->text().trimmed().toInt(&ok);
    if (!ok || markup < 0 || markup > 99) {
        platform::messageBox(QStringLiteral("Please enter an integer between 0 and 99."), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        m_markup->setFocus();
        return false;
    }

    // From here on every check has passed, so the record is written in full.
    CMaterialObject& r = m_record;
    r.code = m_code->text().trimmed();
    r.description = m_description->text();
    r.surchargeCategory = m_sortCategory->text();
    r.materialCategory = m_category->currentText();
    r.displayCategory = m_displayCategory->text();
    r.supplierCode = m_supplierCode->text();
    r.supplierName = m_supplierName->text();
    r.materialInPieces = m_inPiece->isChecked() ? 1 : 0;
    r.quantity = qty;
    r.thickness = thickness;
    r.barLength = barLength;
    r.weightPerMetre = weight;
    r.setupCharge = setup;
    r.rollingCharge = rolling;
    r.uValueGlass = uGlass;
    r.overrideQuarterCuts = m_overrideQuarter->isChecked() ? 1 : 0;
    r.overrideCuttingOrder = m_overrideMaterial->isChecked() ? 1 : 0;
    r.unit = m_unit->currentText();
    r.costPrice = cost;
    r.markup = markup;
    r.paintSurcharge = m_colourSurcharge->isChecked() ? 1 : 0;
    r.accessory = m_accessory->isChecked() ? 1 : 0;
    r.sellingPrice = selling;
    starEmptyTexts(r);
    // Runs after the code is written, since storeColours gives code-less and offered-code colours
    // the stored code.
    storeColours();
    // The parsed selling price is applied again once the colours are stored and completed.
    setSellingPriceWithWhite(r, selling);
    r.pictureName = r.pictureName.trimmed();
    // A blank picture name is stored as "-".
    if (r.pictureName.isEmpty()) r.pictureName = QStringLiteral("-");

    // The icon file: a pasted picture always; a new material's own name
    // gets the icon shown when it has no file yet. A material without a
    // picture of its own takes one only when a picture was pasted.
    if (m_pasted && r.pictureName == QLatin1String("-")) r.pictureName = QStringLiteral("MAT") + m_key;
    const QString path = r.picturePath(m_iconFolder);
    // An empty path writes nothing. A new material whose file does not exist yet gets the icon
    // shown, and an existing one gets a file only after a paste.
    if (!path.isEmpty() && (m_pasted || (!m_existing && !QFile::exists(path)))) {
        // A failed write only warns: the record is still stored, OK still closes, and
        // writtenIconFile() stays empty.
        if (writeMaterialIcon(path, m_icon))
            m_writtenIcon = path;
        else
            platform::messageBox(QStringLiteral("The icon could not be written: ") + path, platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
    }
    return true;
}

void CMaterialDBDlg::accept() {
    // When a check fails, the dialog stays open with focus on the field at fault.
    if (!store()) return;
    QDialog::accept();
}

}  // namespace qel
