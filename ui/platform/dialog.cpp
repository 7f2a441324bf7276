#include "platform/dialog.h"

namespace shtormal::win {

CDialog::CDialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent), controls_(BuildDialog(*this, tmpl))
{
}

int CDialog::DoModal()
{
    return exec();
}

void CDialog::setVisible(bool visible)
{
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

}  // namespace shtormal::win
