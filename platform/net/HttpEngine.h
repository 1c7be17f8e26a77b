#pragma once
// The HTTP engine: one thread running libcurl's multi interface serves every transfer of the
// process. Completions are posted to the main queue. Transfers follow redirects as the platform's
// client does, but no credential header (authorization, cookie, token) goes to another scheme, host
// or port than the request's, and a 307 or 308 that would carry a body there is the answer itself.
// They speak only http and https, verify TLS peers and host names (unless a policy says otherwise),
// fail after their time-out interval without progress (no traffic, or a trickle below
// HttpRequest::kSlowestRate) however long one that keeps moving takes, and fail when a reply kept in
// memory outgrows its cap. While the simulated phone's network is off every transfer fails
// with "not connected" (-1009). The handles of finished transfers are reset and reused by the next
// ones, a few at most kept idle. Connections are kept and used again by the next requests to the
// same server, and HTTPS speaks HTTP/2 where the server offers it; a kept HTTP/1 connection that
// carried bytes beyond a reply's length, or on which bytes arrived while it was idle, and a new plain
// one the server wrote to before any request, are closed and never used (KeptConnections). A request
// with a body that went out is never sent again by libcurl's retry on a new connection when the
// kept one closed before answering: it fails as a lost connection (-1005).
//
// libcurl is loaded (CurlLibrary) and initialised by the engine's thread, which the first request
// starts, never by the thread that first asks for the engine; requests handed in before are served
// once it is ready. An engine asked for and given no request (its transfers held, say) loads nothing.
// When the library cannot be loaded or initialised, every request fails at once with an unknown URL
// error (-1) whose description says what could not be loaded and why.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"

namespace net {

class HttpEngine {
 public:
  using Completion = std::function<void(const std::shared_ptr<HttpTask>&, HttpResult&)>;

  // The engine of libcurl's file as CurlLibrary::defaultFile() names it.
  static HttpEngine& shared();
  // The engine whose thread loads libcurl from `libraryFile` (tests name one that cannot be used);
  // one per file, living for the process like the shared one.
  static HttpEngine& withLibrary(const std::string& libraryFile);

  // Starts the transfer; the completion runs on the main queue, exactly once.
  std::shared_ptr<HttpTask> start(HttpRequest request, Completion completionOnMain);

  // Holds the transfers handed in, started on none of them, until releaseTransfers(): for a server
  // this program started that does not listen yet. Their time-outs start when they do. Any thread.
  void holdTransfers();
  void releaseTransfers();

  // Makes the engine thread look at its transfers again (cancellations, the network switch).
  void wake();

  // Whether the engine's thread was started (by a first request).
  bool threadStarted() const;
  // How many transfers reached the network (for tests and benchmarks).
  uint64_t transfersStarted() const;
  // How many libcurl handles were made; finished transfers hand theirs on (for tests).
  uint64_t handlesMade() const;

 private:
  explicit HttpEngine(std::string libraryFile);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
