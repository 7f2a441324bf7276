#include "qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

#include "wave_data.h"

namespace shtormal {

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput() { Stop(); }

void QtAudioOutput::Stop() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
    sink_.reset();
    buffer_.reset();
}

bool QtAudioOutput::Start(const WaveData& wave) {
    Stop();
    if (!wave.IsValid()) return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;

    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return false;

    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(wave.samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(buffer_.get());
    if (sink_->error() != QAudio::NoError) {
        Stop();
        return false;
    }
    return true;
}

void QtAudioOutput::PlayAsync(const QByteArray& waveFile) {
    if (!Start(ParseWave(waveFile))) return;
    // Let go of the device once the sound has played out.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState) QTimer::singleShot(0, this, [this] { Stop(); });
    });
}

bool QtAudioOutput::PlaySync(const QByteArray& waveFile) {
    const WaveData wave = ParseWave(waveFile);
    if (!Start(wave)) return false;
    QEventLoop loop;
    bool played = true;
    connect(sink_.get(), &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
        if (state == QAudio::IdleState) loop.quit();
        if (state == QAudio::StoppedState) {
            played = sink_->error() == QAudio::NoError;
            loop.quit();
        }
    });
    // A device that stops reporting must not hold the game for ever.
    QTimer::singleShot(static_cast<int>(wave.Seconds() * 1000) + 3000, &loop, &QEventLoop::quit);
    // The window goes on repainting, but takes no input while the sound plays.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    Stop();
    return played;
}

}  // namespace shtormal
