#pragma once

#include <QObject>
#include <memory>

#include "audio_output.h"

class QAudioSink;
class QBuffer;

namespace shtormal {

// Sounds through the default audio output of Qt Multimedia.  The device is
// opened at the first sound, not at start-up, so that the window shows
// without waiting for the sound system.
class QtAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT

public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    void PlayAsync(const QByteArray& waveFile) override;
    bool PlaySync(const QByteArray& waveFile) override;

    // Until Release, a sound that returns at once waits (the last one
    // asked for): the start-up sound is asked for before the window is
    // built, and opening the sound system then would delay its first frame.
    // A sound that plays to its end releases the hold first.
    void Hold();
    void Release();

private:
    // Starts the sound in a new sink; nothing when no output can take it.
    bool Start(const QByteArray& waveFile);
    void Stop();

    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
    bool held_ = false;
    QByteArray pending_;
};

}  // namespace shtormal
