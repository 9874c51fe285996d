/*
 * A modal dialog that edits one system record through a working copy it owns: a list of page
 * titles sits beside a stack of scroll areas, and each page widget is made from its description
 * the first time it is shown. OK asks every page that has been made to check itself (the one on
 * show first), then checks the name, writes the pasted pictures, commits every page and reports a
 * rename. Cancel asks before discarding when the copy or any page holds changes. runSystemSheet
 * builds the copy from the workspace and runs the sheet, and registerSheetEditor ties a sheet
 * description to its family code.
 */
#include "systems/ui/SystemSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"
#include "data/SystemDoc.h"
#include "data/ui/NotesDlg.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/SystemEditors.h"
#include "systems/ui/SystemPages.h"

namespace qel::systems {

namespace {

// The page that holds a field, by its name; -1 when none does.
int pageOfField(const SheetDesc& desc, const QString& name) {
    // An empty name finds nothing, so a sheet without a notes or name field gets -1, and page(-1)
    // then gives nullptr.
    if (name.isEmpty()) return -1;
    for (int i = 0; i < static_cast<int>(desc.pages.size()); ++i)
        if (desc.pages[static_cast<std::size_t>(i)].field(name)) return i;
    return -1;
}

}  // namespace

CSystemSheet::CSystemSheet(const SheetDesc& desc, std::unique_ptr<WorkingCopy> copy, QWidget* parent)
    : QDialog(parent), m_desc(desc), m_copy(std::move(copy)) {
    // Defaults go only into a new record, and before any page exists, so the first page made
    // already shows them.
    if (!m_copy->existing() && desc.newDefaults) desc.newDefaults(m_copy->record());
    setObjectName(desc.objectName);
    setWindowTitle(desc.caption);
    // Twenty-odd pages never fit one row of tabs: their titles stand in a
    // list beside the page area, every one whole and in view (the list is
    // as wide as the longest title and as tall as all of them).
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("pageList"));
    m_list->setAccessibleName(QStringLiteral("Pages"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("pageStack"));
    // One null slot per page description, filled by showPage; list row, stack index and slot all
    // share the description's index because each description adds one item and one scroll area in
    // order.
    m_pages.assign(desc.pages.size(), nullptr);
    for (const PageDesc& p : desc.pages) {
        m_list->addItem(p.caption);
        // A page taller or wider than the screen scrolls inside the sheet;
        // the sheet itself always fits.
        auto* scroll = new QScrollArea(m_stack);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The holder's layout is where showPage later puts the page; the scroll area takes the
        // holder as its widget.
        auto* holder = new QWidget;
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(4, 4, 4, 4);
        scroll->setWidget(holder);
        m_stack->addWidget(scroll);
    }
    m_list->setSpacing(2);  // room to aim a click, and all of them still fit
    const int frame = 2 * m_list->frameWidth(), gap = m_list->spacing();
    // Width of the longest title plus both frames, the spacing on each side and 8 spare pixels: a
    // 150 px title with a 1 px frame and spacing 2 gives 150 + 2 + 4 + 8 = 164.
    m_list->setFixedWidth(m_list->sizeHintForColumn(0) + frame + 2 * gap + 8);
    // Each row plus one gap, then a last gap and the frames: 20 rows of 18 px with spacing 2 and a
    // 1 px frame need (18 + 2) * 20 + 2 + 2 = 404.
    m_list->setMinimumHeight((m_list->sizeHintForRow(0) + gap) * m_list->count() + gap + frame);

    // As the tab row did: the next or previous page from anywhere in the sheet.
    const auto keys = [this](std::initializer_list<QKeySequence> sequences, int by) {
        for (const QKeySequence& k : sequences) {
            auto* s = new QShortcut(k, this);
            // The shortcuts work while the focus is anywhere inside the sheet, pages included, not
            // only on the list.
            s->setContext(Qt::WidgetWithChildrenShortcut);
            connect(s, &QShortcut::activated, this, [this, by] { stepPage(by); });
        }
    };
    keys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Ctrl+Shift+Tab can arrive as Backtab, so both forms step back.
    keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // The sheet's own buttons stand apart, on the left.
    auto* own = new QHBoxLayout;
    if (desc.notesButton) {
        auto* b = new QPushButton(QStringLiteral("&Notes"), this);
        b->setObjectName(QStringLiteral("notesButton"));
        // Without this a focused Notes or Identify button would take Enter from OK.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &CSystemSheet::onNotes);
        own->addWidget(b);
    }
    if (desc.identifyButton) {
        auto* b = new QPushButton(QStringLiteral("&Identify"), this);
        b->setObjectName(QStringLiteral("identifyButton"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &CSystemSheet::onIdentify);
        own->addWidget(b);
    }
    own->addStretch();
    own->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &CSystemSheet::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CSystemSheet::reject);

    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(m_list);
    pagesRow->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pagesRow, 1);
    layout->addLayout(own);

