#pragma once

// The game window's layout in dialog units, its texts and its menu.
namespace shtormal::ui::window_layout {

constexpr int CLIENT_CX = 402;
constexpr int CLIENT_CY = 239;
constexpr int FONT_POINTS = 8;
inline constexpr const char* CAPTION = " ИГРА   \"ШТОРМАЛЬ\"";

// A control's place in dialog units.
struct Place {
    int x, y, cx, cy;
};

constexpr Place START_BUTTON{349, 73, 46, 29};
constexpr Place EXIT_BUTTON{349, 134, 46, 29};
constexpr Place TITLE_LINE{42, 11, 254, 15};
constexpr Place FRAME_LINE{0, 0, 401, 1};
constexpr Place MESSAGE_LINE{19, 33, 299, 20};

inline constexpr const char* START_TEXT = "Начало";
inline constexpr const char* EXIT_TEXT = "Выход";

inline constexpr const char* MENU_FILE = "Файл";
inline constexpr const char* MENU_NEW_GAME = "Новая игра";
inline constexpr const char* MENU_EXIT = "Выход";
inline constexpr const char* MENU_VIEW = "Просмотр";
inline constexpr const char* MENU_RECORDS = "Таблица рекордов";
inline constexpr const char* MENU_HELP = "Справка";
inline constexpr const char* MENU_ABOUT = "О программе";

// The title line once the player has a name (ten spaces each side).
inline constexpr const char* TITLE_FORMAT = "%1          против          Компьютера";
// From this width in pixels on, the client area is wide: the grids take
// the wide layout, the title line the taller font, and the background
// picture leaves the wider strip for the buttons.
constexpr int WIDE_CLIENT_WIDTH = 750;
// From this width in pixels on, the area right of the grids' left margin
// is wide and the grids take the larger cells.
constexpr int WIDE_GRID_AREA_WIDTH = 750;
// The title line's character cell in pixels, by the client area's width.
constexpr int TITLE_CELL_HEIGHT = 16;
constexpr int TITLE_CELL_HEIGHT_WIDE = 17;
// The strip on the right of the background picture, where the buttons
// stand, in pixels, by the client area's width.
constexpr int BUTTON_STRIP_WIDTH = 88;
constexpr int BUTTON_STRIP_WIDTH_WIDE = 115;

}  // namespace shtormal::ui::window_layout
