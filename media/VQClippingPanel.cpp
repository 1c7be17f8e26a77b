/*
 * A crop panel that keeps a crop rectangle in its own coordinates, drawn by a grid subview. Four
 * corner circles live in the panel's superview and are centred on the rectangle's corners, which
 * are converted to superview coordinates. Dragging inside the rectangle moves it. Dragging a
 * circle moves that corner while the opposite corner stays fixed, along the ratio's diagonal when
 * a ratio is set. Every change goes through setClippingRect, which keeps the stored rectangle, the
 * circles and the grid in step.
 */
#include "media/VQClippingPanel.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace {

double clamp(double value, double lo, double hi) { return std::max(lo, std::min(value, hi)); }

}  // namespace

VQClippingPanel::VQClippingPanel(const gfx::Rect& frame) : View(frame) {}

std::shared_ptr<VQClippingPanel> VQClippingPanel::initWithSuperview(const std::shared_ptr<ui::View>& superview,
                                                                   const gfx::Rect& frame) {
  auto panel = std::make_shared<VQClippingPanel>(frame);
  // The circles are added to the superview after the panel, so they lie above it. Without a
  // superview they are made but placed in no view.
  if (superview) superview->addSubview(panel);

  panel->gridLayer_ = std::make_shared<VQImageCropGridLayar>(panel->bounds());
  panel->gridLayer_->setBgColor(gfx::Color::white(1, 0.6));
  panel->gridLayer_->setGridColor(gfx::Color::white(0, 0.6));
  panel->addSubview(panel->gridLayer_);

  for (int tag : {kTopLeft, kBottomLeft, kTopRight, kBottomRight}) {
    panel->handle(tag) = panel->clippingCircleWithTag(tag);
    if (superview) superview->addSubview(panel->handle(tag));
  }
  panel->addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
      panel->guarded<VQClippingPanel>([](VQClippingPanel& p, ui::GestureRecognizer& r) { p.panGridView(r); })));
  // This runs after the circles exist, so they are placed on the starting rectangle, the whole
  // bounds.
  panel->setClippingRect(panel->bounds());
  return panel;
}

// Returns a reference to the member slot so callers can assign to it. Any tag other than the first
// three maps to the bottom-right slot.
std::shared_ptr<VQImageCropClippingCircle>& VQClippingPanel::handle(int tag) {
  switch (tag) {
    case kTopLeft: return ltView_;
    case kBottomLeft: return lbView_;
    case kTopRight: return rtView_;
    default: return rbView_;
  }
}

std::shared_ptr<VQImageCropClippingCircle> VQClippingPanel::clippingCircleWithTag(int tag) {
  auto circle = std::make_shared<VQImageCropClippingCircle>(gfx::Rect{0, 0, kHandleSide, kHandleSide});
  circle->setBackgroundColor(gfx::Color::clearColor());
  circle->setBgColor(gfx::Color::blackColor());
  // The tag is how panCircleView tells which corner is being dragged.
  circle->setTag(tag);
  circle->addGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>(
      guarded<VQClippingPanel>([](VQClippingPanel& p, ui::GestureRecognizer& r) { p.panCircleView(r); })));
  return circle;
}

void VQClippingPanel::setBgColor(const gfx::Color& color) { gridLayer_->setBgColor(color); }

void VQClippingPanel::setGridColor(const gfx::Color& color) {
  gridLayer_->setGridColor(color);
  for (int tag : {kTopLeft, kBottomLeft, kTopRight, kBottomRight}) {
    // The circles take the grid colour at full opacity.
    if (handle(tag)) handle(tag)->setBgColor(color.withAlpha(1));
  }
}

void VQClippingPanel::placeHandles(const gfx::Rect& rect) {
  const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  auto place = [this](const std::shared_ptr<VQImageCropClippingCircle>& circle, gfx::Point corner) {
    // Corners are in the panel's coordinates while the circles sit in the superview, hence the
    // conversion.
    if (circle) circle->setCenter(toSuperview(corner));
  };
  place(ltView_, {x, y});
  place(lbView_, {x, y + h});
  place(rtView_, {x + w, y});
  place(rbView_, {x + w, y + h});
}

