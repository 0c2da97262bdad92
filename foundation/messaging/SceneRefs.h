// The board objects that game event records point at. They are declared here only: the records carry them as
// non-owning pointers that are valid while the record is being delivered; keep a handle, not the pointer, to hold
// on to one afterwards.
#pragma once

namespace gameplay {
class BoxComponent;
class CustomerComponent;
} // namespace gameplay

namespace platform {
class SceneObject;
} // namespace platform
