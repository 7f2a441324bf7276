/*
 * Gives QTableWidget the calls and behaviour of a report list. Columns are to be inserted before
 * rows: a column's format is stored in its header item, and InsertItem reads it while making one
 * cell for each column that exists at that moment. SetItemText relies on those cells being there.
 * The extended style may change at any time, because it is applied both to new cells and to
 * existing ones. Focus and selection live in Qt's selection model, not in fields of this class.
 */
#include "platform/list_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace shtormal::win {

namespace {

Qt::Alignment AlignmentOf(int format) {
    switch (format) {
        case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
        case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

ListView::ListView(QWidget* parent, bool headerButtons) : QTableWidget(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's own minimum could be taller than the row height set next, so it is lowered first.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(headerButtons);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

int ListView::GetStringWidth(const QString& text) const { return fontMetrics().horizontalAdvance(text); }

int ListView::InsertColumn(int column, const QString& title, int width, int format) {
    // An index out of range is moved to the nearest end: 99 in a table of two columns appends at
    // 2, and -5 inserts at 0. The caller should use the returned index.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    auto* header = new QTableWidgetItem(title);
    header->setTextAlignment(AlignmentOf(format));
    // Kept as the raw format number, so that MakeCell can align later cells like their header.
    header->setData(Qt::UserRole, format);
    setHorizontalHeaderItem(column, header);
    setColumnWidth(column, width);
    return column;
}

void ListView::SetExtendedStyle(unsigned style) {
    extendedStyle_ = style;
    setShowGrid((style & LVS_EX_GRIDLINES) != 0);
    setSelectionBehavior((style & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                        : QAbstractItemView::SelectItems);
    // The selection behaviour alone is not enough: cells made earlier still carry the flags of the
    // old style.
    UpdateSelectability();
}

QTableWidgetItem* ListView::MakeCell(int column, const QString& text) const {
    auto* cell = new QTableWidgetItem(text);
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    cell->setTextAlignment(AlignmentOf(header ? header->data(Qt::UserRole).toInt() : LVCFMT_LEFT));
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    // Without full-row selection a click on column 2 selects nothing, since only cells of column 0
    // carry the flag. The flags leave out editing in either style.
    if (column == 0 || (extendedStyle_ & LVS_EX_FULLROWSELECT)) flags |= Qt::ItemIsSelectable;
    cell->setFlags(flags);
    return cell;
}

void ListView::UpdateSelectability() {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 1; column < columnCount(); ++column)
            if (QTableWidgetItem* cell = item(row, column)) {
                Qt::ItemFlags flags = Qt::ItemIsEnabled;
                if (extendedStyle_ & LVS_EX_FULLROWSELECT) flags |= Qt::ItemIsSelectable;
                cell->setFlags(flags);
            }
}

int ListView::InsertItem(int row, const QString& text) {
    // The text needs a first column to go into, so without columns no row is added and -1 is
    // returned.
    if (columnCount() == 0) return -1;
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    setItem(row, 0, MakeCell(0, text));
    // Qt keeps no item for an untouched cell, so empty ones are made here for SetItemText to fill.
    for (int column = 1; column < columnCount(); ++column) setItem(row, column, MakeCell(column, QString()));
    return row;
}

bool ListView::SetItemText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
    item(row, column)->setText(text);
    return true;
}

QString ListView::GetItemText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ListView::SetTextColor(const QColor& colour) {
    QPalette p = palette();
    // Cells get no colour of their own, so this one change recolours the rows already shown as
    // well as later ones.
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

QColor ListView::GetTextColor() const { return palette().color(QPalette::Text); }

void ListView::SetItemState(int row, unsigned state, unsigned mask) {
    if (row < 0 || row >= rowCount()) return;
    const QModelIndex index = model()->index(row, 0);
    // A bit acts only when it is set in both arguments. With mask 3 and state 2 the row is
    // selected and the focus stays where it was. NoUpdate moves the current cell without touching
    // the selection.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) {
        // Select without Clear adds to the selection, so rows selected before stay selected.
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Select;
        if (extendedStyle_ & LVS_EX_FULLROWSELECT) how |= QItemSelectionModel::Rows;
        selectionModel()->select(index, how);
    }
}

unsigned ListView::GetItemState(int row, unsigned mask) const {
    unsigned state = 0;
    const QModelIndex index = model()->index(row, 0);
    // The focus may be in any column of the row, while selection is read from column 0, the one
    // cell selectable in both styles. An invalid current index has row -1, so the validity test
    // keeps a query for row -1 from reporting focus.
    if ((mask & LVIS_FOCUSED) && currentIndex().isValid() && currentIndex().row() == row) state |= LVIS_FOCUSED;
    if ((mask & LVIS_SELECTED) && selectionModel()->isSelected(index)) state |= LVIS_SELECTED;
    return state;
}

}  // namespace shtormal::win
