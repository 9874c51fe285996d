/*
 * Shows one family's style library as a tree of sections and their style codes, beside six picture
 * buttons. Choosing a tree node schedules showEntries, which fills the buttons with up to six
 * codes, starting at the current code in its section. Next moves the current node one step on,
 * which runs the same path again. A clicked button's label, minus the family prefix, is the code
 * that is checked and then kept as chosenStyle before the dialog is accepted.
 */
#include "orderentry/ui/StyleLibraryDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Services.h"

namespace qel::orderentry {

namespace {
constexpr int kSelectionTimer = 50;
}

CStyleLibraryDlg::CStyleLibraryDlg(orders::ItemFamily family, const CSystemDoc* systems, QWidget* parent)
    : QDialog(parent), m_family(*styleLibraryFamily(family)), m_systems(systems) {
    setWindowTitle(m_family.title);
    setObjectName(QStringLiteral("styleLibraryDlg"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("styleTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(180);
    for (const StyleSection& s : styleLibrarySections(family, systems)) {
        auto* section = new QTreeWidgetItem(m_tree, {s.name});
        for (const QString& c : s.codes) new QTreeWidgetItem(section, {c});
    }

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // The six buttons sit three to a row, so index 4 lands at row 1, column 1; all start hidden
    // until showEntries gives them a code.
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("styleButton%1").arg(i + 1));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(220, 140));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setMinimumSize(230, 180);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, i] { pictureClicked(i); });
        grid->addWidget(b, i / 3, i % 3);
        m_buttons[std::size_t(i)] = b;
    }

    m_next = new QPushButton(QStringLiteral("Next >>"), this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    connect(m_next, &QPushButton::clicked, this, &CStyleLibraryDlg::next);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    box->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    box->addButton(m_next, QDialogButtonBox::ActionRole);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addLayout(grid, 1);
    right->addWidget(box);
    auto* main = new QHBoxLayout(this);
    main->addWidget(m_tree);
    main->addLayout(right, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CStyleLibraryDlg::selectionChanged);
    setTabOrder(m_tree, m_next);
    resize(960, 520);
}

QStringList CStyleLibraryDlg::shownCodes() const { return m_shown; }

void CStyleLibraryDlg::selectionChanged() {
    // The buttons are not refilled inside the signal; showEntries runs later from the platform
    // timer service and reads whatever node is current by then.
    platform::timers().start(this, kSelectionTimer, 1, [this] { showEntries(); });
}

void CStyleLibraryDlg::showEntries() {
    QTreeWidgetItem* item = m_tree->currentItem();
    // Choosing a section name itself picks its first code; an empty section leaves item null, so
    // every button is hidden.
    if (item && !item->parent() && isSectionName(item->text(0))) item = item->child(0);
    m_shown.clear();
    m_shownSection.clear();
    if (item && item->parent()) {
        QTreeWidgetItem* parent = item->parent();
        m_shownSection = parent->text(0);
        // With codes A to H in a section and C current, the buttons get C, D, E, F, G and H; with
        // G current, only G and H are shown and the other four buttons are hidden.
        for (int i = parent->indexOfChild(item); i < parent->childCount() && m_shown.size() < 6; ++i)
            m_shown << parent->child(i)->text(0);
        // Moving the current node from a section to its first code raises currentItemChanged
        // again, which schedules one more identical refill.
        if (m_tree->currentItem() != item) m_tree->setCurrentItem(item);
    }
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        QToolButton* b = m_buttons[std::size_t(i)];
        if (i < m_shown.size()) {
            b->setText(m_family.labelPrefix + m_shown[i]);
            b->setIcon(QPixmap::fromImage(styleLibraryPicture(m_family.family, m_shown[i])));
            b->show();
        } else {
            b->hide();
        }
    }
}

void CStyleLibraryDlg::next() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) return;
    QTreeWidgetItem* parent = item->parent();
    // Steps one sibling on, not one page of six, and stays put on the last; a top-level node steps
    // among the sections.
    const int index = parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    if (index + 1 < count) m_tree->setCurrentItem(parent ? parent->child(index + 1) : m_tree->topLevelItem(index + 1));
}

void CStyleLibraryDlg::pictureClicked(int button) {
    const QString label = m_buttons[std::size_t(button)]->text();
    // The code is recovered from the button text, so this relies on the label being labelPrefix
    // followed by the code, as showEntries sets it.
    const QString code = label.mid(m_family.labelPrefix.size());
    const StyleCodeCheck check = checkStyleCode(m_family.family, code, m_shownSection, m_systems);
    using Outcome = StyleCodeCheck::Outcome;
    // A refusal, or a No to the family's question, leaves the dialog open and chosenStyle
    // unchanged.
    if (check.outcome == Outcome::Refuse) {
        platform::messageBox(check.message);
        return;
    }
    if (check.outcome == Outcome::Ask && !platform::askYesNo(check.message)) return;
    m_code = code;
    accept();
}

}  // namespace qel::orderentry
