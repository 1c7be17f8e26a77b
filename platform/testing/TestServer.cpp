/*
 * Runs an HTTP server on a loopback port in its own thread and sends every GET, POST, PUT, PATCH,
 * DELETE and OPTIONS request to a handler registered by exact path or by prefix. Each request
 * becomes a RecordedRequest with its query, form, headers and multipart parts. It may be kept and
 * shown to an observer, is answered by its handler or a 404, and may be made hostile by
 * makeHostile before range handling and sending. Content providers carry out the Reply fields for
 * delay, truncation, trickling, extra bytes and dropped connections, and a condition variable lets
 * stop() cut every wait short. Routes, records and settings all live in Impl behind one mutex.
 */
#include "platform/testing/TestServer.h"

#include <httplib.h>

#include <algorithm>
#include <limits>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/testing/Wait.h"

namespace testing_support {

namespace {

// Returns the value of one hex digit of either case, or -1 so the caller can keep a bad escape as
// written.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Header names are compared case-insensitively. The caller passes the name already lowered.
bool hasHeader(const Pairs& headers, const std::string& lowerCaseName) {
  for (const auto& [name, value] : headers)
    if (lowerCase(name) == lowerCaseName) return true;
  return false;
}

// The first match wins. A missing key and a key with an empty value both give an empty string.
std::string firstValue(const Pairs& pairs, const std::string& key) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return {};
}

}  // namespace

// Decodes %XX escapes. With plusAsSpace it also turns + into a space, as form and query encoding
// does. A % not followed by two hex digits is kept as written, and an escaped %2B stays a plus
// because decoded bytes skip the plus test.
std::string percentDecode(const std::string& text, bool plusAsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size()) {
      const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusAsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

// Splits the text on & and each piece at its first =. Empty pieces from && or a trailing & are
// dropped, and a piece without = gets an empty value. Order and duplicates are kept, so "a=1&&b"
// gives (a, 1) and (b, "").
Pairs decodePairs(const std::string& text) {
  Pairs pairs;
  size_t start = 0;
  // The <= gives the text after the last & one pass, even when it is empty. start then passes
  // size() and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(start, end - start);
    if (!piece.empty()) {
      const size_t eq = piece.find('=');
      if (eq == std::string::npos) pairs.emplace_back(percentDecode(piece, true), "");
      else pairs.emplace_back(percentDecode(piece.substr(0, eq), true), percentDecode(piece.substr(eq + 1), true));
    }
    start = end + 1;
  }
  return pairs;
}

std::string RecordedRequest::queryValue(const std::string& key) const { return firstValue(query, key); }
std::string RecordedRequest::formValue(const std::string& key) const { return firstValue(form, key); }

// record stores header names lowered, so a lookup by any other spelling finds nothing.
std::string RecordedRequest::header(const std::string& lowerCaseName) const {
  auto it = headers.find(lowerCaseName);
  return it == headers.end() ? std::string() : it->second;
}

