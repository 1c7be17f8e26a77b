/*
 * Implements the view tree: each view keeps its bounds, centre and transform, derives its frame
 * from them, and maps points up and down the tree through toSuperview and fromSuperview. Parents
 * hold subviews by shared pointer while each child keeps a raw pointer back to its parent;
 * insertSubview and removeFromSuperview run the move callbacks, resign a first responder leaving
 * the subtree and mark layout. setNeedsLayout posts at most one layout pass per run-loop turn over
 * all windows, and the default layoutSubviews runs a small equality-only constraint solver.
 * Geometry and look setters hand old and new values to the Animator before storing them.
 */
#include "platform/ui/View.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/MainThread.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// Set while a layout pass is posted and not yet run; cleared when the pass runs or when the loop
// is reset.
bool gLayoutPassScheduled = false;

// One layout pass per turn of the run loop for every window, as the platform does before drawing.
void scheduleLayoutPass() {
  // A reset drops the posted pass unrun; the next change must be able to post one again.
  static const bool resets = (base::registerReset(base::ResetStage::Loop, [] { gLayoutPassScheduled = false; }), true);
  (void)resets;
  // Any number of setNeedsLayout calls before the pass runs post only the one pass.
  if (gLayoutPassScheduled) return;
  gLayoutPassScheduled = true;
  base::RunLoop::main().post([] {
    // Cleared before laying out, so a view marked during this pass posts a fresh pass for the next
    // turn instead of being lost.
    gLayoutPassScheduled = false;
    for (auto& window : Window::allWindows()) window->layoutIfNeeded();
  });
}

// The middle of the bounds in the view's own coordinates; it is the point that lands on center_ in
// the superview.
gfx::Point boundsMid(const gfx::Rect& b) { return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}; }

}  // namespace

std::string runtimeClassName(const std::type_info& type) {
  int status = 0;
  // When demangling fails the mangled name is kept; freeing a null result does nothing.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  return result;
}

View::View() : View(gfx::Rect{}) {}

