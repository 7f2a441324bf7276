/*
 * Turns a template into live Qt widgets. BuildDialog sets up the window and its font first,
 * derives the dialog units from that font, and then makes the controls one by one, converting each
 * position to pixels. Each Make function parents its widget to the dialog, which owns and deletes
 * it; DialogControls only keeps plain pointers for looking them up and must not be used after the
 * dialog is gone.
 */
#include "platform/dialog_template.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "platform/list_view.h"

namespace shtormal::win {

// A second control with the same number replaces the first in the lookup, though both stay in the
// dialog.
void DialogControls::Add(int id, QWidget* control) {
    if (id == IDC_STATIC)
        unnumbered_.push_back(control);
    else
        byId_[id] = control;
}

namespace {

QWidget* MakeButton(QDialog& dialog, const ControlTemplate& c, const DialogUnits& du) {
    auto* button = new QPushButton(c.text, &dialog);
    button->setGeometry(du.Rect(c.x, c.y, c.cx, c.cy));
    button->setDefault(true);
    // Other numbers get no connection here, so the dialog's own code has to connect such a button.
    if (c.id == IDOK)
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    else if (c.id == IDCANCEL)
        QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
    return button;
}

QWidget* MakeStatic(QDialog& dialog, const ControlTemplate& c, const DialogUnits& du) {
    auto* label = new QLabel(&dialog);
    // Set before the text, so that a text with tags in it is shown literally and not taken for
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(c.text);
    label->setGeometry(du.Rect(c.x, c.y, c.cx, c.cy));
    switch (c.kind) {
        case ControlKind::StaticCentre:
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        case ControlKind::StaticLeft:
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        default: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    return label;
}

QWidget* MakePicture(QDialog& dialog, const ControlTemplate& c, const DialogUnits& du) {
    auto* label = new QLabel(&dialog);
    const QPixmap picture(c.text);
    // A missing picture leaves an empty control, as a failed load does.
    label->setPixmap(picture);
    // A picture that failed to load has an empty size, so its label takes up no room.
    label->setGeometry(QRect(QPoint(du.X(c.x), du.Y(c.y)), picture.size()));
    return label;
}

QWidget* MakeCombo(QDialog& dialog, const ControlTemplate& c, const DialogUnits& du) {
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text never completes to a list entry by itself.
    combo->setCompleter(nullptr);
    // The template's height holds the entry field and the dropped-down list.
    const QRect whole = du.Rect(c.x, c.y, c.cx, c.cy);
    const int fieldHeight = combo->sizeHint().height();
    combo->setGeometry(whole.x(), whole.y(), whole.width(), fieldHeight);
    // A line of the platform's list is as high as the font.
    const int rowHeight = combo->fontMetrics().height();
    // What is left below the field is divided into rows: 100 pixels in all, a field of 24 and rows
    // of 15 give 76 / 15 = 5 rows. The lower limit of 1 keeps the list usable when the template
    // leaves no room for it.
    combo->setMaxVisibleItems(std::max(1, (whole.height() - fieldHeight) / rowHeight));
    return combo;
}

QWidget* MakeList(QDialog& dialog, const ControlTemplate& c, const DialogUnits& du) {
    // The style says what to leave out, while ListView asks what to have, hence the test for zero.
    auto* list = new ListView(&dialog, (c.styles & STYLE_NO_SORT_HEADER) == 0);
    list->setGeometry(du.Rect(c.x, c.y, c.cx, c.cy));
    return list;
}

}  // namespace

DialogControls BuildDialog(QDialog& dialog, const DialogTemplate& tmpl) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(tmpl.caption);
    const QFont font = DialogFont(tmpl.fontFace, tmpl.pointSize);
    // The font goes in before any control exists: children inherit it, and MakeCombo measures its
    // field and rows with it. The units below come from the same font, so texts and boxes scale
    // together.
    dialog.setFont(font);
    const DialogUnits du(font);
    dialog.setFixedSize(du.Size(tmpl.cx, tmpl.cy));

    DialogControls controls;
    // Qt's focus chain follows the order of creation, so this loop is what makes template order
    // the tab order.
    for (const ControlTemplate& c : tmpl.controls) {
        QWidget* control = nullptr;
        // A new ControlKind needs a case here, or control stays null when it is used below.
        switch (c.kind) {
            case ControlKind::DefaultButton: control = MakeButton(dialog, c, du); break;
            case ControlKind::StaticLeft:
            case ControlKind::StaticCentre:
            case ControlKind::StaticNoWrap: control = MakeStatic(dialog, c, du); break;
            case ControlKind::Picture: control = MakePicture(dialog, c, du); break;
            case ControlKind::DropDownCombo: control = MakeCombo(dialog, c, du); break;
            case ControlKind::ReportList: control = MakeList(dialog, c, du); break;
        }
        // The number also becomes the object name, so findChild can reach a control by it.
        if (c.id != IDC_STATIC) control->setObjectName(QString::number(c.id));
        controls.Add(c.id, control);
    }
    return controls;
}

}  // namespace shtormal::win
