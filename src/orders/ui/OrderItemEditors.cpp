/*
 * Holds the one program-wide set of item editors, made on first use.
 */
#include "orders/ui/OrderItemEditors.h"

namespace qel::orders {

OrderItemEditors& orderItemEditors() {
    static OrderItemEditors editors;
    return editors;
}

}  // namespace qel::orders
