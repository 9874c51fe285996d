#pragma once
#include <QDialog>

#include <memory>

#include "orderentry/OrderSheet.h"
#include "orders/ui/OrderItemEditors.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qel {
class PropertyList;
}
namespace qel::shell {
class Workspace;
}

namespace qel::orderentry {

// The order parameter sheet of a sliding or folding family, on one page
// "Order Parameters". It edits a copy of the item; item() is what OK wrote.
class COrderSheet : public QDialog {
public:
    COrderSheet(orders::ItemFamily family, shell::Workspace& ws, const CFamilyOrderItem& item,
                QWidget* parent = nullptr);
    ~COrderSheet() override;

    const CFamilyOrderItem& item() const { return *m_item; }
    // The page ended itself (vertical slider height without a system).
    bool discarded() const { return m_discarded; }
    // The item as the last Apply wrote it; none before an Apply.
    const CFamilyOrderItem* appliedItem() const { return m_applied.get(); }

    void accept() override;
    // Checks the values and writes them into the working copy (OK and Apply).
    bool apply();

private:
    void buildPage();
    void loadFields();
    void fillSystems();
    void chooseOnlySystem();
    void systemChosen();
    void filtersChanged();
    void midRailChanged();
    void widthFinished();
    void heightFinished();
    void equalGlassToggled();
    void glassChosen();
    void cillChosen();
    void showStylePicture();
    void showSystemPicture();
    void refreshSystemFields();
    // Each family's own fields: shown from the item, from its chosen system,
    // and written back by OK and Apply.
    void loadFamilyFields(CFoldingDoorOrderObject& fd);
    void loadFamilyFields(CSlidingOrderItem& item);
    void loadFamilyFields(CVerSldrOrderObject& vs);
    void showSystemFields(CFoldingDoorOrderObject& fd);
    void showSystemFields(CSlidingOrderItem& item);
    void showSystemFields(CVerSldrOrderObject& vs);
    void storeFamilyFields(CFoldingDoorOrderObject& fd, const SheetValues& v, std::int32_t drop);
    void storeFamilyFields(CSlidingOrderItem& item, const SheetValues& v, std::int32_t drop);
    void storeFamilyFields(CVerSldrOrderObject& vs, const SheetValues& v, std::int32_t drop);
    void buildRows();
    bool rowEdited(int row, const QString& text);
    void rowAnswer(int row);
    void updateDrop();

    const OrderSheetFamily& m_family;
    shell::Workspace& m_ws;
    std::unique_ptr<CFamilyOrderItem> m_item;
    std::vector<SheetSystem> m_systems;
    QString m_style;
    bool m_discarded = false;
    std::unique_ptr<CFamilyOrderItem> m_applied;

    QLabel *m_stylePicture, *m_styleLabel, *m_systemPicture;
    QComboBox *m_opening = nullptr, *m_threshold = nullptr, *m_roller = nullptr;
    QComboBox *m_system, *m_colour, *m_handleColour, *m_hingeColour, *m_glass, *m_cill;
    QLineEdit *m_width, *m_height, *m_quantity, *m_labour;
    QCheckBox *m_equalGlass = nullptr, *m_override = nullptr;
    QLineEdit *m_drop = nullptr, *m_glassWeight = nullptr;
    std::vector<QLineEdit*> m_rails;
    QLineEdit *m_cillThickness = nullptr, *m_cillWidth = nullptr;
    QComboBox *m_outerCutting = nullptr, *m_midRail = nullptr;
    QLineEdit* m_midRailFromBottom = nullptr;
    QPlainTextEdit* m_notes;
    PropertyList* m_list;

    struct Row {
        enum Kind { Reference, Labour, Position, Separator, Question } kind;
        int number = 0;     // position: mullion number
        QString code{};     // question: "VQ", "OQ", "MATINLEN", "MATINPIECE"
        QString key{};      // question: map key
    };
    std::vector<Row> m_rowKinds;
};

class CFoldingDoorOrderSheet : public COrderSheet {
public:
    CFoldingDoorOrderSheet(shell::Workspace& ws, const CFamilyOrderItem& item, QWidget* parent = nullptr)
        : COrderSheet(orders::ItemFamily::FoldingDoor, ws, item, parent) {}
};
class CSecGlzOrderSheet : public COrderSheet {
public:
    CSecGlzOrderSheet(shell::Workspace& ws, const CFamilyOrderItem& item, QWidget* parent = nullptr)
        : COrderSheet(orders::ItemFamily::HorizontalSlider, ws, item, parent) {}
};
class CPatioOrderSheet : public COrderSheet {
public:
    CPatioOrderSheet(shell::Workspace& ws, const CFamilyOrderItem& item, QWidget* parent = nullptr)
        : COrderSheet(orders::ItemFamily::Patio, ws, item, parent) {}
};
class CVerSldrOrderSheet : public COrderSheet {
public:
    CVerSldrOrderSheet(shell::Workspace& ws, const CFamilyOrderItem& item, QWidget* parent = nullptr)
        : COrderSheet(orders::ItemFamily::VerticalSlider, ws, item, parent) {}
};

// Runs the family's sheet on a copy of the item and writes the copy back
// only on OK.
orders::SheetResult runOrderSheet(orders::ItemFamily family, shell::Workspace& ws, CFamilyOrderItem& item,
                                  QWidget* parent);

}  // namespace qel::orderentry
