#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTreeView;

namespace qel {
class CSystemDoc;
}
namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class SystemFamily;

// One tab of the browser: the systems of one family and the buttons that
// act on them. Every change goes into the system document at once and asks
// for the deferred save of the system file.
class CViewSystemPage : public QWidget {
    Q_OBJECT
public:
    CViewSystemPage(const SystemFamily& family, shell::Workspace& ws, QWidget* parent = nullptr);

    const SystemFamily& family() const { return m_family; }
    QTreeView* list() const { return m_list; }
    // Rebuilds the rows, keeping the selected keys selected.
    void refill();
    // Selects the rows of these keys (tests, and refill).
    void selectKeys(const QStringList& keys);
    QStringList selectedKeys() const;

    void onView();
    void onAdd();
    void onDelete();
    void onCopy();
    void onSetDefault();
    void onUpdateLabour();

private:
    CSystemDoc* doc() const;
    void changed();

    const SystemFamily& m_family;
    shell::Workspace& m_ws;
    QTreeView* m_list;
    QStandardItemModel* m_model;
    QPushButton* m_view;
    QPushButton* m_add;
};

// "View System Dialog": one tab per family, from the family table.
class CViewSystemSheet : public QDialog {
    Q_OBJECT
public:
    explicit CViewSystemSheet(shell::Workspace& ws, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    CViewSystemPage* page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    CViewSystemPage* page(const QString& familyCode) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::Workspace& m_ws;
    QTabWidget* m_tabs;
    std::vector<CViewSystemPage*> m_pages;
};

// Database "&System Database".
void runSystemDatabase(shell::Workspace& ws, QWidget* parent);

}  // namespace qel::systems
