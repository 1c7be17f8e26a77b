#pragma once
// The styled alert in its notice style: a title, a subtitle and buttons that each run a block. It
// shows no close button and stays until a button is tapped, unless told otherwise. A tap hides the
// alert first, then runs the button's block.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/OverlayAlert.h"

namespace base {
class Timer;
}

namespace ui {

class NoticeAlertView : public OverlayAlert<NoticeAlertView> {
 public:
  static std::shared_ptr<NoticeAlertView> make();
  ~NoticeAlertView();

  void addButton(std::string title, std::function<void()> action);
  const std::vector<std::string> buttonTitles() const;
  bool showsCloseButton() const { return closeButton_; }
  void setShowsCloseButton(bool shows) { closeButton_ = shows; }
  // Seconds after which the alert hides by itself; none (the default) keeps it up.
  std::optional<double> autoDismissAfter() const { return autoDismiss_; }
  void setAutoDismissAfter(std::optional<double> seconds) { autoDismiss_ = seconds; }

  void show(std::string title, std::string subtitle);
  void hide();
  const std::string& title() const { return title_; }
  const std::string& subtitle() const { return subtitle_; }
  bool tapButtonTitled(const std::string& title) { return tapTitled(buttonTitles(), title, &NoticeAlertView::tapped); }

  static std::vector<std::shared_ptr<NoticeAlertView>> visibleNotices() { return visible(); }

 private:
  NoticeAlertView() = default;
  void tapped(size_t index);

  struct Entry {
    std::string title;
    std::function<void()> action;
  };
  std::vector<Entry> buttons_;
  bool closeButton_ = false;
  std::optional<double> autoDismiss_;
  std::string title_;
  std::string subtitle_;
  std::shared_ptr<base::Timer> timer_;
};

}  // namespace ui
