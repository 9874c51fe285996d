#pragma once
// The pieces the order list dialogs share: a read-only table of whole rows
// with titled columns of set widths, and a push button that is never the
// dialog's default.
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <span>
#include <vector>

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

// The table over model, whose columns these are (a standard item model
// gets them); several rows may be selected.
inline QTableView* listTable(QWidget* parent, QAbstractItemModel* model, std::span<const ListColumn> columns,
                             const char* name) {
    const int count = static_cast<int>(columns.size());
    if (auto* items = qobject_cast<QStandardItemModel*>(model)) {
        items->setColumnCount(count);
        for (int c = 0; c < count; ++c)
            items->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(columns[static_cast<std::size_t>(c)].title));
    }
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
constexpr int kLongestColumn = 360;
inline void fitColumns(QTableView* list, std::span<const ListColumn> columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int set = columns[static_cast<std::size_t>(c)].width;
        list->resizeColumnToContents(c);  // its heading and its widest text
        list->setColumnWidth(c, std::clamp(list->columnWidth(c), set, std::max(set, kLongestColumn)));
    }
}

// The same from each column's widest text measured elsewhere (a long list
// on a worker, in the list's font): the cell's margins are taken from the
// first row's cell, so no cell is asked but those.
inline void fitColumnsTo(QTableView* list, std::span<const ListColumn> columns, const std::vector<int>& widest) {
    const QFontMetrics metrics(list->font());
    const QAbstractItemModel* model = list->model();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const int set = columns[static_cast<std::size_t>(c)].width;
        int wanted = list->horizontalHeader()->sectionSizeHint(c);
        if (model->rowCount() > 0 && static_cast<std::size_t>(c) < widest.size()) {
            const QModelIndex first = model->index(0, c);
            const int margins = list->sizeHintForIndex(first).width() -
                                metrics.horizontalAdvance(first.data().toString());
            // A pixel each for rounding and the grid line.
            wanted = std::max(wanted, widest[static_cast<std::size_t>(c)] + margins + 2);
        }
        list->setColumnWidth(c, std::clamp(wanted, set, std::max(set, kLongestColumn)));
    }
}

}  // namespace qel::orders
