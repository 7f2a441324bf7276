/*
 * Drives the real game window from tests: a temporary folder becomes the current one, the window
 * is built there with recorded message boxes, noted sounds and a fixed clock, and input goes in as
 * simulated keys and clicks. Modal dialogs block whoever opens them, so timers answer them from
 * inside the dialog's own event loop and have to be set before the action that opens the dialog.
 * Most input helpers run the event loop once afterwards, because the game answers the board from
 * there.
 */
#include "ui/window/tests/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ui/window/board_widget.h"

namespace shtormal::testing {
namespace {

// The four sound files of the game folder.
const char* const GAME_SOUND_FILES[] = {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"};

QByteArray readWhole(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

bool WindowManagerStandIn::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Only a dialog that is a window of its own and has a parent hands activation on.
    if (event->type() == QEvent::Hide && dialog && dialog->isWindow() && dialog->parentWidget())
        QApplication::setActiveWindow(dialog->parentWidget()->window());
    return false;
}

QString RecordingAudio::identify(const QByteArray& waveFile) {
    // The sound is known by its bytes alone. The names in the second loop are relative, so they
    // are read from the test's current folder.
    for (const char* resource : {"ship-lost", "startup", "default"})
        if (waveFile == readWhole(QString(":/sounds/%1.wav").arg(resource))) return resource;
    for (const char* file : GAME_SOUND_FILES)
        if (waveFile == readWhole(file)) return file;
    return "unknown";
}

PlayOutcome RecordingAudio::playSync(const QByteArray& waveFile) {
    // Noted before the hold, so whilePlaying already finds this sound in the list.
    played.push_back("sync " + identify(waveFile));
    lastHeard = waveFile;
    if (heldMilliseconds > 0) {
        QEventLoop loop;
        // The zero timer fires once the loop below is running; player input arriving meanwhile
        // stays queued until the loop has ended.
        if (whilePlaying) QTimer::singleShot(0, &loop, whilePlaying);
        QTimer::singleShot(heldMilliseconds, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return outcome;
}

void whenModal(std::function<void(QDialog*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // Acted on once it is the active window, as a player sees it: the
        // window system's late word on its activation cannot then come
        // after it has closed.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow()) return;
        // Stopped before act runs, since act may spin the event loop itself or set up another
        // whenModal. The timer is deleted later because its own signal is still being delivered.
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start();
}

DialogsAccepted::DialogsAccepted() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // An accepted dialog is hidden, so the next tick does not note it twice.
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow()) return;
        captions.push_back(dialog->windowTitle().trimmed());
        dialog->accept();
    });
    poll_.start();
}

GameWindowTest::GameWindowTest() : previousFolder(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path().toStdString());
    for (const char* name : GAME_SOUND_FILES) QFile::copy(QString(GAME_SOUNDS_DIR) + "/" + name, name);
    qApp->installEventFilter(&windowManager);
    openWindow(boxes);
}

void GameWindowTest::openWindow(ui::MessageBoxes& messageBoxes) {
    dlg = std::make_unique<ui::GameWindow>(messageBoxes, audio, clock);
    dlg->setNamesFile((folder.path() + "/Names.ini").toStdString());
}

void GameWindowTest::reopen(ui::MessageBoxes* messageBoxes) {
    // The old window goes first, so whatever it notes while closing is cleared too.
    dlg.reset();
    audio.played.clear();
    boxes.clear();
    openWindow(messageBoxes ? *messageBoxes : boxes);
}

GameWindowTest::~GameWindowTest() {
    dlg.reset();
    std::filesystem::current_path(previousFolder);
}

void GameWindowTest::show() {
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
}

void GameWindowTest::showAfterFirstFrame() {
    QSignalSpy firstFrame(dlg.get(), &ui::GameWindow::firstFrameShown);
    show();
    // The signal may come during show(), hence the spy set up before it and the count checked
    // before waiting.
    ASSERT_TRUE(firstFrame.count() > 0 || firstFrame.wait(5000));
    QCoreApplication::processEvents();
}

void GameWindowTest::pressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dlg.get(), key);
    // The game answers the board's keys from the event loop.
    QCoreApplication::processEvents();
}

void GameWindowTest::aimAt(int column, int row) {
    ASSERT_EQ(QApplication::focusWidget(), dlg->board());
    // A reference, so each step sees where the last key left the cursor. The limit of 20 turns a
    // stuck cursor into a failed check instead of an endless loop.
    const ui::BoardCursor& cursor = dlg->board()->cursor();
    for (int step = 0; step < 20 && cursor.column() != column; ++step)
        pressKey(cursor.column() < column ? Qt::Key_Right : Qt::Key_Left);
    for (int step = 0; step < 20 && cursor.row() != row; ++step)
        pressKey(cursor.row() < row ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(cursor.column(), column);
    ASSERT_EQ(cursor.row(), row);
}

void GameWindowTest::fireByKey(int column, int row) {
    aimAt(column, row);
    pressKey(Qt::Key_Return);
}

void GameWindowTest::pressStart(const QString& name) {
    // Once a game has started no welcome dialog is expected, and a waiting handler would act on
    // some later dialog.
    if (!dlg->game().Started()) {
        whenModal([name](QDialog* welcome) {
            auto* combo = welcome->findChild<QComboBox*>();
            if (name.isEmpty() || !combo) {
                welcome->reject();
                return;
            }
            combo->setEditText(name);
            welcome->accept();
        });
    }
    QTest::mouseClick(dlg->startButton(), Qt::LeftButton);
}

void GameWindowTest::clickCell(int column, int row) {
    // The rectangles run row by row, while the game numbers cells column by column: game cell 37
    // is column 3, row 7, and its rectangle has index 73.
    const CellRect& r = dlg->gridLayout().computerCellRects[row * 10 + column];
    clickBoardAt(QPoint(r.left + 3, r.top + 3));
}

void GameWindowTest::loseTheGame() {
    // The computer's win count before the first shot; a change in it means the game is over and
    // the clicking stops.
    const int lost = ComputerWins(game());
    for (int c : FleetCells(game(), Side::Computer, false)) {
        if (ComputerWins(game()) != lost) return;
        clickCell(c / 10, c % 10);
    }
}

void GameWindowTest::clickBoardAt(QPoint clientPoint) {
    QTest::mouseClick(dlg->board(), Qt::LeftButton, Qt::NoModifier, clientPoint);
    // The game answers the board's clicks from the event loop.
    QCoreApplication::processEvents();
}

void GameWindowTest::queueClickOnCell(int column, int row, int clicks) {
    const CellRect& r = dlg->gridLayout().computerCellRects[row * 10 + column];
    queueClick(*dlg->board(), QPoint(r.left + 3, r.top + 3), clicks);
}

QRgb GameWindowTest::pixelAt(QPoint clientPoint) {
    const QImage picture = dlg->board()->grab().toImage();
    return picture.pixel(clientPoint);
}

}  // namespace shtormal::testing
