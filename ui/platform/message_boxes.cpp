/*
 * Reduces the two calls the program makes to one Show call, filling in the icon, owner window or
 * caption that the caller left out.
 */
#include "platform/message_boxes.h"

#include <QApplication>
#include <QFileInfo>

namespace shtormal::win {

QString ApplicationName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

int MessageBoxes::AfxMessageBox(const QString& text, unsigned flags) {
    // An icon given by the caller is kept: MB_YESNO alone (0x04) becomes 0x24, while 0x14 passes
    // through unchanged.
    if ((flags & MB_ICONMASK) == 0) {
        switch (flags & MB_TYPEMASK) {
            case MB_OK:
            case MB_OKCANCEL: flags |= MB_ICONEXCLAMATION; break;
            case MB_YESNO:
            case MB_YESNOCANCEL: flags |= MB_ICONQUESTION; break;
            default: break;
        }
    }
    return Show(QApplication::activeWindow(), text, ApplicationName(), flags);
}

int MessageBoxes::MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    return Show(owner, text, caption.isEmpty() ? ApplicationName() : caption, flags);
}

}  // namespace shtormal::win
