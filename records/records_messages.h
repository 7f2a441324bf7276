#pragma once

// The records table's message texts (UTF-8).  "\n" is a line break inside
// the box.  The one-word differences between the callers are intended.
namespace shtormal::records_text {

// Open failure at the end of a won game.
inline constexpr const char* OPEN_FAILED_SHORT = "Не удается открыть файл таблицы рекордов!";
// Open failure in the new-record dialog and the records view.
inline constexpr const char* OPEN_FAILED =
    "Не удается открыть файл таблицы рекордов.\nВозможна таблица повреждена или удалена!";
// Read failure at the end of a won game ("Возможно").
inline constexpr const char* READ_FAILED_QUALIFICATION =
    "Не удается прочитать файл таблицы рекордов.\nВозможно таблица повреждена или удалена!";
// Read failure in the new-record dialog and the records view ("Возможна").
inline constexpr const char* READ_FAILED =
    "Не удается прочитать файл таблицы рекордов.\nВозможна таблица повреждена или удалена!";
inline constexpr const char* DAMAGED = "Повреждена таблица рекордов.\nОна будет обнулена!";
// Any input or output error of the file layer while the records view starts.
inline constexpr const char* VIEW_ERROR = "Error";
// An input or output error of the file layer at the end of a won game or in
// the new-record dialog (the table keeps what it held).
inline constexpr const char* IO_ERROR =
    "Ошибка ввода-вывода в файле таблицы рекордов.\nТаблица не изменена.";

// The two dialogs' list columns: title, pixels added to the title's width,
// and whether the column is centred.
inline constexpr const char* COLUMN_TITLES[3] = {"Номер", " Имя игрока ", "Результат"};
inline constexpr int COLUMN_EXTRA_WIDTH[3] = {20, 70, 20};
inline constexpr bool COLUMN_CENTRED[3] = {false, false, true};

inline constexpr const char* NEW_RECORD_CAPTION = "                  Таблица  рекордов";
inline constexpr const char* NEW_RECORD_CONGRATULATION = "Поздравляем !";
inline constexpr const char* NEW_RECORD_NOTE = "Ваш результат попал в таблицу рекордов !!!";
inline constexpr const char* RECORDS_VIEW_CAPTION = "                        Таблица  рекордов";

}  // namespace shtormal::records_text
