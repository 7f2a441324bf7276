/*
 * Checks which path findSoundFile picks from two temporary folders: both.wav is in each,
 * second.wav only in the second, and folder.wav is itself a folder.
 */
#include "ui/sound/sound_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace shtormal {
namespace {

TEST(FindSoundFile, TakesTheFirstFolderThatHoldsTheFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString first = root.filePath("first"), second = root.filePath("second");
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(second));
    for (const QString& path : {first + "/both.wav", second + "/both.wav", second + "/second.wav"}) {
        QFile file(path);
        // Opening for writing creates an empty file, which is enough because the lookup never
        // reads the contents.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(first + "/folder.wav"));
    struct Case {
        const char* name;
        QStringList folders;
        QString expected;
    };
    // An empty folder name and an empty list both give the bare name, whether or not the current
    // folder holds such a file.
    for (const Case& c : {
             Case{"both.wav", {first, second}, first + "/both.wav"},
             Case{"second.wav", {first, second}, second + "/second.wav"},
             Case{"nowhere.wav", {first, second}, second + "/nowhere.wav"},
             Case{"folder.wav", {first}, first + "/folder.wav"},
             Case{"nowhere.wav", {QString()}, "nowhere.wav"},
             Case{"nowhere.wav", {}, "nowhere.wav"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findSoundFile(c.folders, c.name), c.expected);
    }
}

}  // namespace
}  // namespace shtormal