const RecordedPart* RecordedRequest::part(const std::string& name) const {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

Reply Reply::json(const base::Value& value, int status) {
  Reply r;
  r.status = status;
  r.body = value.dump();
  return r;
}

Reply Reply::text(std::string body, std::string contentType, int status) {
  Reply r;
  r.status = status;
  r.contentType = std::move(contentType);
  r.body = std::move(body);
  return r;
}

namespace {

// Every value below the top level's "code" (kept, so the reply still says success) through `leaf`.
base::Value mapLeaves(const base::Value& value, const std::function<base::Value(const base::Value&)>& leaf,
                      bool topLevel) {
  if (value.is_object()) {
    base::Value out = base::Value::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      out[it.key()] = topLevel && it.key() == "code" ? it.value() : mapLeaves(it.value(), leaf, false);
    return out;
  }
  if (value.is_array()) {
    base::Value out = base::Value::array();
    for (const auto& element : value) out.push_back(mapLeaves(element, leaf, false));
    return out;
  }
  return leaf(value);
}

// Swaps each leaf for a value of another kind: a string becomes a one-element array, a number
// becomes an object, a boolean becomes the string "maybe", and null becomes an empty array.
base::Value wrongKind(const base::Value& v) {
  if (v.is_string()) return base::Value::array({v});
  if (v.is_number()) return base::Value::object({{"value", v}});
  if (v.is_boolean()) return "maybe";
  return base::Value::array();
}

// Integers and floats become their type's largest value, and a non-empty string made only of
// number characters becomes a 26-digit string. Other leaves stay as they are.
base::Value hugeNumber(const base::Value& v) {
  if (v.is_number_float()) return std::numeric_limits<double>::max();
  if (v.is_number_unsigned()) return std::numeric_limits<uint64_t>::max();
  if (v.is_number_integer()) return std::numeric_limits<int64_t>::max();
  if (v.is_string() && !v.get_ref<const std::string&>().empty() &&
      v.get_ref<const std::string&>().find_first_not_of("-+.0123456789") == std::string::npos)
    return "99999999999999999999999999";
  return v;
}

}  // namespace

std::string deeplyNested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

Reply makeHostile(Hostility mode, Reply reply, const std::string& requestPath, int serverPort) {
  const auto parsed = [&] { return base::Value::parse(reply.body, nullptr, false); };
  switch (mode) {
    // An unclosed object is put in front, so the body cannot parse whatever it held.
    case Hostility::InvalidJson: reply.body = "{\"code\":200,\"data\":" + reply.body; break;
    // Content-Length still promises the whole body, and the provider stops at half of it.
    case Hostility::TruncatedBody: reply.truncateAfter = reply.body.size() / 2; break;
    case Hostility::WrongTypes: reply.body = mapLeaves(parsed(), wrongKind, true).dump(); break;
    case Hostility::Nulls:
      reply.body = mapLeaves(parsed(), [](const base::Value&) { return base::Value(); }, true).dump();
      break;
    case Hostility::HugeNumbers: reply.body = mapLeaves(parsed(), hugeNumber, true).dump(); break;
    case Hostility::DeepNesting:
      reply.contentType = "application/json";
      reply.body = "{\"code\":200,\"data\":" + deeplyNested(kDeepNestingLevels) + "}";
      break;
    case Hostility::HugeList: {
      base::Value body = parsed();
      if (!body.is_object()) body = base::Value::object();
      const base::Value* data = base::member(body, "data");
      // The list repeats the first element of an existing non-empty data array, or the number 1
      // when there is none, kHugeListLength times.
      const base::Value element = data && data->is_array() && !data->empty() ? (*data)[0] : base::Value(1);
      body["data"] = base::Value(kHugeListLength, element);
      reply.body = body.dump();
      break;
    }
    case Hostility::SlowTrickle:
      // At one byte every 0.02 s, the 100000 leading spaces alone take some 2000 s, so the
      // client's own timeout has to end the read.
      reply.body = std::string(100000, ' ') + reply.body;
      reply.trickleBytes = 1;
      reply.trickleIntervalSeconds = 0.02;
      break;
    case Hostility::LongerThanLength:
      // The stale bytes follow the body that Content-Length promised, 0.2 s later, on the same
      // connection.
      reply.extraBytes = "{\"code\":500,\"msg\":\"stale\"}";
      reply.extraDelaySeconds = 0.2;
      break;
    case Hostility::SecondResponse: {
      const std::string stale = "{\"code\":200,\"msg\":\"stale\",\"data\":\"the answer to no request\"}";
      // The extra bytes form a whole second HTTP response, which arrives when no request is
      // waiting for it.
      reply.extraBytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                         std::to_string(stale.size()) + "\r\n\r\n" + stale;
      reply.extraDelaySeconds = 0.2;
      break;
    }
    case Hostility::PartialContent: {
      const size_t total = reply.body.size();
      // Takes half the body, at least 1 and at most kPartialContentBytes bytes. A 10-byte body
      // gives "bytes 0-4/10", and an empty one is padded with one space to "bytes 0-0/1".
      const size_t part = std::clamp<size_t>(total / 2, 1, kPartialContentBytes);
      reply.status = 206;
      // With honourRange false, serve clears any request ranges and keeps the 206 set here. With
      // compress false, the cut body goes out exactly as it is.
      reply.honourRange = false;
      reply.compress = false;
      reply.headers.emplace_back("Content-Range",
                                 "bytes 0-" + std::to_string(part - 1) + "/" + std::to_string(std::max(total, part)));
      reply.body.resize(part, ' ');
      break;
    }
    case Hostility::ForeignRedirect:
      reply = Reply::text("moved", "text/html", 302);
      // localhost names this same server under another host. The path is the request's own, so
      // following the redirect comes back to the same hostile path.
      reply.headers.emplace_back("Location", "http://localhost:" + std::to_string(serverPort) + requestPath);
      break;
  }
  return reply;
}

struct TestServer::Impl {
  httplib::Server server;
  std::thread thread;
  // Stays -1 until a bind succeeds, and keeps the failed result otherwise.
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable stopping;
  bool stopped = false;
  std::map<std::string, Handler> exact;
  std::map<std::string, Handler> prefixes;
  std::map<std::string, Hostility> hostile;
  std::vector<RecordedRequest> records;
  // Counts writes of extra bytes, one per reply that got them out, not the number of bytes.
  size_t extraBytesSent = 0;
  bool recording = true;
  std::function<void(const RecordedRequest&, const Reply&)> observer;

  // The query is decoded here from the raw target. A multipart body fills only parts, and only a
  // url-encoded body is parsed into form. Any other body is kept as text alone.
  static RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.remotePort = req.remote_port;
    const size_t q = req.target.find('?');
    if (q != std::string::npos) r.query = decodePairs(req.target.substr(q + 1));
    for (const auto& [name, value] : req.headers) r.headers.emplace(lowerCase(name), value);
    if (req.is_multipart_form_data()) {
      for (const auto& [name, file] : req.files)
        r.parts.push_back({file.name, file.filename, file.content_type, file.content});
    } else {
      r.body = req.body;
      const std::string type = lowerCase(req.get_header_value("Content-Type"));
      // rfind at position 0 tests for a prefix, so a type with "; charset=utf-8" after it still
      // counts as a form.
      if (type.rfind("application/x-www-form-urlencoded", 0) == 0) r.form = decodePairs(req.body);
    }
    return r;
  }

  // An exact path wins. Otherwise the longest registered prefix that begins the path is used, and
  // no match gives an empty handler. The handler is returned as a copy, so it runs without the
  // lock.
  Handler find(const std::string& path) const {
    std::lock_guard lock(mutex);
    if (auto it = exact.find(path); it != exact.end()) return it->second;
    Handler best;
    size_t bestLength = 0;
    for (const auto& [prefix, handler] : prefixes) {
      if (path.rfind(prefix, 0) == 0 && prefix.size() >= bestLength) {
        best = handler;
        bestLength = prefix.size();
      }
    }
    return best;
  }

  std::optional<Hostility> hostilityOf(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = hostile.find(path);
    return it == hostile.end() ? std::nullopt : std::optional(it->second);
  }

  // Waits the real seconds unless the server stops first; false once it is stopping.
  bool pause(double seconds) {
    std::unique_lock lock(mutex);
    // wait_for with a predicate returns true once stopped is set, so this gives false on stop and
    // true after the full wait.
    return !stopping.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopped; });
  }

  void serve(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest recorded = record(req);
    std::function<void(const RecordedRequest&, const Reply&)> observe;
    {
      std::lock_guard lock(mutex);
      if (recording) records.push_back(recorded);
      // The observer is copied under the lock and called later without it, so setObserver during a
      // request does not race the call.
      observe = observer;
    }
    Handler handler = find(recorded.path);
    Reply reply = handler ? handler(recorded) : Reply::text("no handler for " + recorded.path, "text/plain", 404);
    // Hostility is keyed by exact path only, with no prefix match, and applies to handler replies
    // and 404 replies alike.
    if (auto mode = hostilityOf(recorded.path)) reply = makeHostile(*mode, std::move(reply), recorded.path, port);
    // The request object is the server's own, handed over const; forgetting its ranges is the one way
    // to answer as a server that ignores them. A range is an answer to a file's request: an error
    // goes whole, and the file's part goes as partial content (the server library cuts it and adds
    // Content-Range, but keeps a status the handler set); a range that starts at or past the end is
    // unsatisfiable.
    auto& ranges = const_cast<httplib::Request&>(req).ranges;
    if (!reply.honourRange || reply.closeConnection || (reply.status != 200 && reply.status != 206)) ranges.clear();
    if (!ranges.empty()) {
      // Only a single range with a non-negative start at or past the body's end gives 416. Several
      // ranges, or a range whose start is negative, keep the 206 and are cut by the server
      // library.
      if (ranges.size() == 1 && ranges.front().first >= 0 &&
          static_cast<size_t>(ranges.front().first) >= reply.body.size()) {
        reply.status = 416;
        reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(reply.body.size()));
        reply.body.clear();
        reply.contentType = "text/plain";
        ranges.clear();
      } else {
        reply.status = 206;
      }
    }
    if (observe) observe(recorded, reply);
    if (reply.delaySeconds > 0) {
      std::unique_lock lock(mutex);
      // The wait releases the mutex while it sleeps, so other requests go on, and stop() ends it
      // early.
      stopping.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped; });
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (reply.closeConnection) {
      // Promise a body and provide none: the client sees the connection lost mid-reply.
      const size_t promised = std::max<size_t>(reply.body.size(), 16);
      res.set_content_provider(promised, reply.contentType,
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    // A truncation at 0, as an empty body gets, still takes this path, because the optional holds
    // a value.
    if (reply.truncateAfter || !reply.extraBytes.empty() || reply.trickleBytes > 0) {
      // Content-Length promises exactly the body; what goes out may be less, more, or slow.
      auto shared = std::make_shared<Reply>(std::move(reply));
      res.set_content_provider(
          shared->body.size(), shared->contentType,
          [this, shared](size_t offset, size_t, httplib::DataSink& sink) {
            const std::string& body = shared->body;
            const std::string& extra = shared->extraBytes;
            const auto counted = [this] {
              std::lock_guard lock(mutex);
              ++extraBytesSent;
              return true;
            };
            // With extra bytes and no delay, trickle or cut, the rest of the body and the extra go
            // out in one write.
            if (!extra.empty() && shared->extraDelaySeconds <= 0 && shared->trickleBytes == 0 && !shared->truncateAfter) {
              const std::string all = body.substr(offset) + extra;  // one write: likely one read for the client
              return sink.write(all.data(), all.size()) && counted();
            }
            // Without a truncation, end is the whole body.
            const size_t end = std::min(body.size(), shared->truncateAfter.value_or(body.size()));
            while (offset < end) {
              const size_t step = shared->trickleBytes > 0 ? std::min(shared->trickleBytes, end - offset) : end - offset;
              if (!sink.write(body.data() + offset, step)) return false;
              offset += step;
              // The pause falls only between chunks, not after the last one. A stop during the
              // pause aborts the reply.
              if (shared->trickleBytes > 0 && offset < end && !pause(shared->trickleIntervalSeconds)) return false;
            }
            // Returning false ends the reply with fewer bytes than Content-Length promised.
            if (end < body.size()) return false;  // cut short
            if (!extra.empty()) {
              if (!pause(shared->extraDelaySeconds)) return false;
              // The count rises only when the extra write succeeded.
              if (sink.write(extra.data(), extra.size())) counted();
            }
            return true;
          });
      return;
    }
    // Taken when compression is off or the handler set its own Content-Encoding, so the body is
    // sent exactly as the handler made it.
    if (!reply.body.empty() && (!reply.compress || hasHeader(reply.headers, "content-encoding"))) {
      // A body of known length from a provider is the one kind the server library leaves unencoded.
      auto body = std::make_shared<std::string>(std::move(reply.body));
      res.set_content_provider(body->size(), reply.contentType,
                               [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // The write is clamped to the bytes left in the body, whatever
                                 // length the library asks for.
                                 return sink.write(body->data() + offset, std::min(length, body->size() - offset));
                               });
      return;
    }
    // Every other reply, including every empty body, goes through set_content, which the server
    // library may compress.
    res.set_content(reply.body, reply.contentType);
  }
};

