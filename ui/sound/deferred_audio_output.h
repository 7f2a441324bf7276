#pragma once

#include <QByteArray>
#include <filesystem>
#include <memory>
#include <optional>

#include "ui/sound/audio_output.h"

namespace shtormal {

// The game's sound output, loaded late: the sound module (Qt Multimedia and
// the sound system behind it) is loaded at Release, once the window shows,
// or at the first sound that plays to its end, whichever comes first.  Until
// then the last sound asked to start waits for it.  A module that cannot be
// loaded plays nothing: every sound then finds no output.
class DeferredAudioOutput final : public AudioOutput {
public:
    // The module's path, without its file suffix.
    explicit DeferredAudioOutput(std::filesystem::path modulePath);
    ~DeferredAudioOutput() override;

    // Loads the module and starts the sound that waited for it; what became
    // of that sound, when one waited.
    std::optional<PlayOutcome> release();
    bool loaded() const { return output_ != nullptr; }

    // A sound that waits for the module counts as started.
    PlayOutcome playAsync(const QByteArray& waveFile) override;
    PlayOutcome playSync(const QByteArray& waveFile) override;

private:
    AudioOutput* loadedOutput();

    std::filesystem::path modulePath_;
    bool held_ = true;
    bool loadTried_ = false;
    QByteArray waiting_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace shtormal
