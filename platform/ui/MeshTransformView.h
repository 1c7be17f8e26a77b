#pragma once
// A view drawn through a mesh: a grid of vertices over the unit square, each mapped to a target
// point with a depth, lit by a diffuse light factor and seen through a supplementary 3-D transform.
// Subviews go into contentView(). A mesh set inside a view animation is recorded as an animated
// change of "meshTransform" and the presentation mesh moves from the old mesh to the new one over
// the animation's time.
//
// Rendering here is a stand-in: the content is shown clipped to the horizontal extent of the mesh's
// targets (a curtain gathered to a strip shows as that strip); depth, light and the 3-D transform are
// kept for inspection only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Transform3D.h"
#include "platform/ui/View.h"

namespace ui {

// Target of a vertex: x and y in unit coordinates of the view, z a depth (single precision, as the
// mesh stores it).
struct MeshPoint3D {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const MeshPoint3D&, const MeshPoint3D&) = default;
};

struct MeshVertex {
  gfx::Point from;  // where the vertex sits on the content, unit coordinates
  MeshPoint3D to;   // where it is drawn
  friend bool operator==(const MeshVertex&, const MeshVertex&) = default;
};

class MeshTransform {
 public:
  // A grid of rows × columns cells ((rows + 1) × (columns + 1) vertices, row by row from the top)
  // whose targets equal their sources at depth 0.
  static MeshTransform identityMeshTransform(size_t rows, size_t columns);

  size_t rows() const { return rows_; }
  size_t columns() const { return columns_; }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  // The vertex of row r and column c (0-based, up to rows and columns inclusive).
  const MeshVertex& vertexAt(size_t row, size_t column) const { return vertices_[row * (columns_ + 1) + column]; }

  // Replaces every vertex's target by what the function makes of the vertex.
  void mapVertices(const std::function<MeshPoint3D(const MeshVertex&)>& map);
  // Target by target between this mesh and another of the same grid (t 0...1); a different grid jumps.
  MeshTransform interpolated(const MeshTransform& to, double t) const;
  // Smallest and largest target x.
  std::pair<double, double> horizontalExtent() const;

  friend bool operator==(const MeshTransform&, const MeshTransform&) = default;

 private:
  size_t rows_ = 0;
  size_t columns_ = 0;
  std::vector<MeshVertex> vertices_;
};

class MeshTransformView : public View {
 public:
  MeshTransformView();
  explicit MeshTransformView(const gfx::Rect& frame);
  static std::shared_ptr<MeshTransformView> make(const gfx::Rect& frame);

  // Where subviews of the content go; it fills the view.
  const std::shared_ptr<View>& contentView() const { return contentView_; }

  const MeshTransform& meshTransform() const { return mesh_; }
  void setMeshTransform(const MeshTransform& mesh);
  // The mesh as it is shown now: between the previous and the current mesh while an animation that
  // set it runs, else the current one.
  MeshTransform presentationMeshTransform() const;

  double diffuseLightFactor() const { return diffuseLightFactor_; }
  void setDiffuseLightFactor(double factor) { diffuseLightFactor_ = factor; setNeedsDisplay(); }
  const Transform3D& supplementaryTransform() const { return supplementaryTransform_; }
  void setSupplementaryTransform(const Transform3D& transform) { supplementaryTransform_ = transform; setNeedsDisplay(); }

  void layoutSubviews() override;
  std::string debugDetails() const override;

 private:
  void init();
  void placeContent();

  std::shared_ptr<View> clipView_;
  std::shared_ptr<View> contentView_;
  MeshTransform mesh_;
  MeshTransform previousMesh_;
  bool hasMesh_ = false;
  double diffuseLightFactor_ = 1;
  Transform3D supplementaryTransform_;
};

}  // namespace ui
