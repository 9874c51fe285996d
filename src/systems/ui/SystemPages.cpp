/*
 * Builds a system sheet's pages from their descriptions, each tied to the shared working copy.
 * There are fields pages (with material lists, a picker and pictures), material and text question
 * lists, report flags, rule lists and U values. Each page loads from the copy's record. List pages
 * write a changed list straight back through a rows result and mark the copy changed; fields pages
 * compare against a loaded baseline in check and commit. Slow fills wait for a one-shot timer
 * after construction. makeSystemPage picks the page class by kind, and registered custom kinds by
 * name.
 */
#include "systems/ui/SystemPages.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "data/MaterialDoc.h"
#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"
#include "data/PictureFile.h"
#include "data/SystemDoc.h"
#include "design/MaterialPicker.h"
#include "design/ui/CompleteMaterialList.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/StoredTextEdit.h"
#include "systems/ui/MatRulePage.h"
#include "systems/ui/RuleListWidget.h"
#include "takeoff/StylePictures.h"

namespace qel::systems {

namespace {

// Delay handed to platform timers for the one-shot deferred fills and for the U value page's
// arrow-key follow-up.
constexpr int kFillTimer = 50;

// A read-only list of rows whose texts (and, where given, first-column
// icons) come from functions.
template <class Row>
class TextRowsModel : public QAbstractTableModel {
public:
    using Texts = std::function<QStringList(const Row&)>;
    using Icon = std::function<QVariant(const Row&)>;
    // The model keeps a reference to rows, not a copy. The vector must outlive the model, and
    // whoever changes it calls reset so that views read it again.
    TextRowsModel(QStringList headers, const std::vector<Row>& rows, Texts texts, QObject* parent, Icon icon = {})
        : QAbstractTableModel(parent),
          m_headers(std::move(headers)),
          m_rows(rows),
          m_texts(std::move(texts)),
          m_icon(std::move(icon)) {}
    // A flat table: any valid parent has no children.
    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_headers.size(); }
    QVariant data(const QModelIndex& i, int role) const override {
        // A row past the vector's end reads as empty. This covers the moment between a change to
        // the vector and the reset that follows it.
        if (!i.isValid() || i.row() >= rowCount()) return {};
        const Row& row = m_rows[static_cast<std::size_t>(i.row())];
        // An icon is returned only for column 0, and only when an icon function was given.
        if (role == Qt::DecorationRole && i.column() == 0 && m_icon) return m_icon(row);
        if (role != Qt::DisplayRole) return {};
        const QStringList t = m_texts(row);
        // Columns beyond the texts a row returns show as empty strings.
        return i.column() < t.size() ? t[i.column()] : QString();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < m_headers.size()) return m_headers[s];
        return {};
    }
    // Nothing happens between begin and end because the data lives in the referenced vector;
    // telling views to reset is all they need.
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    QStringList m_headers;
    const std::vector<Row>& m_rows;
    Texts m_texts;
    Icon m_icon;
};

// Every list here is a tree view that selects whole rows; multi allows extended selection.
QTreeView* makeList(QWidget* parent, const char* name, bool multi = false) {
    auto* v = new QTreeView(parent);
    v->setObjectName(QLatin1String(name));
    rowList(v, multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    return v;
}

// Widths come in description units. 0 hides the column, and a positive width is scaled by 3/2, so
// 100 becomes 150. A negative width leaves the column as it is.
void setWidths(QTreeView* v, const std::vector<int>& widths) {
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        const int w = widths[static_cast<std::size_t>(c)];
        v->setColumnHidden(c, w == 0);
        if (w > 0) v->setColumnWidth(c, w * 3 / 2);
    }
}

// Returns the lowest selected row, whatever order the rows were selected in, or none when nothing
// is selected.
std::optional<int> firstSelected(QTreeView* v) {
    int best = -1;
    for (const QModelIndex& i : v->selectionModel()->selectedRows())
        if (best < 0 || i.row() < best) best = i.row();
    if (best < 0) return std::nullopt;
    return best;
}

// Returns the selected rows in ascending order, however they were selected.
std::vector<int> allSelected(QTreeView* v) {
    std::vector<int> out;
    for (const QModelIndex& i : v->selectionModel()->selectedRows()) out.push_back(i.row());
    std::sort(out.begin(), out.end());
    return out;
}

// autoDefault is turned off so that Enter in a field does not press the button that last had
// focus.
QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Returns null when the copy has no material database; the pages then build without a picker.
RecordMap<CMaterialObject>* materialsOf(WorkingCopy& copy) { return copy.sources().materials; }

// The application clipboard's picture; a null image when it holds none.
QImage clipboardPicture() {
    const QClipboard* c = QGuiApplication::clipboard();
    return c ? c->image() : QImage();
}

const QString kNothingToPaste = QStringLiteral("Nothing to Paste.!!!");

}  // namespace

// Narrows the model to the materials whose in-pieces flag matches pieces, keeping the order shown.
// Any non-zero materialInPieces counts as pieces, and rows without a material drop out. The model
// can only narrow, so callers refill it before switching kind.
void keepMaterialKind(MaterialTableModel& model, bool pieces) {
    // Only materials of the kind, in the order shown.
    std::vector<QString> keys;
    keys.reserve(static_cast<std::size_t>(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r)
        if (const CMaterialObject* m = model.materialAt(r); m && (m->materialInPieces != 0) == pieces)
            keys.push_back(model.keyAt(r));
    model.showKeys(std::move(keys));
}

namespace {

// Custom page factories by kind name, held in a function-local static that is built on first use.
std::map<QString, CustomPageFactory>& customPages() {
    static std::map<QString, CustomPageFactory> all;
    return all;
}

}  // namespace

// ------------------------------------------------------------------- base

CSystemPage::CSystemPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent)
    : QWidget(parent), m_desc(desc), m_copy(copy) {
    // Object name and caption come from the description, so a page can be found by its object
    // name.
    setObjectName(desc.objectName);
    setWindowTitle(desc.caption);
}

// Shows the result's message, if any, and returns whether rows changed. Callers write back and
// mark the copy only on true.
bool CSystemPage::report(const RowsResult& r) {
    if (!r.message.isEmpty()) platform::messageBox(r.message);
    return r.changed;
}

// ------------------------------------------------------------ fields page

struct CFieldsPage::Control {
    // One field's widget. Exactly one pointer is set, as makeControl chose by kind. desc points
    // into the page description, which must outlive the page.
    const FieldDesc* desc = nullptr;
    QLineEdit* line = nullptr;
    StoredTextEdit* multi = nullptr;
    QCheckBox* check = nullptr;
    QButtonGroup* radios = nullptr;
    QComboBox* combo = nullptr;
};

// A material list's lines with their materials' icons.
class MaterialRowsModel : public TextRowsModel<COrderMaterialObject> {
public:
    // The icon is looked up through a blank material that carries only the line's picture name, so
    // a line shows the icon the picker would show for that picture. desc is captured by reference.
    MaterialRowsModel(const MaterialListDesc& desc, const MaterialListRows& rows, QObject* parent)
        : TextRowsModel(headings(desc), rows.rows(),
                        [&desc](const COrderMaterialObject& l) { return materialRowTexts(desc, l); }, parent,
                        [](const COrderMaterialObject& l) {
                            CMaterialObject m;
                            m.pictureName = l.pictureName;
                            const QImage icon = pickerIcon(sharedMaterialIconCache(), m);
                            return icon.isNull() ? QVariant() : QVariant(icon);
                        }) {}

private:
    static QStringList headings(const MaterialListDesc& desc) {
        QStringList out;
        for (const ListColumnDesc& c : materialListColumns(desc)) out << c.heading;
        return out;
    }
};

// rows owns the list's lines, and model reads rows->rows() by reference, so rows must live as long
// as the model. qty exists only for piece lists, and adj only for lists with an adjustment.
struct CFieldsPage::ListView {
    std::unique_ptr<MaterialListRows> rows;
    QTreeView* view = nullptr;
    MaterialRowsModel* model = nullptr;
    QLineEdit* qty = nullptr;
    QLineEdit* adj = nullptr;
};

CFieldsPage::~CFieldsPage() = default;

// There is no bounds check; list must be an index into desc.lists.
const MaterialListRows& CFieldsPage::rows(int list) const { return *m_lists[static_cast<std::size_t>(list)].rows; }

