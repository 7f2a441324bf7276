/*
 * Looks up a sound's name along a list of folders and settles on one path, whether or not anything
 * is there.
 */
#include "ui/sound/sound_files.h"

#include <QDir>
#include <QFileInfo>

namespace shtormal {

bool holdsName(const QString& folder, const QString& name) {
    const QFileInfo info(folder.isEmpty() ? name : QDir(folder).filePath(name));
    // exists() follows links, so a dangling one needs the second test.
    return info.exists() || info.isSymLink();
}

QString findSoundFile(const QStringList& folders, const QString& name) {
    QString path = name;
    for (const QString& folder : folders) {
        path = folder.isEmpty() ? name : QDir(folder).filePath(name);
        if (holdsName(folder, name)) return path;
    }
    return path;
}

}  // namespace shtormal
