#include "dialogs/dialog_paint.h"

#include <QPaintEvent>
#include <QWidget>

namespace shtormal::ui {

bool repaintsDialogItself(const QWidget& dialog, const QPaintEvent& event) {
    for (const QRect& painted : event.region()) {
        bool underControl = false;
        for (const QObject* child : dialog.children()) {
            const auto* control = qobject_cast<const QWidget*>(child);
            if (control && control->isVisible() && !control->isWindow() && control->geometry().contains(painted)) {
                underControl = true;
                break;
            }
        }
        if (!underControl) return true;
    }
    return false;
}

}  // namespace shtormal::ui
