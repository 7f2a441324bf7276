/*
 * Defines four log categories that drop debug messages unless logging rules enable them.
 */
#include "ui/app/logging.h"

Q_LOGGING_CATEGORY(lcGame, "shtormal", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFiles, "shtormal.files", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSound, "shtormal.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWindow, "shtormal.window", QtInfoMsg)
