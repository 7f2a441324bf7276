/*
 * Resets the state as the window opens; each Start deals new fleets, the first after a welcome.
 */
#include "engine/start.h"

#include "engine/placement.h"
#include "engine/texts.h"

namespace shtormal {

void OnInitGame(Engine& e) {
    SetStartupValues(e.state);
    e.view.PlaySound(Cue::Startup);
}

void OnStart(Engine& e) {
    if (!e.state.started) {
        e.view.RunWelcome();
        e.state.started = true;
        e.view.ShowBoard();
    }
    // A level chosen mid-game waits for this next deal.
    e.level = e.chosenLevel;
    StartPlacement(e);
    e.view.ShowMessage(texts::PLACEMENT_HINT);
    e.view.ShowEmptyGrids();
    PlaceFleets(e);
}

}  // namespace shtormal
