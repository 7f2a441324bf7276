#pragma once

// The new-record dialog's and the records view's captions and texts, and
// their lists' columns.
namespace shtormal::ui::records_layout {

// The two dialogs' list columns: title, pixels added to the title's width,
// and whether the column is centred.
inline constexpr const char* COLUMN_TITLES[3] = {"Номер", " Имя игрока ", "Результат"};
inline constexpr int COLUMN_EXTRA_WIDTH[3] = {20, 70, 20};
inline constexpr bool COLUMN_CENTRED[3] = {false, false, true};

inline constexpr const char* NEW_RECORD_CAPTION = "                  Таблица  рекордов";
inline constexpr const char* NEW_RECORD_CONGRATULATION = "Поздравляем !";
inline constexpr const char* NEW_RECORD_NOTE = "Ваш результат попал в таблицу рекордов !!!";
inline constexpr const char* RECORDS_VIEW_CAPTION = "                        Таблица  рекордов";

}  // namespace shtormal::ui::records_layout
