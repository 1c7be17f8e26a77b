/*
 * Implements the stand-alone alert. It stores titles, fields and subscribers, and builds an
 * AlertContentView only when shown, wiring taps to clicked through OverlayAlert's putUp. clicked
 * tells every subscriber, then takes the alert down; didDismiss fires once takeDown runs its
 * completion.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/TextField.h"

namespace ui {

std::shared_ptr<AlertView> AlertView::make(std::string title, std::string message, std::string cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles) {
  // A plain new is used because the constructor is private and make_shared cannot reach it.
  std::shared_ptr<AlertView> alert(new AlertView);
  alert->title_ = std::move(title);
  alert->message_ = std::move(message);
  if (!cancelButtonTitle.empty()) {
    // A cancel title makes the cancel button index 0; without one cancelIndex_ stays -1 and the
    // others start at 0.
    alert->cancelIndex_ = 0;
    alert->buttons_.push_back(std::move(cancelButtonTitle));
  }
  for (auto& t : otherButtonTitles) alert->buttons_.push_back(std::move(t));
  return alert;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  // Out-of-range indices give an empty string.
  return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : "";
}

int AlertView::addButtonWithTitle(std::string title) {
  buttons_.push_back(std::move(title));
  // Returns the new button's index; with a cancel and one other button, the next one added gets 2.
  return int(buttons_.size()) - 1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  // Changing the style discards the old fields and any text in them.
  fields_.clear();
  if (style == AlertViewStyle::Default) return;
  auto first = std::make_shared<TextField>();
  first->setSecureTextEntry(style == AlertViewStyle::SecureTextInput);
  fields_.push_back(first);
  // Login style gives a plain first field and a secure second one.
  if (style == AlertViewStyle::LoginAndPasswordInput) {
    auto password = std::make_shared<TextField>();
    password->setSecureTextEntry(true);
    fields_.push_back(password);
  }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(size_t index) const {
  return index < fields_.size() ? fields_[index] : nullptr;
}

void AlertView::show() {
  // Calling show again while the alert is up does nothing.
  if (isVisible()) return;
  std::vector<AlertContentView::Choice> choices;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // Only the cancel index is styled Cancel; every other button is Default.
    choices.push_back({buttons_[i], int(i) == cancelIndex_ ? AlertButtonStyle::Cancel : AlertButtonStyle::Default});
  }
  putUp(std::make_shared<AlertContentView>(title_, message_, choices, fields_, false), &AlertView::clicked);
}

void AlertView::clicked(int index) {
  // The alert keeps itself alive during the handlers. The handlers are copied so that a handler
  // subscribing another does not disturb the loop.
  auto keep = shared_from_this();
  auto handlers = handlers_;
  for (auto& h : handlers) h(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
  takeDown([this, index] {
    if (didDismiss) didDismiss(*this, index);
  });
}

}  // namespace ui
