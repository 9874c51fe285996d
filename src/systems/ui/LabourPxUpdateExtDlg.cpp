/*
 * Dialog that edits up to kMaxLabourPrices labour prices for one kind. The constructor builds a
 * label and an edit for every slot but shows only as many as labourLabels(kind) holds. accept
 * validates the shown slots before storing them in m_prices. Whole-number kinds display and read
 * integers; other kinds use two decimals.
 */
#include "systems/ui/LabourPxUpdateExtDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Services.h"

namespace qel::systems {

namespace {
// The cast cuts whole numbers toward zero, so 12.7 shows as 12; otherwise 12.7 shows as 12.70.
QString priceText(double v, bool whole) {
    return whole ? QString::number(static_cast<long long>(v)) : QString::number(v, 'f', 2);
}
}  // namespace

CLabourPxUpdateExtDlg::CLabourPxUpdateExtDlg(int kind, const std::vector<double>& prices, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_prices(kMaxLabourPrices, 0.0) {
    setObjectName(QStringLiteral("CLabourPxUpdateExtDlg"));
    setWindowTitle(QStringLiteral("Labour Price Update Dialog"));
    const QStringList& labels = labourLabels(kind);
    const bool whole = labourWholeNumbers(kind);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (int i = 0; i < kMaxLabourPrices; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("labourLabel%1").arg(i + 1));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("labourEdit%1").arg(i + 1));
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(110);
        label->setBuddy(edit);
        // Slots past the kind's labels are still created, but they are hidden, left out of the
        // form and hold 0. A prices vector shorter than the labels leaves the remaining edits at
        // 0.
        const bool shown = i < labels.size();
        if (shown) {
            label->setText(labels[i]);
            edit->setText(priceText(i < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(i)] : 0.0,
                                    whole));
            form->addRow(label, edit);
        } else {
            edit->setText(QStringLiteral("0"));
            label->hide();
            edit->hide();
        }
        m_labels[static_cast<std::size_t>(i)] = label;
        m_edits[static_cast<std::size_t>(i)] = edit;
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // OK goes to the override, so invalid input keeps the dialog open; Cancel closes without
    // touching m_prices.
    connect(box, &QDialogButtonBox::accepted, this, &CLabourPxUpdateExtDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

int CLabourPxUpdateExtDlg::visibleCount() const { return static_cast<int>(labourLabels(m_kind).size()); }

void CLabourPxUpdateExtDlg::accept() {
    const bool whole = labourWholeNumbers(m_kind);
    std::vector<double> read(kMaxLabourPrices, 0.0);
    // Only the shown slots are read; hidden ones stay 0 in the result.
    for (int i = 0; i < visibleCount(); ++i) {
        QLineEdit* edit = m_edits[static_cast<std::size_t>(i)];
        const QString text = edit->text().trimmed();
        bool ok = false;
        double v = 0.0;
        // An empty field counts as 0. In whole-number mode, text such as 12.5 fails toInt and is
        // rejected.
        if (text.isEmpty()) {
            ok = true;
        } else if (whole) {
            v = static_cast<double>(text.toInt(&ok));
        } else {
            v = text.toDouble(&ok);
        }
        // On the first bad field the dialog warns, then focuses and selects that field. It returns
        // before m_prices is replaced, so fields that were already valid are not stored either.
        if (!ok) {
            const QString what = labourLabels(m_kind)[i].chopped(3);  // without " : "
            platform::messageBox(whole ? QStringLiteral("%1 must be a whole number.!!").arg(what)
                                       : QStringLiteral("%1 must be a number.!!").arg(what),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            edit->setFocus();
            edit->selectAll();
            return;
        }
        read[static_cast<std::size_t>(i)] = v;
    }
    m_prices = std::move(read);
    QDialog::accept();
}

}  // namespace qel::systems
