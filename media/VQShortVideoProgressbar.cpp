/*
 * The status setters store a type, and for a download a progress, then ask for a redraw. draw then
 * rebuilds the whole picture from superSize, ignoring the rect it is given; initWithSuperSize is
 * the maker that fills superSize in.
 */
#include "media/VQShortVideoProgressbar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/DrawingContext.h"

std::shared_ptr<VQShortVideoProgressbar> VQShortVideoProgressbar::initWithSuperSize(gfx::Size superSize,
                                                                                  unsigned type) {
  auto bar = std::make_shared<VQShortVideoProgressbar>(gfx::Rect{0, 0, superSize.width, superSize.height});
  bar->superSize = superSize;
  bar->type = type;
  bar->setBackgroundColor(gfx::Color::clearColor());
  return bar;
}

VQShortVideoProgressbar::VQShortVideoProgressbar(const gfx::Rect& frame) : View(frame) {}

void VQShortVideoProgressbar::changeWithProgress(double newProgress) {
  progress = newProgress;
  // Setting the type here turns a waiting overlay into the pie as soon as progress arrives.
  type = kTypeDownloading;
  setNeedsDisplay();
}

void VQShortVideoProgressbar::makeWaitingPlayStatus() {
  type = kTypeWaitingToPlay;
  setNeedsDisplay();
}

void VQShortVideoProgressbar::makeDownloadingStatus() {
  type = kTypeDownloading;
  setNeedsDisplay();
}

void VQShortVideoProgressbar::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  // Every pass clears the subviews first, so any other type value leaves the overlay empty.
  removeAllSubviews();
  if (type != kTypeWaitingToPlay && type != kTypeDownloading) return;
  const double w = superSize.width;
  const double h = superSize.height;
  const gfx::Point centre{w / 2, h / 2};
  // The ring is a quarter of the width: a 200-wide thumbnail gets a 50-wide ring centred at (100,
  // h/2).
  const double diameter = w / 4;

  context.saveState();
  context.setStrokeColor(gfx::Color::whiteColor());
  context.setFillColor(gfx::Color::whiteColor());
  context.setLineWidth(1);
  context.strokeEllipse({centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter});

  if (type == kTypeWaitingToPlay) {
    // An equilateral triangle pointing right whose centroid is the centre.
    const double side = w / 8;
    // With w = 200 the side is 25 and the inradius is about 7.22. The flat edge sits 7.22 left of
    // centre and the tip 14.43 right of it (the circumradius).
    const double inradius = side / (2 * std::sqrt(3.0));
    const double left = centre.x - inradius;
    gfx::Path triangle;
    triangle.moveTo({left, centre.y - side / 2})
        .lineTo({left, centre.y + side / 2})
        .lineTo({left + side * std::sqrt(3.0) / 2, centre.y})
        .close();
    context.strokePath(triangle);
  } else {
    // One point less than the ring's radius keeps the pie inside the 1-wide stroke: a 50-wide ring
    // gives a radius of 24.
    const double radius = (diameter - 2) / 2;
    // Progress is clamped to 0..1 and turned into radians, so 0.25 sweeps pi/2. A zero sweep shows
    // only the empty ring.
    const double sweep = std::clamp(progress, 0.0, 1.0) * 360 * std::numbers::pi / 180;
    if (sweep > 0 && radius > 0) {
      gfx::Path pie;
      pie.addArc(centre, radius, 0, sweep, true).lineTo(centre).close();
      context.fillPath(pie);
    }
  }
  context.restoreState();
}

std::string VQShortVideoProgressbar::debugDetails() const {
  return "type=" + std::to_string(type) + " progress=" + std::to_string(progress);
}
