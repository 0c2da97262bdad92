/*
 * Builds meshes and works out the box that encloses each one. Tube and FromVertices fill in the
 * shape data after construction, then call RecalculateBounds, which takes a box from BoundsOf and
 * raises the shared change count only when that box differs. Code that later edits path, radius or
 * vertices has to call RecalculateBounds itself, because bounds() returns the stored value.
 */
#include "platform/render/Mesh.h"

namespace platform::render {

const char* MeshKindName(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return "Box";
    case MeshKind::RoundedBox:
        return "RoundedBox";
    case MeshKind::Sphere:
        return "Sphere";
    case MeshKind::Cylinder:
        return "Cylinder";
    case MeshKind::Quad:
        return "Quad";
    case MeshKind::Tube:
        return "Tube";
    case MeshKind::Capsule:
        return "Capsule";
    case MeshKind::Generated:
        return "Generated";
    }
    return "Unknown";
}

Mesh::Mesh(MeshKind kind, std::string name) : kind_(kind), name_(std::move(name)) {
    if (name_.empty()) name_ = MeshKindName(kind);
    RecalculateBounds();
}

std::shared_ptr<Mesh> Mesh::Primitive(MeshKind kind) {
    return std::make_shared<Mesh>(kind);
}

std::shared_ptr<Mesh> Mesh::Tube(std::vector<Vector3> points, float r, bool isClosed) {
    auto mesh = std::make_shared<Mesh>(MeshKind::Tube);
    mesh->path = std::move(points);
    // The test is written as r > 0 so that a NaN radius becomes 0, just as a negative one does.
    mesh->radius = r > 0 ? r : 0.0f;
    mesh->closed = isClosed;
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::FromVertices(std::vector<Vector3> verts, std::vector<int> tris) {
    auto mesh = std::make_shared<Mesh>(MeshKind::Generated);
    mesh->vertices = std::move(verts);
    mesh->triangles = std::move(tris);
    mesh->RecalculateBounds();
    return mesh;
}

namespace {
Bounds BoundsOf(const Mesh& mesh) {
    switch (mesh.kind()) {
    case MeshKind::Cylinder:
    case MeshKind::Capsule:
        return Bounds({}, {1, 2, 1});
    case MeshKind::Quad:
        return Bounds({}, {1, 1, 0});
    case MeshKind::Tube:
    case MeshKind::Generated: {
        const auto& pts = mesh.kind() == MeshKind::Tube ? mesh.path : mesh.vertices;
        if (pts.empty()) return Bounds();
        // Starting from the first point, not the origin, keeps a distant mesh from getting a box
        // that reaches back to the origin.
        Bounds b(pts.front(), {});
        for (const Vector3& p : pts)
            b.Encapsulate(p);
        // The path is only the centre line, so the box is expanded by the diameter: 0.2 for a
        // radius of 0.1.
        if (mesh.kind() == MeshKind::Tube) b.Expand(mesh.radius * 2.0f);
        return b;
    }
    default:
        return Bounds({}, {1, 1, 1});
    }
}
} // namespace

void Mesh::RecalculateBounds() {
    const Bounds b = BoundsOf(*this);
    if (b == bounds_.value) return;
    bounds_.value = b;
    ++boundsChanges_;
}

} // namespace platform::render
