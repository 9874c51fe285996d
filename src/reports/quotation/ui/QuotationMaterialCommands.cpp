// The quotation window's three material commands open the design's material
// dialogs on the loaded order; a change is written to the order file at once,
// because the report window has no save step of its own.
#include <QObject>

#include "app/DataWorkspace.h"
#include "app/ui/CommandBinders.h"
#include "app/ui/MainFrame.h"
#include "costing/TakeoffSink.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "design/ui/MaterialDialogs.h"
#include "platform/Services.h"
#include "reports/quotation/ui/QuotationView.h"

namespace qel {
namespace {

bool keepIfChanged(app::CDataWorkspace& ws, bool changed) {
    if (changed) {
        platform::LongWork work(QStringLiteral("Saving the order..."));
        ws.saveDocumentNow(DataFileKind::Order);
    }
    return changed;
}

void bindQuotationMaterialCommands(app::ui::CMainFrame& frame) {
    app::CDataWorkspace* ws = &frame.workspace();
    QuotationMaterialDialogs d;
    d.update = [ws](QWidget* parent, COrderObject& order, const WorkingCollections* last) {
        auto* m = ws->document<CMaterialDoc>(DataFileKind::Material);
        if (!m) return false;
        const bool changed = last ? editOrderAdditionalMaterials(order, m->materials, parent, &last->lengths, &last->pieces)
                                  : editOrderAdditionalMaterials(order, m->materials, parent);
        return keepIfChanged(*ws, changed);
    };
    d.add = [ws](QWidget* parent, COrderObject& order) {
        auto* m = ws->document<CMaterialDoc>(DataFileKind::Material);
        return m && keepIfChanged(*ws, editOrderAdditionalMaterials(order, m->materials, parent));
    };
    d.addExternal = [ws](QWidget* parent, COrderObject& order) {
        auto* s = ws->document<CSystemDoc>(DataFileKind::System);
        return s && keepIfChanged(*ws, editExternalMaterials(order, s->externalMaterials, parent));
    };
    setQuotationMaterialDialogs(std::move(d));
    // The commands hold the frame's workspace; they go with it.
    QObject::connect(&frame, &QObject::destroyed, [] { setQuotationMaterialDialogs({}); });
}

[[maybe_unused]] const bool boundToFrame = app::ui::registerCommandBinder(&bindQuotationMaterialCommands);

}  // namespace
}  // namespace qel
