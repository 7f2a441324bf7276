#pragma once

#include <QByteArray>
#include <QPoint>
#include <filesystem>
#include <optional>

#include "records/settings_file.h"
#include "ui/app/game_folders.h"
#include "ui/sound/sound_switch.h"

namespace shtormal {

// The settings file: beside the executable in the portable layout (where
// Names.ini is), under $XDG_CONFIG_HOME/shtormal ($HOME/.config/shtormal when
// XDG_CONFIG_HOME is unset, empty or relative) when installed; none when
// neither is an absolute path, rather than one under "/".  Its folder is the
// system's own name for it, byte for byte (SETTINGS_FILE_NAME: settings_file.h).
std::optional<std::filesystem::path> settingsFileFor(GameLayout layout, const StartPlaces& places);
std::optional<std::filesystem::path> settingsFileOfThisRun(GameLayout layout);

// What the game keeps from one run to the next: whether the sound is on, and
// where the window stood, in the settings file (see records/settings_file.h).
// Read once, at construction; each change is written at once.  A settings
// file that is not a regular file, cannot be read or is damaged gives the
// defaults (sound on, the window centred), a warning in the log, and is left
// as it is: nothing is written to it in this run; nor to a read-only one,
// whose settings are taken.  A write that fails goes to the log and leaves
// the file as it was.  Without a file (no home to keep it in) the run has
// the defaults and keeps no change, and the log says so.
class GameSettings {
public:
    explicit GameSettings(std::optional<std::filesystem::path> file);

    const std::optional<std::filesystem::path>& file() const { return file_; }
    // False when the file was found unfit: the changes of this run are not kept.
    bool keepsChanges() const { return keepsChanges_; }

    bool soundOn() const { return soundOn_; }
    Sound sound() const { return soundOn_ ? Sound::On : Sound::Off; }
    void setSoundOn(bool on);
    // None until a run has kept one.
    std::optional<QPoint> windowPosition() const { return windowPosition_; }
    void setWindowPosition(QPoint position);

private:
    void read();
    void write();

    // The file as the log names it.
    QByteArray shownFile() const;

    std::optional<std::filesystem::path> file_;
    bool keepsChanges_ = true;
    bool soundOn_ = true;
    std::optional<QPoint> windowPosition_;
};

}  // namespace shtormal
