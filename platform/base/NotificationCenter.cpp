/*
 * Holds observer entries that keep only weak handles to handlers; the caller's token is their only
 * strong owner. A post matches entries by name and sender and calls the ones still alive in the
 * order they were added, on the main thread. Dead entries are swept whenever an observer is added.
 */
#include "platform/base/NotificationCenter.h"

#include <algorithm>

#include "platform/base/MainThread.h"
#include "platform/base/ProcessReset.h"

namespace base {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = [] {
    auto* made = new NotificationCenter;  // lives for the process
    // Runs in the Loop stage, after screens and storage, and drops every entry; handlers behind
    // tokens still held elsewhere are then never called again.
    registerReset(ResetStage::Loop, [made] { made->entries_.clear(); });
    return made;
  }();
  return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, const void* sender, Handler handler) {
  requireMainThread("the notification centre");
  auto shared = std::make_shared<Handler>(std::move(handler));
  // Without this sweep, entries for dropped tokens would pile up, since only the reset removes
  // anything else.
  std::erase_if(entries_, [](const Entry& e) { return e.handler.expired(); });
  entries_.push_back({std::move(name), sender, shared});
  return shared;
}

void NotificationCenter::post(const Notification& notification) {
  requireMainThread("the notification centre");
  // Handlers may add or drop observers while running, so deliver from a snapshot and skip the
  // ones whose token went away in the meantime.
  std::vector<std::weak_ptr<Handler>> targets;
  for (const auto& e : entries_) {
    // An empty name or a null sender in the entry matches anything; for example, an entry ("",
    // nullptr) gets every post, while ("Login", &view) gets only "Login" from that view.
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
  // Counts only live entries whose name matches exactly, so observers of every name (empty name)
  // are not counted here.
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.handler.expired() && e.name == name; });
}

}  // namespace base
