// An empty 600 x 400 dialog and nothing else: what any Qt program pays to
// put a window on screen, for comparison with the game window.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("bare-dialog");
    dialog.resize(600, 400);
    return dialog.exec();
}
