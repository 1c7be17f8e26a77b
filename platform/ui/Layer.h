#pragma once
// The drawing properties of a view that sit below it (corner radius, border, shadow, clipping, a 3-D
// transform) and the property animations running on it by key.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/Transform3D.h"

namespace base {
class Timer;
}

namespace ui {

class Animation;
class View;

class Layer : public std::enable_shared_from_this<Layer> {
 public:
  explicit Layer(View* owner) : owner_(owner) {}
  ~Layer();

  double cornerRadius = 0;
  double borderWidth = 0;
  gfx::Color borderColor = gfx::Color::blackColor();
  std::optional<gfx::Color> shadowColor;  // none: black
  double shadowOpacity = 0;
  gfx::Size shadowOffset{0, -3};
  double shadowRadius = 3;
  bool masksToBounds = false;

  // The layer's own transform about its centre, drawn after the view's transform (its plain 2-D
  // part: what a rotation about z, a scale or a half turn about x or y shows from the front).
  // Changed inside a view animation block, it turns from the old value to the new one over the
  // block's time, on the clock.
  const Transform3D& transform() const { return transform_; }
  void setTransform(const Transform3D& transform);
  // The transform drawn now: a running layer animation's "transform", else the one a view
  // animation is turning it through, else the transform set.
  Transform3D presentationTransform() const;

  // The view this layer belongs to (the layer lives and dies with it).
  View* owner() const { return owner_; }

  // Adds a copy of the animation; an empty key gets a generated one. An animation already under the
  // key is removed first (it stops as not finished).
  void addAnimation(const std::shared_ptr<Animation>& animation, std::string key = "");
  std::shared_ptr<const Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  void removeAnimationForKey(const std::string& key);
  void removeAllAnimations();
  // The value an animation gives the key path now, when one drives it (fill modes honoured).
  std::optional<AnimationValue> presentationValue(const std::string& keyPath) const;
  // The number an animation gives the key path now, else `modelValue` (what the layer holds): where a
  // view shows, for instance, a position or opacity mid-flight, to start the next animation from.
  double presentationNumber(const std::string& keyPath, double modelValue) const;
  // When the animation under the key began (its delay included), on the clock.
  std::optional<double> startTimeForKey(const std::string& key) const;

 private:
  struct Running {
    std::string key;
    std::shared_ptr<Animation> animation;
    double startTime = 0;
    bool finished = false;
    std::shared_ptr<base::Timer> timer;
  };
  void finish(const std::string& key, const Animation* which);
  void stop(Running running, bool finished);

  View* owner_;
  Transform3D transform_;
  std::vector<Running> animations_;
  int generatedKeys_ = 0;
};

}  // namespace ui
