/*
 * Builds the records table widget, fills it and handles its selection. Columns go in first, which
 * also empties the list, then the rows; only then is there a row to select or to put into words.
 * The widget's own selection behaviour is the shared state: it decides which cells get the
 * selectable flag and how far a selected row reaches.
 */
#include "ui/dialogs/records_list.h"

#include <QCoreApplication>
#include <QStringList>

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "ui/dialogs/device_pixel_frame.h"
#include "ui/dialogs/records_layout.h"
#include "ui/language/game_texts.h"

namespace shtormal::ui {

namespace {

// Matches the length of the column arrays in records_layout.
constexpr int COLUMNS = 3;

Qt::Alignment alignmentOf(int column) {
    return (records_layout::COLUMN_CENTRED[column] ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// While single items are selected, only column 0 is selectable: column 2 is then merely enabled,
// and gains the flag under SelectRows.
Qt::ItemFlags cellFlags(const QTableWidget& list, int column) {
    const bool selectable = column == 0 || list.selectionBehavior() == QAbstractItemView::SelectRows;
    return selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

}  // namespace

QTableWidget* makeRecordsList(QWidget* parent, bool headerButtons) {
    auto* list = new QTableWidget(parent);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    list->setLineWidth(1);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->setShowGrid(false);
    list->setWordWrap(false);
    // Tab moves on to the dialog's next control instead of stepping through the cells.
    list->setTabKeyNavigation(false);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setCornerButtonEnabled(false);
    list->setAccessibleName(QCoreApplication::translate("RecordsList", "Таблица рекордов"));
    QHeaderView* rows = list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(list->fontMetrics().height() + 3);
    QHeaderView* header = list->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(headerButtons);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    // Columns can be dragged, down to one pixel wide.
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // On a screen scaled by 1.25 the rows' area would cover the bottom of
    // the frame.
    new DevicePixelFrame(*list);
    return list;
}

void insertRecordsColumns(QTableWidget& list) {
    list.setRowCount(0);
    list.setColumnCount(COLUMNS);
    for (int column = 0; column < COLUMNS; ++column) {
        const QString title = translatedGameText(records_layout::COLUMN_TITLES[column]);
        auto* header = new QTableWidgetItem(title);
        header->setTextAlignment(alignmentOf(column));
        list.setHorizontalHeaderItem(column, header);
        // A first title 40 pixels wide gives a column of 40 + 20 = 60.
        list.setColumnWidth(column,
                            list.fontMetrics().horizontalAdvance(title) + records_layout::COLUMN_EXTRA_WIDTH[column]);
    }
}

// Expects a list just emptied by insertRecordsColumns: rows are inserted from index 0, so any old
// ones would be pushed below the new.
void showRecordsRows(QTableWidget& list, const RecordsTable& table) {
    for (int row = 0; row < table.RowCount(); ++row) {
        const RowCells cells = table.Utf8Row(row);
        list.insertRow(row);
        for (int column = 0; column < COLUMNS; ++column) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(cells[column]));
            cell->setTextAlignment(alignmentOf(column));
            cell->setFlags(cellFlags(list, column));
            list.setItem(row, column, cell);
        }
    }
}

// The behaviour is set before the loop because cellFlags reads it; cells already in the list still
// carry the flags of the earlier behaviour.
void selectWholeRows(QTableWidget& list) {
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            if (QTableWidgetItem* cell = list.item(row, column)) cell->setFlags(cellFlags(list, column));
}

void selectRow(QTableWidget& list, int row) {
    if (row < 0 || row >= list.rowCount()) return;
    const QModelIndex index = list.model()->index(row, 0);
    // NoUpdate moves the current cell without touching the selection, which the select call below
    // then adds to.
    list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Select;
    if (list.selectionBehavior() == QAbstractItemView::SelectRows) how |= QItemSelectionModel::Rows;
    list.selectionModel()->select(index, how);
}

// A missing row has no items, so the result is empty. Blank cells are dropped: "7", " ", "25"
// gives "7, 25".
QString rowInWords(const QTableWidget& list, int row) {
    QStringList cells;
    for (int column = 0; column < list.columnCount(); ++column)
        if (const QTableWidgetItem* item = list.item(row, column)) cells.append(item->text().simplified());
    cells.removeAll(QString());
    return cells.join(QStringLiteral(", "));
}

}  // namespace shtormal::ui
