#pragma once
// A list's rows and a collection's records, one for one: what a list
// dialog or an import reads from the records and stores back on OK.
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/RecordMap.h"

namespace qel {

// The records "1", "2", ... in key order, each made into a row.
template <class T, class ToRow>
auto rowsOf(const Collection<T>& records, ToRow toRow) {
    std::vector<std::decay_t<std::invoke_result_t<ToRow&, const T&>>> rows;
    rows.reserve(records.map.size());
    for (const auto& [key, record] : records.map.inKeyOrder()) rows.push_back(toRow(*record));
    return rows;
}

// The records themselves, copied, as the rows of a list that edits them whole.
template <class T>
std::vector<T> rowsOf(const Collection<T>& records) {
    return rowsOf(records, [](const T& record) { return record; });
}

// The collection rebuilt from the rows: the old records go, make(row)
// gives each new one, stored under "1" to "n" in order, counter n.
template <class T, class Rows, class Make>
void storeMadeRows(Collection<T>& records, const Rows& rows, Make make) {
    std::vector<std::unique_ptr<T>> made;
    made.reserve(static_cast<std::size_t>(std::size(rows)));
    for (const auto& row : rows) made.push_back(make(row));
    records.replaceAll(std::move(made));
}

// The same, fill(row, record) writing the fields of each new record.
template <class T, class Rows, class Fill>
void storeRows(Collection<T>& records, const Rows& rows, Fill fill) {
    storeMadeRows(records, rows, [&](const auto& row) {
        auto record = std::make_unique<T>();
        fill(row, *record);
        return record;
    });
}

// The same for rows that are whole records: each stored as a copy.
template <class T>
void storeRows(Collection<T>& records, const std::vector<T>& rows) {
    storeMadeRows(records, rows, [](const T& row) { return std::make_unique<T>(row); });
}

}  // namespace qel
