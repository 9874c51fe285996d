#pragma once
#include <QDialog>
#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"

class QCheckBox;
class QComboBox;
class QTableView;

namespace qel {

class MaterialTableModel;

// What the material list works on.
struct MaterialListContext {
    CMaterialDoc* doc = nullptr;
    QString materialFolder;         // icons: picture name + ".bmp"
    std::function<void()> closing;  // mirror the user materials and save both files
    MaterialIconCache* icons = nullptr;  // null: the run's shared cache
};

// The width a list column needs for a 32 x 32 icon beside a material
// number of up to five digits, in the table's font and style.
int iconNumberColumnWidth(const QTableView& table);

// "View Material Dialog": the material database as one list, with
// filters, the editors, price update, import and export. Every change goes
// straight into the material document; closing saves it.
class CViewMaterialDlg : public QDialog {
    Q_OBJECT
public:
    explicit CViewMaterialDlg(MaterialListContext context, QWidget* parent = nullptr);
    ~CViewMaterialDlg() override;

    MaterialTableModel& model() { return *m_model; }
    MaterialIconCache& icons() { return *m_icons; }
    // The list as it is shown (timer 50 fills it 1 ms after opening).
    void fill();

    void done(int result) override;

    // The commands, as their buttons run them.
    void sortListing();
    void zeroPriceChanged();
    void viewSelected();
    void addMaterial(MaterialRange range);
    void deleteSelected();
    void updatePrices();
    void exportList();

private:
    std::vector<QString> selectedKeys() const;
    void afterChange();
    void fillChoices();
    void headerClicked(int column);
    void importFile(const QString& file, const QString& choice);
    void checkIconSize(const CMaterialObject& material);
    void reportIconSizes();

    MaterialListContext m_ctx;
    MaterialIconCache* m_icons;
    MaterialTableModel* m_model;
    QTableView* m_table;
    QComboBox* m_category;
    QComboBox* m_code;
    QCheckBox* m_zeroPrice;
    bool m_ascending = false;  // flips on every header click
    QSet<const CMaterialObject*> m_sizeChecked;  // this opening's materials whose icon size was checked
    QStringList m_wrongSizes;                     // found, not yet shown
    bool m_closed = false;
};

}  // namespace qel
