/*
 * Builds the main window and stands between its controls and the game engine. Construction starts
 * decoding the background picture on another thread, lays out the controls, then gives the picture
 * to the board and initialises the game. Clicks and menu commands go to engine functions, and the
 * engine shows its results through the view methods here: changed cells go to the board, while the
 * title and the message are kept as strings that UpdateData copies into the controls. The continue
 * question and file sounds repaint first, so that the player sees what they follow.
 */
#include "game_dlg.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "board_widget.h"
#include "dialogs/about_dlg.h"
#include "engine/game_end.h"
#include "engine/player_shot.h"
#include "engine/start.h"
#include "engine/texts.h"
#include "main_template.h"
#include "platform/data_exchange.h"
#include "platform/dialog_units.h"
#include "records/name_list.h"
#include "sound/audio_output.h"
#include "sound/sound_files.h"
#include "sound/wave_data.h"

namespace shtormal {
namespace {

using namespace main_window;

QRect Place(const win::DialogUnits& du, const ControlPlace& c) { return du.Rect(c.x, c.y, c.cx, c.cy); }

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QIcon GameIcon() {
    QIcon icon(":/icons/181.png");
    for (int size : {16, 22, 48, 64, 128, 256}) icon.addFile(QString(":/icons/shtormal-%1.png").arg(size));
    return icon;
}

}  // namespace

// BuildWindow has to come before OnInitDialog, which uses board_ and starts an engine that can
// call back into the controls. The picture is decoded as a QImage because a QPixmap belongs to the
// GUI thread.
CGameDlg::CGameDlg(win::MessageBoxes& boxes, AudioOutput& audio, Clock& clock, QWidget* parent)
    : QDialog(parent),
      splashDecoding_(std::async(std::launch::async, [] { return QImage(":/pictures/175.png"); })),
      boxes_(boxes),
      audio_(audio),
      engine_{state, *this, random_, clock} {
    BuildWindow();
    OnInitDialog();
}

CGameDlg::~CGameDlg() = default;

// namesFile is handed over only when the dialog is built, so it has to be set before the first
// call; a later change does not reach the dialog. RecordsDlg treats recordsFolder the same way.
CWelcomeDlg& CGameDlg::WelcomeDlg() {
    if (!welcomeDlg_) {
        welcomeDlg_ = std::make_unique<CWelcomeDlg>(boxes_, this);
        welcomeDlg_->namesFile = namesFile;
    }
    return *welcomeDlg_;
}

CRecordsDlg& CGameDlg::RecordsDlg() {
    if (!recordsDlg_) {
        recordsDlg_ = std::make_unique<CRecordsDlg>(boxes_, this);
        recordsDlg_->recordsFolder = recordsFolder;
    }
    return *recordsDlg_;
}

CNewRecordDlg& CGameDlg::NewRecordDlg() {
    if (!newRecordDlg_) newRecordDlg_ = std::make_unique<CNewRecordDlg>(boxes_, this);
    return *newRecordDlg_;
}

RecordsBoxes& CGameDlg::Boxes() {
    if (!recordsBoxes_) recordsBoxes_ = std::make_unique<RecordsBoxes>(boxes_, &NewRecordDlg());
    return *recordsBoxes_;
}

void CGameDlg::BuildWindow() {
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const QFont font = win::DialogFont(kFontFace, FONT_POINTS);
    setFont(font);
    const win::DialogUnits du(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Holds the window at its size hint, the board plus the menu bar, so the player cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    BuildMenu();
    layout->setMenuBar(menu_);

    board_ = new BoardWidget(state, du.Size(CLIENT_CX, CLIENT_CY), this);
    layout->addWidget(board_);
    connect(board_, &BoardWidget::leftButtonPressed, this, &CGameDlg::OnLButtonDown);

    startButton_ = new QPushButton(QString::fromUtf8(kStartText), board_);
    startButton_->setGeometry(Place(du, kStartButton));
    connect(startButton_, &QPushButton::clicked, this, [this] { OnStart(engine_); });

    exitButton_ = new QPushButton(QString::fromUtf8(kExitText), board_);
    exitButton_->setGeometry(Place(du, kExitButton));
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::reject);

    titleStatic_ = new QLabel(board_);
    titleStatic_->setGeometry(Place(du, kTitleLine));
    titleStatic_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = titleStatic_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    titleStatic_->setPalette(red);
    titleStatic_->hide();

    auto* line = new QFrame(board_);
    // A sunken HLine of line width 1 takes two rows, one dark and one light; the place is
    // stretched by one pixel at the bottom, for example from a height of 1 to 2.
    line->setGeometry(Place(du, kFrameLine).adjusted(0, 0, 0, 1));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    messageLine_ = new QTextEdit(board_);
    messageLine_->setGeometry(Place(du, kMessageLine));
    messageLine_->setAcceptRichText(false);
    messageLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageLine_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageLine_->setTabChangesFocus(true);
    messageLine_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    messageLine_->document()->setDocumentMargin(1);
    messageLine_->installEventFilter(this);
    messageLine_->hide();

    setTabOrder(startButton_, exitButton_);
    setTabOrder(exitButton_, messageLine_);
    startButton_->setFocus();
    // Decoding the icon's sizes waits until the window shows.
    connect(board_, &BoardWidget::firstPainted, this, [this] { QTimer::singleShot(0, this, &CGameDlg::OnFirstFrame); });
}

void CGameDlg::OnFirstFrame() {
    appIcon_ = GameIcon();
    setWindowIcon(appIcon_);
    // While the player looks at the window, the message line's texts and the
    // Start button's disabled look are drawn once off screen, so that the
    // first shot of a game does not pay for shaping and caching them.
    QImage scratch(messageLine_->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&scratch);
        p.setFont(messageLine_->font());
        for (const char* text : {texts::GOOD_LUCK, texts::PLACEMENT_HINT})
            p.drawText(scratch.rect(), Qt::AlignHCenter | Qt::TextWordWrap, QString::fromUtf8(text));
    }
    startButton_->setEnabled(false);
    startButton_->render(&scratch);
    startButton_->setEnabled(true);
    emit firstFrameShown();
}

