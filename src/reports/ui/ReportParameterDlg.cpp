/*
 * Builds and runs the Report Parameters form. The constructor creates the combos, check boxes and
 * edits, opens those the mode allows, loads the stored or default parameters and records what the
 * form then shows as m_loaded. Signals from the customer type, dual colour, override and colour
 * controls keep the four price adjustments and the paint edits in step while the user edits. On
 * OK, accept() validates the fields in order, and only when every check passes does it read the
 * form into m_edited and close. load() and read() convert between ReportParameters and the
 * controls; the two report flags never pass through a control and are carried across in m_loaded.
 */
#include "reports/ui/ReportParameterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "platform/CLocale.h"
#include "platform/Services.h"

namespace qel {
namespace {

// These are the exact texts the yes/no combos hold. The colour handlers compare against kRal with
// ==, so only that spelling opens the paint edits.
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");
const QString kRal = QStringLiteral("RAL");
// Appended after the caller's customer types as the last entry of the customer type combo.
const QString kNoType = QStringLiteral("-");

QComboBox* combo(QWidget* parent, const char* name, const QStringList& entries, bool editable = false) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(entries);
    c->setEditable(editable);
    // The 0 to 100 lists have 101 entries, so their drop-downs scroll after 20.
    c->setMaxVisibleItems(20);
    return c;
}

// A drop-down shows a stored text when it is one of its entries, otherwise
// no selection (and stores an empty text back).
void showText(QComboBox* c, const QString& text) {
    if (c->isEditable()) {
        // findText gives -1 for a text that is not in the list, which clears the index.
        // setEditText then puts the text back in the field, so an editable combo keeps any stored
        // text, such as a discount of "12.5".
        c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
        c->setEditText(text);
        return;
    }
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
}

QString textOf(const QComboBox* c) { return c->currentText(); }

// Entries "0" to "100" for the editable discount and price percent combos. The user may still type
// other text, which accept checks.
QStringList zeroToHundred() {
    QStringList out;
    for (int i = 0; i <= 100; ++i) out << QString::number(i);
    return out;
}

bool plainNumber(const QString& text, double& value) {
    // Accepts an optional sign and decimal digits with at most one point, with blanks around them.
    // " -3.5 ", "12." and ".5" pass, while "1e3", "." and "1,5" fail. readNumber runs only on a
    // match.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!re.match(text).hasMatch()) return false;
    value = readNumber(text);
    return true;
}

}  // namespace

