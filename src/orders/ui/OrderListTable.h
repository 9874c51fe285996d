#pragma once
// The pieces the order list dialogs share: a read-only table of whole rows
// with titled columns of set widths, and a push button that is never the
// dialog's default.
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <span>

namespace qel::orders {

// A column's title and width in pixels.
struct ListColumn {
    const char* title;
    int width;
};

inline QPushButton* plainButton(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The table over model, which gets the columns; several rows may be selected.
inline QTableView* listTable(QWidget* parent, QStandardItemModel* model, std::span<const ListColumn> columns,
                             const char* name) {
    const int count = static_cast<int>(columns.size());
    model->setColumnCount(count);
    for (int c = 0; c < count; ++c)
        model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(columns[static_cast<std::size_t>(c)].title));
    auto* list = new QTableView(parent);
    list->setObjectName(QLatin1String(name));
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAlternatingRowColors(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < count; ++c) list->setColumnWidth(c, columns[static_cast<std::size_t>(c)].width);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

// After a fill: the first row selected and current when none is, so that
// Return acts on it at once.
inline void selectFirstRowIfNone(QTableView* list) {
    QItemSelectionModel* sel = list->selectionModel();
    if (!sel || list->model()->rowCount() == 0 || sel->hasSelection()) return;
    const QModelIndex first = list->model()->index(0, 0);
    sel->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// After a fill: every column at least its set width and wide enough for its
// heading and its widest text, so nothing is cut off; a column of long
// free text (notes) stops at a width that leaves the others in view.
inline void fitColumns(QTableView* list, std::span<const ListColumn> columns) {
    constexpr int kLongest = 360;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int set = columns[static_cast<std::size_t>(c)].width;
        list->resizeColumnToContents(c);  // its heading and its widest text
        list->setColumnWidth(c, std::clamp(list->columnWidth(c), set, std::max(set, kLongest)));
    }
}

}  // namespace qel::orders
