#pragma once
#include <QDialog>

#include <vector>

#include "orders/OrderManagement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace qel::orders {

// "Load Order Dialog." in its four modes: load (with copy, export, send,
// status and merge), delete, copy from an archive, archive.
class CLoadOrderDlg : public QDialog {
    Q_OBJECT
public:
    // second: the archive read from (copy-archive) or written to (archive).
    CLoadOrderDlg(OrderManagement& orders, ListMode mode, OtherOrderFile* second = nullptr,
                  QWidget* parent = nullptr);

    // The opening checks: "No Orders Present.!!" (load and delete) and the
    // archive warning (load). False: the dialog cancels itself at once.
    bool checkOnOpen();
    bool mergeChosen() const { return m_mergeChosen; }
    ListMode mode() const { return m_mode; }

    // The keys of the selected rows, in the list's order; the first of them.
    QStringList selectedKeys() const;
    QString firstSelectedKey() const;

    void accept() override;

private:
    const COrderDoc* listedDoc() const;
    void initializeReport(const QString& filter = QString());
    void showRows();
    void headerClicked(int column);
    void filterClicked();
    void copyClicked();
    void exportClicked();
    void sendClicked();
    void updateStatusClicked();
    void mergeClicked();
    // "Processing..Please Wait.!!!" painted before blocking work.
    void showProcessing(bool on);

    OrderManagement& m_orders;
    ListMode m_mode;
    OtherOrderFile* m_second;
    std::vector<OrderRow> m_rows;
    bool m_ascending = true;
    bool m_mergeChosen = false;
    QTableView* m_list;
    QStandardItemModel* m_model;
    QLineEdit* m_filter;
    QPushButton* m_filterButton;
    QPushButton* m_ok;
    QPushButton* m_copy;
    QPushButton* m_export;
    QPushButton* m_send;
    QPushButton* m_status;
    QPushButton* m_merge;
    QLabel* m_processing;
};

}  // namespace qel::orders
