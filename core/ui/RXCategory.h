#pragma once
// Frame geometry of a view read and written one value at a time (the geometry category of the
// platform view). Every setter changes only what it names and keeps the rest of the frame.
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/ui/LayoutConstraint.h"

namespace ui {
class View;
}

namespace RXCategory {

double x(const ui::View& view);
void setX(ui::View& view, double x);
double left(const ui::View& view);
void setLeft(ui::View& view, double left);
double y(const ui::View& view);
void setY(ui::View& view, double y);
double top(const ui::View& view);
void setTop(ui::View& view, double top);
double width(const ui::View& view);
void setWidth(ui::View& view, double width);
double height(const ui::View& view);
void setHeight(ui::View& view, double height);
gfx::Point origin(const ui::View& view);
void setOrigin(ui::View& view, gfx::Point origin);  // x, then y
gfx::Size size(const ui::View& view);
void setSize(ui::View& view, gfx::Size size);  // width, then height
// x + width; the setter moves x to value - width.
double right(const ui::View& view);
void setRight(ui::View& view, double right);
// y + height; the setter moves y to value - height.
double bottom(const ui::View& view);
void setBottom(ui::View& view, double bottom);
// The view's centre (not its frame's middle, which differs under a transform).
double centerX(const ui::View& view);
void setCenterX(ui::View& view, double centerX);
double centerY(const ui::View& view);
void setCenterY(ui::View& view, double centerY);

// The subview with the greatest origin x (or y); the first in subview order on a tie; none without
// subviews.
std::shared_ptr<ui::View> lastSubviewOnX(const ui::View& view);
std::shared_ptr<ui::View> lastSubviewOnY(const ui::View& view);

// The status bar's orientation, which decides how centerToParent reads the superview's size.
enum class StatusBarOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };
// The orientation centerToParent uses; portrait unless set (the simulated phone does not rotate).
StatusBarOrientation statusBarOrientation();
void setStatusBarOrientation(StatusBarOrientation orientation);

// Centres the view in its superview by origin: portrait ((W - w) / 2, (H - h) / 2), landscape with
// the superview's width and height swapped, any other orientation nothing; nothing without a
// superview.
void centerToParent(ui::View& view);

// Adds to `view` a constraint making its attribute equal the same attribute of the subview
// (multiplier 1, constant 0).
void pinSubview(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& subview,
                ui::LayoutAttribute edge);
// Pins bottom, top, leading and trailing, in this order.
void pinAllEdgesOfSubview(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& subview);

}  // namespace RXCategory