CFieldsPage::CFieldsPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent) : CSystemPage(desc, copy, parent) {
    // The picker first, so that the tab order starts with it.
    if (desc.materialPicker && materialsOf(copy)) {
        m_picker = new CCompleteMaterialList(
            *materialsOf(copy), PickerColumnsConfig{.wideDescription = desc.pickerWideDescription}, this);
        m_picker->setMinimumWidth(360);
        if (!desc.pickerTitle.isEmpty()) m_picker->setTitle(desc.pickerTitle);
        // With a fixed kind, each click on the picker's Sort narrows the picker back to that kind
        // afterwards.
        if (desc.pickerKind)
            if (auto* sort = m_picker->findChild<QPushButton*>(QStringLiteral("sortButton")))
                connect(sort, &QPushButton::clicked, this, [this] { keepPickerKind(); });
    }
    // Group boxes in the order first named.
    std::vector<std::pair<QString, QGroupBox*>> boxes;
    auto* ownForm = new QFormLayout;
    std::map<QString, QFormLayout*> forms;
    std::map<QString, QVBoxLayout*> boxLayouts;
    // A linear search keeps the boxes in the order they are first named; the map only holds each
    // box's layout.
    auto boxFor = [&](const QString& title) -> QVBoxLayout* {
        for (auto& [t, b] : boxes)
            if (t == title) return boxLayouts[title];
        auto* b = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(b);
        boxes.emplace_back(title, b);
        boxLayouts[title] = l;
        return l;
    };
    // An empty title means the page's own form. Otherwise each box gets one form, the first time
    // it is asked for, below whatever the box already holds.
    auto formFor = [&](const QString& title) -> QFormLayout* {
        if (title.isEmpty()) return ownForm;
        auto it = forms.find(title);
        if (it != forms.end()) return it->second;
        auto* f = new QFormLayout;
        boxFor(title)->addLayout(f);
        forms[title] = f;
        return f;
    };

    // Lists first, so that a box shows its lists above its fields.
    m_lists.resize(desc.lists.size());
    for (std::size_t i = 0; i < desc.lists.size(); ++i) {
        const MaterialListDesc& ls = desc.lists[i];
        ListView& lv = m_lists[i];
        // Rows are built from the description now but loaded from the record only in fill, so each
        // list starts empty.
        lv.rows = std::make_unique<MaterialListRows>(ls);
        QVBoxLayout* box = boxFor(ls.group);
        // The description's name is the list's object name and also prefixes its buttons and
        // edits.
        lv.view = makeList(this, ls.name.toLatin1().constData());
        lv.model = new MaterialRowsModel(ls, *lv.rows, this);
        lv.view->setModel(lv.model);
        lv.view->setIconSize(QSize(kMaterialIconSize, kMaterialIconSize));
        {
            // The target lists keep the narrower widths of their columns.
            const auto cols = materialListColumns(ls);
            // Same rule as setWidths, but scaled by 4/3: a width of 60 gives 80, and 0 hides the
            // column.
            for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
                lv.view->setColumnHidden(c, cols[static_cast<std::size_t>(c)].width == 0);
                if (cols[static_cast<std::size_t>(c)].width > 0)
                    lv.view->setColumnWidth(c, cols[static_cast<std::size_t>(c)].width * 4 / 3);
            }
        }
        lv.view->setMinimumHeight(110);
        box->addWidget(lv.view, 1);
        auto* row = new QHBoxLayout;
        const bool length = ls.kind == ListKind::InLength;
        QPushButton* in = button(this, length ? QStringLiteral("in Length >>") : QStringLiteral("in Pieces >>"),
                                 ls.name + QStringLiteral("In"));
        QPushButton* out = button(this, QStringLiteral("<< Remove"), ls.name + QStringLiteral("Remove"));
        // A read-only list has its transfer buttons disabled, and transfer and removeRow refuse it
        // as well.
        in->setEnabled(!ls.readOnly);
        out->setEnabled(!ls.readOnly);
        connect(in, &QPushButton::clicked, this, [this, i] { transfer(static_cast<int>(i)); });
        connect(out, &QPushButton::clicked, this, [this, i] { removeRow(static_cast<int>(i)); });
        row->addWidget(in);
        row->addWidget(out);
        // Only piece lists take a quantity; a length list transfers with quantity 1.
        if (!length) {
            row->addWidget(new QLabel(QStringLiteral("Qty:"), this));
            lv.qty = edit(this, ls.name + QStringLiteral("Qty"));
            lv.qty->setText(QString::number(ls.quantityStart));
            lv.qty->setReadOnly(ls.readOnly);
            lv.qty->setMaximumWidth(60);
            row->addWidget(lv.qty);
        }
        // Start values come from the description. transfer reads qty and adj as whole numbers, and
        // unreadable text counts as 0.
        if (ls.adjustment) {
            row->addWidget(new QLabel(QStringLiteral("Adj :"), this));
            lv.adj = edit(this, ls.name + QStringLiteral("Adj"));
            lv.adj->setText(QString::number(ls.adjustmentStart));
            lv.adj->setMaximumWidth(60);
            row->addWidget(lv.adj);
        }
        row->addStretch();
        box->addLayout(row);
    }

    m_controls.resize(desc.fields.size());
    // Controls are made in description order and include hidden fields, so text, load and commit
    // still reach a hidden field's stored value.
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        const FieldDesc& f = desc.fields[i];
        QWidget* w = makeControl(f, m_controls[i]);
        // A hidden field still gets a control to hold its text; it is only kept off the layout.
        if (f.hidden) {
            w->hide();
            continue;
        }
        QFormLayout* form = formFor(f.box);
        // Check boxes and radio groups carry their own label, so they take a full row without one.
        if (f.kind == FieldKind::Check || f.kind == FieldKind::Radio)
            form->addRow(w);
        else
            form->addRow(f.label, w);
    }

    for (std::size_t i = 0; i < desc.pictures.size(); ++i) {
        const PictureDesc& p = desc.pictures[i];
        auto* label = new QLabel(this);
        label->setObjectName(p.name);
        label->setToolTip(p.label);
        label->setFrameShape(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignCenter);
        // Category pictures are small fixed icons; the others get a larger minimum size.
        if (p.category)
            label->setFixedSize(40, 40);
        else
            label->setMinimumSize(260, 190);
        m_pictures.push_back(label);
        QPushButton* paste = button(this, p.pasteText, p.name + QStringLiteral("Paste"));
        connect(paste, &QPushButton::clicked, this, [this, i] { this->paste(static_cast<int>(i)); });
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(paste);
        row->addStretch();
        // A picture alone in its box needs no label of its own.
        const QString rowLabel = p.box == p.label ? QString() : p.label;
        if (p.box.isEmpty())
            ownForm->addRow(rowLabel, row);
        else
            formFor(p.box)->addRow(rowLabel, row);
        // The stored picture, else the placeholder.
        const QString path = fileInFolder(copy.sources().systemFolder, p.fileName(copy.record()));
        QImage stored;
        // A failed or skipped load leaves the image null, and showPicture turns that into the
        // placeholder.
        if (!path.isEmpty()) stored.load(path);
        showPicture(static_cast<int>(i), stored);
    }

    for (const ActionDesc& a : desc.actions) {
        QPushButton* b = button(this, a.text, a.name);
        // a is captured by reference into desc.actions, which must outlive the page.
        connect(b, &QPushButton::clicked, this, [this, &a] { a.run(m_copy, *this); });
        if (a.box.isEmpty())
            ownForm->addRow(b);
        else
            boxFor(a.box)->addWidget(b, 0, Qt::AlignLeft);
    }

    // Fields are loaded only after every control exists, because load and setText look controls up
    // by name.
    for (const FieldDesc& f : desc.fields) load(f);

    // Arrangement: the picker on the left of material pages; boxes two by two.
    auto* right = new QGridLayout;
    // More than two boxes are laid out in two columns, with the page's own form spanning the top
    // row. With a form and three boxes: the form sits on row 0, and the boxes at (1,0), (1,1) and
    // (2,0).
    const int columns = boxes.size() > 2 ? 2 : 1;
    int n = 0;
    if (ownForm->rowCount() > 0) {
        right->addLayout(ownForm, 0, 0, 1, columns);
        n = columns;
    } else {
        // An empty own form is deleted, because no layout took ownership of it.
        delete ownForm;
    }
    for (auto& [title, box] : boxes) {
        right->addWidget(box, n / columns, n % columns);
        ++n;
    }
    // A stretch row after the last row of boxes keeps them at the top. In the example above, n
    // ends at 5, so row 3 stretches.
    right->setRowStretch(n / columns + 1, 1);
    auto* layout = new QHBoxLayout(this);
    if (m_picker) layout->addWidget(m_picker, 2);
    layout->addLayout(right, 3);

    // Lists, a picker or late drop-downs make fill wait for the timer, so the page shows before
    // the slow work. m_filled records that fill has run.
    const bool needsFill = !desc.lists.empty() || m_picker ||
                           std::any_of(desc.fields.begin(), desc.fields.end(),
                                       [](const FieldDesc& f) { return f.fillLater; });
    if (needsFill)
        platform::timers().start(this, kFillTimer, 1, [this] { fill(); });
    else
        m_filled = true;
}

