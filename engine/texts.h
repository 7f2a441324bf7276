/*
 * Holds the fixed wordings as constexpr pointers, inline so that every file including the header
 * shares one definition. Some are fragments meant to stand around a number: VICTORY_PREFIX ends in
 * spaces and each MOVES_ ending begins with them, so the number between needs no spacing of its
 * own.
 */
#pragma once

// The texts the game shows in its message line and boxes (UTF-8).
namespace shtormal::texts {

inline constexpr const char* PLACEMENT_HINT =
    "Выберите  расстановку  своих  кораблей,  нажимая  кнопку  <Начало>,  когда  комбинация  Вас  устроит  -  "
    "делайте  первый  выстрел !";
inline constexpr const char* GOOD_LUCK = " ЖЕЛАЕМ  УДАЧИ ! ";
inline constexpr const char* VICTORY_PREFIX = "ПОБЕДА!         Вы затратили на партию  -  ";
inline constexpr const char* MOVES_MANY = "  ходов !";  // 10, 15..20, 25..30 ...
inline constexpr const char* MOVES_ONE = "  ход !";     // 21, 31, ...
inline constexpr const char* MOVES_FEW = "  хода !";    // 22..24, 32..34, ...
inline constexpr const char* DEFEAT = "Увы, друг мой, Вы проиграли сражение !";
inline constexpr const char* CONTINUE_QUESTION = "Хотите продолжить?";
inline constexpr const char* CONTINUE_CAPTION = "Партия!";
inline constexpr const char* SCORE_PREFIX = "Счет партий: ";
inline constexpr const char* SCORE_SEPARATOR = "  :  ";

}  // namespace shtormal::texts
