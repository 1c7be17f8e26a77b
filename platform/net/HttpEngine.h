#pragma once
// The HTTP engine: one thread running libcurl's multi interface serves every transfer of the
// process. Completions are posted to the main queue. Transfers follow redirects only to the same
// scheme, host and port (another origin's redirect is the answer itself), speak only http and
// https, verify TLS peers and host names (unless a policy says otherwise), fail after their time-out
// interval without traffic or their total time limit, and fail when a reply kept in memory outgrows
// its cap. While the simulated phone's network is off every transfer fails
// with "not connected" (-1009). The handles of finished transfers are reset and reused by the next
// ones, a few at most kept idle.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"

namespace net {

class HttpEngine {
 public:
  using Completion = std::function<void(const std::shared_ptr<HttpTask>&, HttpResult&)>;

  static HttpEngine& shared();

  // Starts the transfer; the completion runs on the main queue, exactly once.
  std::shared_ptr<HttpTask> start(HttpRequest request, Completion completionOnMain);

  // Makes the engine thread look at its transfers again (cancellations, the network switch).
  void wake();

  // How many transfers reached the network (for tests and benchmarks).
  uint64_t transfersStarted() const;
  // How many libcurl handles were made; finished transfers hand theirs on (for tests).
  uint64_t handlesMade() const;

 private:
  HttpEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
