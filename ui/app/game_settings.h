#pragma once

#include <QPoint>
#include <QString>
#include <optional>

#include "records/settings_file.h"
#include "ui/app/game_folders.h"
#include "ui/sound/sound_switch.h"

namespace shtormal {

// The settings file: beside the executable in the portable layout (where
// Names.ini is), under $XDG_CONFIG_HOME/shtormal (~/.config/shtormal when
// unset, empty or relative) when installed.
QString settingsFileFor(GameLayout layout, const QString& executableFolder, const QString& xdgConfigHome,
                        const QString& home);
QString settingsFileOfThisRun(GameLayout layout);

// What the game keeps from one run to the next: whether the sound is on, and
// where the window stood, in the settings file (see records/settings_file.h).
// Read once, at construction; each change is written at once.  A settings
// file that is not a regular file, cannot be read or is damaged gives the
// defaults (sound on, the window centred), a warning in the log, and is left
// as it is: nothing is written to it in this run; nor to a read-only one,
// whose settings are taken.  A write that fails goes to the log and leaves
// the file as it was.
class GameSettings {
public:
    explicit GameSettings(QString file);

    const QString& file() const { return file_; }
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

    QString file_;
    bool keepsChanges_ = true;
    bool soundOn_ = true;
    std::optional<QPoint> windowPosition_;
};

}  // namespace shtormal