void VQClippingPanel::setClippingRect(const gfx::Rect& rect) {
  clippingRect_ = rect;
  placeHandles(rect);
  gridLayer_->setClippingRect(rect);
  setNeedsDisplay();
}

void VQClippingPanel::setClippingRect(const gfx::Rect& rect, bool animated) {
  if (!animated) return setClippingRect(rect);
  // The circles move in a view animation, and the grid's rectangle gets an explicit animation
  // starting from its current value. That value is read before the layer's rectangle is set to the
  // target, and the target is what remains once the animation ends.
  ui::View::animate(kAnimationDuration, [this, rect] { placeHandles(rect); });
  auto animation = ui::BasicAnimation::make(VQImageCropGridLayar::kClippingRectKey, gridLayer_->clippingRect(), rect,
                                            kAnimationDuration);
  gridLayer_->layer().addAnimation(animation, VQImageCropGridLayar::kClippingRectKey);
  gridLayer_->setClippingRect(rect);
  clippingRect_ = rect;
  setNeedsDisplay();
}

void VQClippingPanel::setClippingRatio(std::shared_ptr<VQImageCropRatio> ratio) {
  // The comparison is by pointer, so a different object with the same ratio still recentres the
  // rectangle.
  if (ratio == clippingRatio_) return;
  clippingRatio_ = std::move(ratio);
  clippingRatioDidChange();
}

double VQClippingPanel::keptRatio() const {
  const double r = clippingRatio_ ? clippingRatio_->ratio() : 0;
  // A missing or non-positive ratio gives 0, which the callers treat as free cropping.
  return r > 0 ? r : 0;
}

void VQClippingPanel::clippingRatioDidChange() {
  const double W = bounds().size.width, H = bounds().size.height;
  gfx::Rect rect = bounds();
  // The ratio is height over width. Example with a 300 × 400 panel and r = 1.5: h = 450 exceeds
  // 400, so w = 266.67 and h = 400, and the rectangle is centred at x = 16.67, y = 0. With r = 0
  // the rectangle is the whole panel.
  const double r = keptRatio();
  if (r > 0) {
    double w = W, h = W * r;
    if (h > H) {
      w = H / r;
      h = H;
    }
    rect = {(W - w) / 2, (H - h) / 2, w, h};
  }
  setClippingRect(rect, true);
}

void VQClippingPanel::setNeedsDisplay() {
  View::setNeedsDisplay();
  // The grid is made after the panel, so it may not exist yet when this runs.
  if (gridLayer_) gridLayer_->setNeedsDisplay();
}

void VQClippingPanel::removeFromSuperview() {
  // The circles are not subviews of the panel, so each must be removed on its own.
  for (int tag : {kTopLeft, kBottomLeft, kTopRight, kBottomRight}) {
    if (handle(tag)) handle(tag)->removeFromSuperview();
  }
  View::removeFromSuperview();
}

void VQClippingPanel::panGridView(ui::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
  if (!pan) return;
  if (pan->state() == ui::GestureState::Began) {
    // Only a drag that starts inside the rectangle moves it. The starting rectangle is kept
    // because the translation is measured from the start of the drag.
    panBeganInside_ = clippingRect_.contains(pan->locationInView(this));
    panStartRect_ = clippingRect_;
    return;
  }
  if (!panBeganInside_) return;
  const gfx::Point move = pan->translationInView(this);
  const gfx::Size size = bounds().size;
  gfx::Rect rect = panStartRect_;
  // Example: in a panel 300 wide, a rectangle 200 wide at x = 50 dragged by +120 would reach 170,
  // which is clamped to 100, so the rectangle stops at the right edge.
  rect.origin.x = clamp(panStartRect_.origin.x + move.x, 0, size.width - panStartRect_.size.width);
  rect.origin.y = clamp(panStartRect_.origin.y + move.y, 0, size.height - panStartRect_.size.height);
  setClippingRect(rect);
}

