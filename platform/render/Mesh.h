// The shape a mesh renderer draws. Primitives are unit sized around the origin (boxes, spheres and quads fit the
// unit cube; cylinders and capsules are one wide and two high); a tube is a path with a radius; a generated mesh
// carries its own vertices and triangles.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/math/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {

enum class MeshKind : std::uint8_t { Box, RoundedBox, Sphere, Cylinder, Quad, Tube, Capsule, Generated };

const char* MeshKindName(MeshKind kind);

class Mesh {
public:
    explicit Mesh(MeshKind kind = MeshKind::Box, std::string name = {});

    static std::shared_ptr<Mesh> Primitive(MeshKind kind);
    // A tube along `path` (at least two points) of the given radius; fewer points give an empty tube.
    static std::shared_ptr<Mesh> Tube(std::vector<Vector3> path, float radius, bool closed = false);
    // Triangles index `vertices`; triangles naming a missing vertex are dropped when drawn.
    static std::shared_ptr<Mesh> FromVertices(std::vector<Vector3> vertices, std::vector<int> triangles);

    MeshKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    Bounds bounds() const { return bounds_.value; }
    void RecalculateBounds();
    // A process-wide count of bounds changes, of any mesh: while it stands, every mesh has the bounds it had.
    static std::uint64_t BoundsChangeCount() { return boundsChanges_; }

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors; // optional, one per vertex
    // Tube data.
    std::vector<Vector3> path;
    float radius = 0.1f;
    bool closed = false;
    // Corner radius of a rounded box as a fraction of its smaller side.
    float cornerRadius = 0.25f;

private:
    MeshKind kind_;
    std::string name_;
    static inline std::uint64_t boundsChanges_ = 0;
    // A mesh copied over another one changes its bounds too.
    struct KeptBounds {
        Bounds value;
        KeptBounds() = default;
        KeptBounds(const KeptBounds&) = default;
        KeptBounds& operator=(const KeptBounds& other) {
            value = other.value;
            ++boundsChanges_;
            return *this;
        }
    };
    KeptBounds bounds_;
};

} // namespace platform::render
