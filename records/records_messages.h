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
// the new-record dialog.
inline constexpr const char* IO_ERROR = "Ошибка чтения или записи файла таблицы рекордов!";

}  // namespace shtormal::records_text
