#pragma once
// Small makers of the controls most dialogs build, named for the tests.
#include <QDialog>
#include <QDialogButtonBox>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTreeView>

#include <initializer_list>
#include <utility>

namespace qel {

// A button that never becomes the dialog's default for Return.
inline QPushButton* plainButton(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

inline QSpinBox* numberBox(const char* name, int low, int high, int value, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

// A flat list of rows, each selected whole, never edited in place.
inline void rowList(QTreeView* v, QAbstractItemView::SelectionMode selection) {
    v->setRootIsDecorated(false);
    v->setItemsExpandable(false);
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(selection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// A required field left empty is marked (a tinted background and the
// property "incomplete", which the tests read) until the fields are marked
// again. The first marked field takes the focus, so the user lands where
// the dialog needs something.
inline void markIncomplete(std::initializer_list<std::pair<QWidget*, bool>> fields) {
    QWidget* first = nullptr;
    for (const auto& [w, missing] : fields) {
        w->setProperty("incomplete", missing);
        if (missing) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, QColor(255, 224, 224));
            p.setColor(QPalette::Button, QColor(255, 224, 224));
            w->setPalette(p);
            if (!first) first = w;
        } else {
            w->setPalette(QPalette());
        }
    }
    if (first) first->setFocus(Qt::OtherFocusReason);
}

// OK and Cancel ("buttonBox"), accepting and rejecting the dialog.
inline QDialogButtonBox* okCancel(QDialog* d) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    box->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

}  // namespace qel
