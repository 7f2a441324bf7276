/*
 * Builds the controls that dialogs share as children of the widget passed in; that parent owns and
 * deletes them, so callers may keep plain pointers.
 */
#include "ui/dialogs/dialog_controls.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace shtormal::ui {

QPushButton* makeOkButton(QDialog& dialog, const QRect& place) {
    auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
    button->setGeometry(place);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    return button;
}

QLabel* makeText(QWidget& parent, const QString& text, const QRect& place, Qt::Alignment horizontal, TextWrap wrap) {
    auto* label = new QLabel(&parent);
    // Without this the label guesses the format and could read tags in the text as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(place);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(wrap == TextWrap::AtWordBreaks);
    return label;
}

}  // namespace shtormal::ui
