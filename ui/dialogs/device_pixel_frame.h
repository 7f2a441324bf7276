#pragma once

#include <QFrame>
#include <QWidget>

namespace shtormal::ui {

// The frame of a framed widget drawn once more, over the widget and its
// children, on whole device pixels.  On a screen scaled by 1.25 or 1.5 a
// child that fills the inside of the frame (the message line's text, the
// records list's rows) is rounded to device pixels and can cover a side of
// the frame; at whole scales the frame already lies on whole pixels and
// this draws nothing.  It follows the framed widget's size.
class DevicePixelFrame final : public QWidget {
public:
    explicit DevicePixelFrame(QFrame& framed);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame& framed_;
};

}  // namespace shtormal::ui
