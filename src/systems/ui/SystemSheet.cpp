#include "systems/ui/SystemSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/DataFiles.h"
#include "app/DataWorkspace.h"
#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"
#include "data/SystemDoc.h"
#include "data/ui/NotesDlg.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/SystemEditors.h"
#include "systems/ui/SystemPages.h"

namespace qel::systems {

namespace {

// The page that holds a field, by its name; -1 when none does.
int pageOfField(const SheetSpec& spec, const QString& name) {
    if (name.isEmpty()) return -1;
    for (int i = 0; i < static_cast<int>(spec.pages.size()); ++i)
        if (spec.pages[static_cast<std::size_t>(i)].field(name)) return i;
    return -1;
}

}  // namespace

CSystemSheet::CSystemSheet(const SheetSpec& spec, std::unique_ptr<WorkingCopy> copy, QWidget* parent)
    : QDialog(parent), m_spec(spec), m_copy(std::move(copy)) {
    if (!m_copy->existing() && spec.newDefaults) spec.newDefaults(m_copy->record());
    setObjectName(spec.objectName);
    setWindowTitle(spec.caption);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setUsesScrollButtons(true);
    m_pages.assign(spec.pages.size(), nullptr);
    for (const PageSpec& p : spec.pages) {
        auto* holder = new QWidget(m_tabs);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(4, 4, 4, 4);
        m_tabs->addTab(holder, p.caption);
    }

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // The sheet's own buttons stand apart, on the left.
    auto* own = new QHBoxLayout;
    if (spec.notesButton) {
        auto* b = new QPushButton(QStringLiteral("&Notes"), this);
        b->setObjectName(QStringLiteral("notesButton"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &CSystemSheet::onNotes);
        own->addWidget(b);
    }
    if (spec.identifyButton) {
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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(own);

    if (m_copy->existing()) {
        if (!spec.titleExisting.isEmpty() && spec.name)
            setWindowTitle(spec.titleExisting.arg(spec.name(m_copy->record())));
    } else if (!spec.titleNew.isEmpty()) {
        setWindowTitle(spec.titleNew);
    }

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) { showPage(i); });
    showPage(0);
    resize(1180, 760);
}

CSystemSheet::~CSystemSheet() = default;

CSystemPage* CSystemSheet::page(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

int CSystemSheet::pageIndex(const QString& objectName) const {
    for (int i = 0; i < static_cast<int>(m_spec.pages.size()); ++i)
        if (m_spec.pages[static_cast<std::size_t>(i)].objectName == objectName) return i;
    return -1;
}

CSystemPage* CSystemSheet::showPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) return nullptr;
    if (m_tabs->currentIndex() != index) m_tabs->setCurrentIndex(index);  // comes back here
    CSystemPage*& p = m_pages[static_cast<std::size_t>(index)];
    if (!p) {
        QWidget* holder = m_tabs->widget(index);
        p = makeSystemPage(m_spec.pages[static_cast<std::size_t>(index)], *m_copy, holder);
        holder->layout()->addWidget(p);
        // The name of a stored system is changed only by its copy.
        if (m_copy->existing() && !m_spec.nameField.isEmpty())
            if (auto* name = p->findChild<QWidget*>(m_spec.nameField)) name->setEnabled(false);
        p->show();
    }
    const QString& prefix = m_spec.pages[static_cast<std::size_t>(index)].captionPrefix;
    if (!prefix.isEmpty()) setWindowTitle(prefix + m_spec.pages[static_cast<std::size_t>(index)].caption);
    return p;
}

void CSystemSheet::onIdentify() {
    const int i = m_tabs->currentIndex();
    if (i < 0) return;
    platform::messageBox(m_spec.pages[static_cast<std::size_t>(i)].caption);
}

