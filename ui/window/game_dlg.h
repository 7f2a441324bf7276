#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <future>
#include <memory>

#include "dialogs/new_record_dlg.h"
#include "dialogs/records_boxes.h"
#include "dialogs/records_dlg.h"
#include "dialogs/welcome_dlg.h"
#include "engine/engine.h"
#include "grid_layout.h"
#include "platform/message_boxes.h"
#include "records/name_list.h"
#include "records/new_record.h"

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace shtormal {

class AudioOutput;
class BoardWidget;

// The game window.  It owns the game state, shows it, and is the view the
// engine draws, talks and plays sounds through.
class CGameDlg : public QDialog, public GameView {
    Q_OBJECT

public:
    CGameDlg(win::MessageBoxes& boxes, AudioOutput& audio, Clock& clock, QWidget* parent = nullptr);
    ~CGameDlg() override;

    GameState state{};
    // Where this run keeps the name list and the records table, and finds
    // the sound files (an empty folder is the current folder).
    std::filesystem::path namesFile = NamesFilePath();
    std::filesystem::path recordsFolder{"."};
    QStringList soundFolders{QString()};

    // What tests and the application reach.
    BoardWidget* Board() const { return board_; }
    QPushButton* StartButton() const { return startButton_; }
    QPushButton* ExitButton() const { return exitButton_; }
    QLabel* TitleStatic() const { return titleStatic_; }
    QTextEdit* MessageLine() const { return messageLine_; }
    QMenuBar* Menu() const { return menu_; }
    QAction* MenuCommand(int id) const;
    const QString& CaptionText() const { return captionText_; }
    const QString& MessageText() const { return messageText_; }
    // The dialogs are built at their first use, not with the window, so
    // that the window shows sooner.
    CWelcomeDlg& WelcomeDlg();
    CRecordsDlg& RecordsDlg();
    CNewRecordDlg& NewRecordDlg();

    // Where the grids stand as last laid out.
    const GridLayout& Layout() const;

    // What the engine shows, asks and plays through the window.
    void ShowEmptyGrids() override;
    void CellChanged(Side grid, int cell, CellMark mark) override;
    void ShowMessage(const std::string& text) override;
    void EnableStart(bool enable) override;
    void UpdateWindow() override;
    bool AskToContinue() override;
    void PlaySound(Cue cue) override;
    void GameWon(int result) override;
    void RunWelcome() override;
    void ShowBoard() override;

    // A sound built into the program, by its number, and a sound file of the
    // current folder.
    void PlayWaveResource(int id);
    void PlayFileSound(const std::string& name);

signals:
    // The window's first frame is on screen; what may wait for it goes now.
    void firstFrameShown();

public slots:
    void OnNewGame();
    void OnExit();
    void OnAbout();
    void OnShowRecords();
    void OnLButtonDown(QPoint clientPoint);

    // The OK command (Enter in the message line): the title text must pass
    // its length check before the window may close.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenu();
    void OnInitDialog();
    // Transfers the title and the message text to their controls.
    void UpdateData();
    // Everything drawn so far goes on screen before the game waits for a
    // sound or a box.
    void FlushDrawing();
    // After the first frame: the icon in every size for the desktop.
    void OnFirstFrame();

    // The background picture is decoded beside the building of the window.
    std::future<QImage> splashDecoding_;
    win::MessageBoxes& boxes_;
    AudioOutput& audio_;
    CrtRandom random_;
    Engine engine_;

    BoardWidget* board_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* titleStatic_ = nullptr;
    QTextEdit* messageLine_ = nullptr;
    QMenuBar* menu_ = nullptr;
    QString captionText_;
    QString messageText_;
    QIcon appIcon_;

    RecordsBoxes& Boxes();

    std::unique_ptr<CRecordsDlg> recordsDlg_;
    std::unique_ptr<CNewRecordDlg> newRecordDlg_;
    std::unique_ptr<CWelcomeDlg> welcomeDlg_;
    NewRecordTable newRecord_;
    std::unique_ptr<RecordsBoxes> recordsBoxes_;
    QFont titleFont_;
};

}  // namespace shtormal
