/*
 * Tells cheating from all other endings by a fixed list of reasons; protocol breaches such as
 * ShotOutOfTurn or Flood fall outside it.
 */
#include "network/ending.h"

namespace shtormal::network {

bool IsCheat(EndReason reason) {
    switch (reason) {
        case EndReason::FalseMiss:
        case EndReason::FalseHit:
        case EndReason::FalseSinking:
        case EndReason::MissedSinking:
        case EndReason::NoOpening:
        case EndReason::FleetMoved:
        case EndReason::IllegalFleet:
        case EndReason::CopiedCommitment:
        case EndReason::FirstMoveMismatch: return true;
        // A reason missing from the list above counts as no cheat.
        default: return false;
    }
}

}  // namespace shtormal::network
