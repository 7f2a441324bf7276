#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace shtormal::ui {

// The dialogs' default push button at its place; a click accepts the
// dialog, and the dialog's accept() decides what that means.
QPushButton* makeOkButton(QDialog& dialog, const QRect& place);

enum class TextWrap { AtWordBreaks, None };

// A plain text at its place, aligned to the top.
QLabel* makeText(QWidget& parent, const QString& text, const QRect& place, Qt::Alignment horizontal,
                 TextWrap wrap = TextWrap::AtWordBreaks);

}  // namespace shtormal::ui