// Builds the widget for a field's kind and records it in c. Kinds without a case of their own get
// a line edit; kinds other than Text are narrowed and right-aligned.
QWidget* CFieldsPage::makeControl(const FieldDesc& f, Control& c) {
    c.desc = &f;
    switch (f.kind) {
    case FieldKind::MultiLineText: {
        c.multi = new StoredTextEdit(4, this);
        c.multi->setObjectName(f.name);
        c.multi->setReadOnly(f.readOnly);
        return c.multi;
    }
    case FieldKind::Check: {
        c.check = new QCheckBox(f.label, this);
        c.check->setObjectName(f.name);
        c.check->setEnabled(!f.readOnly);
        // f.changed receives the whole page, so it can read or set other fields by name.
        connect(c.check, &QCheckBox::clicked, this, [this, &f] {
            if (f.changed) f.changed(m_copy, *this);
        });
        return c.check;
    }
    case FieldKind::Radio: {
        auto* box = new QGroupBox(f.label, this);
        box->setObjectName(f.name);
        auto* l = new QHBoxLayout(box);
        c.radios = new QButtonGroup(box);
        // Each button's id is its choice index, and that index is the text stored for the field.
        for (int i = 0; i < f.choices.size(); ++i) {
            auto* r = new QRadioButton(f.choices[i], box);
            r->setObjectName(f.name + QString::number(i));
            r->setEnabled(!f.readOnly);
            c.radios->addButton(r, i);
            l->addWidget(r);
        }
        l->addStretch();
        connect(c.radios, &QButtonGroup::idClicked, this, [this, &f](int) {
            if (f.changed) f.changed(m_copy, *this);
        });
        return box;
    }
    case FieldKind::DropDown: {
        c.combo = new QComboBox(this);
        c.combo->setObjectName(f.name);
        c.combo->setEditable(f.editable);
        // NoInsert keeps typed text out of the entry list; the text is still read through
        // currentText.
        c.combo->setInsertPolicy(QComboBox::NoInsert);
        c.combo->setEnabled(!f.readOnly);
        c.combo->setMinimumContentsLength(14);
        connect(c.combo, &QComboBox::activated, this, [this, &f](int) {
            if (f.changed) f.changed(m_copy, *this);
        });
        return c.combo;
    }
    default: {
        c.line = new QLineEdit(this);
        c.line->setObjectName(f.name);
        c.line->setReadOnly(f.readOnly);
        if (f.kind != FieldKind::Text) {
            c.line->setMaximumWidth(110);
            c.line->setAlignment(Qt::AlignRight);
        }
        return c.line;
    }
    }
}

// Replaces a drop-down's entries with the description's choices, or with dropDownEntries when
// withEntries is set, keeping what is shown. A stored text that is no entry is added as one. If
// the shown text is still missing, an editable combo keeps it as edit text and a fixed one shows
// nothing.
void CFieldsPage::fillDropDown(const FieldDesc& f, bool withEntries) {
    for (Control& c : m_controls) {
        if (c.desc != &f || !c.combo) continue;
        const QString stored = m_loaded[f.name];
        // A text the user typed or picked before the fill stays.
        const QString shown = c.combo->currentText();
        QStringList entries = f.choices;
        if (withEntries) entries = dropDownEntries(f, m_copy);
        // Signals are blocked so that clearing and refilling do not fire activated into f.changed.
        c.combo->blockSignals(true);
        c.combo->clear();
        c.combo->addItems(entries);
        // A stored text that is no entry shows as one of its own.
        if (!stored.isEmpty() && dropDownIndex(entries, stored) < 0) c.combo->addItem(stored);
        // The shown text is looked up among all items, including the extra stored one. For
        // example, stored "Oak" that is not among the entries is appended, so a shown "Oak" is
        // found at the last index.
        const int index = dropDownIndex([&] {
            QStringList all;
            for (int k = 0; k < c.combo->count(); ++k) all << c.combo->itemText(k);
            return all;
        }(), shown);
        c.combo->setCurrentIndex(index);
        if (index < 0 && f.editable) c.combo->setEditText(shown);
        c.combo->blockSignals(false);
    }
}

// Reads the field's stored text into m_loaded, which is the baseline for change checks, and then
// shows it.
void CFieldsPage::load(const FieldDesc& f) {
    const QString t = fieldText(f, m_copy.record());
    m_loaded[f.name] = t;
    if (f.kind == FieldKind::DropDown) {
        // Until the entries come, the stored text is the one entry shown.
        for (Control& c : m_controls)
            if (c.desc == &f && c.combo) {
                c.combo->clear();
                if (!t.isEmpty()) c.combo->addItem(t);
                c.combo->setCurrentIndex(t.isEmpty() ? -1 : 0);
                if (t.isEmpty() && f.editable) c.combo->setEditText(QString());
            }
        // Drop-downs without fillLater get their entries now; the others wait for fill.
        if (!f.fillLater) fillDropDown(f, true);
        return;
    }
    setText(f.name, t);
}

