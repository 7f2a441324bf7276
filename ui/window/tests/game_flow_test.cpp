#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "ui/dialogs/new_record_dialog.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

// Compared as exact text, doubled spaces included; the two literals join into one line with no
// break between them.
const QString PLACEMENT_HINT =
    "Выберите  расстановку  своих  кораблей,  нажимая  кнопку  <Начало>,  когда  комбинация  Вас  "
    "устроит  -  делайте  первый  выстрел !";

using GameFlowTest = GameWindowTest;

TEST_F(GameFlowTest, OpensWithThePictureAndTheStartupSound) {
    // Checked before show(), so the sound belongs to the making of the window and not to its
    // appearance on screen.
    EXPECT_EQ(audio.played, std::vector<QString>{"async startup"});
    show();
    EXPECT_EQ(dlg->windowTitle(), " ИГРА   \"ШТОРМАЛЬ\"");
    EXPECT_FALSE(dlg->titleLine()->isVisible());
    EXPECT_FALSE(dlg->messageLine()->isVisible());
    EXPECT_TRUE(dlg->startButton()->hasFocus());
    // Clicks before the first Start do nothing.
    clickCell(3, 3);
    // Cells are numbered by tens and units, so the click on (3, 3) is looked up as 3 * 10 + 3 =
    // 33.
    EXPECT_EQ(shotAt(Side::Computer, 33), Shot::None);
}

