#pragma once
#include <QDialog>
#include <QString>

#include "data/DialogRules.h"

class QLineEdit;
class QPlainTextEdit;
class QTreeView;

namespace qel {

class CCompanyDoc;
template <class Row>
class RowListModel;

// "Customer Database Dialog.": one customer's texts. OK needs name,
// address, telephone and reference ("Fields Incomplete.!!!" otherwise, the
// dialog stays open); the notes may be empty.
class CCustDBDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCustDBDlg(const CustomerFields& fields, QWidget* parent = nullptr);
    // The texts as edited, line breaks as CR LF.
    CustomerFields fields() const;
    void accept() override;

private:
    QLineEdit* m_name;
    QPlainTextEdit* m_address;
    QLineEdit* m_telephone;
    QPlainTextEdit* m_notes;
    QLineEdit* m_reference;
};

// "View Customer Dialog": the customers of the company file; adds, edits and
// deletes them in place. "&Close" is OK (the caller then writes the file).
class CViewCustomerDlg : public QDialog {
    Q_OBJECT
public:
    explicit CViewCustomerDlg(CCompanyDoc& company, QWidget* parent = nullptr);

    void refill();
    void onAdd();
    void onView();
    void onDelete();

    struct Row {
        QString number;
        QString name, address, telephone, notes;
    };

private:
    QString selectedNumber() const;

    CCompanyDoc& m_company;
    QTreeView* m_list;
    RowListModel<Row>* m_model;
};

// "Company Information": the five company texts.
struct CompanyInfo {
    QString name;
    QString address;  // CR LF line breaks
    QString telephone;
    QString fax;
    QString email;
};

class CCompanyInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCompanyInfoDlg(const CompanyInfo& info, QWidget* parent = nullptr);
    CompanyInfo info() const;

private:
    QLineEdit* m_name;
    QPlainTextEdit* m_address;
    QLineEdit* m_telephone;
    QLineEdit* m_fax;
    QLineEdit* m_email;
};

}  // namespace qel