// Reads a control back as the text it would store. The first control with the name answers, and an
// unknown name gives an empty text.
QString CFieldsPage::text(const QString& name) const {
    for (const Control& c : m_controls) {
        if (c.desc->name != name) continue;
        if (c.line) return c.line->text();
        if (c.multi) return c.multi->storedText();
        if (c.check) {
            // Any stored non-zero reads as checked; an untouched box keeps it.
            const QString stored = m_loaded.count(name) ? m_loaded.at(name) : QString();
            // For example, a stored "2" on a box still checked returns "2", so an untouched box is
            // not rewritten as "1" and counted as a change.
            if (c.check->isChecked() == (stored.toInt() != 0)) return stored;
            return c.check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (c.radios) {
            const int id = c.radios->checkedId();
            // No button checked: what was stored stays.
            return id < 0 && m_loaded.count(name) ? m_loaded.at(name) : QString::number(id);
        }
        if (c.combo) return c.combo->currentText();
    }
    return {};
}

// Shows t in each control with the name. When a radio group has no button with that id, its
// checked button is cleared. That needs exclusive turned off for a moment, because an exclusive
// group will not uncheck its checked button.
void CFieldsPage::setText(const QString& name, const QString& t) {
    for (Control& c : m_controls) {
        if (c.desc->name != name) continue;
        if (c.line) c.line->setText(t);
        if (c.multi) c.multi->setStoredText(t);
        if (c.check) c.check->setChecked(t.toInt() != 0);
        if (c.radios) {
            if (QAbstractButton* b = c.radios->button(t.toInt()))
                b->setChecked(true);
            else if (c.radios->checkedButton()) {
                c.radios->setExclusive(false);
                c.radios->checkedButton()->setChecked(false);
                c.radios->setExclusive(true);
            }
        }
        if (c.combo) {
            // The match is exact and case-sensitive. An unknown non-empty text becomes an extra
            // entry, and an empty text clears the selection.
            const int i = c.combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                c.combo->setCurrentIndex(i);
            else if (!t.isEmpty()) {
                c.combo->addItem(t);
                c.combo->setCurrentIndex(c.combo->count() - 1);
            } else {
                c.combo->setCurrentIndex(-1);
            }
        }
    }
}

// Takes the current texts as the new baseline, so they no longer count as pending and commit does
// not write them.
void CFieldsPage::markStored(const QStringList& names) {
    for (const QString& n : names) m_loaded[n] = text(n);
}

// The deferred part of construction. It loads each list's rows from the record, fills the picker
// and narrows it to the page's kind, and fills the late drop-downs.
void CFieldsPage::fill() {
    for (ListView& lv : m_lists) {
        lv.rows->load(m_copy.record());
        lv.model->reset();
    }
    if (m_picker) {
        m_picker->fillAll();
        keepPickerKind();
    }
    for (const FieldDesc& f : m_desc.fields)
        if (f.kind == FieldKind::DropDown && f.fillLater) fillDropDown(f, true);
    m_filled = true;
}

void CFieldsPage::keepPickerKind() {
    if (!m_picker || !m_desc.pickerKind) return;
    keepMaterialKind(m_picker->model(), *m_desc.pickerKind == ListKind::InPieces);
}

void CFieldsPage::transfer(int list) {
    ListView& lv = m_lists[static_cast<std::size_t>(list)];
    const MaterialListDesc& ls = lv.rows->desc();
    // The loaded check refuses a click that comes before fill has run.
    if (!m_picker || ls.readOnly || !lv.rows->loaded()) return;
    const QModelIndexList selected = m_picker->view()->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // Unreadable text counts as 0, so a piece list with an unreadable quantity is refused by the
    // check below. A list with no quantity edit transfers 1, and one with no adjustment edit
    // transfers 0.
    const std::int32_t qty = lv.qty ? static_cast<std::int32_t>(wholeNumber(lv.qty->text()).value_or(0)) : 1;
    const std::int32_t adj = lv.adj ? static_cast<std::int32_t>(wholeNumber(lv.adj->text()).value_or(0)) : 0;
    if (ls.kind == ListKind::InPieces && qty < 1) return;
    // Only the first selected picker row is transferred, even when more rows are selected.
    const PickerTransfer t = transferFromPicker(m_picker->model(), selected.first().row(), ls.kind == ListKind::InLength);
    // One message is shown for each component of the wrong kind found while expanding the picked
    // material.
    for (int i = 0; i < t.wrongKindComponents; ++i) platform::messageBox(QStringLiteral("Error in KPMX material.!!!"));
    const std::optional<double> grown = lv.rows->add(t.materials, qty, adj);
    lv.model->reset();
    // A non-zero growth is added to the total field the list names, formatted for that field's
    // kind.
    if (grown && !ls.total.isEmpty() && *grown != 0.0) {
        const FieldDesc* total = m_desc.field(ls.total);
        if (total) setText(ls.total, addToTotal(total->kind, text(ls.total), *grown));
    }
    // After a transfer that added material, each list's quantity goes back to its after-transfer
    // value (read-only lists excepted), and each adjustment goes back to its start unless the list
    // keeps it.
    if (ls.resetAfterTransfer && !t.materials.empty()) {
        for (ListView& other : m_lists) {
            if (other.qty && !other.rows->desc().readOnly)
                other.qty->setText(QString::number(other.rows->desc().quantityAfterTransfer));
            if (other.adj && !other.rows->desc().keepAdjustment)
                other.adj->setText(QString::number(other.rows->desc().adjustmentStart));
        }
    }
}

// Removes the first selected line and takes what it contributed off the total field.
void CFieldsPage::removeRow(int list) {
    ListView& lv = m_lists[static_cast<std::size_t>(list)];
    const MaterialListDesc& ls = lv.rows->desc();
    if (ls.readOnly) return;
    const std::optional<int> row = firstSelected(lv.view);
    if (!row) return;
    const double shrunk = lv.rows->remove(*row);
    lv.model->reset();
    if (shrunk != 0.0 && !ls.total.isEmpty())
        if (const FieldDesc* total = m_desc.field(ls.total))
            setText(ls.total, addToTotal(total->kind, text(ls.total), -shrunk));
}

// A null image shows the placeholder. Category pictures show as given, and the others are fitted
// to 250.
void CFieldsPage::showPicture(int i, const QImage& image) {
    const PictureDesc& p = m_desc.pictures[static_cast<std::size_t>(i)];
    QLabel* l = m_pictures[static_cast<std::size_t>(i)];
    if (image.isNull()) {
        l->setPixmap(QPixmap::fromImage(systemPicturePlaceholder(p.category)));
    } else {
        const QImage shown = p.category ? image : fitPicture(image, 250);
        l->setPixmap(QPixmap::fromImage(shown));
    }
    // repaint draws the picture at once instead of waiting for the event loop.
    l->repaint();
}

// The picture's file name lives in the record and is changed through the reference. A name that is
// not a bare file name is replaced by the default derived from the copy's key. If there is still
// no usable name, the paste is dropped without a message.
void CFieldsPage::paste(int i) {
    const PictureDesc& p = m_desc.pictures[static_cast<std::size_t>(i)];
    const QImage picture = clipboardPicture();
    if (picture.isNull()) {
        platform::messageBox(kNothingToPaste);
        return;
    }
    QString& name = p.fileName(m_copy.record());
    if (!isBareFileName(name) && p.defaultName) name = p.defaultName(m_copy.key());
    if (!isBareFileName(name)) return;
    // The picture is fitted to the description's limit, held in the copy under the record's name,
    // and shown.
    const QImage fitted = fitPicture(picture, p.limit);
    m_copy.setPicture(name, fitted);
    showPicture(i, fitted);
}

// Validates only editable, visible fields whose text differs from the baseline, so stored values
// are never re-checked. The first problem is returned, and only a line edit gets focus for it.
std::optional<QString> CFieldsPage::check() {
    for (const Control& c : m_controls) {
        const FieldDesc& f = *c.desc;
        if (f.readOnly || f.hidden) continue;
        const QString t = text(f.name);
        if (t == m_loaded[f.name]) continue;
        if (auto problem = fieldProblem(f, t)) {
            if (c.line) c.line->setFocus();
            return problem;
        }
    }
    return std::nullopt;
}

// Writes each changed field and each changed list into the record and moves the baseline forward,
// so a second commit writes nothing. Hidden and read-only fields are written too when their text
// differs.
void CFieldsPage::commit() {
    for (const Control& c : m_controls) {
        const FieldDesc& f = *c.desc;
        const QString t = text(f.name);
        if (t == m_loaded[f.name]) continue;
        writeField(f, m_copy.record(), t);
        m_loaded[f.name] = t;
        m_copy.markChanged();
    }
    for (const ListView& lv : m_lists) {
        if (!lv.rows->changed()) continue;
        lv.rows->write(m_copy.record());
        m_copy.markChanged();
    }
}

// map::at would throw for a missing baseline; the constructor loads every field, so each control
// has one.
bool CFieldsPage::pendingChanges() const {
    for (const Control& c : m_controls)
        if (text(c.desc->name) != m_loaded.at(c.desc->name)) return true;
    return std::any_of(m_lists.begin(), m_lists.end(), [](const ListView& lv) { return lv.rows->changed(); });
}

// ------------------------------------------------------ material questions

class CMaterialQuestionPage::LengthModel : public TextRowsModel<CMatInLenQObject> {
    using TextRowsModel::TextRowsModel;
};
class CMaterialQuestionPage::PieceModel : public TextRowsModel<CMatInPieceQObject> {
    using TextRowsModel::TextRowsModel;
};

// A description can lack either question list. A missing list loads as null, and its box is
// disabled further down.
CMaterialQuestionPage::CMaterialQuestionPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent)
    : CSystemPage(desc, copy, parent) {
    const MaterialQuestionPageDesc& q = desc.materialQuestions;
    m_rows.load(q.lengthQuestions ? &q.lengthQuestions(copy.record()) : nullptr,
                q.pieceQuestions ? &q.pieceQuestions(copy.record()) : nullptr);

    auto* materialBox = new QGroupBox(QStringLiteral("Material List"), this);
    m_inLength = new QRadioButton(QStringLiteral("In Length"), materialBox);
    m_inLength->setObjectName(QStringLiteral("inLengthRadio"));
    m_inPiece = new QRadioButton(QStringLiteral("In Piece"), materialBox);
    m_inPiece->setObjectName(QStringLiteral("inPieceRadio"));
    // Length is the starting kind. Clicking either radio refills the picker and narrows it to that
    // kind.
    m_inLength->setChecked(true);
    connect(m_inLength, &QRadioButton::clicked, this, [this] { showKind(); });
    connect(m_inPiece, &QRadioButton::clicked, this, [this] { showKind(); });
    m_picker = materialsOf(copy) ? new CCompleteMaterialList(*materialsOf(copy), PickerColumnsConfig{}, materialBox)
                                 : nullptr;
    if (m_picker) {
        // Several materials can be selected at once, and all their codes go with the question.
        m_picker->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // "&Sort" keeps to the chosen kind: the picker sorts, then the
        // other kind's rows go.
        if (auto* sort = m_picker->findChild<QPushButton*>(QStringLiteral("sortButton")))
            connect(sort, &QPushButton::clicked, this, [this] { keepKind(); });
    }
    auto* ml = new QVBoxLayout(materialBox);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_inLength);
    kinds->addWidget(m_inPiece);
    kinds->addStretch();
    ml->addLayout(kinds);
    if (m_picker) ml->addWidget(m_picker, 1);

    // In length.
    auto* lengthBox = new QGroupBox(QStringLiteral("Material in Length"), this);
    m_lengthList = makeList(lengthBox, "lengthList");
    m_lengthModel = new LengthModel({QStringLiteral("Question"), QStringLiteral("Answers"), QStringLiteral("Req"),
                                     QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("L"), QStringLiteral("R"),
                                     QStringLiteral("Size"), QStringLiteral("Qty"), QStringLiteral("Adj")},
                                    m_rows.length, &lengthQuestionTexts, this);
    m_lengthList->setModel(m_lengthModel);
    // The size adjustment column is shown only when the description has it.
    setWidths(m_lengthList, {100, 126, 32, 24, 24, 24, 24, 32, 32, q.sizeAdjustment ? 32 : 0});
    m_lengthQuestion = edit(lengthBox, QStringLiteral("lengthQuestion"));
    m_required = new QCheckBox(QStringLiteral("Required"), lengthBox);
    m_required->setObjectName(QStringLiteral("requiredCheck"));
    const char* sides[] = {"T", "B", "L", "R"};
    const char* sideNames[] = {"topCheck", "bottomCheck", "leftCheck", "rightCheck"};
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_required);
    for (int i = 0; i < 4; ++i) {
        m_sides[static_cast<std::size_t>(i)] = new QCheckBox(QLatin1String(sides[i]), lengthBox);
        m_sides[static_cast<std::size_t>(i)]->setObjectName(QLatin1String(sideNames[i]));
        checks->addWidget(m_sides[static_cast<std::size_t>(i)]);
    }
    checks->addStretch();
    m_size = edit(lengthBox, QStringLiteral("sizeEdit"));
    m_lengthQty = edit(lengthBox, QStringLiteral("lengthQtyEdit"));
    m_sizeAdj = edit(lengthBox, QStringLiteral("sizeAdjEdit"));
    auto* numbers = new QHBoxLayout;
    // Labels and edits go in pairs. The size adjustment pair and its column are hidden without
    // sizeAdjustment, and lengthInput then sends 0.
    for (auto [label, e] : {std::pair{"Size :", m_size}, std::pair{"Qty : ", m_lengthQty},
                            std::pair{"Size Adj :", m_sizeAdj}}) {
        auto* l = new QLabel(QLatin1String(label), lengthBox);
        numbers->addWidget(l);
        e->setMaximumWidth(70);
        numbers->addWidget(e);
        if (e == m_sizeAdj && !desc.materialQuestions.sizeAdjustment) {
            l->hide();
            e->hide();
            m_lengthList->setColumnHidden(9, true);
        }
    }
    numbers->addStretch();
    auto* lengthButtons = new QHBoxLayout;
    QPushButton* la = button(lengthBox, QStringLiteral("&Add"), QStringLiteral("lengthAdd"));
    QPushButton* lu = button(lengthBox, QStringLiteral("&Update"), QStringLiteral("lengthUpdate"));
    QPushButton* ld = button(lengthBox, QStringLiteral("&Delete"), QStringLiteral("lengthDelete"));
    for (QPushButton* b : {la, lu, ld}) lengthButtons->addWidget(b);
    lengthButtons->addStretch();
    auto* ll = new QVBoxLayout(lengthBox);
    ll->addWidget(m_lengthList, 1);
    auto* qrow = new QFormLayout;
    qrow->addRow(QStringLiteral("Enter Question to be asked :"), m_lengthQuestion);
    ll->addLayout(qrow);
    ll->addLayout(checks);
    ll->addLayout(numbers);
    ll->addLayout(lengthButtons);

    // In piece.
    auto* pieceBox = new QGroupBox(QStringLiteral("Material in Piece"), this);
    m_pieceList = makeList(pieceBox, "pieceList");
    m_pieceModel = new PieceModel({QStringLiteral("Question"), QStringLiteral("Answers"), QStringLiteral("Req"),
                                   QStringLiteral("Qty")},
                                  m_rows.piece, &pieceQuestionTexts, this);
    m_pieceList->setModel(m_pieceModel);
    setWidths(m_pieceList, {100, 238, 40, 40});
    m_pieceQuestion = edit(pieceBox, QStringLiteral("pieceQuestion"));
    m_pieceRequired = new QCheckBox(QStringLiteral("Required"), pieceBox);
    m_pieceRequired->setObjectName(QStringLiteral("pieceRequiredCheck"));
    m_pieceQty = edit(pieceBox, QStringLiteral("pieceQtyEdit"));
    m_pieceQty->setMaximumWidth(70);
    auto* pieceButtons = new QHBoxLayout;
    QPushButton* pa = button(pieceBox, QStringLiteral("&Add"), QStringLiteral("pieceAdd"));
    QPushButton* pu = button(pieceBox, QStringLiteral("&Update"), QStringLiteral("pieceUpdate"));
    QPushButton* pd = button(pieceBox, QStringLiteral("&Delete"), QStringLiteral("pieceDelete"));
    auto* pieceFields = new QHBoxLayout;
    pieceFields->addWidget(m_pieceRequired);
    pieceFields->addWidget(new QLabel(QStringLiteral("Qty : "), pieceBox));
    pieceFields->addWidget(m_pieceQty);
    pieceFields->addStretch();
    for (QPushButton* b : {pa, pu, pd}) pieceButtons->addWidget(b);
    pieceButtons->addStretch();
    auto* pl = new QVBoxLayout(pieceBox);
    pl->addWidget(m_pieceList, 1);
    auto* prow = new QFormLayout;
    prow->addRow(QStringLiteral("Enter Question to be asked :"), m_pieceQuestion);
    pl->addLayout(prow);
    pl->addLayout(pieceFields);
    pl->addLayout(pieceButtons);

    auto* right = new QVBoxLayout;
    right->addWidget(lengthBox, 3);
    right->addWidget(pieceBox, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(materialBox, 2);
    layout->addLayout(right, 3);
    // A box whose question list the description lacks stays disabled.
    lengthBox->setEnabled(static_cast<bool>(q.lengthQuestions));
    pieceBox->setEnabled(static_cast<bool>(q.pieceQuestions));

    // Clicking a row copies its fields into the edits, ready for Update.
    connect(m_lengthList, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        const LengthQuestionInput in = MaterialQuestionRows::fieldsOf(m_rows.length[static_cast<std::size_t>(i.row())]);
        m_lengthQuestion->setText(in.question);
        m_required->setChecked(in.required);
        const bool flags[] = {in.top, in.bottom, in.left, in.right};
        for (int k = 0; k < 4; ++k) m_sides[static_cast<std::size_t>(k)]->setChecked(flags[k]);
        m_size->setText(QString::number(in.size));
        m_lengthQty->setText(QString::number(in.quantity));
        m_sizeAdj->setText(QString::number(in.adjustment));
    });
    connect(m_pieceList, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        const PieceQuestionInput in = MaterialQuestionRows::fieldsOf(m_rows.piece[static_cast<std::size_t>(i.row())]);
        m_pieceQuestion->setText(in.question);
        m_pieceRequired->setChecked(in.required);
        m_pieceQty->setText(QString::number(in.quantity));
    });
    const auto clearLengthFields = [this] { clearLength(); };
    const auto clearPieceFields = [this] { clearPiece(); };
    // Each button hands its rows result to apply. Add and update clear all the fields when the
    // result asks; delete clears only the question.
    connect(la, &QPushButton::clicked, this, [=, this] {
        // The material kind comes from the radio, and the codes from the picker selection at the
        // moment of the click.
        apply(m_rows.addLength(lengthInput(), m_inPiece->isChecked(), selectedCodes()), clearLengthFields);
    });
    connect(lu, &QPushButton::clicked, this, [=, this] {
        apply(m_rows.updateLength(firstSelected(m_lengthList), lengthInput(), m_inPiece->isChecked(), selectedCodes()),
              clearLengthFields);
    });
    connect(ld, &QPushButton::clicked, this, [this] {
        apply(m_rows.deleteLength(firstSelected(m_lengthList)), [this] { m_lengthQuestion->clear(); });
    });
    connect(pa, &QPushButton::clicked, this, [=, this] {
        apply(m_rows.addPiece(pieceInput(), m_inPiece->isChecked(), selectedCodes()), clearPieceFields);
    });
    connect(pu, &QPushButton::clicked, this, [=, this] {
        apply(m_rows.updatePiece(firstSelected(m_pieceList), pieceInput(), m_inPiece->isChecked(), selectedCodes()),
              clearPieceFields);
    });
    connect(pd, &QPushButton::clicked, this, [this] {
        apply(m_rows.deletePiece(firstSelected(m_pieceList)), [this] { m_pieceQuestion->clear(); });
    });
    // The picker fill waits for the timer, like the fields page.
    platform::timers().start(this, kFillTimer, 1, [this] { fill(); });
}