TestServer::TestServer(int port, int keepAliveSeconds) : impl_(std::make_unique<Impl>()) {
  // The raw Impl pointer stays valid for every request, because the destructor's stop() joins the
  // thread before impl_ is destroyed.
  auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
    impl->serve(req, res);
  };
  auto& s = impl_->server;
  // The ".*" pattern sends every path of each method to the one handler, so routing happens only
  // in Impl::find.
  s.Get(".*", handler);
  s.Post(".*", handler);
  s.Put(".*", handler);
  s.Patch(".*", handler);
  s.Delete(".*", handler);
  s.Options(".*", handler);
  // Headers and body go out in separate writes; without this, Nagle's algorithm meets the client's
  // delayed acknowledgement and every reply waits some 40 ms.
  s.set_tcp_nodelay(true);
  // The server waits this long for a connection's next request, and stop() waits for that.
  if (keepAliveSeconds > 0) {
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(keepAliveSeconds);
  } else {
    // One request a connection, answered with "Connection: close": no idle connection is left for
    // stop() to wait on, so the wait for a new connection's request can be generous. (A wait of
    // none closed connections whose client took more than a few milliseconds to send, as a
    // loaded machine does.)
    s.set_keep_alive_max_count(1);
    s.set_keep_alive_timeout(30);
  }
  if (port == 0) {
    // A failed bind leaves port at zero or below. The constructor then returns without a thread,
    // and isRunning reports false.
    impl_->port = s.bind_to_any_port("127.0.0.1");
  } else if (s.bind_to_port("127.0.0.1", port)) {
    impl_->port = port;
  }
  if (impl_->port <= 0) return;
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // The socket is bound and listening already; wait only for the accept loop to be up, so that
  // stop() right after construction cannot race the loop's start.
  // Bounded only against a hang (a loaded machine may take seconds to start the thread).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(testing_support::kHangLimit);
  // The wait is bounded by kHangLimit. If it runs out, the constructor returns anyway, and
  // isRunning tells whether the loop ever came up.
  while (!s.is_running() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() { stop(); }

// Sets stopped first, so every pause and delay wakes and gives up, then stops the listener and
// joins its thread. A later call, such as the destructor's after DemoServer's stop, finds nothing
// joinable and only sets the flag again.
void TestServer::stop() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  impl_->stopping.notify_all();
  if (impl_->thread.joinable()) {
    impl_->server.stop();
    impl_->thread.join();
  }
}

