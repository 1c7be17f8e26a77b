#include "platform/ui/NoticeAlertView.h"

#include <algorithm>

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/AlertContentView.h"
#include "platform/ui/OverlayWindow.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {
std::vector<std::weak_ptr<NoticeAlertView>>& showing() {
  static auto* list = new std::vector<std::weak_ptr<NoticeAlertView>>;  // lives for the process
  return *list;
}
}  // namespace

std::shared_ptr<NoticeAlertView> NoticeAlertView::make() {
  return std::shared_ptr<NoticeAlertView>(new NoticeAlertView);
}

NoticeAlertView::~NoticeAlertView() {
  if (timer_) timer_->invalidate();
  OverlayWindow::hide(window_);
}

void NoticeAlertView::addButton(std::string title, std::function<void()> action) {
  buttons_.push_back({std::move(title), std::move(action)});
}

const std::vector<std::string> NoticeAlertView::buttonTitles() const {
  std::vector<std::string> titles;
  for (const auto& b : buttons_) titles.push_back(b.title);
  return titles;
}

void NoticeAlertView::show(std::string title, std::string subtitle) {
  if (window_) return;
  title_ = std::move(title);
  subtitle_ = std::move(subtitle);
  std::vector<AlertContentView::Choice> choices;
  for (const auto& b : buttons_) choices.push_back({b.title, AlertButtonStyle::Default});
  content_ = std::make_shared<AlertContentView>(title_, subtitle_, choices, std::vector<std::shared_ptr<TextField>>{},
                                                false);
  std::weak_ptr<NoticeAlertView> weak = weak_from_this();
  content_->onChoice = [weak](size_t index) {
    if (auto self = weak.lock()) self->tapped(index);
  };
  if (closeButton_) {
    content_->setCloseAction([weak] {
      if (auto self = weak.lock()) self->hide();
    });
  }
  window_ = OverlayWindow::show(content_);
  OverlayWindow::retain(shared_from_this());
  showing().push_back(weak_from_this());
  if (autoDismiss_) {
    timer_ = base::RunLoop::main().after(*autoDismiss_, [weak] {
      if (auto self = weak.lock()) self->hide();
    });
  }
}

void NoticeAlertView::hide() {
  if (!window_) return;
  auto keep = shared_from_this();
  if (timer_) timer_->invalidate();
  timer_.reset();
  OverlayWindow::hide(window_);
  content_.reset();
  std::erase_if(showing(), [this](const auto& w) { return w.expired() || w.lock().get() == this; });
  OverlayWindow::release(this);
}

void NoticeAlertView::tapped(size_t index) {
  if (index >= buttons_.size()) return;
  auto keep = shared_from_this();
  auto action = buttons_[index].action;
  hide();
  if (action) action();
}

bool NoticeAlertView::tapButtonTitled(const std::string& title) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].title == title && window_) {
      tapped(i);
      return true;
    }
  }
  return false;
}

std::vector<std::shared_ptr<NoticeAlertView>> NoticeAlertView::visibleNotices() {
  std::vector<std::shared_ptr<NoticeAlertView>> list;
  for (auto& w : showing()) {
    if (auto n = w.lock()) list.push_back(n);
  }
  return list;
}

}  // namespace ui
