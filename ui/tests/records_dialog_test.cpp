/*
 * Opens the records view on files prepared in a temporary folder and checks what reaches the
 * screen: rows, headings, colours, focus and messages. The fixture's show() reads the table
 * through the recorded boxes and hands it to the dialog, and can be called repeatedly on the same
 * dialog. Two tests run the dialog in an event loop of its own instead, and there zero timers
 * queued beforehand play the user.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "records/records_messages.h"
#include "records/records_view.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/records_boxes.h"
#include "ui/dialogs/records_dialog.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/recording_message_boxes.h"
#include "ui/tests/records_file.h"
#include "ui/tests/screenshots.h"
#include "ui/tests/table_rows.h"

namespace shtormal::ui {
namespace {

using testing::RecordingMessageBoxes;

const QRgb MAGENTA = qRgb(255, 0, 255);

class RecordsDialogTest : public ::testing::Test {
protected:
    // The table is read first, then the view shows its rows.
    void show() {
        // The view is a local, built anew on each call, so nothing read at an earlier opening can
        // hide a change in the file.
        RecordsView view;
        RecordsBoxes ui(boxes);
        view.Load(ui);
        dlg.showView(view);
        dlg.show();
        // A failed ASSERT here leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    QStringList rowTexts(int row) const { return testing::rowTexts(*dlg.recordsList(), row); }

    void expectDefaultTable() {
        ASSERT_EQ(dlg.recordsList()->rowCount(), 9);
        // Row 0 expects "1 ", the name's ten letters with six spaces to make 16, and "99".
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(rowTexts(r), (QStringList{QString::number(r + 1) + QLatin1Char(' '),
                                                QStringLiteral("Безымянный      "), "99"}))
                << r;
    }

    // What the list looks like once rows are in: grid lines, full-row
    // selection, magenta text; nothing selected and the focus on OK.
    void expectShownRows() {
        QTableWidget& list = *dlg.recordsList();
        EXPECT_TRUE(list.showGrid());
        EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(list.palette().color(QPalette::Text), QColor(MAGENTA));
        // A tolerance of 40 a channel also counts glyph edges blended with the background; more
        // than 200 such pixels means real text, not a stray few.
        EXPECT_GT(testing::countPixels(list, MAGENTA, 40), 200);
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_EQ(dlg.focusWidget(), dlg.okButton());
    }

    // With no rows the list must also have lost what an earlier opening with rows set: grid lines
    // are off and the text is back to the application's own colour.
    void expectHeadingsOnly() {
        QTableWidget& list = *dlg.recordsList();
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_EQ(list.columnCount(), 3);
        EXPECT_FALSE(list.showGrid());
        EXPECT_EQ(list.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        EXPECT_EQ(testing::countPixels(list, MAGENTA, 40), 0);
    }

    // Declared first, so the current directory is already the temporary one while the dialog is
    // built, and is put back only after the dialog is gone.
    testing::InTemporaryFolder folder;
    RecordingMessageBoxes boxes;
    RecordsDialog dlg;
};

TEST_F(RecordsDialogTest, HasItsLayoutInDialogUnitsAndHeadersThatAreNotButtons) {
    show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("                        Таблица  рекордов"));
    const DialogUnits du(dlg.font());
    EXPECT_EQ(dlg.size(), du.size(206, 141));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.okButton()->geometry(), du.rect(78, 120, 50, 14));
    EXPECT_EQ(dlg.recordsList()->geometry(), du.rect(13, 7, 178, 107));
    EXPECT_FALSE(dlg.recordsList()->horizontalHeader()->sectionsClickable());
    const char* titles[] = {"Номер", " Имя игрока ", "Результат"};
    const int extra[] = {20, 70, 20};
    for (int c = 0; c < 3; ++c) {
        const QString title = QString::fromUtf8(titles[c]);
        EXPECT_EQ(dlg.recordsList()->horizontalHeaderItem(c)->text(), title);
        // Each width follows the font: the heading's own width plus 20, 70 or 20 pixels.
        EXPECT_EQ(dlg.recordsList()->columnWidth(c),
                  dlg.recordsList()->fontMetrics().horizontalAdvance(title) + extra[c]);
    }
}

TEST_F(RecordsDialogTest, AMissingFileIsCreatedWithTheDefaultTable) {
    show();
    EXPECT_TRUE(boxes.boxes().empty());
    expectDefaultTable();
    expectShownRows();
    // Nine records of 24 bytes make the 216.
    EXPECT_EQ(QFile(QStringLiteral("Rec.qrx")).size(), 216);
}

TEST_F(RecordsDialogTest, AFileOfTheWrongLengthIsReportedAndReplaced) {
    std::vector<std::string> records;
    for (int n = 1; n <= 9; ++n) records.push_back(testing::makeRecord(n, "Иван", "12"));
    // Nine records of 24 characters are 216; without the last LF only the length is wrong, the
    // rest of the content being good.
    records.back().pop_back();  // 215 characters
    testing::writeRecordsFile(records);
    show();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8(records_text::DAMAGED)});
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Warning);
    expectDefaultTable();
    expectShownRows();
}

TEST_F(RecordsDialogTest, ShowsAGoodFileInFileOrderAsItIs) {
    // The results are out of order and one is not a number, so a view that sorted or checked them
    // would fail below.
    testing::writeRecordsFile({
        testing::makeRecord(1, "Иван", "45"),
        testing::makeRecord(2, "Абвгдежзийклмноп", "50"),  // 16 characters
        testing::makeRecord(3, "anna", "ab"),              // not tested here
        testing::makeRecord(4, "Безымянный", "99"),
        testing::makeRecord(5, "Безымянный", "99"),
        testing::makeRecord(6, "Безымянный", "99"),
        testing::makeRecord(7, "Безымянный", "99"),
        testing::makeRecord(8, "Безымянный", "99"),
        testing::makeRecord(9, "Ёж", "10"),
    });
    show();
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(dlg.recordsList()->rowCount(), 9);
    EXPECT_EQ(rowTexts(0), (QStringList{"1 ", QStringLiteral("Иван            "), "45"}));
    EXPECT_EQ(rowTexts(1), (QStringList{"2 ", QStringLiteral("Абвгдежзийклмноп"), "50"}));
    EXPECT_EQ(rowTexts(2), (QStringList{"3 ", QStringLiteral("anna            "), "ab"}));
    EXPECT_EQ(rowTexts(8), (QStringList{"9 ", QStringLiteral("Ёж              "), "10"}));
    EXPECT_TRUE(Qt::Alignment(dlg.recordsList()->item(0, 2)->textAlignment()) & Qt::AlignHCenter);
    expectShownRows();
    testing::saveScreenshot(dlg, QStringLiteral("records"));
}

TEST_F(RecordsDialogTest, AFileThatCannotBeOpenedShowsHeadingsOnly) {
    // A folder of that name can be neither opened nor created as a file.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Rec.qrx")));
    show();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8(records_text::OPEN_FAILED)});
    expectHeadingsOnly();
    testing::saveScreenshot(dlg, QStringLiteral("records_headings_only"));
}

// One dialog goes through rows, no rows and rows again, so leftovers of the opening before would
// show in either direction.
TEST_F(RecordsDialogTest, EachOpeningReadsTheFileAgain) {
    show();
    dlg.accept();
    // The first opening created the file; it has to go before a folder can take its name.
    ASSERT_TRUE(QFile::remove(QStringLiteral("Rec.qrx")));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Rec.qrx")));
    show();
    expectHeadingsOnly();
    dlg.accept();
    ASSERT_TRUE(QDir().rmdir(QStringLiteral("Rec.qrx")));
    testing::writeRecordsFile({testing::makeRecord(1, "Иван", "45"), testing::makeRecord(2, "Иван", "46"),
                               testing::makeRecord(3, "Иван", "47"), testing::makeRecord(4, "Иван", "48"),
                               testing::makeRecord(5, "Иван", "49"), testing::makeRecord(6, "Иван", "50"),
                               testing::makeRecord(7, "Иван", "51"), testing::makeRecord(8, "Иван", "52"),
                               testing::makeRecord(9, "Иван", "53")});
    show();
    ASSERT_EQ(dlg.recordsList()->rowCount(), 9);
    EXPECT_EQ(rowTexts(8), (QStringList{"9 ", QStringLiteral("Иван            "), "53"}));
    expectShownRows();
}

// The view is kept between openings; a click in the list does not carry
// the focus over to the next one.
TEST_F(RecordsDialogTest, EachOpeningStartsWithTheFocusOnOk) {
    show();
    QTableWidget& list = *dlg.recordsList();
    // An item view takes its mouse events on the viewport, and the item's rectangle is in the
    // viewport's coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(2, 1)).center());
    // Proves that the click did move the focus; without it the check after the second opening
    // would say nothing.
    ASSERT_EQ(dlg.focusWidget(), &list);
    dlg.accept();
    show();
    EXPECT_EQ(dlg.focusWidget(), dlg.okButton());
    EXPECT_TRUE(list.selectedItems().isEmpty());
}

TEST_F(RecordsDialogTest, RunsModallyAndClosesWithOkOrEsc) {
    for (const bool esc : {false, true}) {
        // exec() blocks, so the input is queued first and runs inside the dialog's own loop.
        QTimer::singleShot(0, [&] {
            if (esc)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        });
        EXPECT_EQ(dlg.exec(), esc ? QDialog::Rejected : QDialog::Accepted);
    }
}

// With the real boxes: the damage message comes up while the view starts,
// before it is shown, and the view then opens on the default table.
TEST(RecordsViewOnScreen, TheDamageMessageComesBeforeTheView) {
    testing::InTemporaryFolder folder;
    // Nine characters, far from the table's 216.
    testing::writeRecordsFile({"too short"});
    QtMessageBoxes boxes;
    RecordsDialog dlg;
    QString message;
    // Starts at a value that fails the test, as rowsShown does, in case the box is never answered.
    bool viewShownUnderTheBox = true;
    int rowsShown = -1;
    std::function<void()> answerBox = [&] {
        // Runs inside the message box's own loop, so the active modal widget is the box; anything
        // else gives null and ends the callback.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        message = box->text();
        // windowHandle() is null until the dialog has a native window, which counts as not shown.
        viewShownUnderTheBox = dlg.windowHandle() && dlg.windowHandle()->isVisible();
        // Meant for the view's loop, after the box is closed: -1 stays when the view is not up by
        // the time this runs.
        QTimer::singleShot(0, [&] {
            rowsShown = dlg.isVisible() ? dlg.recordsList()->rowCount() : -1;
            dlg.accept();
        });
        QTest::keyClick(box, Qt::Key_Return);
    };
    QTimer::singleShot(0, answerBox);
    EXPECT_EQ(runRecordsView(dlg, boxes, CURRENT_FOLDER), QDialog::Accepted);
    EXPECT_EQ(message, QString::fromUtf8(records_text::DAMAGED));
    EXPECT_FALSE(viewShownUnderTheBox);
    EXPECT_EQ(rowsShown, 9);
}

}  // namespace
}  // namespace shtormal::ui
