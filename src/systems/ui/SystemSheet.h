#pragma once
// The one sheet of every system editor: tabs from a sheet description,
// each page made when its tab is first shown, OK and Cancel and the
// sheet's own buttons ("&Notes", "&Identify"). It edits the working copy
// it is given; the caller stores that copy after OK.
#include <QDialog>

#include <memory>
#include <vector>

#include "systems/PageKit.h"

class QPushButton;
class QTabWidget;

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class CSystemPage;

class CSystemSheet : public QDialog {
    Q_OBJECT
public:
    CSystemSheet(const SheetDesc& desc, std::unique_ptr<WorkingCopy> copy, QWidget* parent = nullptr);
    ~CSystemSheet() override;

    const SheetDesc& desc() const { return m_desc; }
    WorkingCopy& copy() const { return *m_copy; }
    QTabWidget* tabs() const { return m_tabs; }
    // The page of a tab, made when first shown; nullptr before.
    CSystemPage* page(int index) const;
    // Shows a tab (and so makes its page).
    CSystemPage* showPage(int index);
    int pageIndex(const QString& objectName) const;

    void onNotes();
    void onIdentify();
    // OK: every made page checks its fields (the current one first), the
    // pasted pictures are written, then the pages write into the copy.
    void accept() override;
    // Cancel: asks before dropping changes.
    void reject() override;

private:
    bool anythingChanged() const;

    const SheetDesc& m_desc;
    std::unique_ptr<WorkingCopy> m_copy;
    QTabWidget* m_tabs;
    std::vector<CSystemPage*> m_pages;
};

// The sources of a working copy from the workspace.
WorkingCopy::Sources workingCopySources(shell::Workspace& ws);

// Runs the sheet of a family on a working copy; true after OK.
bool runSystemSheet(const SheetDesc& desc, CObject& record, const QString& key, shell::Workspace& ws,
                    QWidget* parent);

// Makes the sheet the family's editor in the browser.
void registerSheetEditor(const SheetDesc& (*desc)());

}  // namespace qel::systems
