#pragma once

#include "platform/list_view.h"
#include "records/records_table.h"

namespace shtormal {

// The three columns that the new-record dialog and the records view give
// their list: number, player's name and result, each as wide as its title
// in the list's font plus a margin.
void InsertRecordsColumns(win::ListView& list);

// The rows of a plain records table, in order, each as a new item with its
// two sub-items.
void ShowRecordsRows(win::ListView& list, const RecordsTable& table);

}  // namespace shtormal
