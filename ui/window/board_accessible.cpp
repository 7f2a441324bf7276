#include "ui/window/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ui/window/board_painter.h"
#include "ui/window/board_widget.h"
#include "ui/window/own_grid_review.h"

namespace shtormal::ui {
namespace {

// Also the order of the tables among the board's children: index 0 is the player's, 1 the
// computer's.
constexpr Side SIDES[] = {Side::Player, Side::Computer};

// Each text is marked where it is written, in the context it is looked up in.
QString translated(const char* text) { return QCoreApplication::translate("BoardAccessible", text); }

QString gridName(Side side) {
    return side == Side::Player ? translated(QT_TRANSLATE_NOOP("BoardAccessible", "Ваше поле"))
                                : translated(QT_TRANSLATE_NOOP("BoardAccessible", "Поле противника"));
}

// What the cell shows in words, without its coordinate: a shot's mark comes
// before the ship under it.
QString cellWords(const BoardWidget& board, const BoardAnnouncer& announcer, Side grid, int cell) {
    // A shot cell returns from the switch, so the ship under a hit is not named on its own;
    // Shot::None goes on to the ship or the empty cell.
    const CellShows shows = board.shown(grid, cell);
    switch (shows.shot) {
        case Shot::Hit:
            return sunkAt(board.shownCells(), grid, cell) ? translated(QT_TRANSLATE_NOOP("BoardAccessible", "убит"))
                                                          : translated(QT_TRANSLATE_NOOP("BoardAccessible", "ранен"));
        case Shot::Miss:
            // A miss mark can come from a shot or from marking the cells around a sunk ship; the
            // announcer knows which.
            return announcer.filledIn(grid, cell)
                       ? translated(QT_TRANSLATE_NOOP("BoardAccessible", "пусто, рядом с убитым"))
                       : translated(QT_TRANSLATE_NOOP("BoardAccessible", "мимо"));
        case Shot::None: break;
    }
    return shows.ship ? translated(QT_TRANSLATE_NOOP("BoardAccessible", "корабль"))
                      : translated(QT_TRANSLATE_NOOP("BoardAccessible", "пусто"));
}

QString resultWords(ShotResult result) {
    switch (result) {
        case ShotResult::Wounded: return translated(QT_TRANSLATE_NOOP("BoardAccessible", "ранен"));
        case ShotResult::Sunk: return translated(QT_TRANSLATE_NOOP("BoardAccessible", "убит"));
        case ShotResult::Miss: break;
    }
    return translated(QT_TRANSLATE_NOOP("BoardAccessible", "мимо"));
}

// «Б5, пусто»
QString withCoordinate(int cell, const QString& words) {
    return translated(QT_TRANSLATE_NOOP("BoardAccessible", "%1, %2")).arg(cellCoordinate(cell), words);
}

// Cells and their table refer to each other: the cell methods that ask the table are defined after
// GridTable, where its type is complete.
class GridTable;

class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // A cell stores only its place; its words and state are worked out at each question, so
    // nothing has to be updated here when the board changes.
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
        // The cast matters: the second base lies at another address than the object's start, and
        // void* would carry the wrong one to the caller.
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
    // A pane with the structure of a table: Orca reads every cell of a
    // table's row on each move up or down, where the player wants the one
    // cell the cursor is on.
    QAccessible::Role role() const override { return QAccessible::Pane; }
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
    // The column's letter and the row's number, told by no header of their
    // own: the cell's name already carries them, and a header would be
    // spoken with it at every move.
    QString columnDescription(int column) const override {
        return column >= 0 && column < 10 ? columnLetter(column) : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < 10 ? QString::number(row + 1) : QString();
    }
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
    const BoardWidget& board = *table_.board();
    // The board's own numbering, column first: column 1, row 4 is cell 14.
    const int cell = column_ * 10 + row_;
    return withCoordinate(cell, cellWords(board, board.announcer(), table_.gridSide(), cell));
}

QAccessible::State GridCell::state() const {
    const BoardWidget& board = *table_.board();
    QAccessible::State s;
    s.invisible = !board.showsGrids();
    s.readOnly = true;
    // Each grid has its cursor: the computer's on the board, the player's on
    // its own stop of the focus.
    s.focusable = true;
    const bool computers = table_.gridSide() == Side::Computer;
    // The board and the own grid are different classes, so the branch is brought to QWidget to
    // give the expression one type.
    const QWidget& holder = computers ? static_cast<const QWidget&>(board) : *board.ownGrid();
    const BoardCursor& cursor = computers ? board.cursor() : board.ownGrid()->cursor();
    // A cursor has a place also while the focus is elsewhere, so the place alone is not enough:
    // the widget that holds the cursor must have the focus and the grids must be shown.
    s.focused = holder.hasFocus() && !s.invisible && cursor.column() == column_ && cursor.row() == row_;
    return s;
}

// What the board last said, kept for a screen reader to read: a
// notification in a status bar, spoken as it shows.  Each saying is an
// object of its own, so that a reader that asks late still reads the words
// it was told about.
class Saying : public QAccessibleInterface {
public:
    Saying(QAccessibleInterface& status, QString text) : status_(status), text_(std::move(text)) {}