void CSystemSheet::onNotes() {
    if (!m_spec.notes) return;
    const int was = m_tabs->currentIndex();
    const int holder = pageOfField(m_spec, m_spec.notesField);
    auto* fields = dynamic_cast<FieldValues*>(page(holder));
    const QString current = fields ? fields->text(m_spec.notesField) : m_spec.notes(m_copy->record());
    CNotesDlg dlg(current, this);
    if (platform::runModal(dlg) == QDialog::Accepted) {
        if (fields) {
            fields->setText(m_spec.notesField, dlg.notes());
        } else if (dlg.notes() != current) {
            m_spec.notes(m_copy->record()) = dlg.notes();
            m_copy->markChanged();
        }
    }
    showPage(m_spec.notesReturnPage >= 0 ? m_spec.notesReturnPage : was);
}

bool CSystemSheet::anythingChanged() const {
    if (m_copy->changed() || !m_copy->pictures().empty()) return true;
    for (CSystemPage* p : m_pages)
        if (p && p->pendingChanges()) return true;
    return false;
}

void CSystemSheet::accept() {
    // The page on show checks first, then the others in tab order.
    std::vector<int> order;
    order.push_back(m_tabs->currentIndex());
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        if (i != m_tabs->currentIndex()) order.push_back(i);
    for (int i : order) {
        CSystemPage* p = page(i);
        if (!p) continue;
        if (const auto problem = p->check()) {
            showPage(i);
            platform::messageBox(*problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            return;
        }
    }
    const int namePage = pageOfField(m_spec, m_spec.nameField);
    if (m_spec.name && namePage >= 0) {
        auto* fields = dynamic_cast<FieldValues*>(page(namePage));
        const QString typed = fields ? fields->text(m_spec.nameField) : m_spec.name(m_copy->record());
        if (const auto problem = systemNameProblem(*m_copy, typed)) {
            showPage(namePage);
            platform::messageBox(*problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            return;
        }
    }
    if (const auto failed = m_copy->writePictures()) {
        platform::messageBox(QStringLiteral("Writing picture %1 failed.!!!").arg(*failed), platform::MsgButtons::Ok,
                             platform::MsgIcon::Error);
        return;
    }
    const QString oldName = m_spec.name ? m_spec.name(m_copy->record()) : QString();
    for (CSystemPage* p : m_pages)
        if (p) p->commit();
    if (m_spec.renamed && m_copy->existing() && m_spec.name(m_copy->record()) != oldName)
        m_spec.renamed(*m_copy, oldName);
    QDialog::accept();
}

void CSystemSheet::reject() {
    if (anythingChanged() && !platform::askYesNo(QStringLiteral("Discard the changes to this system ?"))) return;
    QDialog::reject();
}

WorkingCopy::Sources workingCopySources(app::CDataWorkspace& ws) {
    WorkingCopy::Sources s;
    s.systems = ws.document<CSystemDoc>(DataFileKind::System);
    if (auto* m = ws.document<CMaterialDoc>(DataFileKind::Material)) s.materials = &m->materials;
    s.services = &ws.services();
    s.systemFolder = ws.folders().system;
    s.materialFolder = ws.folders().material;
    s.saveSystems = [&ws] { ws.saveSystemDocument(); };
    s.workspace = &ws;
    sharedMaterialIconCache().setFolder(ws.folders().material);
    return s;
}

bool runSystemSheet(const SheetSpec& spec, CObject& record, const QString& key, app::CDataWorkspace& ws,
                    QWidget* parent) {
    const SystemFamily* family = familyByCode(spec.familyCode);
    if (!family) return false;
    CSystemSheet sheet(spec, std::make_unique<WorkingCopy>(*family, record, key, workingCopySources(ws)), parent);
    return platform::runModal(sheet) == QDialog::Accepted;
}

void registerSheetEditor(const SheetSpec& (*spec)()) {
    registerSystemEditor(spec().familyCode, [spec](CObject& record, const QString& key, app::CDataWorkspace& ws,
                                                   QWidget* parent) {
        return runSystemSheet(spec(), record, key, ws, parent);
    });
}

}  // namespace qel::systems
