#include "ui/window/game_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/texts.h"
#include "records/player_name_check.h"
#include "records/record_format.h"
#include "records/records_view.h"
#include "resources/resource_paths.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/device_pixel_frame.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/rules_dialog.h"
#include "ui/dialogs/screen_scale.h"
#include "ui/language/game_texts.h"
#include "ui/window/board_accessible.h"
#include "ui/window/board_widget.h"
#include "ui/window/menu_bar_keyboard.h"
#include "ui/window/menu_mnemonics.h"
#include "ui/window/own_grid_review.h"
#include "ui/window/window_layout.h"

namespace shtormal::ui {
namespace {

using namespace window_layout;

QRect placeOf(const DialogUnits& du, const Place& c) { return du.rect(c.x, c.y, c.cx, c.cy); }

// The states of a window larger than its one size.
constexpr Qt::WindowStates OTHER_SIZES = Qt::WindowMaximized | Qt::WindowFullScreen;

// A standard key of the desktop, or the usual one where the platform has
// none (Quit on Windows).
QKeySequence standardKey(QKeySequence::StandardKey key, QKeyCombination usual) {
    const QList<QKeySequence> bound = QKeySequence::keyBindings(key);
    return bound.isEmpty() ? QKeySequence(usual) : bound.first();
}

// The icon in the sizes the package installs into the hicolor theme (the
// same files), with the 32 x 32 picture in 256 colours at 32.
QIcon gameIcon() {
    QIcon icon(resources::windowIcon());
    for (int size : {16, 22, 48, 64, 128, 256}) icon.addFile(resources::iconOfSize(size));
    return icon;
}

// A button as it is drawn without the focus or the mouse on it.  The style
// caches a look by its state: the copy carries the state, and the colours of
// the palette's group, that a paint of the button itself would.
QStyleOptionButton restingLook(const QPushButton& button, bool enabled, bool active) {
    QStyleOptionButton look;
    look.initFrom(&button);
    look.text = button.text();
    look.state &= ~(QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Active);
    look.state |= QStyle::State_Raised;
    if (enabled) look.state |= QStyle::State_Enabled;
    if (active) look.state |= QStyle::State_Active;
    look.palette.setCurrentColorGroup(!enabled ? QPalette::Disabled : active ? QPalette::Active : QPalette::Inactive);
    if (button.autoDefault()) look.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault()) look.features |= QStyleOptionButton::DefaultButton;
    return look;
}

}  // namespace

GameWindow::GameWindow(MessageBoxes& boxes, AudioOutput& audio, Clock& clock, Sound sound, QWidget* parent)
    : QDialog(parent),
      // On a scaled screen the picture drawn at twice the size, so that it is
      // scaled down, never up.
      splashDecoding_(std::async(
          std::launch::async,
          [file = pictureFileFor(resources::splashPicture(), qGuiApp->devicePixelRatio())] { return QImage(file); })),
      boxes_(boxes),
      controller_(std::make_unique<GameController>(*this, boxes, audio, clock, sound)) {
    buildWindow();
    board_->setSplash(splashDecoding_.get());
    controller_->windowOpened();
}

GameWindow::~GameWindow() = default;

RecordsDialog& GameWindow::recordsDialog() {
    if (!recordsDialog_) recordsDialog_ = std::make_unique<RecordsDialog>(this);
    return *recordsDialog_;
}

AboutDialog& GameWindow::aboutDialog() {
    if (!aboutDialog_) aboutDialog_ = std::make_unique<AboutDialog>(this);
    return *aboutDialog_;
}

