/*
 * Supplies the rule lists' material picker. registerCompleteRulePicker installs makeCompletePicker
 * as the factory, which wraps a CCompleteMaterialList over the workspace's material records.
 * selected reports the first selected row as a PickedMaterial. take expands that row through
 * transferFromPicker and copies each resulting material.
 */
#include <QItemSelectionModel>
#include <QTableView>

#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"
#include "design/ui/CompleteMaterialList.h"
#include "systems/ui/Registration.h"
#include "platform/Services.h"
#include "shell/Workspace.h"
#include "systems/ui/RulePicker.h"

namespace qel::systems {

namespace {

PickedMaterial picked(const CMaterialObject& m) {
    return PickedMaterial{m.code, m.description, m.pictureName, m.surchargeCategory, m.thickness};
}

// The rule lists' picker: the program's "Complete Material List" over the
// material database, with its kind check and composite expansion.
class CompleteRulePicker : public RuleMaterialPicker {
public:
    CompleteRulePicker(RecordMap<CMaterialObject>& materials, QWidget* parent)
        : m_list(new CCompleteMaterialList(materials, PickerColumnsConfig{.wideDescription = true}, parent)) {}

    QWidget* widget() override { return m_list; }
    void fill() override { m_list->fillAll(); }

    // Empty when no row is selected or the model gives no material at that row.
    std::optional<PickedMaterial> selected() const override {
        const int row = selectedRow();
        const CMaterialObject* m = row < 0 ? nullptr : m_list->model().materialAt(row);
        if (!m) return std::nullopt;
        return picked(*m);
    }

    // In-length lists get the in-length transfer. One message box is shown per wrong-kind
    // component the transfer counted, and the materials it returned are still taken.
    std::vector<PickedMaterial> take(ListKind kind) override {
        const int row = selectedRow();
        if (row < 0) return {};
        const PickerTransfer t = transferFromPicker(m_list->model(), row, kind == ListKind::InLength);
        for (int i = 0; i < t.wrongKindComponents; ++i) platform::messageBox(QStringLiteral("Error in KPMX material.!!!"));
        std::vector<PickedMaterial> out;
        out.reserve(t.materials.size());
        for (const CMaterialObject* m : t.materials) out.push_back(picked(*m));
        return out;
    }

private:
    // Only the first selected row counts; the result is -1 when nothing is selected.
    int selectedRow() const {
        const QModelIndexList rows = m_list->view()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    CCompleteMaterialList* m_list;  // owned by the rule list's widget tree
};

// Returns null, building no picker, when there is no workspace or no material document. The icon
// cache folder is set before the list is built.
std::unique_ptr<RuleMaterialPicker> makeCompletePicker(shell::Workspace* ws, QWidget* parent) {
    auto* doc = ws ? ws->document<CMaterialDoc>(DataFileKind::Material) : nullptr;
    if (!doc) return nullptr;
    sharedMaterialIconCache().setFolder(ws->folders().material);
    return std::make_unique<CompleteRulePicker>(doc->materials, parent);
}

}  // namespace

void registerCompleteRulePicker() { setRulePickerFactory(&makeCompletePicker); }

}  // namespace qel::systems
