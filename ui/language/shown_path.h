#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>

namespace shtormal {

// A path as a message or the log shows it: the file system's bytes decoded,
// a byte that is no UTF-8 as U+FFFD (on Windows the path's own UTF-16).
// For showing only: Qt cannot name such a file again from the text, so a
// path the game opens stays the std::filesystem::path it came as.
inline QString shownPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace shtormal
