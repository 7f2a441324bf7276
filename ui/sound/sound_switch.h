#pragma once

#include <QObject>

namespace shtormal {

enum class Sound { On, Off };

// Whether the game's cues sound.  On (the default), every cue plays as it
// always has, its boxes included.  Off, a cue is dropped before anything of
// it is done: nothing plays, no box about a sound appears, and a sound that
// would hold the game holds nothing.
class SoundSwitch : public QObject {
    Q_OBJECT

public:
    explicit SoundSwitch(Sound sound = Sound::On) : on_(sound == Sound::On) {}

    bool isOn() const { return on_; }
    void setOn(bool on);

signals:
    void switched(bool on);

private:
    bool on_;
};

}  // namespace shtormal
