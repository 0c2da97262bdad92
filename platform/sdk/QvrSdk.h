// The advertisement network's plugin as the game reaches it: the static QvrSdk facade and the recording stand-in
// tests install.
#pragma once

#include "platform/sdk/detail/QvrSdk.h"
