#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shtormal_resources.h"
#include "window/board_widget.h"

namespace shtormal::testing {
namespace {

QByteArray readWhole(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QString RecordingAudio::identify(const QByteArray& waveFile) {
    for (const char* resource : {"ship-lost", "startup", "default"})
        if (waveFile == readWhole(QString(":/sounds/%1.wav").arg(resource))) return resource;
    for (const char* file : {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"})
        if (waveFile == readWhole(file)) return file;
    return "unknown";
}

void whenModal(std::function<void(QDialog*)> act) {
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
    dlg = std::make_unique<ui::GameWindow>(boxes, audio, clock);
    dlg->welcomeDialog().setNamesFile((folder.path() + "/Names.ini").toStdString());
}

GameWindowTest::~GameWindowTest() {
    dlg.reset();
    std::filesystem::current_path(previousFolder);
}

void GameWindowTest::show() {
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
}

void GameWindowTest::pressStart(const QString& name) {
    if (gameState().started == 0) {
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
    const CellRect& r = dlg->gridLayout().computerCellRects[row * 10 + column];
    QTest::mouseClick(dlg->board(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 3, r.top + 3));
}

QRgb GameWindowTest::pixelAt(QPoint clientPoint) {
    const QImage picture = dlg->board()->grab().toImage();
    return picture.pixel(clientPoint);
}

}  // namespace shtormal::testing
