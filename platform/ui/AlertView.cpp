#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/AlertContentView.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {
std::vector<std::weak_ptr<AlertView>>& showing() {
  static auto* list = new std::vector<std::weak_ptr<AlertView>>;  // lives for the process
  return *list;
}
}  // namespace

std::shared_ptr<AlertView> AlertView::make(std::string title, std::string message, std::string cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<AlertView> alert(new AlertView);
  alert->title_ = std::move(title);
  alert->message_ = std::move(message);
  if (!cancelButtonTitle.empty()) {
    alert->cancelIndex_ = 0;
    alert->buttons_.push_back(std::move(cancelButtonTitle));
  }
  for (auto& t : otherButtonTitles) alert->buttons_.push_back(std::move(t));
  return alert;
}

AlertView::~AlertView() { OverlayWindow::hide(window_); }

std::string AlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : "";
}

int AlertView::addButtonWithTitle(std::string title) {
  buttons_.push_back(std::move(title));
  return int(buttons_.size()) - 1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  fields_.clear();
  if (style == AlertViewStyle::Default) return;
  auto first = std::make_shared<TextField>();
  first->setSecureTextEntry(style == AlertViewStyle::SecureTextInput);
  fields_.push_back(first);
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
  if (window_) return;
  std::vector<AlertContentView::Choice> choices;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    choices.push_back({buttons_[i], int(i) == cancelIndex_ ? AlertButtonStyle::Cancel : AlertButtonStyle::Default});
  }
  content_ = std::make_shared<AlertContentView>(title_, message_, choices, fields_, false);
  std::weak_ptr<AlertView> weak = weak_from_this();
  content_->onChoice = [weak](size_t index) {
    if (auto self = weak.lock()) self->clicked(int(index));
  };
  window_ = OverlayWindow::show(content_);
  OverlayWindow::retain(shared_from_this());
  showing().push_back(weak_from_this());
}

void AlertView::clicked(int index) {
  auto keep = shared_from_this();
  auto handlers = handlers_;
  for (auto& h : handlers) h(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
  if (!window_) return;
  auto keep = shared_from_this();
  OverlayWindow::hide(window_);
  content_.reset();
  std::erase_if(showing(), [this](const auto& w) { return w.expired() || w.lock().get() == this; });
  if (didDismiss) didDismiss(*this, index);
  OverlayWindow::release(this);
}

bool AlertView::tapButtonTitled(const std::string& title) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i] == title && window_) {
      clicked(int(i));
      return true;
    }
  }
  return false;
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlertViews() {
  std::vector<std::shared_ptr<AlertView>> list;
  for (auto& w : showing()) {
    if (auto a = w.lock()) list.push_back(a);
  }
  return list;
}

}  // namespace ui
