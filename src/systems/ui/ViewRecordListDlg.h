#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/RecordMap.h"
#include "systems/SystemFamilies.h"

class QStandardItemModel;
class QTreeView;

namespace qel {
class CSystemDoc;
}
namespace qel::shell {
class Workspace;
}

namespace qel::systems {

// What one rule library's list dialog works on.
struct RecordListConfig {
    const char* objectName;
    QString title;
    std::vector<ListColumn> columns;
    std::function<ObjectMap&(CSystemDoc&)> map;
    std::function<std::int32_t&(CSystemDoc&)> counter;
    std::function<QStringList(const QString& key, const CObject&)> row;
    std::function<std::unique_ptr<CObject>()> make;
    std::function<QString(const CObject&)> name;
    std::function<void(CObject&, const QString&)> setName;
    // Copy: "Copy_" + the old name, or a name asked in category mode with
    // this test of a name in use.
    std::function<bool(const QString&)> copyNameTaken;
    // Add asks a category name first (with the copy test).
    bool askNameOnAdd = false;
    // A new category just before it is stored under key.
    std::function<void(CObject&, const QString& key)> beforeStoreNew;
    // Opens the category editor on a working copy; true on OK.
    std::function<bool(CObject&, shell::Workspace&, QWidget*)> edit;
};

// One list dialog for the five rule libraries: the categories of one
// collection of the system document with "&View", "&Add", "Copy",
// "&Delete" and "Close". Editors work on a copy, stored back on OK.
// "Close" asks for the deferred save of the system file; Esc does not.
class CViewRecordListDlg : public QDialog {
    Q_OBJECT
public:
    CViewRecordListDlg(RecordListConfig config, shell::Workspace& ws, QWidget* parent = nullptr);

    QTreeView* list() const { return m_list; }
    void refill();
    void selectKey(const QString& key);
    QString selectedKey() const;

    void onView();
    void onAdd();
    void onCopy();
    void onDelete();
    void onClose();

private:
    CSystemDoc* doc() const;
    QString nextKey(CSystemDoc& d) const;
    void store(CSystemDoc& d, const QString& key, std::unique_ptr<CObject> rec);

    RecordListConfig m_config;
    shell::Workspace& m_ws;
    QTreeView* m_list;
    QStandardItemModel* m_model;
};

// The five libraries.
RecordListConfig rulesListConfig(shell::Workspace& ws);               // "Rules Database"
RecordListConfig lengthRulesListConfig(shell::Workspace& ws);         // "Length Rules Database"
RecordListConfig glassRulesListConfig(shell::Workspace& ws);          // "Glass Rules Database"
RecordListConfig lengthAdjRulesListConfig(shell::Workspace& ws);      // "Length Adj on Length Rules Database"
RecordListConfig styleLengthRulesListConfig(shell::Workspace& ws);    // "Folding Door Style Length Rules Database"

void runRulesDatabase(shell::Workspace& ws, QWidget* parent);
void runLengthRulesDatabase(shell::Workspace& ws, QWidget* parent);
void runGlassRulesDatabase(shell::Workspace& ws, QWidget* parent);
void runLengthAdjRulesDatabase(shell::Workspace& ws, QWidget* parent);
void runStyleLengthRulesDatabase(shell::Workspace& ws, QWidget* parent);

}  // namespace qel::systems
