/*
 * Runs a dialog's set-up hook and first focus from setVisible, which both exec() and show() go
 * through, and sorts paint events by the area they cover.
 */
#include "platform/dialog.h"

#include <QPaintEvent>

namespace shtormal::win {

CDialog::CDialog(const DialogTemplate& tmpl, QWidget* parent) : QDialog(parent), controls_(BuildDialog(*this, tmpl)) {}

int CDialog::DoModal() { return exec(); }

void CDialog::setVisible(bool visible) {
    // Only the step from hidden to shown starts a new run; showing an open dialog again keeps its
    // result and fields.
    if (visible && !isVisible()) {
        setResult(0);
        const bool defaultFocus = OnInitDialog();
        QDialog::setVisible(true);
        if (defaultFocus) {
            // The first control in tab order that takes the focus.
            for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
                if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
        return;
    }
    QDialog::setVisible(visible);
}

bool CDialog::IsDialogPaint(const QPaintEvent& event) const {
    // Each painted rectangle must lie wholly inside one visible control. One that spans two
    // neighbouring controls counts as a repaint of the dialog.
    for (const QRect& painted : event.region()) {
        bool underControl = false;
        for (const QObject* child : children()) {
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

}  // namespace shtormal::win
