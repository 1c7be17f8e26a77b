/*
 * Builds layout constraints and, whenever a constraint's constant or active flag really changes,
 * marks for a new layout pass both the view that holds it and the superview of its first item. The
 * constraint keeps all three views only weakly, so a view that has gone away is skipped.
 */
#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const std::shared_ptr<View>& firstItem,
                                                         LayoutAttribute firstAttribute, LayoutRelation relation,
                                                         const std::shared_ptr<View>& secondItem,
                                                         LayoutAttribute secondAttribute, double multiplier,
                                                         double constant) {
  // Plain new rather than make_shared, because the constructor is private and only this class can
  // reach it.
  std::shared_ptr<LayoutConstraint> c(new LayoutConstraint);
  c->first_ = firstItem;
  c->firstAttribute_ = firstAttribute;
  c->relation_ = relation;
  c->second_ = secondItem;
  // Without a second item the second attribute is forced to NotAnAttribute, so it never names an
  // attribute of a view that is not there.
  c->secondAttribute_ = secondItem ? secondAttribute : LayoutAttribute::NotAnAttribute;
  c->multiplier_ = multiplier;
  c->constant_ = constant;
  return c;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const std::shared_ptr<View>& item,
                                                         LayoutAttribute attribute, double constant) {
  // For example, make(v, Width, 44) reads as v.width = nothing × 1 + 44: an equality with no
  // second item.
  return make(item, attribute, LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, 1, constant);
}

void LayoutConstraint::setConstant(double constant) {
  // An unchanged value returns early, so writing the same constant on every frame does not trigger
  // a layout pass each time.
  if (constant_ == constant) return;
  constant_ = constant;
  askForLayout();
}

void LayoutConstraint::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  askForLayout();
}

void LayoutConstraint::askForLayout() const {
  // The holder and the first item's superview can be different views; both are marked so that
  // whichever one applies the constraint runs its layout again.
  if (auto view = holder_.lock()) view->setNeedsLayout();
  if (auto item = first_.lock()) {
    if (View* super = item->superviewPtr()) super->setNeedsLayout();
  }
}

}  // namespace ui
