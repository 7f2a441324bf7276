#pragma once

#include <QFont>
#include <QString>
#include <filesystem>
#include <memory>

#include "dialogs/welcome_dialog.h"

class QWidget;

namespace shtormal::ui {

class MessageBoxes;

// The first Start of a run: the welcome dialog on the stored names, then the
// player's name settled and stored in the name list, and the title line's
// text and font for it.
class PlayerWelcome {
public:
    PlayerWelcome(MessageBoxes& boxes, QWidget* parent);
    ~PlayerWelcome();

    // The name list's file (Names.ini beside the executable unless set).
    const std::filesystem::path& namesFile() const { return namesFile_; }
    void setNamesFile(const std::filesystem::path& file) { namesFile_ = file; }

    // Built at its first use, not with the window, so that the window shows
    // sooner.
    WelcomeDialog& dialog();

    // Reads the name list and runs the dialog on it.  Once the player has
    // accepted a name, it and the last player go into the name list in one
    // write and true is returned; Esc leaves the name as preselected.
    bool run();

    // The player's name, as the records table takes it.
    QString playerName();
    // The title line's text for the player.
    QString title();
    // The title line's font, on a board this wide.
    static QFont titleFont(int boardWidth);

private:
    MessageBoxes& boxes_;
    QWidget* parent_;
    std::filesystem::path namesFile_;
    std::unique_ptr<WelcomeDialog> dialog_;
};

}  // namespace shtormal::ui
