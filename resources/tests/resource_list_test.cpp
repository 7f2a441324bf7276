// The program embeds every picture, icon and sound of the resources folder,
// under the paths the window uses, byte for byte, from its start; the four
// sound files the game looks up by name land in the game folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QMap>

#include "resources/resource_paths.h"
#include "resources/tests/test_files.h"

namespace {

const QStringList FOLDERS = {QStringLiteral("pictures"), QStringLiteral("icons"), QStringLiteral("sounds")};

// What the program embeds under its three folders: resource path -> the
// file it comes from, relative to the resources folder.
QMap<QString, QString> Embedded() {
    QMap<QString, QString> entries;
    for (const QString& folder : FOLDERS) {
        QDirIterator it(QStringLiteral(":/") + folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            entries.insert(path, path.mid(2));
        }
    }
    return entries;
}

const QStringList EMBEDDED = {
    ":/pictures/splash.png",        ":/pictures/about-ship.png",       ":/pictures/splash@2x.png",
    ":/pictures/about-ship@2x.png", ":/icons/shtormal-32-indexed.png", ":/icons/shtormal-16.png",
    ":/icons/shtormal-22.png",      ":/icons/shtormal-32.png",         ":/icons/shtormal-48.png",
    ":/icons/shtormal-64.png",      ":/icons/shtormal-128.png",        ":/icons/shtormal-256.png",
    ":/icons/shtormal.svg",         ":/sounds/ship-lost.wav",          ":/sounds/startup.wav",
    ":/sounds/default.wav",
};

TEST(ResourceFile, ListsEveryItemUnderItsPath) {
    QStringList listed = Embedded().keys();
    QStringList expected = EMBEDDED;
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST(ResourceFile, LeavesNoMadeFileOut) {
    const QMap<QString, QString> entries = Embedded();
    for (const char* folder : {"pictures", "icons", "sounds"}) {
        const QDir dir(SourcePath(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            const QString relative = QString(folder) + "/" + name;
            EXPECT_TRUE(entries.values().contains(relative)) << relative.toStdString() << " not listed";
        }
    }
}

TEST(ResourceFile, EmbedsTheListedFilesAsTheyAre) {
    const QMap<QString, QString> entries = Embedded();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QByteArray source = ReadAll(SourcePath(it.value()));
        ASSERT_FALSE(source.isEmpty()) << it.value().toStdString() << " missing";
        EXPECT_EQ(ReadAll(it.key()), source) << it.key().toStdString();
    }
}

// No call registers them: a program that only links the library, as this
// one does, has them.
TEST(ResourceFile, IsThereFromTheStartAtThePathsTheProgramUses) {
    using namespace shtormal::resources;
    for (const QString& path : {splashPicture(), aboutShipPicture(), windowIcon(), iconOfSize(16), iconOfSize(256),
                                startupSound(), shipLostSound(), defaultSound()}) {
        EXPECT_TRUE(EMBEDDED.contains(path)) << path.toStdString();
        EXPECT_FALSE(ReadAll(path).isEmpty()) << path.toStdString();
    }
}

TEST(ResourceFile, TheIconSourceIsTheDrawing) {
    EXPECT_EQ(ReadAll(":/icons/shtormal.svg"), ReadAll(SourcePath("art/icon.svg")));
}

TEST(GameFolder, HoldsTheFourSoundFiles) {
    for (const char* name : {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"}) {
        const QByteArray copy = ReadAll(GameFolderPath(name));
        EXPECT_FALSE(copy.isEmpty()) << name << " not in the game folder";
        EXPECT_EQ(copy, ReadAll(SourcePath(QString("game-sounds/") + name))) << name;
        EXPECT_TRUE(ReadAll(QString(":/sounds/") + name).isEmpty()) << name << " is embedded";
    }
}

}  // namespace
