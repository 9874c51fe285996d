#pragma once
#include <QDialog>
#include <QString>

#include <vector>

#include "data/MaterialObject.h"

class QLineEdit;
class QTreeView;

namespace qel {

template <class Row>
class RowListEditor;

// One colour as the list holds it, its price kept exactly.
struct ColourRow {
    QString name, code, description;
    double sellingPrice = 0.0;
};

// The rows of a material's colours in key order; a material without
// colours gets the seven defaults in its code, description and price, as
// rows only: nothing is added to the material.
std::vector<ColourRow> colourRowsOf(const CMaterialObject& material);
// The rows become the material's colours "1" to "n".
void storeColourRows(const std::vector<ColourRow>& rows, CMaterialObject& material);

// "Material Colour Dialog": the colour variants of one material. OK
// stores the rows as the material's colours "1" to "n"; Cancel leaves the
// material as it was.
class CMatColourDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMatColourDlg(CMaterialObject& material, QWidget* parent = nullptr);
    // Rows the caller stores itself (the material editor keeps them until
    // its own OK); OK here only keeps the rows.
    explicit CMatColourDlg(std::vector<ColourRow> rows, QWidget* parent = nullptr);

    const std::vector<ColourRow>& rows() const;
    void accept() override;

private:
    void build(std::vector<ColourRow> rows);
    void addColour();

    CMaterialObject* m_material = nullptr;
    QTreeView* m_list;
    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_description;
    QLineEdit* m_price;
    RowListEditor<ColourRow>* m_rows;
};

}  // namespace qel
