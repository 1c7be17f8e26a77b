/*
 * Implements the timing curves and the value-at-time rules of the animation kinds. progressAt
 * folds repeats and autoreversal into progress from 0 to 1 and then applies the timing curve.
 * Basic and keyframe animations map that progress onto their values. Springs skip it and solve the
 * damped oscillator directly on clamped time. Groups fold time by their own duration and pass it
 * to each member shifted by that member's beginTime.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace ui {

double applyTimingFunction(TimingFunction f, double t) {
  switch (f) {
    case TimingFunction::Linear:
      return t;
    case TimingFunction::EaseIn:
      // At t=0.5 EaseIn gives 0.25 and EaseOut gives 0.75.
      return t * t;
    case TimingFunction::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case TimingFunction::Default:
    case TimingFunction::EaseInEaseOut:
      // Default behaves like EaseInEaseOut, two joined quadratics: 0.25 maps to 0.125 and 0.75 to
      // 0.875.
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  // Reached only by a value outside the listed enumerators.
  return t;
}

double Animation::activeDuration() const {
  if (isInfinite()) return std::numeric_limits<double>::infinity();
  // Counts of 1 or below run once, while fractions above 1 are used as they are. Example: duration
  // 0.4 with repeatCount 3 and autoreversal gives 0.4 × 3 × 2 = 2.4 s.
  const double repeats = repeatCount > 1 ? repeatCount : 1;
  return effectiveDuration() * repeats * (autoreverses ? 2 : 1);
}

double Animation::progressAt(double localTime) const {
  const double d = effectiveDuration();
  const double cycle = autoreverses ? 2 * d : d;
  // Negative times clamp to the start. At or past the end of a finite animation the final value is
  // returned instead of folding back to 0.
  double t = std::clamp(localTime, 0.0, activeDuration());
  if (t >= activeDuration() && !isInfinite()) {
    // At the end: the last value of the last run (the start again when reversing).
    return autoreverses ? 0 : 1;
  }
  // Example with d=1 and autoreversal: t=1.5 lies 1.5 into a 2-second cycle, so p=1.5 turns into
  // 0.5 on the way back.
  double within = std::fmod(t, cycle);
  double p = within / d;
  if (p > 1) p = 2 - p;  // on the way back
  return applyTimingFunction(timingFunction, std::clamp(p, 0.0, 1.0));
}

std::shared_ptr<BasicAnimation> BasicAnimation::make(std::string keyPath, AnimationValue from, AnimationValue to,
                                                     double duration) {
  auto a = std::make_shared<BasicAnimation>();
  a->keyPath = std::move(keyPath);
  a->fromValue = std::move(from);
  a->toValue = std::move(to);
  a->duration = duration;
  return a;
}

std::optional<AnimationValue> BasicAnimation::valueAt(const std::string& path, double localTime) const {
  if (path != keyPath) return std::nullopt;
  return interpolate(fromValue, toValue, progressAt(localTime));
}

std::shared_ptr<SpringAnimation> SpringAnimation::make(std::string keyPath, AnimationValue from, AnimationValue to) {
  auto a = std::make_shared<SpringAnimation>();
  a->keyPath = std::move(keyPath);
  a->fromValue = std::move(from);
  a->toValue = std::move(to);
  // Without a given duration the spring runs for exactly its settling time.
  a->duration = a->settlingDuration();
  return a;
}

std::shared_ptr<SpringAnimation> SpringAnimation::withBounciness(std::string keyPath, AnimationValue from,
                                                                 AnimationValue to, double bounciness) {
  auto spring = make(std::move(keyPath), std::move(from), std::move(to));
  // Bounciness 0 gives ratio 1, critical damping. Bounciness 20 gives 0.2, which with the default
  // stiffness 100 and mass 1 makes damping 2 × 0.2 × 10 = 4.
  const double dampingRatio = 1.0 / (1.0 + bounciness / 5.0);
  spring->damping = 2 * dampingRatio * std::sqrt(spring->stiffness * spring->mass);
  spring->duration = spring->settlingDuration();
  return spring;
}

double SpringAnimation::settlingDuration() const {
  // Envelope e^(-zeta*omega*t) of the damped oscillator falls below 0.001.
  const double omega = std::sqrt(stiffness / mass);
  const double zeta = damping / (2 * std::sqrt(stiffness * mass));
  const double decay = zeta * omega;
  // With the defaults, omega is 10, zeta is 0.5 and decay is 5, so settling takes ln 1000 / 5 ≈
  // 1.38 s. A non-positive decay falls back to 10 s.
  return decay > 0 ? std::log(1000.0) / decay : 10.0;
}

std::optional<AnimationValue> SpringAnimation::valueAt(const std::string& path, double localTime) const {
  if (path != keyPath) return std::nullopt;
  // Springs clamp to a single duration; repeats, reversal and the timing function are not applied
  // here.
  const double t = std::clamp(localTime, 0.0, effectiveDuration());
  const double omega = std::sqrt(stiffness / mass);
  const double zeta = damping / (2 * std::sqrt(stiffness * mass));
  double x;  // displacement from the target, 1 at the start
  if (zeta < 1) {
    const double wd = omega * std::sqrt(1 - zeta * zeta);
    // Underdamped case. The displacement starts at 1 and oscillates, and initialVelocity is
    // subtracted from the sine term's coefficient.
    x = std::exp(-zeta * omega * t) * (std::cos(wd * t) + (zeta * omega - initialVelocity) / wd * std::sin(wd * t));
  } else {
    // When zeta is 1 or more, the critically damped form is used with omega alone.
    x = std::exp(-omega * t) * (1 + (omega - initialVelocity) * t);
  }
  // Progress is 1 − x, so an overshoot carries the value past toValue.
  return interpolate(fromValue, toValue, 1 - x);
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::make(std::string keyPath, std::vector<AnimationValue> values,
                                                           std::vector<double> keyTimes, double duration) {
  auto a = std::make_shared<KeyframeAnimation>();
  a->keyPath = std::move(keyPath);
  a->values = std::move(values);
  a->keyTimes = std::move(keyTimes);
  a->duration = duration;
  return a;
}

std::optional<AnimationValue> KeyframeAnimation::valueAt(const std::string& path_, double localTime) const {
  if (path_ != keyPath) return std::nullopt;
  const double p = progressAt(localTime);
  // A non-empty path overrides values. Example with points (0,0), (3,4), (3,10): the total length
  // is 5 + 6 = 11, so p=0.5 gives along=5.5, which lands 0.5/6 of the way into the second segment.
  if (!path.empty()) {
    if (path.size() == 1) return path.front();
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    double along = p * total;
    for (size_t i = 1; i < path.size(); ++i) {
      const double segment = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
      // The last segment also takes any remainder, so rounding cannot run past the end.
      if (along <= segment || i + 1 == path.size()) {
        const double t = segment > 0 ? std::min(along / segment, 1.0) : 1.0;
        return interpolate(path[i - 1], path[i], t);
      }
      along -= segment;
    }
    return path.back();
  }
  if (values.empty()) return std::nullopt;
  if (values.size() == 1) return values.front();
  std::vector<double> times = keyTimes;
  // keyTimes whose count differs from values are dropped and replaced by even spacing; three
  // values get 0, 0.5 and 1.
  if (times.size() != values.size()) {
    times.clear();
    for (size_t i = 0; i < values.size(); ++i) times.push_back(double(i) / double(values.size() - 1));
  }
  if (p <= times.front()) return values.front();
  for (size_t i = 1; i < values.size(); ++i) {
    if (p <= times[i]) {
      const double span = times[i] - times[i - 1];
      // Where two key times are equal the span is zero, and the value jumps straight to the later
      // one.
      return interpolate(values[i - 1], values[i], span > 0 ? (p - times[i - 1]) / span : 1.0);
    }
  }
  return values.back();
}

std::shared_ptr<AnimationGroup> AnimationGroup::make(std::vector<std::shared_ptr<Animation>> animations,
                                                     double duration) {
  auto g = std::make_shared<AnimationGroup>();
  g->animations = std::move(animations);
  g->duration = duration;
  return g;
}

std::shared_ptr<Animation> AnimationGroup::clone() const {
  // The copy also clones every member, so the copy's members are separate objects from the
  // original's.
  auto copy = std::make_shared<AnimationGroup>(*this);
  for (auto& a : copy->animations) a = a->clone();
  return copy;
}

std::vector<std::string> AnimationGroup::keyPaths() const {
  std::vector<std::string> paths;
  for (const auto& a : animations)
    for (auto& p : a->keyPaths()) paths.push_back(p);
  return paths;
}

std::optional<AnimationValue> AnimationGroup::valueAt(const std::string& keyPath, double localTime) const {
  // Members run on the group's time, each cut off at the group's duration.
  const double t = std::fmod(std::max(localTime, 0.0), effectiveDuration());
  // Once the group's active time is over, members are held at the group's duration rather than
  // folding back to the start.
  const double local = localTime >= activeDuration() ? effectiveDuration() : t;
  for (const auto& a : animations) {
    // Each member sees time minus its own beginTime. The first member that drives the key path
    // supplies the value.
    if (auto v = a->valueAt(keyPath, local - a->beginTime)) return v;
  }
  return std::nullopt;
}

}  // namespace ui
