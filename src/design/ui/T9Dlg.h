#pragma once
#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

#include "design/DesignDrawing.h"
#include "design/ui/PropertyList.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace qel {

class CMaterialObject;
class COrderObject;
class CSystemDoc;
class CSystemObject;
class CT9Dlg;
class TakeoffServices;

// The drawing of the editor: the item's primitives scaled to fit the
// widget with their proportions kept; clicks come back in drawing pixels.
class DesignCanvas : public QWidget {
public:
    explicit DesignCanvas(QWidget* parent = nullptr);
    void setDrawing(DesignDrawing drawing);
    const DesignDrawing& drawing() const { return m_drawing; }
    // Widget point to drawing pixels, and back.
    QPoint toDrawing(const QPoint& widget) const;
    QPoint toWidget(const QPoint& drawing) const;

    std::function<void(QPoint)> onLeftClick, onRightClick, onDoubleClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    QSize sizeHint() const override { return {DesignDrawing::kWidth, DesignDrawing::kHeight}; }

private:
    double scale() const;
    QPointF offset() const;
    DesignDrawing m_drawing;
};

// The editor's commands that later parts of the program bind; a button or
// option whose command is not bound stays disabled.
struct DesignEditorCommands {
    std::function<void(CT9Dlg&)> tmInput, additionalMaterials, frameMaterials, lowThreshold, updateGlass, uValue,
        georgian, orderAdditional, orderExternal;
    // Right-click options on a pane.
    std::function<void(CT9Dlg&, std::size_t pane)> dummyGrid, door, removeDoor, editDoor;
    // A double-click on a member: the cut-length record's number.
    std::function<void(CT9Dlg&, std::int32_t record)> memberDoubleClick;
};
DesignEditorCommands& designEditorCommands();

// What the editor works with beside the item.
struct DesignEditorContext {
    TakeoffServices* services = nullptr;
    const CSystemDoc* systems = nullptr;
    RecordMap<CMaterialObject>* materials = nullptr;
    COrderObject* order = nullptr;
    QString orderNumber;
    QString itemNumber;
    QString orderFolder;
    bool door = false;  // a new door item
    MaterialList* commonExternalMaterials = nullptr;  // the system file's, for "OE"
};

// "Select Design": the design editor on one design item, changed in place.
// However it closes it ends as OK: the two pictures are written and the
// vent rules checked.
class CT9Dlg : public QDialog {
public:
    CT9Dlg(CT9Object& item, const DesignEditorContext& context, QWidget* parent = nullptr);

    // Freezes a new design and builds the list. False when the item's
    // system is gone and the basic parameters chose none: the editor is
    // not shown and the item is as it was.
    bool prepare();

    CT9Object& item() { return m_item; }
    const DesignEditorContext& context() const { return m_context; }
    const CSystemObject* system() const { return m_system; }
    const DesignValues& values() const { return m_values; }
    DisplayOption displayOption() const { return m_option; }
    void setDisplayOption(DisplayOption option);
    DesignDrawing drawing(DisplayOption option) const;
    PropertyList* properties() const { return m_list; }
    DesignCanvas* canvas() const { return m_canvas; }

    // After any change of the item: the list and the drawing again.
    void refresh();
    // Georgian bars that are on follow the members: computed again, their
    // messages shown.
    void resetGeorgian();
    // A right click at a drawing point: the "Cashment Check" options.
    void rightClickAt(QPoint drawingPoint);

    void done(int result) override;

private:
    void build();
    void buildRows();
    bool editRow(int row, const QString& text);
    void answerRow(int row, const QString& ventNumber = QString());
    void change();
    void finish();
    void refreeze(bool again);
    void updateChangeButton();
    DrawingContext drawingContext() const;

    CT9Object& m_item;
    DesignEditorContext m_context;
    const CSystemObject* m_system = nullptr;
    DesignValues m_values;
    DisplayOption m_option = DisplayOption::DisplayAll;
    bool m_finishing = false;

    struct RowInfo {
        enum Kind { Plain, Reference, Quantity, Colour, HandleColour, HingeColour, Labour, Position, FixedGlass,
                    VentGlass, General, Vent, Outer, InLength, InPiece, DoorBar };
        Kind kind = Plain;
        QString key;  // question or record key
    };
    std::vector<RowInfo> m_rowInfo;

    DesignCanvas* m_canvas;
    PropertyList* m_list;
    QPlainTextEdit* m_notes;
    QCheckBox* m_options[4];
    QPushButton* m_change;
    QPushButton* m_lowThreshold;
};

// The design editor on an item of the workspace's current order.
void runDesignEditor(CT9Object& item, const DesignEditorContext& context, QWidget* parent);

}  // namespace qel
