#pragma once

#include <QTableWidget>

#include "records/records_table.h"

namespace shtormal::ui {

// The list of the new-record dialog and the records view: a header of
// columns over rows of text cells, no row header, nothing editable.  A row
// can be selected by its first cell only, until whole rows are selected.
QTableWidget* makeRecordsList(QWidget* parent, bool headerButtons);

// Empties the list and gives it the three columns (number, player's name
// and result), each as wide as its title in the list's font plus a margin.
void insertRecordsColumns(QTableWidget& list);

// The rows of a plain records table, in order.
void showRecordsRows(QTableWidget& list, const RecordsTable& table);

// From now on a row is selected as a whole, by any of its cells.
void selectWholeRows(QTableWidget& list);

// Adds the row to the selection and makes it the current row.
void selectRow(QTableWidget& list, int row);
// A row as a screen reader says it: «1, Иван, 25»; empty for no such row.
QString rowInWords(const QTableWidget& list, int row);

}  // namespace shtormal::ui
