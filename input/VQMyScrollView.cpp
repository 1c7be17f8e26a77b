#include "input/VQMyScrollView.h"

#include "platform/ui/Touch.h"

void VQMyScrollView::setDelegate(std::weak_ptr<VQMyScrollViewDelegate> delegate) {
  delegate_ = delegate;
  ui::ScrollView::setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(delegate.lock()));
}

// Dragging is the pan recogniser's work; the grid's own touch handling is only what follows, and
// touches do not travel on up the responder chain (the keyboard keeps them).
//
// While a finger is down the grid neither scrolls nor hands the touch on, so that a press can
// slide across the keys and show each one's preview.
void VQMyScrollView::holdStill(bool still) {
  setScrollEnabled(!still);
}

void VQMyScrollView::touchesBegan(const ui::Touch& touch) {
  holdStill(true);
  if (auto target = delegate()) target->handleMyScrollViewTouchesBegan(touch.locationIn(this));
}

void VQMyScrollView::touchesMoved(const ui::Touch& touch) {
  if (auto target = delegate()) target->handleMyScrollViewTouchesMoved(touch.locationIn(this));
}

void VQMyScrollView::touchesEnded(const ui::Touch& touch) {
  holdStill(false);
  if (auto target = delegate()) target->handleMyScrollViewTouchesEnded(touch.locationIn(this));
}

void VQMyScrollView::touchesCancelled(const ui::Touch& touch) {
  holdStill(false);
  if (auto target = delegate()) target->handleMyScrollViewTouchesCanCelled(touch.locationIn(this));
}
