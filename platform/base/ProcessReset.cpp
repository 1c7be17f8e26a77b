#include "platform/base/ProcessReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace base {
namespace {

struct Entry {
  ResetStage stage;
  std::function<void()> reset;
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;
};

Registry& registry() {
  static Registry* shared = new Registry;  // lives for the process: singletons register at any time
  return *shared;
}

}  // namespace

void registerReset(ResetStage stage, std::function<void()> reset) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.entries.push_back({stage, std::move(reset)});
}

void resetProcessState() {
  std::vector<Entry> entries;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    entries = r.entries;
  }
  // A reset may make another singleton, which registers while the snapshot runs.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.stage < b.stage; });
  for (const Entry& entry : entries) entry.reset();
}

}  // namespace base