    bool isValid() const override { return status_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return status_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &status_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return status_.rect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QAccessibleInterface& status_;
    QString text_;
};

class StatusLine : public QAccessibleInterface {
public:
    explicit StatusLine(BoardWidget& board) : board_(&board) {}
    ~StatusLine() override {
        // The sayings refer to this line as their parent, so those still kept go with it.
        for (QAccessible::Id id : sayings_) QAccessible::deleteAccessibleInterface(id);
    }

    // The new saying, to be told as shown.
    QAccessibleInterface* say(const QString& text) {
        // A few older sayings stay, for a reader still busy with them.
        if (sayings_.size() == 8) {
            // The oldest goes first, and before the new one is added, so that at most 8 are alive.
            // With sayings 1 to 8 kept, the ninth drops the first, and a pointer to that one is no
            // longer valid.
            QAccessible::deleteAccessibleInterface(sayings_.front());
            sayings_.erase(sayings_.begin());
        }
        sayings_.push_back(QAccessible::registerAccessibleInterface(new Saying(*this, text)));
        return QAccessible::accessibleInterface(sayings_.back());
    }

    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_.data()); }
    // Only the newest saying counts as a child, though older ones are still alive and name this
    // line as their parent.
    QAccessibleInterface* child(int index) const override {
        return index == 0 && !sayings_.empty() ? QAccessible::accessibleInterface(sayings_.back()) : nullptr;
    }
    int childCount() const override { return sayings_.empty() ? 0 : 1; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // An older saying gives -1 as well. The test for null keeps a null child from matching an
        // empty line, whose child(0) is null too.
        return child && child == this->child(0) ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    // The line has no area of its own, so it gives that of the whole board.
    QRect rect() const override { return {board_->mapToGlobal(QPoint(0, 0)), board_->size()}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QPointer<BoardWidget> board_;
    std::vector<QAccessible::Id> sayings_;
};

// The board widget: its two grids and its status line come before the
// window's controls that stand on it.
class BoardInterface : public QAccessibleWidget {
public:
    // Tables and status line are made together with the board's interface and live as long as it,
    // so tableOf and statusLine can look them up unchecked.
    explicit BoardInterface(BoardWidget& board) : QAccessibleWidget(&board, QAccessible::Client) {
        for (Side side : SIDES)
            tableIds_[static_cast<int>(side)] = QAccessible::registerAccessibleInterface(new GridTable(board, side));
        statusId_ = QAccessible::registerAccessibleInterface(new StatusLine(board));
    }
    // Deleting a table or the status line also deletes the cells, headers or sayings it
    // registered.
    ~BoardInterface() override {
        for (QAccessible::Id id : tableIds_) QAccessible::deleteAccessibleInterface(id);
        QAccessible::deleteAccessibleInterface(statusId_);
    }

    GridTable* tableOf(Side side) const {
        // The static cast holds because the constructor registered a GridTable under this id.
        return static_cast<GridTable*>(QAccessible::accessibleInterface(tableIds_[static_cast<int>(side)]));
    }
    StatusLine* statusLine() const { return static_cast<StatusLine*>(QAccessible::accessibleInterface(statusId_)); }
    // The cell under the cursor that has the keyboard focus, or none.
    GridCell* cursorCell() const {
        // Without grids on show there is no cell to stand on, even if one of the two widgets has
        // the focus.
        if (!board().showsGrids()) return nullptr;
        // The focus on the board itself means the computer's grid; the own grid's widget stands
        // for the player's.
        if (board().hasFocus())
            return tableOf(Side::Computer)->cellOf(board().cursor().column(), board().cursor().row());
        const OwnGridReview& own = *board().ownGrid();
        if (own.hasFocus()) return tableOf(Side::Player)->cellOf(own.cursor().column(), own.cursor().row());
        return nullptr;
    }

    int childCount() const override { return OWN_CHILDREN + static_cast<int>(controls().size()); }
    // Indices 0 and 1 are the tables, 2 the status line, and the controls follow from 3 on: 3 is
    // controls()[0]. A negative or too large index gives null.
    QAccessibleInterface* child(int index) const override {
        if (index == 0 || index == 1) return tableOf(SIDES[index]);
        if (index == 2) return statusLine();
        const QList<QAccessibleInterface*> others = controls();
        return index > 2 && index - OWN_CHILDREN < others.size() ? others[index - OWN_CHILDREN] : nullptr;
    }
    // Mirrors child(): the board's own children are compared one by one, and a control's index is
    // shifted by 3. The two have to keep the same order.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < OWN_CHILDREN; ++i)
            if (child == this->child(i)) return i;
        const int index = static_cast<int>(controls().indexOf(child));
        return index < 0 ? -1 : index + OWN_CHILDREN;
    }
    // A cell is no widget, so Qt's own search would not find it; that search still answers when a
    // control has the focus.
    QAccessibleInterface* focusChild() const override {
        if (GridCell* cell = cursorCell()) return cell;
        return QAccessibleWidget::focusChild();
    }

private:
    // Two tables and the status line; child() counts on the indices 0 to 2 being theirs.
    static constexpr int OWN_CHILDREN = 3;

    const BoardWidget& board() const { return *static_cast<BoardWidget*>(widget()); }
    // The window's controls that stand on the board.  The own grid's stop of
    // the focus is no object of its own: it stands for the player's table.
    QList<QAccessibleInterface*> controls() const {
        QList<QAccessibleInterface*> others;
        // The base class has to be named: the overridden childCount() and child() call controls()
        // themselves and would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* other = QAccessibleWidget::child(i);
            // A child may have no interface, and the own grid is left out because OwnGridInterface
            // gives the player's table as its parent.
            if (other && other->object() != board().ownGrid()) others.append(other);
        }
        return others;
    }