void CMaterialQuestionPage::fill() { showKind(); }

// The whole picker is refilled before narrowing, because keepKind can only narrow what the model
// shows.
void CMaterialQuestionPage::showKind() {
    if (!m_picker) return;
    m_picker->fillAll();
    keepKind();
}

void CMaterialQuestionPage::keepKind() { keepMaterialKind(m_picker->model(), m_inPiece->isChecked()); }

// Returns the codes of the selected picker rows in row order, skipping rows without a material.
QStringList CMaterialQuestionPage::selectedCodes() const {
    QStringList out;
    if (!m_picker) return out;
    std::vector<int> rows;
    for (const QModelIndex& i : m_picker->view()->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (const CMaterialObject* m = m_picker->model().materialAt(r)) out << m->code;
    return out;
}

// Unreadable numbers count as 0. The adjustment is read only when the description has it.
LengthQuestionInput CMaterialQuestionPage::lengthInput() const {
    LengthQuestionInput in;
    in.question = m_lengthQuestion->text();
    in.required = m_required->isChecked();
    in.top = m_sides[0]->isChecked();
    in.bottom = m_sides[1]->isChecked();
    in.left = m_sides[2]->isChecked();
    in.right = m_sides[3]->isChecked();
    in.size = static_cast<std::int32_t>(wholeNumber(m_size->text()).value_or(0));
    in.quantity = static_cast<std::int32_t>(wholeNumber(m_lengthQty->text()).value_or(0));
    in.adjustment = m_desc.materialQuestions.sizeAdjustment ? decimalNumber(m_sizeAdj->text()).value_or(0.0) : 0.0;
    return in;
}

PieceQuestionInput CMaterialQuestionPage::pieceInput() const {
    return {m_pieceQuestion->text(), m_pieceRequired->isChecked(),
            static_cast<std::int32_t>(wholeNumber(m_pieceQty->text()).value_or(0))};
}

void CMaterialQuestionPage::clearLength() {
    m_lengthQuestion->clear();
    m_required->setChecked(false);
    for (QCheckBox* c : m_sides) c->setChecked(false);
    m_size->clear();
    m_lengthQty->clear();
    m_sizeAdj->clear();
}

void CMaterialQuestionPage::clearPiece() {
    m_pieceQuestion->clear();
    m_pieceRequired->setChecked(false);
    m_pieceQty->clear();
}

// Clears the fields first if asked. On a change it writes both lists back to the record and marks
// the copy changed. Both models reset in every case, so the views match m_rows.
void CMaterialQuestionPage::apply(const RowsResult& r, const std::function<void()>& clearFields) {
    if (r.clearFields) clearFields();
    if (report(r)) {
        const MaterialQuestionPageDesc& q = m_desc.materialQuestions;
        m_rows.write(q.lengthQuestions ? &q.lengthQuestions(m_copy.record()) : nullptr,
                     q.pieceQuestions ? &q.pieceQuestions(m_copy.record()) : nullptr);
        m_copy.markChanged();
    }
    m_lengthModel->reset();
    m_pieceModel->reset();
}

// ------------------------------------------------------- text questions

class CTextQuestionPage::RulesModel : public TextRowsModel<const CRuleCategoryObject*> {
    using TextRowsModel::TextRowsModel;
};

// One question list. desc points into the page description, and model reads rows.rows by
// reference. answers is null for lists whose answers are the selected rules.
struct CTextQuestionPage::ListView {
    const TextQuestionListDesc* desc = nullptr;
    TextQuestionRows rows;
    QTreeView* view = nullptr;
    TextRowsModel<TextQuestion>* model = nullptr;
    QLineEdit* question = nullptr;
    QLineEdit* answers = nullptr;
};

CTextQuestionPage::~CTextQuestionPage() = default;

CTextQuestionPage::CTextQuestionPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent)
    : CSystemPage(desc, copy, parent) {
    auto* layout = new QGridLayout(this);
    int col = 0;
    // The rules list takes column 0 across the rows of all question lists, which then stack in the
    // next column. With no question lists it still spans one row.
    if (desc.textQuestions.rulesList) {
        auto* box = new QGroupBox(QStringLiteral("Rules List"), this);
        const TextQuestionPageDesc& tq = desc.textQuestions;
        if (tq.sideRadio) {
            m_vent = new QRadioButton(QStringLiteral("Vent"), box);
            m_vent->setObjectName(QStringLiteral("ventRadio"));
            m_outer = new QRadioButton(QStringLiteral("Outer"), box);
            m_outer->setObjectName(QStringLiteral("outerRadio"));
            m_vent->setChecked(true);
            connect(m_vent, &QRadioButton::clicked, this, [this] { fillRules(); });
            connect(m_outer, &QRadioButton::clicked, this, [this] { fillRules(); });
        }
        m_rules = makeList(box, "rulesList", true);
        // The second column shows OUTER for outer rules, else the description's vent text.
        m_rulesModel = new RulesModel({QStringLiteral("Rule Category"), tq.sideHeading}, m_shownRules,
                                      [ventText = tq.ventText](const CRuleCategoryObject* const& r) {
                                          return QStringList{r->name,
                                                             r->outerRules == 1 ? QStringLiteral("OUTER") : ventText};
                                      },
                                      this);
        m_rules->setModel(m_rulesModel);
        setWidths(m_rules, {200, 116});
        auto* bl = new QVBoxLayout(box);
        if (m_vent) {
            auto* radios = new QHBoxLayout;
            radios->addWidget(m_vent);
            radios->addWidget(m_outer);
            radios->addStretch();
            bl->addLayout(radios);
        }
        bl->addWidget(m_rules, 1);
        // Beside every question list, and above the page's own fields.
        const int lists = std::max(1, static_cast<int>(desc.textQuestions.lists.size()));
        layout->addWidget(box, 0, col++, lists, 1);
    }
    int row = 0;
    for (const TextQuestionListDesc& ls : desc.textQuestions.lists) {
        // Each list lives on the heap, so the raw pointer in its click handler stays valid while
        // m_lists grows.
        auto lv = std::make_unique<ListView>();
        lv->desc = &ls;
        lv->rows = TextQuestionRows(ls.fixedQuestions);
        // The fixed questions a new system starts with go into the copy.
        lv->rows.load(ls.map(copy.record()));
        auto* box = new QGroupBox(ls.group, this);
        lv->view = makeList(box, ls.name.toLatin1().constData());
        lv->model = new TextRowsModel<TextQuestion>({QStringLiteral("Question"), QStringLiteral("Answers")},
                                                    lv->rows.rows,
                                                    [](const TextQuestion& q) { return QStringList{q.question, q.answers}; },
                                                    this);
        lv->view->setModel(lv->model);
        setWidths(lv->view, {160, 258});
        lv->question = edit(box, ls.name + QStringLiteral("Question"));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Enter Question to be asked :"), lv->question);
        if (ls.answersField) {
            lv->answers = edit(box, ls.name + QStringLiteral("Answers"));
            form->addRow(QStringLiteral("Enter all possible answers, seperated by comma's : "), lv->answers);
        }
        const int index = static_cast<int>(m_lists.size());
        auto* buttons = new QHBoxLayout;
        QPushButton* a = button(box, QStringLiteral("&Add"), ls.name + QStringLiteral("Add"));
        QPushButton* u = button(box, QStringLiteral("&Update"), ls.name + QStringLiteral("Update"));
        QPushButton* d = button(box, QStringLiteral("&Delete"), ls.name + QStringLiteral("Delete"));
        // With an answers field, Add is the default button, so Enter in an edit adds the question.
        if (ls.answersField) a->setDefault(true);
        connect(a, &QPushButton::clicked, this, [this, index] { add(index); });
        connect(u, &QPushButton::clicked, this, [this, index] { update(index); });
        connect(d, &QPushButton::clicked, this, [this, index] { remove(index); });
        for (QPushButton* b : {a, u, d}) buttons->addWidget(b);
        buttons->addStretch();
        auto* bl = new QVBoxLayout(box);
        bl->addWidget(lv->view, 1);
        bl->addLayout(form);
        bl->addLayout(buttons);
        ListView* raw = lv.get();
        connect(lv->view, &QTreeView::clicked, this, [raw](const QModelIndex& i) {
            const TextQuestion& q = raw->rows.rows[static_cast<std::size_t>(i.row())];
            raw->question->setText(q.question);
            if (raw->answers) raw->answers->setText(q.answers);
        });
        layout->addWidget(box, row++, col);
        m_lists.push_back(std::move(lv));
    }
    for (int r = 0; r < row; ++r) layout->setRowStretch(r, 1);
    if (!desc.fields.empty()) {
        // The page's own fields (the length rule category).
        m_fields = new CFieldsPage(desc, copy, this);
        m_fields->setObjectName(desc.objectName + QStringLiteral("Fields"));
        // The page's own fields span every column below the question lists.
        layout->addWidget(m_fields, row++, 0, 1, col + 1);
    }
    // The rules shown depend on the side radios, so they are filled last.
    if (m_rules) fillRules();
}

