/*
 * Stores the setting and emits switched only when it changes.
 */
#include "ui/sound/sound_switch.h"

namespace shtormal {

void SoundSwitch::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    emit switched(on);
}

}  // namespace shtormal
