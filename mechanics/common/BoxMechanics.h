// Hooks the box mechanics into the board: the live conditions the box builds from toggle records and for its ice.
// Safe to call more than once.
#pragma once

namespace mechanics {

void RegisterBoxMechanics();

} // namespace mechanics
