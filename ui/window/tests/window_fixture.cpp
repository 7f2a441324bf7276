#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "shtormal_resources.h"
#include "window/board_widget.h"

namespace shtormal::testing {
namespace {

QByteArray ReadWhole(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

bool WindowManagerStandIn::eventFilter(QObject* watched, QEvent* event) {
    // A modal dialog that closes hands the activation back to the window
    // under it, as a window manager does; the offscreen platform does not.
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (event->type() == QEvent::Hide && dialog && dialog->isWindow() && dialog->parentWidget()) {
        QWidget* under = dialog->parentWidget()->window();
        QApplication::setActiveWindow(under);
    }
    return false;
}

QString RecordingAudio::Identify(const QByteArray& waveFile) {
    for (const char* resource : {"157", "167", "default"})
        if (waveFile == ReadWhole(QString(":/sounds/%1.wav").arg(resource))) return resource;
    for (const char* file : {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"})
        if (waveFile == ReadWhole(file)) return file;
    return "unknown";
}

void WhenModal(std::function<void(QDialog*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start();
}

GameWindowTest::GameWindowTest() : previousFolder(std::filesystem::current_path()) {
    InitResources();
    std::filesystem::current_path(folder.path().toStdString());
    for (const char* name : {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"})
        QFile::copy(QString(GAME_SOUNDS_DIR) + "/" + name, name);
    qApp->installEventFilter(&windowManager);
    OpenWindow(boxes);
}

void GameWindowTest::OpenWindow(win::MessageBoxes& messageBoxes) {
    dlg = std::make_unique<CGameDlg>(messageBoxes, audio, clock);
    dlg->WelcomeDlg().namesFile = (folder.path() + "/Names.ini").toStdString();
}

void GameWindowTest::Reopen(win::MessageBoxes* messageBoxes) {
    dlg.reset();
    audio.played.clear();
    boxes.Clear();
    OpenWindow(messageBoxes ? *messageBoxes : boxes);
}

GameWindowTest::~GameWindowTest() {
    dlg.reset();
    std::filesystem::current_path(previousFolder);
}

void GameWindowTest::Show() {
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
}

void GameWindowTest::ShowAfterFirstFrame() {
    QSignalSpy firstFrame(dlg.get(), &CGameDlg::firstFrameShown);
    Show();
    ASSERT_TRUE(firstFrame.count() > 0 || firstFrame.wait(5000));
    QCoreApplication::processEvents();
}

void GameWindowTest::PressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dlg.get(), key);
}

void GameWindowTest::AimAt(int column, int row) {
    ASSERT_EQ(QApplication::focusWidget(), dlg->Board());
    const BoardCursor& cursor = dlg->Board()->Cursor();
    for (int step = 0; step < 20 && cursor.Column() != column; ++step)
        PressKey(cursor.Column() < column ? Qt::Key_Right : Qt::Key_Left);
    for (int step = 0; step < 20 && cursor.Row() != row; ++step)
        PressKey(cursor.Row() < row ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(cursor.Column(), column);
    ASSERT_EQ(cursor.Row(), row);
}

void GameWindowTest::FireByKey(int column, int row) {
    AimAt(column, row);
    PressKey(Qt::Key_Return);
}

void GameWindowTest::PressStart(const QString& name) {
    if (State().started == 0) {
        WhenModal([name](QDialog* welcome) {
            auto* combo = welcome->findChild<QComboBox*>();
            if (name.isEmpty() || !combo) {
                welcome->reject();
                return;
            }
            combo->setEditText(name);
            welcome->accept();
        });
    }
    QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
}

void GameWindowTest::ClickCell(int column, int row) {
    const CellRect& r = dlg->Layout().computerCellRects[row * 10 + column];
    QTest::mouseClick(dlg->Board(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 3, r.top + 3));
}

QRgb GameWindowTest::PixelAt(QPoint clientPoint) {
    const QImage picture = dlg->Board()->grab().toImage();
    return picture.pixel(clientPoint);
}

}  // namespace shtormal::testing
