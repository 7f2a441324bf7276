#include "player_welcome.h"

#include "dialogs/dialog_units.h"
#include "records/name_list.h"
#include "window_layout.h"

namespace shtormal::ui {

using namespace window_layout;

PlayerWelcome::PlayerWelcome(MessageBoxes& boxes, QWidget* parent)
    : boxes_(boxes), parent_(parent), namesFile_(NamesFilePath()) {}

PlayerWelcome::~PlayerWelcome() = default;

WelcomeDialog& PlayerWelcome::dialog() {
    if (!dialog_) dialog_ = std::make_unique<WelcomeDialog>(boxes_, parent_);
    return *dialog_;
}

bool PlayerWelcome::run() {
    WelcomeDialog& welcome = dialog();
    welcome.showList(ReadWelcomeList(namesFile_));
    if (welcome.exec() != QDialog::Accepted) return false;
    const std::string name = SettleAndStorePlayerName(welcome.playerName().toStdString(), namesFile_);
    welcome.setPlayerName(QString::fromStdString(name));
    return true;
}

QString PlayerWelcome::playerName() { return dialog().playerName(); }

QString PlayerWelcome::title() { return QString::fromUtf8(TITLE_FORMAT).arg(playerName()); }

QFont PlayerWelcome::titleFont(int boardWidth) {
    return fontWithCellHeight(boardWidth >= WIDE_CLIENT_WIDTH ? TITLE_CELL_HEIGHT_WIDE : TITLE_CELL_HEIGHT,
                              QFont::Normal);
}

}  // namespace shtormal::ui
