#include "start.h"

#include "placement.h"
#include "texts.h"

namespace shtormal {

void OnInitGame(Engine& e) {
    SetStartupValues(e.state);
    e.window.PlayWaveResource(WAVE_STARTUP);
}

void OnStart(Engine& e) {
    if (e.state.started < 1) {
        e.window.RunWelcome();
        e.state.started = 1;
        e.window.ShowBoard();
    }
    StartPlacement(e);
    e.window.ShowMessageLine();
    e.window.SetMessageText(texts::kPlacementHint);
    e.window.UpdateData();
    e.window.DrawEmptyGrids();
    PlaceFleets(e);
}

}  // namespace shtormal
