#pragma once

#include <QObject>
#include <memory>

#include "ui/sound/audio_output.h"

class QAudioSink;
class QBuffer;

namespace shtormal {

struct WaveData;

// Sounds through the default audio output of Qt Multimedia.  The game loads
// it from a module of its own once the window shows (DeferredAudioOutput).
class QtAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT

public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    PlayOutcome playAsync(const QByteArray& waveFile) override;
    PlayOutcome playSync(const QByteArray& waveFile) override;

private:
    // Starts the sound in a new sink; nothing when no output can take it.
    PlayOutcome start(const WaveData& wave);
    void stop();

    bool toldNoDevice_ = false;

    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace shtormal
