// A tube drawn along a path, seen from the front: a ribbon as wide as the tube with rounded ends, shaded across its
// width as a lit round body (darker rim, a highlight towards the top) and edged by a thin dark outline. The ribbon
// lies in the plane of the path's points; its vertex colours carry the shading and the renderer's material the hue.
//
// TubeGenerator keeps such a mesh on its object (a MeshFilter next to the MeshRenderer that draws it) and rebuilds it
// after the frame's updates whenever its spline or size changed.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Spline.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace platform::render {

struct TubeMeshStyle {
    // Vertex rows across the width (at least 2; more round the ends and smooth the shading).
    int rows = 9;
    // Outline width as a fraction of the radius (0: none) and its brightness.
    float outline = 0.14f;
    float outlineShade = 0.32f;
};

// Fills `mesh` (a generated mesh: its vertices, triangles, colours and bounds) with the ribbon along `path`.
// Fewer than two distinct points or a radius that is not above 0 give an empty mesh.
void BuildTubeRibbon(Mesh& mesh, const std::vector<Vector3>& path, float radius, const TubeMeshStyle& style = {});

class TubeGenerator : public Component {
public:
    // The path is sampled into this many points along its length.
    int sampleCount = 24;
    // The tube's radius in world units.
    float size = 0.15f;
    TubeMeshStyle style;

    // The path in world space; copied.
    void SetSpline(const Spline& spline);
    const Spline& spline() const { return spline_; }
    // Rebuilds now (otherwise done in LateUpdate when something changed).
    void Rebuild();
    const Mesh* mesh() const { return mesh_.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Spline spline_;
    std::shared_ptr<Mesh> mesh_;
    bool dirty_ = true;
    float builtSize_ = -1;
    Vector3 builtPosition_;
};

} // namespace platform::render
