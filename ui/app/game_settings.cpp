/*
 * Finds the settings file, reads it once into memory, and writes the settings back at each change.
 * The constructor reads; from then on the getters answer from memory, and both setters store the
 * value first and then call write(). The flag keepsChanges_ joins the two halves: reading clears
 * it when the file must be left alone, and write() then does nothing. Problems go to the log and
 * never to the caller.
 */
#include "ui/app/game_settings.h"

#include <QDir>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "records/settings_file.h"
#include "ui/app/game_folders.h"
#include "ui/app/logging.h"
#include "ui/language/shown_path.h"

namespace shtormal {

namespace {

// The settings' sections and keys.
constexpr const char* SOUND_SECTION = "sound";
constexpr const char* SOUND_KEY = "on";
constexpr const char* WINDOW_SECTION = "window";
constexpr const char* X_KEY = "x";
constexpr const char* Y_KEY = "y";
// What a missing key reads as: no value can be this.
constexpr const char* UNSET = "\n";

// None for text that is no whole number or does not fit an int. UNSET fails too, so a missing
// coordinate comes out as none.
std::optional<int> intValue(const std::string& text) {
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The words complete the log line "The settings file ... ". States that leave the switch by break
// share the answer after it.
const char* whyUnfit(SettingsFileState state) {
    switch (state) {
        case SettingsFileState::NotRegular: return "is not a regular file";
        case SettingsFileState::Unreadable: return "cannot be read";
        case SettingsFileState::TooLarge: return "is too large to be the game's settings";
        case SettingsFileState::ReadOnly: return "is read-only";
        case SettingsFileState::Damaged:
        case SettingsFileState::Missing:
        case SettingsFileState::Read: break;
    }
    return "is damaged";
}

}  // namespace

std::optional<std::filesystem::path> settingsFileFor(GameLayout layout, const StartPlaces& places) {
    if (layout == GameLayout::Portable) return places.executableFolder / SETTINGS_FILE_NAME;
    // An absolute $XDG_CONFIG_HOME, else $HOME/.config when HOME is absolute.
    std::filesystem::path configHome;
    // An empty path is not absolute, so an unset variable falls through to the next choice just as
    // a relative one does.
    if (places.xdgConfigHome.is_absolute())
        configHome = places.xdgConfigHome;
    else if (places.home.is_absolute())
        configHome = places.home / ".config";
    else
        return std::nullopt;
    return (configHome / "shtormal" / SETTINGS_FILE_NAME).lexically_normal();
}

std::optional<std::filesystem::path> settingsFileOfThisRun(GameLayout layout) {
    return settingsFileFor(layout, startPlacesOfThisRun());
}

GameSettings::GameSettings(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
    // Without a file, keepsChanges_ must be false: write() and shownFile() use file_ unchecked.
    if (!file_) {
        qCWarning(lcFiles, "Neither XDG_CONFIG_HOME nor HOME is an absolute path: this run keeps no settings.");
        keepsChanges_ = false;
        return;
    }
    read();
}

QByteArray GameSettings::shownFile() const { return QDir::toNativeSeparators(shownPath(*file_)).toUtf8(); }

void GameSettings::read() {
    const SettingsFileRead file = ReadSettingsFile(*file_);
    // Gives no value, so that read() can warn and stop in one return statement. It does not reset
    // settings already taken.
    const auto unfit = [this](const char* why) {
        qCWarning(lcFiles,
                  "The settings file %s %s: the game starts with its default settings and keeps "
                  "no changes in it.",
                  shownFile().constData(), why);
        keepsChanges_ = false;
    };
    // A missing file is no fault: the defaults stand, keepsChanges_ stays true, and the first
    // change creates the file.
    if (file.state == SettingsFileState::Missing) return;
    if (file.state != SettingsFileState::Read && file.state != SettingsFileState::ReadOnly)
        return unfit(whyUnfit(file.state));
    const std::string sound = file.settings.Get(SOUND_SECTION, SOUND_KEY, UNSET);
    if (sound != UNSET) {
        // Only these exact words count: "True" or "1" makes the file damaged. The check comes
        // before soundOn_ is set, so the default survives.
        if (sound != "true" && sound != "false") return unfit("is damaged");
        soundOn_ = sound == "true";
    }
    const std::string x = file.settings.Get(WINDOW_SECTION, X_KEY, UNSET);
    const std::string y = file.settings.Get(WINDOW_SECTION, Y_KEY, UNSET);
    // The position is both coordinates or neither: x=40 without y gives no top, and the file
    // counts as damaged.
    if (x != UNSET || y != UNSET) {
        const std::optional<int> left = intValue(x), top = intValue(y);
        if (!left || !top) {
            // The sound key may already have turned the sound off; a damaged file must give the
            // defaults as a whole.
            soundOn_ = true;
            return unfit("is damaged");
        }
        windowPosition_ = QPoint(*left, *top);
    }
    // A file nobody may write is the player's way to fix the settings: it
    // is read, and kept as it is.
    if (file.state == SettingsFileState::ReadOnly) {
        qCWarning(lcFiles, "The settings file %s is read-only: the game keeps no changes in it.",
                  shownFile().constData());
        keepsChanges_ = false;
    }
}

void GameSettings::setSoundOn(bool on) {
    // The new value holds for this run even when it cannot be written.
    soundOn_ = on;
    write();
}

void GameSettings::setWindowPosition(QPoint position) {
    windowPosition_ = position;
    write();
}

void GameSettings::write() {
    if (!keepsChanges_) return;
    std::error_code error;
    std::filesystem::create_directories(file_->parent_path(), error);
    // The error code is tested, not the returned value, which is also false when the folder
    // already exists.
    if (error) {
        qCWarning(lcFiles, "The folder of the settings file %s cannot be made: the settings are not kept.",
                  shownFile().constData());
        return;
    }
    // Each write carries all that is known, not just the change, so a later write also brings in
    // values an earlier failed one missed. The coordinates go in together, as read() demands.
    std::vector<ProfileWrite> writes{{SOUND_SECTION, SOUND_KEY, soundOn_ ? "true" : "false"}};
    if (windowPosition_) {
        writes.push_back({WINDOW_SECTION, X_KEY, std::to_string(windowPosition_->x())});
        writes.push_back({WINDOW_SECTION, Y_KEY, std::to_string(windowPosition_->y())});
    }
    const SettingsWriteOutcome written = WriteSettingsFile(*file_, writes);
    if (written.result == SettingsWriteOutcome::Result::Written) return;
    // The old file stays as it was; the game goes on with what it has.
    if (written.Kept()) {
        // Here the new settings did reach the file; only the syncing of its folder failed, so the
        // message differs from the one for a failed write.
        qCWarning(lcFiles, "The settings file %s is written, but its folder could not be synced: %s",
                  shownFile().constData(), std::strerror(written.error));
    } else {
        qCWarning(lcFiles, "The settings file %s cannot be written (%s): the settings are not kept.",
                  shownFile().constData(), std::strerror(written.error));
    }
}

}  // namespace shtormal
