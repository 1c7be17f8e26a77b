// The flips of single views: View::transition keeps the old look of the view and runs the flip as a
// view animation of the view's "transition" from 0 to 1, so that it ends, is cut short and finishes
// at once for tests as every view animation does; the renderer asks how far it has turned.
#include <algorithm>
#include <numbers>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/ProcessReset.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transitions.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// The name a flip is recorded under among a view's animated changes.
constexpr const char* kFlipProperty = "transition";

struct Flip {
  std::weak_ptr<View> view;
  std::weak_ptr<const ViewAnimation> animation;
  gfx::ImagePtr before;
  bool fromTop = true;
};

std::vector<Flip>& flips() {
  static auto* list = [] {
    auto* made = new std::vector<Flip>();  // lives for the process
    base::registerReset(base::ResetStage::Screens, [made] { made->clear(); });
    return made;
  }();
  return *list;
}

}  // namespace

std::shared_ptr<ViewAnimation> View::transition(const std::shared_ptr<View>& view, double duration,
                                                AnimationOptions options, const std::function<void()>& animations,
                                                std::function<void(bool)> completion) {
  const unsigned kind = options & (0xFu << 20);
  if (!view || (kind != AnimationOptionTransitionFlipFromTop && kind != AnimationOptionTransitionFlipFromBottom)) {
    return animate(duration, 0, options, animations, std::move(completion));
  }
  Flip flip;
  flip.view = view;
  flip.before = Renderer::renderLook(*view, Screen::main().scale());
  flip.fromTop = kind == AnimationOptionTransitionFlipFromTop;
  Animator& animator = Animator::shared();
  auto running = animator.run(
      duration, 0, options, std::nullopt, 0,
      [&] {
        animator.performWithoutAnimation(animations);
        animator.record(*view, kFlipProperty, 0.0, 1.0);
      },
      std::move(completion));
  flip.animation = running;
  std::erase_if(flips(), [](const Flip& f) {
    auto animation = f.animation.lock();
    return !animation || animation->done || f.view.expired();
  });
  flips().push_back(std::move(flip));
  return running;
}

std::optional<FlipShown> flipShownNow(const View& view) {
  // Animations that finish at once show their end at once.
  if (flips().empty() || Animator::finishesImmediately()) return std::nullopt;
  const double now = base::Clock::shared().now();
  const auto running = Animator::shared().running();
  // The newest flip of the view under way is the one shown.
  for (auto it = running.rbegin(); it != running.rend(); ++it) {
    if (!(*it)->changeOf(&view, kFlipProperty)) continue;
    const auto flip = std::find_if(flips().begin(), flips().end(),
                                   [&](const Flip& f) { return f.animation.lock() == *it; });
    if (flip == flips().end()) continue;
    const double t = std::clamp((*it)->progressAt(now), 0.0, 1.0);
    if (t >= 1) return std::nullopt;
    FlipShown shown;
    if (t < 0.5) {
      shown.before = flip->before;
      shown.angle = std::numbers::pi * t;
    } else {
      shown.angle = std::numbers::pi * (t - 1);
    }
    if (!flip->fromTop) shown.angle = -shown.angle;
    return shown;
  }
  return std::nullopt;
}

}  // namespace ui
