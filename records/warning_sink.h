#pragma once

#include <string>

namespace shtormal {

// Where the game's files report a failure that the player is not told of,
// because what they were shown still holds: a change that is in place but
// could not be made durable.  The window writes it to the program's log,
// the trace tool to standard error.
class WarningSink {
public:
    virtual ~WarningSink() = default;
    virtual void LogWarning(const std::string& text) = 0;
};

}  // namespace shtormal
