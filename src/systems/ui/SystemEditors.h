#pragma once
// The family editors join the system browser here, each from its own file,
// by family code. A family without an editor shows its systems but cannot
// view or add one.
#include <QString>

#include <functional>

class QWidget;

namespace qel {
class CObject;
}
namespace qel::shell {
class Workspace;
}

namespace qel::systems {

// Edits a working copy of one system (a new record for Add) stored under
// key; true when the editor ended with OK, and only then is the copy stored.
using SystemEditor =
    std::function<bool(CObject& system, const QString& key, shell::Workspace& ws, QWidget* parent)>;

// Sets the editor of a family and returns the one it replaces (tests put
// it back); an empty editor removes it.
SystemEditor registerSystemEditor(const QString& familyCode, SystemEditor editor);
// nullptr while the family has none.
const SystemEditor* systemEditor(const QString& familyCode);

}  // namespace qel::systems
