#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace shtormal::win {

// Dialog units of a dialog font, converted to pixels as the dialog manager
// does it: the horizontal base unit is the average width of the 52 Latin
// letters, the vertical one the font's height (ascent plus descent, each
// rounded up to whole pixels); a horizontal unit is a quarter
// of the first, a vertical unit an eighth of the second.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

    int X(int units) const;
    int Y(int units) const;
    QSize Size(int cx, int cy) const { return {X(cx), Y(cy)}; }
    QRect Rect(int x, int y, int cx, int cy) const { return {X(x), Y(y), X(cx), Y(cy)}; }

private:
    int baseX_;
    int baseY_;
};

// The screen resolution that dialog fonts are laid out for: points become
// pixels at 96 per inch, as on the desktop the templates were made for.
constexpr int DIALOG_DPI = 96;

// The dialog font of a template.  "MS Sans Serif" is a bitmap face that Linux
// lacks; Liberation Sans (the Arial-metric face) has almost the same average
// width and height, so the dialogs keep their proportions.
QFont DialogFont(const QString& face, int pointSize);

// A font whose character cell (ascent plus descent) is cellHeight pixels,
// as a positive font height asks for.
QFont FontWithCellHeight(const QString& face, int cellHeight, int weight);

// Rounded a * b / c, as the platform's MulDiv.
int MulDiv(int a, int b, int c);

}  // namespace shtormal::win