View::View(const gfx::Rect& frame) : layer_(std::make_shared<Layer>(this)) {
  // The frame is stored as a zero-origin bounds plus a centre: frame (10, 20, 100, 40) gives
  // bounds (0, 0, 100, 40) and centre (60, 40).
  bounds_ = {0, 0, frame.width(), frame.height()};
  center_ = {frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
}

View::~View() {
  // Children keep a raw pointer back to their parent, so it is cleared before this view goes away.
  for (auto& sub : subviews_) sub->superview_ = nullptr;
  for (auto& r : recognizers_) r->attach(nullptr);
}

// --- Geometry

gfx::Rect View::frame() const {
  // The bounds size is centred on the origin, transformed, then moved to the centre; bounds 100 ×
  // 40 at centre (60, 40) give (10, 20, 100, 40). The bounds origin plays no part in the frame.
  const gfx::Rect local{-bounds_.width() / 2, -bounds_.height() / 2, bounds_.width(), bounds_.height()};
  const gfx::Rect turned = transform_.isIdentity() ? local : transform_.apply(local);
  return turned.offsetBy(center_.x, center_.y);
}

void View::setFrame(const gfx::Rect& frame) {
  if (transform_.isIdentity()) {
    // Without a transform the frame sets centre and size directly and the bounds origin (the
    // scroll offset) is kept.
    setCenter(frame.center());
    setBounds({bounds_.origin, frame.size});
    return;
  }
  // A transform that keeps the rectangle a rectangle (a scale, a mirror, a quarter turn) sizes the
  // bounds so that their transformed box is the frame, as the platform does: a mirrored label laid
  // out by its button gets its text's size. With any other the frame is undefined on the platform;
  // the bounds stay and the centre moves.
  const gfx::AffineTransform& t = transform_;
  auto zero = [](double v) { return std::abs(v) < 1e-9; };  // a quarter turn's cosine is not quite 0
  std::optional<gfx::Size> size;
  if (zero(t.b) && zero(t.c) && !zero(t.a) && !zero(t.d)) {
    // A scale or mirror: the bounds size is the frame size divided by the scale, so a frame 200
    // wide under a scale of 2 gives bounds 100 wide.
    size = gfx::Size{frame.width() / std::abs(t.a), frame.height() / std::abs(t.d)};
  } else if (zero(t.a) && zero(t.d) && !zero(t.b) && !zero(t.c)) {
    // A quarter turn swaps the axes: under a 90° rotation a frame of 40 × 100 gives bounds of 100
    // × 40.
    size = gfx::Size{frame.height() / std::abs(t.b), frame.width() / std::abs(t.c)};
  }
  if (!size) {
    setCenter(frame.center());
    return;
  }
  // frame() adds the transform's translation on top of the centre, so it is taken back out here;
  // with ty = 10 a frame centred at y = 50 puts the centre at y = 40.
  setCenter({frame.center().x - t.tx, frame.center().y - t.ty});
  setBounds({bounds_.origin, *size});
}

void View::setBounds(const gfx::Rect& bounds) {
  const gfx::Rect old = bounds_;
  // The Animator sees the old and new values before the store, even when they are equal.
  Animator::shared().record(*this, "bounds", old, bounds);
  bounds_ = bounds;
  // Subclasses and layout hear only of real changes.
  if (old != bounds) boundsDidChange(old);
}

void View::boundsDidChange(const gfx::Rect& old) {
  // A change of origin alone (a scroll) neither lays out nor resizes subviews.
  if (old.size != bounds_.size) {
    setNeedsLayout();
    if (autoresizesSubviews_) resizeSubviews(old.size);
  }
}

void View::setCenter(gfx::Point center) {
  Animator::shared().record(*this, "center", center_, center);
  center_ = center;
}

void View::setTransform(const gfx::AffineTransform& transform) {
  Animator::shared().record(*this, "transform", transform_, transform);
  transform_ = transform;
}

void View::resizeSubviews(gfx::Size old) {
  // Each axis's change in size is shared evenly among that axis's flexible parts of every subview.
  const double dw = bounds_.width() - old.width, dh = bounds_.height() - old.height;
  for (auto& sub : subviews_) {
    const unsigned m = sub->autoresizingMask_;
    if (m == AutoresizingNone) continue;
    gfx::Rect f = sub->frame();
    auto share = [](double delta, bool a, bool b, bool c) {
      const int parts = int(a) + int(b) + int(c);
      // With no flexible part on an axis the subview gets nothing, and no division by zero occurs.
      return parts ? delta / parts : 0.0;
    };
    const bool fl = m & AutoresizingFlexibleLeftMargin, fw = m & AutoresizingFlexibleWidth,
               fr = m & AutoresizingFlexibleRightMargin;
    const bool ft = m & AutoresizingFlexibleTopMargin, fh = m & AutoresizingFlexibleHeight,
               fb = m & AutoresizingFlexibleBottomMargin;
    // Width growing by 30 with flexible left margin and width gives 15 each: x moves 15 and width
    // grows 15, so the right margin stays. With only the right margin flexible nothing moves and
    // that margin takes all 30.
    const double sx = share(dw, fl, fw, fr), sy = share(dh, ft, fh, fb);
    if (fl) f.origin.x += sx;
    if (fw) f.size.width += sx;
    if (ft) f.origin.y += sy;
    if (fh) f.size.height += sy;
    // Going through setFrame lets transformed subviews get their bounds from the new frame.
    sub->setFrame(f);
  }
}

// --- Look

void View::setAlpha(double alpha) {
  // The value is clamped before recording, so an animation runs to the clamped target.
  alpha = std::clamp(alpha, 0.0, 1.0);
  Animator::shared().record(*this, "alpha", alpha_, alpha);
  alpha_ = alpha;
}

void View::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  // Hiding a view resigns a first responder inside it, the view itself included, since
  // isDescendantOf counts the view.
  if (hidden && Keyboard::shared().firstResponder() &&
      Keyboard::shared().firstResponder()->isDescendantOf(this)) {
    Keyboard::shared().firstResponder()->resignFirstResponder();
  }
}

