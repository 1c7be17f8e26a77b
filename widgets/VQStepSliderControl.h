#pragma once
// A slider with a fixed number of steps: the width is cut into equal segments, one per step, with
// a row of titles above (the selected one larger and red) and a thin track with a tick under each
// segment carrying the thumb. Touching or dragging anywhere selects the step under the finger;
// the delegate hears every change of the selected step. No continuous value, no animation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {
class ImageView;
}
class VQStepSliderControlTitleLabel;

class VQStepSliderControlDelegate {
 public:
  virtual ~VQStepSliderControlDelegate() = default;
  virtual void stepSliderControlChangeValue(int64_t value) {}
};

class VQStepSliderControl : public ui::Control {
 public:
  static constexpr double kTitleHeight = 36;
  static constexpr double kSliderHeight = 50;
  static constexpr double kThumbSide = 50;
  static constexpr int kTickTagBase = 100;
  static constexpr const char* kThumbImageName = "setting_slider";

  VQStepSliderControl();
  explicit VQStepSliderControl(const gfx::Rect& frame);

  const std::vector<std::string>& scaleTextArray() const { return scaleTextArray_; }
  // The step titles, left to right; two or more build the control (once).
  void setScaleTextArray(std::vector<std::string> titles);
  int64_t value() const { return value_; }
  // Selects the step once built (the delegate hears of a change); before that only stores it.
  void setValue(int64_t value);
  std::shared_ptr<VQStepSliderControlDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VQStepSliderControlDelegate> delegate) { delegate_ = std::move(delegate); }

  uint64_t stepCount() const { return stepCount_; }
  double segmentWidth() const { return segmentWidth_; }
  bool isBuilt() const { return titleView_ != nullptr; }
  std::shared_ptr<ui::View> titleView() const { return titleView_; }
  std::shared_ptr<ui::View> sliderView() const { return sliderView_; }
  std::shared_ptr<ui::View> sliderPole() const { return sliderPole_; }
  std::shared_ptr<ui::ImageView> sliderPoint() const { return sliderPoint_; }
  std::shared_ptr<VQStepSliderControlTitleLabel> selectedTitleLabel() const { return selectedTitleLabel_; }

  void layoutSubviews() override;
  void touchesBegan(const ui::Touch& touch) override;
  void touchesMoved(const ui::Touch& touch) override;

 private:
  void configUI();
  void changeToValue(int64_t value);
  void selectStepAt(const ui::Touch& touch);
  gfx::Point thumbCenter(int64_t value) const;

  std::shared_ptr<VQStepSliderControlTitleLabel> selectedTitleLabel_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::View> sliderView_;
  std::shared_ptr<ui::View> sliderPole_;
  std::shared_ptr<ui::ImageView> sliderPoint_;
  uint64_t stepCount_ = 0;
  double segmentWidth_ = 0;
  std::weak_ptr<VQStepSliderControlDelegate> delegate_;
  std::vector<std::string> scaleTextArray_;
  int64_t value_ = 0;
};
