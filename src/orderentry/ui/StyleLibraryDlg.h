#pragma once
#include <QDialog>

#include <array>

#include "orderentry/StyleLibrary.h"

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace qel::orderentry {

// The style library of one family: sections and codes on the left, six
// picture buttons on the right; a click on a picture returns its code after
// the family's check.
class CStyleLibraryDlg : public QDialog {
public:
    CStyleLibraryDlg(orders::ItemFamily family, const CSystemDoc* systems, QWidget* parent = nullptr);

    QString chosenStyle() const { return m_code; }
    // The codes on show, in button order.
    QStringList shownCodes() const;

private:
    void selectionChanged();
    void showEntries();
    void next();
    void pictureClicked(int button);

    const StyleLibraryFamily& m_family;
    const CSystemDoc* m_systems;
    QTreeWidget* m_tree;
    std::array<QToolButton*, 6> m_buttons{};
    QPushButton* m_next;
    QStringList m_shown;
    QString m_shownSection;
    QString m_code;
};

class CFoldingDoorLibraryDlg : public CStyleLibraryDlg {
public:
    explicit CFoldingDoorLibraryDlg(const CSystemDoc* systems, QWidget* parent = nullptr)
        : CStyleLibraryDlg(orders::ItemFamily::FoldingDoor, systems, parent) {}
};
class CSecGlzLibraryDlg : public CStyleLibraryDlg {
public:
    explicit CSecGlzLibraryDlg(const CSystemDoc* systems, QWidget* parent = nullptr)
        : CStyleLibraryDlg(orders::ItemFamily::HorizontalSlider, systems, parent) {}
};
class CPatioLibraryDlg : public CStyleLibraryDlg {
public:
    explicit CPatioLibraryDlg(const CSystemDoc* systems, QWidget* parent = nullptr)
        : CStyleLibraryDlg(orders::ItemFamily::Patio, systems, parent) {}
};

}  // namespace qel::orderentry
