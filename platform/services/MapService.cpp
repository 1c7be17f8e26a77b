/*
 * Starts map service managers and keeps a process-wide record of accepted starts. start refuses an
 * empty key. Otherwise it marks this instance started and, under the record's mutex, stores the
 * key and counts the start. The static startedAccessKey and managersStarted read that record.
 */
#include "platform/services/MapService.h"

#include <mutex>

#include "platform/services/ServiceJournal.h"

namespace services {
namespace {

struct StartRecord {
  std::mutex mutex;
  std::optional<std::string> accessKey;
  int starts = 0;
};

StartRecord& startRecord() {
  static StartRecord* record = new StartRecord();  // lives for the process
  return *record;
}

}  // namespace

bool MapService::start(const std::string& accessKey) {
  ServiceJournal::shared().record("MapService.start");
  // The journal entry is made even for a start that is refused.
  if (accessKey.empty()) return false;
  started_ = true;
  accessKey_ = accessKey;
  auto& record = startRecord();
  std::lock_guard lock(record.mutex);
  record.accessKey = accessKey;
  ++record.starts;
  return true;
}

std::optional<std::string> MapService::startedAccessKey() {
  auto& record = startRecord();
  std::lock_guard lock(record.mutex);
  return record.accessKey;
}

int MapService::managersStarted() {
  auto& record = startRecord();
  std::lock_guard lock(record.mutex);
  return record.starts;
}

}  // namespace services
