/*
 * Builds a stepped slider from a list of step titles: configUI creates a row of title labels, a
 * track with one tick per step and a thumb image, and layoutSubviews places them using a segment
 * width of the bounds divided by the step count. A touch maps the finger's x to a step, which
 * passes through setValue to changeToValue to select the matching label, move the thumb and notify
 * the delegate. value_ is kept before the views exist and used when they are built; a non-null
 * titleView_ marks the built state.
 */
#include "widgets/VQStepSliderControl.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"
#include "widgets/VQStepSliderControlTitleLabel.h"

namespace {

gfx::Color trackGrey() { return gfx::Color::white(0.8, 1); }

// The direct subview carrying the tag (a tag search through viewWithTag would also match the
// container itself, whose tag is 0).
std::shared_ptr<ui::View> childWithTag(const ui::View& parent, int tag) {
  for (const auto& child : parent.subviews()) {
    if (child->tag() == tag) return child;
  }
  return nullptr;
}

}  // namespace

VQStepSliderControl::VQStepSliderControl() : VQStepSliderControl(gfx::Rect{}) {}

VQStepSliderControl::VQStepSliderControl(const gfx::Rect& frame) : ui::Control(frame) {}

void VQStepSliderControl::setScaleTextArray(std::vector<std::string> titles) {
  scaleTextArray_ = std::move(titles);
  stepCount_ = scaleTextArray_.size();
  // Fewer than two titles are stored but build nothing, leaving any earlier views in place.
  if (stepCount_ >= 2) configUI();
}

void VQStepSliderControl::configUI() {
  // A second list of titles replaces the first rather than piling a second set of views on it.
  for (auto* view : {&titleView_, &sliderView_}) {
    if (*view) (*view)->removeFromSuperview();
    view->reset();
  }
  sliderPole_.reset();
  sliderPoint_.reset();
  selectedTitleLabel_.reset();

  const auto n = static_cast<double>(stepCount_);
  segmentWidth_ = bounds().width() / n;

  titleView_ = std::make_shared<ui::View>();
  addSubview(titleView_);
  for (uint64_t i = 0; i < stepCount_; ++i) {
    auto label = std::make_shared<VQStepSliderControlTitleLabel>();
    label->setTag(static_cast<int>(i));
    label->setText(scaleTextArray_[i]);
    // The label of the stored value starts selected; a value outside the steps leaves none
    // selected.
    if (static_cast<int64_t>(i) == value_) {
      label->setSelected(true);
      selectedTitleLabel_ = label;
    }
    titleView_->addSubview(label);
  }

  sliderView_ = std::make_shared<ui::View>();
  addSubview(sliderView_);
  sliderPole_ = std::make_shared<ui::View>();
  sliderPole_->setBackgroundColor(trackGrey());
  sliderView_->addSubview(sliderPole_);
  for (uint64_t i = 0; i < stepCount_; ++i) {
    auto tick = std::make_shared<ui::View>();
    tick->setTag(kTickTagBase + static_cast<int>(i));
    tick->setBackgroundColor(trackGrey());
    sliderPole_->addSubview(tick);
  }

  sliderPoint_ = std::make_shared<ui::ImageView>(gfx::Image::named(kThumbImageName));
  sliderView_->addSubview(sliderPoint_);
  setNeedsLayout();
}

gfx::Point VQStepSliderControl::thumbCenter(int64_t value) const {
  // The thumb sits at the middle of its segment: a 300-pt control with three steps has 100-pt
  // segments, so step 1 is centred at (150, 25).
  return {segmentWidth_ * (static_cast<double>(value) + 0.5), kSliderHeight / 2};
}

void VQStepSliderControl::layoutSubviews() {
  ui::Control::layoutSubviews();
  if (stepCount_ < 2 || !isBuilt()) return;
  const double width = bounds().width();
  const auto n = static_cast<double>(stepCount_);
  segmentWidth_ = width / n;
  const double s = segmentWidth_;

  titleView_->setFrame({0, 0, width, kTitleHeight});
  for (const auto& label : titleView_->subviews()) {
    label->setFrame({label->tag() * s, 0, s, kTitleHeight});
  }
  sliderView_->setFrame({0, kTitleHeight, width, kSliderHeight});
  // The track runs from the middle of the first segment to the middle of the last, 50 to 250 in
  // that example, so each tick at (tag - 100) × s within it lands under a thumb centre: 50, 150
  // and 250.
  sliderPole_->setFrame({s / 2, sliderView_->bounds().height() / 2 - 0.5, s * (n - 1), 1});
  for (const auto& tick : sliderPole_->subviews()) {
    tick->setFrame({(tick->tag() - kTickTagBase) * s, -4, 1, 8});
  }
  sliderPoint_->setFrame({0, 0, kThumbSide, kThumbSide});
  sliderPoint_->setCenter(thumbCenter(value_));
}

void VQStepSliderControl::setValue(int64_t value) {
  value_ = value;
  if (isBuilt()) changeToValue(value);
}

void VQStepSliderControl::changeToValue(int64_t value) {
  // A value whose label is already selected returns here, so dragging within one segment does not
  // notify the delegate again.
  if (selectedTitleLabel_ && selectedTitleLabel_->tag() == value) return;
  auto label = std::dynamic_pointer_cast<VQStepSliderControlTitleLabel>(childWithTag(*titleView_, static_cast<int>(value)));
  if (selectedTitleLabel_) selectedTitleLabel_->setSelected(false);
  if (label) label->setSelected(true);
  selectedTitleLabel_ = label;
  // A value set from outside with no matching label still moves the thumb and notifies the
  // delegate, with no label selected.
  sliderPoint_->setCenter(thumbCenter(value));
  if (auto d = delegate_.lock()) d->stepSliderControlChangeValue(value);
}

void VQStepSliderControl::selectStepAt(const ui::Touch& touch) {
  if (!isBuilt() || segmentWidth_ <= 0) return;
  const double x = touch.locationIn(this).x;
  // Truncated toward zero, then kept within the steps (a finger beyond either edge picks the end).
  const double raw = std::trunc(x / segmentWidth_);
  const double last = static_cast<double>(stepCount_ - 1);
  setValue(static_cast<int64_t>(std::clamp(raw, 0.0, last)));
}

void VQStepSliderControl::touchesBegan(const ui::Touch& touch) {
  ui::Control::touchesBegan(touch);
  selectStepAt(touch);
}

void VQStepSliderControl::touchesMoved(const ui::Touch& touch) {
  ui::Control::touchesMoved(touch);
  selectStepAt(touch);
}
