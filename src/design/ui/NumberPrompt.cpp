/*
 * A modal prompt for one whole number, shown with a caption and a label. Without setBounds the
 * spin box allows -1 to 100 and starts at 0. askNumber sets the caption, label, bounds and start
 * value before showing the dialog, and returns the value only when the dialog is accepted.
 */
#include "design/ui/NumberPrompt.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ui/WidgetServices.h"

namespace qel {

CColourSurchargeDlg::CColourSurchargeDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("numberPrompt"));
    setWindowTitle(QStringLiteral("Surcharge"));
    m_label = new QLabel(QStringLiteral("Insert Colour Surcharge (PERCENT) : "), this);
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("numberEdit"));
    // This range applies only when a caller uses the dialog without setBounds.
    m_number->setRange(-1, 100);
    m_number->setValue(0);
    m_label->setBuddy(m_number);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_number, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CColourSurchargeDlg::setLabel(const QString& label) { m_label->setText(label); }
void CColourSurchargeDlg::setBounds(int lower, int upper) { m_number->setRange(lower, upper); }
void CColourSurchargeDlg::setValue(int value) { m_number->setValue(value); }
int CColourSurchargeDlg::value() const { return m_number->value(); }

std::optional<int> askNumber(QWidget* parent, const QString& caption, const QString& label, int lower, int upper,
                             int start) {
    CColourSurchargeDlg dlg(parent);
    dlg.setCaption(caption);
    dlg.setLabel(label);
    // Bounds must be set before the value, because QSpinBox clamps setValue to its current range.
    // For example, a start of 150 with bounds of 0 to 999 would become 100 if it were set against
    // the default range.
    dlg.setBounds(lower, upper);
    dlg.setValue(start);
    // Any result other than Accepted, Cancel included, gives no number.
    if (platform::runModal(dlg) != QDialog::Accepted) return std::nullopt;
    return dlg.value();
}

}  // namespace qel
