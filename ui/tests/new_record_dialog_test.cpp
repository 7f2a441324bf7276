/*
 * Checks the dialog that congratulates a player on a new record, from the records file to the list
 * on screen. Most tests write nine default records into a fresh temporary folder and call show(),
 * which inserts one more through InsertAndSave, hands the resulting table to the dialog and waits
 * until the window is exposed. They then read the widgets, the saved file and the recorded message
 * boxes. The file has to be written before show(), because without it the run becomes the
 * missing-file case. One dialog object serves several runs, with accept() between them.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "records/cp1251.h"
#include "records/new_record.h"
#include "records/records_messages.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/new_record_dialog.h"
#include "ui/dialogs/records_boxes.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/recording_message_boxes.h"
#include "ui/tests/records_file.h"
#include "ui/tests/screenshots.h"
#include "ui/tests/table_rows.h"

namespace shtormal::ui {
namespace {

using testing::RecordingMessageBoxes;

// The name cell of the new-record list: a space, the 17-character name
// field and the separator space.
QString nameCell(const QString& name) { return QLatin1Char(' ') + name.leftJustified(17) + QLatin1Char(' '); }

// The four letters are filled up with 13 blanks to 17, and the two outer spaces make a cell of 19
// characters.
const QString NEW_NAME_CELL = nameCell(QStringLiteral("Иван"));
const QString DEFAULT_NAME_CELL = nameCell(QStringLiteral("Безымянный"));

// A line of the file as the dialog writes it: number, blank, name cell, result.
std::string fileLine(int number, const QString& nameCell, const char* result) {
    // The cell brings its own leading space, so the digit is followed by two blanks, the same
    // layout that makeRecord gives a stored record.
    std::string line = std::to_string(number);
    line += ' ';
    line += nameCell.toStdString();
    line += result;
    line += '\n';
    return line;
}

// The tests expect nine rows after an insertion too, so a new record must not make this table
// longer.
std::vector<std::string> defaultRecords() {
    std::vector<std::string> records;
    for (int n = 1; n <= 9; ++n) records.push_back(testing::makeRecord(n, "Безымянный", "99"));
    return records;
}

class NewRecordDialogTest : public ::testing::Test {
protected:
    // Shows the dialog for a new record of Иван with result 45 at the row,
    // as the end of a won game sets it up.
    // The table is rewritten first, then the dialog shows it; once it is
    // painted, what the paint brings back has followed.
    void show(int position) {
        // The position counts from 0, while the number shown and stored for the row is one higher.
        PendingRecord record;
        record.position = position;
        // The entry has no row number: 17 characters of name, a space and "45" make 20 bytes,
        // since code page 1251 takes one byte per character.
        record.entry = Utf8ToCp1251(QStringLiteral("Иван").leftJustified(17).toStdString() + " 45").bytes;
        RecordsBoxes ui(boxes);
        dlg.showTable(InsertAndSave(std::move(record), ui));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QCoreApplication::processEvents();
    }

    QStringList rowTexts(int row) const { return testing::rowTexts(*dlg.recordsList(), row); }

    // Looks at the first column only, so a row counts even if its other cells are not selected.
    // The rows come out in ascending order, which the comparisons with fixed vectors rely on.
    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (int r = 0; r < dlg.recordsList()->rowCount(); ++r)
            if (dlg.recordsList()->selectionModel()->isSelected(dlg.recordsList()->model()->index(r, 0)))
                rows.push_back(r);
        return rows;
    }

    // Declared first, so it is built before the dialog and destroyed after it: the current
    // directory is the temporary folder for the dialog's whole life.
    testing::InTemporaryFolder folder;
    RecordingMessageBoxes boxes;
    NewRecordDialog dlg;
};

TEST_F(NewRecordDialogTest, HasItsLayoutInDialogUnits) {
    testing::writeRecordsFile(defaultRecords());
    show(0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("                  Таблица  рекордов"));
    const DialogUnits du(dlg.font());
    EXPECT_EQ(dlg.size(), du.size(196, 178));
    // Equal minimum and maximum sizes keep the player from resizing the box, so the fixed
    // positions below stay right.
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.okButton()->geometry(), du.rect(68, 151, 50, 14));
    QLabel* congratulation = dlg.congratulation();
    EXPECT_EQ(congratulation->text(), QStringLiteral("Поздравляем !"));
    EXPECT_EQ(congratulation->geometry(), du.rect(34, 10, 117, 8));
    EXPECT_TRUE(congratulation->alignment() & Qt::AlignHCenter);
    QLabel* note = dlg.note();
    EXPECT_EQ(note->text(), QStringLiteral("Ваш результат попал в таблицу рекордов !!!"));
    EXPECT_EQ(note->geometry(), du.rect(15, 23, 155, 8));
    EXPECT_EQ(dlg.recordsList()->geometry(), du.rect(7, 39, 182, 102));
}

TEST_F(NewRecordDialogTest, ColumnsAreTheirTitlesWidthPlusAMargin) {
    testing::writeRecordsFile(defaultRecords());
    show(0);
    QTableWidget& list = *dlg.recordsList();
    ASSERT_EQ(list.columnCount(), 3);
    const struct {
        const char* title;
        int extra;
        Qt::Alignment alignment;
    } columns[] = {
        {"Номер", 20, Qt::AlignLeft}, {" Имя игрока ", 70, Qt::AlignLeft}, {"Результат", 20, Qt::AlignHCenter}};
    for (int c = 0; c < 3; ++c) {
        const QString title = QString::fromUtf8(columns[c].title);
        EXPECT_EQ(list.horizontalHeaderItem(c)->text(), title);
        // The expected width is measured with the list's own font, so only the extra 20, 70 and 20
        // pixels are fixed numbers here.
        EXPECT_EQ(list.columnWidth(c), list.fontMetrics().horizontalAdvance(title) + columns[c].extra);
        // Tests a single flag, because an item's alignment may hold a vertical flag as well. It
        // needs a filled first row, which the default records provide.
        EXPECT_TRUE(Qt::Alignment(list.item(0, c)->textAlignment()) & columns[c].alignment) << c;
    }
    EXPECT_TRUE(list.horizontalHeader()->sectionsClickable());
    EXPECT_FALSE(list.showGrid());
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

struct PositionCase {
    int position;
    const char* screenshot;
};

TEST_F(NewRecordDialogTest, ShowsTheNewTableWithTheNewEntrySelectedAndWritesItBack) {
    // The first and the last row are the edges of the nine-row table.
    for (const PositionCase c : {PositionCase{0, "new_record_0"}, PositionCase{8, "new_record_8"}}) {
        SCOPED_TRACE(c.position);
        // The round before has saved its new record in the file, so each round starts from the
        // default table again.
        testing::writeRecordsFile(defaultRecords());
        boxes.clear();
        show(c.position);
        ASSERT_EQ(dlg.recordsList()->rowCount(), 9);
        std::string expectedFile;
        // One pass checks the rows on screen and collects the text the file must hold. With
        // position 8, rows 0 to 7 keep "99" and the ninth line carries the number 9 and "45".
        for (int r = 0; r < 9; ++r) {
            const QString number = QString::number(r + 1) + QLatin1Char(' ');
            if (r == c.position) {
                EXPECT_EQ(rowTexts(r), (QStringList{number, NEW_NAME_CELL, "45"}));
                expectedFile += fileLine(r + 1, NEW_NAME_CELL, "45");
            } else {
                EXPECT_EQ(rowTexts(r), (QStringList{number, DEFAULT_NAME_CELL, "99"}));
                expectedFile += fileLine(r + 1, DEFAULT_NAME_CELL, "99");
            }
        }
        EXPECT_EQ(testing::readRecordsFileUtf8(), expectedFile);
        EXPECT_EQ(selectedRows(), std::vector<int>{c.position});
        EXPECT_EQ(dlg.recordsList()->currentRow(), c.position);
        // The whole row is selected, not only its first cell.
        EXPECT_TRUE(dlg.recordsList()->item(c.position, 2)->isSelected());
        EXPECT_EQ(dlg.focusWidget(), dlg.recordsList());
        EXPECT_TRUE(boxes.boxes().empty());
        testing::saveScreenshot(dlg, QString::fromLatin1(c.screenshot));
        // Hides the dialog, so that the next round shows it anew.
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
}

// Orca reads a dialog's lines of three words or more as it opens, and the
// focused list's description: the short congratulation goes with its note,
// and the description is the player's new row.
TEST_F(NewRecordDialogTest, AScreenReaderHearsTheCongratulationAndTheNewRow) {
    testing::writeRecordsFile(defaultRecords());
    // Position 2 is the third row, hence the "3" in the description, which also drops the blanks
    // that pad the name.
    show(2);
    const QString told = QStringLiteral("Поздравляем ! Ваш результат попал в таблицу рекордов !!!");
    EXPECT_EQ(dlg.congratulation()->accessibleName(), told);
    EXPECT_EQ(dlg.note()->accessibleName(), told);
    EXPECT_EQ(dlg.recordsList()->accessibleName(), QStringLiteral("Таблица рекордов"));
    EXPECT_EQ(dlg.recordsList()->accessibleDescription(), QStringLiteral("3, Иван, 45"));
    dlg.accept();
}

TEST_F(NewRecordDialogTest, EveryPaintSelectsTheNewEntryAgainAndFocusesTheList) {
    testing::writeRecordsFile(defaultRecords());
    show(3);
    // A plain click replaces the selection, so row 3 is no longer selected before the repaint.
    // Without this the test could not tell a fresh selection from the old one.
    QTest::mouseClick(dlg.recordsList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dlg.recordsList()->visualItemRect(dlg.recordsList()->item(6, 1)).center());
    EXPECT_EQ(selectedRows(), std::vector<int>{6});
    dlg.okButton()->setFocus();
    // The repaint is immediate; running the event loop after it lets any work the paint has queued
    // take effect before the checks.
    dlg.repaint();
    QCoreApplication::processEvents();
    // Selecting adds to the selection, as the list allows several rows.
    EXPECT_EQ(selectedRows(), (std::vector<int>{3, 6}));
    EXPECT_EQ(dlg.recordsList()->currentRow(), 3);
    EXPECT_EQ(dlg.focusWidget(), dlg.recordsList());
}

TEST_F(NewRecordDialogTest, AMissingFileIsReportedAndTheDialogOpensWithHeadingsOnly) {
    // No file was written, so the folder is empty and the table cannot be read.
    show(0);
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8(records_text::OPEN_FAILED)});
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.recordsList()->rowCount(), 0);
    EXPECT_EQ(dlg.recordsList()->columnCount(), 3);
    // A failed run must not leave behind a new file either.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Rec.qrx")));
}

TEST_F(NewRecordDialogTest, EachRunRebuildsTheList) {
    testing::writeRecordsFile(defaultRecords());
    show(0);
    dlg.accept();
    // The second run reads the file the first one saved. That is why row 0 still holds the first
    // new entry and row 1 the second, while nine rows and three columns show that nothing was
    // appended to the old list.
    show(1);
    EXPECT_EQ(dlg.recordsList()->rowCount(), 9);
    EXPECT_EQ(dlg.recordsList()->columnCount(), 3);
    EXPECT_EQ(rowTexts(0), (QStringList{"1 ", NEW_NAME_CELL, "45"}));
    EXPECT_EQ(rowTexts(1), (QStringList{"2 ", NEW_NAME_CELL, "45"}));
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
}

}  // namespace
}  // namespace shtormal::ui
