/*
 * Draws the round download button's face in four states. changeWithProgress and each make…Status
 * setter store viewType (and, for changeWithProgress, the progress) and call redraw. redraw swaps
 * in a single image view for the normal and finished states and asks for a display. draw then
 * paints only the paused and downloading states: a progress ring with two pause bars or a stop
 * square.
 */
#include "features/shared/VQFileDownloadProgressView.h"

#include <algorithm>
#include <numbers>

#include "core/ui/theme/VQColor.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/ImageView.h"

// With no frame given, the face is kSide square at the origin.
VQFileDownloadProgressView::VQFileDownloadProgressView() : VQFileDownloadProgressView(gfx::Rect{0, 0, kSide, kSide}) {}

VQFileDownloadProgressView::VQFileDownloadProgressView(const gfx::Rect& frame) : ui::View(frame) {
  setBackgroundColor(gfx::Color::clearColor());
  // Builds the initial kNormal face.
  redraw();
}

void VQFileDownloadProgressView::changeWithProgress(double value) {
  // Out-of-range values are pinned: 1.3 shows as a full ring, -0.2 as an empty one. Any progress
  // report also switches to the downloading face, so reports after a pause bring the stop square
  // back.
  progress = std::clamp(value, 0.0, 1.0);
  viewType = kDownloading;
  redraw();
}

void VQFileDownloadProgressView::makeNormalStatus() {
  viewType = kNormal;
  redraw();
}

void VQFileDownloadProgressView::makePauseStatus() {
  viewType = kPaused;
  redraw();
}

void VQFileDownloadProgressView::makeDownloadingStatus() {
  viewType = kDownloading;
  redraw();
}

void VQFileDownloadProgressView::makeFinishStatus() {
  viewType = kFinished;
  redraw();
}

void VQFileDownloadProgressView::redraw() {
  // The loop runs over a copy of the subview list, so it removes every image view left by the
  // previous state. At most one image view is shown at a time; the two image-view fields still
  // point at the last ones made.
  auto children = subviews();
  for (auto& child : children) child->removeFromSuperview();
  if (viewType == kNormal || viewType == kFinished) {
    auto imageView = std::make_shared<ui::ImageView>(bounds());
    imageView->setImageNamed(viewType == kNormal ? "通用_下载前" : "通用_下载完成");
    addSubview(imageView);
    (viewType == kNormal ? normalImageView : finishImageView) = imageView;
  }
  setNeedsDisplay();
}

void VQFileDownloadProgressView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  if (viewType != kPaused && viewType != kDownloading) return;
  const double w = bounds().width();
  const double h = bounds().height();
  const gfx::Point centre{w / 2, h / 2};
  // The ring: a theme-coloured sector from twelve o'clock clockwise to the progress, covered by a
  // white disc one point smaller, leaving a 1-point arc.
  const double start = -std::numbers::pi / 2;
  // Progress is turned into degrees measured from twelve o'clock, then into radians. For example,
  // 0.25 gives (90 − 90)° = 0, a quarter turn past start; 1.0 gives 270°, a full turn.
  const double end = (360 * progress - 90) * std::numbers::pi / 180;
  context.setFillColor(VQColor::themeColor());
  // At zero progress no sector is drawn, so only the white disc and the mark appear.
  if (progress > 0) {
    gfx::Path sector;
    sector.moveTo(centre).addArc(centre, w / 2, start, end, true).close();
    context.fillPath(sector);
  }
  context.setFillColor(gfx::Color::whiteColor());
  // The disc's radius is w/2 − 1, so for 18 points it is a 16-point disc at (1, 1). Width is used
  // for both sides, which fits the square face.
  context.fillEllipse(gfx::Rect{centre.x - (w / 2 - 1), centre.y - (w / 2 - 1), w - 2, w - 2});
  context.setFillColor(VQColor::themeColor());
  if (viewType == kPaused) {
    // Two 2×8 bars with a 2-point gap centred on w/2. For 18 points they sit at x 6 and x 10, y 5.
    context.fillRect(gfx::Rect{w / 2 - 3, (h - 8) / 2, 2, 8});
    context.fillRect(gfx::Rect{w / 2 + 1, (h - 8) / 2, 2, 8});
  } else {
    // A 6×6 square centred using the width on both axes; for 18 points it sits at (6, 6).
    context.fillRect(gfx::Rect{(w - 6) / 2, (w - 6) / 2, 6, 6});
  }
}
