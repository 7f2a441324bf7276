#pragma once

#include "records/files/file_faults.h"

// Inside the file library: each platform's calls count themselves against
// the tests' fault plan through here, so that the plan is kept in one place.
namespace shtormal::file_faults {

struct CountedCall {
    Plan plan;            // the plan as it stands at this call
    bool chosen = false;  // this is the call the plan names
};

// False at once while no plan is set, so that the game pays one load a call.
bool AnyPlan();
CountedCall CountCall();

}  // namespace shtormal::file_faults
