#pragma once

#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "ui/dialogs/welcome_dialog.h"

class QLabel;
class QWidget;

namespace shtormal {
struct SettledName;
}

namespace shtormal::ui {

class MessageBoxes;

// The first Start of a run: the welcome dialog on the stored names, then the
// player's name settled and stored in the name list, and the title line's
// font and text for it.
class PlayerWelcome {
    Q_DECLARE_TR_FUNCTIONS(PlayerWelcome)

public:
    PlayerWelcome(MessageBoxes& boxes, QWidget* parent);
    ~PlayerWelcome();

    // The name list's file, set by whoever hands the window its folders;
    // none for a run that keeps no file.
    const std::optional<std::filesystem::path>& namesFile() const { return namesFile_; }
    void setNamesFile(std::optional<std::filesystem::path> file) { namesFile_ = std::move(file); }

    // Built at its first use, not with the window, so that the window shows
    // sooner.
    WelcomeDialog& dialog();

    // Reads the name list and runs the dialog on it.  Once the player has
    // accepted a name, titleLine gets the font for a board this wide, the
    // name and the last player go into the name list in one write (the
    // player is told of a name it could not keep), and the title line's
    // text is returned.  Nothing when the dialog was left with Esc.  Without
    // a name list the dialog offers no names and the name is kept for the
    // run alone.
    std::optional<QString> run(QLabel& titleLine, int boardWidth);

    // The player's name, as the records table takes it.
    QString playerName();

private:
    // The player hears of a name the list could not keep; the log of one it
    // kept but could not make durable.
    void tellAboutStoredName(const SettledName& settled);

    MessageBoxes& boxes_;
    QWidget* parent_;
    std::optional<std::filesystem::path> namesFile_;
    std::unique_ptr<WelcomeDialog> dialog_;
};

}  // namespace shtormal::ui
