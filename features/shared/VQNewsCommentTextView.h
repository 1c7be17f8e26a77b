#pragma once
// The 150-point panel of the comment overlay (nib "VQNewsCommentTextView"): a title, a text view with
// a placeholder, cancel and send. The text lives only in its text view; the overlay hears of it
// through the blocks.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class PlaceholderTextView;
}  // namespace ui

class VQNewsCommentTextView : public ui::View, public ui::TextViewDelegate {
 public:
  static constexpr const char* kNibName = "VQNewsCommentTextView";
  static constexpr int kBackdropTag = 1990814;
  static constexpr double kPanelHeight = 150;
  static constexpr double kBackdropFade = 0.35;

  VQNewsCommentTextView();
  static void registerNib();
  // The panel from its nib, set up (delegate, button actions, send disabled).
  static std::shared_ptr<VQNewsCommentTextView> loadFromNib();

  std::shared_ptr<ui::PlaceholderTextView> textView;
  std::shared_ptr<ui::Button> cancelButton;
  std::shared_ptr<ui::Button> sendButton;
  std::shared_ptr<ui::Label> titleLabel;

  std::function<void(const std::string&)> outputText;
  std::function<void()> sendAction;
  std::function<void()> cancelAction;

  void beginEditing();
  void endEditing();
  void setPlaceholder(const std::string& placeholder);
  void setTitle(const std::string& title);
  void setText(const std::string& text);
  void cancel();
  void send();

  void textViewDidChange(ui::TextView& textView) override;
  void textViewDidEndEditing(ui::TextView& textView) override;

 private:
  void updateSendButton();
  void showBackdrop();
  static void fadeOutBackdrops();
};
