/*
 * Reads a sound file into memory, accepting only a regular file within SOUND_FILE_LIMIT, and words
 * the messages for the two refusals. A file that is missing or fails to read sets neither flag and
 * just comes back without bytes.
 */
#include "ui/sound/sound_file.h"

#include <QCoreApplication>
#include <string>

#include "records/files/file.h"

namespace shtormal {

SoundFile readSoundFile(const QString& path) {
    SoundFile sound;
    const std::filesystem::path file = path.toStdString();
    OpenedFile opened = OpenRegularFile(file, FileAccess::Read);
    sound.notRegular = opened.outcome == OpenOutcome::NotRegular;
    if (opened.outcome != OpenOutcome::Opened) return sound;
    const auto limit = static_cast<std::uint64_t>(SOUND_FILE_LIMIT);
    std::string bytes;
    // A size over the limit is refused without reading; passing the limit on to the read covers a
    // file that has grown since it was opened. Exactly 33554432 bytes is still allowed.
    const ReadOutcome read = opened.size > limit ? ReadOutcome::TooLarge : ReadAtMost(opened.file, limit, bytes);
    sound.tooLarge = read == ReadOutcome::TooLarge;
    if (read == ReadOutcome::Read) sound.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return sound;
}

QString soundFileTooLargeMessage(const QString& path) {
    // The shift turns bytes into megabytes: 33554432 >> 20 is 32.
    return QCoreApplication::translate("shtormal::SoundFile",
                                       "Файл звука %1 больше %2 МБ: это не звук игры, и он не будет прочитан.")
        .arg(path)
        .arg(SOUND_FILE_LIMIT >> 20);
}

QString soundFileNotRegularMessage(const QString& path) {
    return QCoreApplication::translate("shtormal::SoundFile",
                                       "Файл звука %1 — не обычный файл (канал, устройство или папка): "
                                       "он не будет прочитан.")
        .arg(path);
}

}  // namespace shtormal
