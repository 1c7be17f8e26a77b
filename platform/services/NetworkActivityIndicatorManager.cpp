#include "platform/services/NetworkActivityIndicatorManager.h"

#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"

namespace services {

NetworkActivityIndicatorManager& NetworkActivityIndicatorManager::shared() {
  static NetworkActivityIndicatorManager* manager = [] {
    auto* made = new NetworkActivityIndicatorManager();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~NetworkActivityIndicatorManager();
      new (made) NetworkActivityIndicatorManager();
    });
    return made;
  }();
  return *manager;
}

void NetworkActivityIndicatorManager::setEnabled(bool enabled) {
  update([enabled](bool& on, int&) { on = enabled; });
}

bool NetworkActivityIndicatorManager::isEnabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void NetworkActivityIndicatorManager::incrementActivityCount() {
  update([](bool&, int& count) { ++count; });
}

void NetworkActivityIndicatorManager::decrementActivityCount() {
  update([](bool&, int& count) {
    if (count > 0) --count;
  });
}

int NetworkActivityIndicatorManager::activityCount() const {
  std::lock_guard lock(mutex_);
  return count_;
}

bool NetworkActivityIndicatorManager::isNetworkActivityIndicatorVisible() const {
  std::lock_guard lock(mutex_);
  return enabled_ && count_ > 0;
}

void NetworkActivityIndicatorManager::update(const std::function<void(bool& enabled, int& count)>& change) {
  {
    // Before and after under one lock, so that requests ending on several threads at once cannot
    // hide a change of visibility from each other.
    std::lock_guard lock(mutex_);
    const bool was = enabled_ && count_ > 0;
    change(enabled_, count_);
    if ((enabled_ && count_ > 0) == was) return;
  }
  // The status bar reads the state when the block runs, so quick start-stop pairs settle on the
  // latest state rather than replaying each step.
  base::RunLoop::main().post(
      [this] { ui::Application::shared().setNetworkActivityIndicatorVisible(isNetworkActivityIndicatorVisible()); });
}

}  // namespace services
