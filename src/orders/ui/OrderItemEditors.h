#pragma once
#include <QString>

#include <functional>
#include <map>
#include <optional>

#include "orders/OrderItems.h"

class QWidget;

namespace qel {
class COrderObject;
class CFamilyOrderItem;
class CT9Object;
}  // namespace qel
namespace qel::shell {
class Workspace;
}

namespace qel::orders {

// What an order parameter sheet ends with.
enum class SheetResult { Ok, Discarded, Cancel };

// The editors the item list opens. Each slot is empty until the part of the
// program that edits that kind of thing registers itself; a button whose
// editors are missing stays disabled, and "View" on a row without its
// editor does nothing.
struct OrderItemEditors {
    // The design library in picking mode: the chosen entry's text (its key
    // is the first six characters); nothing on Cancel.
    std::function<std::optional<QString>(shell::Workspace&, QWidget*)> pickLibraryEntry;
    // The basic parameters of a design item (door mode for a door): the
    // chosen system text; nothing on Cancel.
    std::function<std::optional<QString>(shell::Workspace&, CT9Object&, bool doorMode, QWidget*)>
        basicParameters;
    // The design editor on an item of the order; it always ends as OK.
    std::function<void(shell::Workspace&, CT9Object&, const QString& key, bool doorMode, QWidget*)> designEditor;
    // The style library of a sliding or folding family: the chosen style.
    std::map<ItemFamily, std::function<std::optional<QString>(shell::Workspace&, QWidget*)>> stylePicker;
    // The order parameter sheet of a sliding or folding family, on the item itself.
    std::map<ItemFamily, std::function<SheetResult(shell::Workspace&, CFamilyOrderItem&, QWidget*)>>
        parameterSheet;
    // The order's additional and external material dialogs.
    std::function<void(shell::Workspace&, COrderObject&, QWidget*)> additionalMaterials;
    std::function<void(shell::Workspace&, COrderObject&, QWidget*)> externalMaterials;
};

// The editors registered in this build.
OrderItemEditors& orderItemEditors();

// An editor sets its entry from its own source file, in a registration
// function its subsystem calls at start-up (design/ui/Registration.h).

// Tests put other editors in place for a scope; the registered ones come back after it.
class ScopedOrderItemEditors {
public:
    explicit ScopedOrderItemEditors(OrderItemEditors editors) : m_saved(orderItemEditors()) {
        orderItemEditors() = std::move(editors);
    }
    ~ScopedOrderItemEditors() { orderItemEditors() = std::move(m_saved); }
    ScopedOrderItemEditors(const ScopedOrderItemEditors&) = delete;
    ScopedOrderItemEditors& operator=(const ScopedOrderItemEditors&) = delete;

private:
    OrderItemEditors m_saved;
};

}  // namespace qel::orders