TEST_F(GameFlowTest, FirstStartAsksForTheNameOnceAndEveryStartDealsAgain) {
    show();
    pressStart("Иван");
    EXPECT_EQ(dlg->titleLine()->text(), "Иван          против          Компьютера");
    EXPECT_TRUE(dlg->titleLine()->isVisible());
    EXPECT_EQ(dlg->messageLine()->toPlainText(), PLACEMENT_HINT);
    EXPECT_TRUE(std::filesystem::exists(dlg->namesFile().value())) << "the name is stored";

    // Two more presses: no welcome dialog (none is answered), a new deal
    // each time from the clock.
    clock.now += 5;
    pressStart();
    const std::vector<int> second = FleetCells(game(), Side::Player, true);
    // The clock has to move between the two deals: with the time unchanged the fleet could come
    // out the same, and the comparison below would fail.
    clock.now += 5;
    pressStart();
    EXPECT_NE(FleetCells(game(), Side::Player, true), second);
    EXPECT_EQ(dlg->titleLine()->text(), "Иван          против          Компьютера");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A name the list cannot keep (a read-only list here) is told in one box,
// and the game goes on with that name.
TEST_F(GameFlowTest, ANameTheListCannotKeepIsToldAndTheGameGoesOn) {
    const std::filesystem::path names = dlg->namesFile().value();
    // The unnamed stream closes at the end of this statement, so its single byte is on disk before
    // the permissions change. That byte is the size of 1 checked at the end.
    std::ofstream(names, std::ios::binary).put('\n');
    std::filesystem::permissions(names, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    show();
    pressStart("Иван");
    // Stops the test here when no box came up, since the next line reads the first entry.
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Имя «Иван» не удалось записать в список имён " + QString::fromStdString(names) +
                                    ".\nИгра продолжается, но в следующий раз этого имени в списке не будет.");
    EXPECT_TRUE(game().Started());
    EXPECT_EQ(dlg->titleLine()->text(), "Иван          против          Компьютера");
    EXPECT_EQ(std::filesystem::file_size(names), 1u) << "the list is left as it was";
}

TEST_F(GameFlowTest, CancelledWelcomeStillStartsWithAnEmptyTitle) {
    show();
    // An empty name stands for the cancelled welcome. The game still starts, but nothing is
    // stored, so the names file must not come into being.
    pressStart("");
    EXPECT_TRUE(game().Started());
    EXPECT_EQ(dlg->titleLine()->text(), "");
    EXPECT_FALSE(dlg->board()->hasSplash());
    EXPECT_FALSE(std::filesystem::exists(dlg->namesFile().value()));
}

TEST_F(GameFlowTest, WonGameWithRealClicksThenRecordQuestionAndScore) {
    show();
    pressStart("Иван");
    // Drops the sounds heard so far, so that the exact list compared below holds those of this win
    // alone.
    audio.played.clear();
    // The question comes up inside the last click, so its answer has to be waiting by then. No
    // leaves the game over, which the final click of the test relies on.
    boxes.queueAnswer(false);
    bool recordShown = false;
    int recordRow = -1;
    const std::vector<int> ships = FleetCells(game(), Side::Computer, true);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        // Only the last hit ends the game and opens the records dialog. The handler is set just
        // before that click, because the dialog runs while clickCell is still at work.
        if (i + 1 == ships.size()) {
            whenModal([&](QDialog* d) {
                auto* record = qobject_cast<ui::NewRecordDialog*>(d);
                recordShown = record != nullptr;
                // The row is read once the dialog is on screen and pending events have run, so a
                // selection made while it opens is already in place. If this never happens,
                // recordRow stays -1 and the check below fails.
                if (record && QTest::qWaitForWindowExposed(record)) {
                    QCoreApplication::processEvents();
                    recordRow = record->recordsList()->currentRow();
                }
                // Accepted whatever its type, so that an unexpected dialog fails the checks
                // instead of blocking the test.
                d->accept();
            });
        }
        // Splits the cell number into its two coordinates: 47 becomes clickCell(4, 7).
        clickCell(ships[i] / 10, ships[i] % 10);
        if (i == 0) {
            EXPECT_FALSE(dlg->startButton()->isEnabled()) << "the first shot disables Start";
        }
    }
    EXPECT_TRUE(recordShown);
    EXPECT_EQ(recordRow, 0) << "no miss: the best result of the table";
    EXPECT_EQ(audio.played, (std::vector<QString>{"sync Aplodism.wav", "sync POBEDA.wav"}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Хотите продолжить?");
    EXPECT_EQ(boxes.boxes()[0].caption, "Партия!");
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes.boxes()[0].question);
    EXPECT_EQ(boxes.boxes()[0].owner, dlg.get());
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 1  :  0 ");
    EXPECT_TRUE(dlg->startButton()->isEnabled());
    EXPECT_EQ(LastResult(game()), 10);
    EXPECT_EQ(std::filesystem::file_size("Rec.qrx"), 216u);

    // The game is over: clicks do nothing until Start.
    clickCell(0, 0);
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 1  :  0 ");
}

TEST_F(GameFlowTest, LostGameAndYesDealsTheNextOne) {
    show();
    pressStart("Иван");
    audio.played.clear();
    // Yes to the question deals the next game at once, so Over() is false below although the loss
    // has been counted.
    boxes.queueAnswer(true);
    loseTheGame();
    ASSERT_EQ(ComputerWins(game()), 1);
    // Guards the index below: size() is unsigned, and size() - 2 would wrap to a huge number with
    // fewer than two sounds.
    ASSERT_GE(audio.played.size(), 2u);
    EXPECT_EQ(audio.played[audio.played.size() - 2], "async ship-lost") << "the last sinking's sound";
    EXPECT_EQ(audio.played.back(), "sync Sha.wav");
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 0  :  1 ");
    EXPECT_FALSE(game().Over()) << "a new game is dealt";
    EXPECT_TRUE(dlg->startButton()->isEnabled());
}

TEST_F(GameFlowTest, NewGameCommandMidGameDealsAgain) {
    show();
    pressStart("Иван");
    clickCell(0, 0);
    // Makes sure the game is past its first shot, when Start can no longer deal and the menu
    // command has to.
    ASSERT_FALSE(dlg->startButton()->isEnabled());
    clock.now += 1;
    dlg->newGameAction()->trigger();
    EXPECT_TRUE(dlg->startButton()->isEnabled());
    EXPECT_EQ(dlg->messageLine()->toPlainText(), PLACEMENT_HINT);
    EXPECT_EQ(PlayerShots(game()), 0);
    // A game given up halfway counts for neither side.
    EXPECT_EQ(PlayerWins(game()) + ComputerWins(game()), 0);
}

TEST_F(GameFlowTest, NewGameBeforeAnyStartShowsTheWelcome) {
    show();
    bool welcomed = false;
    // Rejecting the welcome does not call off the command: the game must be started afterwards all
    // the same.
    whenModal([&](QDialog* d) {
        welcomed = true;
        d->reject();
    });
    dlg->newGameAction()->trigger();
    EXPECT_TRUE(welcomed);
    EXPECT_TRUE(game().Started());
}

TEST_F(GameFlowTest, RecordsAndAboutCommandsOpenTheirDialogs) {
    show();
    const struct {
        QAction* command;
        const char* caption;
    } commands[] = {
        {dlg->recordsAction(), "                        Таблица  рекордов"},
        {dlg->aboutAction(), "Сведения о программе"},
        {dlg->aboutAction(), "Сведения о программе"},
    };
    for (const auto& c : commands) {
        // Fresh for each command, so a dialog that fails to open leaves it empty and cannot pass
        // on the caption of the one before. About is listed twice to show that it opens again
        // after being closed.
        QString caption;
        whenModal([&](QDialog* d) {
            caption = d->windowTitle();
            d->accept();
        });
        c.command->trigger();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(std::filesystem::file_size("Rec.qrx"), 216u) << "the view writes the default table";
}

TEST_F(GameFlowTest, RecordsTableLivesInTheWindowsRecordsFolder) {
    const std::filesystem::path data = folder.filePath("data").toStdString();
    std::filesystem::create_directory(data);
    // Has to come before the records command, which creates the table in the folder set at that
    // moment.
    dlg->setRecordsFolder(data);
    show();
    whenModal([](QDialog* d) { d->accept(); });
    dlg->recordsAction()->trigger();
    ASSERT_EQ(std::filesystem::file_size(data / "Rec.qrx"), 216u) << "the view writes the default table there";
    std::ifstream in(data / "Rec.qrx", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string defaults((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    bool recordShown = false;
    whenModal([&](QDialog* d) {
        recordShown = qobject_cast<ui::NewRecordDialog*>(d) != nullptr;
        d->accept();
    });
    // Reports a win with the result 45 straight to the controller, so no game has to be played to
    // reach the record dialog.
    dlg->controller().GameWon(45);
    EXPECT_TRUE(recordShown);
    std::ifstream after(data / "Rec.qrx", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    // Same size as the default table but different bytes: the record replaces contents and does
    // not lengthen the file.
    EXPECT_EQ(written.size(), 216u);
    EXPECT_NE(written, defaults) << "the new record goes into the same file";
    EXPECT_FALSE(std::filesystem::exists("Rec.qrx")) << "nothing in the current folder";
}

// Each menu and item opens with Alt (or, in an open menu, alone) and its
// underlined letter; New game, Exit and the rules have their desktop keys.
TEST_F(GameFlowTest, MenuHasItsItemsAndTheirShortcuts) {
    // The & stands before the underlined letter, so "В&ыход" opens with ы. The lists below go by
    // position, and the empty text among the items of the first menu takes a place too, which puts
    // Exit at index 3.
    const QStringList bar{"&Файл", "&Просмотр", "&Справка"};
    const QList<QStringList> popups{
        {"&Новая игра", "&Звук", "", "В&ыход"}, {"&Таблица рекордов"}, {"&Правила игры", "&О программе"}};
    const QList<QStringList> keys{{"Ctrl+N", "", "", "Ctrl+Q"}, {""}, {"F1", ""}};
    QStringList shownBar;
    QList<QStringList> shownPopups;
    QList<QStringList> shownKeys;
    for (QAction* popup : dlg->menu()->actions()) {
        shownBar << popup->text();
        QStringList items;
        QStringList itemKeys;
        for (QAction* item : popup->menu()->actions()) {
            items << item->text();
            // toString() gives the portable form by default, so "Ctrl+N" does not depend on the
            // system language.
            itemKeys << item->shortcut().toString();
        }
        shownPopups << items;
        shownKeys << itemKeys;
    }
    EXPECT_EQ(shownBar, bar);
    EXPECT_EQ(shownPopups, popups);
    EXPECT_EQ(shownKeys, keys);
    QMenu* file = dlg->menu()->actions()[0]->menu();
    EXPECT_EQ(file->actions()[0], dlg->newGameAction());
    EXPECT_EQ(file->actions()[1], dlg->soundAction());
    EXPECT_EQ(file->actions()[3], dlg->exitAction());
    EXPECT_TRUE(dlg->soundAction()->isCheckable());
    EXPECT_TRUE(dlg->soundAction()->isChecked()) << "the sound is on by default";
}

TEST_F(GameFlowTest, EscapeEndsTheProgram) {
    show();
    pressStart("Иван");
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    // Escape closes with Rejected, while Enter with an empty title closes with Accepted.
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(GameFlowTest, EnterInTheMessageLineChecksTheTitleLength) {
    show();
    pressStart("Иван");
    dlg->messageLine()->setFocus();
    QTest::keyClick(dlg->messageLine(), Qt::Key_Return);
    // The three words of the title alone make 4 + 6 + 10 = 20 characters, so Enter brings up the
    // box and the window stays open.
    EXPECT_TRUE(dlg->isVisible()) << "the title is longer than 16 characters";
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Введите не более 16 символов.");
}

TEST_F(GameFlowTest, EnterWithAnEmptyTitleClosesTheWindow) {
    show();
    // Without a name the title stays empty; its length of 0 is within the limit, so Enter closes
    // the window.
    pressStart("");
    QTest::keyClick(dlg->messageLine(), Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace shtormal::testing
