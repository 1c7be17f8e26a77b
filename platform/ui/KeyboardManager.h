#pragma once
// The app-wide keyboard manager that keeps the edited field visible above the keyboard. When a
// field becomes first responder and the keyboard shows (and again after each typed change, once the
// screen has laid out), the field's enclosing scroll views scroll it up (their bottom inset grows by
// what the keyboard covers of them, so that the last rows can come up too), and what is still
// missing moves the screen (the top-most controller's view) up, so that the field's bottom stands
// its distance above the keyboard; its top never goes above the navigation bar (or the status bar).
// When editing ends, or the manager is switched off, everything moves back. The adjustment runs on
// the main queue's next turn, after whatever the screens do on the keyboard's notifications.
// The client sets the distance per field and switches off the automatic toolbar (previous / next /
// done above the keyboard), which the stand-in does not draw.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace ui {

class ScrollView;
class View;

class KeyboardManager {
 public:
  static constexpr double kDefaultKeyboardDistance = 10;  // points

  static KeyboardManager& shared();

  // Switching off moves back what was moved; switching on adjusts to the field being edited.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  void setEnableAutoToolbar(bool on) { enableAutoToolbar_ = on; }
  bool enableAutoToolbar() const { return enableAutoToolbar_; }

  // Distance for fields that set none of their own.
  void setKeyboardDistanceFromTextField(double points) { defaultDistance_ = points; }
  double keyboardDistanceFromTextField() const { return defaultDistance_; }

  // A field's own distance; held weakly, so a field that goes away takes its entry with it.
  void setKeyboardDistance(const std::shared_ptr<const View>& field, double points);
  // The field's own distance, else the default one.
  double keyboardDistance(const std::shared_ptr<const View>& field) const;

  // --- Called by the keyboard: it shows for a (new) first responder, or its text changed.
  void setNeedsAdjustment();
  // The keyboard hides: everything moved goes back.
  void keyboardWillHide();

 private:
  // A scroll view as it was before the manager moved it.
  struct MovedScrollView {
    std::weak_ptr<ScrollView> view;
    gfx::EdgeInsets inset;
    gfx::Point offset;
  };

  KeyboardManager() = default;
  void adjust();
  void restore();
  // Keeps the scroll view's inset and offset before its first change.
  void remember(const std::shared_ptr<ScrollView>& scrollView);
  // The inset it had before the manager changed it, if it did.
  std::optional<gfx::EdgeInsets> remembered(const ScrollView& scrollView) const;
  // Scrolls the field's scroll views by up to `move` points (down for a negative move); answers
  // what is left.
  double scrollScrollViews(const View& field, double move, double keyboardTop, double distance);

  bool enabled_ = true;
  bool enableAutoToolbar_ = true;
  double defaultDistance_ = kDefaultKeyboardDistance;
  std::map<std::weak_ptr<const View>, double, std::owner_less<std::weak_ptr<const View>>> distances_;

  bool adjustmentPending_ = false;
  // The screen moved up, and where its top was before.
  std::weak_ptr<View> movedScreen_;
  double screenTop_ = 0;
  std::vector<MovedScrollView> movedScrollViews_;
};

}  // namespace ui
