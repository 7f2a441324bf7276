/*
 * Asks the player for a name through one welcome dialog, settles what was accepted and turns it
 * into the text of the title line. run() gives the dialog the stored names and waits for it; an
 * accepted name is settled with the name list's file when one is set, or on its own otherwise. A
 * problem in storing it is reported before the settled name goes back into the dialog, which keeps
 * it from then on: playerName() reads it there.
 */
#include "ui/window/player_welcome.h"

#include <QLabel>
#include <QMessageBox>

#include "records/name_list.h"
#include "ui/app/logging.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/language/game_texts.h"
#include "ui/language/shown_path.h"
#include "ui/window/window_layout.h"

namespace shtormal::ui {

using namespace window_layout;

PlayerWelcome::PlayerWelcome(MessageBoxes& boxes, QWidget* parent) : boxes_(boxes), parent_(parent) {}

PlayerWelcome::~PlayerWelcome() = default;

WelcomeDialog& PlayerWelcome::dialog() {
    if (!dialog_) dialog_ = std::make_unique<WelcomeDialog>(boxes_, parent_);
    return *dialog_;
}

std::optional<QString> PlayerWelcome::run(QLabel& titleLine, int boardWidth) {
    WelcomeDialog& welcome = dialog();
    welcome.showList(namesFile_ ? ReadWelcomeList(*namesFile_) : WelcomeList{});
    // Leaving here keeps the title's font, the file and the dialog's name as they were.
    if (welcome.exec() != QDialog::Accepted) return std::nullopt;
    const int cellHeight = boardWidth >= WIDE_CLIENT_WIDTH ? TITLE_CELL_HEIGHT_WIDE : TITLE_CELL_HEIGHT;
    titleLine.setFont(fontWithCellHeight(cellHeight, QFont::Normal));
    const std::string entered = welcome.playerName().toStdString();
    std::string name;
    if (namesFile_) {
        // The name's entry and the last player go into the file in one write.
        const SettledName settled = SettleAndStorePlayerName(entered, *namesFile_);
        // Called only in this branch, since it reads namesFile_ without checking it.
        tellAboutStoredName(settled);
        name = settled.name;
    } else {
        name = SettlePlayerName(entered);
    }
    // The title is built from what the dialog now holds, so the title and playerName() give the
    // same settled name, not the text as typed.
    welcome.setPlayerName(QString::fromStdString(name));
    return windowText(TITLE_FORMAT).arg(welcome.playerName());
}

QString PlayerWelcome::playerName() { return dialog().playerName(); }

void PlayerWelcome::tellAboutStoredName(const SettledName& settled) {
    const QString file = shownPath(*namesFile_);
    switch (settled.storage) {
        case NameStorage::Stored:
        case NameStorage::NothingToStore: break;
        case NameStorage::NotStored:
            boxes_.inform(parent_,
                          tr("Имя «%1» не удалось записать в список имён %2.\n"
                             "Игра продолжается, но в следующий раз этого имени в списке не будет.")
                              .arg(QString::fromStdString(settled.name), file),
                          QMessageBox::Warning);
            break;
        case NameStorage::FileTooLarge:
            boxes_.inform(parent_, translatedGameText(NamesFileTooLargeMessage(*namesFile_)), QMessageBox::Warning);
            break;
    }
    // Logged apart from the switch: a name that was stored can still carry a warning.
    if (!settled.logWarning.empty()) qCWarning(lcFiles).noquote() << QString::fromStdString(settled.logWarning);
}

}  // namespace shtormal::ui
