/*
 * Keeps the analytics records in memory and appends each one as a JSON line to the analytics file,
 * both under one mutex. Every public recorder builds a Record and passes it to append, which
 * stamps the time from the shared clock, serialises the line and then, under the lock, stores the
 * record and writes the line. The query methods read the stored records under that same lock.
 * start also keeps the configuration it was given.
 */
#include "platform/services/Analytics.h"

#include <algorithm>
#include <fstream>

#include "platform/base/Clock.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"
#include "platform/services/ServiceJournal.h"

namespace services {
namespace {

// The return after the switch covers values outside the enum, which the switch does not catch.
const char* kindName(Analytics::Kind kind) {
  switch (kind) {
    case Analytics::Kind::Start: return "start";
    case Analytics::Kind::BeginPageView: return "beginPageView";
    case Analytics::Kind::EndPageView: return "endPageView";
    case Analytics::Kind::Event: return "event";
  }
  return "event";
}

}  // namespace

Analytics& Analytics::shared() {
  static Analytics* service = [] {
    auto* made = new Analytics();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~Analytics();
      new (made) Analytics();
    });
    return made;
  }();
  return *service;
}

std::filesystem::path Analytics::logFile() { return base::Device::library() / "analytics.jsonl"; }

void Analytics::start(const Configuration& configuration) {
  {
    // Only started_ is set under the lock; the journal entry and the file line come after it is
    // released, and append takes the lock again itself.
    std::lock_guard lock(mutex_);
    started_ = configuration;
  }
  ServiceJournal::shared().record("Analytics.start");
  // The application key stays out of the file; the channel is what the reports are grouped by.
  append(Record{Kind::Start, {}, base::Value::object(), 0}, {{"channel", configuration.secret}});
}

std::optional<Analytics::Configuration> Analytics::startedConfiguration() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void Analytics::beginLogPageView(const std::string& pageName) {
  append(Record{Kind::BeginPageView, pageName, base::Value::object(), 0});
}

void Analytics::endLogPageView(const std::string& pageName) {
  append(Record{Kind::EndPageView, pageName, base::Value::object(), 0});
}

void Analytics::event(const std::string& eventName) { event(eventName, base::Value::object()); }

void Analytics::event(const std::string& eventName, const base::Value& attributes) {
  // A non-object attributes value is replaced by an empty object, so every Event line has an
  // object under "attributes".
  append(Record{Kind::Event, eventName, attributes.is_object() ? attributes : base::Value::object(), 0});
}

void Analytics::append(Record record, const base::Value& extra) {
  record.time = base::Clock::shared().now();
  base::Value line = {{"time", record.time}, {"kind", kindName(record.kind)}};
  // Start lines carry no name, and only Event lines carry attributes; the other kinds write just
  // time, kind and name.
  if (record.kind != Kind::Start) line["name"] = record.name;
  if (record.kind == Kind::Event) line["attributes"] = record.attributes;
  // Extra keys are written last and replace same-named keys; start uses this to add "channel".
  for (const auto& [key, value] : extra.items()) line[key] = value;
  // Names and attributes may carry text cut in the middle of a character; such bytes are replaced
  // rather than letting one bad attribute lose the record.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  // The record is stored and its line written under one lock hold, so lines from different threads
  // do not interleave. The directory is made before every write, so a removed Library folder is
  // made again.
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
  const auto path = logFile();
  base::FileSystem::createDirectories(path.parent_path());
  base::FileSystem::appendBytes(path, text + '\n');
}

std::vector<Analytics::Record> Analytics::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<Analytics::Record> Analytics::events(const std::string& eventName) const {
  std::lock_guard lock(mutex_);
  std::vector<Record> found;
  for (const auto& record : records_) {
    if (record.kind == Kind::Event && record.name == eventName) found.push_back(record);
  }
  return found;
}

// Counts begins minus ends for this name in record order, without going below zero. For begin,
// end, end, begin the count goes 1, 0, 0 and then 1: the second end is ignored and does not cancel
// the later begin.
int Analytics::openPageViews(const std::string& pageName) const {
  std::lock_guard lock(mutex_);
  int open = 0;
  for (const auto& record : records_) {
    if (record.name != pageName) continue;
    if (record.kind == Kind::BeginPageView) ++open;
    if (record.kind == Kind::EndPageView && open > 0) --open;
  }
  return open;
}

}  // namespace services
