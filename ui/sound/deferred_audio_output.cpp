#include "ui/sound/deferred_audio_output.h"

#include <utility>

#include "ui/app/logging.h"
#include "ui/language/shown_path.h"
#include "ui/sound/audio_module.h"

namespace shtormal {

DeferredAudioOutput::DeferredAudioOutput(std::filesystem::path modulePath) : modulePath_(std::move(modulePath)) {}

// The module stays loaded for the rest of the run, so the output it made
// can be deleted through its own code.
DeferredAudioOutput::~DeferredAudioOutput() = default;

AudioOutput* DeferredAudioOutput::loadedOutput() {
    if (!loadTried_) {
        loadTried_ = true;
        QString error;
        if (const CreateAudioOutput create = loadAudioModule(modulePath_, error))
            output_.reset(create());
        else
            qCWarning(lcSound) << "The audio module" << shownPath(modulePath_)
                               << "does not load; the game plays no sound:" << error;
    }
    return output_.get();
}

std::optional<PlayOutcome> DeferredAudioOutput::release() {
    held_ = false;
    AudioOutput* output = loadedOutput();
    const QByteArray wave = std::exchange(waiting_, QByteArray());
    if (wave.isEmpty()) return std::nullopt;
    return output ? output->playAsync(wave) : PlayOutcome::NoOutput;
}

PlayOutcome DeferredAudioOutput::playAsync(const QByteArray& waveFile) {
    if (held_) {
        waiting_ = waveFile;
        return PlayOutcome::Played;
    }
    AudioOutput* output = loadedOutput();
    return output ? output->playAsync(waveFile) : PlayOutcome::NoOutput;
}

PlayOutcome DeferredAudioOutput::playSync(const QByteArray& waveFile) {
    // It would cut off the waiting sound at once anyway.
    held_ = false;
    waiting_.clear();
    AudioOutput* output = loadedOutput();
    return output ? output->playSync(waveFile) : PlayOutcome::NoOutput;
}

}  // namespace shtormal
