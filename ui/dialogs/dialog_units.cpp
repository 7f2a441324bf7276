#include "ui/dialogs/dialog_units.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shtormal::ui {

namespace {

const char LATIN_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The Arial-metric face first, then what is left on a system without it.
const QStringList FAMILIES{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                           QStringLiteral("DejaVu Sans")};

// a * b / c, rounded half away from zero.
int scaled(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const long long q = ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    return static_cast<int>(q);
}

QFont sansSerif(int weight) {
    QFont font;
    font.setFamilies(FAMILIES);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString::fromLatin1(LATIN_LETTERS));
    baseX_ = (width / 26 + 1) / 2;
    const QFontMetricsF exact(font);
    baseY_ = static_cast<int>(std::ceil(exact.ascent() - 1e-6) + std::ceil(exact.descent() - 1e-6));
}

int DialogUnits::x(int units) const { return scaled(units, baseX_, 4); }

int DialogUnits::y(int units) const { return scaled(units, baseY_, 8); }

QFont dialogFont(int pointSize) {
    QFont font = sansSerif(QFont::Normal);
    // The size is the em size in pixels.
    font.setPixelSize(scaled(pointSize, DIALOG_DPI, 72));
    return font;
}

QFont fontWithCellHeight(int cellHeight, int weight) {
    QFont font = sansSerif(weight);
    // Measure the face at a large size, then pick the em size whose cell is
    // closest to the one asked for.
    constexpr int PROBE = 1000;
    font.setPixelSize(PROBE);
    const QFontMetricsF probe(font);
    const double cellPerEm = (probe.ascent() + probe.descent()) / PROBE;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight / cellPerEm))));
    return font;
}

void setDialogFrame(QDialog& dialog, const QString& caption) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(caption);
}

DialogUnits setUpDialog(QDialog& dialog, const QString& caption, int pointSize, int cx, int cy) {
    setDialogFrame(dialog, caption);
    dialog.setFont(dialogFont(pointSize));
    const DialogUnits du(dialog.font());
    dialog.setFixedSize(du.size(cx, cy));
    return du;
}

}  // namespace shtormal::ui
