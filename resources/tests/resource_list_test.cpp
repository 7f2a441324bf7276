// The resource file lists every picture, icon and sound the program embeds,
// under the paths the window uses, and the build embeds exactly those bytes;
// the four sound files the game looks up by name land in the game folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <QXmlStreamReader>

#include "shtormal_resources.h"
#include "test_files.h"

namespace {

// resource path -> file, relative to the resources folder
QMap<QString, QString> ReadQrc() {
    QMap<QString, QString> entries;
    QXmlStreamReader xml(ReadAll(SourcePath("shtormal.qrc")));
    QString prefix;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value("prefix").toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value("alias").toString();
            const QString file = xml.readElementText();
            entries.insert(":" + prefix + "/" + (alias.isEmpty() ? file : alias), file);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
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
    QStringList listed = ReadQrc().keys();
    QStringList expected = EMBEDDED;
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST(ResourceFile, LeavesNoMadeFileOut) {
    const QMap<QString, QString> entries = ReadQrc();
    for (const char* folder : {"pictures", "icons", "sounds"}) {
        const QDir dir(SourcePath(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            const QString relative = QString(folder) + "/" + name;
            EXPECT_TRUE(entries.values().contains(relative)) << relative.toStdString() << " not listed";
        }
    }
}

TEST(ResourceFile, EmbedsTheListedFilesAsTheyAre) {
    const QMap<QString, QString> entries = ReadQrc();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QByteArray source = ReadAll(SourcePath(it.value()));
        ASSERT_FALSE(source.isEmpty()) << it.value().toStdString() << " missing";
        EXPECT_EQ(ReadAll(it.key()), source) << it.key().toStdString();
    }
}

TEST(ResourceFile, RegisteringAgainChangesNothing) {
    const QByteArray before = ReadAll(":/sounds/ship-lost.wav");
    ASSERT_FALSE(before.isEmpty());
    shtormal::InitResources();
    shtormal::InitResources();
    EXPECT_EQ(ReadAll(":/sounds/ship-lost.wav"), before);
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
