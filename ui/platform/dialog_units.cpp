#include "platform/dialog_units.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shtormal::win {

namespace {

const char LATIN_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

QStringList FamiliesFor(const QString& face) {
    QStringList families{face};
    for (const char* standIn : {"Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"})
        if (face != QLatin1String(standIn)) families << QString::fromLatin1(standIn);
    return families;
}

}  // namespace

int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    // Round half away from zero.
    const long long q = ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    return static_cast<int>(q);
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString::fromLatin1(LATIN_LETTERS));
    baseX_ = (width / 26 + 1) / 2;
    // The font's height as the platform's text metrics give it: ascent and
    // descent each rounded up to whole pixels.
    const QFontMetricsF exact(font);
    baseY_ = static_cast<int>(std::ceil(exact.ascent() - 1e-6) + std::ceil(exact.descent() - 1e-6));
}

int DialogUnits::X(int units) const { return MulDiv(units, baseX_, 4); }

int DialogUnits::Y(int units) const { return MulDiv(units, baseY_, 8); }

QFont DialogFont(const QString& face, int pointSize) {
    QFont font;
    font.setFamilies(FamiliesFor(face));
    font.setStyleHint(QFont::SansSerif);
    // A negative font height: the em size in pixels.
    font.setPixelSize(MulDiv(pointSize, DIALOG_DPI, 72));
    font.setWeight(QFont::Normal);
    return font;
}

QFont FontWithCellHeight(const QString& face, int cellHeight, int weight) {
    QFont font;
    font.setFamilies(FamiliesFor(face));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Measure the face at a large size, then pick the em size whose cell is
    // closest to the one asked for.
    constexpr int PROBE = 1000;
    font.setPixelSize(PROBE);
    const QFontMetricsF probe(font);
    const double cellPerEm = (probe.ascent() + probe.descent()) / PROBE;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight / cellPerEm))));
    return font;
}

}  // namespace shtormal::win
