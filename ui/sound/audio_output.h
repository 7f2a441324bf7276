#pragma once

#include <QByteArray>

namespace shtormal {

// Where the game's sounds go.  The game uses the Qt Multimedia output; tests
// put in one that records what would be heard.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Stops any sound still playing, starts this RIFF WAVE file and returns
    // at once.  A failure is not reported.
    virtual void playAsync(const QByteArray& waveFile) = 0;

    // Stops any sound still playing and plays this RIFF WAVE file to its
    // end.  False when nothing could be played (no audio output, a file that
    // is no sound).
    virtual bool playSync(const QByteArray& waveFile) = 0;
};

}  // namespace shtormal