    // A stored record's title has its name put into %1, but only when the description can read a
    // name; a new record uses titleNew; otherwise the caption stays.
    if (m_copy->existing()) {
        if (!desc.titleExisting.isEmpty() && desc.name)
            setWindowTitle(desc.titleExisting.arg(desc.name(m_copy->record())));
    } else if (!desc.titleNew.isEmpty()) {
        setWindowTitle(desc.titleNew);
    }

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int i) { showPage(i); });
    // Makes the first page at once; with no pages showPage returns nullptr and the stack stays
    // empty.
    showPage(0);
    // Within a 1366 x 768 screen less its task bar and this title bar.
    resize(1180, 680);
}

CSystemSheet::~CSystemSheet() = default;

int CSystemSheet::pageCount() const { return m_list->count(); }

int CSystemSheet::currentPage() const { return m_list->currentRow(); }

void CSystemSheet::stepPage(int by) {
    const int n = pageCount();
    if (n < 2) return;
    // Wraps both ways: with 5 pages, from 0 by -1 gives (-1 % 5 + 5) % 5 = 4, and from 4 by 1
    // gives 0. With fewer than two pages nothing moves.
    showPage(((currentPage() + by) % n + n) % n);
}

CSystemPage* CSystemSheet::page(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    // nullptr also for a page not yet shown; callers take that as a page with nothing to check,
    // commit or read.
    return m_pages[static_cast<std::size_t>(index)];
}

int CSystemSheet::pageIndex(const QString& objectName) const {
    for (int i = 0; i < static_cast<int>(m_desc.pages.size()); ++i)
        if (m_desc.pages[static_cast<std::size_t>(i)].objectName == objectName) return i;
    return -1;
}

CSystemPage* CSystemSheet::showPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    // The list's signal calls showPage again with the same index; that inner call finds the row
    // current, makes the page, and the outer call then finds it made.
    if (m_list->currentRow() != index) m_list->setCurrentRow(index);  // comes back here
    m_stack->setCurrentIndex(index);
    CSystemPage*& p = m_pages[static_cast<std::size_t>(index)];
    if (!p) {
        QWidget* holder = static_cast<QScrollArea*>(m_stack->widget(index))->widget();
        p = makeSystemPage(m_desc.pages[static_cast<std::size_t>(index)], *m_copy, holder);
        holder->layout()->addWidget(p);
        // The name of a stored system is changed only by its copy.
        if (m_copy->existing() && !m_desc.nameField.isEmpty())
            if (auto* name = p->findChild<QWidget*>(m_desc.nameField)) name->setEnabled(false);
        p->show();
    }
    const QString& prefix = m_desc.pages[static_cast<std::size_t>(index)].captionPrefix;
    // A prefix replaces the whole window title with prefix and caption, including the title set in
    // the constructor.
    if (!prefix.isEmpty()) setWindowTitle(prefix + m_desc.pages[static_cast<std::size_t>(index)].caption);
    return p;
}

void CSystemSheet::onIdentify() {
    const int i = currentPage();
    if (i < 0) return;
    platform::messageBox(m_desc.pages[static_cast<std::size_t>(i)].caption);
}

void CSystemSheet::onNotes() {
    if (!m_desc.notes) return;
    const int was = currentPage();
    const int holder = pageOfField(m_desc, m_desc.notesField);
    auto* fields = dynamic_cast<FieldValues*>(page(holder));
    // When the notes field's page has been made, the text comes from its field and goes back
    // there, to be committed with OK; otherwise the record is read and written directly, and the
    // copy is marked changed only when the text differs.
    const QString current = fields ? fields->text(m_desc.notesField) : m_desc.notes(m_copy->record());
    CNotesDlg dlg(current, this);
    if (platform::runModal(dlg) == QDialog::Accepted) {
        if (fields) {
            fields->setText(m_desc.notesField, dlg.notes());
        } else if (dlg.notes() != current) {
            m_desc.notes(m_copy->record()) = dlg.notes();
            m_copy->markChanged();
        }
    }
    // Returns to the page given in the description, or else to the page shown before.
    showPage(m_desc.notesReturnPage >= 0 ? m_desc.notesReturnPage : was);
}

