#pragma once
#include <QString>

#include <cstdint>

#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/OrderMaterialObject.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemSmallRecords.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"
#include "platform/Document.h"
#include "platform/FileVersions.h"
#include "platform/RecordMap.h"

namespace qel {

// QELSys.dat: the systems of the six families and the rule libraries,
// questions, report flags and parameters they share.
class CSystemDoc : public CDocument {
public:

    CSystemDoc() : CDocument(1) {}

    ReservedHeader reserved;
    Collection<CSystemObject> windowSystems;  // window and shopfront
    Collection<CDoorSystemObject> doorSystems;
    Collection<CFoldingDoorSystemObject> foldingDoorSystems;
    Collection<CSecGlzSystemObject> secGlzSystems;  // horizontal sliders
    Collection<CPatioSystemObject> patioSystems;
    Collection<CVerSldrSystemObject> verSldrSystems;  // vertical sliders

    Collection<CRuleCategoryObject> ventOuterLengthRules;
    Collection<CRuleCategoryObject> lengthRules;
    Collection<CMatRuleCategoryObject> styleLengthRules;
    Collection<CLenAdjRuleCatgObject> lengthAdjustRules;  // length adjust on length
    Collection<CGlassRuleCategoryObject> glassRules;
    Collection<CMatRuleObject> replacementRules;  // material replacement rules
    Collection<CBalanceRuleObject> balanceRules;
    Collection<CColourReportParamObject> customerTypes;  // report parameters per customer type
    MaterialList externalMaterials;
    std::int32_t lastNoteNumber = 0;
    TextMap reportNotes;  // note number -> note text
    CWOParamObject workOrderFlags;
    CCOParamObject cuttingOrderFlags;

    void serialize(CArchive& ar) override;
    void deleteContents() override;

private:
    void repairAfterLoad();
};

}  // namespace qel
