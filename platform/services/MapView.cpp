/*
 * Places and draws a map view and its pins. pointForCoordinate turns a coordinate into a point
 * from the centre and the zoom level. layoutSubviews puts each annotation's view there, shifted by
 * its centre offset, and draw paints a street grid that shifts with the centre. Annotations and
 * their views are two vectors paired by index. Removed pins that have a reuse identifier wait in a
 * pool, and each one leaves the pool when it is dequeued.
 */
#include "platform/services/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/Strings.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/base/Value.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Label.h"

namespace services {
namespace {

// Metres per point at zoom level 0 on the equator, halving with each level.
constexpr double kMetresPerPointAtZoomZero = 156543.03392;
constexpr double kStreetSpacing = 48;

}  // namespace

PinAnnotationView::PinAnnotationView(std::string reuseIdentifier)
    : View(gfx::Rect{0, 0, kWidth, kHeight}), reuseIdentifier_(std::move(reuseIdentifier)) {
  setOpaque(false);
  addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { showCallout(); }));
}

void PinAnnotationView::setAnnotation(PointAnnotation annotation) {
  annotation_ = std::move(annotation);
  if (callout_) callout_->setText(annotation_.title);
  setAccessibilityLabel(annotation_.title);
  setNeedsDisplay();
}

void PinAnnotationView::showCallout() {
  if (!canShowCallout || annotation_.title.empty()) return;
  calloutShown_ = true;
  if (!callout_) {
    // The label is made once and kept. x -89 centres its 200-point width over the 22-point pin (11
    // - 100), and y -30 puts it above the pin's top.
    callout_ = std::make_shared<ui::Label>(gfx::Rect{-89, -30, 200, 26});
    callout_->setTextAlignment(gfx::TextAlignment::Center);
    callout_->setBackgroundColor(gfx::Color::whiteColor());
    callout_->setClipsToBounds(true);
    addSubview(callout_);
  }
  callout_->setText(annotation_.title);
}

void PinAnnotationView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // A round head over a point that ends at the bottom edge.
  context.saveState();
  context.setFillColor(pinColor);
  const double r = kWidth / 2;
  // With r = 11, the tail runs from (3.85, 17.6) down to the bottom centre (11, 32) and back up to
  // (18.15, 17.6), under the 22-point round head.
  context.fillPath(gfx::Path().moveTo({r * 0.35, r * 1.6}).lineTo({r, kHeight}).lineTo({r * 1.65, r * 1.6}).close());
  context.fillEllipse({0, 0, kWidth, kWidth});
  context.setFillColor(gfx::Color::whiteColor());
  context.fillEllipse({r - 4, r - 4, 8, 8});
  context.restoreState();
}

std::string PinAnnotationView::debugDetails() const {
  return "pin \"" + annotation_.title + "\"" + (calloutShown_ ? " callout" : "");
}

MapView::MapView() : MapView(gfx::Rect{}) {}

MapView::MapView(const gfx::Rect& frame) : View(frame) {
  setBackgroundColor(gfx::Color::rgb255(242, 239, 233));
  setClipsToBounds(true);
}

void MapView::setZoomLevel(double level) {
  // A non-finite level keeps the current one before clamping to 3..21, so 25 becomes 21 and 1
  // becomes 3.
  zoomLevel_ = std::clamp(std::isfinite(level) ? level : zoomLevel_, 3.0, 21.0);
  setNeedsLayout();
  setNeedsDisplay();
}

void MapView::setCenterCoordinate(const Coordinate& center) {
  center_ = center;
  setNeedsLayout();
  setNeedsDisplay();
}

void MapView::addAnnotation(const PointAnnotation& annotation) {
  annotations_.push_back(annotation);
  std::shared_ptr<PinAnnotationView> pin;
  // The delegate may return its own pin, such as a dequeued one. With no delegate, or when it
  // returns none, a default pin with an empty reuse identifier is made and shifted up 16 points,
  // so its foot marks the coordinate.
  if (auto d = delegate()) pin = d->viewForAnnotation(*this, annotation);
  if (!pin) {
    pin = std::make_shared<PinAnnotationView>("");
    pin->setAnnotation(annotation);
    pin->centerOffset = {0, -PinAnnotationView::kHeight / 2};
  }
  annotationViews_.push_back(pin);
  addSubview(pin);
  setNeedsLayout();
}

void MapView::removeAnnotations() {
  for (auto& pin : annotationViews_) {
    pin->removeFromSuperview();
    // Only pins with a non-empty reuse identifier are pooled, so default pins are dropped here.
    if (!pin->reuseIdentifier().empty()) reusable_.push_back(pin);
  }
  annotationViews_.clear();
  annotations_.clear();
}

std::shared_ptr<PinAnnotationView> MapView::dequeueReusableAnnotationView(const std::string& identifier) {
  auto found = std::find_if(reusable_.begin(), reusable_.end(), [&](const auto& pin) { return pin->reuseIdentifier() == identifier; });
  if (found == reusable_.end()) return nullptr;
  auto pin = *found;
  reusable_.erase(found);
  return pin;
}

gfx::Point MapView::pointForCoordinate(const Coordinate& coordinate) const {
  const double metresPerPoint =
      kMetresPerPointAtZoomZero * std::cos(center_.latitude * std::numbers::pi / 180) / std::pow(2.0, zoomLevel_);
  const double metresPerDegree = 111320;
  // Because both east and metresPerPoint carry the same cosine, east-west offsets in points do not
  // depend on latitude. North-south offsets grow by 1/cos(latitude).
  const double east = (coordinate.longitude - center_.longitude) * metresPerDegree * std::cos(center_.latitude * std::numbers::pi / 180);
  const double north = (coordinate.latitude - center_.latitude) * metresPerDegree;
  return {bounds().width() / 2 + east / metresPerPoint, bounds().height() / 2 - north / metresPerPoint};
}

void MapView::layoutSubviews() {
  View::layoutSubviews();
  for (size_t i = 0; i < annotationViews_.size() && i < annotations_.size(); ++i) {
    auto& pin = annotationViews_[i];
    const gfx::Point at = pointForCoordinate(annotations_[i].coordinate);
    pin->setCenter({at.x + pin->centerOffset.x, at.y + pin->centerOffset.y});
  }
}

void MapView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  // Streets every few dozen points, shifted with the centre so the grid moves with the map.
  const double width = bounds().width();
  const double height = bounds().height();
  // fmod keeps the coordinate's sign, so each shift lies in (-48, 48). Vertical lines start at
  // -shiftX and horizontal ones at shiftY.
  const double shiftX = std::fmod(center_.longitude * 1e4, kStreetSpacing);
  const double shiftY = std::fmod(center_.latitude * 1e4, kStreetSpacing);
  context.saveState();
  context.setStrokeColor(gfx::Color::whiteColor());
  context.setLineWidth(4);
  for (double x = -shiftX; x < width; x += kStreetSpacing) context.strokeLine({x, 0}, {x, height});
  for (double y = shiftY; y < height; y += kStreetSpacing) context.strokeLine({0, y}, {width, y});
  context.setStrokeColor(gfx::Color::rgb255(250, 214, 120));
  context.setLineWidth(8);
  // A wide yellow road runs from 62% of the height at the left edge to 58% at the right.
  context.strokeLine({0, height * 0.62}, {width, height * 0.58});
  context.restoreState();
}

std::string MapView::debugDetails() const {
  return "map centre " + base::format("%.6f,%.6f", center_.latitude, center_.longitude) + " zoom " +
         base::numberText(zoomLevel_) + " pins " + std::to_string(annotations_.size());
}

}  // namespace services
