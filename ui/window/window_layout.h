#pragma once

#include <QCoreApplication>
#include <QString>

// The game window's layout in dialog units, its texts and its menu.  The
// texts are Russian; windowText gives them in the interface language.  In
// the menu's texts "&" marks the letter that opens a menu or an item with
// Alt (or alone, in an open menu).
namespace shtormal::ui::window_layout {

inline QString windowText(const char* text) { return QCoreApplication::translate("shtormal::ui::window_layout", text); }

constexpr int CLIENT_CX = 402;
constexpr int CLIENT_CY = 239;
constexpr int FONT_POINTS = 8;
inline constexpr const char* CAPTION = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", " ИГРА   \"ШТОРМАЛЬ\"");

// A control's place in dialog units.
struct Place {
    int x, y, cx, cy;
};

constexpr Place START_BUTTON{349, 73, 46, 29};
constexpr Place EXIT_BUTTON{349, 134, 46, 29};
constexpr Place TITLE_LINE{42, 11, 254, 15};
constexpr Place FRAME_LINE{0, 0, 401, 1};
constexpr Place MESSAGE_LINE{19, 33, 299, 20};

inline constexpr const char* START_TEXT = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "Начало");
inline constexpr const char* EXIT_TEXT = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "Выход");

inline constexpr const char* MENU_FILE = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Файл");
inline constexpr const char* MENU_NEW_GAME = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Новая игра");
inline constexpr const char* MENU_SOUND = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Звук");
inline constexpr const char* MENU_EXIT = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "В&ыход");
inline constexpr const char* MENU_VIEW = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Просмотр");
inline constexpr const char* MENU_RECORDS = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Таблица рекордов");
inline constexpr const char* MENU_HELP = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Справка");
inline constexpr const char* MENU_RULES = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&Правила игры");
inline constexpr const char* MENU_ABOUT = QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "&О программе");

// The title line once the player has a name (ten spaces each side).
inline constexpr const char* TITLE_FORMAT =
    QT_TRANSLATE_NOOP("shtormal::ui::window_layout", "%1          против          Компьютера");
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
