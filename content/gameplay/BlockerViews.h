// The board's group blockers as the game shows them: pins (a steel rod over the boxes it holds, its red head on the
// box it pins) and key locks and locked chains (a chain of links over the boxes with a padlock in the middle), with
// the golden key on a key box. Each template carries the board's lock component and its controller; the views
// follow the controllers' moments: a pin slides out and fades, a chain falls away when its key arrives.
#pragma once

namespace content::gameplay {

// Registers the blocker templates under the level builder's names (before the builder's plain defaults) and the
// chain-key record's builder.
void RegisterBlockerTemplates();

} // namespace content::gameplay
