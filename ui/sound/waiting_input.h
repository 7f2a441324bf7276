#pragma once

namespace shtormal {

// Drops the clicks and keys the window system has handed over and that are
// still waiting to be handled: made while a sound held the game, when the
// game was not listening, they must not start anything once it ends (a
// press of Start, a menu key, Esc).  Everything else waiting (paints, the
// window system's news, queued calls) is handled as usual.
void dropWaitingInput();

}  // namespace shtormal