bool TestServer::isRunning() const { return impl_->port > 0 && impl_->server.is_running(); }
int TestServer::port() const { return impl_->port; }
std::string TestServer::url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

void TestServer::on(const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  // Registering a path again replaces its handler. find reads the map under the same mutex, so
  // routes can change while requests are served.
  impl_->exact[path] = std::move(handler);
}

void TestServer::onPrefix(const std::string& prefix, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->prefixes[prefix] = std::move(handler);
}

void TestServer::setHostile(const std::string& path, std::optional<Hostility> mode) {
  std::lock_guard lock(impl_->mutex);
  // A nullopt mode removes the path's hostility, and the path then answers normally.
  if (mode) impl_->hostile[path] = *mode;
  else impl_->hostile.erase(path);
}

void TestServer::reply(const std::string& path, Reply reply) {
  // The reply is copied into the handler, so every request to the path gets that same copy.
  on(path, [reply](const RecordedRequest&) { return reply; });
}

std::vector<RecordedRequest> TestServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

std::vector<RecordedRequest> TestServer::requestsTo(const std::string& path) const {
  std::vector<RecordedRequest> out;
  // requests() returns a copy made under the lock, so its records can be moved out. The match is
  // on the path without the query.
  for (auto& r : requests())
    if (r.path == path) out.push_back(std::move(r));
  return out;
}

size_t TestServer::requestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records.size();
}

std::optional<RecordedRequest> TestServer::lastRequest() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->records.empty()) return std::nullopt;
  return impl_->records.back();
}

void TestServer::setRecording(bool recording) {
  std::lock_guard lock(impl_->mutex);
  impl_->recording = recording;
}

void TestServer::setObserver(std::function<void(const RecordedRequest&, const Reply&)> observer) {
  std::lock_guard lock(impl_->mutex);
  impl_->observer = std::move(observer);
}

size_t TestServer::extraBytesSent() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->extraBytesSent;
}

void TestServer::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->records.clear();
}

}  // namespace testing_support
