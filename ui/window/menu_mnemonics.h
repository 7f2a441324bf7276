#pragma once

#include <QObject>
#include <QPointer>
#include <QProxyStyle>
#include <vector>

class QKeyEvent;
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

// The menu's letters taken by the key that carries them as well as by the
// letter a key gives: with a Latin keyboard layout Alt and the key that
// carries «Ф» open «Файл», and in an open menu the key that carries «П» runs
// «Правила игры»; with a Russian layout the English menu's letters work the
// same way.  A key is known by its place on the keyboard (its scan code), on
// which the Russian and the Latin layout each put one letter.  Given to the
// menu bar; where the letter itself matches, the keys go their usual way.
class MnemonicsByKey : public QObject {
    Q_OBJECT

public:
    explicit MnemonicsByKey(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key again, with the letter of the other layout that one of the
    // menu's texts has as its letter, sent to that menu or the bar.
    bool passOn(QWidget& menu, const QKeyEvent& key, const QList<QAction*>& entries);

    QMenuBar& bar_;
};

}  // namespace shtormal::ui
