#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace shtormal::ui {

// F10 opens the menu bar's first menu with the keyboard focus in the bar, as
// a tap of Alt would leave it: from one menu to the next the focus stays
// there, so that a screen reader follows each highlighted item instead of
// falling back to the window between two menus.  Once the menus close the
// focus goes back where it was.
class MenuBarKeyboard : public QObject {
    Q_OBJECT

public:
    // Lives as long as the bar.
    explicit MenuBarKeyboard(QMenuBar& bar);

    void openFirstMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Once the event being handled is over.
    void handBackOnceClosed();
    void handBackIfClosed();

    QMenuBar& bar_;
    // Where the focus was before F10, until it is handed back.
    QPointer<QWidget> before_;
    bool checkPending_ = false;
};

}  // namespace shtormal::ui
