/*
 * Builds the modal About box: a picture beside a bold version line and a product description, a
 * sunken rule, then a right-aligned OK button, at a fixed width of 500. OK is wired to accept, and
 * reject only shows a message, so the dialog can end only through accept.
 */
#include "app/ui/AboutDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CommandTable.h"
#include "platform/Services.h"
#include "shell/ui/Artwork.h"

namespace qel::app::ui {

QString CAboutDlg::versionText() {
    // Every dash in the version date is removed, and the product line follows after two spaces.
    return QStringLiteral("QEL2022v") + QString::fromLatin1(shell::kVersionDate).remove(QLatin1Char('-')) +
           QStringLiteral("  Windows, Doors and Shopfronts");
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About QEL2022"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(shell::ui::aboutPicture(96));
    // Keeps the picture level with the first text line when the wrapped text is taller.
    picture->setAlignment(Qt::AlignTop);

    auto* version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    // Word wrap lets the version line break within the fixed width rather than widen the dialog.
    version->setWordWrap(true);

    auto* details = new QLabel(QStringLiteral("Estimating, ordering and production paperwork for windows, "
                                              "shopfronts, doors, folding doors, sliders and patio doors."),
                               this);
    details->setWordWrap(true);
    details->setObjectName(QStringLiteral("aboutDetails"));

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    ok->setMinimumWidth(88);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(version);
    text->addSpacing(6);
    text->addWidget(details);
    // The stretch pushes both labels to the top of the column.
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(14);
    // Stretch factor 1 gives the text column all spare width; the picture keeps its own size.
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    // Only the width is fixed; the height follows the layout.
    setFixedWidth(500);
}

void CAboutDlg::reject() {
    // QDialog::reject is not called, so the dialog stays open once the message is dismissed.
    platform::messageBox(QStringLiteral("Please press OK to proceed.!!"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
}

}  // namespace qel::app::ui
