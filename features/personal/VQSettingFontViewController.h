#pragma once
// The font-size page ("VQSettingFontViewController" of the storyboard "Me"): a four-step slider and
// two preview texts. A step stores its scale under the font-size key at once; the previews, and every
// screen that builds its title and body fonts afterwards, take the new size.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "widgets/VQStepSliderControl.h"

namespace ui {
class Label;
}

class VQSettingFontViewController : public VQBaseViewController, public VQStepSliderControlDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQSettingFontViewController";
  static constexpr std::array<float, 4> kValues = {0.85f, 1.0f, 1.15f, 1.3f};
  static constexpr std::array<const char*, 4> kTitles = {"小", "标准", "大", "特大"};

  std::shared_ptr<ui::Label> displayLabel;
  std::shared_ptr<ui::Label> contentLabel;
  std::shared_ptr<VQStepSliderControl> sliderControl;
  std::function<void()> setFontScaleBlock;

  // The step title of the stored scale; "标准" when it matches no step.
  static std::string getFontScaleDescription();
  // The step of the stored scale; 1 when it matches none.
  static size_t storedStep();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void stepSliderControlChangeValue(int64_t value) override;

 private:
  void applyPreviewFonts();
};
