// The templates and procedural looks of the board's box spawners and gates: the side tunnel (a dark chute with its
// mouth toward the cell it feeds), the centre tunnel (a round hole in a cell), the gift box (a wrapped present), the
// elevator (a hazard-striped frame around its cells with a door under them) and the multiplier gate (a glowing bar
// with its factor). Each shows how many boxes it still holds.
#pragma once

namespace content::gameplay {

// Registers the builder's spawner and gate templates with the board's mechanics (before the builder's defaults).
void RegisterSpawnerTemplates();

} // namespace content::gameplay
