#pragma once
// An alert shown on its own (no presenting screen): title, message, buttons (the cancel button
// first), optional text fields by style. A tap on a button tells the subscribers at once with the
// button's index, then the alert goes away. It keeps itself alive while it shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/OverlayAlert.h"

namespace ui {

class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView : public OverlayAlert<AlertView> {
 public:
  using ClickHandler = std::function<void(AlertView&, int buttonIndex)>;

  // An empty cancel title means no cancel button.
  static std::shared_ptr<AlertView> make(std::string title, std::string message, std::string cancelButtonTitle,
                                         std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  int numberOfButtons() const { return int(buttons_.size()); }
  int cancelButtonIndex() const { return cancelIndex_; }
  std::string buttonTitleAtIndex(int index) const;
  int addButtonWithTitle(std::string title);
  AlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(AlertViewStyle style);
  std::shared_ptr<TextField> textFieldAtIndex(size_t index) const;

  // Button taps, as a subscription: every handler hears every tap.
  void subscribeButtonClicked(ClickHandler handler) { handlers_.push_back(std::move(handler)); }
  std::function<void(AlertView&, int buttonIndex)> didDismiss;

  void show();
  void dismissWithClickedButtonIndex(int index, bool animated);
  // The driver's way in: a tap on the button with this title.
  bool tapButtonTitled(const std::string& title) { return tapTitled(buttons_, title, &AlertView::clicked); }

  // Alert views showing now, oldest first.
  static std::vector<std::shared_ptr<AlertView>> visibleAlertViews() { return visible(); }

 private:
  AlertView() = default;
  void clicked(int index);

  std::string title_;
  std::string message_;
  std::vector<std::string> buttons_;
  int cancelIndex_ = -1;
  AlertViewStyle style_ = AlertViewStyle::Default;
  std::vector<std::shared_ptr<TextField>> fields_;
  std::vector<ClickHandler> handlers_;
};

}  // namespace ui
