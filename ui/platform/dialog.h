#pragma once

#include <QDialog>

#include "platform/dialog_template.h"

namespace shtormal::win {

// A dialog made from its template, with the framework's life cycle: each
// showing starts with OnInitDialog, OK and Esc go through OnOK and OnCancel,
// and a modal run returns IDOK or IDCANCEL.
class CDialog : public QDialog {
    Q_OBJECT

public:
    CDialog(const DialogTemplate& tmpl, QWidget* parent);

    // Runs the dialog modally; the result is the command that ended it.
    int DoModal();

    const DialogControls& Controls() const { return controls_; }

    void setVisible(bool visible) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // Called before every showing; true gives the focus to the first
    // control that takes it.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    void EndDialog(int result) { done(result); }

    // Whether a paint event repaints the dialog itself (shown, uncovered,
    // asked to repaint) rather than only the background under one control
    // that redraws itself: Qt paints a parent under its controls, the
    // platform's dialogs are not told.
    bool IsDialogPaint(const QPaintEvent& event) const;

private:
    DialogControls controls_;
};

}  // namespace shtormal::win
