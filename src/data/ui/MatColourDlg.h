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

// "Material Colour Dialog": the colour variants of one material. OK
// stores the rows as the material's colours "1" to "n".
class CMatColourDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMatColourDlg(CMaterialObject& material, QWidget* parent = nullptr);

    const std::vector<ColourRow>& rows() const;
    void accept() override;

private:
    void addColour();

    CMaterialObject& m_material;
    QTreeView* m_list;
    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_description;
    QLineEdit* m_price;
    RowListEditor<ColourRow>* m_rows;
};

}  // namespace qel
