#pragma once
// View animations: View::animate runs its block at once (the views take their end values, which is
// what the screens and tests read), and records every animatable change made inside the block — the
// view, the property, the value before and after — together with the duration, delay, options and
// spring parameters. The completion runs on the clock when delay + duration have passed, with
// `finished` YES, or NO when the view's animations are removed first. A global switch makes every
// animation finish at the next turn of the run loop, for tests that only check end states.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AnimationValue.h"

namespace base {
class Timer;
}

namespace ui {

class View;

// The platform's animation option bits.
enum AnimationOption : unsigned {
  AnimationOptionNone = 0,
  AnimationOptionLayoutSubviews = 1u << 0,
  AnimationOptionAllowUserInteraction = 1u << 1,
  AnimationOptionBeginFromCurrentState = 1u << 2,
  AnimationOptionRepeat = 1u << 3,
  AnimationOptionAutoreverse = 1u << 4,
  AnimationOptionCurveEaseInOut = 0u << 16,
  AnimationOptionCurveEaseIn = 1u << 16,
  AnimationOptionCurveEaseOut = 2u << 16,
  AnimationOptionCurveLinear = 3u << 16,
  AnimationOptionTransitionCrossDissolve = 5u << 20,
  AnimationOptionTransitionFlipFromTop = 6u << 20,
  AnimationOptionTransitionFlipFromBottom = 7u << 20,
};
using AnimationOptions = unsigned;

struct ViewAnimation {
  struct Change {
    std::weak_ptr<View> view;
    // "center", "bounds", "alpha", "transform", "backgroundColor", "layer.transform"
    std::string property;
    AnimationValue from;
    AnimationValue to;
  };

  double duration = 0;
  double delay = 0;
  AnimationOptions options = 0;
  std::optional<double> springDamping;   // spring variants only
  double springVelocity = 0;
  double startTime = 0;  // on the clock, delay included
  std::vector<Change> changes;
  std::function<void(bool)> completion;
  bool done = false;
  bool finished = false;

  // The change of one property of one view, if this animation made one.
  const Change* changeOf(const View* view, const std::string& property) const;
  // How far the animation has come at a time on the clock: 0 until it starts, then along its curve
  // (repeats and reversal applied), 1 once it is over.
  double progressAt(double now) const;
  bool repeats() const { return options & AnimationOptionRepeat; }
};

class Animator {
 public:
  static Animator& shared();

  static void setFinishesImmediately(bool immediately);
  static bool finishesImmediately();

  std::shared_ptr<ViewAnimation> run(double duration, double delay, AnimationOptions options,
                                     std::optional<double> springDamping, double springVelocity,
                                     const std::function<void()>& animations, std::function<void(bool)> completion);
  void performWithoutAnimation(const std::function<void()>& actions);

  // Called by the view setters.
  bool isCapturing() const { return !capturing_.empty() && !suppressed_; }
  void record(View& view, const std::string& property, AnimationValue from, AnimationValue to);

  // Animations whose completion has not run yet, oldest first.
  std::vector<std::shared_ptr<const ViewAnimation>> running() const;
  // The last animations started (at most 100), oldest first, for tests and the console.
  const std::vector<std::shared_ptr<const ViewAnimation>>& recent() const { return recent_; }
  // The value a running animation shows the view's property at now (the latest such animation
  // wins); nothing when none is running for it.
  std::optional<AnimationValue> presentationValue(const View* view, const std::string& property) const;
  // The most recent animation that changed this view's property.
  std::shared_ptr<const ViewAnimation> lastAnimationOf(const View* view, const std::string& property) const;

  // Ends the running animations that changed this view: their completions get NO.
  void cancelAnimations(const View* view);

 private:
  void complete(const std::shared_ptr<ViewAnimation>& animation, bool finished);

  std::vector<std::shared_ptr<ViewAnimation>> capturing_;
  int suppressed_ = 0;
  std::vector<std::pair<std::shared_ptr<ViewAnimation>, std::shared_ptr<base::Timer>>> running_;
  std::vector<std::shared_ptr<const ViewAnimation>> recent_;
};

}  // namespace ui
