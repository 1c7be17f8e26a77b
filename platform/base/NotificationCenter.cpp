#include "platform/base/NotificationCenter.h"

#include <algorithm>

namespace base {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter;  // lives for the process
  return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, const void* sender, Handler handler) {
  auto shared = std::make_shared<Handler>(std::move(handler));
  std::erase_if(entries_, [](const Entry& e) { return e.handler.expired(); });
  entries_.push_back({std::move(name), sender, shared});
  return shared;
}

void NotificationCenter::post(const Notification& notification) {
  // Handlers may add or drop observers while running, so deliver from a snapshot and skip the
  // ones whose token went away in the meantime.
  std::vector<std::weak_ptr<Handler>> targets;
  for (const auto& e : entries_) {
    if (!e.name.empty() && e.name != notification.name) continue;
    if (e.sender && e.sender != notification.sender) continue;
    targets.push_back(e.handler);
  }
  for (auto& weak : targets) {
    if (auto handler = weak.lock()) (*handler)(notification);
  }
}

void NotificationCenter::post(std::string name, const void* sender, Value userInfo) {
  post(Notification{std::move(name), sender, {}, std::move(userInfo)});
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.handler.expired() && e.name == name; });
}

}  // namespace base
