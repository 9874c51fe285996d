/*
 * Registers each stored record class of the data files with the record registry, one
 * registerRecord call per class, so that a class named in a file can be created. Order items,
 * system records, rules and their categories, system-file tables, design items and working records
 * all go through the same call.
 */
#include "data/Registration.h"

#include "platform/RecordRegistry.h"

#include "data/CustomerObject.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/LibraryDoc.h"
#include "data/MaterialObject.h"
#include "data/OrderMaterialObject.h"
#include "data/OrderObject.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemSmallRecords.h"
#include "data/T9Object.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"
#include "data/WorkingRecords.h"

namespace qel {

void registerDataRecords() {
    registerRecord<CCustomerObject>();
    registerRecord<CDoorOrderObject>();
    registerRecord<CDoorSystemObject>();
    // These four are the order-item classes that OrderFamily names as each family's Item: folding
    // door, horizontal slider, patio and vertical slider.
    registerRecord<CFoldingDoorOrderObject>();
    registerRecord<CSecGlzOrderObject>();
    registerRecord<CPatioOrderObject>();
    registerRecord<CVerSldrOrderObject>();
    // The family system classes that OrderFamily names as each family's System are spread through
    // the list. The folding door's is here, and the patio, slider and vertical slider ones come
    // further down.
    registerRecord<CFoldingDoorSystemObject>();
    registerRecord<CLibraryObject>();
    registerRecord<CMaterialColourObject>();
    registerRecord<CMaterialObject>();
    // The material line, the element of every material list in orders, design items, systems and
    // rules.
    registerRecord<COrderMaterialObject>();
    registerRecord<COrderObject>();
    registerRecord<CPatioSystemObject>();
    // The rule classes come in pairs of a rule and its category. Each category holds its rules as
    // a list (Rules.cpp).
    registerRecord<CRuleObject>();
    registerRecord<CRuleCategoryObject>();
    registerRecord<CLenAdjRuleObject>();
    registerRecord<CLenAdjRuleCatgObject>();
    registerRecord<CMatRuleObject>();
    registerRecord<CMatRuleCategoryObject>();
    registerRecord<CGlassRuleObject>();
    registerRecord<CGlassRuleCategoryObject>();
    registerRecord<CSecGlzSystemObject>();
    registerRecord<CUValueObject>();
    registerRecord<CMatInPieceQObject>();
    registerRecord<CMatInLenQObject>();
    registerRecord<CReportObject>();
    registerRecord<CColourReportParamObject>();
    registerRecord<CBalanceRuleObject>();
    registerRecord<CMatLowThresholdQObject>();
    registerRecord<CWOParamObject>();
    registerRecord<CCOParamObject>();
    registerRecord<CSysTableObject>();
    // T9Object
    registerRecord<CLengthObject>();
    registerRecord<CGlassUpdateObject>();
    // The design item, kept in the order's designItems list.
    registerRecord<CT9Object>();
    registerRecord<CVerSldrSystemObject>();
    registerRecord<CSystemObject>();
    registerRecord<CCuttingObject>();
    registerRecord<CAddMatPcObject>();
    registerRecord<CLabourStorageObject>();
    registerRecord<CGlassStorageObject>();
}

}  // namespace qel
