#pragma once

#include <QString>
#include <QStringList>

namespace shtormal {

// The file a sound file's name stands for: the name in the first of the
// folders that holds it (an empty folder is the current folder), else in the
// last folder, where reading it fails and the default sound plays.
QString findSoundFile(const QStringList& folders, const QString& name);

}  // namespace shtormal
