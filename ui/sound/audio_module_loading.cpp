#include "ui/sound/audio_module.h"

#ifdef _WIN32
#include <QLibrary>
#else
#include <dlfcn.h>
#endif

namespace shtormal {

namespace {

constexpr const char* ENTRY_POINT = "shtormal_create_audio_output";

}  // namespace

CreateAudioOutput loadAudioModule(const std::filesystem::path& module, QString& error) {
#ifdef _WIN32
    // Qt takes the path as UTF-16, the system's own form of it there.
    QLibrary library(QString::fromStdWString(module.native()));
    if (auto create = reinterpret_cast<CreateAudioOutput>(library.resolve(ENTRY_POINT))) return create;
    error = library.errorString();
    return nullptr;
#else
    // Loaded by its bytes: Qt would take the path as text.
    const std::string file = module.extension() == ".so" ? module.native() : module.native() + ".so";
    void* library = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library)
        if (auto create = reinterpret_cast<CreateAudioOutput>(::dlsym(library, ENTRY_POINT))) return create;
    const char* why = ::dlerror();
    error = why ? QString::fromLocal8Bit(why) : QStringLiteral("no entry point");
    return nullptr;
#endif
}

}  // namespace shtormal
