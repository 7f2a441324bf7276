#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace shtormal::ui {

// The program's notices and questions.  The program uses QtMessageBoxes;
// tests put in one that records each box and answers at once.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // A modal notice over owner (none: the active window) with an OK
    // button, captioned with the program's name.
    virtual void inform(QWidget* owner, const QString& text, QMessageBox::Icon icon) = 0;

    // A modal question with Yes (the default) and No, which neither Esc nor
    // the close box answers; true for Yes.
    virtual bool askYesNo(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon) = 0;

    // The warning every error of the program is told with.
    void warn(const QString& text) { inform(nullptr, text, QMessageBox::Warning); }
};

// The boxes on screen, as QMessageBox.
class QtMessageBoxes : public MessageBoxes {
public:
    void inform(QWidget* owner, const QString& text, QMessageBox::Icon icon) override;
    bool askYesNo(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon) override;
};

}  // namespace shtormal::ui