void GameWindow::buildWindow() {
    setDialogFrame(*this, windowText(CAPTION));
    setFont(dialogFont(FONT_POINTS));
    const DialogUnits du(font());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu();
    layout->setMenuBar(menu_);

    board_ = new BoardWidget(controller_->game(), du.size(CLIENT_CX, CLIENT_CY), this);
    layout->addWidget(board_);
    // The game answers a click or a key once the input event is over.
    connect(board_, &BoardWidget::leftButtonPressed, controller_.get(), &GameController::clickBoard,
            Qt::QueuedConnection);
    // A key fires as a click inside the cell does.
    connect(board_, &BoardWidget::cellChosen, controller_.get(), &GameController::shootAt, Qt::QueuedConnection);

    startButton_ = new QPushButton(windowText(START_TEXT), board_);
    startButton_->setGeometry(placeOf(du, START_BUTTON));
    connect(startButton_, &QPushButton::clicked, controller_.get(), &GameController::pressStart);
    // Enter away from the buttons goes to Start, never to Exit: Qt would
    // otherwise make Exit, the first button after the focus, the default.
    startButton_->setDefault(true);

    exitButton_ = new QPushButton(windowText(EXIT_TEXT), board_);
    exitButton_->setGeometry(placeOf(du, EXIT_BUTTON));
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::reject);

    titleLine_ = new QLabel(board_);
    titleLine_->setGeometry(placeOf(du, TITLE_LINE));
    titleLine_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = titleLine_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    titleLine_->setPalette(red);
    titleLine_->hide();

    auto* line = new QFrame(board_);
    line->setGeometry(placeOf(du, FRAME_LINE).adjusted(0, 0, 0, 1));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    messageLine_ = new QTextEdit(board_);
    messageLine_->setGeometry(placeOf(du, MESSAGE_LINE));
    messageLine_->setAcceptRichText(false);
    messageLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageLine_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageLine_->setTabChangesFocus(true);
    messageLine_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    messageLine_->document()->setDocumentMargin(1);
    messageLine_->installEventFilter(this);
    messageLine_->setAccessibleName(tr("Сообщение"));
    messageLine_->hide();
    // On a screen scaled by 1.25 or 1.5 the text's area, rounded to device
    // pixels, would cover part of the line's frame: it is drawn once more
    // over the text, on whole device pixels.
    new DevicePixelFrame(*messageLine_);

    setTabOrder(startButton_, exitButton_);
    setTabOrder(exitButton_, messageLine_);
    startButton_->setFocus();
    // Decoding the icon's sizes waits until the window shows.
    connect(board_, &BoardWidget::firstPainted, this,
            [this] { QTimer::singleShot(0, this, &GameWindow::onFirstFrame); });
    // The background picture for the new screen, from its file for that
    // screen's pixels.
    connect(board_, &BoardWidget::splashRatioChanged, this, [this] {
        board_->setSplash(QImage(pictureFileFor(resources::splashPicture(), board_->devicePixelRatioF())));
    });
}

