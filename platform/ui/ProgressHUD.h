#pragma once
// A progress and message overlay added to a view (usually the key window), covering it: a box in the
// middle with a spinner, a determinate progress ring, a custom view or nothing, and a text under it.
// Hiding can wait a delay on the clock; once hidden it tells its delegate and, when asked to, leaves
// its superview.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace base {
class Timer;
}

namespace ui {

class Label;
class ProgressHUD;

enum class ProgressHUDMode { Indeterminate, Determinate, CustomView, Text };

class ProgressHUDDelegate {
 public:
  virtual ~ProgressHUDDelegate() = default;
  virtual void hudWasHidden(ProgressHUD& hud) {}
};

class ProgressHUD : public View {
 public:
  static constexpr double kFadeDuration = 0.3;

  // An overlay over the whole view, added to it, shown.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view, bool animated);
  explicit ProgressHUD(const gfx::Rect& frame);
  ~ProgressHUD() override;

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string text);
  float progress() const { return progress_; }
  void setProgress(float progress);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  bool removeFromSuperViewOnHide = false;
  std::weak_ptr<ProgressHUDDelegate> delegate;

  void show(bool animated);
  // Hides after the delay (0: now); a later show or hide replaces a pending one.
  void hide(bool animated, double afterDelay = 0);
  bool isShowing() const { return showing_; }
  // When a pending hide happens (clock time), if one is pending.
  double pendingHideTime() const;

  void layoutSubviews() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  void done();

  ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
  std::string labelText_;
  float progress_ = 0;
  bool showing_ = false;
  std::shared_ptr<View> box_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<View> customView_;
  std::shared_ptr<base::Timer> hideTimer_;
};

}  // namespace ui
