#pragma once
// The base of the controls: enabled, selected and highlighted states, and actions per control
// event. A touch that goes down on an enabled control is tracked: touch down, drags in and out
// (inside means within 70 points of the bounds, as the platform counts it), then up inside or
// outside. Single-tap recognisers of the control's ancestors do not take a touch from an enabled
// control; a disabled control lets them have it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

enum ControlEvent : unsigned {
  ControlEventTouchDown = 1u << 0,
  ControlEventTouchDownRepeat = 1u << 1,
  ControlEventTouchDragInside = 1u << 2,
  ControlEventTouchDragOutside = 1u << 3,
  ControlEventTouchDragEnter = 1u << 4,
  ControlEventTouchDragExit = 1u << 5,
  ControlEventTouchUpInside = 1u << 6,
  ControlEventTouchUpOutside = 1u << 7,
  ControlEventTouchCancel = 1u << 8,
  ControlEventValueChanged = 1u << 12,
  ControlEventEditingDidBegin = 1u << 16,
  ControlEventEditingChanged = 1u << 17,
  ControlEventEditingDidEnd = 1u << 18,
  ControlEventEditingDidEndOnExit = 1u << 19,
  ControlEventAllTouchEvents = 0x00000FFFu,
  ControlEventAllEditingEvents = 0x000F0000u,
  ControlEventAllEvents = 0xFFFFFFFFu,
};
using ControlEvents = unsigned;

// State bits; Normal is none of them.
enum ControlState : unsigned {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1u << 0,
  ControlStateDisabled = 1u << 1,
  ControlStateSelected = 1u << 2,
};

// Where a control places its content (a button's image and title) across its width.
enum class ContentHorizontalAlignment { Center, Left, Right, Fill };

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;
  static constexpr double kTrackingSlop = 70;

  using View::View;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
  }

  void addAction(ControlEvents events, Action action);
  // Target/action form: the target is held weakly and the sender passed as the method's type.
  template <typename T, typename Sender = Control>
  void addTarget(const std::shared_ptr<T>& target, void (T::*method)(Sender&), ControlEvents events) {
    std::weak_ptr<T> weak = target;
    addAction(events, [weak, method](Control& sender) {
      auto t = weak.lock();
      auto* s = dynamic_cast<Sender*>(&sender);
      if (t && s) ((*t).*method)(*s);
    });
  }
  void removeActions(ControlEvents events);
  bool hasActions(ControlEvents events) const;
  // Runs the actions registered for any of the events, in the order added.
  void sendActionsForControlEvents(ControlEvents events);

  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled(const Touch& touch) override;

  std::string debugDetails() const override;

 protected:
  // What a finished touch does beyond the touch events (switches toggle, segments select).
  virtual void endTracking(const Touch& touch, bool inside) {}
  bool isInsideForTracking(const Touch& touch) const;

 private:
  struct Entry {
    ControlEvents events;
    Action action;
  };
  std::vector<Entry> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool inside_ = false;
  ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
};

}  // namespace ui
