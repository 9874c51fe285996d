#pragma once
#include <QDialog>
#include <QImage>
#include <QString>

#include "data/MaterialObject.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qel {

// "Material Database Dialog": edits one material. OK writes every value
// into the record (and the icon file when a picture was pasted); Cancel
// leaves the record and the icon as they were. The colour editor it opens
// works on the record itself.
class CMaterialDBDlg : public QDialog {
    Q_OBJECT
public:
    // key: the material's number (a new material's number to be). existing:
    // the code cannot be changed. iconFolder: where the icon file lives.
    CMaterialDBDlg(CMaterialObject& record, const QString& key, bool existing, const QString& iconFolder,
                   QWidget* parent = nullptr);

    // A picture as if pasted from the clipboard: fitted into 32 x 32 and
    // shown; written on OK.
    void pasteImage(const QImage& picture);
    const QImage& icon() const { return m_icon; }
    // The icon file OK wrote, or empty.
    const QString& writtenIconFile() const { return m_writtenIcon; }

    void accept() override;

private:
    void load();
    bool store();
    void setKind(bool inPieces, bool clearValues);
    void categoryChanged();
    void calculateSellingPrice();
    void pasteFromClipboard();
    void editColours();

    CMaterialObject& m_record;
    QString m_key;
    bool m_existing;
    QString m_iconFolder;
    QImage m_icon;
    bool m_pasted = false;
    QString m_writtenIcon;

    QLabel* m_iconLabel;
    QLineEdit* m_code;
    QLineEdit* m_description;
    QLineEdit* m_sortCategory;
    QComboBox* m_category;
    QLineEdit* m_displayCategory;
    QLineEdit* m_supplierCode;
    QLineEdit* m_supplierName;
    QRadioButton* m_inLength;
    QRadioButton* m_inPiece;
    QLineEdit* m_qty;
    QLineEdit* m_thickness;
    QLineEdit* m_barLength;
    QLineEdit* m_weight;
    QLineEdit* m_setupCharge;
    QLineEdit* m_rollingCharge;
    QLineEdit* m_uGlass;
    QCheckBox* m_overrideQuarter;
    QCheckBox* m_overrideMaterial;
    QComboBox* m_unit;
    QLineEdit* m_costPrice;
    QLineEdit* m_markup;
    QLineEdit* m_sellingPrice;
    QCheckBox* m_colourSurcharge;
    QCheckBox* m_accessory;
};

}  // namespace qel
