#include "shtormal_resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the registration function in the enclosing
// namespace, so it has to be used outside ours.
static void InitShtormalQrc() { Q_INIT_RESOURCE(shtormal); }

namespace shtormal {

void InitResources() { InitShtormalQrc(); }

}  // namespace shtormal
