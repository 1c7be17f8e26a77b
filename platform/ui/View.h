#pragma once
// A rectangle on the screen with a place in the view tree: geometry (frame, bounds, centre,
// transform), look (alpha, hidden, background, the layer's corners, border and shadow), a tag,
// subviews in back-to-front order, gesture recognisers, layout constraints and a layout pass on
// demand. Views are shared objects (std::make_shared); the superview link is weak.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Animator.h"

namespace gfx {
class DrawingContext;
}

namespace ui {

class GestureRecognizer;
class Layer;
class LayoutConstraint;
class Window;
struct Touch;

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

enum AutoresizingMask : unsigned {
  AutoresizingNone = 0,
  AutoresizingFlexibleLeftMargin = 1u << 0,
  AutoresizingFlexibleWidth = 1u << 1,
  AutoresizingFlexibleRightMargin = 1u << 2,
  AutoresizingFlexibleTopMargin = 1u << 3,
  AutoresizingFlexibleHeight = 1u << 4,
  AutoresizingFlexibleBottomMargin = 1u << 5,
};

class View : public base::WeakSelf<View> {
 public:
  View();
  explicit View(const gfx::Rect& frame);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // --- Geometry. The frame is in the superview's coordinates and follows from the centre, the
  // bounds' size and the transform; the bounds' origin is the offset of the content (scrolling).
  gfx::Rect frame() const;
  void setFrame(const gfx::Rect& frame);
  const gfx::Rect& bounds() const { return bounds_; }
  void setBounds(const gfx::Rect& bounds);
  gfx::Point center() const { return center_; }
  void setCenter(gfx::Point center);
  const gfx::AffineTransform& transform() const { return transform_; }
  void setTransform(const gfx::AffineTransform& transform);

  // --- Look.
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden);
  // None is no background (clear).
  const std::optional<gfx::Color>& backgroundColor() const { return backgroundColor_; }
  virtual void setBackgroundColor(std::optional<gfx::Color> color);
  // Inherited from the superview when not set; the platform's blue at the top.
  gfx::Color tintColor() const;
  void setTintColor(std::optional<gfx::Color> color);
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  Layer& layer() const { return *layer_; }
  std::shared_ptr<Layer> layerPtr() const { return layer_; }

