// The foundation's static set-up hooks (unobserved-task error reporter, application-lifecycle observer, scene
// observer) register themselves when their code is linked. The executable calls this once before the engine boots so
// that the linker keeps them even when nothing else refers to them yet.
#pragma once

#include "foundation/Essentials.h"

namespace Kettlevane::Essentials {

void EnsureFoundationHooksLinked();

} // namespace Kettlevane::Essentials
