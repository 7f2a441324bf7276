#pragma once

namespace shtormal {

// The embedded pictures, icons and sounds (":/pictures/...", ":/icons/...",
// ":/sounds/...") are registered by themselves when a program that links
// shtormal_resources starts.  This registers them at once, for code that may
// run before that (other static initialisers); calling it again does no harm.
void InitResources();

}  // namespace shtormal
