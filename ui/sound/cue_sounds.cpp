/*
 * Plays the game's cues: two come from built-in resources and start without holding the game, the
 * others are read from sound files and heard to their end. Outcomes from the output go to note,
 * and once one is NoOutput, play drops every later cue.
 */
#include "ui/sound/cue_sounds.h"

#include <QFile>

#include "resources/resource_paths.h"
#include "ui/app/logging.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/language/shown_path.h"
#include "ui/sound/audio_output.h"
#include "ui/sound/sound_file.h"
#include "ui/sound/sound_files.h"
#include "ui/sound/waiting_input.h"
#include "ui/sound/wave_data.h"

namespace shtormal {
namespace {

// A file that cannot be opened gives an empty array and no box.
QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void CueSounds::play(Cue cue) {
    if (!switch_.isOn() || outputMissing_) return;
    switch (cue) {
        case Cue::Startup: playResource(resources::startupSound()); return;
        case Cue::ShipLost: playResource(resources::shipLostSound()); return;
        default: playFile(CueFileName(cue)); return;
    }
}

void CueSounds::playResource(const QString& path) {
    QFile resource(path);
    if (!resource.exists()) {
        boxes_.warn(tr("Not Resource"));
        return;
    }
    // A resource that cannot be opened and an empty one end in the same box, and the output is not
    // asked.
    const QByteArray wave = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    if (wave.isEmpty()) {
        boxes_.warn(tr("Not Load"));
        return;
    }
    note(audio_.playAsync(wave));
}

void CueSounds::playFile(const std::string& name) {
    const std::filesystem::path path = findSoundFile(soundFolders_, name);
    const SoundFile file = readSoundFile(path);
    if (file.tooLarge) boxes_.inform(owner_, soundFileTooLargeMessage(path), QMessageBox::NoIcon);
    if (file.notRegular) boxes_.inform(owner_, soundFileNotRegularMessage(path), QMessageBox::NoIcon);
    QByteArray wave = file.bytes;
    // The parse decides what is heard: invalid data brings the default sound, 12 seconds are cut
    // to the first 10, and exactly 10 go out as read.
    const WaveData sound = parseWave(wave);
    if (!sound.isValid()) {
        // A missing or unreadable file sounds the default sound instead.
        wave = readWhole(resources::defaultSound());
    } else if (sound.seconds() > LONGEST_CUE_SECONDS) {
        qCWarning(lcSound).noquote() << "The sound file" << shownPath(path) << "lasts" << qRound(sound.seconds())
                                     << "seconds; only its first" << LONGEST_CUE_SECONDS << "are played";
        // The output takes a whole WAVE file, so the shortened sound is wrapped as one again.
        wave = waveFile(firstSeconds(sound, LONGEST_CUE_SECONDS));
    }
    // Returns once the sound has ended. Waiting input is dropped before the box below can open, so
    // a key pressed during the sound does not answer it.
    const PlayOutcome outcome = audio_.playSync(wave);
    // What the player did while it played was made while the game was not
    // listening.
    dropWaitingInput();
    // A file the output could not play is told; a machine without sound is
    // not a fault of the file.
    if (outcome == PlayOutcome::NotPlayed) boxes_.inform(owner_, tr("Error sound!"), QMessageBox::NoIcon);
    note(outcome);
}

// The flag is only ever set here: NotPlayed leaves the next cue its chance, and a later Played
// does not clear it.
void CueSounds::note(PlayOutcome outcome) {
    if (outcome == PlayOutcome::NoOutput) outputMissing_ = true;
}

}  // namespace shtormal
