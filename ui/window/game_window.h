#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <future>
#include <memory>

#include "dialogs/message_boxes.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/records_boxes.h"
#include "dialogs/records_dialog.h"
#include "dialogs/welcome_dialog.h"
#include "engine/game.h"
#include "grid_layout.h"
#include "records/name_list.h"
#include "records/new_record.h"
#include "sound/sound_switch.h"

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace shtormal {

class AudioOutput;

namespace ui {

class BoardWidget;

// The game window.  It owns the game, shows it, and is the window the game
// shows, asks and plays sounds through.
class GameWindow : public QDialog, public GameView {
    Q_OBJECT

public:
    // The sound is on or off from the start: the start-up sound is the
    // window's first cue.
    GameWindow(MessageBoxes& boxes, AudioOutput& audio, Clock& clock, Sound sound = Sound::On,
               QWidget* parent = nullptr);
    ~GameWindow() override;

    // The game the window shows; what it asks of it, not what it does.
    const Game& game() const { return game_; }

    // Where this run keeps the name list and the records table, and the
    // folders its sound files are looked for in, first match first (an
    // empty folder is the current folder).
    void setNamesFile(const std::filesystem::path& file);
    void setRecordsFolder(const std::filesystem::path& folder);
    void setSoundFolders(const QStringList& folders) { soundFolders_ = folders; }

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
    SoundSwitch& soundSwitch() { return soundSwitch_; }
    // The dialogs are built at their first use, not with the window, so
    // that the window shows sooner.
    WelcomeDialog& welcomeDialog();
    RecordsDialog& recordsDialog();
    NewRecordDialog& newRecordDialog();

    // Where the grids stand as last laid out.
    const GridLayout& gridLayout() const;

    // What the engine shows, asks and plays through the window.
    void ShowEmptyGrids() override;
    void CellChanged(Side grid, int cell, CellShows shows) override;
    void ShowMessage(const std::string& text) override;
    void EnableStart(bool enable) override;
    void UpdateWindow() override;
    bool AskToContinue() override;
    void PlaySound(Cue cue) override;
    void GameWon(int result) override;
    void RunWelcome() override;
    void ShowBoard() override;

    // A sound built into the program, and a sound file found in the sound
    // folders.
    void playResourceSound(const QString& path);
    void playFileSound(const std::string& name);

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
    // The player hears of a name the list could not keep; the log of one it
    // kept but could not make durable.
    void tellAboutStoredName(const SettledName& settled, const std::filesystem::path& namesFile);
    void buildWindow();
    void buildMenu();
    // Puts the title and the message text into their controls.
    void updateTexts();
    // Everything drawn so far goes on screen before the game waits for a
    // sound or a box.
    void flushDrawing();
    // After the first frame: the icon in every size for the desktop.
    void onFirstFrame();
    RecordsBoxes& recordsBoxes();

    // The background picture is decoded beside the building of the window.
    std::future<QImage> splashDecoding_;
    MessageBoxes& boxes_;
    AudioOutput& audio_;
    SoundSwitch soundSwitch_;
    CrtRandom random_;
    Game game_;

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
    std::filesystem::path namesFile_ = NamesFilePath();
    std::filesystem::path recordsFolder_{"."};
    QStringList soundFolders_{QString()};

    std::unique_ptr<RecordsDialog> recordsDialog_;
    std::unique_ptr<NewRecordDialog> newRecordDialog_;
    std::unique_ptr<WelcomeDialog> welcomeDialog_;
    NewRecordTable newRecord_;
    // The results the last qualification read from the records table.
    std::int32_t recordResults_[RECORD_COUNT] = {};
    std::unique_ptr<RecordsBoxes> recordsBoxes_;
};

}  // namespace ui
}  // namespace shtormal
