/*
 * Builds a dialog of two text blocks above an OK button, entirely in its constructor. The places
 * are given in dialog units through du, so setUpDialog has to run first.
 */
#include "ui/dialogs/rules_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/dialog_units.h"

namespace shtormal::ui {

RulesDialog::RulesDialog(QWidget* parent) : QDialog(parent) {
    const DialogUnits du = setUpDialog(*this, tr("Правила игры"), 8, 260, 226);

    // The tr() source text is also the key of its translation, so any rewording here needs the
    // translations updated, or the text shows untranslated. The block starts at 8 and is 112 high,
    // ending at 120, just above the keys at 124.
    rules_ = makeText(*this,
                      tr("У Вас и у компьютера по десять кораблей на поле 10×10: один четырёхпалубный, два "
                         "трёхпалубных, три двухпалубных и четыре однопалубных. Корабли не касаются друг друга, "
                         "даже углами.\n\n"
                         "Нажимайте «Начало», пока расстановка Ваших кораблей не понравится, и стреляйте по полю "
                         "компьютера. Попав, Вы стреляете снова, промахнувшись, отдаёте ход компьютеру. Побеждает "
                         "тот, кто первым потопит все корабли противника.\n\n"
                         "Результат победы — число промахов плюс 10: чем меньше, тем лучше. Девять лучших "
                         "результатов хранит таблица рекордов."),
                      du.rect(10, 8, 240, 112), Qt::AlignLeft);
    keys_ = makeText(*this,
                     tr("Клавиши:\n"
                        "Tab — к полю компьютера и к кнопкам\n"
                        "Стрелки, Home, End — выбор клетки\n"
                        "Пробел или Enter — выстрел\n"
                        "Ctrl+N — новая игра, Ctrl+Q — выход\n"
                        "F1 — правила, F10 или Alt и буква — меню"),
                     du.rect(10, 124, 240, 74), Qt::AlignLeft);
    // Centred: 105 + 50 + 105 makes the dialog's width of 260. Its lower edge is at 218 of 226.
    ok_ = makeOkButton(*this, du.rect(105, 204, 50, 14));
}

}  // namespace shtormal::ui
