/*
 * Builds each box on the stack and blocks in exec until it is answered. Notices let Esc and the
 * close box count as OK, while questions install a filter that swallows both, leaving the answer
 * to the buttons.
 */
#include "ui/dialogs/message_boxes.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace shtormal::ui {

namespace {

// Keeps a question open against Esc and the close box: only its buttons
// answer it.
class AnswerRequired : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // A close event starts out accepted, so swallowing it is not enough: unless it is
            // ignored here, the box would still be hidden.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

QWidget* ownerOrActive(QWidget* owner) { return owner ? owner : QApplication::activeWindow(); }

}  // namespace

void QtMessageBoxes::inform(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), QString(), QMessageBox::NoButton,
                    ownerOrActive(owner));
    // Set before the text, so that markup characters in a message are shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtMessageBoxes::askYesNo(QWidget* owner, const QString& text, const QString& caption, QMessageBox::Icon icon) {
    QMessageBox box(icon, caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption, QString(),
                    QMessageBox::NoButton, ownerOrActive(owner));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("shtormal::ui::QtMessageBoxes", "Да"), QMessageBox::YesRole);
    box.addButton(QCoreApplication::translate("shtormal::ui::QtMessageBoxes", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Without the filter Qt takes the only button with NoRole as the escape button, and Esc would
    // answer No. The box owns the filter.
    box.installEventFilter(new AnswerRequired(&box));
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace shtormal::ui