bool CSystemSheet::anythingChanged() const {
    // Pictures pasted but not yet written count as a change.
    if (m_copy->changed() || !m_copy->pictures().empty()) return true;
    for (CSystemPage* p : m_pages)
        if (p && p->pendingChanges()) return true;
    return false;
}

void CSystemSheet::accept() {
    // The page on show checks first, then the others in tab order.
    std::vector<int> order;
    order.push_back(currentPage());
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        if (i != currentPage()) order.push_back(i);
    for (int i : order) {
        CSystemPage* p = page(i);
        if (!p) continue;
        // The first refusal shows its page and message and stops OK, with nothing committed.
        if (const auto problem = p->check()) {
            showPage(i);
            platform::messageBox(*problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            return;
        }
    }
    const int namePage = pageOfField(m_desc, m_desc.nameField);
    if (m_desc.name && namePage >= 0) {
        auto* fields = dynamic_cast<FieldValues*>(page(namePage));
        // The name being checked is the one typed on its page if that page has been made, else the
        // record's stored name.
        const QString typed = fields ? fields->text(m_desc.nameField) : m_desc.name(m_copy->record());
        if (const auto problem = systemNameProblem(*m_copy, typed)) {
            showPage(namePage);
            platform::messageBox(*problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            return;
        }
    }
    // Pictures are written before any page commits, so a failure keeps the sheet open with the
    // working copy untouched by commits.
    if (const auto failed = m_copy->writePictures()) {
        platform::messageBox(QStringLiteral("Writing picture %1 failed.!!!").arg(*failed), platform::MsgButtons::Ok,
                             platform::MsgIcon::Error);
        return;
    }
    // Taken before the commits, so a name changed on its page can be told apart and passed to
    // renamed.
    const QString oldName = m_desc.name ? m_desc.name(m_copy->record()) : QString();
    for (CSystemPage* p : m_pages)
        if (p) p->commit();
    if (m_desc.renamed && m_copy->existing() && m_desc.name(m_copy->record()) != oldName)
        m_desc.renamed(*m_copy, oldName);
    QDialog::accept();
}

void CSystemSheet::reject() {
    // Asks only when something changed; answering no keeps the sheet open.
    if (anythingChanged() && !platform::askYesNo(QStringLiteral("Discard the changes to this system ?"))) return;
    QDialog::reject();
}

WorkingCopy::Sources workingCopySources(shell::Workspace& ws) {
    WorkingCopy::Sources s;
    s.systems = ws.document<CSystemDoc>(DataFileKind::System);
    if (auto* m = ws.document<CMaterialDoc>(DataFileKind::Material)) s.materials = &m->materials;
    s.services = &ws.services();
    s.systemFolder = ws.folders().system;
    s.materialFolder = ws.folders().material;
    // Captures the workspace by reference, so the workspace must outlive the working copy.
    s.saveSystems = [&ws] { ws.requestSave(DataFileKind::System); };
    s.workspace = &ws;
    // Also points the shared material icon cache at the workspace's material folder.
    sharedMaterialIconCache().setFolder(ws.folders().material);
    return s;
}

bool runSystemSheet(const SheetDesc& desc, CObject& record, const QString& key, shell::Workspace& ws,
                    QWidget* parent) {
    const SystemFamily* family = familyByCode(desc.familyCode);
    // An unknown family code returns false without showing anything.
    if (!family) return false;
    CSystemSheet sheet(desc, std::make_unique<WorkingCopy>(*family, record, key, workingCopySources(ws)), parent);
    return platform::runModal(sheet) == QDialog::Accepted;
}

void registerSheetEditor(const SheetDesc& (*desc)()) {
    // The description is read now for its family code and again at each run.
    registerSystemEditor(desc().familyCode, [desc](CObject& record, const QString& key, shell::Workspace& ws,
                                                   QWidget* parent) {
        return runSystemSheet(desc(), record, key, ws, parent);
    });
}

}  // namespace qel::systems
