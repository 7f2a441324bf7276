/*
 * Reads a sound file into memory up to a size limit, and words the two refusals the player is told
 * about. The result of readSoundFile carries the outcome: bytes when the read succeeded, tooLarge
 * or notRegular for a refusal, and no bytes with both flags false for another failure, such as a
 * file that does not exist.
 */
#include "ui/sound/sound_file.h"

#include <QCoreApplication>
#include <string>

#include "records/files/file.h"
#include "ui/language/shown_path.h"

namespace shtormal {

SoundFile readSoundFile(const std::filesystem::path& path) {
    SoundFile sound;
    OpenedFile opened = OpenRegularFile(path, FileAccess::Read);
    sound.notRegular = opened.outcome == OpenOutcome::NotRegular;
    if (opened.outcome != OpenOutcome::Opened) return sound;
    const auto limit = static_cast<std::uint64_t>(SOUND_FILE_LIMIT);
    std::string bytes;
    // A size over the limit is refused before any reading. The same limit goes to ReadAtMost, so
    // the read does not rest on the size found at opening. A file of exactly the limit passes.
    const ReadOutcome read = opened.size > limit ? ReadOutcome::TooLarge : ReadAtMost(opened.file, limit, bytes);
    sound.tooLarge = read == ReadOutcome::TooLarge;
    if (read == ReadOutcome::Read) sound.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return sound;
}

QString soundFileTooLargeMessage(const std::filesystem::path& path) {
    // The shift by 20 turns bytes into megabytes, so a limit of 32 << 20 is shown as 32.
    return QCoreApplication::translate("shtormal::SoundFile",
                                       "Файл звука %1 больше %2 МБ: это не звук игры, и он не будет прочитан.")
        .arg(shownPath(path))
        .arg(SOUND_FILE_LIMIT >> 20);
}

QString soundFileNotRegularMessage(const std::filesystem::path& path) {
    return QCoreApplication::translate("shtormal::SoundFile",
                                       "Файл звука %1 — не обычный файл (канал, устройство или папка): "
                                       "он не будет прочитан.")
        .arg(shownPath(path));
}

}  // namespace shtormal
