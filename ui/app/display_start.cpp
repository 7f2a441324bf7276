/*
 * Holds back Qt's messages and the raw standard error while the application object is being built.
 * The guard's constructor installs the handler and redirects file 2. After that either a fatal
 * platform plugin message ends the process with one line, or finish() restores both and replays
 * what was held. Handler and guard meet in a single static state, so two guards must not overlap.
 */
#include "ui/app/display_start.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace shtormal::ui {
namespace {

// Holds copies, because the pointers in Qt's message context are only good during the logging
// call.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// A message handler is a plain function: the guard's state lives here, for
// the one guard there is at a time.
struct GuardState {
    NoDisplayTexts texts;
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
    // Lets finish() be called by hand and again by the destructor, with the second call doing
    // nothing.
    bool active = false;
    // The standard error while the guard lives goes into a scratch file.
    int savedStderr = -1;
    // Non-null exactly while file 2 is redirected; releaseStandardError() goes by this.
    std::FILE* heldOutput = nullptr;
};
GuardState& state() {
    static GuardState s;
    return s;
}

// libwayland and libxcb write some complaints straight to file 2.
void holdStandardError(GuardState& s) {
#if defined(Q_OS_UNIX)
    // Pushes out what is already buffered, so that it reaches the real standard error and not the
    // scratch file.
    std::fflush(stderr);
    s.heldOutput = std::tmpfile();
    // With no scratch file the standard error is simply left as it was.
    if (!s.heldOutput) return;
    s.savedStderr = dup(STDERR_FILENO);
    // If either step fails, both handles are dropped again, and the later release finds nothing to
    // undo.
    if (s.savedStderr < 0 || dup2(fileno(s.heldOutput), STDERR_FILENO) < 0) {
        if (s.savedStderr >= 0) close(s.savedStderr);
        s.savedStderr = -1;
        std::fclose(s.heldOutput);
        s.heldOutput = nullptr;
    }
#else
    Q_UNUSED(s);
#endif
}

// Gives file 2 back; what was written meanwhile follows when pass is set.
void releaseStandardError(GuardState& s, bool pass) {
#if defined(Q_OS_UNIX)
    if (!s.heldOutput) return;
    // Text still buffered belongs to the held part, so it must reach the scratch file before file
    // 2 is switched back.
    std::fflush(stderr);
    dup2(s.savedStderr, STDERR_FILENO);
    close(s.savedStderr);
    s.savedStderr = -1;
    if (pass) {
        // The writes through file 2 left the position at the end of the file; without going back
        // to the start nothing would be read.
        std::rewind(s.heldOutput);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, s.heldOutput)) > 0) std::fwrite(buffer, 1, n, stderr);
        std::fflush(stderr);
    }
    std::fclose(s.heldOutput);
    s.heldOutput = nullptr;
#else
    Q_UNUSED(s);
    Q_UNUSED(pass);
#endif
}

void passOn(QtMessageHandler handler, const HeldMessage& m) {
    if (!handler) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(m.text));
        return;
    }
    // Source file, line and function were not kept, so the context carries only the category.
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
    handler(m.type, context, m.text);
}

QStringList texts(const QList<HeldMessage>& messages) {
    QStringList all;
    for (const HeldMessage& m : messages) all << m.text;
    return all;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    GuardState& s = state();
    // Qt reports a failed platform start as a fatal message with these words. The earlier held
    // messages tell which platforms were tried, so they are read here and then dropped together
    // with the held output.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString line = noDisplayLine(s.texts, texts(s.held));
        releaseStandardError(s, false);
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
        // _Exit does not promise to flush open streams, so the line is pushed out first.
        std::fflush(stderr);
        // Nothing of the half-made application object may run any more.
        std::_Exit(NO_DISPLAY_STATUS);
    }
    // Other fatal messages get the standard error back before they are passed on, because Qt
    // normally aborts once the handler returns.
    if (type == QtFatalMsg) {
        releaseStandardError(s, true);
        passOn(s.previous, {type, QByteArray(context.category), text});
        return;
    }
    s.held.append({type, QByteArray(context.category), text});
}

}  // namespace

NoDisplayTexts noDisplayTexts() {
    return {QCoreApplication::translate("DisplayStart",
                                        "shtormal: окну игры негде открыться: нет дисплея для платформы %1 "
                                        "(DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM)"),
            QCoreApplication::translate("DisplayStart",
                                        "shtormal: окну игры негде открыться: нет дисплея ни для одной из платформ %1 "
                                        "(DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM)"),
            QCoreApplication::translate("DisplayStart",
                                        "shtormal: окну игры негде открыться: платформы %1 нет среди установленных "
                                        "(QT_QPA_PLATFORM, -platform)")};
}

QString noDisplayLine(const NoDisplayTexts& texts, const QStringList& heldMessages) {
    // Qt names each platform it tried: "Could not find the Qt platform plugin
    // "bogus"" when there is none, "Could not load ... "xcb" ... even though
    // it was found" when it reached no display.
    static const QRegularExpression tried(QStringLiteral("Could not (find|load) the Qt platform plugin \"([^\"]*)\""));
    // A held message that could not load "xcb" gives one name and anyFound true, so noDisplay is
    // chosen. "bogus" not found followed by "xcb" not loaded gives two names and noDisplayMany.
    // noPlugin is used only when none of the named plugins was found.
    QStringList names;
    bool anyFound = false;
    for (const QString& message : heldMessages) {
        const QRegularExpressionMatch m = tried.match(message);
        if (!m.hasMatch()) continue;
        names << QStringLiteral("«%1»").arg(m.captured(2).isEmpty() ? QStringLiteral("?") : m.captured(2));
        anyFound = anyFound || m.captured(1) == QLatin1String("load");
    }
    // With no usable message the platform is taken from the environment, or xcb when that is unset
    // or empty, and is worded as a missing display.
    if (names.isEmpty()) {
        const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
        names << QStringLiteral("«%1»").arg(asked.isEmpty() ? QStringLiteral("xcb") : asked);
        anyFound = true;
    }
    const QString& text = !anyFound ? texts.noPlugin : names.size() == 1 ? texts.noDisplay : texts.noDisplayMany;
    return text.arg(names.join(QStringLiteral(", ")));
}

DisplayStartGuard::DisplayStartGuard(NoDisplayTexts texts) {
    GuardState& s = state();
    // The state is filled before the handler is installed, since a message may arrive right after
    // that.
    s.texts = std::move(texts);
    s.held.clear();
    s.active = true;
    s.previous = qInstallMessageHandler(holdMessage);
    holdStandardError(s);
}

DisplayStartGuard::~DisplayStartGuard() { finish(); }

void DisplayStartGuard::finish() {
    GuardState& s = state();
    if (!s.active) return;
    s.active = false;
    releaseStandardError(s, true);
    // The previous handler goes back before the replay, so that a message logged meanwhile is not
    // appended to the list being walked. File 2 is already restored, so replayed text goes to the
    // real standard error.
    qInstallMessageHandler(s.previous);
    for (const HeldMessage& m : std::as_const(s.held)) passOn(s.previous, m);
    s.held.clear();
}

}  // namespace shtormal::ui
