/*
 * Builds one tab, a title label over a hidden underline, from a layout registered under the nib
 * name. It reports taps on the tab to a weakly held delegate, passing the view tag. getInstance
 * registers the layout lazily, and each call gives a new tab with its font set. The title colour
 * and scale are blended linearly by a ratio, so one call can show any point between the selected
 * and the unselected look.
 */
#include "widgets/TagBar.h"

#include <vector>

#include "core/ui/theme/CalculateLabelSizeUtil.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kLineHeight = 2;

std::shared_ptr<TagBar> makeFromLayout() {
  // The 80 pt width is only a starting size; the autoresizing masks stretch the title and the line
  // with the tab.
  auto tab = std::make_shared<TagBar>(gfx::Rect{0, 0, 80, TagBar::kTitleHeight});
  tab->setBackgroundColor(gfx::Color::clearColor());
  tab->setAutoresizesSubviews(true);

  auto title = std::make_shared<ui::Label>(tab->bounds());
  title->setTextAlignment(gfx::TextAlignment::Center);
  // A new tab starts in the unselected grey.
  title->setTextColor(TagBar::titleColorForRatio(1));
  title->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tab->addSubview(title);
  // Weak references: the tab's subview list keeps the title and the line alive.
  tab->tagBarName = title;

  // Nothing shows the underline; it is laid out hidden at the bottom of the tab.
  auto line = std::make_shared<ui::View>(gfx::Rect{0, TagBar::kTitleHeight - kLineHeight, 80, kLineHeight});
  line->setBackgroundColor(gfx::Color::rgba(0.913, 0.055, 0.055));
  line->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
  line->setHidden(true);
  tab->addSubview(line);
  tab->tagBarLine = line;
  return tab;
}

}  // namespace

void TagBar::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{makeFromLayout()}; });
}

std::shared_ptr<TagBar> TagBar::getInstance() {
  // Registration happens on first use, so callers need not call registerNib first.
  if (!ui::Nib::exists(kNibName)) registerNib();
  auto tab = ui::Nib::first<TagBar>(kNibName);
  if (!tab) return nullptr;
  if (auto title = tab->tagBarName.lock()) title->setFont(gfx::Font::systemFont(kTitleFontSize));
  return tab;
}

void TagBar::initIndex(int index) {
  setTag(index);
  setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // sharedThis needs the tab to be owned by a shared_ptr, which holds for tabs that come from the
  // nib.
  tap->addTarget(sharedThis<TagBar>(), &TagBar::tagBarBgClick);
  addGestureRecognizer(tap);
}

void TagBar::refreshView() {
  if (auto title = tagBarName.lock()) title->setText(nameString);
  const gfx::Size size =
      CalculateLabelSizeUtil::calculateHorizontalSizeWithText(nameString, kTitleFontSize, kTitleHeight);
  // The origin is reset to 0,0. Callers that place the tab set its frame afterwards.
  setFrame({0, 0, size.width, size.height});
}

gfx::Color TagBar::titleColorForRatio(double ratio) {
  const double k = 1 - ratio;
  // A ratio of 1 gives grey (0.564 in each channel). A ratio of 0 gives (0.913, 0.055, 0.055), the
  // underline's red. A ratio of 0.5 gives about (0.739, 0.310, 0.310).
  return gfx::Color::rgba(0.564 + 0.349 * k, 0.564 - 0.509 * k, 0.564 - 0.509 * k, 1);
}

double TagBar::titleScaleForRatio(double ratio) {
  const double k = 1 - ratio;
  // A ratio of 1 gives 5/6 and a ratio of 0 gives full size. A ratio of 0.5 gives about 0.917.
  return 0.8333333333333334 + 0.16666666666666663 * k;
}

void TagBar::setTitleLabelWithRatio(double ratio) {
  auto title = tagBarName.lock();
  if (!title) return;
  title->setTextColor(titleColorForRatio(ratio));
  const double scale = titleScaleForRatio(ratio);
  // The transform scales about the label's centre and leaves its frame untouched, so the
  // neighbouring tabs do not move.
  title->setTransform(gfx::AffineTransform::makeScale(scale, scale));
}

void TagBar::tagBarBgClick(ui::GestureRecognizer& recognizer) {
  auto delegate = tagBar_delegate.lock();
  if (!delegate || !recognizer.view()) return;
  // Reports the tag of the view the tap landed on, which is this tab, set by initIndex.
  delegate->handleTagBar(recognizer.view()->tag(), this);
}
