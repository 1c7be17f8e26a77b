#pragma once
// The curtain meshes of the fingerprint screen: a red curtain drawn over the mesh-transform view,
// either spread as a straight strip from its edge to a point, or gathered at its edge and pinched at
// a height, with a wave of depth across it.
#include "platform/gfx/Geometry.h"
#include "platform/ui/MeshTransformView.h"

namespace DemoTransforms {

// The left curtain for the point within a view of the size: with `byY` NO it spans from the left
// edge to the point's x; with YES it is gathered towards the left edge and pinched at the point's y.
ui::MeshTransform curtainMeshTransformAtPoint(gfx::Point point, gfx::Size boundsSize, bool byY);
// The right curtain, the mirror image: from the point's x to the right edge.
ui::MeshTransform rightCurtainMeshTransformAtPoint(gfx::Point point, gfx::Size boundsSize, bool byY);

}  // namespace DemoTransforms