void CGameDlg::BuildMenu() {
    menu_ = new QMenuBar(this);
    const auto add = [this](QMenu* popup, const char* text, int id, auto slot) {
        QAction* action = popup->addAction(QString::fromUtf8(text));
        action->setData(id);
        connect(action, &QAction::triggered, this, slot);
    };
    QMenu* file = menu_->addMenu(QString::fromUtf8(kMenuFile));
    add(file, kMenuNewGame, ID_FILE_NEW, &CGameDlg::OnNewGame);
    file->addSeparator();
    add(file, kMenuExit, ID_APP_EXIT, &CGameDlg::OnExit);
    add(menu_->addMenu(QString::fromUtf8(kMenuView)), kMenuRecords, ID_VIEW_RECORDS, &CGameDlg::OnShowRecords);
    add(menu_->addMenu(QString::fromUtf8(kMenuHelp)), kMenuAbout, ID_APP_ABOUT, &CGameDlg::OnAbout);
}

// Each entry of the menu bar must be a popup, as BuildMenu makes them, since menu() is null for a
// plain action. Separators carry no data, which reads as 0, so an id of 0 would find the File
// menu's separator. An unknown id gives nullptr.
QAction* CGameDlg::MenuCommand(int id) const {
    for (QAction* popup : menu_->actions())
        for (QAction* item : popup->menu()->actions())
            if (item->data().toInt() == id) return item;
    return nullptr;
}

void CGameDlg::OnInitDialog() {
    // get waits for the decoding if it is still running; the pixmap is made here, on the GUI
    // thread.
    board_->SetSplash(QPixmap::fromImage(splashDecoding_.get()));
    OnInitGame(engine_);
}

const GridLayout& CGameDlg::Layout() const { return board_->Layout(); }

void CGameDlg::ShowEmptyGrids() { board_->DrawEmptyGrids(); }

// The board paints every cell from the state; the mark only says that the
// cell needs it.
void CGameDlg::CellChanged(Side grid, int cell, CellMark) { board_->CellChanged(grid, cell); }

void CGameDlg::ShowMessage(const std::string& text) {
    messageLine_->show();
    messageText_ = QString::fromStdString(text);
    UpdateData();
}

// Copies the kept strings into the controls; accept copies the other way. The message is compared
// with what the line holds now, so text the player typed there is replaced by the next message.
void CGameDlg::UpdateData() {
    titleStatic_->setText(captionText_);
    // Every shot sets the same line again; laying it out anew costs more
    // than the shot.
    if (messageLine_->toPlainText() != messageText_) messageLine_->setPlainText(messageText_);
}

void CGameDlg::EnableStart(bool enable) { startButton_->setEnabled(enable); }

void CGameDlg::FlushDrawing() {
    // repaint draws before it returns, where update would wait for the event loop. A hidden window
    // has nothing to bring up to date.
    if (isVisible()) repaint();
}

bool CGameDlg::AskToContinue() {
    FlushDrawing();
    // Only Yes continues: closing the box in another way gives false.
    return boxes_.MessageBox(this, QString::fromUtf8(texts::CONTINUE_QUESTION),
                             QString::fromUtf8(texts::CONTINUE_CAPTION),
                             win::MB_YESNO | win::MB_ICONHAND) == win::IDYES;
}

