// The quotation window's three material commands open the design's material
// dialogs on the loaded order; a change is written to the order file at once,
// because the report window has no save step of its own.
#include <QObject>

#include "costing/TakeoffSink.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "design/ui/MaterialDialogs.h"
#include "platform/Services.h"
#include "reports/quotation/ui/QuotationView.h"
#include "reports/ui/Registration.h"
#include "shell/CommandBinders.h"
#include "shell/CommandHost.h"
#include "shell/Workspace.h"

namespace qel {
namespace {

bool keepIfChanged(shell::Workspace& ws, bool changed) {
    if (changed) ws.saveDocumentNow(DataFileKind::Order);
    return changed;
}

void bindQuotationMaterialCommands(shell::CommandHost& frame) {
    shell::Workspace* ws = &frame.workspace();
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
    QObject::connect(frame.mainWindow(), &QObject::destroyed, [] { setQuotationMaterialDialogs({}); });
}

}  // namespace

void registerQuotationMaterialCommands() { shell::registerCommandBinder(&bindQuotationMaterialCommands); }

}  // namespace qel
