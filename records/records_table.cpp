/*
 * Gives a stored row as UTF-8 by converting its three code page 1251 cells.
 */
#include "records/records_table.h"

#include "records/cp1251.h"

namespace shtormal {

RowCells RecordsTable::Utf8Row(int i) const {
    const RowCells& row = Cp1251Row(i);
    return {Cp1251ToUtf8(row[0]), Cp1251ToUtf8(row[1]), Cp1251ToUtf8(row[2])};
}

}  // namespace shtormal
