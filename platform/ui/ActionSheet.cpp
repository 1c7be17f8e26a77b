#include "platform/ui/ActionSheet.h"

#include <algorithm>

#include "platform/ui/AlertContentView.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {
std::vector<std::weak_ptr<ActionSheet>>& showing() {
  static auto* list = new std::vector<std::weak_ptr<ActionSheet>>;  // lives for the process
  return *list;
}
}  // namespace

std::shared_ptr<ActionSheet> ActionSheet::make(std::string title, std::string cancelButtonTitle,
                                               std::string destructiveButtonTitle,
                                               std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<ActionSheet> sheet(new ActionSheet);
  sheet->title_ = std::move(title);
  if (!destructiveButtonTitle.empty()) {
    sheet->destructiveIndex_ = 0;
    sheet->buttons_.push_back(std::move(destructiveButtonTitle));
  }
  for (auto& t : otherButtonTitles) sheet->buttons_.push_back(std::move(t));
  if (!cancelButtonTitle.empty()) {
    sheet->cancelIndex_ = int(sheet->buttons_.size());
    sheet->buttons_.push_back(std::move(cancelButtonTitle));
  }
  return sheet;
}

ActionSheet::~ActionSheet() { OverlayWindow::hide(window_); }

std::string ActionSheet::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : "";
}

void ActionSheet::showInView(const std::shared_ptr<View>&) {
  if (window_) return;
  std::vector<AlertContentView::Choice> choices;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    AlertButtonStyle style = AlertButtonStyle::Default;
    if (int(i) == cancelIndex_) style = AlertButtonStyle::Cancel;
    if (int(i) == destructiveIndex_) style = AlertButtonStyle::Destructive;
    choices.push_back({buttons_[i], style});
  }
  content_ = std::make_shared<AlertContentView>(title_, "", choices, std::vector<std::shared_ptr<TextField>>{}, true);
  std::weak_ptr<ActionSheet> weak = weak_from_this();
  content_->onChoice = [weak](size_t index) {
    if (auto self = weak.lock()) self->clicked(int(index));
  };
  window_ = OverlayWindow::show(content_);
  OverlayWindow::retain(shared_from_this());
  showing().push_back(weak_from_this());
}

void ActionSheet::clicked(int index) {
  auto keep = shared_from_this();
  auto handlers = handlers_;
  for (auto& h : handlers) h(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int, bool) {
  if (!window_) return;
  auto keep = shared_from_this();
  OverlayWindow::hide(window_);
  content_.reset();
  std::erase_if(showing(), [this](const auto& w) { return w.expired() || w.lock().get() == this; });
  OverlayWindow::release(this);
}

bool ActionSheet::tapButtonTitled(const std::string& title) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i] == title && window_) {
      clicked(int(i));
      return true;
    }
  }
  return false;
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleActionSheets() {
  std::vector<std::shared_ptr<ActionSheet>> list;
  for (auto& w : showing()) {
    if (auto s = w.lock()) list.push_back(s);
  }
  return list;
}

}  // namespace ui
