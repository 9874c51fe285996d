/*
 * Lays out two groups: an amount and a mode for the selected rows, and a read-only CSV file name
 * with an import type. OK runs accept(), which checks the row fields only when no file has been
 * picked. After OK the caller reads mode(), amount(), fileName() and importChoice().
 */
#include "data/ui/UpdateCPDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Services.h"

namespace qel {

CUpdateCPDlg::CUpdateCPDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CUpdateCPDlg"));
    setWindowTitle(QStringLiteral("Update Cost Price Dialog"));

    m_amount = new QLineEdit(QStringLiteral("0"), this);
    m_amount->setObjectName(QStringLiteral("amountEdit"));
    auto* validator = new QDoubleValidator(this);
    validator->setLocale(QLocale::c());
    m_amount->setValidator(validator);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("modeCombo"));
    m_mode->addItems({QStringLiteral("Percent"), QStringLiteral("Value"), QStringLiteral("Swap")});
    m_mode->setCurrentIndex(-1);  // no mode until one is chosen

    auto* rowsBox = new QGroupBox(QStringLiteral("Update Selected by rows :"), this);
    auto* rowsForm = new QFormLayout(rowsBox);
    rowsForm->addRow(QStringLiteral("&Amount"), m_amount);
    rowsForm->addRow(QStringLiteral("&Mode"), m_mode);

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("fileEdit"));
    // Read-only, so only File Select fills it, and fileName() stays empty until a file is picked.
    m_file->setReadOnly(true);
    m_file->setMinimumWidth(280);
    auto* select = new QPushButton(QStringLiteral("File Select"), this);
    select->setObjectName(QStringLiteral("fileSelectButton"));
    connect(select, &QPushButton::clicked, this, &CUpdateCPDlg::selectFile);
    m_importMode = new QComboBox(this);
    m_importMode->setObjectName(QStringLiteral("importModeCombo"));
    m_importMode->addItems({QStringLiteral("ADD ALL MATERIALS"), QStringLiteral("UPDATE EXISTING MATERIALS"),
                            QStringLiteral("SHORT UPDATE (Code,CP,SP,SCode)")});
    // A picked file is imported as "ADD ALL MATERIALS" unless another type is chosen.
    m_importMode->setCurrentIndex(0);

    auto* fileBox = new QGroupBox(QStringLiteral("Update from CSV file :"), this);
    auto* fileForm = new QFormLayout(fileBox);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(select);
    fileForm->addRow(QStringLiteral("File"), fileRow);
    fileForm->addRow(QStringLiteral("Update &Type"), m_importMode);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // OK goes through the overridden accept() and its check. Cancel skips the check.
    connect(buttons, &QDialogButtonBox::accepted, this, &CUpdateCPDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rowsBox);
    layout->addWidget(fileBox);
    layout->addStretch();
    layout->addWidget(buttons);
}

PriceUpdateMode CUpdateCPDlg::mode() const { return priceUpdateModeFromChoice(m_mode->currentText()); }

// Text that does not parse, such as "-", gives 0.0, which accept() treats as no amount.
double CUpdateCPDlg::amount() const { return m_amount->text().trimmed().toDouble(); }

QString CUpdateCPDlg::fileName() const { return m_file->text(); }

QString CUpdateCPDlg::importChoice() const { return m_importMode->currentText(); }

void CUpdateCPDlg::selectFile() {
    const QString file =
        platform::pickers().openFile(QStringLiteral("File Select"), QString(), QStringLiteral("CSV Files (*.csv)"));
    // A cancelled picker returns an empty name, so the previous file is kept.
    if (!file.isEmpty()) m_file->setText(file);
}

void CUpdateCPDlg::accept() {
    // number starts true so an empty amount does not count as unparsable. It is then refused only
    // by the zero-amount test.
    bool number = true;
    const QString amountText = m_amount->text().trimmed();
    if (!amountText.isEmpty()) amountText.toDouble(&number);
    // Without a file, the rows need a mode, and an amount unless they swap.
    const PriceUpdateMode m = mode();
    // Examples with no file: Swap with an empty amount passes. Percent with "0" is refused. Value
    // with "5" passes. Value with "1e" fails to parse and is refused. With a file picked, every
    // row value passes.
    if (fileName().isEmpty() &&
        (!number || m == PriceUpdateMode::None || (amount() == 0.0 && m != PriceUpdateMode::Swap))) {
        platform::messageBox(QStringLiteral("Please check your values. !!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        // Returning without QDialog::accept() leaves the dialog open so the values can be
        // corrected.
        return;
    }
    QDialog::accept();
}

}  // namespace qel
