/*
 * Shows a scrollable row of title buttons, keeps one selected and draws a thin bar under its
 * title, with gradient masks fading the row's ends. make() runs setupView, which creates the
 * scroll view that holds the buttons and the bar and makes the control its scroll delegate.
 * setButtons rebuilds the buttons, tagged with their indices. Each layout pass recreates the bar,
 * refreshes the masks and places the bar through setSelectedIndex. A tap reaches buttonSelect,
 * which moves the selection, tells the delegate, scrolls the button into view and animates the
 * bar; the style setters store their values so that later rebuilds use them.
 */
#include "widgets/VQScrollSegmentControl.h"

#include <algorithm>
#include <limits>

#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/Label.h"

namespace {

// The title's width in the title label's font, on one line within a 20-pt-high box.
double titleWidth(const ui::Button& button) {
  const auto& label = button.titleLabel();
  gfx::TextLayoutOptions options;
  options.maxWidth = std::numeric_limits<float>::max();
  options.maxHeight = 20;
  return gfx::TextMetrics::boundingSize(label.text(), label.font(), options).width;
}

}  // namespace

VQScrollSegmentControl::VQScrollSegmentControl(const gfx::Rect& frame) : Control(frame) {}

std::shared_ptr<VQScrollSegmentControl> VQScrollSegmentControl::make(const gfx::Rect& frame) {
  auto control = std::make_shared<VQScrollSegmentControl>(frame);
  control->setupView();
  return control;
}

void VQScrollSegmentControl::setupView() {
  averageAssign = false;
  selectedIndex_ = 0;
  edgeMargin = 10;
  gradientScrollOffset = 50;
  gradientPercentage = 0.2;
  gradientColor = gfx::Color::whiteColor();
  bottomBarColor = gfx::Color::redColor();
  buttonColor_ = gfx::Color::blackColor();
  setSelectedIndex(0);  // no buttons yet: nothing happens

  scrollView_ = std::make_shared<ui::ScrollView>(bounds());
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setDelegate(sharedThis<VQScrollSegmentControl>());
  // A lookup of tag 0 must find button 0, not the row.
  scrollView_->setTag(kScrollViewTag);
  addSubview(scrollView_);
}

std::vector<std::shared_ptr<ui::Button>> VQScrollSegmentControl::existingButtons() const {
  std::vector<std::shared_ptr<ui::Button>> found;
  if (!scrollView_) return found;
  for (const auto& view : scrollView_->subviews()) {
    // Only Button subviews are collected, so the bottom bar, a plain view in the same scroll view,
    // is never deselected or restyled through this list.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) found.push_back(button);
  }
  return found;
}

std::shared_ptr<ui::Button> VQScrollSegmentControl::buttonAtIndex(int index) const {
  if (!scrollView_) return nullptr;
  // The tag search covers the scroll view's subtree; a match that is not a Button, or no match,
  // gives null, which setSelectedIndex treats as no such segment.
  return std::dynamic_pointer_cast<ui::Button>(scrollView_->viewWithTag(index));
}

void VQScrollSegmentControl::setButtons(const std::vector<std::string>& titles) {
  buttons_ = titles;
  scrollView_->removeAllSubviews();

  const double width = bounds().width(), height = bounds().height();
  const size_t n = titles.size();
  auto self = sharedThis<VQScrollSegmentControl>();
  double x = 0;
  for (size_t i = 0; i < n; ++i) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{x, 0, 20, height});
    button->setTag(int(i));
    button->setTitleColor(buttonColor_, ui::ControlStateNormal);
    button->setTitle(titles[i], ui::ControlStateNormal);
    button->addTarget(self, &VQScrollSegmentControl::buttonSelect, ui::ControlEventTouchUpInside);
    button->sizeToFit();
    if (buttonFont_) button->titleLabel().setFont(*buttonFont_);
    button->setTitleColor(buttonHighlightColor_, ui::ControlStateHighlighted);
    button->setTitleColor(buttonSelectedColor_, ui::ControlStateSelected);
    button->setBackgroundImage(buttonBackgroundImage_, ui::ControlStateNormal);
    button->setBackgroundImage(buttonSelectedBackgroundImage_, ui::ControlStateSelected);
    button->setBackgroundImage(buttonHighlightedBackgroundImage_, ui::ControlStateHighlighted);

    // Example with a 300-pt control and four titles: shared widths give 75 pt each at x 0, 75, 150
    // and 225; the scrolling layout gives each 60 pt, a fifth, and advances x by 60.
    if (averageAssign) {
      const double share = width / double(n);
      button->setFrame({double(i) * share, 0, share, height});
    } else {
      button->setFrame({button->frame().x(), 0, width / 5, height});
      x = button->frame().maxX();
    }
    scrollView_->addSubview(button);
  }

  if (averageAssign) {
    scrollView_->setContentSize(scrollView_->frame().size);
  } else {
    scrollView_->setContentSize({x, height});
    // A row narrower than the control is centred by a left inset: three 60-pt buttons end at x
    // 180, so the inset is (300 - 180) / 2 = 60; seven reach 420, get no inset and scroll. With no
    // titles x stays 0 and the inset is half the width.
    scrollView_->setContentInset(x <= width ? gfx::EdgeInsets{0, (width - x) / 2, 0, 0} : gfx::EdgeInsets{});
  }
  // Before the first layout pass the masks do not exist and this returns at once.
  updateGradientsForScrollView(*scrollView_);
  // The new buttons start unselected, so buttonSelect's guard lets this through: the button at the
  // old index is selected and the delegate hears that index again. If the new row has no button at
  // that index, nothing is selected.
  setSelectedIndex(selectedIndex_);
  // The rebuild took the bar with it; the next layout pass brings it back.
  setNeedsLayout();
}

