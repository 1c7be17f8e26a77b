/*
 * Reads and writes single parts of a view's frame through one helper that copies the frame,
 * changes one field and stores the whole frame back. The right and bottom setters are computed
 * from the current width or height. The subview searches share one scan. A process-wide
 * orientation value decides how centerToParent reads the superview's size, and a process reset
 * returns it to portrait.
 */
#include "core/ui/RXCategory.h"

#include "platform/base/ProcessReset.h"
#include "platform/ui/View.h"

namespace RXCategory {
namespace {

StatusBarOrientation& orientationSlot() {
  // The lambda runs once. The value is heap-allocated and never freed, and a reset at the Screens
  // stage puts it back to portrait.
  static StatusBarOrientation* orientation = [] {
    auto* made = new StatusBarOrientation(StatusBarOrientation::Portrait);  // lives for the process
    base::registerReset(base::ResetStage::Screens, [made] { *made = StatusBarOrientation::Portrait; });
    return made;
  }();
  return *orientation;
}

template <typename Change>
void changeFrame(ui::View& view, Change change) {
  gfx::Rect frame = view.frame();
  change(frame);
  view.setFrame(frame);
}

std::shared_ptr<ui::View> lastSubviewBy(const ui::View& view, double (*coordinate)(const ui::View&)) {
  std::shared_ptr<ui::View> best;
  for (const auto& sub : view.subviews()) {
    // The strict ">" keeps the earlier subview on a tie.
    if (!best || coordinate(*sub) > coordinate(*best)) best = sub;
  }
  return best;
}

}  // namespace

double x(const ui::View& view) { return view.frame().origin.x; }
void setX(ui::View& view, double x) { changeFrame(view, [&](gfx::Rect& f) { f.origin.x = x; }); }
double left(const ui::View& view) { return x(view); }
void setLeft(ui::View& view, double left) { setX(view, left); }
double y(const ui::View& view) { return view.frame().origin.y; }
void setY(ui::View& view, double y) { changeFrame(view, [&](gfx::Rect& f) { f.origin.y = y; }); }
double top(const ui::View& view) { return y(view); }
void setTop(ui::View& view, double top) { setY(view, top); }
double width(const ui::View& view) { return view.frame().size.width; }
void setWidth(ui::View& view, double width) { changeFrame(view, [&](gfx::Rect& f) { f.size.width = width; }); }
double height(const ui::View& view) { return view.frame().size.height; }
void setHeight(ui::View& view, double height) { changeFrame(view, [&](gfx::Rect& f) { f.size.height = height; }); }
gfx::Point origin(const ui::View& view) { return view.frame().origin; }
void setOrigin(ui::View& view, gfx::Point origin) {
  // Two separate frame writes, so the view is briefly at the new x with the old y.
  setX(view, origin.x);
  setY(view, origin.y);
}
gfx::Size size(const ui::View& view) { return view.frame().size; }
void setSize(ui::View& view, gfx::Size size) {
  setWidth(view, size.width);
  setHeight(view, size.height);
}
double right(const ui::View& view) { return x(view) + width(view); }
// With width 50, right 200 gives x 150.
void setRight(ui::View& view, double right) { setX(view, right - width(view)); }
double bottom(const ui::View& view) { return y(view) + height(view); }
// With height 40, bottom 300 gives y 260.
void setBottom(ui::View& view, double bottom) { setY(view, bottom - height(view)); }
double centerX(const ui::View& view) { return view.center().x; }
// Goes through the view's centre, keeping the other coordinate.
void setCenterX(ui::View& view, double centerX) { view.setCenter({centerX, view.center().y}); }
double centerY(const ui::View& view) { return view.center().y; }
void setCenterY(ui::View& view, double centerY) { view.setCenter({view.center().x, centerY}); }

std::shared_ptr<ui::View> lastSubviewOnX(const ui::View& view) { return lastSubviewBy(view, &x); }
std::shared_ptr<ui::View> lastSubviewOnY(const ui::View& view) { return lastSubviewBy(view, &y); }

StatusBarOrientation statusBarOrientation() { return orientationSlot(); }
void setStatusBarOrientation(StatusBarOrientation orientation) { orientationSlot() = orientation; }

void centerToParent(ui::View& view) {
  auto parent = view.superview();
  if (!parent) return;
  gfx::Size outer = parent->frame().size;
  switch (statusBarOrientation()) {
    case StatusBarOrientation::Portrait:
    case StatusBarOrientation::PortraitUpsideDown:
      break;
    case StatusBarOrientation::LandscapeLeft:
    case StatusBarOrientation::LandscapeRight:
      // Landscape swaps the sides: a 320 by 480 superview reads as 480 by 320, and a 100 by 40
      // view lands at (190, 140).
      outer = {outer.height, outer.width};
      break;
    default:
      // Unknown or any other value leaves the view where it is.
      return;
  }
  setOrigin(view, {(outer.width - width(view)) / 2, (outer.height - height(view)) / 2});
}

void pinSubview(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& subview,
                ui::LayoutAttribute edge) {
  if (!view || !subview) return;
  // The constraint is added to the outer view, with the subview as the second item.
  view->addConstraint(ui::LayoutConstraint::make(view, edge, ui::LayoutRelation::Equal, subview, edge, 1, 0));
}

void pinAllEdgesOfSubview(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& subview) {
  for (auto edge : {ui::LayoutAttribute::Bottom, ui::LayoutAttribute::Top, ui::LayoutAttribute::Leading,
                    ui::LayoutAttribute::Trailing}) {
    pinSubview(view, subview, edge);
  }
}

}  // namespace RXCategory
