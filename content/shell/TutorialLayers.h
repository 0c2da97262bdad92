// The tutorial layers of the game screen: the booster buttons marked as tutorial targets, and the layer that brings
// the taught booster in front of a dimmed screen with a pointing hand and its hint.
#pragma once

#include "content/gameplay/GameScreenLayout.h"

namespace content::shell {

// Path: "GameCanvas/Tutorials/Booster/<Dim|Foreground|Hand|Hint>".
void BuildBoosterTutorial(const content::gameplay::GameScreenRefs& screen);

} // namespace content::shell