const TextQuestionRows& CTextQuestionPage::rows(int list) const { return m_lists[static_cast<std::size_t>(list)]->rows; }

// 0 for vent and 1 for outer; without the radios it is always 0.
int CTextQuestionPage::side() const { return m_outer && m_outer->isChecked() ? 1 : 0; }

// Shows only the rule categories of the current side, in key order. The pointers point into the
// systems document's map, so that document must outlive the page.
void CTextQuestionPage::fillRules() {
    if (!m_rulesModel) return;
    m_shownRules.clear();
    if (CSystemDoc* doc = m_copy.sources().systems)
        for (const auto& [key, cat] : doc->ventOuterLengthRules.map.inKeyOrder())
            if (cat->outerRules == side()) m_shownRules.push_back(cat);
    m_rulesModel->reset();
}

std::optional<QString> CTextQuestionPage::check() { return m_fields ? m_fields->check() : std::nullopt; }
void CTextQuestionPage::commit() {
    if (m_fields) m_fields->commit();
}
bool CTextQuestionPage::pendingChanges() const { return m_fields && m_fields->pendingChanges(); }

// Returns the names of all selected rules in row order, joined by comma and space: for example "A,
// B".
QString CTextQuestionPage::selectedRules() const {
    QStringList names;
    if (!m_rules) return {};
    for (int r : allSelected(m_rules)) names << m_rulesModel->index(r, 0).data().toString();
    return names.join(QStringLiteral(", "));
}

