#include "player_name_check.h"

namespace shtormal {

NameCheck CheckPlayerName(const std::string&) { return {}; }

}  // namespace shtormal
