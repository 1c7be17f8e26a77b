#pragma once
// The update alert: a card with the release notes and an update button, in a window of its own
// above every alert, over a dimmed backdrop. It slides in from above with a spring and bounces to
// size; it slides out upwards and then leaves its window, which goes with it. Loaded from the nib
// "VQUpdateAlertView" (laid out in code and registered under that name).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Control;
class ImageView;
class LayoutConstraint;
class TextView;
class Window;
}  // namespace ui

class VQUpdateAlertView : public ui::View {
 public:
  static constexpr const char* kNibName = "VQUpdateAlertView";

  explicit VQUpdateAlertView(const gfx::Rect& frame);
  // Registers the nib once; then the nib's last top-level object, awoken.
  static std::shared_ptr<VQUpdateAlertView> loadFromNib();

  std::function<void()> clickCancelButton;
  std::function<void()> clickUpdateButton;

  // Outlets (weak in the nib; the view tree owns them).
  std::weak_ptr<ui::View> bgView;
  std::weak_ptr<ui::ImageView> topLineImageView;
  std::weak_ptr<ui::ImageView> bottomLineImageView;
  std::weak_ptr<ui::TextView> contentTextView;
  std::weak_ptr<ui::LayoutConstraint> contentTextViewHeight;
  std::weak_ptr<ui::LayoutConstraint> updateButtonWidth;
  std::weak_ptr<ui::View> dimmingView;

  void awakeFromNib() override;
  // Fills in the notes (a default text when there are none), sizes the text and the update button
  // for the mode, and shows the alert in its own window with the entry animations.
  void showWithContent(const std::optional<std::string>& content, bool mustUpdate);
  // Slides the alert away; when that ends it leaves its window and the window is released.
  void hidden();

  void cancelAction(ui::Control& sender);
  void updateAction(ui::Control& sender);

  // The alert's window while it is shown.
  std::shared_ptr<ui::Window> alertWindow() const { return wd_; }
  std::shared_ptr<ui::Button> cancelButton() const { return cancelButton_.lock(); }
  std::shared_ptr<ui::Button> updateButton() const { return updateButton_.lock(); }

  void layoutSubviews() override;

 private:
  void build();

  std::shared_ptr<ui::Window> wd_;
  // The constraints live with the view (the nib would hold them in its view tree).
  std::shared_ptr<ui::LayoutConstraint> textHeightConstraint_;
  std::shared_ptr<ui::LayoutConstraint> buttonWidthConstraint_;
  std::weak_ptr<ui::Button> cancelButton_;
  std::weak_ptr<ui::Button> updateButton_;
  bool mustUpdate_ = false;
  bool hiding_ = false;
};
