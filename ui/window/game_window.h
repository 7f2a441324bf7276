#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/new_record_dialog.h"
#include "ui/dialogs/records_dialog.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/window/game_controller.h"
#include "ui/window/grid_layout.h"

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace shtormal {

class AudioOutput;

namespace ui {

class BoardWidget;

// The game window: its controls, its menu, where the focus goes and the
// texts it shows.  The game it shows is its controller's.
class GameWindow : public QDialog {
    Q_OBJECT

public:
    // The sound is on or off from the start: the start-up sound is the
    // window's first cue.
    GameWindow(MessageBoxes& boxes, AudioOutput& audio, Clock& clock, Sound sound = Sound::On,
               QWidget* parent = nullptr);
    ~GameWindow() override;

    // The game the window shows; what it asks of it, not what it does.
    const Game& game() const { return controller_->game(); }
    GameController& controller() { return *controller_; }
    CueSounds& sounds() { return controller_->sounds(); }

    // Where this run keeps the name list and the records table (none for a
    // run that keeps no file), and the folders its sound files are looked
    // for in, first match first (an empty folder is the current folder).
    void setNamesFile(std::optional<std::filesystem::path> file) {
        controller_->welcome().setNamesFile(std::move(file));
    }
    const std::optional<std::filesystem::path>& namesFile() const { return controller_->welcome().namesFile(); }
    void setRecordsFolder(std::optional<std::filesystem::path> folder) {
        controller_->setRecordsFolder(std::move(folder));
    }
    void setSoundFolders(const std::vector<std::filesystem::path>& folders) {
        controller_->sounds().setSoundFolders(folders);
    }

    BoardWidget* board() const { return board_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* exitButton() const { return exitButton_; }
    QLabel* titleLine() const { return titleLine_; }
    QTextEdit* messageLine() const { return messageLine_; }
    QMenuBar* menu() const { return menu_; }
    QAction* newGameAction() const { return newGameAction_; }
    QAction* exitAction() const { return exitAction_; }
    QAction* recordsAction() const { return recordsAction_; }
    QAction* aboutAction() const { return aboutAction_; }
    QAction* soundAction() const { return soundAction_; }
    QAction* rulesAction() const { return rulesAction_; }
    // Whether the cues sound: the «Звук» item of the «Файл» menu.
    SoundSwitch& soundSwitch() { return controller_->sounds().soundSwitch(); }
    // The dialogs are built at their first use, not with the window, so
    // that the window shows sooner.
    WelcomeDialog& welcomeDialog() { return controller_->welcome().dialog(); }
    RecordsDialog& recordsDialog();
    NewRecordDialog& newRecordDialog() { return controller_->newRecordDialog(); }
    AboutDialog& aboutDialog();

    // Where the grids stand as last laid out.
    const GridLayout& gridLayout() const;

    // What the game shows in the window.
    // Both grids empty; every deal hands the focus to Start.
    void showEmptyGrids();
    // The message line, shown if it was hidden, with this text.
    void showMessage(const QString& text);
    // One line under the message: the run has no sound.  The game's next
    // message takes its place.
    void tellSoundMissing();
    void enableStart(bool enable);
    // The title line's text once the board shows.
    void setTitle(const QString& title) { captionText_ = title; }
    // The grids in place of the background picture, the title line over
    // them, and the board in the focus chain.
    void showBoard();
    // Everything drawn so far goes on screen before the game waits for a
    // sound or a box.
    void flushDrawing();

signals:
    // The window's first frame is on screen; what may wait for it goes now.
    void firstFrameShown();

public slots:
    void newGame();
    void showAbout();
    void showRules();
    void showRecords();

    // Enter in the message line: the title text must pass its length check
    // before the window may close.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    void buildMenu();
    // Puts the title and the message text into their controls.
    void updateTexts();
    // After the first frame: the icon in every size for the desktop.
    void onFirstFrame();

    // The background picture is decoded beside the building of the window.
    std::future<QImage> splashDecoding_;
    MessageBoxes& boxes_;
    std::unique_ptr<GameController> controller_;

    BoardWidget* board_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* titleLine_ = nullptr;
    QTextEdit* messageLine_ = nullptr;
    QMenuBar* menu_ = nullptr;
    QAction* newGameAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* recordsAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* soundAction_ = nullptr;
    QAction* rulesAction_ = nullptr;
    QString captionText_;
    QString messageText_;

    std::unique_ptr<RecordsDialog> recordsDialog_;
    std::unique_ptr<AboutDialog> aboutDialog_;
};

}  // namespace ui
}  // namespace shtormal
