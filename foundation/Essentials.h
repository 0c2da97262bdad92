// The foundation's namespace. `foundation::` is an alias of it, for code that prefers the layer's short name.
#pragma once

namespace Kettlevane::Essentials {}
namespace foundation = Kettlevane::Essentials;
