#include "sound_files.h"

#include <QDir>
#include <QFileInfo>

namespace shtormal {

QString findSoundFile(const QStringList& folders, const QString& name) {
    QString path = name;
    for (const QString& folder : folders) {
        path = folder.isEmpty() ? name : QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return path;
}

}  // namespace shtormal