void GameWindow::onFirstFrame() {
    // For this window and every dialog and box that opens over it.
    QApplication::setWindowIcon(gameIcon());
    // While the player looks at the window, the message line's texts and the
    // buttons' looks are drawn once off screen, for the screen's pixels, so
    // that the first shot of a game does not pay for shaping and caching them.
    const qreal ratio = devicePixelRatioF();
    QImage scratch(messageLine_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    {
        QPainter p(&scratch);
        p.setFont(messageLine_->font());
        for (const char* text : {texts::GOOD_LUCK, texts::PLACEMENT_HINT})
            p.drawText(messageLine_->rect(), Qt::AlignHCenter | Qt::TextWordWrap, translatedGameText(text));
    }
    // The buttons' looks after the first shot, Start disabled beside Exit,
    // in an active window and in one that is not: the shot may be the click
    // that activates the window.  Each is drawn once, from a copy of the
    // button's options, so that the button keeps its state.
    {
        QPainter p(&scratch);
        for (const bool active : {true, false}) {
            for (QPushButton* button : {startButton_, exitButton_}) {
                const QStyleOptionButton look = restingLook(*button, button == exitButton_, active);
                button->style()->drawControl(QStyle::CE_PushButton, &look, &p, button);
            }
        }
    }
    emit firstFrameShown();
}

void GameWindow::buildMenu() {
    menu_ = new QMenuBar(this);
    const auto addMenu = [this](const char* title) {
        QMenu* popup = menu_->addMenu(windowText(title));
        // The popups write in the bar's own font.
        popup->setFont(menu_->font());
        return popup;
    };
    const auto addCommand = [this](QMenu* popup, const char* text, auto slot) {
        QAction* action = popup->addAction(windowText(text));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* file = addMenu(MENU_FILE);
    newGameAction_ = addCommand(file, MENU_NEW_GAME, &GameWindow::newGame);
    newGameAction_->setShortcut(QKeySequence::New);
    SoundSwitch& sound = soundSwitch();
    soundAction_ = file->addAction(windowText(MENU_SOUND));
    soundAction_->setCheckable(true);
    soundAction_->setChecked(sound.isOn());
    connect(soundAction_, &QAction::toggled, &sound, &SoundSwitch::setOn);
    connect(&sound, &SoundSwitch::switched, soundAction_, &QAction::setChecked);
    file->addSeparator();
    exitAction_ = addCommand(file, MENU_EXIT, &QDialog::reject);
    exitAction_->setShortcut(standardKey(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    recordsAction_ = addCommand(addMenu(MENU_VIEW), MENU_RECORDS, &GameWindow::showRecords);
    QMenu* help = addMenu(MENU_HELP);
    rulesAction_ = addCommand(help, MENU_RULES, &GameWindow::showRules);
    rulesAction_->setShortcut(standardKey(QKeySequence::HelpContents, Qt::Key_F1));
    aboutAction_ = addCommand(help, MENU_ABOUT, &GameWindow::showAbout);
    // F10 opens the first menu, as on the desktops the game runs on.
    auto* keyboard = new MenuBarKeyboard(*menu_);
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, keyboard, &MenuBarKeyboard::openFirstMenu);
    // Made after the bar, so that it outlives it.
    (new MnemonicsWhileAltHeld(this))->applyTo(*menu_);
    new MnemonicsByKey(*menu_);
}

const GridLayout& GameWindow::gridLayout() const { return board_->gridLayout(); }

void GameWindow::showEmptyGrids() {
    board_->drawEmptyGrids();
    // Every deal hands the focus to Start: Enter or Space deals again.
    startButton_->setFocus(Qt::OtherFocusReason);
}

void GameWindow::showMessage(const QString& text) {
    messageLine_->show();
    messageText_ = text;
    updateTexts();
}

void GameWindow::tellSoundMissing() {
    const QString notice = tr("Звук недоступен: игра идёт без звука.");
    messageLine_->show();
    messageLine_->setPlainText(messageText_.isEmpty() ? notice : messageText_ + u'\n' + notice);
    board_->announcer().messageShown(notice);
}

void GameWindow::updateTexts() {
    titleLine_->setText(captionText_);
    // Every shot sets the same line again; laying it out anew costs more
    // than the shot.
    if (messageLine_->toPlainText() == messageText_) return;
    messageLine_->setPlainText(messageText_);
    board_->announcer().messageShown(messageText_);
}

void GameWindow::enableStart(bool enable) {
    // Qt would hand the focus of a disabled button to the next control,
    // Exit, and Enter with it: it goes to the board instead.
    if (!enable && startButton_->hasFocus()) board_->setFocus(Qt::OtherFocusReason);
    startButton_->setEnabled(enable);
    if (enable) startButton_->setFocus(Qt::OtherFocusReason);
}

void GameWindow::flushDrawing() {
    if (isVisible()) repaint();
    // A screen reader, too, tells what has happened before the game waits.
    board_->announcer().speakNow();
}

void GameWindow::showBoard() {
    board_->releaseSplash();
    // Once it shows the grids, the board takes the focus by a click or by
    // Tab, right after Start.
    board_->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(startButton_, board_);
    // The own grid can be reviewed by keyboard, right after the enemy's.
    board_->ownGrid()->setFocusPolicy(Qt::TabFocus);
    setTabOrder(board_, board_->ownGrid());
    flushDrawing();
    titleLine_->show();
    updateTexts();
}

void GameWindow::newGame() { controller_->newGame(); }

void GameWindow::showAbout() { aboutDialog().exec(); }

void GameWindow::showRules() {
    RulesDialog rules(this);
    rules.exec();
}

void GameWindow::showRecords() {
    if (const auto& folder = controller_->recordsFolder())
        runRecordsView(recordsDialog(), boxes_, *folder);
    else
        // A run that keeps no file has no table: the view shows its headings.
        recordsDialog().exec(RecordsView());
}

void GameWindow::accept() {
    // The title text is taken back first, with its length check, then the
    // message line.
    captionText_ = titleLine_->text();
    if (captionText_.size() > MAX_PLAYER_NAME_LENGTH) {
        boxes_.warn(translatedGameText(NAME_TOO_LONG_MESSAGE));
        return;
    }
    messageText_ = messageLine_->toPlainText();
    QDialog::accept();
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messageLine_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GameWindow::changeEvent(QEvent* event) {
    // Gaining or losing the activation redraws the board.
    if (event->type() == QEvent::ActivationChange) board_->update();
    // The window has one size: maximised or full screen it would stay as it
    // is and only be marked so.  A frame that offers it anyway (Qt's own,
    // under weston) gets the window back as it was.
    if (event->type() == QEvent::WindowStateChange && (windowState() & OTHER_SIZES))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~OTHER_SIZES); });
    QDialog::changeEvent(event);
}

}  // namespace shtormal::ui
