#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/command_ids.h"
#include "platform/dialog_units.h"

class QDialog;

namespace shtormal::win {

constexpr int IDC_STATIC = -1;

enum class ControlKind {
    DefaultButton,  // the default push button
    StaticLeft,     // left-aligned text that wraps at word breaks
    StaticCentre,   // centred text that wraps at word breaks
    StaticNoWrap,   // one line, no prefix character
    Picture,        // a picture shown at its own size; text names the resource
    DropDownCombo,  // entry field with a drop-down list; the height includes the list
    ReportList,     // list view in report mode
};

enum ControlStyle : unsigned {
    STYLE_NONE = 0,
    STYLE_NO_SORT_HEADER = 1u << 0,  // list view: headers are not buttons
};

// One control of a dialog template; position and size in dialog units.
// For a picture, the size is the picture's own and cx, cy are unused.
struct ControlTemplate {
    int id;
    ControlKind kind;
    QString text;
    int x, y, cx, cy;
    unsigned styles = STYLE_NONE;
};

// A dialog template: fixed client size in dialog units, caption, font, and
// the controls in tab order.
struct DialogTemplate {
    int id;
    QString caption;
    QString fontFace;
    int pointSize;
    int cx, cy;
    std::vector<ControlTemplate> controls;
};

// The controls made from a template, by id; unnumbered controls are kept in
// template order under IDC_STATIC.
class DialogControls {
public:
    template <class T>
    T* Get(int id) const {
        const auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : qobject_cast<T*>(it->second);
    }
    const std::vector<QWidget*>& Unnumbered() const { return unnumbered_; }

    void Add(int id, QWidget* control);

private:
    std::map<int, QWidget*> byId_;
    std::vector<QWidget*> unnumbered_;
};

// Lays the dialog out as its template says: fixed size, caption with the
// close box and no other frame buttons, font, and the controls at their
// positions.  Push button IDOK accepts the dialog; the dialog's own accept()
// and reject() decide what that means.
DialogControls BuildDialog(QDialog& dialog, const DialogTemplate& tmpl);

}  // namespace shtormal::win