// While the other side is chosen, a list tied to one side refuses edits with its own message.
// Without a rules list nothing is refused.
bool CTextQuestionPage::refused(const ListView& lv) const {
    if (!m_rules || side() == lv.desc->ruleSide) return false;
    platform::messageBox(lv.desc->refusal);
    return true;
}

void CTextQuestionPage::apply(ListView& lv, const RowsResult& r) {
    if (r.clearFields) {
        lv.question->clear();
        if (lv.answers) lv.answers->clear();
    }
    if (report(r)) {
        lv.rows.write(lv.desc->map(m_copy.record()));
        m_copy.markChanged();
    }
    lv.model->reset();
}

void CTextQuestionPage::add(int i) {
    ListView& lv = *m_lists[static_cast<std::size_t>(i)];
    if (refused(lv)) return;
    // Lists without an answers field store the selected rules as the answers.
    apply(lv, lv.rows.add(lv.question->text(), lv.answers ? lv.answers->text() : selectedRules()));
}

void CTextQuestionPage::update(int i) {
    ListView& lv = *m_lists[static_cast<std::size_t>(i)];
    if (refused(lv)) return;
    apply(lv, lv.rows.update(firstSelected(lv.view), lv.question->text(),
                             lv.answers ? lv.answers->text() : selectedRules(), !lv.answers));
}

void CTextQuestionPage::remove(int i) {
    ListView& lv = *m_lists[static_cast<std::size_t>(i)];
    // Delete is never refused by side.
    apply(lv, lv.rows.remove(firstSelected(lv.view), lv.desc->deleteNothing));
}

// ------------------------------------------------------------ report flags

class CReportFlagsPage::Model : public TextRowsModel<CReportObject> {
    using TextRowsModel::TextRowsModel;
};

CReportFlagsPage::CReportFlagsPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent)
    : CSystemPage(desc, copy, parent),
      m_rows(desc.report.sections,
             {desc.report.sectionFlags[0], desc.report.sectionFlags[1], desc.report.sectionFlags[2]}) {
    // A system without rows starts with the fixed sections, in the copy.
    m_rows.load(desc.report.rows(copy.record()));
    // Multi-selection lets Update Answers apply the three check boxes to every selected row.
    m_list = makeList(this, "reportList", true);
    m_model = new Model({QStringLiteral("Question"), QStringLiteral("Work Order"), QStringLiteral("Cutting Order"),
                         QStringLiteral("Quotation Filtering")},
                        m_rows.rows,
                        [](const CReportObject& r) {
                            return QStringList{r.section, r.workOrder, r.cuttingOrder, r.quotationFiltering};
                        },
                        this);
    m_list->setModel(m_model);
    setWidths(m_list, {150, 79, 79, 110});
    const char* names[] = {"workOrderCheck", "cuttingOrderCheck", "quotationCheck"};
    const char* texts[] = {"Work Order Report", "Cutting Order Report", "Quotation Report Filtering"};
    auto* checks = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_flags[static_cast<std::size_t>(i)] = new QCheckBox(QLatin1String(texts[i]), this);
        m_flags[static_cast<std::size_t>(i)]->setObjectName(QLatin1String(names[i]));
        checks->addWidget(m_flags[static_cast<std::size_t>(i)]);
    }
    QPushButton* answers = button(this, QStringLiteral("&Update Answers"), QStringLiteral("updateAnswers"));
    checks->addWidget(answers);
    checks->addStretch();
    QPushButton* questions = button(this, QStringLiteral("Update Questions"), QStringLiteral("updateQuestions"));
    auto* top = new QHBoxLayout;
    top->addWidget(questions);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(checks);

    // Shows the flags of the lowest selected row, which is not always the row clicked.
    connect(m_list, &QTreeView::clicked, this, [this] {
        const std::optional<int> r = firstSelected(m_list);
        if (!r) return;
        const ReportFlags f = ReportRows::flagsOf(m_rows.rows[static_cast<std::size_t>(*r)]);
        m_flags[0]->setChecked(f.workOrder);
        m_flags[1]->setChecked(f.cuttingOrder);
        m_flags[2]->setChecked(f.quotation);
    });
    connect(answers, &QPushButton::clicked, this, [this] {
        apply(m_rows.updateAnswers(allSelected(m_list),
                                   {m_flags[0]->isChecked(), m_flags[1]->isChecked(), m_flags[2]->isChecked()}));
    });
    // Update Questions rebuilds the rows from the record's current questions.
    connect(questions, &QPushButton::clicked, this, [this] {
        apply(m_rows.updateQuestions(m_desc.report.questions(m_copy.record())));
    });
}

// Writes back and marks the copy only when rows changed; the view resets every time.
void CReportFlagsPage::apply(const RowsResult& r) {
    if (report(r)) {
        m_rows.write(m_desc.report.rows(m_copy.record()));
        m_copy.markChanged();
    }
    m_model->reset();
}

// ------------------------------------------------------------------- rules

namespace {

// Without styles it shows the plain material rule page over the record's rules. With styles it
// builds its own engine keyed by the chosen style, with optional minimum sizes, and a rule list
// widget over it. Either way, a change to the rules marks the copy changed.
class CRulesPage : public CSystemPage {
public:
    CRulesPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent, shell::Workspace* ws)
        : CSystemPage(desc, copy, parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (desc.rules.styles.isEmpty()) {
            auto* page = new CMatRulePage(desc.rules.rules(copy.record()), ws, desc.rules.lengthAdjustment, this);
            page->setObjectName(desc.objectName + QStringLiteral("Rules"));
            connect(page->rules(), &CRuleListWidget::rulesChanged, this, [this] { m_copy.markChanged(); });
            layout->addWidget(page);
            return;
        }
        // A rule keyed by a style of the drop-down (and minimum sizes).
        m_engine = std::make_unique<RuleListEngine>(styleRuleConfig(desc.rules.minimums),
                                                    ruleStore(desc.rules.rules(copy.record())));
        auto* extras = new QWidget(this);
        auto* form = new QFormLayout(extras);
        form->setContentsMargins(0, 0, 0, 0);
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        auto* style = new QComboBox(extras);
        style->setObjectName(QStringLiteral("styleCombo"));
        style->setMinimumWidth(200);
        style->addItems(desc.rules.styles);
        form->addRow(QStringLiteral("Rule for Style : "), style);
        QSpinBox* minWidth = nullptr;
        QSpinBox* minHeight = nullptr;
        if (desc.rules.minimums) {
            // Each spin box is created into its pointer through the tuple, with a range of 0 to
            // 10000.
            for (auto [name, label, box] : {std::tuple{"minWidthEdit", "Min Width : ", &minWidth},
                                            std::tuple{"minHeightEdit", "Min Height : ", &minHeight}}) {
                *box = new QSpinBox(extras);
                (*box)->setObjectName(QLatin1String(name));
                (*box)->setRange(0, 10000);
                (*box)->setMinimumWidth(80);
                form->addRow(QLatin1String(label), *box);
            }
        }
        CRuleListWidget::Options options;
        options.extras = extras;
        // The lambdas copy the control pointers and read the controls directly. A null spin box
        // leaves its minimum as the engine already had it.
        options.readExtras = [=](RuleFields& f) {
            f.key = style->currentText();
            if (minWidth) f.minWidth = minWidth->value();
            if (minHeight) f.minHeight = minHeight->value();
        };
        options.showExtras = [=](const RuleFields& f) {
            // The rule's style; the first entry when it names none of them.
            const int i = style->findText(f.key);
            style->setCurrentIndex(i >= 0 ? i : 0);
            if (minWidth) minWidth->setValue(f.minWidth);
            if (minHeight) minHeight->setValue(f.minHeight);
        };
        auto* widget = new CRuleListWidget(*m_engine, ws, std::move(options), this);
        widget->setObjectName(desc.objectName + QStringLiteral("Rules"));
        connect(widget, &CRuleListWidget::rulesChanged, this, [this] { m_copy.markChanged(); });
        layout->addWidget(widget);
    }

private:
    std::unique_ptr<RuleListEngine> m_engine;
};

}  // namespace

