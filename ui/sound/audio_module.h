#pragma once

#include <QString>
#include <filesystem>

namespace shtormal {

class AudioOutput;

// The sound module's entry point: it makes the output (audio_module.cpp).
using CreateAudioOutput = AudioOutput* (*)();

// Loads the sound module at this path, given with or without its file suffix
// (".so"; ".dll" on Windows), for the rest of the run, and finds its entry
// point.  The path is the file system's own, so a folder whose name is no
// UTF-8 still holds a module that loads.  None when it does not load; error
// then says why.
CreateAudioOutput loadAudioModule(const std::filesystem::path& module, QString& error);

}  // namespace shtormal
