#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "dialogs/new_record_dlg.h"
#include "platform/data_exchange.h"
#include "window/board_widget.h"
#include "window/main_template.h"
#include "window_fixture.h"

namespace shtormal::testing {
namespace {

const QString kHint =
    "Выберите  расстановку  своих  кораблей,  нажимая  кнопку  <Начало>,  когда  комбинация  Вас  "
    "устроит  -  делайте  первый  выстрел !";

class GameFlowTest : public GameWindowTest {
protected:
    std::vector<int> Cells(const Grid& fleet, bool ships) const {
        std::vector<int> cells;
        for (int c = 0; c < 100; ++c)
            if ((FleetAt(fleet, c) != 0) == ships) cells.push_back(c);
        return cells;
    }
};

TEST_F(GameFlowTest, OpensWithThePictureAndTheStartupSound) {
    EXPECT_EQ(audio.played, std::vector<QString>{"async 167"});
    Show();
    EXPECT_EQ(dlg->windowTitle(), " ИГРА   \"ШТОРМАЛЬ\"");
    EXPECT_FALSE(dlg->TitleStatic()->isVisible());
    EXPECT_FALSE(dlg->MessageLine()->isVisible());
    EXPECT_TRUE(dlg->StartButton()->hasFocus());
    // Clicks before the first Start do nothing.
    ClickCell(3, 3);
    EXPECT_EQ(MarkAt(State().computerMarks, 33), 0);
}

TEST_F(GameFlowTest, FirstStartAsksForTheNameOnceAndEveryStartDealsAgain) {
    Show();
    PressStart("Иван");
    EXPECT_EQ(dlg->TitleStatic()->text(), "Иван          против          Компьютера");
    EXPECT_TRUE(dlg->TitleStatic()->isVisible());
    EXPECT_EQ(dlg->TitleStatic()->font().family(), QFont("Arial").family());
    EXPECT_EQ(dlg->MessageLine()->toPlainText(), kHint);
    EXPECT_TRUE(std::filesystem::exists(dlg->WelcomeDlg().namesFile)) << "the name is stored";

    // Two more presses: no welcome dialog (none is answered), a new deal
    // each time from the clock.
    clock.now += 5;
    PressStart();
    const GameState second = State();
    clock.now += 5;
    PressStart();
    EXPECT_NE(0, std::memcmp(second.playerFleet, State().playerFleet, sizeof second.playerFleet));
    EXPECT_EQ(dlg->TitleStatic()->text(), "Иван          против          Компьютера");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GameFlowTest, CancelledWelcomeStillStartsWithAnEmptyTitle) {
    Show();
    PressStart("");
    EXPECT_EQ(State().started, 1);
    EXPECT_EQ(dlg->TitleStatic()->text(), "");
    EXPECT_FALSE(dlg->Board()->HasSplash());
    EXPECT_FALSE(std::filesystem::exists(dlg->WelcomeDlg().namesFile));
}

TEST_F(GameFlowTest, WonGameWithRealClicksThenRecordQuestionAndScore) {
    Show();
    PressStart("Иван");
    audio.played.clear();
    boxes.QueueAnswer(win::IDNO);
    bool recordShown = false;
    int recordRow = -1;
    const std::vector<int> ships = Cells(State().computerFleet, true);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (i + 1 == ships.size()) {
            WhenModal([&](QDialog* d) {
                auto* record = qobject_cast<CNewRecordDlg*>(d);
                recordShown = record != nullptr;
                if (record && QTest::qWaitForWindowExposed(record)) {
                    QCoreApplication::processEvents();
                    recordRow = record->recordsList->currentRow();
                }
                d->accept();
            });
        }
        ClickCell(ships[i] / 10, ships[i] % 10);
        if (i == 0) {
            EXPECT_FALSE(dlg->StartButton()->isEnabled()) << "the first shot disables Start";
        }
    }
    EXPECT_TRUE(recordShown);
    EXPECT_EQ(recordRow, 0) << "no miss: the best result of the table";
    EXPECT_EQ(audio.played, (std::vector<QString>{"sync Aplodism.wav", "sync POBEDA.wav"}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Хотите продолжить?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Партия!");
    EXPECT_EQ(boxes.Boxes()[0].flags, win::MB_YESNO | win::MB_ICONHAND);
    EXPECT_EQ(dlg->MessageLine()->toPlainText(), "Счет партий: 1  :  0 ");
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
    EXPECT_EQ(State().gameResult, 10);
    EXPECT_EQ(std::filesystem::file_size("Rec.qrx"), 216u);

    // The game is over: clicks do nothing until Start.
    ClickCell(0, 0);
    EXPECT_EQ(dlg->MessageLine()->toPlainText(), "Счет партий: 1  :  0 ");
}

TEST_F(GameFlowTest, LostGameAndYesDealsTheNextOne) {
    Show();
    PressStart("Иван");
    audio.played.clear();
    boxes.QueueAnswer(win::IDYES);
    for (int c : Cells(State().computerFleet, false)) {
        if (State().computerWins == 1) break;
        ClickCell(c / 10, c % 10);
    }
    ASSERT_EQ(State().computerWins, 1);
    ASSERT_GE(audio.played.size(), 2u);
    EXPECT_EQ(audio.played[audio.played.size() - 2], "async 157") << "the last sinking's sound";
    EXPECT_EQ(audio.played.back(), "sync Sha.wav");
    EXPECT_EQ(dlg->MessageLine()->toPlainText(), "Счет партий: 0  :  1 ");
    EXPECT_EQ(State().gameOver, 0) << "a new game is dealt";
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
}

TEST_F(GameFlowTest, NewGameCommandMidGameDealsAgain) {
    Show();
    PressStart("Иван");
    ClickCell(0, 0);
    ASSERT_FALSE(dlg->StartButton()->isEnabled());
    clock.now += 1;
    dlg->MenuCommand(main_window::ID_FILE_NEW)->trigger();
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
    EXPECT_EQ(dlg->MessageLine()->toPlainText(), kHint);
    EXPECT_EQ(State().playerShotCount, 0);
    EXPECT_EQ(State().playerWins + State().computerWins, 0);
}

TEST_F(GameFlowTest, NewGameBeforeAnyStartShowsTheWelcome) {
    Show();
    bool welcomed = false;
    WhenModal([&](QDialog* d) {
        welcomed = true;
        d->reject();
    });
    dlg->MenuCommand(main_window::ID_FILE_NEW)->trigger();
    EXPECT_TRUE(welcomed);
    EXPECT_EQ(State().started, 1);
}

TEST_F(GameFlowTest, RecordsAndAboutCommandsOpenTheirDialogs) {
    Show();
    for (int id : {main_window::ID_VIEW_RECORDS, main_window::ID_APP_ABOUT, main_window::ID_APP_ABOUT}) {
        QString caption;
        WhenModal([&](QDialog* d) {
            caption = d->windowTitle();
            d->accept();
        });
        dlg->MenuCommand(id)->trigger();
        EXPECT_FALSE(caption.isEmpty()) << id;
    }
    EXPECT_EQ(std::filesystem::file_size("Rec.qrx"), 216u) << "the view writes the default table";
}

TEST_F(GameFlowTest, RecordsTableLivesInTheWindowsRecordsFolder) {
    const std::filesystem::path data = folder.filePath("data").toStdString();
    std::filesystem::create_directory(data);
    dlg->recordsFolder = data;
    Show();
    WhenModal([](QDialog* d) { d->accept(); });
    dlg->MenuCommand(main_window::ID_VIEW_RECORDS)->trigger();
    ASSERT_EQ(std::filesystem::file_size(data / "Rec.qrx"), 216u) << "the view writes the default table there";
    std::ifstream in(data / "Rec.qrx", std::ios::binary);
    const std::string defaults((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    bool recordShown = false;
    WhenModal([&](QDialog* d) {
        recordShown = qobject_cast<CNewRecordDlg*>(d) != nullptr;
        d->accept();
    });
    dlg->GameWon(45);
    EXPECT_TRUE(recordShown);
    std::ifstream after(data / "Rec.qrx", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.size(), 216u);
    EXPECT_NE(written, defaults) << "the new record goes into the same file";
    EXPECT_FALSE(std::filesystem::exists("Rec.qrx")) << "nothing in the current folder";
}

TEST_F(GameFlowTest, MenuHasItsItemsAndNoShortcuts) {
    const int ids[] = {main_window::ID_FILE_NEW, main_window::ID_APP_EXIT, main_window::ID_VIEW_RECORDS,
                       main_window::ID_APP_ABOUT};
    for (int id : ids) {
        QAction* action = dlg->MenuCommand(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(dlg->MenuCommand(main_window::ID_FILE_NEW)->text(), "Новая игра");
}

TEST_F(GameFlowTest, EscapeEndsTheProgram) {
    Show();
    PressStart("Иван");
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(GameFlowTest, EnterInTheMessageLineChecksTheTitleLength) {
    Show();
    PressStart("Иван");
    dlg->MessageLine()->setFocus();
    QTest::keyClick(dlg->MessageLine(), Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible()) << "the title is longer than 16 characters";
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], win::MaxCharsMessage(16));
}

TEST_F(GameFlowTest, EnterWithAnEmptyTitleClosesTheWindow) {
    Show();
    PressStart("");
    QTest::keyClick(dlg->MessageLine(), Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace shtormal::testing
