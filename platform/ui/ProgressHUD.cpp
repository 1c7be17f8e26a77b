/*
 * Builds a full-size transparent overlay with a rounded dark box in its centre. The box holds a
 * label and, if set, a custom view. draw() paints the determinate ring into the overlay behind the
 * box's slot. show() and hide() fade alpha. A pending delayed hide lives in hideTimer_ and is
 * cancelled by any later show or hide. The showing_ flag links the steps: hide clears it before
 * fading, and done() only finishes if it is still clear, so a show during the fade wins. The mode
 * decides which content shows and how layoutSubviews places the label.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/Timer.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace ui {

namespace {

// The box is a fixed 120-point square, whatever the text.
constexpr double kBoxSize = 120;
// The height of the indicator slot at the top of the box, which both the ring and the label layout
// use.
constexpr double kIndicator = 37;

}  // namespace

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<View>& view, bool animated) {
  // With no view, the overlay gets an empty frame, is added nowhere, and is still shown.
  auto hud = std::make_shared<ProgressHUD>(view ? view->bounds() : gfx::Rect{});
  if (view) view->addSubview(hud);
  hud->show(animated);
  return hud;
}

ProgressHUD::ProgressHUD(const gfx::Rect& frame) : View(frame) {
  setBackgroundColor(std::nullopt);
  setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  // Starts fully transparent; show() brings alpha to 1.
  setAlpha(0);
  box_ = std::make_shared<View>(gfx::Rect{0, 0, kBoxSize, kBoxSize});
  box_->setBackgroundColor(gfx::Color::white(0, 0.8));
  box_->layer().cornerRadius = 10;
  box_->setUserInteractionEnabled(false);
  addSubview(box_);
  label_ = std::make_shared<Label>();
  label_->setTextColor(gfx::Color::whiteColor());
  label_->setNumberOfLines(0);
  label_->setTextAlignment(gfx::TextAlignment::Center);
  box_->addSubview(label_);
}

ProgressHUD::~ProgressHUD() {
  if (hideTimer_) hideTimer_->invalidate();
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  // The custom view is visible only in CustomView mode.
  if (customView_) customView_->setHidden(mode != ProgressHUDMode::CustomView);
  setNeedsLayout();
  setNeedsDisplay();
}

void ProgressHUD::setLabelText(std::string text) {
  labelText_ = std::move(text);
  label_->setText(labelText_);
  setNeedsLayout();
}

void ProgressHUD::setProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  setNeedsDisplay();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  // Any previous custom view leaves the box before the new one is stored.
  if (customView_) customView_->removeFromSuperview();
  customView_ = std::move(view);
  if (customView_) {
    customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
    box_->addSubview(customView_);
  }
  setNeedsLayout();
}

void ProgressHUD::show(bool animated) {
  // Cancels a pending delayed hide, so the overlay stays up.
  if (hideTimer_) hideTimer_->invalidate();
  hideTimer_.reset();
  // Setting showing_ also makes the done() of a fade already under way do nothing.
  showing_ = true;
  setHidden(false);
  if (animated) {
    View::animate(kFadeDuration, [this] { setAlpha(1); });
  } else {
    setAlpha(1);
  }
}

void ProgressHUD::hide(bool animated, double afterDelay) {
  if (hideTimer_) hideTimer_->invalidate();
  hideTimer_.reset();
  // The closures hold weak references, so a pending timer or fade does not keep a discarded
  // overlay alive.
  std::weak_ptr<View> weak = weak_from_this();
  auto hideNow = [weak, animated] {
    auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
    // A hide that finds the overlay already hidden or hiding does nothing.
    if (!self || !self->showing_) return;
    self->showing_ = false;
    if (animated) {
      View::animate(kFadeDuration, [self] { self->setAlpha(0); }, [weak](bool) {
        if (auto hud = std::static_pointer_cast<ProgressHUD>(weak.lock())) hud->done();
      });
    } else {
      self->setAlpha(0);
      self->done();
    }
  };
  if (afterDelay > 0) {
    // The timer is scheduled in the common run-loop mode.
    hideTimer_ = base::Timer::scheduled(afterDelay, false, [hideNow](base::Timer&) { hideNow(); },
                                        base::RunLoopMode::Common);
  } else {
    hideNow();
  }
}

double ProgressHUD::pendingHideTime() const {
  // Returns -1 when no valid timer is pending.
  return hideTimer_ && hideTimer_->isValid() ? hideTimer_->fireDate() : -1;
}

void ProgressHUD::done() {
  // A show() between the fade's start and its end keeps the overlay up.
  if (showing_) return;  // shown again meanwhile
  // Leaving the superview may drop the last owner, so a local reference keeps this alive through
  // the delegate call.
  auto keep = shared_from_this();
  setHidden(true);
  if (removeFromSuperViewOnHide) removeFromSuperview();
  if (auto d = delegate.lock()) d->hudWasHidden(*this);
}

void ProgressHUD::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect b = bounds();
  box_->setCenter({b.size.width / 2, b.size.height / 2});
  const bool hasIndicator = mode_ != ProgressHUDMode::Text;
  if (customView_) {
    const gfx::Size size = customView_->bounds().size;
    // With an indicator and text, a 37-tall custom view is centred at y 20+18.5 = 38.5. Otherwise
    // it sits at the box centre, 60.
    customView_->setCenter({kBoxSize / 2, hasIndicator && !labelText_.empty() ? 20 + size.height / 2 : kBoxSize / 2});
  }
  // With an indicator, the label starts at 20+37+8 = 65 and is 47 tall, ending at 112, which is 8
  // above the bottom. In Text mode it fills the box less an 8-point margin.
  label_->setFrame({8, hasIndicator ? 20 + kIndicator + 8 : 8, kBoxSize - 16, hasIndicator ? kBoxSize - 73 : kBoxSize - 16});
}

void ProgressHUD::draw(gfx::DrawingContext& context, const gfx::Rect& rect) {
  if (mode_ != ProgressHUDMode::Determinate) return;
  // The ring and the pie of the progress, in the box's indicator place.
  const gfx::Rect box = box_->frame();
  // The centre is the box's horizontal middle and 20+18.5 points below its top, the same slot the
  // custom view uses.
  const gfx::Point centre{box.origin.x + kBoxSize / 2, box.origin.y + 20 + kIndicator / 2};
  const double radius = kIndicator / 2;
  context.setStrokeColor(gfx::Color::whiteColor());
  context.setLineWidth(2);
  context.strokeEllipse({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
  if (progress_ > 0) {
    context.setFillColor(gfx::Color::whiteColor());
    const double start = -std::numbers::pi / 2;
    // The pie starts at the top (-pi/2) and sweeps progress times a full turn, so 0.25 fills a
    // quarter. Its radius is 2 less than the ring's, which leaves a gap inside the ring.
    context.fillPath(gfx::Path().moveTo(centre).addArc(centre, radius - 2, start, start + progress_ * 2 * std::numbers::pi, true).close());
  }
}

std::string ProgressHUD::debugDetails() const {
  static const char* kModes[] = {"indeterminate", "determinate", "custom", "text"};
  // The names follow the order of the enum's values.
  std::string details = std::string("mode=") + kModes[int(mode_)];
  if (mode_ == ProgressHUDMode::Determinate) details += " progress=" + std::to_string(progress_);
  if (!labelText_.empty()) details += " text=" + labelText_;
  return details;
}

}  // namespace ui