    QAccessible::Id tableIds_[2] = {};
    QAccessible::Id statusId_ = 0;
};

// The message line, as a screen reader sees it: text that it reads but does
// not write.  What the player types into it only changes what is shown.
class MessageLineInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MessageLineInterface(QTextEdit& line) : QAccessibleWidget(&line, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        return s;
    }
    // Only the value is replaced, by the whole message without formatting; the name and the other
    // texts come from the base class.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? plain() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    // Both offsets are set although nothing is selected, so that the caller does not read stale
    // values.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return line().textCursor().position(); }
    void setCursorPosition(int) override {}
    // endOffset is exclusive: 2 and 5 give the three characters from 2 to 4.
    QString text(int startOffset, int endOffset) const override {
        return plain().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(plain().size()); }
    QRect characterRect(int offset) const override {
        QTextCursor cursor(line().document());
        // An offset outside the text is brought to its nearest end; the count itself is allowed
        // and is the place after the last character.
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        const QRect area = line().cursorRect(cursor);
        // cursorRect works in the viewport's coordinates, not the widget's, so the viewport does
        // the mapping.
        return {line().viewport()->mapToGlobal(area.topLeft()), area.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return line().cursorForPosition(line().viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is reported as one run without attributes, so a reader stepping from run to
    // run is at the end after the first.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const QTextEdit& line() const { return *static_cast<QTextEdit*>(widget()); }
    QString plain() const { return line().toPlainText(); }
};

// The game's window is the program's main window, not a passing dialog: a
// screen reader then speaks what happens in it without the window's name.
bool isBoardsWindow(const QWidget& widget) {
    // Only a board directly in the window counts; a window that holds one deeper down keeps its
    // usual role.
    return widget.isWindow() && widget.findChild<BoardWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// The own grid's stop of the focus stands for the player's table: named as
// it, within it, and focused on the cell under its cursor.
class OwnGridInterface : public QAccessibleWidget {
public:
    explicit OwnGridInterface(OwnGridReview& own) : QAccessibleWidget(&own, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? gridName(Side::Player) : QString();
    }
    // The widget tree puts this stop under the board, yet the table is given as its parent, to
    // match BoardInterface, which leaves it out of its children. Without a board above it, Qt's
    // own answer is used.
    QAccessibleInterface* parent() const override {
        BoardInterface* board = boardInterface();
        return board ? board->tableOf(Side::Player) : QAccessibleWidget::parent();
    }
    // The stop covers no pixel of its own: it lies where the player's grid
    // does.
    QRect rect() const override {
        BoardInterface* board = boardInterface();
        return board ? board->tableOf(Side::Player)->rect() : QAccessibleWidget::rect();
    }
    // With the grids hidden or no board above, there is no cell and the base class answers.
    QAccessibleInterface* focusChild() const override {
        BoardInterface* board = boardInterface();
        GridCell* cell = board ? board->cursorCell() : nullptr;
        return cell ? cell : QAccessibleWidget::focusChild();
    }

private:
    BoardInterface* boardInterface() const {
        // Null when the parent is no BoardWidget or its interface is of another class; the callers
        // then fall back on QAccessibleWidget.
        auto* board = qobject_cast<BoardWidget*>(widget()->parentWidget());
        return board ? dynamic_cast<BoardInterface*>(QAccessible::queryAccessibleInterface(board)) : nullptr;
    }
};

// Qt asks this for an object that has no interface yet. The special widgets are tested first and
// the plain window last, since each of them is a QWidget too. Null leaves the object to Qt's own
// interfaces, as for a text edit that does not stand on a board.
QAccessibleInterface* boardInterfaceFactory(const QString&, QObject* object) {
    if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardInterface(*board);
    if (auto* own = qobject_cast<OwnGridReview*>(object)) return new OwnGridInterface(*own);
    auto* line = qobject_cast<QTextEdit*>(object);
    if (line && qobject_cast<BoardWidget*>(line->parentWidget())) return new MessageLineInterface(*line);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && isBoardsWindow(*widget)) return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// The board's interface while a screen reader listens, or nothing.
BoardInterface* listeningInterface(BoardWidget& board) {
    // Asking Qt would make the interface with its tables and headers, so that is left undone while
    // nobody listens.
    return QAccessible::isActive() ? dynamic_cast<BoardInterface*>(QAccessible::queryAccessibleInterface(&board))
                                   : nullptr;
}

void tellNameChanged(BoardInterface& board, Side grid, int cell) {
    // cell / 10 is the column and cell % 10 the row: 14 is column 1, row 4. The cell's interface
    // is made here if nobody has asked for it yet.
    QAccessibleEvent changed(board.tableOf(grid)->cellOf(cell / 10, cell % 10), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace

void installBoardAccessibility() {
    // A static is initialised once, so further calls install nothing; the comma turns the void
    // call into a value for it.
    static const bool installed = (QAccessible::installFactory(boardInterfaceFactory), true);
    (void)installed;
}

// The timer fires once, from the event loop; starting it again before that only restarts it, so
// several cursor moves in a row give one announcement. The board is the context of the connection,
// so nothing is called after it is gone.
BoardAnnouncer::BoardAnnouncer(BoardWidget& board) : board_(board) {
    focusTimer_.setSingleShot(true);
    focusTimer_.setInterval(0);
    QObject::connect(&focusTimer_, &QTimer::timeout, &board, [this] { announceFocus(); });
}

BoardAnnouncer::~BoardAnnouncer() = default;

void BoardAnnouncer::cellChanged(Side grid, int cell) {
    // The shots are followed also while no screen reader listens, so that
    // one starting later reads the right words.
    const CellShows shows = board_.shown(grid, cell);
    shots_.cellChanged(grid, cell, shows);
    if (shows.shot == Shot::None) {
        // No shot is on the cell, so its words depend on nothing still to come and the new name is
        // told at once.
        if (BoardInterface* board = listeningInterface(board_)) tellNameChanged(*board, grid, cell);
        return;
    }
    // A shot's cell is named once its turn is through: whether it sank a
    // ship shows only after the cells around it are marked.
    shotCells_.push_back({grid, cell});
    speakOnceThrough();
}

// Shots fired before the message are put into words first, so they are spoken ahead of it.
void BoardAnnouncer::messageShown(const QString& text) {
    takeShots();
    if (QAccessible::isActive()) {
        // Collapses line breaks and runs of spaces, so that each message is one line; a text of
        // blanks alone is not said.
        const QString said = text.simplified();
        if (!said.isEmpty()) toSay_.append(said);
    }
    speakOnceThrough();
}

void BoardAnnouncer::gridsDealt() {
    const bool again = std::exchange(dealtBefore_, true);
    if (!again || !QAccessible::isActive()) return;
    toSay_.append(translated(QT_TRANSLATE_NOOP("BoardAccessible", "Корабли расставлены заново")));
    speakOnceThrough();
}

void BoardAnnouncer::shotRefused(int cell) {
    if (!QAccessible::isActive()) return;
    // A miss drawn around a sunk ship was never shot at: its own words say
    // why it takes no shot.
    toSay_.append(filledIn(Side::Computer, cell)
                      ? withCoordinate(cell, cellWords(board_, *this, Side::Computer, cell))
                      : withCoordinate(cell, translated(QT_TRANSLATE_NOOP("BoardAccessible", "уже стреляли"))));
    speakOnceThrough();
}

// Turns the shots into words in toSay_ and tells the reader which cells now read differently.
// messageShown calls it to get the shots in before its text, speakNow for those that no message
// has taken along.
void BoardAnnouncer::takeShots() {
    // The turn is taken also while no screen reader listens, so that one
    // starting later hears no old shots; it is put into words only for one
    // that listens.
    const std::vector<ShotReport> shots = shots_.take(board_.shownCells());
    // Emptied before the return below, so cells do not pile up while no reader listens.
    const std::vector<std::pair<Side, int>> shotCells = std::exchange(shotCells_, {});
    BoardInterface* board = listeningInterface(board_);
    if (!board) return;
    // One flag a cell, so a cell that was shot and also lies by a sunk ship is told once. The
    // player's cells are 0 to 99, the computer's 100 to 199: the computer's cell 14 is flag 114.
    std::array<bool, 200> renamed{};
    const auto rename = [&renamed](Side grid, int cell) { renamed[(grid == Side::Player ? 0 : 100) + cell] = true; };
    for (const auto& [grid, cell] : shotCells) rename(grid, cell);
    for (const ShotReport& shot : shots) {
        const QString said = withCoordinate(shot.cell, resultWords(shot.result));
        // A shot at the player's grid was the computer's and is introduced as such; the player's
        // own shots are given bare.
        toSay_.append(shot.grid == Side::Player
                          ? translated(QT_TRANSLATE_NOOP("BoardAccessible", "Компьютер: %1")).arg(said)
                          : said);
        // Only a sinking changes the words of cells beyond the one shot. Below, columns and rows
        // are compared apart, so cell 9 (column 0, row 9) and cell 10 (column 1, row 0) are no
        // neighbours though their numbers are; a one-cell ship on cell 0 renames 0, 1, 10 and 11.
        if (shot.result != ShotResult::Sunk) continue;
        // The whole ship now reads «убит», and the cells around it as filled
        // in.
        for (int c : ShotReports::shipOf(board_.shownCells(), shot.grid, shot.cell))
            for (int around = 0; around < 100; ++around)
                if (std::abs(around / 10 - c / 10) <= 1 && std::abs(around % 10 - c % 10) <= 1)
                    rename(shot.grid, around);
    }
    for (int i = 0; i < 200; ++i)
        if (renamed[i]) tellNameChanged(*board, i < 100 ? Side::Player : Side::Computer, i % 100);
}

void BoardAnnouncer::speakOnceThrough() {
    // A call is already queued and will take along whatever is added until it runs.
    if (speechPending_) return;
    speechPending_ = true;
    // Called from the event loop, once the turn that changed the board is
    // through; nothing, if the board has spoken in the meantime.
    QMetaObject::invokeMethod(
        &board_,
        [this] {
            if (speechPending_) speakNow();
        },
        Qt::QueuedConnection);
}

void BoardAnnouncer::speakNow() {
    // Cleared first, so that a change arriving from here on queues a new call.
    speechPending_ = false;
    takeShots();
    if (toSay_.isEmpty()) return;
    // What has gathered goes out as one saying with one event, a line for each entry.
    const QString text = toSay_.join(QLatin1Char('\n'));
    // Emptied before asking for a listener: if the reader has gone, the words are dropped rather
    // than kept for a later one.
    toSay_.clear();
    BoardInterface* board = listeningInterface(board_);
    if (!board) return;
    // say() registers a new interface, so the event is about an object of its own and not a
    // changed text.
    QAccessibleEvent shown(board->statusLine()->say(text), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void BoardAnnouncer::cursorFocused() { focusTimer_.start(); }

// The cell is looked up when the timer fires, so it is the one under the cursor then. None means
// no listener, hidden grids or a focus outside both grids.
void BoardAnnouncer::announceFocus() {
    BoardInterface* board = listeningInterface(board_);
    GridCell* cell = board ? board->cursorCell() : nullptr;
    if (!cell) return;
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace shtormal::ui
