/*
 * Makes the marker hidden and adds a tap recognizer; each tap moves the marker's centre to the
 * touched point and shows it, while setOutsideFocusTargetImage sets its image and size.
 */
#include "platform/services/RecorderFocusView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace services {

RecorderFocusView::RecorderFocusView(const gfx::Rect& frame) : ui::View(frame) {
  marker_ = std::make_shared<ui::ImageView>();
  marker_->setHidden(true);
  addSubview(marker_);
  // The location is in this view's coordinates, as showFocusAt expects.
  auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& r) {
    showFocusAt(r.locationInView(this));
  });
  addGestureRecognizer(tap);
}

void RecorderFocusView::setOutsideFocusTargetImage(gfx::ImagePtr image) {
  marker_->setImage(image);
  if (image) marker_->setFrame({marker_->center().x, marker_->center().y, image->size().width, image->size().height});
}

void RecorderFocusView::showFocusAt(gfx::Point point) {
  marker_->setCenter(point);
  // Nothing here hides it again; later taps only move it.
  marker_->setHidden(false);
}

}  // namespace services
