// The interface's one palette: every screen, window and the game screen over the board take their colours here.
#pragma once

#include "platform/math/Color.h"

namespace content::palette {

// The screens' ground and the ink of text on light panels.
inline const platform::Color kBackground{0.10f, 0.11f, 0.16f, 1};
// Dark panels and bars on the ground.
inline const platform::Color kPanel{0.18f, 0.20f, 0.28f, 1};
// The light panels of the windows shown over the board.
inline const platform::Color kPanelLight{0.96f, 0.93f, 0.86f, 1};
// The backdrop dimming what lies under a window.
inline const platform::Color kDim{0, 0, 0, 0.6f};
inline const platform::Color kAccent{0.98f, 0.75f, 0.18f, 1};
inline const platform::Color kText{0.95f, 0.95f, 0.97f, 1};
inline const platform::Color kAccentBlue{0.22f, 0.50f, 0.92f, 1};
inline const platform::Color kRed{0.90f, 0.28f, 0.30f, 1};
inline const platform::Color kPurple{0.58f, 0.30f, 0.85f, 1};
inline const platform::Color kFlame{1.0f, 0.45f, 0.12f, 1};
inline const platform::Color kGreen{0.25f, 0.72f, 0.38f, 1};

} // namespace content::palette
