#pragma once
// A row of text buttons, one per segment, with a coloured bar under the selected one. The buttons
// either share the width (averageAssign) or take a fifth of it each and scroll; a short row is
// centred. Fading masks soften the ends while the row can scroll that way. A tap selects the
// segment, slides the bar under it, scrolls it into view and tells the delegate.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"

namespace ui {
class Button;
class GradientView;
}  // namespace ui

class VQScrollSegmentControlDelegate {
 public:
  virtual ~VQScrollSegmentControlDelegate() = default;
  virtual void didSelectItemAtIndex(int index) = 0;
};

class VQScrollSegmentControl : public ui::Control, public ui::ScrollViewDelegate {
 public:
  static constexpr double kBottomBarHeight = 2;
  static constexpr int kScrollViewTag = -1;

  // Made through make(): the set-up needs the control as a shared object (it is its row's delegate).
  explicit VQScrollSegmentControl(const gfx::Rect& frame);
  static std::shared_ptr<VQScrollSegmentControl> make(const gfx::Rect& frame);

  // Must be set before setButtons, which reads it.
  bool averageAssign = false;
  std::weak_ptr<VQScrollSegmentControlDelegate> delegate;

  const std::vector<std::string>& buttons() const { return buttons_; }
  // Rebuilds the row and selects the current segment.
  void setButtons(const std::vector<std::string>& titles);
  int selectedIndex() const { return selectedIndex_; }
  // Selects the segment with this index; an index without a button changes nothing.
  void setSelectedIndex(int index);
  void buttonSelect(ui::Control& sender);

  // Applied to the existing buttons and kept for later rebuilds.
  void setFont(const gfx::Font& font);
  void setTitleColor(std::optional<gfx::Color> color, unsigned state);
  void setBackgroundImage(gfx::ImagePtr image, unsigned state);
  // The control's own background and that of every existing button.
  void setBackgroundColor(std::optional<gfx::Color> color) override;

  // Plain settings, used by the next layout pass.
  double edgeMargin = 10;  // kept only; the layout does not use it
  double gradientScrollOffset = 50;
  double gradientPercentage = 0.2;
  gfx::Color gradientColor = gfx::Color::whiteColor();
  gfx::Color bottomBarColor = gfx::Color::redColor();

  gfx::Color buttonColor() const { return buttonColor_; }
  std::optional<gfx::Color> buttonHighlightColor() const { return buttonHighlightColor_; }
  std::optional<gfx::Color> buttonSelectedColor() const { return buttonSelectedColor_; }
  std::optional<gfx::Font> buttonFont() const { return buttonFont_; }

  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_; }
  std::shared_ptr<ui::GradientView> leftMask() const { return leftMask_; }
  std::shared_ptr<ui::GradientView> rightMask() const { return rightMask_; }
  std::shared_ptr<ui::View> bottomBar() const { return bottomBar_; }
  // The button of a segment, or null.
  std::shared_ptr<ui::Button> buttonAtIndex(int index) const;

  void layoutSubviews() override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  void setupView();
  std::vector<std::shared_ptr<ui::Button>> existingButtons() const;
  void scrollItemVisible(const ui::Button& button);
  void applyGradient();
  void updateGradientsForScrollView(const ui::ScrollView& scrollView);
  gfx::Rect barFrameUnder(const ui::Button& button) const;

  std::vector<std::string> buttons_;
  int selectedIndex_ = 0;
  gfx::Color buttonColor_ = gfx::Color::blackColor();
  std::optional<gfx::Color> buttonHighlightColor_;
  std::optional<gfx::Color> buttonSelectedColor_;
  gfx::ImagePtr buttonBackgroundImage_;
  gfx::ImagePtr buttonHighlightedBackgroundImage_;
  gfx::ImagePtr buttonSelectedBackgroundImage_;
  std::optional<gfx::Font> buttonFont_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::GradientView> leftMask_;
  std::shared_ptr<ui::GradientView> rightMask_;
  std::shared_ptr<ui::View> bottomBar_;
};