void CGameDlg::UpdateWindow() { FlushDrawing(); }

// Startup and ShipLost sound from embedded resources through PlayAsync; other cues go by file name
// through PlaySync, and only that path repaints first.
void CGameDlg::PlaySound(Cue cue) {
    switch (cue) {
        case Cue::Startup: PlayWaveResource(167); return;
        case Cue::ShipLost: PlayWaveResource(157); return;
        default: PlayFileSound(CueFileName(cue)); return;
    }
}

void CGameDlg::PlayWaveResource(int id) {
    QFile resource(QString(":/sounds/%1.wav").arg(id));
    // An absent resource and one that is unreadable or empty give different messages; both end
    // without a sound.
    if (!resource.exists()) {
        boxes_.AfxMessageBox("Not Resource");
        return;
    }
    const QByteArray wave = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    if (wave.isEmpty()) {
        boxes_.AfxMessageBox("Not Load");
        return;
    }
    audio_.PlayAsync(wave);
}

void CGameDlg::PlayFileSound(const std::string& name) {
    FlushDrawing();
    QByteArray wave = ReadWhole(FindSoundFile(soundFolders, QString::fromStdString(name)));
    // A missing or unreadable file sounds the default sound instead.
    if (!ParseWave(wave).IsValid()) wave = ReadWhole(":/sounds/default.wav");
    if (!audio_.PlaySync(wave)) boxes_.MessageBox(this, "Error sound!", QString(), win::MB_OK);
}

void CGameDlg::GameWon(int result) {
    FlushDrawing();
    // Once RunWelcome has succeeded, playerName is the settled name, not the text as typed.
    CheckNewRecord(result, state.recordResults, WelcomeDlg().playerName.toStdString(), newRecord_, Boxes(),
                   recordsFolder);
}

void CGameDlg::RunWelcome() {
    CWelcomeDlg& welcome = WelcomeDlg();
    if (welcome.DoModal() != win::IDOK) return;
    // A board 750 pixels wide gets a title cell height of 17, one of 749 gets 16.
    const int cellHeight = board_->width() >= 750 ? 17 : 16;
    titleFont_ = win::FontWithCellHeight("Arial", cellHeight, QFont::Normal);
    titleStatic_->setFont(titleFont_);
    const std::string name = SettlePlayerName(welcome.playerName.toStdString(), welcome.namesFile);
    // The settled name replaces the typed one in the dialog and is also the one put in the caption
    // and stored as the last player. The label shows the new caption at the next UpdateData.
    welcome.playerName = QString::fromStdString(name);
    captionText_ = QString::fromUtf8(kTitleFormat).arg(welcome.playerName);
    StoreLastPlayer(name, welcome.namesFile);
}

void CGameDlg::ShowBoard() {
    // The picture has to go before the repaint, or the board would draw it under the grids again.
    board_->ReleaseSplash();
    FlushDrawing();
    titleStatic_->show();
    UpdateData();
}

// The qualified name is needed: inside the class, OnNewGame alone would find this member, which
// takes no engine.
void CGameDlg::OnNewGame() { shtormal::OnNewGame(engine_); }

void CGameDlg::OnExit() { reject(); }

void CGameDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

void CGameDlg::OnShowRecords() { RecordsDlg().DoModal(); }

void CGameDlg::OnLButtonDown(QPoint clientPoint) {
    shtormal::OnLButtonDown(engine_, ComputerCellAt(board_->Layout(), clientPoint.x(), clientPoint.y()));
}

void CGameDlg::accept() {
    // Data exchange from the controls: the title text first, with its
    // length check, then the message line.
    captionText_ = titleStatic_->text();
    // A title of exactly TITLE_MAX_CHARS passes; a longer one shows a message and leaves the
    // dialog open, with messageText_ not yet read.
    if (captionText_.size() > TITLE_MAX_CHARS) {
        boxes_.AfxMessageBox(win::MaxCharsMessage(TITLE_MAX_CHARS));
        return;
    }
    messageText_ = messageLine_->toPlainText();
    QDialog::accept();
}

// Enter, on the main keys or the keypad, goes to accept. Returning true keeps the key from the
// text edit, which would insert a new line.
bool CGameDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messageLine_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CGameDlg::changeEvent(QEvent* event) {
    // Gaining or losing the activation redraws the board.
    if (event->type() == QEvent::ActivationChange) board_->update();
    QDialog::changeEvent(event);
}

}  // namespace shtormal
