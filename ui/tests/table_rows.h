#pragma once

#include <QStringList>
#include <QTableWidget>

namespace shtormal::testing {

// The texts of a row of a list, cell by cell; "(none)" for a missing cell.
inline QStringList rowTexts(const QTableWidget& list, int row) {
    QStringList cells;
    for (int column = 0; column < list.columnCount(); ++column) {
        const QTableWidgetItem* cell = list.item(row, column);
        cells << (cell ? cell->text() : QStringLiteral("(none)"));
    }
    return cells;
}

}  // namespace shtormal::testing
