/*
 * Holds a mesh of vertices in unit coordinates and a view that animates between meshes through the
 * shared Animator. The Animator only times a progress value from 0 to 1, while the view keeps the
 * old and new meshes and blends them in presentationMeshTransform. placeContent sizes a clipping
 * subview to the horizontal span of the mesh's targets, and shifts the content view inside it so
 * the content stays in place.
 */
#include "platform/ui/MeshTransformView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/Clock.h"
#include "platform/ui/Animator.h"

namespace ui {

namespace {
constexpr const char* kMeshProperty = "meshTransform";
}

MeshTransform MeshTransform::identityMeshTransform(size_t rows, size_t columns) {
  MeshTransform mesh;
  mesh.rows_ = rows;
  mesh.columns_ = columns;
  // Vertices are stored row by row, (rows + 1) × (columns + 1) of them. For example, 1 row and 2
  // columns give 6 vertices with x at 0, 0.5 and 1.
  mesh.vertices_.reserve((rows + 1) * (columns + 1));
  for (size_t r = 0; r <= rows; ++r) {
    for (size_t c = 0; c <= columns; ++c) {
      // Zero columns or rows put every vertex at 0 on that axis, which avoids dividing by zero.
      const float x = columns ? static_cast<float>(c) / static_cast<float>(columns) : 0.f;
      const float y = rows ? static_cast<float>(r) / static_cast<float>(rows) : 0.f;
      mesh.vertices_.push_back({{x, y}, {x, y, 0.f}});
    }
  }
  return mesh;
}

void MeshTransform::mapVertices(const std::function<MeshPoint3D(const MeshVertex&)>& map) {
  // Only each vertex's target moves; its source point stays as built.
  for (auto& vertex : vertices_) vertex.to = map(vertex);
}

MeshTransform MeshTransform::interpolated(const MeshTransform& to, double t) const {
  // Meshes of different shapes cannot be blended vertex by vertex, so the result jumps: this mesh
  // until t reaches 1, then the target.
  if (to.vertices_.size() != vertices_.size() || to.rows_ != rows_) return t < 1 ? *this : to;
  // The copy takes its shape and source points from the target, and only the target positions are
  // blended.
  MeshTransform result = to;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const auto& a = vertices_[i].to;
    const auto& b = to.vertices_[i].to;
    result.vertices_[i].to = {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t),
                              static_cast<float>(a.z + (b.z - a.z) * t)};
  }
  return result;
}

std::pair<double, double> MeshTransform::horizontalExtent() const {
  // An empty mesh reports the full unit span.
  if (vertices_.empty()) return {0, 1};
  double low = vertices_.front().to.x;
  double high = low;
  for (const auto& v : vertices_) {
    low = std::min<double>(low, v.to.x);
    high = std::max<double>(high, v.to.x);
  }
  return {low, high};
}

MeshTransformView::MeshTransformView() : MeshTransformView(gfx::Rect{}) {}

MeshTransformView::MeshTransformView(const gfx::Rect& frame) : View(frame) { init(); }

std::shared_ptr<MeshTransformView> MeshTransformView::make(const gfx::Rect& frame) {
  return std::make_shared<MeshTransformView>(frame);
}

void MeshTransformView::init() {
  const gfx::Rect content{0, 0, bounds().size.width, bounds().size.height};
  clipView_ = std::make_shared<View>(content);
  // The clip view cuts the content to the mesh's span. It takes no touches, and so it also passes
  // none on to the content view beneath it.
  clipView_->setClipsToBounds(true);
  clipView_->setUserInteractionEnabled(false);
  contentView_ = std::make_shared<View>(content);
  clipView_->addSubview(contentView_);
  addSubview(clipView_);
}

void MeshTransformView::setMeshTransform(const MeshTransform& mesh) {
  // A change made mid-animation starts from the mesh shown now. The first mesh has nothing to
  // start from, so it starts from itself.
  previousMesh_ = hasMesh_ ? presentationMeshTransform() : mesh;
  hasMesh_ = true;
  if (Animator::shared().isCapturing()) {
    // The mesh is no animation value of its own; the change is recorded as progress 0 -> 1 and the
    // two meshes are kept here.
    Animator::shared().record(*this, kMeshProperty, 0.0, 1.0);
  } else {
    // Outside an animation block, the previous and new meshes are the same, so the change shows at
    // once.
    previousMesh_ = mesh;
  }
  mesh_ = mesh;
  placeContent();
  setNeedsDisplay();
}

MeshTransform MeshTransformView::presentationMeshTransform() const {
  auto animation = Animator::shared().lastAnimationOf(this, kMeshProperty);
  // A finished, instant or missing animation shows the set mesh.
  if (!animation || animation->done || animation->duration <= 0) return mesh_;
  const double elapsed = base::Clock::shared().now() - animation->startTime;
  const double t = std::clamp(elapsed / animation->duration, 0.0, 1.0);
  return previousMesh_.interpolated(mesh_, t);
}

void MeshTransformView::layoutSubviews() {
  View::layoutSubviews();
  placeContent();
}

void MeshTransformView::placeContent() {
  // Before init has built the subviews there is nothing to place.
  if (!clipView_) return;
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  auto [low, high] = hasMesh_ ? mesh_.horizontalExtent() : std::pair<double, double>{0, 1};
  low = std::clamp(low, 0.0, 1.0);
  // Both ends are clamped to the unit range, and high never falls below low, so the clip width is
  // never negative.
  high = std::clamp(high, low, 1.0);
  clipView_->setFrame({low * width, 0, (high - low) * width, height});
  // The offset cancels the clip view's origin. For example, width 200 and a span of 0.25…0.75 give
  // a clip frame at 50, 100 wide, with the content at −50, so the content keeps its place in the
  // view's own coordinates.
  contentView_->setFrame({-low * width, 0, width, height});
}

std::string MeshTransformView::debugDetails() const {
  const auto [low, high] = mesh_.horizontalExtent();
  char text[96];
  // snprintf cuts off any output longer than the buffer instead of writing past its end.
  std::snprintf(text, sizeof text, "mesh=%zux%zu x=%.3f...%.3f light=%.2f", mesh_.rows(), mesh_.columns(), low, high,
                diffuseLightFactor_);
  return text;
}

}  // namespace ui
