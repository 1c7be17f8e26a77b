#pragma once
// A layout constraint: firstItem.firstAttribute = secondItem.secondAttribute × multiplier + constant.
// Screens keep constraints as outlets and read or write `constant`; the layout pass of the view that
// holds the constraint (View::layoutSubviews) places its subviews by them.
#include <memory>
#include <string>

namespace ui {

class View;

enum class LayoutAttribute {
  NotAnAttribute,
  Left,
  Right,
  Top,
  Bottom,
  Leading,
  Trailing,
  Width,
  Height,
  CenterX,
  CenterY,
};

enum class LayoutRelation { LessThanOrEqual, Equal, GreaterThanOrEqual };

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
 public:
  static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute,
                                                LayoutRelation relation, const std::shared_ptr<View>& secondItem,
                                                LayoutAttribute secondAttribute, double multiplier, double constant);
  // A constant width or height (no second item).
  static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                                double constant);

  std::shared_ptr<View> firstItem() const { return first_.lock(); }
  std::shared_ptr<View> secondItem() const { return second_.lock(); }
  LayoutAttribute firstAttribute() const { return firstAttribute_; }
  LayoutAttribute secondAttribute() const { return secondAttribute_; }
  LayoutRelation relation() const { return relation_; }
  double multiplier() const { return multiplier_; }

  double constant() const { return constant_; }
  // Changing the constant asks the holding view for a new layout pass.
  void setConstant(double constant);

  float priority() const { return priority_; }
  void setPriority(float priority) { priority_ = priority; }
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  bool isActive() const { return active_; }
  void setActive(bool active);

  // The view whose layout pass applies this constraint (set by View::addConstraint).
  std::shared_ptr<View> holder() const { return holder_.lock(); }
  void setHolder(const std::shared_ptr<View>& view) { holder_ = view; }

 private:
  LayoutConstraint() = default;
  void askForLayout() const;

  std::weak_ptr<View> first_;
  std::weak_ptr<View> second_;
  std::weak_ptr<View> holder_;
  LayoutAttribute firstAttribute_ = LayoutAttribute::NotAnAttribute;
  LayoutAttribute secondAttribute_ = LayoutAttribute::NotAnAttribute;
  LayoutRelation relation_ = LayoutRelation::Equal;
  double multiplier_ = 1;
  double constant_ = 0;
  float priority_ = 1000;
  std::string identifier_;
  bool active_ = true;
};

}  // namespace ui