CReportParameterDlg::CReportParameterDlg(const ReportParameters* stored, QList<CustomerTypeAdjustments> customerTypes,
                                         const QStringList& colourNames, ParameterMode mode, QWidget* parent)
    : QDialog(parent), m_types(std::move(customerTypes)), m_mode(mode) {
    setWindowTitle(QStringLiteral("Report Parameters"));
    setObjectName(QStringLiteral("CReportParameterDlg"));
    const QStringList adjustments = adjustmentEntries();
    QStringList typeNames;
    for (const CustomerTypeAdjustments& t : m_types) typeNames << t.name;
    typeNames << kNoType;

    m_quarterCut = combo(this, "quarterCutCombo", {kYes, kNo});
    m_dualColour = combo(this, "dualColourCombo", {kYes, kNo});
    m_discount = combo(this, "discountCombo", zeroToHundred(), true);
    m_lengthAdj = combo(this, "lengthAdjCombo", adjustments);
    m_supplierCode = combo(this, "supplierCodeCombo", {kNo, kYes});
    m_pieceAdj = combo(this, "pieceAdjCombo", adjustments);
    m_labourAdj = combo(this, "labourAdjCombo", adjustments);
    m_glassAdj = combo(this, "glassAdjCombo", adjustments);
    m_customerType = combo(this, "customerTypeCombo", typeNames);
    m_pricePercent = combo(this, "pricePercentCombo", zeroToHundred(), true);
    m_colour = combo(this, "colourCombo", colourNames);
    m_replacement = combo(this, "replacementCombo", {kYes, kNo});
    m_override = new QCheckBox(QStringLiteral("Colour Override"), this);
    m_override->setObjectName(QStringLiteral("colourOverrideCheck"));
    m_filtering = new QCheckBox(QStringLiteral("Quotation Filtering"), this);
    m_filtering->setObjectName(QStringLiteral("quotationFilteringCheck"));
    m_minPaint = new QLineEdit(this);
    m_minPaint->setObjectName(QStringLiteral("minPaintEdit"));
    m_paintFraction = new QLineEdit(this);
    m_paintFraction->setObjectName(QStringLiteral("paintFractionEdit"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Do you want to Quarter Cut the lengths (0.25 and 0.5 lengths)???"), m_quarterCut);
    form->addRow(QStringLiteral("Dual Colour ?"), m_dualColour);
    form->addRow(QStringLiteral("Additional Discount (%) :"), m_discount);
    form->addRow(QStringLiteral("Adjustment Length Price (%) :"), m_lengthAdj);
    form->addRow(QStringLiteral("Do you want to use Supplier Code ???"), m_supplierCode);
    form->addRow(QStringLiteral("Adjustment Piece Price (%) :"), m_pieceAdj);
    form->addRow(QStringLiteral("Adjustment Labour Price (%) :"), m_labourAdj);
    form->addRow(QStringLiteral("Adjustment Glass Price (%) :"), m_glassAdj);
    form->addRow(QStringLiteral("Customer Type Select ?"), m_customerType);
    form->addRow(QStringLiteral("Price % (+) :"), m_pricePercent);
    form->addRow(m_override);
    form->addRow(QStringLiteral("Colour : "), m_colour);
    form->addRow(QStringLiteral("Min Paint + Handling Charge :"), m_minPaint);
    form->addRow(QStringLiteral("Paint Fraction applied :"), m_paintFraction);
    form->addRow(QStringLiteral("Replacement Material ?"), m_replacement);
    form->addRow(m_filtering);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CReportParameterDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Controls that start disabled; the mode and the colour choices open them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_supplierCode, m_filtering, m_pricePercent, m_colour,
                                                      m_minPaint, m_paintFraction})
        w->setEnabled(false);
    // The mode then opens extra controls. Lock instead disables nine cutting and pricing controls,
    // two of which are already off.
    switch (m_mode) {
    case ParameterMode::Quotation:
        m_supplierCode->setEnabled(true);
        m_filtering->setEnabled(true);
        break;
    case ParameterMode::Price: m_pricePercent->setEnabled(true); break;
    case ParameterMode::Lock:
        for (QWidget* w : std::initializer_list<QWidget*>{m_quarterCut, m_discount, m_customerType, m_supplierCode,
                                                          m_pricePercent, m_lengthAdj, m_pieceAdj, m_labourAdj,
                                                          m_glassAdj})
            w->setEnabled(false);
        break;
    case ParameterMode::None: break;
    }

    // Without stored values the form starts from a default-constructed ReportParameters.
    ReportParameters start = stored ? *stored : ReportParameters{};
    if (!stored) {
        // The two report flags are the caller's mode until the order keeps its own.
        start.reportFlag1 = m_mode == ParameterMode::Quotation ? 1 : 0;
        start.reportFlag2 = m_mode == ParameterMode::Price ? 1 : 0;
    }
    load(start);
    // The colour combo opens at start only for a stored override. The paint edits then open only
    // if the stored colour is kRal.
    if (stored && stored->colourOverride) {
        m_colour->setEnabled(true);
        paintEditsForColour();
    }
    // Without reset, the adjustments switch to the shown customer type's values when a type of
    // that name exists; otherwise they keep what load showed.
    keepComboSettings(false);
    // m_loaded records what the form shows now, not the stored values: a text missing from a
    // non-editable combo comes back empty. read() copies the flags from m_loaded, which is still
    // default here, so the two lines below set them.
    m_loaded = read();
    // Fields the dialog does not show keep their loaded values, also on OK.
    m_loaded.reportFlag1 = start.reportFlag1;
    m_loaded.reportFlag2 = start.reportFlag2;

    // Choosing a customer type resets the four adjustments to that type, or to "+000" when none
    // has that name. For example, kNoType gets "+000" unless a type bears that name.
    connect(m_customerType, &QComboBox::activated, this, [this] { keepComboSettings(true); });
    connect(m_dualColour, &QComboBox::activated, this, [this] {
        // YES picks RAL and ticks the override; NO picks White and clears it. applyOverride then
        // opens or closes the colour and paint controls and resets the adjustments.
        const bool dual = m_dualColour->currentText() == kYes;
        showText(m_colour, dual ? kRal : QStringLiteral("White"));
        m_override->setChecked(dual);
        applyOverride();
    });
    connect(m_override, &QCheckBox::clicked, this, [this] { applyOverride(); });
    // Picking a colour reopens the paint edits only for kRal, and it also resets the adjustments.
    connect(m_colour, &QComboBox::activated, this, [this] {
        paintEditsForColour();
        keepComboSettings(true);
    });
}