void VQScrollSegmentControl::setSelectedIndex(int index) {
  if (!scrollView_) return;
  auto button = buttonAtIndex(index);
  if (!button) return;
  // The index is stored before buttonSelect runs, so its guard rests on the button's selected
  // state alone: an already selected button returns there and only the bar is placed below,
  // without animation. Each layout pass relies on this to put its new bar under the selection.
  selectedIndex_ = index;
  buttonSelect(*button);
  if (bottomBar_) bottomBar_->setFrame(barFrameUnder(*button));
}

gfx::Rect VQScrollSegmentControl::barFrameUnder(const ui::Button& button) const {
  const double width = titleWidth(button);
  // The bar is centred on the button at the scroll view's bottom edge: a button centred at x 90
  // with a 40-pt title gives a 2-pt-high bar from 70 to 110.
  return {button.center().x - width / 2, scrollView_->frame().height() - kBottomBarHeight, width, kBottomBarHeight};
}

void VQScrollSegmentControl::buttonSelect(ui::Control& sender) {
  auto* button = dynamic_cast<ui::Button*>(&sender);
  if (!button) return;
  if (button->tag() == selectedIndex_ && button->isSelected()) return;
  // Keep the button alive through the delegate's reaction (it may rebuild the row).
  auto keep = std::static_pointer_cast<ui::Button>(button->shared_from_this());
  for (auto& other : existingButtons()) other->setSelected(false);
  button->setSelected(true);
  const int tag = button->tag();
  // On a tap, selectedIndex() still returns the previous index while the delegate runs; it changes
  // only after the call.
  if (auto d = delegate.lock()) d->didSelectItemAtIndex(tag);
  selectedIndex_ = tag;
  scrollItemVisible(*button);
  auto bar = bottomBar_;
  if (!bar) return;
  const gfx::Rect target = barFrameUnder(*button);
  ui::View::animate(0.2, [&] {
    scrollView_->bringSubviewToFront(bar.get());
    bar->setFrame(target);
  });
}

void VQScrollSegmentControl::scrollItemVisible(const ui::Button& button) {
  const auto& subviews = scrollView_->subviews();
  const gfx::Rect frame = button.frame();
  if (subviews.empty() || subviews.front().get() == &button || subviews.back().get() == &button) {
    scrollView_->scrollRectToVisible(frame, true);
    return;
  }
  const double offset = scrollView_->contentOffset().x, width = scrollView_->frame().width();
  // A middle button cut off on one side is scrolled 25 pt further that way so part of its
  // neighbour shows: with offset 100 and a button spanning 60 to 120, the rect 35 to 95 is made
  // visible.
  if (frame.minX() < offset) {
    scrollView_->scrollRectToVisible(frame.offsetBy(-25, 0), true);
  } else if (frame.maxX() > offset + width) {
    scrollView_->scrollRectToVisible(frame.offsetBy(25, 0), true);
  } else {
    scrollView_->scrollRectToVisible(frame, true);
  }
}

void VQScrollSegmentControl::setFont(const gfx::Font& font) {
  for (auto& button : existingButtons()) button->titleLabel().setFont(font);
  buttonFont_ = font;
}

void VQScrollSegmentControl::setTitleColor(std::optional<gfx::Color> color, unsigned state) {
  for (auto& button : existingButtons()) button->setTitleColor(color, state);
  // A null normal colour reaches the buttons but leaves the stored colour as it was; for the
  // highlighted and selected states null clears the stored colour. Any other state reaches the
  // existing buttons only.
  if (state == ui::ControlStateNormal) {
    if (color) buttonColor_ = *color;
  } else if (state == ui::ControlStateHighlighted) {
    buttonHighlightColor_ = color;
  } else if (state == ui::ControlStateSelected) {
    buttonSelectedColor_ = color;
  }
}

