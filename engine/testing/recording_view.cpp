/*
 * Turns the game's calls into text on one stream, so the order of lines is the order of calls.
 * Seeds join the same trace when the random source shares that stream.
 */
#include "engine/testing/recording_view.h"

namespace shtormal::testing {

void TracedRandom::Seed(std::uint32_t seed) {
    out_ << "seed " << seed << '\n';
    crt_.Seed(seed);
}

void RecordingView::ShowEmptyGrids() { out_ << "grids\n"; }

void RecordingView::CellChanged(Side grid, int cell, CellShows shows) {
    const char* side = grid == Side::Player ? "player" : "computer";
    // A shot outranks the ship: a hit on the player's cell 20 prints "hit player 20" and returns
    // before the ship is looked at.
    switch (shows.shot) {
        case Shot::Hit: out_ << "hit " << side << ' ' << cell << '\n'; return;
        case Shot::Miss: out_ << "miss " << side << ' ' << cell << '\n'; return;
        case Shot::None: break;
    }
    // A cell a ship has left: the player has moved one of their own.
    out_ << (shows.ship ? "ship " : "empty ") << cell << '\n';
}

void RecordingView::ShowMessage(const std::string& text) {
    messageText_ = text;
    out_ << "message " << messageText_ << '\n';
}

void RecordingView::EnableStart(bool enable) {
    startEnabled_ = enable;
    out_ << "start-button " << (enable ? "on" : "off") << '\n';
}

bool RecordingView::AskToContinue() {
    // The emptiness test must come first, since front() on an empty deque is undefined.
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    out_ << "question\nanswer " << (yes ? "yes" : "no") << '\n';
    return yes;
}

void RecordingView::UpdateWindow() { out_ << "update-window\n"; }

void RecordingView::PlaySound(Cue cue) {
    // The built-in sounds keep the numbers they have always been traced by.
    switch (cue) {
        case Cue::Startup: out_ << "wave 167\n"; return;
        case Cue::ShipLost: out_ << "wave 157\n"; return;
        default: out_ << "sound " << CueFileName(cue) << '\n'; return;
    }
}

void RecordingView::GameWon(int result) {
    out_ << "records " << result << '\n';
    // Called after the line is written, so anything it prints follows; calling an empty
    // std::function would throw.
    if (onGameWon) onGameWon(result);
}

}  // namespace shtormal::testing
