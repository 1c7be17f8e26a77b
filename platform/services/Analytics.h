#pragma once
// The usage-analytics service: started once with an application key and the distribution channel,
// then told of page views (begin and end, by screen name) and named events with text attributes.
// Every record is kept in memory for inspection and appended as one JSON line to the analytics file
// in the application's Library folder, which is what the service would later upload.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace services {

class Analytics {
 public:
  struct Configuration {
    std::string appKey;
    std::string secret;  // the configuration's secret field, which carries the channel text
  };

  enum class Kind { Start, BeginPageView, EndPageView, Event };

  struct Record {
    Kind kind = Kind::Event;
    std::string name;                                // page or event name; "" for Start
    base::Value attributes = base::Value::object();  // events only
    double time = 0;                                 // on the client's clock
  };

  static Analytics& shared();

  // The configuration the application fills in before it starts the service.
  Configuration& sharedConfiguration() { return sharedConfiguration_; }
  void start(const Configuration& configuration);
  // The configuration of the last start, or none before the service was started.
  std::optional<Configuration> startedConfiguration() const;

  void beginLogPageView(const std::string& pageName);
  void endLogPageView(const std::string& pageName);
  void event(const std::string& eventName);
  // Attributes are a dictionary; anything else is recorded as no attributes.
  void event(const std::string& eventName, const base::Value& attributes);

  std::vector<Record> records() const;
  // The events recorded under one name, in order.
  std::vector<Record> events(const std::string& eventName) const;
  // Page views of that name begun and not yet ended.
  int openPageViews(const std::string& pageName) const;

  // Where the JSON lines go: Library/analytics.jsonl in the device's sandbox.
  static std::filesystem::path logFile();

 private:
  Analytics() = default;
  void append(Record record, const base::Value& extra = base::Value::object());

  mutable std::mutex mutex_;
  Configuration sharedConfiguration_;
  std::optional<Configuration> started_;
  std::vector<Record> records_;
};

}  // namespace services
