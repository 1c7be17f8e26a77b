#pragma once
// What the alert view, the action sheet and the notice alert share: each shows an AlertContentView
// in an overlay window of its own, keeps itself alive while it shows, is listed among the visible
// ones of its kind, and hands a tap on a button (on screen or by the driver) to its own handling.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ProcessReset.h"
#include "platform/ui/AlertContentView.h"
#include "platform/ui/OverlayWindow.h"

namespace ui {

template <typename Derived>
class OverlayAlert : public std::enable_shared_from_this<Derived> {
 public:
  bool isVisible() const { return window_ != nullptr; }

 protected:
  OverlayAlert() = default;
  ~OverlayAlert() { OverlayWindow::hide(window_); }

  // Those of the kind that show now, oldest first.
  static std::vector<std::shared_ptr<Derived>> visible() {
    std::vector<std::shared_ptr<Derived>> list;
    for (auto& w : showing()) {
      if (auto shown = w.lock()) list.push_back(shown);
    }
    return list;
  }

  // Shows the content; a tap on its button at an index runs `tap` (a member of Derived) while this
  // object lives.
  template <typename Tap>
  void putUp(std::shared_ptr<AlertContentView> content, Tap tap) {
    content_ = std::move(content);
    std::weak_ptr<Derived> weak = this->weak_from_this();
    content_->onChoice = [weak, tap](size_t index) {
      if (auto self = weak.lock()) std::invoke(tap, *self, index);
    };
    window_ = OverlayWindow::show(content_);
    OverlayWindow::retain(this->shared_from_this());
    showing().push_back(weak);
  }

  // Takes it down: the window goes, it leaves the visible list, `beforeRelease` runs, and it stops
  // keeping itself alive. Nothing happens (false) when it does not show.
  bool takeDown(const std::function<void()>& beforeRelease = {}) {
    if (!window_) return false;
    auto keep = this->shared_from_this();
    OverlayWindow::hide(window_);
    content_.reset();
    const Derived* self = keep.get();
    std::erase_if(showing(), [self](const auto& w) { return w.expired() || w.lock().get() == self; });
    if (beforeRelease) beforeRelease();
    OverlayWindow::release(self);
    return true;
  }

  // The driver's tap on the first button with this title, while it shows.
  template <typename Tap>
  bool tapTitled(const std::vector<std::string>& titles, const std::string& title, Tap tap) {
    if (!window_) return false;
    auto it = std::find(titles.begin(), titles.end(), title);
    if (it == titles.end()) return false;
    std::invoke(tap, static_cast<Derived&>(*this), size_t(it - titles.begin()));
    return true;
  }

 private:
  static std::vector<std::weak_ptr<Derived>>& showing() {
    static auto* list = [] {
      auto* made = new std::vector<std::weak_ptr<Derived>>;  // lives for the process
      base::registerReset(base::ResetStage::Screens, [made] { made->clear(); });
      return made;
    }();
    return *list;
  }

  std::shared_ptr<Window> window_;
  std::shared_ptr<AlertContentView> content_;
};

}  // namespace ui
