#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <string>

#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/new_record_dialog.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/records_file.h"
#include "ui/window/board_widget.h"
#include "ui/window/tests/window_fixture.h"

// What the player does while the game holds a step of its own (a sound heard
// to its end, a box, a dialog), with the sound on and the input coming as
// the window system hands it over: nothing of it starts another step, and
// none of it answers a box or dialog that was not yet on screen.
namespace shtormal::testing {
namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class InputWhileHeldTest : public GameWindowTest {
protected:
    InputWhileHeldTest() { audio.heldMilliseconds = 300; }

    // Runs the event loop until the queued input and everything it starts
    // are through.
    static void settle() {
        for (int i = 0; i < 5; ++i) QTest::qWait(20);
    }
    // Every ship of the computer but its last is sunk; that one is left.
    int sinkAllButTheLastShip() {
        const std::vector<int> ships = FleetCells(game(), Side::Computer, true);
        for (std::size_t i = 0; i + 1 < ships.size(); ++i) clickCell(ships[i] / 10, ships[i] % 10);
        return ships.back();
    }
};

// A double click on the last ship, and more clicks on the grid while the
// victory sound plays and while the run's end sounds: one win, one record,
// one question.
TEST_F(InputWhileHeldTest, AWinIsCountedAndRecordedOnceHoweverTheLastShipIsClicked) {
    show();
    pressStart("Иван");
    const int last = sinkAllButTheLastShip();
    audio.played.clear();
    audio.whilePlaying = [&] {
        queueClickOnCell(last / 10, last % 10, 2);
        queueClickOnCell(0, 0);
        queueClickOnCell(9, 9, 2);
    };
    DialogsAccepted dialogs;
    boxes.queueAnswer(false);
    queueClickOnCell(last / 10, last % 10, 2);
    settle();

    EXPECT_EQ(dialogs.captions, std::vector<QString>{"Таблица  рекордов"}) << "one records dialog";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog is left open";
    EXPECT_EQ(audio.played, (std::vector<QString>{"sync Aplodism.wav", "sync POBEDA.wav"}));
    ASSERT_EQ(boxes.texts(), std::vector<QString>{"Хотите продолжить?"});
    EXPECT_EQ(PlayerWins(game()), 1);
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 1  :  0 ");
    EXPECT_EQ(occurrences(readRecordsFileUtf8(), "Иван"), 1) << readRecordsFileUtf8();
    EXPECT_TRUE(game().Over()) << "no click dealt a new game";
}

// After No the run's end sounds; Start has the focus again.  A click on it
// or a key for it, made while that sound plays, deals nothing; nor does a
// shot at the grid.
TEST_F(InputWhileHeldTest, WhatThePlayerDoesWhileTheRunsEndSoundsStartsNothing) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a click on Start", [this] { queueClick(*dlg->startButton(), QPoint(5, 5)); }},
        {"Space on Start", [this] { queueKey(Qt::Key_Space); }},
        {"Enter", [this] { queueKey(Qt::Key_Return); }},
        {"a shot at the grid", [this] { queueClickOnCell(4, 4); }},
    };
    show();
    pressStart("Иван");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.whilePlaying = [&] {
            if (audio.played.back() == "sync NICHYA.wav") c.act();
        };
        boxes.queueAnswer(false);
        loseTheGame();
        settle();
        EXPECT_TRUE(game().Over()) << "no new game is dealt";
        EXPECT_EQ(dlg->messageLine()->toPlainText(), QString("Счет партий: 0  :  %1 ").arg(ComputerWins(game())));
        EXPECT_EQ(PlayerShots(game()), 0);
        clock.now += 1;
        // The next case starts on a new deal either way.
        if (game().Over()) pressStart();
    }
}

// The records dialog and the question on screen, as the player sees them: a
// player who keeps firing with Space and Enter while the victory sound plays
// answers neither, and while the run's end sounds after No, presses no
// Start (which has the focus again) for a new game.
TEST_F(InputWhileHeldTest, KeysPressedWhileTheEndSoundsPlayAnswerNoDialogAndDealNoGame) {
    ui::QtMessageBoxes screenBoxes;
    reopen(&screenBoxes);
    audio.heldMilliseconds = 300;
    show();
    pressStart("Иван");
    const int last = sinkAllButTheLastShip();
    audio.whilePlaying = [&] {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return})
            queueKey(key);
    };
    std::vector<QString> seen;
    std::function<void(QDialog*)> answer = [&](QDialog* d) {
        seen.push_back(d->windowTitle().trimmed());
        // Still open a moment later: nothing waiting answers it.
        QTest::qWait(100);
        if (!d->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "Нет") button->click();
            return;
        }
        whenModal(answer);
        d->accept();
    };
    whenModal(answer);
    clickCell(last / 10, last % 10);
    settle();

    EXPECT_EQ(seen, (std::vector<QString>{"Таблица  рекордов", "Партия!"}));
    EXPECT_TRUE(game().Over()) << "the question was answered No";
    EXPECT_EQ(dlg->messageLine()->toPlainText(), "Счет партий: 1  :  0 ");
    EXPECT_EQ(audio.played.back(), "sync POBEDA.wav");
}

}  // namespace
}  // namespace shtormal::testing
