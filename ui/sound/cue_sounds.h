#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>

#include "engine/game_view.h"
#include "ui/sound/sound_switch.h"

class QWidget;

namespace shtormal {

class AudioOutput;

namespace ui {
class MessageBoxes;
}

// The game's cues on the audio output: the built-in sounds from the
// program's resources, the others from sound files found in the sound
// folders, with the size check and the default sound in place of a file
// that cannot be played; what goes wrong is told in boxes over the owner.
class CueSounds {
    Q_DECLARE_TR_FUNCTIONS(CueSounds)

public:
    CueSounds(AudioOutput& audio, ui::MessageBoxes& boxes, QWidget* owner, Sound sound = Sound::On)
        : audio_(audio), boxes_(boxes), owner_(owner), switch_(sound) {}

    // Whether the cues sound: off, a cue is dropped before anything of it
    // is done.
    SoundSwitch& soundSwitch() { return switch_; }

    // The folders sound files are looked for in, first match first (an
    // empty folder is the current folder).
    void setSoundFolders(const QStringList& folders) { soundFolders_ = folders; }

    // A built-in cue starts and the game goes on; a file's cue is heard to
    // its end.  Nothing of either with the sound off.
    void play(Cue cue);
    // A sound built into the program, and a sound file found in the sound
    // folders.
    void playResource(const QString& path);
    void playFile(const std::string& name);

private:
    AudioOutput& audio_;
    ui::MessageBoxes& boxes_;
    QWidget* owner_;
    SoundSwitch switch_;
    QStringList soundFolders_{QString()};
};

}  // namespace shtormal