// ---------------------------------------------------------------- U values

class CUValuePage::Model : public TextRowsModel<UValueRow> {
    using TextRowsModel::TextRowsModel;
};

// Rows come from the record's U values. The BMP and Index columns get width 0 and are hidden.
CUValuePage::CUValuePage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent) : CSystemPage(desc, copy, parent) {
    m_rows.load(desc.uValues.values(copy.record()));
    auto* box = new QGroupBox(QStringLiteral("UValue List"), this);
    m_list = makeList(box, "uValueList");
    m_model = new Model({QStringLiteral("Condition"), QStringLiteral("UFrame"), QStringLiteral("ULineage"),
                         QStringLiteral("BMP"), QStringLiteral("Index")},
                        m_rows.rows,
                        [](const UValueRow& r) {
                            return QStringList{r.value.condition, uValueText(r.value.frameUValue),
                                               uValueText(r.value.linearUValue), r.value.pictureName, r.key};
                        },
                        this);
    m_list->setModel(m_model);
    setWidths(m_list, {199, 65, 65, 0, 0});
    // The filter catches arrow keys on the list so the fields follow keyboard moves.
    m_list->installEventFilter(this);
    auto* bl = new QVBoxLayout(box);
    bl->addWidget(m_list);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("uValuePicture"));
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(260, 190);
    m_picture->setPixmap(QPixmap::fromImage(systemPicturePlaceholder(false)));
    QPushButton* pasteButton = button(this, QStringLiteral("&Paste"), QStringLiteral("pasteButton"));
    m_frame = edit(this, QStringLiteral("uFrameEdit"));
    m_linear = edit(this, QStringLiteral("uLineageEdit"));
    m_frame->setMaximumWidth(120);
    m_linear->setMaximumWidth(120);
    QPushButton* updateButton = button(this, QStringLiteral("<< &Update"), QStringLiteral("updateButton"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("UFrame : "), m_frame);
    form->addRow(QStringLiteral("ULineage : "), m_linear);
    auto* pictureBox = new QGroupBox(QStringLiteral("Insert Picture of Type"), this);
    auto* pl = new QVBoxLayout(pictureBox);
    pl->addWidget(m_picture);
    pl->addWidget(pasteButton, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(pictureBox);
    right->addLayout(form);
    right->addWidget(updateButton, 0, Qt::AlignLeft);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(box, 3);
    layout->addLayout(right, 2);

    connect(m_list, &QTreeView::clicked, this, [this] { selectCurrent(); });
    connect(pasteButton, &QPushButton::clicked, this, [this] { paste(); });
    connect(updateButton, &QPushButton::clicked, this, [this] { update(); });
}

bool CUValuePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The list moves first; the fields follow the row it moved to.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            platform::timers().start(this, kFillTimer, 1, [this] { selectCurrent(); });
    }
    // The event is passed on, so the list still moves.
    return CSystemPage::eventFilter(watched, event);
}

// Shows the selected row's values and picture, and drops any paste not yet applied, since it
// belonged to the earlier choice.
void CUValuePage::selectCurrent() {
    const std::optional<int> row = firstSelected(m_list);
    if (!row) return;
    const UValueRow& r = m_rows.rows[static_cast<std::size_t>(*row)];
    m_frame->setText(uValueText(r.value.frameUValue));
    m_linear->setText(uValueText(r.value.linearUValue));
    m_pasted = QImage();
    m_pastedRow = -1;
    // A picture pasted and updated earlier in this sheet, else the file.
    QImage shown;
    const auto pending = m_copy.pictures().find(r.value.pictureName);
    if (pending != m_copy.pictures().end()) {
        shown = pending->second;
    } else {
        const QString path = fileInFolder(m_copy.sources().systemFolder, r.value.pictureName);
        if (!path.isEmpty()) shown.load(path);
    }
    m_picture->setPixmap(QPixmap::fromImage(shown.isNull() ? systemPicturePlaceholder(false) : shown));
    m_picture->repaint();
}

// A paste is only held here. It is stored by Update, and only for the row selected now.
void CUValuePage::paste() {
    const QImage picture = clipboardPicture();
    if (picture.isNull()) {
        platform::messageBox(kNothingToPaste);
        return;
    }
    m_pasted = fitPicture(picture, 250);
    m_pastedRow = firstSelected(m_list).value_or(-1);
    m_picture->setPixmap(QPixmap::fromImage(m_pasted));
    m_picture->repaint();
}

// Both numbers must parse; the first one that fails is named in the message. The held paste is
// applied only if it was made on this same row.
void CUValuePage::update() {
    const std::optional<int> row = firstSelected(m_list);
    if (!row) return;
    const auto frame = decimalNumber(m_frame->text());
    const auto linear = decimalNumber(m_linear->text());
    if (!frame || !linear) {
        platform::messageBox(QStringLiteral("Enter a number in \"%1\".!!!")
                                 .arg(!frame ? QStringLiteral("UFrame") : QStringLiteral("ULineage")));
        return;
    }
    const bool pasted = !m_pasted.isNull() && m_pastedRow == *row;
    // When m_rows.update returns a file name, the held paste goes into the copy under that name.
    if (const auto file = m_rows.update(*row, *frame, *linear, pasted, m_copy.key())) m_copy.setPicture(*file, m_pasted);
    // Every Update writes all rows back and marks the copy changed, even when the values are the
    // same.
    m_rows.write(m_desc.uValues.values(m_copy.record()));
    m_copy.markChanged();
    m_pasted = QImage();
    m_pastedRow = -1;
    m_model->reset();
    // reset drops the selection, so the row is selected again and its values are shown as
    // uValueText formats them.
    m_list->selectionModel()->select(m_model->index(*row, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_frame->setText(uValueText(m_rows.rows[static_cast<std::size_t>(*row)].value.frameUValue));
    m_linear->setText(uValueText(m_rows.rows[static_cast<std::size_t>(*row)].value.linearUValue));
}

// Empty, because each Update has already written to the record.
void CUValuePage::commit() {}

// ---------------------------------------------------------------- factory

void registerCustomPage(const QString& kind, CustomPageFactory factory) { customPages()[kind] = std::move(factory); }

// Every kind yields a page. An unregistered custom kind, or a kind outside the switch, gets a bare
// base page. Rules pages take the workspace from the copy's sources.
CSystemPage* makeSystemPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent) {
    switch (desc.kind) {
    case PageKind::Fields: return new CFieldsPage(desc, copy, parent);
    case PageKind::MaterialQuestions: return new CMaterialQuestionPage(desc, copy, parent);
    case PageKind::TextQuestions: return new CTextQuestionPage(desc, copy, parent);
    case PageKind::ReportFlags: return new CReportFlagsPage(desc, copy, parent);
    case PageKind::Rules: return new CRulesPage(desc, copy, parent, copy.sources().workspace);
    case PageKind::UValues: return new CUValuePage(desc, copy, parent);
    case PageKind::StylePictures: return makeStylePicturePage(desc, copy, parent);
    case PageKind::Custom: {
        auto it = customPages().find(desc.customKind);
        if (it != customPages().end()) return it->second(desc, copy, parent);
        return new CSystemPage(desc, copy, parent);
    }
    }
    return new CSystemPage(desc, copy, parent);
}

}  // namespace qel::systems
