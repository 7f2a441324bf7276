#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;

namespace shtormal::ui {

// Sizes and positions given in dialog units, converted to pixels from the
// dialog font's own metrics: a horizontal unit is a quarter of the average
// width of the 52 Latin letters, a vertical unit an eighth of the font's
// height (ascent plus descent, each rounded up to whole pixels).  Each
// conversion rounds half away from zero.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

    int x(int units) const;
    int y(int units) const;
    QSize size(int cx, int cy) const { return {x(cx), y(cy)}; }
    QRect rect(int left, int top, int cx, int cy) const { return {x(left), y(top), x(cx), y(cy)}; }

private:
    int baseX_;
    int baseY_;
};

// Points become pixels at 96 per inch, the resolution the layouts were
// drawn for.
constexpr int DIALOG_DPI = 96;

// The dialogs' font at a size in points.  The layouts were drawn for the
// bitmap face "MS Sans Serif", which Linux lacks; Liberation Sans (the
// Arial-metric face) has almost the same average width and height, so the
// dialogs keep their proportions.
QFont dialogFont(int pointSize);

// An Arial-metric font whose character cell (ascent plus descent) is
// cellHeight pixels.
QFont fontWithCellHeight(int cellHeight, int weight);

// The frame of every window of the program: the caption with a close box
// and no other frame buttons.
void setDialogFrame(QDialog& dialog, const QString& caption);

// A dialog of a fixed size in dialog units, with that frame and the dialog
// font at pointSize; gives the units its controls are placed in.
DialogUnits setUpDialog(QDialog& dialog, const QString& caption, int pointSize, int cx, int cy);

}  // namespace shtormal::ui
