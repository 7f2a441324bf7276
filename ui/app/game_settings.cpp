#include "ui/app/game_settings.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <string>
#include <vector>

#include "records/settings_file.h"
#include "ui/app/game_folders.h"
#include "ui/app/logging.h"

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

// An unset, empty or relative $XDG_CONFIG_HOME stands for ~/.config.
QString configHome(const QString& xdgConfigHome, const QString& home) {
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)) return QDir::cleanPath(xdgConfigHome);
    return QDir::cleanPath(home + "/.config");
}

std::optional<int> intValue(const std::string& text) {
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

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

QString settingsFileFor(GameLayout layout, const QString& executableFolder, const QString& xdgConfigHome,
                        const QString& home) {
    const QString folder =
        layout == GameLayout::Portable ? executableFolder : configHome(xdgConfigHome, home) + "/shtormal";
    return QDir(folder).filePath(QString::fromLatin1(SETTINGS_FILE_NAME));
}

QString settingsFileOfThisRun(GameLayout layout) {
    const StartPlaces places = startPlacesOfThisRun();
    return settingsFileFor(layout, places.executableFolder, qEnvironmentVariable("XDG_CONFIG_HOME"), places.home);
}

GameSettings::GameSettings(QString file) : file_(std::move(file)) { read(); }

void GameSettings::read() {
    const SettingsFileRead file = ReadSettingsFile(localPath(file_));
    const auto unfit = [this](const char* why) {
        qCWarning(lcFiles,
                  "The settings file %s %s: the game starts with its default settings and keeps "
                  "no changes in it.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)), why);
        keepsChanges_ = false;
    };
    if (file.state == SettingsFileState::Missing) return;
    if (file.state != SettingsFileState::Read && file.state != SettingsFileState::ReadOnly)
        return unfit(whyUnfit(file.state));
    const std::string sound = file.settings.Get(SOUND_SECTION, SOUND_KEY, UNSET);
    if (sound != UNSET) {
        if (sound != "true" && sound != "false") return unfit("is damaged");
        soundOn_ = sound == "true";
    }
    const std::string x = file.settings.Get(WINDOW_SECTION, X_KEY, UNSET);
    const std::string y = file.settings.Get(WINDOW_SECTION, Y_KEY, UNSET);
    if (x != UNSET || y != UNSET) {
        const std::optional<int> left = intValue(x), top = intValue(y);
        if (!left || !top) {
            soundOn_ = true;
            return unfit("is damaged");
        }
        windowPosition_ = QPoint(*left, *top);
    }
    // A file nobody may write is the player's way to fix the settings: it
    // is read, and kept as it is.
    if (file.state == SettingsFileState::ReadOnly) {
        qCWarning(lcFiles, "The settings file %s is read-only: the game keeps no changes in it.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)));
        keepsChanges_ = false;
    }
}

void GameSettings::setSoundOn(bool on) {
    soundOn_ = on;
    write();
}

void GameSettings::setWindowPosition(QPoint position) {
    windowPosition_ = position;
    write();
}

void GameSettings::write() {
    if (!keepsChanges_) return;
    const QFileInfo info(file_);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcFiles, "The folder of the settings file %s cannot be made: the settings are not kept.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)));
        return;
    }
    std::vector<ProfileWrite> writes{{SOUND_SECTION, SOUND_KEY, soundOn_ ? "true" : "false"}};
    if (windowPosition_) {
        writes.push_back({WINDOW_SECTION, X_KEY, std::to_string(windowPosition_->x())});
        writes.push_back({WINDOW_SECTION, Y_KEY, std::to_string(windowPosition_->y())});
    }
    const SettingsWriteOutcome written = WriteSettingsFile(localPath(file_), writes);
    if (written.result == SettingsWriteOutcome::Result::Written) return;
    // The old file stays as it was; the game goes on with what it has.
    if (written.Kept()) {
        qCWarning(lcFiles, "The settings file %s is written, but its folder could not be synced: %s",
                  qUtf8Printable(QDir::toNativeSeparators(file_)), std::strerror(written.error));
    } else {
        qCWarning(lcFiles, "The settings file %s cannot be written (%s): the settings are not kept.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)), std::strerror(written.error));
    }
}

}  // namespace shtormal
