#pragma once

#include <QString>

// The game window's layout in dialog units, its controls and its menu.
namespace shtormal::main_window {

constexpr int IDD_GAME = 102;
constexpr int CLIENT_CX = 402;
constexpr int CLIENT_CY = 239;
inline const char* const kCaption = " ИГРА   \"ШТОРМАЛЬ\"";
inline const char* const kFontFace = "MS Sans Serif";
constexpr int FONT_POINTS = 8;

struct ControlPlace {
    int id;
    int x, y, cx, cy;
};

constexpr int IDC_START = 1000;
constexpr int IDC_EXIT = 2;  // the cancel command
constexpr int IDC_TITLE = 1005;
constexpr int IDC_MESSAGE = 1003;

constexpr ControlPlace kStartButton{IDC_START, 349, 73, 46, 29};
constexpr ControlPlace kExitButton{IDC_EXIT, 349, 134, 46, 29};
constexpr ControlPlace kTitleLine{IDC_TITLE, 42, 11, 254, 15};
constexpr ControlPlace kFrameLine{-1, 0, 0, 401, 1};
constexpr ControlPlace kMessageLine{IDC_MESSAGE, 19, 33, 299, 20};

inline const char* const kStartText = "Начало";
inline const char* const kExitText = "Выход";

// Menu 163.
constexpr int ID_FILE_NEW = 57601;
constexpr int ID_APP_EXIT = 32773;
constexpr int ID_APP_ABOUT = 32774;
constexpr int ID_VIEW_RECORDS = 32775;

inline const char* const kMenuFile = "Файл";
inline const char* const kMenuNewGame = "Новая игра";
inline const char* const kMenuExit = "Выход";
inline const char* const kMenuView = "Просмотр";
inline const char* const kMenuRecords = "Таблица рекордов";
inline const char* const kMenuHelp = "Справка";
inline const char* const kMenuAbout = "О программе";

// The title line once the player has a name (ten spaces each side).
inline const char* const kTitleFormat = "%1          против          Компьютера";
constexpr int TITLE_MAX_CHARS = 16;

}  // namespace shtormal::main_window
