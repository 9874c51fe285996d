#pragma once
#include <QDialog>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

#include "data/MaterialObject.h"
#include "data/ui/MatColourDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qel {

// "Material Database Dialog": edits one material. OK writes every value
// into the record (and the icon file when a picture was pasted); Cancel
// leaves the record and the icon as they were. The colours edited in the
// colour editor it opens are stored with the record on OK, never before.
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
    // The colour editor on the colours as they will be stored; a material
    // without colours is offered the defaults in the code, description and
    // price typed so far.
    void editColours();

private:
    void load();
    bool store();
    void setKind(bool inPieces, bool clearValues);
    void categoryChanged();
    void calculateSellingPrice();
    void pasteFromClipboard();
    void storeColours();

    CMaterialObject& m_record;
    QString m_key;
    bool m_existing;
    QString m_iconFolder;
    QImage m_icon;
    bool m_pasted = false;
    QString m_writtenIcon;
    // Colours accepted in the colour editor, stored on OK; the code typed
    // when they were offered (defaults made with it follow a later change).
    std::optional<std::vector<ColourRow>> m_colourRows;
    QString m_colourCodeOffered;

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
