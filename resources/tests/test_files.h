#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

// Where the tests find the project's own files: the resources folder of the
// source tree and the game folder of the build.
inline QString SourcePath(const QString& relative) { return QStringLiteral(SHTORMAL_RESOURCES_DIR "/") + relative; }
inline QString GameFolderPath(const QString& name) { return QStringLiteral(SHTORMAL_GAME_DIR "/") + name; }

// The whole content of a file or of an embedded resource (":/..."); empty
// when it cannot be opened.  The resources are there from the start, as in
// every program that links them.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline std::vector<std::uint8_t> Bytes(const QByteArray& a) { return std::vector<std::uint8_t>(a.begin(), a.end()); }

// A test name from a file or resource path: "Aplodism" for
// ".../Aplodism.wav", "ship_lost" for ":/sounds/ship-lost.wav".
inline std::string NameFromPath(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}
