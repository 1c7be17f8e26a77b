#pragma once
// The placeholder a list or detail screen lays over its content when there is nothing to show: the
// empty state, the failed-to-load state (a tap retries) and the no-permission state. It stays a
// subview of its parent with the frame it was made with. Hidden means alpha 0, clear and at the
// back of the parent; shown means alpha 1, the theme background and in front.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class TapGestureRecognizer;
class GestureRecognizer;
}  // namespace ui

class RXEmptyDataView : public ui::View {
 public:
  enum class State { Hidden, Empty, FailedToLoad, NotHaveAuthorities };

  // Made over `frame` of the parent and added to it, hidden, with its one-tap recogniser disabled.
  static std::shared_ptr<RXEmptyDataView> make(const gfx::Rect& frame, const std::shared_ptr<ui::View>& parent);
  explicit RXEmptyDataView(const gfx::Rect& frame);

  // The empty state's message; empty selects "非常抱歉，还没有添加相关内容！".
  std::string emptyDescription;
  // Set by the owning screen: what a tap on the failed-to-load state does (a new request).
  std::function<void()> singleTapRecognizerBlock;
  // Set by the view in the failed-to-load state: true shows the loading look, false the retry button.
  std::function<void(bool)> failedToLoadBlock;
  // No code sets or reads it.
  std::shared_ptr<ui::ImageView> icon;

  std::shared_ptr<ui::View> parentView() const { return parentView_.lock(); }
  const std::shared_ptr<ui::TapGestureRecognizer>& singleTapRecognizer() const { return singleTapRecognizer_; }
  State state() const { return state_; }

  void showEmptyData();
  void showFailedToLoad();
  void showNotHaveAuthorities();
  void hide();

  void configAttributesForShow();
  void configAttributesForHide();
  void handleSingleTapRecognizer(ui::GestureRecognizer& recognizer);

  std::string debugDetails() const override;

 private:
  // The frame's centre in the parent's coordinates; the subviews are placed by it unchanged.
  gfx::Point anchor() const { return frame().center(); }
  void showAnimated(bool tapEnabled, std::function<void(bool)> completion = {});

  std::weak_ptr<ui::View> parentView_;
  std::shared_ptr<ui::TapGestureRecognizer> singleTapRecognizer_;
  State state_ = State::Hidden;
};
