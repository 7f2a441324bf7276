/*
 * Stands between the game and its window. Clicks and chosen cells go in through clickBoard and
 * shootAt to game_, which was given this object and reports back through the capitalised methods;
 * these pass cells, messages, sounds and questions on to the window, the boxes and sounds_.
 * Drawing is flushed before a box or a file's cue holds the game up, so that the player sees the
 * state it belongs to.
 */
#include "ui/window/game_controller.h"

#include "engine/crt_random.h"
#include "engine/texts.h"
#include "records/new_record.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/new_record_dialog.h"
#include "ui/dialogs/records_boxes.h"
#include "ui/language/game_texts.h"
#include "ui/window/board_accessible.h"
#include "ui/window/board_widget.h"
#include "ui/window/game_window.h"

namespace shtormal::ui {

GameController::GameController(GameWindow& window, MessageBoxes& boxes, AudioOutput& audio, Clock& clock, Sound sound)
    : window_(window),
      boxes_(boxes),
      game_(*this, random_, clock),
      sounds_(audio, boxes, &window, sound),
      welcome_(boxes, &window) {}

GameController::~GameController() = default;

NewRecordDialog& GameController::newRecordDialog() {
    // Built when first asked for, then kept and shown again for later records.
    if (!newRecordDialog_) newRecordDialog_ = std::make_unique<NewRecordDialog>(&window_);
    return *newRecordDialog_;
}

void GameController::clickBoard(QPoint at) {
    if (const auto cell = computerCellAt(window_.gridLayout(), at.x(), at.y()))
        shootAt(*cell);
    else
        game_.ClickOutside();
}

// The cell is looked at before the game takes the shot: afterwards it would show that very shot,
// and a good one would be announced as refused.
void GameController::shootAt(int cell) {
    // The game takes no second shot at a cell; a screen reader says so.
    if (game_.Started() && !game_.Over() && game_.Shows(Side::Computer, cell).shot != Shot::None)
        window_.board()->announcer().shotRefused(cell);
    game_.ShootAt(cell);
}

void GameController::ShowEmptyGrids() { window_.showEmptyGrids(); }

void GameController::CellChanged(Side grid, int cell, CellShows shows) {
    window_.board()->cellChanged(grid, cell, shows);
}

void GameController::ShowMessage(const std::string& text) {
    // Every shot shows the same words again: they are translated once.
    if (text != message_) {
        message_ = text;
        shownMessage_ = translatedGameText(text);
    }
    window_.showMessage(shownMessage_);
}

void GameController::EnableStart(bool enable) { window_.enableStart(enable); }

void GameController::UpdateWindow() { window_.flushDrawing(); }

bool GameController::AskToContinue() {
    window_.flushDrawing();
    return boxes_.askYesNo(&window_, translatedGameText(texts::CONTINUE_QUESTION),
                           translatedGameText(texts::CONTINUE_CAPTION), QMessageBox::Critical);
}

void GameController::PlaySound(Cue cue) {
    // A file's cue is heard to its end: what it sounds for is on screen
    // first.
    if (CueFileName(cue)) window_.flushDrawing();
    // Playing may be what finds the output missing, so the state before it is kept for comparison.
    const bool missing = sounds_.outputMissing();
    sounds_.play(cue);
    tellWhenSoundFoundMissing(missing);
}

void GameController::waitingCueStarted(PlayOutcome outcome) {
    const bool missing = sounds_.outputMissing();
    sounds_.startedLate(outcome);
    tellWhenSoundFoundMissing(missing);
}

// Tells only of the change: false before and true now is told, true before and true now stays
// silent.
void GameController::tellWhenSoundFoundMissing(bool missingBefore) {
    if (!missingBefore && sounds_.outputMissing()) window_.tellSoundMissing();
}

void GameController::GameWon(int result) {
    // Without a records folder a win ends here, with no qualification and no dialog.
    if (!recordsFolder_) return;
    window_.flushDrawing();
    // The table is held from the qualification to the end of its rewrite;
    // the dialog then shows what was written.
    RecordsBoxes recordsBoxes(boxes_);
    Qualification qualification =
        QualifyRecord(result, welcome_.playerName().toStdString(), recordsBoxes, *recordsFolder_);
    // An empty record means there is nothing to enter, so the table is neither rewritten nor
    // shown.
    if (!qualification.record) return;
    const NewRecordTable table = InsertAndSave(std::move(*qualification.record), recordsBoxes);
    newRecordDialog().exec(table);
}

void GameController::RunWelcome() {
    const std::optional<QString> title = welcome_.run(*window_.titleLine(), window_.board()->width());
    // Without a title from the welcome the window keeps the one it has.
    if (title) window_.setTitle(*title);
}

void GameController::ShowBoard() { window_.showBoard(); }

}  // namespace shtormal::ui
