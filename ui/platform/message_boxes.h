#pragma once

#include <QString>

#include "platform/command_ids.h"

class QWidget;

namespace shtormal::win {

// Buttons and icons of a message box, with the platform's values.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x02;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_RETRYCANCEL = 0x05;
constexpr unsigned MB_TYPEMASK = 0x0F;

constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;

// The executable's file name without its extension; captions every box
// that has no caption of its own.
QString ApplicationName();

// The program's modal message boxes.  Show is the one thing an
// implementation supplies: the real one puts up a QMessageBox, a test double
// answers at once.  The other two calls are the forms the program uses.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // A modal box over owner (none: over the active window) with exactly
    // the buttons and icon that flags ask for; returns the answer.
    virtual int Show(QWidget* owner, const QString& text, const QString& caption, unsigned flags) = 0;

    // The framework's application-wide box: the application's name as
    // caption, and the warning icon when flags give no icon for an OK or
    // OK/Cancel box (the question icon for the yes/no kinds).
    int AfxMessageBox(const QString& text, unsigned flags = MB_OK);

    // A window's box: the buttons and icon asked for (no icon unless asked),
    // captioned with the application's name when caption is empty.
    int MessageBox(QWidget* owner, const QString& text, const QString& caption = QString(), unsigned flags = MB_OK);
};

}  // namespace shtormal::win