void View::setBackgroundColor(std::optional<gfx::Color> color) {
  // No colour is recorded as clear so an animation can run to or from having no background.
  Animator::shared().record(*this, "backgroundColor", backgroundColor_.value_or(gfx::Color::clearColor()),
                            color.value_or(gfx::Color::clearColor()));
  backgroundColor_ = color;
}

gfx::Color View::tintColor() const {
  // The tint is inherited up the superview chain; a view with no tinted ancestor falls back to the
  // fixed blue.
  if (tintColor_) return *tintColor_;
  if (superview_) return superview_->tintColor();
  return gfx::Color::rgba(0, 122 / 255.0, 1);
}

void View::setTintColor(std::optional<gfx::Color> color) { tintColor_ = color; }

// Clipping is kept on the layer rather than on the view.
bool View::clipsToBounds() const { return layer_->masksToBounds; }
void View::setClipsToBounds(bool clips) { layer_->masksToBounds = clips; }

void View::setContentMode(ContentMode mode) {
  contentMode_ = mode;
  setNeedsDisplay();
}

std::shared_ptr<View> View::viewWithTag(int64_t tag) {
  // Depth first, the view itself before its subviews; the first match found wins.
  if (tag_ == tag) return shared_from_this();
  for (auto& sub : subviews_) {
    if (auto found = sub->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// --- Tree

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::replaceKeptSubview(std::shared_ptr<View>& kept, std::shared_ptr<View> view, bool atBack) {
  // kept is a slot holding one subview: the old occupant leaves the tree, and a null view just
  // empties the slot.
  if (kept) kept->removeFromSuperview();
  kept = std::move(view);
  if (!kept) return;
  if (atBack) insertSubview(kept, 0);
  else addSubview(kept);
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
  base::requireMainThread("a view");
  // A null view, the view itself or one of its ancestors is ignored, since adding an ancestor
  // would make the tree a cycle.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  // The extra reference keeps the view alive while it is taken out of its old parent's list, which
  // may hold the last one.
  auto keep = view;
  const bool sameParent = view->superviewPtr() == this;
  // The old window is read before the view leaves its old parent, so a change of window can be
  // detected below.
  const auto oldWindow = view->window();
  if (sameParent) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    const size_t old = size_t(it - subviews_.begin());
    subviews_.erase(it);
    // After the erase later indices shift down: moving A from [A, B, C] to index 3 becomes index 2
    // and gives [B, C, A].
    if (index > old) --index;
  } else {
    // The view hears of its new parent before it leaves the old one.
    view->willMoveToSuperview(this);
    view->removeFromSuperview();
  }
  // Indices past the end append.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + long(index), view);
  // A reorder within the same parent runs no callbacks and marks no layout.
  if (sameParent) return;
  view->superview_ = this;
  view->didMoveToSuperview();
  didAddSubview(*view);
  if (view->window() != oldWindow) view->notifyMovedToWindow();
  setNeedsLayout();
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
  // A sibling that is not a subview puts the view on top.
  insertSubview(view, it == subviews_.end() ? subviews_.size() : size_t(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == sibling; });
  // A sibling that is not a subview puts the view at the bottom.
  insertSubview(view, it == subviews_.end() ? 0 : size_t(it - subviews_.begin()));
}

void View::removeFromSuperview() {
  base::requireMainThread("a view");
  View* super = superview_;
  if (!super) return;
  // The parent's list may hold the last reference, so one is kept until the removal finishes.
  auto keep = weak_from_this().lock();
  // Whether the view was in a window has to be read before the parent link is cut.
  const bool hadWindow = window() != nullptr;
  if (auto responder = Keyboard::shared().firstResponder()) {
    // A first responder inside the leaving subtree is resigned while it is still in the tree.
    if (responder->isDescendantOf(this)) responder->resignFirstResponder();
  }
  willMoveToSuperview(nullptr);
  super->willRemoveSubview(*this);
  // Callbacks run in the order: willMoveToSuperview, parent's willRemoveSubview, removal,
  // didMoveToSuperview, then the window notification.
  std::erase_if(super->subviews_, [this](const auto& s) { return s.get() == this; });
  superview_ = nullptr;
  didMoveToSuperview();
  if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
  didMoveToWindow();
  // A copy is walked so that callbacks which change the subviews do not break the loop.
  for (auto& sub : std::vector(subviews_)) sub->notifyMovedToWindow();
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
  // A view that is not a subview is ignored; reordering runs no callbacks.
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.push_back(keep);
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
}

void View::removeAllSubviews() {
  // Each removal changes subviews_, so a copy is walked.
  for (auto& sub : std::vector(subviews_)) sub->removeFromSuperview();
}

bool View::isDescendantOf(const View* ancestor) const {
  if (!ancestor) return false;
  // The walk starts at the view itself, so every view counts as its own descendant.
  for (const View* v = this; v; v = v->superview_) {
    if (v == ancestor) return true;
  }
  return false;
}

std::shared_ptr<Window> View::window() const {
  const View* v = this;
  while (v->superview_) v = v->superview_;
  // A window is found only when the root of the tree is a Window held by a shared pointer; any
  // other root gives null.
  auto root = const_cast<View*>(v)->weak_from_this().lock();
  return std::dynamic_pointer_cast<Window>(root);
}

// --- Layout

void View::setNeedsLayout() {
  needsLayout_ = true;
  // Layout is deferred to the posted pass instead of running here, so many changes cost one pass.
  scheduleLayoutPass();
}

void View::layoutIfNeeded() {
  // The reference keeps the view alive if its own layout removes it from the tree.
  auto keep = weak_from_this().lock();
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
  }
  // Parents lay out before their subviews, so subviews lay out inside the sizes just given to
  // them; a copy is walked because layout may change the tree.
  for (auto& sub : std::vector(subviews_)) sub->layoutIfNeeded();
}

// The default layout only solves constraints; subclasses that override it decide whether to call
// this.
void View::layoutSubviews() { applyConstraints(); }

// By default the view fits its current size.
gfx::Size View::sizeThatFits(gfx::Size) const { return bounds_.size; }

void View::sizeToFit() {
  const gfx::Size fit = sizeThatFits(bounds_.size);
  const gfx::Rect f = frame();
  // The frame's origin stays and only the size changes.
  setFrame({f.origin, fit});
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  if (!constraint) return;
  // The constraint records this view as its holder before layout is marked.
  constraint->setHolder(weak_from_this().lock());
  constraints_.push_back(constraint);
  setNeedsLayout();
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& c : constraints) addConstraint(c);
}

