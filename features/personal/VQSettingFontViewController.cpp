/*
 * Runs the font-size page. The chosen scale is kept in user defaults under the font-size key.
 * storedStep maps the stored float back to a slider step by exact comparison with kValues. Each
 * slider change writes that step's value, restyles both preview labels with the title and content
 * sizes read afresh, and then calls `setFontScaleBlock`.
 */
#include "features/personal/VQSettingFontViewController.h"

#include "core/store/VQApplicationConfigHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/theme/VQColor.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"

using Page = VQSettingFontViewController;

// The exact float comparison holds because the stored values are only ever written from these same
// kValues constants. Any other value, such as 1.2, falls back to step 1, which is 1.0.
size_t Page::storedStep() {
  const float stored = base::UserDefaults::standard().floatForKey(VQUserDefaultsKeys::kSystemFontSizeScale);
  for (size_t i = 0; i < kValues.size(); ++i)
    if (stored == kValues[i]) return i;
  return 1;
}

// storedStep returns either a matched index or 1, so the index always lies within kTitles.
std::string Page::getFontScaleDescription() { return kTitles[storedStep()]; }

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("字体大小");
  view()->setBackgroundColor(gfx::Color::whiteColor());
  displayLabel = std::make_shared<ui::Label>();
  displayLabel->setText("预览字体大小");
  displayLabel->setTextColor(VQColor::color333());
  contentLabel = std::make_shared<ui::Label>();
  contentLabel->setText("拖动下面的滑块，可设置字体大小。设置后，新闻标题和正文的字体大小都会改变。");
  contentLabel->setNumberOfLines(0);
  contentLabel->setTextColor(VQColor::color666());
  view()->addSubview(displayLabel);
  view()->addSubview(contentLabel);
  applyPreviewFonts();

  sliderControl = std::make_shared<VQStepSliderControl>();
  view()->addSubview(sliderControl);
  // Layout is run by hand so the labels and the slider have their frames before the step titles
  // and the stored step are set on the slider.
  viewDidLayoutSubviews();
  sliderControl->setScaleTextArray({kTitles.begin(), kTitles.end()});
  sliderControl->setValue(static_cast<int64_t>(storedStep()));
  // The delegate only after the stored step is shown: showing it is no change to store.
  sliderControl->setDelegate(std::weak_ptr<VQStepSliderControlDelegate>(sharedThis<Page>()));
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const double width = view()->bounds().width();
  // Both labels are inset 15 points on each side, hence the width minus 30.
  displayLabel->setFrame({15, 30, width - 30, 30});
  contentLabel->setFrame({15, 70, width - 30, 90});
  const double sliderHeight = VQStepSliderControl::kTitleHeight + VQStepSliderControl::kSliderHeight;
  // The slider sits 40 points above the bottom. For a view 600 high and a slider of height h, its
  // top is at 600 − h − 40.
  sliderControl->setFrame({15, view()->bounds().height() - sliderHeight - 40, width - 30, sliderHeight});
}

void Page::applyPreviewFonts() {
  // This is called again after each change, so the previews show the sizes as they are after the
  // write.
  displayLabel->setFont(gfx::Font::boldSystemFont(VQApplicationConfigHelper::titleFontSize()));
  contentLabel->setFont(gfx::Font::systemFont(VQApplicationConfigHelper::contentFontSize()));
}

void Page::stepSliderControlChangeValue(int64_t value) {
  // A step outside 0 to 3 is ignored and nothing is stored.
  if (value < 0 || static_cast<size_t>(value) >= kValues.size()) return;
  // The scale is stored before the previews are restyled and the opener is told, so anything that
  // reads the key after this point sees the new scale.
  base::UserDefaults::standard().setFloat(kValues[static_cast<size_t>(value)], VQUserDefaultsKeys::kSystemFontSizeScale);
  applyPreviewFonts();
  if (setFontScaleBlock) setFontScaleBlock();
}