  int64_t tag() const { return tag_; }
  void setTag(int64_t tag) { tag_ = tag; }
  // This view if its tag matches, else the first match among the subviews, depth first.
  std::shared_ptr<View> viewWithTag(int64_t tag);

  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }

  // --- Tree.
  // Null while the superview is being made or destroyed.
  std::shared_ptr<View> superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }
  View* superviewPtr() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Adding a view that has another superview moves it; adding it again brings it to the front.
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, size_t index);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void removeAllSubviews();
  bool isDescendantOf(const View* ancestor) const;
  // The window the view is in, if any.
  std::shared_ptr<Window> window() const;

  // Hooks for subclasses.
  virtual void willMoveToSuperview(View* newSuperview) {}
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View& subview) {}
  virtual void willRemoveSubview(View& subview) {}

  // --- Layout. setNeedsLayout marks the view and schedules a layout pass on the next turn of the
  // run loop; layoutIfNeeded lays out this view and its subtree now.
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  // Default: places the subviews that constraints held by this view or by them describe.
  virtual void layoutSubviews();
  // The size that fits the given size; by default the current size.
  virtual gfx::Size sizeThatFits(gfx::Size size) const;
  void sizeToFit();
  // The natural size, or -1 in a dimension that has none.
  virtual gfx::Size intrinsicContentSize() const { return {-1, -1}; }
  void setNeedsDisplay() { ++displayGeneration_; }
  int displayGeneration() const { return displayGeneration_; }

  void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
  void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
  void removeConstraint(const LayoutConstraint* constraint);
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
  // The constraint with this identifier held by this view or one of its subviews.
  std::shared_ptr<LayoutConstraint> constraintWithIdentifier(const std::string& identifier) const;

  // --- Coordinates. A null view stands for the window (the screen).
  gfx::Point convertPoint(gfx::Point point, const View* to) const;
  gfx::Point convertPointFrom(gfx::Point point, const View* from) const;
  gfx::Rect convertRect(const gfx::Rect& rect, const View* to) const;
  gfx::Rect convertRectFrom(const gfx::Rect& rect, const View* from) const;
  gfx::Point toSuperview(gfx::Point point) const;
  gfx::Point fromSuperview(gfx::Point point) const;

  // --- Touches. Hidden views, views with alpha below 0.01 and views without user interaction take
  // no touches, and neither do their subviews.
  virtual std::shared_ptr<View> hitTest(gfx::Point point);
  virtual bool pointInside(gfx::Point point) const;
  bool takesTouches() const { return !hidden_ && alpha_ >= 0.01 && userInteractionEnabled_; }
  // By default a touch goes on to the superview (the responder chain).
  virtual void touchesBegan(const Touch& touch);
  virtual void touchesMoved(const Touch& touch);
  virtual void touchesEnded(const Touch& touch);
  virtual void touchesCancelled(const Touch& touch);

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
  // Asked before a recogniser on this view or an ancestor begins.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
  // One tap handler per view, as the tap-handler helper keeps it: attaching again replaces it.
  void setTapAction(std::function<void()> action);

  // --- First responder (text input).
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  // Hooks around a change of first responder; text inputs ask their delegates and send their
  // editing events here. A "should" hook that answers no keeps things as they are.
  virtual bool shouldBecomeFirstResponder() { return true; }
  virtual void didBecomeFirstResponder() {}
  virtual bool shouldResignFirstResponder() { return true; }
  virtual void didResignFirstResponder() {}
  // Resigns the first responder if it is this view or inside it.
  bool endEditing(bool force);

  // --- Nibs: called after a nib's objects are made and connected.
  virtual void awakeFromNib() {}

  // --- Drawing: the view's own content in its bounds (background, border and corners are drawn
  // by the renderer from the layer); subviews draw themselves.
  virtual void draw(gfx::DrawingContext& context, const gfx::Rect& rect) {}

  // --- Description for the console and the driver's dump: "text=... state=...".
  virtual std::string debugDetails() const { return {}; }

  // --- Accessibility: the name a screen reader speaks for the view (the console's `tap` finds views
  // by it too). Empty unless set; a button without one answers what it shows (see Button).
  virtual std::string accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

  // --- Animations (see Animator.h).
  static std::shared_ptr<ViewAnimation> animate(double duration, const std::function<void()>& animations,
                                                std::function<void(bool)> completion = {});
  static std::shared_ptr<ViewAnimation> animate(double duration, double delay, AnimationOptions options,
                                                const std::function<void()>& animations,
                                                std::function<void(bool)> completion = {});
  static std::shared_ptr<ViewAnimation> animateWithSpring(double duration, double delay, double damping,
                                                          double initialVelocity, AnimationOptions options,
                                                          const std::function<void()>& animations,
                                                          std::function<void(bool)> completion = {});
  static void performWithoutAnimation(const std::function<void()>& actions);
  // Turns the view from its old look to its new one (see Transitions.h): the block's changes are
  // made at once and not animated; the view's drawing flips about its horizontal axis over the
  // duration, on the clock, from the top or from the bottom as the options say. Options without one
  // of the two flips animate the block's changes as animate does.
  static std::shared_ptr<ViewAnimation> transition(const std::shared_ptr<View>& view, double duration,
                                                   AnimationOptions options, const std::function<void()>& animations,
                                                   std::function<void(bool)> completion = {});

 protected:
  // Called after the bounds change (size or origin).
  virtual void boundsDidChange(const gfx::Rect& oldBounds);
  // Swaps the subview a view keeps in a member (a header, an accessory, a side view): the old one
  // leaves, the new one (if any) joins on top, or behind all others with `atBack`.
  void replaceKeptSubview(std::shared_ptr<View>& kept, std::shared_ptr<View> view, bool atBack = false);

 private:
  void applyConstraints();
  void resizeSubviews(gfx::Size oldSize);
  void notifyMovedToWindow();

  gfx::Point center_;
  gfx::Rect bounds_;
  gfx::AffineTransform transform_;
  double alpha_ = 1;
  bool hidden_ = false;
  bool opaque_ = true;
  bool userInteractionEnabled_ = true;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  unsigned autoresizingMask_ = AutoresizingNone;
  int64_t tag_ = 0;
  int displayGeneration_ = 0;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  std::optional<gfx::Color> backgroundColor_;
  std::optional<gfx::Color> tintColor_;
  std::string accessibilityLabel_;
  std::shared_ptr<Layer> layer_;
  View* superview_ = nullptr;  // the superview owns this view and clears the link when it goes
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
  std::shared_ptr<GestureRecognizer> tapAction_;
};

// The class name of an object as the runtime knows it ("ui::Button", "VQLoginViewController").
std::string runtimeClassName(const std::type_info& type);
template <typename T>
std::string runtimeClassName(const T& object) {
  return runtimeClassName(typeid(object));
}

}  // namespace ui
