#pragma once

#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_view.h"
#include "ui/sound/audio_output.h"
#include "ui/sound/sound_switch.h"

class QWidget;

namespace shtormal {

namespace ui {
class MessageBoxes;
}

// The cues are short: a sound file that would hold the game longer is cut
// after this many seconds.
inline constexpr int LONGEST_CUE_SECONDS = 10;

// The game's cues on the audio output: the built-in sounds from the
// program's resources, the others from sound files found in the sound
// folders, with the size check and the default sound in place of a file
// that cannot be played; what goes wrong with a sound is told in boxes over
// the owner.  Once a cue finds no audio output at all, the run plays on
// silently, as with the sound off, and no box tells of it: the window says
// it once (outputMissing).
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
    void setSoundFolders(const std::vector<std::filesystem::path>& folders) { soundFolders_ = folders; }

    // A built-in cue starts and the game goes on; a file's cue is heard to
    // its end, or to its first LONGEST_CUE_SECONDS.  Nothing of either with
    // the sound off or no output.
    void play(Cue cue);
    // What became of the cue that waited for the output to come up (the
    // start-up sound, which starts once the window shows).
    void startedLate(PlayOutcome outcome) { note(outcome); }
    // Whether a cue of this run has found no audio output.
    bool outputMissing() const { return outputMissing_; }
    // A sound built into the program, and a sound file found in the sound
    // folders.
    void playResource(const QString& path);
    void playFile(const std::string& name);

private:
    void note(PlayOutcome outcome);

    AudioOutput& audio_;
    ui::MessageBoxes& boxes_;
    QWidget* owner_;
    SoundSwitch switch_;
    std::vector<std::filesystem::path> soundFolders_{std::filesystem::path()};
    bool outputMissing_ = false;
};

}  // namespace shtormal
