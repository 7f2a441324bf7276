#include <QtGlobal>

#include "ui/sound/qt_audio_output.h"

// The entry point of the sound module: the game loads the module, and with
// it Qt Multimedia and the sound system's libraries, only once its window
// is on screen.
extern "C" Q_DECL_EXPORT shtormal::AudioOutput* shtormal_create_audio_output() { return new shtormal::QtAudioOutput; }
