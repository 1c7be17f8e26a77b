/*
 * Gives an item a 50x50 default frame and a content view that fills the cell, kept in step both by
 * autoresizing and in layoutSubviews. Touches turn a press into highlight and a release into a tap
 * reported to the nearest enclosing collection view. No tap is reported if the touch moved too far
 * or left the cell.
 */
#include "platform/ui/CollectionViewCell.h"

#include <cmath>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Touch.h"

namespace ui {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(gfx::Rect{0, 0, 50, 50}) {}

CollectionViewCell::CollectionViewCell(const gfx::Rect& frame)
    : View(frame), contentView_(std::make_shared<View>(gfx::Rect{{0, 0}, frame.size})) {
  contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  replaceKeptSubview(backgroundView_, std::move(view), true);
  setNeedsLayout();
}

std::shared_ptr<CollectionView> CollectionViewCell::collectionView() const {
  for (View* v = superviewPtr(); v; v = v->superviewPtr()) {
    // Walks up the superviews to the nearest collection view; the result is null when it is not
    // held by a shared pointer.
    if (auto* c = dynamic_cast<CollectionView*>(v)) return std::static_pointer_cast<CollectionView>(c->weak_from_this().lock());
  }
  return nullptr;
}

void CollectionViewCell::layoutSubviews() {
  View::layoutSubviews();
  contentView_->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
}

void CollectionViewCell::touchesBegan(const Touch&) {
  moved_ = false;
  setHighlighted(true);
}

void CollectionViewCell::touchesMoved(const Touch& touch) {
  const gfx::Point a = touch.windowLocation, b = touch.previousWindowLocation;
  // A single move step over 10 points cancels the tap, so (0,0) to (6,8) is exactly 10 and keeps
  // it. Leaving the cell's bounds also cancels the tap.
  if (std::hypot(a.x - b.x, a.y - b.y) > 10 || !bounds().contains(touch.locationIn(this))) {
    moved_ = true;
    setHighlighted(false);
  }
}

void CollectionViewCell::touchesEnded(const Touch&) {
  setHighlighted(false);
  if (moved_) return;
  if (auto cv = collectionView()) cv->userTappedCell(*this);
}

void CollectionViewCell::touchesCancelled(const Touch&) { setHighlighted(false); }

std::string CollectionViewCell::debugDetails() const {
  std::string d;
  if (!reuseIdentifier_.empty()) d = "reuse=\"" + reuseIdentifier_ + "\"";
  if (selected_) d += d.empty() ? "selected" : " selected";
  return d;
}

}  // namespace ui
