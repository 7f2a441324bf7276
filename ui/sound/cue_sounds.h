#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>

#include "engine/game_view.h"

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
    CueSounds(AudioOutput& audio, ui::MessageBoxes& boxes, QWidget* owner)
        : audio_(audio), boxes_(boxes), owner_(owner) {}

    // The folders sound files are looked for in, first match first (an
    // empty folder is the current folder).
    void setSoundFolders(const QStringList& folders) { soundFolders_ = folders; }

    // A built-in cue starts and the game goes on; a file's cue is heard to
    // its end.
    void play(Cue cue);
    // A sound built into the program, and a sound file found in the sound
    // folders.
    void playResource(const QString& path);
    void playFile(const std::string& name);

private:
    AudioOutput& audio_;
    ui::MessageBoxes& boxes_;
    QWidget* owner_;
    QStringList soundFolders_{QString()};
};

}  // namespace shtormal
