#include "platform/services/KeyboardManager.h"

#include "platform/base/ProcessReset.h"

namespace services {

KeyboardManager& KeyboardManager::shared() {
  static KeyboardManager* manager = [] {
    auto* made = new KeyboardManager();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~KeyboardManager();
      new (made) KeyboardManager();
    });
    return made;
  }();
  return *manager;
}

void KeyboardManager::setKeyboardDistance(const std::shared_ptr<const ui::View>& field, double points) {
  if (!field) return;
  std::erase_if(distances_, [](const auto& entry) { return entry.first.expired(); });
  distances_[field] = points;
}

double KeyboardManager::keyboardDistance(const std::shared_ptr<const ui::View>& field) const {
  if (field) {
    const auto found = distances_.find(field);
    if (found != distances_.end() && !found->first.expired()) return found->second;
  }
  return defaultDistance_;
}

}  // namespace services