void View::removeConstraint(const LayoutConstraint* constraint) {
  std::erase_if(constraints_, [&](const auto& c) { return c.get() == constraint; });
  setNeedsLayout();
}

std::shared_ptr<LayoutConstraint> View::constraintWithIdentifier(const std::string& identifier) const {
  // The view's own constraints are searched before its subtree, depth first.
  for (const auto& c : constraints_) {
    if (c->identifier() == identifier) return c;
  }
  for (const auto& sub : subviews_) {
    if (auto c = sub->constraintWithIdentifier(identifier)) return c;
  }
  return nullptr;
}

namespace {

// Chooses which axis a pinned attribute belongs to; the rest are vertical.
bool horizontal(LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Right:
    case LayoutAttribute::Leading:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::Width:
    case LayoutAttribute::CenterX:
      return true;
    default:
      return false;
  }
}

double attributeOf(const gfx::Rect& r, LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::Left:
    // Leading and trailing are read as left and right.
    case LayoutAttribute::Leading:
      return r.x();
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
      return r.x() + r.width();
    case LayoutAttribute::Top:
      return r.y();
    case LayoutAttribute::Bottom:
      return r.y() + r.height();
    case LayoutAttribute::Width:
      return r.width();
    case LayoutAttribute::Height:
      return r.height();
    case LayoutAttribute::CenterX:
      return r.midX();
    case LayoutAttribute::CenterY:
      return r.midY();
    case LayoutAttribute::NotAnAttribute:
      return 0;
  }
  return 0;
}

