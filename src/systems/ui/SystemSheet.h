#pragma once
// The one sheet of every system editor: pages from a sheet description,
// their titles listed beside the page area (all of them in view at the
// sheet's size, where a row of twenty-odd tabs would scroll), each page
// made when first shown, OK and Cancel and the sheet's own buttons
// ("&Notes", "&Identify"). It edits the working copy it is given; the
// caller stores that copy after OK.
#include <QDialog>

#include <memory>
#include <vector>

#include "systems/PageKit.h"

class QPushButton;
class QListWidget;
class QStackedWidget;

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
    // The page titles in page order; choosing one shows its page. Arrow
    // keys move in it, and Ctrl+Tab / Ctrl+PgDn (with Shift, Ctrl+PgUp) go
    // to the next (previous) page from anywhere in the sheet.
    QListWidget* pageList() const { return m_list; }
    int pageCount() const;
    int currentPage() const;
    // The page at an index, made when first shown; nullptr before.
    CSystemPage* page(int index) const;
    // Shows a page (and so makes it).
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
    void stepPage(int by);

    const SheetDesc& m_desc;
    std::unique_ptr<WorkingCopy> m_copy;
    QListWidget* m_list;
    QStackedWidget* m_stack;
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
