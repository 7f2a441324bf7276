#pragma once

#include "records/files/posix/native.h"

namespace shtormal::posix {

// Opens name relative to the folder descriptor (AT_FDCWD: the current
// folder) as OpenRegularFile does; followLink false refuses a link.
OpenedFile OpenRegularAt(int folder, const char* name, FileAccess access, bool followLink);

}  // namespace shtormal::posix
