#include "ui/dialogs/about_dialog.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include "config/shtormal_config.h"
#include "resources/resource_paths.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/screen_scale.h"

namespace shtormal::ui {

namespace {

// The title font: a character cell 20 pixels high, extra bold.
constexpr int TITLE_CELL_HEIGHT = 20;
constexpr int TITLE_WEIGHT = 800;
// The maintainer's line, in dialog units: to 11 units short of the right edge.
constexpr int MAINTAINER_LINE_WIDTH = 209 - 87 - 11;

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    const DialogUnits du = setUpDialog(*this, tr("Сведения о программе"), 8, 209, 95);

    title_ = makeText(*this, tr("Штормаль "), du.rect(87, 11, 73, 12), Qt::AlignLeft, TextWrap::None);
    title_->setFont(fontWithCellHeight(TITLE_CELL_HEIGHT, TITLE_WEIGHT));
    version_ = makeText(*this, tr("Версия 1.0"), du.rect(87, 26, 73, 12), Qt::AlignLeft);
    description_ = makeText(*this, tr("Морской бой"), du.rect(87, 41, 73, 12), Qt::AlignLeft);
    // Orca reads a dialog's lines of three words or more as it opens: the
    // short lines are told as one, by the title.
    title_->setAccessibleName(
        QStringList{title_->text().trimmed(), version_->text(), description_->text()}.join(QStringLiteral(", ")));
    // The project's maintainer, as MAINTAINERS names them, on a line that
    // runs on to the box's right margin.
    copyright_ = makeText(*this, QStringLiteral("© ") + QString::fromUtf8(config::MAINTAINER_NAME),
                          du.rect(87, 56, MAINTAINER_LINE_WIDTH, 12), Qt::AlignLeft, TextWrap::None);

    // The ship at its own size, 64 x 64, drawn from the picture at twice
    // the size on a scaled screen; a picture that fails to load leaves the
    // place empty.
    picture_ = new QLabel(this);
    const qreal ratio = devicePixelRatioF();
    const QString file = resources::aboutShipPicture();
    const QSize shipSize = QImageReader(file).size();
    const QPixmap ship = pictureForScreen(QImage(pictureFileFor(file, ratio)), shipSize, ratio);
    picture_->setPixmap(ship);
    picture_->setGeometry(QRect(QPoint(du.x(21), du.y(22)), ship.deviceIndependentSize().toSize()));

    ok_ = makeOkButton(*this, du.rect(90, 72, 50, 16));
}

}  // namespace shtormal::ui