void CReportParameterDlg::load(const ReportParameters& p) {
    showText(m_quarterCut, p.quarterCut);
    showText(m_dualColour, p.dualColour);
    showText(m_discount, p.additionalDiscount);
    // Stored adjustments go through adjustmentEntry before display; read() stores the combo text
    // back as shown.
    showText(m_lengthAdj, adjustmentEntry(p.lengthPriceAdjustment));
    showText(m_supplierCode, p.useSupplierCode);
    showText(m_pieceAdj, adjustmentEntry(p.piecePriceAdjustment));
    showText(m_labourAdj, adjustmentEntry(p.labourPriceAdjustment));
    showText(m_glassAdj, adjustmentEntry(p.glassPriceAdjustment));
    showText(m_customerType, p.customerType);
    showText(m_pricePercent, p.pricePercent);
    showText(m_colour, p.overallColour);
    showText(m_replacement, p.replacementMaterial);
    m_override->setChecked(p.colourOverride != 0);
    m_filtering->setChecked(p.quotationFiltering != 0);
    m_minPaint->setText(QString::number(p.minimumPaintCharge));
    m_paintFraction->setText(QString::number(p.paintFractionApplied));
}

ReportParameters CReportParameterDlg::read() const {
    ReportParameters p;
    p.quarterCut = textOf(m_quarterCut);
    p.dualColour = textOf(m_dualColour);
    // Only the two editable combos are trimmed, since a typed number may carry blanks.
    p.additionalDiscount = textOf(m_discount).trimmed();
    p.lengthPriceAdjustment = textOf(m_lengthAdj);
    p.useSupplierCode = textOf(m_supplierCode);
    p.piecePriceAdjustment = textOf(m_pieceAdj);
    p.labourPriceAdjustment = textOf(m_labourAdj);
    p.glassPriceAdjustment = textOf(m_glassAdj);
    p.customerType = textOf(m_customerType);
    p.pricePercent = textOf(m_pricePercent).trimmed();
    p.overallColour = textOf(m_colour);
    p.replacementMaterial = textOf(m_replacement);
    p.reportFlag1 = m_loaded.reportFlag1;
    p.reportFlag2 = m_loaded.reportFlag2;
    p.colourOverride = m_override->isChecked() ? 1 : 0;
    p.quotationFiltering = m_filtering->isChecked() ? 1 : 0;
    double v = 0;
    // A text that is not a plain number reads as 0.0, for example "abc" or an empty edit. accept
    // rejects such text before it reads m_edited.
    p.minimumPaintCharge = plainNumber(m_minPaint->text(), v) ? v : 0.0;
    p.paintFractionApplied = plainNumber(m_paintFraction->text(), v) ? v : 0.0;
    return p;
}

