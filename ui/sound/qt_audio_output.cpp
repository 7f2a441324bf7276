/*
 * Plays one WAVE sound at a time through Qt Multimedia's default output. Both play methods parse
 * the bytes and pass them to start(), which ends the previous sound, checks the data, the device
 * and the format, and lets a new sink pull the samples from a buffer in memory. playAsync then
 * returns and leaves the cleaning up to the event loop, while playSync runs a loop of its own
 * until the sound is over. sink_ may be used only after start() has returned Played, because each
 * other outcome leaves it empty.
 */
#include "ui/sound/qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <utility>

#include "ui/app/logging.h"
#include "ui/sound/wave_data.h"

namespace shtormal {

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput() { stop(); }

void QtAudioOutput::stop() {
    if (sink_) {
        // Drops the connection playAsync made, so that a state change during the teardown cannot
        // queue another stop().
        sink_->disconnect(this);
        sink_->stop();
    }
    // The sink reads through a plain pointer to the buffer, so it must go before the buffer does.
    sink_.reset();
    buffer_.reset();
}

PlayOutcome QtAudioOutput::start(const WaveData& wave) {
    // The last sound ends here even if the new one then proves unplayable.
    stop();
    if (!wave.isValid()) {
        qCWarning(lcSound) << "A sound that is not a playable WAVE file is not played";
        return PlayOutcome::NotPlayed;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        // Said once: a machine without sound stays so for the run.
        if (!std::exchange(toldNoDevice_, true))
            qCWarning(lcSound) << "No audio output device: the game plays no sound";
        return PlayOutcome::NoOutput;
    }

    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    // parseWave lets through 8 and 16 bits alone. WAVE stores 8-bit samples unsigned and 16-bit
    // ones signed.
    format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    // The samples go to the sink unconverted, so the device has to take this very rate, channel
    // count and sample size.
    if (!device.isFormatSupported(format)) {
        qCWarning(lcSound) << "The audio device" << device.description() << "cannot play" << wave.sampleRate << "Hz,"
                           << wave.channels << "channels," << wave.bitsPerSample << "bits";
        return PlayOutcome::NotPlayed;
    }

    buffer_ = std::make_unique<QBuffer>();
    // The buffer holds the bytes itself: in playAsync the parsed WaveData is a temporary, gone
    // while the sound still plays.
    buffer_->setData(wave.samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(buffer_.get());
    if (sink_->error() != QAudio::NoError) {
        qCWarning(lcSound) << "The audio device" << device.description() << "does not start:" << sink_->error();
        stop();
        return PlayOutcome::NotPlayed;
    }
    return PlayOutcome::Played;
}

PlayOutcome QtAudioOutput::playAsync(const QByteArray& waveFile) {
    const PlayOutcome started = start(parseWave(waveFile));
    if (started != PlayOutcome::Played) return started;
    // Let go of the device once the sound has played out.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle means the sink has run out of samples. stop() deletes the sink, which is still
        // emitting this signal, so it waits for the next turn of the event loop.
        if (state == QAudio::IdleState) QTimer::singleShot(0, this, [this] { stop(); });
    });
    return PlayOutcome::Played;
}

PlayOutcome QtAudioOutput::playSync(const QByteArray& waveFile) {
    const WaveData wave = parseWave(waveFile);
    if (const PlayOutcome started = start(wave); started != PlayOutcome::Played) return started;
    // The wait ends when the sink goes idle, when it stops, or when the timer fires 3000 ms past
    // the sound's length: a sound of 2 s is given up after about 5 s.
    QEventLoop loop;
    bool played = true;
    // The loop is the connection's context, so the connection ends with it and the lambda cannot
    // outlive the locals it refers to.
    connect(sink_.get(), &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
        if (state == QAudio::IdleState) loop.quit();
        if (state == QAudio::StoppedState) {
            played = sink_->error() == QAudio::NoError;
            loop.quit();
        }
    });
    // A device that stops reporting must not hold the game for ever.
    QTimer::singleShot(static_cast<int>(wave.seconds() * 1000) + 3000, &loop, &QEventLoop::quit);
    // The window goes on repainting, but takes no input while the sound plays.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    stop();
    return played ? PlayOutcome::Played : PlayOutcome::NotPlayed;
}

}  // namespace shtormal
