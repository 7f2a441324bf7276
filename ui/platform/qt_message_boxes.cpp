/*
 * Builds a QMessageBox from the platform's flags, runs it and turns the clicked button back into
 * the platform's answer code. ButtonsOf and IconOf each decode their own bits of the flags.
 * MakeBox stores each button's answer on the button as a dynamic property, and Answer reads it
 * back once exec has returned.
 */
#include "platform/qt_message_boxes.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <vector>

namespace shtormal::win {

namespace {

constexpr char ANSWER_PROPERTY[] = "shtormalAnswer";

struct ButtonKind {
    int answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

const ButtonKind OK_BUTTON{IDOK, "OK", QMessageBox::AcceptRole};
const ButtonKind CANCEL_BUTTON{IDCANCEL, "Отмена", QMessageBox::RejectRole};
const ButtonKind ABORT_BUTTON{IDABORT, "Прервать", QMessageBox::RejectRole};
const ButtonKind RETRY_BUTTON{IDRETRY, "Повторить", QMessageBox::AcceptRole};
const ButtonKind IGNORE_BUTTON{IDIGNORE, "Пропустить", QMessageBox::AcceptRole};
const ButtonKind YES_BUTTON{IDYES, "Да", QMessageBox::YesRole};
const ButtonKind NO_BUTTON{IDNO, "Нет", QMessageBox::NoRole};

std::vector<ButtonKind> ButtonsOf(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL: return {OK_BUTTON, CANCEL_BUTTON};
        case MB_ABORTRETRYIGNORE: return {ABORT_BUTTON, RETRY_BUTTON, IGNORE_BUTTON};
        case MB_YESNOCANCEL: return {YES_BUTTON, NO_BUTTON, CANCEL_BUTTON};
        case MB_YESNO: return {YES_BUTTON, NO_BUTTON};
        case MB_RETRYCANCEL: return {RETRY_BUTTON, CANCEL_BUTTON};
        // MB_OK ends up here, and so does a type value without a case, such as 0x06.
        default: return {OK_BUTTON};
    }
}

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Keeps a box without a way out open against Esc and the close box.
class NoEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // Close events start out accepted, so returning true without this call would still let
            // the box close.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QMessageBox* QtMessageBoxes::MakeBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    auto* box = new QMessageBox(IconOf(flags), caption, QString(), QMessageBox::NoButton, owner);
    // Otherwise Qt would guess the format, and a message containing tags could be shown as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    QPushButton* escape = nullptr;
    bool first = true;
    for (const ButtonKind& kind : ButtonsOf(flags)) {
        QPushButton* button = box->addButton(QString::fromUtf8(kind.text), kind.role);
        button->setProperty(ANSWER_PROPERTY, kind.answer);
        // The first button in ButtonsOf's order is the default, so Abort is the default in an
        // abort/retry/ignore box.
        if (first) box->setDefaultButton(button);
        first = false;
        if (kind.answer == IDCANCEL || (flags & MB_TYPEMASK) == MB_OK) escape = button;
    }
    // With no escape button set, Qt looks for one by role and would settle on No or Abort; the
    // filter stops Esc and the close box before that happens. The box is the filter's parent and
    // deletes it.
    if (escape)
        box->setEscapeButton(escape);
    else
        box->installEventFilter(new NoEscape(box));
    return box;
}

int QtMessageBoxes::Answer(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    // A box that ended without a click counts as cancelled, even if it has no Cancel button.
    return clicked ? clicked->property(ANSWER_PROPERTY).toInt() : IDCANCEL;
}

int QtMessageBoxes::Show(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    QMessageBox* box = MakeBox(owner, text, caption, flags);
    box->exec();
    // Read the answer before the delete, because the clicked button belongs to the box.
    const int answer = Answer(*box);
    delete box;
    return answer;
}

}  // namespace shtormal::win
