#pragma once

#include <QByteArray>

namespace shtormal {

// What became of a sound the output was asked to play.
enum class PlayOutcome {
    Played,     // started (or, for a sound heard to its end, heard)
    NoOutput,   // nothing can be heard in this run: no audio device, or no sound module
    NotPlayed,  // the output is there but did not play this sound
};

// Where the game's sounds go.  The game uses the Qt Multimedia output; tests
// put in one that records what would be heard.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Stops any sound still playing, starts this RIFF WAVE file and returns
    // at once.
    virtual PlayOutcome playAsync(const QByteArray& waveFile) = 0;

    // Stops any sound still playing and plays this RIFF WAVE file to its
    // end.
    virtual PlayOutcome playSync(const QByteArray& waveFile) = 0;
};

}  // namespace shtormal