// The four adjustments follow the chosen customer type; with reset they
// start from "+000" when no type of that name exists.
void CReportParameterDlg::keepComboSettings(bool reset) {
    QString length = textOf(m_lengthAdj), piece = textOf(m_pieceAdj), labour = textOf(m_labourAdj),
            glass = textOf(m_glassAdj);
    // With reset and customer type "X" missing from m_types, all four become "+000". If "X" exists
    // with length "+005", length becomes "+005" either way.
    if (reset) length = piece = labour = glass = QStringLiteral("+000");
    const QString chosen = textOf(m_customerType);
    // The first type whose name matches exactly wins.
    for (const CustomerTypeAdjustments& t : m_types) {
        if (t.name != chosen) continue;
        length = t.length;
        piece = t.piece;
        labour = t.labour;
        glass = t.glass;
        break;
    }
    showText(m_lengthAdj, adjustmentEntry(length));
    showText(m_pieceAdj, adjustmentEntry(piece));
    showText(m_labourAdj, adjustmentEntry(labour));
    showText(m_glassAdj, adjustmentEntry(glass));
}

void CReportParameterDlg::applyOverride() {
    if (m_override->isChecked()) {
        m_colour->setEnabled(true);
        // An empty colour becomes White. That happens when the colour list lacks the stored name.
        if (textOf(m_colour).isEmpty()) showText(m_colour, QStringLiteral("White"));
        paintEditsForColour();
    } else {
        m_colour->setEnabled(false);
        m_minPaint->setEnabled(false);
        m_paintFraction->setEnabled(false);
    }
    // Every change of the override resets the adjustments to the chosen type, or to "+000".
    keepComboSettings(true);
}

void CReportParameterDlg::paintEditsForColour() {
    const bool ral = textOf(m_colour) == kRal;
    m_minPaint->setEnabled(ral);
    m_paintFraction->setEnabled(ral);
}

bool CReportParameterDlg::check(QWidget* control, const QString& problem) {
    // An empty problem text means the value passed; otherwise the warning is shown and focus moves
    // to the control.
    if (problem.isEmpty()) return true;
    platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    control->setFocus();
    return false;
}

void CReportParameterDlg::accept() {
    double v = 0;
    // v is shared with the caller's scope. For example, "1500" against 0..1000 yields "Enter a
    // number between 0 and 1000."
    auto range = [&](QLineEdit* edit, double low, double high) {
        if (plainNumber(edit->text(), v) && v >= low && v <= high) return QString();
        return QStringLiteral("Enter a number between %1 and %2.").arg(low).arg(high);
    };
    // The checks run in this order and stop at the first problem. The paint edits are checked in
    // every mode, whether enabled or not.
    if (!check(m_minPaint, range(m_minPaint, 0, 1000))) return;
    if (!check(m_paintFraction, range(m_paintFraction, 0, 100))) return;
    // Discount, price percent and the adjustments are checked only when enabled, so Lock mode
    // skips them.
    if (m_discount->isEnabled() && !check(m_discount, discountProblem(m_discount->currentText()))) return;
    if (m_pricePercent->isEnabled() && !check(m_pricePercent, pricePercentProblem(m_pricePercent->currentText())))
        return;
    const std::pair<QComboBox*, const char*> adjustments[] = {
        {m_lengthAdj, "Adjustment Length Price (%)"},
        {m_pieceAdj, "Adjustment Piece Price (%)"},
        {m_labourAdj, "Adjustment Labour Price (%)"},
        {m_glassAdj, "Adjustment Glass Price (%)"},
    };
    for (const auto& [c, caption] : adjustments)
        if (c->isEnabled() && !check(c, adjustmentProblem(QString::fromLatin1(caption), c->currentText()))) return;
    // m_edited is filled only here, after every check passed. values() returns it only for an
    // accepted dialog.
    m_edited = read();
    QDialog::accept();
}

}  // namespace qel
