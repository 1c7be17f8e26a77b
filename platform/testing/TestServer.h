#pragma once
// An HTTP server on a free loopback port, started inside a test (or by the demo server). Handlers
// are looked up by exact path first, then by the longest matching path prefix; each answers with a
// status, a content type, headers and a body, after an optional delay, or cuts the connection. Every
// request is recorded with what the server decoded from it, so tests assert what the server saw.
// Thread-safe: handlers run on the server's threads, tests read the records from the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"

namespace testing_support {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart body.
struct RecordedPart {
  std::string name;         // the form field name
  std::string filename;     // empty for a plain field
  std::string contentType;  // as the client declared it
  std::string content;      // the bytes
};

struct RecordedRequest {
  std::string method;
  std::string path;    // decoded path without the query
  std::string target;  // the request target as sent (path and query, still encoded)
  Pairs query;         // decoded query pairs in their order
  Pairs form;          // decoded fields of a form-encoded body
  std::vector<RecordedPart> parts;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;                                 // raw body (empty for multipart)
  int remotePort = -1;  // the client's end of the connection that carried it

  // The first value under the name, or "" when there is none.
  std::string queryValue(const std::string& key) const;
  std::string formValue(const std::string& key) const;
  std::string header(const std::string& lowerCaseName) const;
  const RecordedPart* part(const std::string& name) const;
};

struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  Pairs headers;
  // Real seconds to hold the answer back (the server's own thread waits, never the test's).
  double delaySeconds = 0;
  // A delay longer than any test runs (a stopping server ends it at once): only a time-out, a
  // cancel or a switched-off network ends such a request, however slow the machine.
  static constexpr double kLongerThanAnyTest = 600;
  // Send the status line and headers, then cut the connection before the promised body.
  bool closeConnection = false;
  // A request with a Range header gets the part it asked for, cut from the body, as a 206 with a
  // Content-Range (a 416 when the range starts at or past the body's end); only a 200 or 206 is cut,
  // other statuses go whole. False sends status, headers and body exactly as given.
  bool honourRange = true;
  // Send only this many bytes of the body (Content-Length still promises all of it), then cut.
  std::optional<size_t> truncateAfter;
  // Sent after the body, beyond its Content-Length: in the same write as the body when
  // extraDelaySeconds is 0, else as a write of its own that many seconds later (so the client has
  // taken the reply as complete before they arrive).
  std::string extraBytes;
  double extraDelaySeconds = 0;
  // Send the body trickleBytes at a time, one step every trickleIntervalSeconds (0: all at once).
  size_t trickleBytes = 0;
  double trickleIntervalSeconds = 0;
  // Text and JSON bodies are gzipped on the way when the client accepts it, as a real server does;
  // false sends the body as it is. A reply that names its own Content-Encoding is always sent as it
  // is (its body is encoded already).
  bool compress = true;

  static Reply json(const base::Value& value, int status = 200);
  static Reply text(std::string body, std::string contentType = "text/plain", int status = 200);
};

using Handler = std::function<Reply(const RecordedRequest&)>;

// What a hostile server does to the reply a route's handler chose.
enum class Hostility {
  InvalidJson,       // the body made malformed JSON
  TruncatedBody,     // half the body, then the connection cut
  WrongTypes,        // every value below the top-level "code" of another kind than expected
  Nulls,             // every value below the top-level "code" null
  HugeNumbers,       // every number, and every numeric text, at the 64-bit (or double) maximum
  DeepNesting,       // {"code":200,"data":[[[...]]]} nested kDeepNestingLevels deep
  HugeList,          // "data" a list of kHugeListLength copies of its first element
  SlowTrickle,       // the body a byte at a time, preceded by white space for longer than any test
  LongerThanLength,  // bytes beyond Content-Length, sent after the client took the reply as whole
  SecondResponse,    // after the reply, as a write of its own, a second complete response nobody asked for
  PartialContent,    // a 206 of the body's first bytes (at most kPartialContentBytes) of its whole length,
                     // whatever range was asked for
  ForeignRedirect,   // a 302 to the same path on another host name of this server
};
inline constexpr size_t kDeepNestingLevels = 100000;
inline constexpr size_t kHugeListLength = 100000;
inline constexpr size_t kPartialContentBytes = 5000;

// The reply as the hostile server sends it instead; `requestPath` and `serverPort` place a redirect.
Reply makeHostile(Hostility mode, Reply reply, const std::string& requestPath, int serverPort);
// "[[[...]]]" `levels` deep, as text (a value that deep cannot even be copied safely).
std::string deeplyNested(size_t levels);

class TestServer {
 public:
  // Binds 127.0.0.1 on the given port (0: any free port) and starts serving. An idle connection is
  // kept open for keepAliveSeconds (0: each connection carries one request and is closed after its
  // reply, so that a test's server stops at once whatever the machine's speed; a long-running
  // server wants more).
  explicit TestServer(int port = 0, int keepAliveSeconds = 0);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Whether binding succeeded (a fixed port may be taken).
  bool isRunning() const;
  int port() const;
  // "http://127.0.0.1:PORT"
  std::string url() const;

  void on(const std::string& path, Handler handler);
  void onPrefix(const std::string& prefix, Handler handler);
  // The same reply for every request to the path.
  void reply(const std::string& path, Reply reply);
  // Turns the route's replies hostile (exact path); none: back to the handler's own replies.
  void setHostile(const std::string& path, std::optional<Hostility> mode);

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(const std::string& path) const;
  size_t requestCount() const;
  std::optional<RecordedRequest> lastRequest() const;
  void clearRequests();

  // A long-running server keeps no records (they would only grow).
  void setRecording(bool recording);
  // Called on the server's thread after each reply was chosen (for a log line).
  void setObserver(std::function<void(const RecordedRequest&, const Reply&)> observer);

  // How many replies' extra bytes (beyond their Content-Length) have gone out whole.
  size_t extraBytesSent() const;

  // Stops serving; pending delays end at once. The destructor calls it.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Percent-decoding of a URL component; with plusAsSpace also '+' (form bodies and queries).
std::string percentDecode(const std::string& text, bool plusAsSpace);
// "a=1&b=2" into its decoded pairs.
Pairs decodePairs(const std::string& text);

}  // namespace testing_support