// The pins collected on one axis for one subview. A later pin of the same kind overwrites an
// earlier one, which is how higher priorities win once constraints are sorted.
struct AxisPins {
  std::optional<double> start, end, size, middle;
  bool any() const { return start || end || size || middle; }
  void set(LayoutAttribute a, double v) {
    switch (a) {
      case LayoutAttribute::Left:
      case LayoutAttribute::Leading:
      case LayoutAttribute::Top:
        start = v;
        break;
      case LayoutAttribute::Right:
      case LayoutAttribute::Trailing:
      case LayoutAttribute::Bottom:
        end = v;
        break;
      case LayoutAttribute::Width:
      case LayoutAttribute::Height:
        size = v;
        break;
      case LayoutAttribute::CenterX:
      case LayoutAttribute::CenterY:
        middle = v;
        break;
      case LayoutAttribute::NotAnAttribute:
        break;
    }
  }
  // Origin and length along the axis, keeping what the pins leave open.
  std::pair<double, double> solve(double origin, double length, double intrinsic) const {
    // Length comes from an explicit size, else from two pins, else from a non-negative intrinsic
    // length, else stays; origin comes from start, else end, else middle. Start 10 and middle 60
    // give length 100 at origin 10.
    double len = length;
    if (size) len = *size;
    else if (start && end) len = *end - *start;
    else if (start && middle) len = 2 * (*middle - *start);
    else if (end && middle) len = 2 * (*end - *middle);
    else if (intrinsic >= 0) len = intrinsic;
    double org = origin;
    if (start) org = *start;
    else if (end) org = *end - len;
    else if (middle) org = *middle - len / 2;
    // A negative length, as from an end pinned before the start, is clamped to 0.
    return {org, std::max(0.0, len)};
  }
};

}  // namespace

// A small solver for the constraints the screens use: edges, sizes and centres of a subview pinned
// to this view, to a sibling or to a constant. Equalities only; higher priorities win.
void View::applyConstraints() {
  std::vector<std::shared_ptr<LayoutConstraint>> all;
  // Constraints held by this view and by its direct subviews are solved together; deeper ones are
  // left to their own view's layout.
  for (const auto& c : constraints_) all.push_back(c);
  for (const auto& sub : subviews_)
    for (const auto& c : sub->constraints_) all.push_back(c);
  if (all.empty()) return;
  // Ascending and stable, so higher priorities are applied last and overwrite; equal priorities
  // keep their order.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->priority() < b->priority(); });

  auto rectOf = [this](const std::shared_ptr<View>& item) -> std::optional<gfx::Rect> {
    if (!item) return std::nullopt;
    // This view counts with its origin at zero, as subviews' frames are measured from it.
    if (item.get() == this) return gfx::Rect{0, 0, bounds_.width(), bounds_.height()};
    if (item->superviewPtr() == this) return item->frame();
    // An item outside this view's window cannot be measured, and constraints on it are skipped.
    if (!item->window() || item->window() != window()) return std::nullopt;
    return item->convertRect(item->bounds(), this);
  };

  // A second pass lets a subview pinned to a sibling see where the first pass put that sibling,
  // whichever comes first in subviews_.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& sub : subviews_) {
      AxisPins h, v;
      for (const auto& c : all) {
        // Only active equalities are used; inequalities are ignored.
        if (!c->isActive() || c->relation() != LayoutRelation::Equal) continue;
        auto first = c->firstItem();
        auto second = c->secondItem();
        LayoutAttribute attribute;
        double value;
        if (first == sub) {
          attribute = c->firstAttribute();
          if (!second) {
            value = c->constant();
          } else {
            // A subview related to itself (width equal to height) reads its current frame.
            auto r = second == sub ? std::optional(sub->frame()) : rectOf(second);
            if (!r) continue;
            value = attributeOf(*r, c->secondAttribute()) * c->multiplier() + c->constant();
          }
        } else if (second == sub && first) {
          // The relation is solved for the second item: A.right = B.left + 8 with A.right at 100
          // pins B.left to 92. A zero multiplier cannot be inverted and is skipped.
          auto r = rectOf(first);
          if (!r || c->multiplier() == 0) continue;
          attribute = c->secondAttribute();
          value = (attributeOf(*r, c->firstAttribute()) - c->constant()) / c->multiplier();
        } else {
          continue;
        }
        (horizontal(attribute) ? h : v).set(attribute, value);
      }
      // Subviews with no pins are left alone.
      if (!h.any() && !v.any()) continue;
      const gfx::Rect f = sub->frame();
      // The intrinsic size is passed on; solve ignores a negative length.
      const gfx::Size intrinsic = sub->intrinsicContentSize();
      // An axis without pins keeps its place but still takes the view's intrinsic size.
      auto [x, w] = h.solve(f.x(), f.width(), intrinsic.width);
      auto [y, hgt] = v.solve(f.y(), f.height(), intrinsic.height);
      const gfx::Rect next{x, y, w, hgt};
      // Setting only on change avoids marking the subview's layout again.
      if (next != f) sub->setFrame(next);
    }
  }
}

