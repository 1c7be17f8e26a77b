#include "platform/services/ServiceJournal.h"

namespace services {

ServiceJournal& ServiceJournal::shared() {
  static ServiceJournal* journal = new ServiceJournal();  // lives for the process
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
