/*
 * Keeps every registered binder in one list built on first use, so registration works from any
 * start-up code; duplicates are kept.
 */
#include "shell/CommandBinders.h"

namespace qel::shell {
namespace {
std::vector<CommandBinder>& binders() {
    static std::vector<CommandBinder> all;
    return all;
}
}  // namespace

bool registerCommandBinder(CommandBinder binder) {
    binders().push_back(binder);
    return true;
}

const std::vector<CommandBinder>& commandBinders() { return binders(); }

}  // namespace qel::shell
