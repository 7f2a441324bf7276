#pragma once

// The texts the game shows in its message line and boxes (UTF-8).
namespace shtormal::texts {

inline constexpr const char* kPlacementHint =
    "Выберите  расстановку  своих  кораблей,  нажимая  кнопку  <Начало>,  когда  комбинация  Вас  устроит  -  "
    "делайте  первый  выстрел !";
inline constexpr const char* kGoodLuck = " ЖЕЛАЕМ  УДАЧИ ! ";
inline constexpr const char* kVictoryPrefix = "ПОБЕДА!         Вы затратили на партию  -  ";
inline constexpr const char* kMovesMany = "  ходов !";  // 10, 15..20, 25..30 ...
inline constexpr const char* kMovesOne = "  ход !";     // 21, 31, ...
inline constexpr const char* kMovesFew = "  хода !";    // 22..24, 32..34, ...
inline constexpr const char* kDefeat = "Увы, друг мой, Вы проиграли сражение !";
inline constexpr const char* kContinueQuestion = "Хотите продолжить?";
inline constexpr const char* kContinueCaption = "Партия!";
inline constexpr const char* kScorePrefix = "Счет партий: ";
inline constexpr const char* kScoreSeparator = "  :  ";

inline constexpr const char* kVictorySound = "Aplodism.wav";
inline constexpr const char* kDefeatSound = "Sha.wav";
inline constexpr const char* kRunWonSound = "POBEDA.wav";
inline constexpr const char* kRunNotWonSound = "NICHYA.wav";

}  // namespace shtormal::texts
