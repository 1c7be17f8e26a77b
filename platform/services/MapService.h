#pragma once
// The map and location service's manager. The application creates one at start-up, holds it for the
// life of the process and starts it with its access key. The stand-in draws no map; it keeps the key
// so that the start-up can be checked, and answers whether the start was accepted.
#include <optional>
#include <string>

namespace services {

class MapService {
 public:
  MapService() = default;

  // Starts the service with the access key and no general delegate. Answers YES for a non-empty key;
  // callers may ignore the answer.
  bool start(const std::string& accessKey);

  bool isStarted() const { return started_; }
  const std::string& accessKey() const { return accessKey_; }

  // The access key of the last accepted start in this process, whichever manager made it.
  static std::optional<std::string> startedAccessKey();
  static int managersStarted();

 private:
  bool started_ = false;
  std::string accessKey_;
};

}  // namespace services
