#include "platform/services/ServiceJournal.h"

#include "platform/base/ProcessReset.h"

namespace services {

ServiceJournal& ServiceJournal::shared() {
  static ServiceJournal* journal = [] {
    auto* made = new ServiceJournal();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~ServiceJournal();
      new (made) ServiceJournal();
    });
    return made;
  }();
  return *journal;
}

void ServiceJournal::record(std::string entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::vector<std::string> ServiceJournal::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void ServiceJournal::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace services
