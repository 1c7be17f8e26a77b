#pragma once
// Property animations added to a view's layer by key: basic, spring, keyframe and groups. An added
// animation is a copy that runs on the clock from the moment it was added plus its delay; when its
// active time is over it stops as finished (and is removed unless told to stay); removing it earlier
// stops it as not finished. With Animator::setFinishesImmediately(true) every finite animation
// stops at the next turn of the run loop.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AnimationValue.h"

namespace ui {

enum class FillMode { Removed, Forwards, Backwards, Both };
enum class TimingFunction { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };
// Progress t (0...1) through the curve.
double applyTimingFunction(TimingFunction function, double t);

class Animation {
 public:
  static constexpr float kRepeatForever = std::numeric_limits<float>::infinity();

  virtual ~Animation() = default;
  virtual std::shared_ptr<Animation> clone() const = 0;

  double duration = 0;       // 0 means the platform's default of 0.25 s
  double beginTime = 0;      // delay in seconds after the animation is added
  float repeatCount = 0;     // 0 and 1 both run once; kRepeatForever never ends by itself
  bool autoreverses = false;
  FillMode fillMode = FillMode::Removed;
  bool removedOnCompletion = true;
  TimingFunction timingFunction = TimingFunction::Default;
  std::function<void()> didStart;
  std::function<void(bool finished)> didStop;

  double effectiveDuration() const { return duration > 0 ? duration : 0.25; }
  // Duration × repeats × (2 when autoreversing); infinite for kRepeatForever.
  double activeDuration() const;
  bool isInfinite() const { return repeatCount == kRepeatForever; }

  // The key paths this animation drives.
  virtual std::vector<std::string> keyPaths() const = 0;
  // The animated value of the key path `localTime` seconds after the animation began (0 at the
  // start of the first run); nothing when this animation does not drive that key path.
  virtual std::optional<AnimationValue> valueAt(const std::string& keyPath, double localTime) const = 0;

 protected:
  // Progress 0...1 within the current repeat, after repeats, reversal and the timing function.
  double progressAt(double localTime) const;
};

class PropertyAnimation : public Animation {
 public:
  std::string keyPath;
  std::vector<std::string> keyPaths() const override { return {keyPath}; }
};

class BasicAnimation : public PropertyAnimation {
 public:
  // How long a basic animation of the spring-and-basic animation engine the panels use runs when
  // it is given no duration (a duration of 0 here means the platform's own default instead).
  static constexpr double kEngineDefaultDuration = 0.4;

  static std::shared_ptr<BasicAnimation> make(std::string keyPath, AnimationValue from, AnimationValue to,
                                              double duration);
  std::shared_ptr<Animation> clone() const override { return std::make_shared<BasicAnimation>(*this); }
  std::optional<AnimationValue> valueAt(const std::string& keyPath, double localTime) const override;

  AnimationValue fromValue;
  AnimationValue toValue;
};

// A damped spring from `fromValue` to `toValue`. Without a duration it runs for its settling time.
class SpringAnimation : public BasicAnimation {
 public:
  static std::shared_ptr<SpringAnimation> make(std::string keyPath, AnimationValue from, AnimationValue to);
  // A spring as lively as the given bounciness (0 settles without overshoot, 20 bounces visibly);
  // it runs for its own settling time.
  static std::shared_ptr<SpringAnimation> withBounciness(std::string keyPath, AnimationValue from, AnimationValue to,
                                                         double bounciness);
  std::shared_ptr<Animation> clone() const override { return std::make_shared<SpringAnimation>(*this); }
  std::optional<AnimationValue> valueAt(const std::string& keyPath, double localTime) const override;

  double mass = 1;
  double stiffness = 100;
  double damping = 10;
  double initialVelocity = 0;
  // The time after which the spring stays within 0.1 % of its target.
  double settlingDuration() const;
};

class KeyframeAnimation : public PropertyAnimation {
 public:
  static std::shared_ptr<KeyframeAnimation> make(std::string keyPath, std::vector<AnimationValue> values,
                                                 std::vector<double> keyTimes, double duration);
  std::shared_ptr<Animation> clone() const override { return std::make_shared<KeyframeAnimation>(*this); }
  std::optional<AnimationValue> valueAt(const std::string& keyPath, double localTime) const override;

  std::vector<AnimationValue> values;
  // One per value, 0...1 and rising; empty spaces the values evenly.
  std::vector<double> keyTimes;
  // A polyline the value (a point) travels along instead of `values`, at even speed.
  std::vector<gfx::Point> path;
};

class AnimationGroup : public Animation {
 public:
  static std::shared_ptr<AnimationGroup> make(std::vector<std::shared_ptr<Animation>> animations, double duration);
  std::shared_ptr<Animation> clone() const override;
  std::vector<std::string> keyPaths() const override;
  std::optional<AnimationValue> valueAt(const std::string& keyPath, double localTime) const override;

  std::vector<std::shared_ptr<Animation>> animations;
};

}  // namespace ui
