/*
 * Runs the notice-style alert from show() to hide(). show() builds an AlertContentView from the
 * title, the subtitle and a choice for each registered button, and hands it to
 * OverlayAlert::putUp. putUp keeps the alert alive and routes a tap at an index to tapped().
 * hide() cancels any auto-dismiss timer and calls takeDown, which removes the window and stops
 * keeping the alert alive.
 */
#include "platform/ui/NoticeAlertView.h"

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/TextField.h"

namespace ui {

// make_shared cannot reach the private constructor, so the object is made with new.
std::shared_ptr<NoticeAlertView> NoticeAlertView::make() {
  return std::shared_ptr<NoticeAlertView>(new NoticeAlertView);
}

NoticeAlertView::~NoticeAlertView() {
  if (timer_) timer_->invalidate();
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
  // A second show() while visible changes nothing, not even the title or the subtitle.
  if (isVisible()) return;
  title_ = std::move(title);
  subtitle_ = std::move(subtitle);
  std::vector<AlertContentView::Choice> choices;
  for (const auto& b : buttons_) choices.push_back({b.title, AlertButtonStyle::Default});
  auto content = std::make_shared<AlertContentView>(title_, subtitle_, choices,
                                                    std::vector<std::shared_ptr<TextField>>{}, false);
  // The close action and the timer hold only weak references, so neither keeps a hidden alert
  // alive.
  std::weak_ptr<NoticeAlertView> weak = weak_from_this();
  if (closeButton_) {
    content->setCloseAction([weak] {
      if (auto self = weak.lock()) self->hide();
    });
  }
  putUp(std::move(content), &NoticeAlertView::tapped);
  if (autoDismiss_) {
    // The timer only calls hide(), which does nothing if a tap has already taken the alert down.
    timer_ = base::RunLoop::main().after(*autoDismiss_, [weak] {
      if (auto self = weak.lock()) self->hide();
    });
  }
}

void NoticeAlertView::hide() {
  if (!isVisible()) return;
  if (timer_) timer_->invalidate();
  timer_.reset();
  takeDown();
}

void NoticeAlertView::tapped(size_t index) {
  // An index past the buttons, for example 3 with three buttons, is ignored.
  if (index >= buttons_.size()) return;
  // hide() ends the overlay's hold on this object, which may be the last owner, so a local
  // reference keeps it alive until the action has run.
  auto keep = shared_from_this();
  // The action is copied before hide(), so it still runs even if the alert is freed afterwards.
  auto action = buttons_[index].action;
  hide();
  if (action) action();
}

}  // namespace ui
