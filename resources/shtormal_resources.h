#pragma once

namespace shtormal {

// Registers the embedded pictures, icons and sounds (":/pictures/...",
// ":/icons/...", ":/sounds/...").  They live in a static library, whose
// registration the linker would otherwise drop; call once before the first
// use, e.g. at the start of main.  Calling it again does no harm.
void InitResources();

}  // namespace shtormal
