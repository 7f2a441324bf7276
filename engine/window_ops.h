#pragma once

#include <string>

#include "grid_layout.h"

// The only way the engine reaches the screen, the controls, the sound and the
// records table.  The game window implements it with Qt; the trace tool and
// the tests implement it headlessly.  Texts are UTF-8.
namespace shtormal {

constexpr int START_BUTTON_ID = 1000;
constexpr int WAVE_SHIP_LOST = 157;
constexpr int WAVE_STARTUP = 167;

constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class WindowOps {
public:
    virtual ~WindowOps() = default;

    // Layout values of the grids as last computed by DrawEmptyGrids.
    virtual const GridLayout& Layout() const = 0;

    virtual void DrawEmptyGrids() = 0;
    virtual void DrawShipCell(int gridLeft, int gridTop, int cell) = 0;
    virtual void DrawHitMark(int gridLeft, int gridTop, int cell) = 0;
    virtual void DrawMissMark(int gridLeft, int gridTop, int cell) = 0;

    // messageText of the message line; shown by the next UpdateData.
    virtual void SetMessageText(const std::string& text) = 0;
    // Transfer the texts to the controls (UpdateData(false)).
    virtual void UpdateData() = 0;
    virtual void ShowMessageLine() = 0;
    virtual void EnableStartButton(bool enable) = 0;
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    virtual void UpdateWindow() = 0;

    virtual void PlayWaveResource(int id) = 0;
    virtual void PlayFileSound(const std::string& name) = 0;

    virtual void CheckNewRecord() = 0;

    // The Start button's handler, as the end of a game and the new-game
    // command call it.
    virtual void OnStart() = 0;
    // The one-time steps of the first Start of a run: the welcome dialog,
    // the title font and the name list.
    virtual void RunWelcome() = 0;
    // After started = 1 at the first Start: release the background picture
    // and redraw the window.
    virtual void ShowBoard() = 0;
};

}  // namespace shtormal