void VQClippingPanel::panCircleView(ui::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
  if (!pan || !recognizer.view()) return;
  const int tag = recognizer.view()->tag();
  const gfx::Point at = pan->locationInView(this);
  const gfx::Point move = pan->translationInView(this);
  const double px = at.x, py = at.y, dx = move.x, dy = move.y;
  const double x = clippingRect_.origin.x, y = clippingRect_.origin.y;
  const double w = clippingRect_.size.width, h = clippingRect_.size.height;
  const double W = bounds().size.width, H = bounds().size.height;
  double r = keptRatio();
  // With r = h / w and y pointing down, the diagonal through the fixed corner slopes +r for the
  // top-left and bottom-right corners and -r for the other two.
  if (tag == kBottomLeft || tag == kTopRight) r = -r;

  // The free bounds of the moving corner: it stays in the panel and keeps a tenth of the panel
  // between itself and the opposite edges.
  double xLo = 0, xHi = W, yLo = 0, yHi = H;
  const bool left = tag == kTopLeft || tag == kBottomLeft;
  const bool top = tag == kTopLeft || tag == kTopRight;
  // Example for the top-left corner, with a panel 300 wide and a rectangle at x = 50, width 200:
  // xHi = max(250 - 30, 30) = 220.
  if (left) xHi = std::max(x + w - 0.1 * W, 0.1 * W);
  else xLo = std::max(x + 0.1 * W, 0.1 * W);
  if (top) yHi = std::max(y + h - 0.1 * H, 0.1 * H);
  else yLo = std::max(y + 0.1 * H, 0.1 * H);

  gfx::Rect result;
  double cx = 0, cy = 0;
  if (r == 0) {
    cx = clamp(px, xLo, xHi);
    cy = clamp(py, yLo, yHi);
  } else {
    // With a ratio the corner moves along the diagonal through the fixed corner, y = r X + y0.
    double y0 = 0;
    bool followX = false;  // whether x is worked out from y (else y from x)
    // y0 is where the line through the current dragged corner, with slope r, meets X = 0. Each
    // case narrows the bounds to where that line stays in the panel; for example, the top-left
    // corner cannot go left of the line's crossing with y = 0, nor above its crossing with x = 0.
    switch (tag) {
      case kTopLeft:
        y0 = y - r * x;
        xLo = std::max(-y0 / r, 0.0);
        yLo = std::max(y0, 0.0);
        followX = dy - r * dx > 0;
        break;
      case kBottomLeft:
        y0 = (y + h) - r * x;
        xLo = std::max((H - y0) / r, 0.0);
        yHi = std::min(y0, H);
        followX = dy - r * dx < 0;
        break;
      case kTopRight:
        y0 = y - r * (x + w);
        xHi = std::min(-y0 / r, W);
        yLo = std::max(r * W + y0, 0.0);
        followX = dy - r * dx > 0;
        break;
      case kBottomRight:
        y0 = (y + h) - r * (x + w);
        xHi = std::min((H - y0) / r, W);
        yHi = std::min(r * W + y0, H);
        followX = dy - r * dx < 0;
        break;
      default:
        return;
    }
    // The finger's motion across the diagonal, given by the sign of dy - r·dx, picks which
    // coordinate follows the finger. The other coordinate is computed from the line, so the corner
    // stays on the diagonal.
    cx = clamp(px, xLo, xHi);
    cy = clamp(py, yLo, yHi);
    if (followX) cx = (cy - y0) / r;
    else cy = r * cx + y0;
  }
  switch (tag) {
    // The corner opposite the dragged one stays put. Example, free crop: the rectangle (50, 50,
    // 200, 100) with its top-left corner dragged to (70, 60) becomes (70, 60, 180, 90).
    case kTopLeft: result = {cx, cy, w - (cx - x), h - (cy - y)}; break;
    case kBottomLeft: result = {cx, y, w - (cx - x), cy - y}; break;
    case kTopRight: result = {x, cy, cx - x, h - (cy - y)}; break;
    case kBottomRight: result = {x, y, cx - x, cy - y}; break;
    default: return;  // another handle leaves the rectangle as it is
  }
  setClippingRect(result);
}
