#pragma once
#include <map>
#include <QDialog>

#include <vector>

#include "orders/OrderItems.h"

class QLabel;
class QPushButton;
class QTableView;

namespace qel::shell {
class Workspace;
}

namespace qel::orders {

class OrderManagement;

// "View Order Dialog": the items of the current order. Whenever it closes
// ("Save && Close", Esc, the window's close) the order file is written at
// once; a failed write says so and the data stays in memory.
class CViewOrderDlg : public QDialog {
    Q_OBJECT
public:
    CViewOrderDlg(shell::Workspace& workspace, OrderManagement& orders, QWidget* parent = nullptr);

    // "Load the Order First.!!!" when no order is current, or the listing
    // of its items was cancelled: the dialog then closes at once (writing
    // the order file).
    bool checkOnOpen();
    const std::vector<ItemRow>& rows() const { return m_rows; }
    void selectRow(int row);
    void done(int result) override;

private:
    COrderObject* order() const;
    void initializeReport();
    void updateButtons();
    int selectedRow() const;
    void selectLastOf(ItemFamily family);
    void addFromLibrary();
    void addDoor();
    void addFamilyItem(ItemFamily family);
    void view();
    void copy();
    void remove();
    void orderNotes();
    void additionalMaterials();
    void externalMaterials();
    void sendToSwitch();

    shell::Workspace& m_ws;
    OrderManagement& m_orders;
    QString m_orderNumber;
    QString m_firstDesignKey;
    bool m_doorEditing = false;
    bool m_written = false;
    bool m_listCancelled = false;
    std::vector<ItemRow> m_rows;
    QTableView* m_list;
    class RowsModel;
    RowsModel* m_model;
    QPushButton* m_addLib;
    QPushButton* m_addDoor;
    std::map<ItemFamily, QPushButton*> m_addFamily;
    QPushButton* m_view;
    QPushButton* m_copy;
    QPushButton* m_delete;
    QPushButton* m_notes;
    QPushButton* m_addMaterial;
    QPushButton* m_extMaterial;
    QPushButton* m_send;
};

}  // namespace qel::orders