void VQScrollSegmentControl::setBackgroundImage(gfx::ImagePtr image, unsigned state) {
  for (auto& button : existingButtons()) button->setBackgroundImage(image, state);
  if (state == ui::ControlStateNormal) {
    buttonBackgroundImage_ = image;
    // The normal picture also tiles the control itself, behind and between the buttons.
    if (image) Control::setBackgroundColor(gfx::Color::pattern(image));
  } else if (state == ui::ControlStateHighlighted) {
    buttonHighlightedBackgroundImage_ = image;
  } else if (state == ui::ControlStateSelected) {
    buttonSelectedBackgroundImage_ = image;
  }
}

void VQScrollSegmentControl::setBackgroundColor(std::optional<gfx::Color> color) {
  Control::setBackgroundColor(color);
  // The colour is not stored, so buttons made by a later setButtons are not given it.
  for (auto& button : existingButtons()) button->setBackgroundColor(color);
}

void VQScrollSegmentControl::layoutSubviews() {
  Control::layoutSubviews();
  if (!scrollView_) return;
  // The frame is set first so that the new masks and bar match the current bounds;
  // setSelectedIndex comes last because only it places the new bar.
  scrollView_->setFrame(bounds());
  applyGradient();
  updateGradientsForScrollView(*scrollView_);
  setSelectedIndex(selectedIndex_);

  double largestRight = 0;
  // A row shorter than the control is centred again after a resize, e.g. buttons ending at 180 of
  // 300 pt give a left inset of 60; shared widths end at the full width and keep their inset.
  for (auto& button : existingButtons()) largestRight = std::max(largestRight, button->frame().maxX());
  if (largestRight < bounds().width()) {
    gfx::EdgeInsets inset = scrollView_->contentInset();
    inset.left = (bounds().width() - largestRight) / 2;
    scrollView_->setContentInset(inset);
  }
}

void VQScrollSegmentControl::applyGradient() {
  if (bottomBar_) bottomBar_->removeFromSuperview();
  bottomBar_ = std::make_shared<ui::View>();
  bottomBar_->setBackgroundColor(bottomBarColor);
  scrollView_->addSubview(bottomBar_);

  // The masks are made once and set up afresh on every pass: putting new views into the control
  // while it lays itself out would ask for another pass, and so on without end.
  const double width = bounds().width(), height = bounds().height();
  const float percentage = float(gradientPercentage);
  if (!leftMask_) leftMask_ = std::make_shared<ui::GradientView>();
  leftMask_->setFrame({0, 0, width / 2, height});
  leftMask_->setUserInteractionEnabled(false);
  leftMask_->setAlpha(0);
  leftMask_->colors = {gradientColor, gfx::Color::clearColor()};
  // Locations are fractions of a mask's width: with 0.2 and a 300-pt control each mask is 150 pt
  // wide, so the colour fades over its outer 30 pt.
  leftMask_->locations = {0.0f, percentage};
  leftMask_->startPoint = {0, 0};
  leftMask_->endPoint = {1, 0};

  if (!rightMask_) rightMask_ = std::make_shared<ui::GradientView>();
  rightMask_->setFrame({width / 2, 0, width / 2, height});
  rightMask_->setUserInteractionEnabled(false);
  rightMask_->setAlpha(0.7);
  rightMask_->colors = {gfx::Color::clearColor(), gradientColor};
  rightMask_->locations = {1.0f - percentage, 1.0f};
  rightMask_->startPoint = {0, 0};
  rightMask_->endPoint = {1, 0};

  if (leftMask_->superviewPtr() != this) insertSubviewAbove(leftMask_, scrollView_.get());
  if (rightMask_->superviewPtr() != this) insertSubviewAbove(rightMask_, scrollView_.get());
}

void VQScrollSegmentControl::updateGradientsForScrollView(const ui::ScrollView& scrollView) {
  if (!leftMask_ || !rightMask_) return;
  const double offset = scrollView.contentOffset().x, width = scrollView.frame().width();
  const double content = scrollView.contentSize().width, fade = gradientScrollOffset;
  // Each mask fades out within gradientScrollOffset points of its end of the content: with 50, an
  // offset of 25 gives the left mask alpha 0.5.
  leftMask_->setAlpha(offset < fade ? offset / fade : 1);
  // Content 420, width 300, offset 100: the visible right edge at 400 lies within 50 of 420, so
  // alpha is (420 - 400) / 50 = 0.4, reaching 0 at the very end.
  rightMask_->setAlpha(offset + width > content - fade ? (content - (offset + width)) / fade : 1);
}

void VQScrollSegmentControl::scrollViewDidScroll(ui::ScrollView& scrollView) {
  updateGradientsForScrollView(scrollView);
}
