#pragma once
// One process-wide journal of the calls made on the outside services, in the order they were made,
// so that the start-up order ("hot patch before the map, push before analytics") can be checked
// across services. Each service also keeps its own state; this only keeps the order.
#include <mutex>
#include <string>
#include <vector>

namespace services {

class ServiceJournal {
 public:
  static ServiceJournal& shared();

  // Appends one entry such as "HotPatch.start" or "Push.setAlias". Safe from any thread.
  void record(std::string entry);
  std::vector<std::string> entries() const;
  void clear();

 private:
  ServiceJournal() = default;
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};

}  // namespace services
