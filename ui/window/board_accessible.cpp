#include "board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include "board_painter.h"
#include "board_widget.h"

namespace shtormal::ui {
namespace {

constexpr Side SIDES[] = {Side::Player, Side::Computer};

QString gridName(Side side) {
    return side == Side::Player ? QCoreApplication::translate("shtormal::ui::BoardAccessible", "Ваше поле")
                                : QCoreApplication::translate("shtormal::ui::BoardAccessible", "Поле противника");
}

// A shot's mark comes before the ship under it.
QString cellName(CellShows shows) {
    switch (shows.shot) {
        case Shot::Hit: return QCoreApplication::translate("shtormal::ui::BoardAccessible", "ранен");
        case Shot::Miss: return QCoreApplication::translate("shtormal::ui::BoardAccessible", "мимо");
        case Shot::None: break;
    }
    return shows.ship ? QCoreApplication::translate("shtormal::ui::BoardAccessible", "корабль")
                      : QCoreApplication::translate("shtormal::ui::BoardAccessible", "пусто");
}

class GridTable;

class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(GridTable& table, int column, int row) : table_(table), column_(column), row_(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    GridTable& table_;
    int column_;
    int row_;
};

// One grid, ten rows of ten cells; cell interfaces are made at their first
// use and live as long as the grid's.
class GridTable : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    GridTable(BoardWidget& board, Side side) : board_(&board), side_(side) { cellIds_.fill(0); }
    ~GridTable() override {
        for (QAccessible::Id id : cellIds_)
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }

    const BoardWidget* board() const { return board_; }
    Side gridSide() const { return side_; }
    GridCell* cellOf(int column, int row) const {
        QAccessible::Id& id = cellIds_[row * 10 + column];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new GridCell(*const_cast<GridTable*>(this), column, row));
        return static_cast<GridCell*>(QAccessible::accessibleInterface(id));
    }
    // The cell's place on the board, in the board's coordinates.
    QRect cellArea(int column, int row) const { return board_->cellArea(side_, column * 10 + row); }
    QRect toScreen(const QRect& area) const { return {board_->mapToGlobal(area.topLeft()), area.size()}; }

    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 10; ++column)
                if (toScreen(cellArea(column, row)).contains(x, y)) return cellOf(column, row);
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_.data()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < 100 ? cellOf(index % 10, index / 10) : nullptr;
    }
    int childCount() const override { return 100; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 100; ++i)
            if (cellIds_[i] != 0 && QAccessible::accessibleInterface(cellIds_[i]) == child) return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? gridName(side_) : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const int size = board_->gridLayout().cellSize;
        return toScreen(QRect(cellArea(0, 0).topLeft(), QSize(10 * size, 10 * size)));
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !board_->showsGrids();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return row >= 0 && row < 10 && column >= 0 && column < 10 ? cellOf(column, row) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 10; }
    int rowCount() const override { return 10; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<BoardWidget> board_;
    Side side_;
    mutable std::array<QAccessible::Id, 100> cellIds_;
};

bool GridCell::isValid() const { return table_.isValid(); }
QWindow* GridCell::window() const { return table_.window(); }
QAccessibleInterface* GridCell::parent() const { return &table_; }
QAccessibleInterface* GridCell::table() const { return &table_; }
QRect GridCell::rect() const { return table_.toScreen(table_.cellArea(column_, row_)); }

QString GridCell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return {};
    return cellName(table_.board()->shown(table_.gridSide(), column_ * 10 + row_));
}

QAccessible::State GridCell::state() const {
    const BoardWidget& board = *table_.board();
    QAccessible::State s;
    s.invisible = !board.showsGrids();
    s.readOnly = true;
    if (table_.gridSide() == Side::Computer) {
        s.focusable = true;
        const BoardCursor& cursor = board.cursor();
        s.focused = board.hasFocus() && !s.invisible && cursor.column() == column_ && cursor.row() == row_;
    }
    return s;
}

// The board widget: its two grids come before the window's controls that
// stand on it.
class BoardInterface : public QAccessibleWidget {
public:
    explicit BoardInterface(BoardWidget& board) : QAccessibleWidget(&board, QAccessible::Client) {
        for (Side side : SIDES)
            tableIds_[static_cast<int>(side)] = QAccessible::registerAccessibleInterface(new GridTable(board, side));
    }
    ~BoardInterface() override {
        for (QAccessible::Id id : tableIds_) QAccessible::deleteAccessibleInterface(id);
    }

    GridTable* tableOf(Side side) const {
        return static_cast<GridTable*>(QAccessible::accessibleInterface(tableIds_[static_cast<int>(side)]));
    }
    GridCell* cursorCell() const {
        const BoardCursor& cursor = board().cursor();
        return tableOf(Side::Computer)->cellOf(cursor.column(), cursor.row());
    }

    int childCount() const override { return 2 + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0 || index == 1) return tableOf(SIDES[index]);
        return QAccessibleWidget::child(index - 2);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 2; ++i)
            if (child == tableOf(SIDES[i])) return i;
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + 2;
    }
    QAccessibleInterface* focusChild() const override {
        if (board().hasFocus() && board().showsGrids()) return cursorCell();
        return QAccessibleWidget::focusChild();
    }

private:
    const BoardWidget& board() const { return *static_cast<BoardWidget*>(widget()); }

    QAccessible::Id tableIds_[2] = {};
};

QAccessibleInterface* boardInterfaceFactory(const QString&, QObject* object) {
    auto* board = qobject_cast<BoardWidget*>(object);
    return board ? new BoardInterface(*board) : nullptr;
}

// The board's interface while a screen reader listens, or nothing.
BoardInterface* listeningInterface(BoardWidget& board) {
    return QAccessible::isActive() ? dynamic_cast<BoardInterface*>(QAccessible::queryAccessibleInterface(&board))
                                   : nullptr;
}

}  // namespace

void installBoardAccessibility() {
    static const bool installed = (QAccessible::installFactory(boardInterfaceFactory), true);
    (void)installed;
}

BoardAnnouncer::BoardAnnouncer(BoardWidget& board) : board_(board) {
    focusTimer_.setSingleShot(true);
    focusTimer_.setInterval(0);
    QObject::connect(&focusTimer_, &QTimer::timeout, &board, [this] { announceFocus(); });
}

void BoardAnnouncer::cellChanged(Side grid, int cell) {
    BoardInterface* board = listeningInterface(board_);
    if (!board) return;
    QAccessibleEvent changed(board->tableOf(grid)->cellOf(cell / 10, cell % 10), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void BoardAnnouncer::cursorFocused() { focusTimer_.start(); }

void BoardAnnouncer::announceFocus() {
    BoardInterface* board = listeningInterface(board_);
    if (!board || !board_.hasFocus() || !board_.showsGrids()) return;
    QAccessibleEvent focus(board->cursorCell(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace shtormal::ui
