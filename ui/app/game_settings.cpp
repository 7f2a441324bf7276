/*
 * Keeps the sound switch and the window position in an INI file, and works out where that file
 * lies. Construction reads the file once; each setter changes the value in memory and then writes
 * both settings out through QSettings. The raw bytes are checked before QSettings parses the file,
 * and a failed check clears keepsChanges_, which turns later calls of write() into no-ops. A
 * setter therefore still takes effect for the running game when nothing reaches the disk.
 */
#include "ui/app/game_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringConverter>
#include <QStringDecoder>

#include "ui/app/logging.h"

namespace shtormal {

namespace {

// Far more than the few lines the game writes.
constexpr qint64 SETTINGS_FILE_LIMIT = 64 * 1024;

// QSettings takes the part before the slash as the section, so sound/on is stored as on=true under
// [sound].
const QString SOUND_KEY = QStringLiteral("sound/on");
const QString X_KEY = QStringLiteral("window/x");
const QString Y_KEY = QStringLiteral("window/y");

// An unset, empty or relative $XDG_CONFIG_HOME stands for ~/.config.
QString configHome(const QString& xdgConfigHome, const QString& home) {
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)) return QDir::cleanPath(xdgConfigHome);
    return QDir::cleanPath(home + "/.config");
}

// The lines of an INI file as QSettings reads and writes them: sections,
// keys with values, comments and blank lines, in UTF-8.
bool looksLikeSettings(const QByteArray& bytes) {
    // A NUL byte is valid UTF-8, so the decoder below would let it through.
    if (bytes.contains('\0')) return false;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    // The decoding happens when the result is assigned to the QString, so the error flag can be
    // asked only after that.
    if (utf8.hasError()) return false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Trimming also takes off the carriage return of a CRLF line, which would otherwise hide a
        // closing bracket.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) continue;
        // The key must not be empty: x=5 has its sign at index 1 and passes, =5 has it at index 0
        // and is refused.
        if (line.indexOf(QLatin1Char('=')) > 0) continue;
        return false;
    }
    return true;
}

// A missing key reads as an empty string, which toInt() refuses, so absent, non-numeric and
// out-of-range values all give none. Negative numbers are accepted.
std::optional<int> intValue(const QSettings& settings, const QString& key) {
    bool ok = false;
    const int value = settings.value(key).toString().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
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
    // StartPlaces carries the data home but not the configuration home, so that one is read from
    // the environment here.
    return settingsFileFor(layout, places.executableFolder, qEnvironmentVariable("XDG_CONFIG_HOME"), places.home);
}

GameSettings::GameSettings(QString file) : file_(std::move(file)) { read(); }

void GameSettings::read() {
    const QFileInfo info(file_);
    // No file is the normal first run: the defaults stand and later changes are kept. exists()
    // follows links and is false for a dangling one, so links are asked about separately.
    if (!info.exists() && !info.isSymLink()) return;
    const auto unfit = [this](const char* why) {
        qCWarning(lcFiles,
                  "The settings file %s %s: the game starts with its default settings and keeps "
                  "no changes in it.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)), why);
        keepsChanges_ = false;
    };
    // A link, a folder or a device is not the game's file: it is neither
    // read nor replaced.
    if (info.isSymLink() || !info.isFile()) return unfit("is not a regular file");
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return unfit("cannot be read");
    // A file of exactly 65536 bytes still passes; a larger one is refused before any of it is
    // read.
    if (in.size() > SETTINGS_FILE_LIMIT) return unfit("is too large to be the game's settings");
    const QByteArray bytes = in.read(SETTINGS_FILE_LIMIT + 1);
    if (in.error() != QFileDevice::NoError) return unfit("cannot be read");
    if (!looksLikeSettings(bytes)) return unfit("is damaged");

    const QSettings settings(file_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return unfit("is damaged");
    if (settings.contains(SOUND_KEY)) {
        const QString sound = settings.value(SOUND_KEY).toString();
        // Compared as text because QVariant's own conversion to bool would take a damaged value
        // such as "maybe" for true.
        if (sound != QLatin1String("true") && sound != QLatin1String("false")) return unfit("is damaged");
        soundOn_ = sound == QLatin1String("true");
    }
    // The position counts only as a pair: with x=40 and no y, the file is treated as damaged.
    if (settings.contains(X_KEY) || settings.contains(Y_KEY)) {
        const std::optional<int> x = intValue(settings, X_KEY);
        const std::optional<int> y = intValue(settings, Y_KEY);
        if (!x || !y) {
            // The sound setting may already have come from this file; a damaged file must leave
            // nothing but defaults.
            soundOn_ = true;
            return unfit("is damaged");
        }
        windowPosition_ = QPoint(*x, *y);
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
    // What is beside the file already, or in its place by now, is checked
    // again: a file put there meanwhile is not the game's to replace.
    const QFileInfo info(file_);
    if ((info.exists() || info.isSymLink()) && (info.isSymLink() || !info.isFile())) {
        qCWarning(lcFiles, "The settings file %s is not a regular file: the settings are not kept.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)));
        keepsChanges_ = false;
        return;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(lcFiles, "The folder of the settings file %s cannot be made: the settings are not kept.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)));
        // Unlike the case above, keepsChanges_ stays true, so the next change tries again to make
        // the folder.
        return;
    }
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(SOUND_KEY, soundOn_ ? QStringLiteral("true") : QStringLiteral("false"));
    // With no position known neither key is set, so this never makes half a pair that read() would
    // refuse.
    if (windowPosition_) {
        settings.setValue(X_KEY, windowPosition_->x());
        settings.setValue(Y_KEY, windowPosition_->y());
    }
    // Until sync() the new values may be in memory only, so the status is asked after it.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcFiles, "The settings file %s cannot be written: the settings are not kept.",
                  qUtf8Printable(QDir::toNativeSeparators(file_)));
}

}  // namespace shtormal
