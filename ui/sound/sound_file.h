#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>

// Reading a sound file of the game (Aplodism.wav and the others) so that
// nothing put in its place can freeze or flood the game: a FIFO, a device or
// a folder is not read, and a file far larger than any sound of the game is
// refused unread.
namespace shtormal {

// Far beyond any short cue: a minute of 16-bit stereo at 44.1 kHz is 10 MB.
inline constexpr qint64 SOUND_FILE_LIMIT = 32ll << 20;

struct SoundFile {
    QByteArray bytes;         // empty when the file was not read
    bool tooLarge = false;    // refused for its size
    bool notRegular = false;  // a FIFO, a device, a folder: not read
};

SoundFile readSoundFile(const std::filesystem::path& path);

// What the player is told about a sound file refused for its size.
QString soundFileTooLargeMessage(const std::filesystem::path& path);
// What the player is told about a sound file that is no regular file.
QString soundFileNotRegularMessage(const std::filesystem::path& path);

}  // namespace shtormal
