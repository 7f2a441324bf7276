#pragma once

#include <QObject>
#include <QPointer>
#include <QProxyStyle>
#include <vector>

class QMenuBar;
class QWidget;

namespace shtormal::ui {

// The menu's letters for Alt are underlined only while Alt is held, so that
// the menu bar looks the same as without them; where the style already hides
// them until Alt, it keeps its own way.  Given to the menu bar and each of
// its menus.
class MnemonicsWhileAltHeld : public QProxyStyle {
    Q_OBJECT

public:
    explicit MnemonicsWhileAltHeld(QObject* parent);

    // The menu bar and its menus take this style; they are repainted when
    // Alt goes down or up.
    void applyTo(QMenuBar& bar);
    bool altHeld() const { return altHeld_; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAltHeld(bool held);

    bool altHeld_ = false;
    std::vector<QPointer<QWidget>> shown_;
};

}  // namespace shtormal::ui