// --- Coordinates

gfx::Point View::toSuperview(gfx::Point p) const {
  // The point is taken relative to the bounds middle, transformed, then placed at the centre:
  // bounds (0, 0, 100, 40) at centre (60, 40) map (0, 0) to (10, 20).
  const gfx::Point mid = boundsMid(bounds_);
  gfx::Point q{p.x - mid.x, p.y - mid.y};
  if (!transform_.isIdentity()) q = transform_.apply(q);
  return {center_.x + q.x, center_.y + q.y};
}

gfx::Point View::fromSuperview(gfx::Point p) const {
  gfx::Point q{p.x - center_.x, p.y - center_.y};
  // The inverse of toSuperview: undo the centre, then the transform, then add back the bounds
  // middle.
  if (!transform_.isIdentity()) q = transform_.inverted().apply(q);
  const gfx::Point mid = boundsMid(bounds_);
  return {q.x + mid.x, q.y + mid.y};
}

namespace {

// Up to the root of the tree, not applying the root's own placement (window coordinates).
gfx::Point toRoot(const View* v, gfx::Point p) {
  // The root's own toSuperview is not applied, so the result is in window coordinates.
  for (; v->superviewPtr(); v = v->superviewPtr()) p = v->toSuperview(p);
  return p;
}

gfx::Point fromRoot(const View* v, gfx::Point p) {
  std::vector<const View*> chain;
  // The chain is gathered upward and then applied from the top down.
  for (; v->superviewPtr(); v = v->superviewPtr()) chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->fromSuperview(p);
  return p;
}

const View* rootOf(const View* v) {
  while (v->superviewPtr()) v = v->superviewPtr();
  return v;
}

}  // namespace

gfx::Point View::convertPoint(gfx::Point point, const View* to) const {
  const gfx::Point inRoot = toRoot(this, point);
  // A null target means window coordinates.
  if (!to) return inRoot;
  const View* myRoot = rootOf(this);
  const View* theirRoot = rootOf(to);
  if (myRoot == theirRoot) return fromRoot(to, inRoot);
  // Different windows: through the screen.
  return fromRoot(to, theirRoot->fromSuperview(myRoot->toSuperview(inRoot)));
}

gfx::Point View::convertPointFrom(gfx::Point point, const View* from) const {
  if (!from) return fromRoot(this, point);
  return from->convertPoint(point, this);
}

gfx::Rect View::convertRect(const gfx::Rect& rect, const View* to) const {
  // All four corners are converted and boxed, so under rotation the result encloses the converted
  // rectangle.
  const gfx::Point corners[4] = {convertPoint({rect.minX(), rect.minY()}, to), convertPoint({rect.maxX(), rect.minY()}, to),
                                 convertPoint({rect.minX(), rect.maxY()}, to), convertPoint({rect.maxX(), rect.maxY()}, to)};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

gfx::Rect View::convertRectFrom(const gfx::Rect& rect, const View* from) const {
  if (!from) {
    // From window coordinates only two opposite corners are converted and boxed.
    const gfx::Point a = convertPointFrom(rect.origin, nullptr);
    const gfx::Point b = convertPointFrom({rect.maxX(), rect.maxY()}, nullptr);
    return gfx::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  return from->convertRect(rect, this);
}

// --- Touches

std::shared_ptr<View> View::hitTest(gfx::Point point) {
  // A point outside the bounds ends the search here, so subviews reaching past their parent cannot
  // be hit there.
  if (!takesTouches() || !pointInside(point)) return nullptr;
  // The frontmost subview, last in the list, is tried first, with the point converted into its
  // coordinates.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    auto sub = *it;
    if (auto hit = sub->hitTest(sub->fromSuperview(point))) return hit;
  }
  return shared_from_this();
}

// Bounds include the origin, so a scrolled view tests the scrolled area.
bool View::pointInside(gfx::Point point) const { return bounds_.contains(point); }

void View::touchesBegan(const Touch& touch) {
  // Unhandled touches go up the superview chain until a view overrides the phase or the root is
  // reached.
  if (superview_) superview_->touchesBegan(touch);
}
void View::touchesMoved(const Touch& touch) {
  if (superview_) superview_->touchesMoved(touch);
}
void View::touchesEnded(const Touch& touch) {
  if (superview_) superview_->touchesEnded(touch);
}
void View::touchesCancelled(const Touch& touch) {
  if (superview_) superview_->touchesCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // A recognizer belongs to one view at a time; it leaves its old view first.
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
  recognizer->attach(this);
  recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  std::erase_if(recognizers_, [&](const auto& r) { return r.get() == recognizer; });
}

void View::setTapAction(std::function<void()> action) {
  // Only one tap action is kept: the previous recognizer is removed before the new one is added.
  if (tapAction_) removeGestureRecognizer(tapAction_.get());
  tapAction_ = std::make_shared<TapGestureRecognizer>([action = std::move(action)](GestureRecognizer&) {
    // A null action still installs a recognizer, which then does nothing.
    if (action) action();
  });
  addGestureRecognizer(tapAction_);
}

// --- First responder

bool View::becomeFirstResponder() {
  if (!canBecomeFirstResponder()) return false;
  // The Keyboard decides and may refuse, in which case false is returned.
  return Keyboard::shared().makeFirstResponder(shared_from_this());
}

bool View::resignFirstResponder() {
  // A view that is not first responder has nothing to resign and reports success.
  if (!isFirstResponder()) return true;
  return Keyboard::shared().makeFirstResponder(nullptr);
}

bool View::isFirstResponder() const { return Keyboard::shared().firstResponder().get() == this; }

bool View::endEditing(bool force) {
  auto responder = Keyboard::shared().firstResponder();
  // With no first responder in this subtree there is nothing to end, and true is returned.
  if (!responder || !responder->isDescendantOf(this)) return true;
  if (force) return Keyboard::shared().makeFirstResponder(nullptr, true);
  // Without force the responder may refuse to resign.
  return responder->resignFirstResponder();
}

// --- Animations

std::shared_ptr<ViewAnimation> View::animate(double duration, const std::function<void()>& animations,
                                             std::function<void(bool)> completion) {
  // The plain form is the full one with no delay, no options and no spring.
  return animate(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

std::shared_ptr<ViewAnimation> View::animate(double duration, double delay, AnimationOptions options,
                                             const std::function<void()>& animations,
                                             std::function<void(bool)> completion) {
  // No damping value means a plain curve rather than a spring.
  return Animator::shared().run(duration, delay, options, std::nullopt, 0, animations, std::move(completion));
}

std::shared_ptr<ViewAnimation> View::animateWithSpring(double duration, double delay, double damping,
                                                       double initialVelocity, AnimationOptions options,
                                                       const std::function<void()>& animations,
                                                       std::function<void(bool)> completion) {
  return Animator::shared().run(duration, delay, options, damping, initialVelocity, animations, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& actions) {
  Animator::shared().performWithoutAnimation(actions);
}

}  // namespace ui
