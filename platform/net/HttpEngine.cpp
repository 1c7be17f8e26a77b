#include "platform/net/HttpEngine.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/Background.h"
#include "platform/base/IdleTimeSkip.h"
#include "platform/base/RunLoop.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Value.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/KeptConnections.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlError.h"

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRedirects = 16;
// New connections tried for one request when each had bytes waiting before it was sent.
constexpr int kMaxConnectionsTried = 3;
// Idle easy handles kept for the next transfers: enough for the few requests a screen makes at once.
constexpr size_t kMaxIdleHandles = 4;

std::string lowerCase(std::string text);

bool isHttpAddress(const std::string& url) {
  const std::string start = lowerCase(url.substr(0, 8));
  return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

// "scheme://host:port" of an absolute address, the port filled in by the scheme's default.
std::optional<std::string> originOf(const CurlLibrary& curl, const char* url) {
  CURLU* u = curl.url();
  if (!u) return std::nullopt;
  std::optional<std::string> origin;
  char *scheme = nullptr, *host = nullptr, *port = nullptr;
  if (curl.url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK && curl.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl.url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = lowerCase(scheme) + "://" + lowerCase(host) + ":" + port;
  }
  curl.free(scheme);
  curl.free(host);
  curl.free(port);
  curl.url_cleanup(u);
  return origin;
}

bool isRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Headers that say who the user is: they go only to the origin the request was made for.
bool isCredentialHeader(const std::string& name) {
  const std::string lower = lowerCase(name);
  return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie" ||
         lower.find("token") != std::string::npos;
}

base::Error errorForCurl(CURLcode code, const std::string& url) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return urlError(kURLErrorTimedOut, url);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return urlError(kURLErrorCannotFindHost, url);
    case CURLE_COULDNT_CONNECT: return urlError(kURLErrorCannotConnectToHost, url);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return urlError(kURLErrorNetworkConnectionLost, url);
    case CURLE_PEER_FAILED_VERIFICATION: return urlError(kURLErrorServerCertificateUntrusted, url);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return urlError(kURLErrorSecureConnectionFailed, url);
    case CURLE_URL_MALFORMAT: return urlError(kURLErrorBadURL, url);
    case CURLE_WEIRD_SERVER_REPLY: return urlError(kURLErrorBadServerResponse, url);
    case CURLE_UNSUPPORTED_PROTOCOL:
      // Only http and https go out, so for those it was the reply that was not HTTP: the server's
      // fault, not the address's.
      return urlError(isHttpAddress(url) ? kURLErrorBadServerResponse : kURLErrorUnsupportedURL, url);
    case CURLE_ABORTED_BY_CALLBACK: return urlError(kURLErrorCancelled, url);
    case CURLE_WRITE_ERROR: return urlError(kURLErrorCannotCreateFile, url);
    case CURLE_TOO_MANY_REDIRECTS: return urlError(kURLErrorHTTPTooManyRedirects, url);
    default: return urlError(kURLErrorUnknown, url);
  }
}

// What every request gets when libcurl cannot serve: the URL error of no known cause, saying why.
base::Error unusableLibraryError(const std::string& why, const std::string& url) {
  base::Error error = urlError(kURLErrorUnknown, url);
  error.userInfo[base::Error::kLocalizedDescriptionKey] = why;
  return error;
}

std::string lowerCase(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

// One transfer while the engine thread owns it. Its libcurl handles are released on that thread
// when it completes (HttpEngine::Impl::complete), before the result goes to the main queue.
struct Transfer {
  std::shared_ptr<HttpTask> task;
  HttpEngine::Completion completion;
  HttpResult result;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  std::FILE* file = nullptr;
  Clock::time_point lastActivity = Clock::now();
  // Bytes sent and received so far (headers and bodies, over every redirect).
  int64_t bytesMoved = 0;
  int64_t lastUploaded = 0;  // libcurl's upload count at its last report
  // When the transfer last moved kSlowestRate bytes a second's worth of its time-out, and how many
  // bytes it had moved then.
  Clock::time_point progressMark = Clock::now();
  int64_t progressMarkBytes = 0;
  int redirects = 0;
  bool tooLarge = false;  // the reply outgrew the request's cap
  // Stopped before its request went out, on a connection that had bytes nobody asked for: started
  // again on a new connection, a few times at most.
  bool strayBytesSeen = false;
  int connectionsRefused = 0;
  // The request carries a body (or is a POST or another method that may change the server's state):
  // once it went out, it is never sent again by libcurl's own retry on a new connection.
  bool sendsBody = false;
  bool requestSent = false;   // the current request (after the last redirect) was let go
  bool resendRefused = false;  // libcurl was about to send it again
  bool credentialsDropped = false;  // a redirect left the origin: no credential headers go on
  const CurlLibrary* curl = nullptr;
  KeptConnections* keptConnections = nullptr;
  // Counted among the app's outstanding work (RunLoop::beginOutsideWork). A transfer handed in
  // while transfers are held counts only once they are released: an app waiting for its server to
  // start is at rest meanwhile (its timers run, the console's commands go on), but held back: its
  // idle time is not skipped (IdleTimeSkip.h) until the transfer counts.
  bool counted = false;
  bool heldBack = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (file) std::fclose(file);
  }
};

namespace {

// The handler a reply's turn runs: the request's method and path, without the query (it may carry
// a token or a password).
std::string replyTurnName(const void* context) {
  const HttpRequest& request = static_cast<const Transfer*>(context)->task->originalRequest();
  const std::string& url = request.url;
  const size_t scheme = url.find("://");
  const size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  const size_t pathEnd = url.find_first_of("?#", pathStart == std::string::npos ? url.size() : pathStart);
  const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart, pathEnd - pathStart);
  return "reply to " + request.method + " " + path;
}

}  // namespace

struct HttpEngine::Impl {
  explicit Impl(std::string libraryFile) : libraryFile(std::move(libraryFile)) {}

  const std::string libraryFile;
  // Set by the engine thread before it serves (engine thread only, but for wake()).
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  // The multi handle once the engine serves, for other threads' wake(); published after `curl`.
  std::atomic<CURLM*> serving{nullptr};
  // Why the library cannot serve, when it cannot (engine thread only).
  std::optional<std::string> unusable;
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> pending;
  // While set, what is pending stays pending (see HttpEngine::holdTransfers).
  std::atomic<bool> held{false};
  // Signalled with each request handed in; waited on only once the library turned out unusable (the
  // multi handle's wake-up serves otherwise).
  std::condition_variable pendingAdded;
  std::list<std::unique_ptr<Transfer>> active;  // engine thread only
  std::atomic<uint64_t> nextIdentifier{1};
  std::atomic<uint64_t> started{0};
  std::atomic<uint64_t> handlesMade{0};
  // Easy handles of finished transfers, reset to libcurl's defaults (engine thread only). A handle
  // keeps its buffers, and the DNS cache lives in the multi handle either way.
  std::vector<CURL*> idleHandles;
  KeptConnections keptConnections;  // engine thread only
  std::once_flag threadOnce;
  std::atomic<bool> threadStarted{false};

  // At the first request, on whichever thread hands it in. The engine's thread loads and
  // initialises the library; requests handed in meanwhile wait in `pending`. The background pool
  // starts first: a thread started while the library loads would wait for the loader (the launch
  // starts the pool right after its first request, so the main thread would wait out the whole load).
  void startThread() {
    std::call_once(threadOnce, [this] {
      threadStarted.store(true);
      base::startBackgroundWorkers();
      // The engine lives for the process; its thread is never joined.
      std::thread([this] { run(); }).detach();
    });
  }

  CURL* takeHandle() {
    if (!idleHandles.empty()) {
      CURL* easy = idleHandles.back();
      idleHandles.pop_back();
      return easy;
    }
    CURL* easy = curl->easy_init();
    if (easy) handlesMade.fetch_add(1);
    return easy;
  }

  // Back to the defaults at once, so an idle handle points at nothing of its transfer (header list,
  // form, callbacks' data) that is freed next.
  void giveBack(CURL* easy) {
    curl->easy_reset(easy);
    if (idleHandles.size() < kMaxIdleHandles) {
      idleHandles.push_back(easy);
    } else {
      curl->easy_cleanup(easy);
    }
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    t->lastActivity = Clock::now();
    t->bytesMoved += static_cast<int64_t>(size * count);
    if (line.rfind("HTTP/", 0) == 0) {
      // A new status line (after a redirect or an interim 100): start the headers afresh.
      t->result.response.headers.clear();
      t->result.response.expectedContentLength = -1;
      return size * count;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return size * count;
    std::string name = lowerCase(trim(line.substr(0, colon)));
    std::string value = trim(line.substr(colon + 1));
    if (name == "content-length") {
      char* end = nullptr;
      const long long length = std::strtoll(value.c_str(), &end, 10);
      if (end != value.c_str()) t->result.response.expectedContentLength = length;
      if (exceedsCap(*t, length)) return 0;  // no need to wait for bytes that will be refused
    }
    t->result.response.headers.emplace_back(std::move(name), std::move(value));
    return size * count;
  }

  static bool exceedsCap(Transfer& t, int64_t length) {
    const int64_t cap = t.task->originalRequest().maxBodyBytes;
    if (t.file || cap <= 0 || length <= cap) return false;
    t.tooLarge = true;
    return true;
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    t->lastActivity = Clock::now();
    t->bytesMoved += static_cast<int64_t>(bytes);
    if (t->file) return std::fwrite(data, 1, bytes, t->file);
    if (exceedsCap(*t, static_cast<int64_t>(t->result.body.size() + bytes))) return 0;
    t->result.body.append(data, bytes);
    return bytes;
  }

  // libcurl chose the connection for the transfer and is about to send its request.
  // - A request that carries a body and went out already is not sent again: libcurl sends a request
  //   once more on a new connection when a kept one closed before any answer, but the server may
  //   have taken it (a comment stored twice). The transfer stops here and fails as a lost connection.
  // - A connection with bytes waiting that no request asked for is not used (a kept one, or a new
  //   plain one the server wrote to first): the transfer stops here (which closes that connection)
  //   and readFinished starts it again on a new one.
  static int onConnectionChosen(void* user, char* remoteAddress, char* localAddress, int remotePort, int localPort) {
    auto* t = static_cast<Transfer*>(user);
    if (t->requestSent && t->sendsBody) {
      t->resendRefused = true;
      return CURL_PREREQFUNC_ABORT;
    }
    long made = 0;
    t->curl->getinfo<CURLINFO_NUM_CONNECTS>(t->easy, &made);
    const KeptConnections::Ends ends{remoteAddress, remotePort, localAddress, localPort};
    bool waiting = false;
    if (made == 0) {
      waiting = t->keptConnections->hasStrayBytes(ends);
    } else {
      char* scheme = nullptr;
      t->curl->getinfo<CURLINFO_SCHEME>(t->easy, &scheme);
      const bool plain = scheme && lowerCase(scheme) == "http";
      waiting = plain && t->keptConnections->hasBytesBeforeAnyRequest(ends);
    }
    if (waiting) {
      t->strayBytesSeen = true;
      return CURL_PREREQFUNC_ABORT;
    }
    t->requestSent = true;
    return CURL_PREREQFUNC_OK;
  }

  // A transfer ended on a connection libcurl keeps: recorded for the check above.
  void rememberConnection(CURL* easy) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    char *remote = nullptr, *local = nullptr;
    long remotePort = -1, localPort = -1, version = 0;
    if (curl->getinfo<CURLINFO_ACTIVESOCKET>(easy, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD) return;
    curl->getinfo<CURLINFO_PRIMARY_IP>(easy, &remote);
    curl->getinfo<CURLINFO_LOCAL_IP>(easy, &local);
    curl->getinfo<CURLINFO_PRIMARY_PORT>(easy, &remotePort);
    curl->getinfo<CURLINFO_LOCAL_PORT>(easy, &localPort);
    curl->getinfo<CURLINFO_HTTP_VERSION>(easy, &version);
    if (!remote || !local) return;
    keptConnections.remember(socket, {remote, remotePort, local, localPort}, version >= CURL_HTTP_VERSION_2_0);
  }

  static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    auto& down = *t->task->downloadProgress();
    auto& up = *t->task->uploadProgress();
    if (down.completedUnitCount() != dlNow || up.completedUnitCount() != ulNow) t->lastActivity = Clock::now();
    // libcurl counts each request's upload from 0 (a redirect, a new connection).
    if (ulNow > t->lastUploaded) t->bytesMoved += ulNow - t->lastUploaded;
    t->lastUploaded = ulNow;
    if (dlTotal > 0 || dlNow > 0) down.update(dlNow, dlTotal > 0 ? dlTotal : -1);
    if (ulTotal > 0 || ulNow > 0) up.update(ulNow, ulTotal > 0 ? ulTotal : -1);
    return t->task->isCancelled() ? 1 : 0;
  }

  // The request's headers for libcurl; without those that say who the user is unless
  // `withCredentials`.
  curl_slist* makeHeaderList(const HttpRequest& r, bool withCredentials) const {
    // The platform's requests never wait for "100 Continue".
    curl_slist* list = curl->slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : r.headers) {
      if (withCredentials || !isCredentialHeader(name)) list = curl->slist_append(list, (name + ": " + value).c_str());
    }
    return list;
  }

  // Sets up the easy handle; an error when the request cannot even be started.
  std::optional<base::Error> prepare(Transfer& t) {
    const HttpRequest& r = t.task->originalRequest();
    t.easy = takeHandle();
    if (!t.easy) return urlError(kURLErrorUnknown, r.url);
    CURL* e = t.easy;
    curl->setopt<CURLOPT_URL>(e, r.url.c_str());
    curl->setopt<CURLOPT_PRIVATE>(e, &t);
    curl->setopt<CURLOPT_NOSIGNAL>(e, 1L);
    curl->setopt<CURLOPT_ERRORBUFFER>(e, t.errorBuffer);
    curl->setopt<CURLOPT_PROTOCOLS_STR>(e, "http,https");
    curl->setopt<CURLOPT_REDIR_PROTOCOLS_STR>(e, "http,https");
    // Redirects are followed by hand (followRedirect): no credential or body leaves the origin.
    curl->setopt<CURLOPT_FOLLOWLOCATION>(e, 0L);
    // Not brotli: its default setting costs a server far more per small reply than it saves.
    curl->setopt<CURLOPT_ACCEPT_ENCODING>(e, "gzip, deflate");
    curl->setopt<CURLOPT_USERAGENT>(e, "Lumora/1.0 (Linux)");
    curl->setopt<CURLOPT_SSL_VERIFYPEER>(e, r.securityPolicy.allowInvalidCertificates ? 0L : 1L);
    curl->setopt<CURLOPT_SSL_VERIFYHOST>(e, r.securityPolicy.validatesDomainName ? 2L : 0L);
    curl->setopt<CURLOPT_CONNECTTIMEOUT_MS>(e, static_cast<long>(r.timeoutInterval * 1000));
    curl->setopt<CURLOPT_HEADERFUNCTION>(e, &Impl::onHeader);
    curl->setopt<CURLOPT_HEADERDATA>(e, &t);
    curl->setopt<CURLOPT_WRITEFUNCTION>(e, &Impl::onBody);
    curl->setopt<CURLOPT_WRITEDATA>(e, &t);
    curl->setopt<CURLOPT_NOPROGRESS>(e, 0L);
    curl->setopt<CURLOPT_XFERINFOFUNCTION>(e, &Impl::onProgress);
    curl->setopt<CURLOPT_XFERINFODATA>(e, &t);
    // Connections are kept and used again by the next requests to the same server; HTTPS speaks
    // HTTP/2 where the server offers it. No kept connection with stray bytes carries a request
    // (onConnectionChosen, KeptConnections).
    curl->setopt<CURLOPT_HTTP_VERSION>(e, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    t.curl = curl;
    t.keptConnections = &keptConnections;
    curl->setopt<CURLOPT_PREREQFUNCTION>(e, &Impl::onConnectionChosen);
    curl->setopt<CURLOPT_PREREQDATA>(e, &t);
    curl->setopt<CURLOPT_SOCKOPTFUNCTION>(e, &KeptConnections::onSocketOpened);
    curl->setopt<CURLOPT_SOCKOPTDATA>(e, &keptConnections);
    curl->setopt<CURLOPT_CLOSESOCKETFUNCTION>(e, &KeptConnections::onCloseSocket);
    curl->setopt<CURLOPT_CLOSESOCKETDATA>(e, &keptConnections);

    t.headerList = makeHeaderList(r, true);
    curl->setopt<CURLOPT_HTTPHEADER>(e, t.headerList);
    t.sendsBody = r.filePart || !r.body.empty() || (r.method != "GET" && r.method != "HEAD");

    if (r.filePart) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(r.filePart->path, ec)) {
        base::Error error(kCocoaErrorDomain, kFileReadNoSuchFileError,
                          "The file \u201c" + r.filePart->path.filename().string() +
                              "\u201d couldn\u2019t be opened because there is no such file.");
        error.userInfo["NSFilePath"] = r.filePart->path.string();
        return error;
      }
      t.mime = curl->mime_init(e);
      curl_mimepart* part = curl->mime_addpart(t.mime);
      curl->mime_name(part, r.filePart->fieldName.c_str());
      if (curl->mime_filedata(part, r.filePart->path.c_str()) != CURLE_OK)
        return base::Error(kCocoaErrorDomain, kFileReadNoSuchFileError, "The file couldn\u2019t be opened.");
      curl->mime_filename(part, r.filePart->fileName.c_str());
      if (!r.filePart->mimeType.empty()) curl->mime_type(part, r.filePart->mimeType.c_str());
      curl->setopt<CURLOPT_MIMEPOST>(e, t.mime);
    } else if (r.method == "POST") {
      curl->setopt<CURLOPT_POST>(e, 1L);
      curl->setopt<CURLOPT_POSTFIELDSIZE_LARGE>(e, static_cast<curl_off_t>(r.body.size()));
      curl->setopt<CURLOPT_COPYPOSTFIELDS>(e, r.body.c_str());
    } else if (r.method == "HEAD") {
      curl->setopt<CURLOPT_NOBODY>(e, 1L);
    } else if (r.method != "GET") {
      curl->setopt<CURLOPT_CUSTOMREQUEST>(e, r.method.c_str());
      if (!r.body.empty()) {
        curl->setopt<CURLOPT_POSTFIELDSIZE_LARGE>(e, static_cast<curl_off_t>(r.body.size()));
        curl->setopt<CURLOPT_COPYPOSTFIELDS>(e, r.body.c_str());
      }
    }

    if (r.downloadFile) {
      // The owner's only, like every file of the device folder.
      const int fd = ::open(r.downloadFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      t.file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
      if (!t.file && fd >= 0) ::close(fd);
      if (!t.file) return urlError(kURLErrorCannotCreateFile, r.url);
    }
    return std::nullopt;
  }

  // Hands the transfer's result to the main queue and releases its handles.
  void complete(std::unique_ptr<Transfer> t, std::optional<base::Error> error) {
    const HttpRequest& r = t->task->originalRequest();
    if (t->easy) {
      long status = 0;
      curl->getinfo<CURLINFO_RESPONSE_CODE>(t->easy, &status);
      t->result.response.statusCode = static_cast<int>(status);
      char* effective = nullptr;
      curl->getinfo<CURLINFO_EFFECTIVE_URL>(t->easy, &effective);
      t->result.response.url = effective ? effective : r.url;
    } else {
      t->result.response.url = r.url;
    }
    if (t->file) {
      std::fclose(t->file);
      t->file = nullptr;
    }
    if (error && r.downloadFile) {
      std::error_code ec;
      std::filesystem::remove(*r.downloadFile, ec);
    }
    if (!error) {
      t->task->uploadProgress()->finish();
      t->task->downloadProgress()->finish();
    }
    t->result.error = std::move(error);
    auto shared = std::shared_ptr<Transfer>(std::move(t));
    // The handles go now, on this thread (the easy handle before the lists it points at); the main
    // queue gets only the result.
    if (shared->easy) giveBack(shared->easy);
    if (shared->mime) curl->mime_free(shared->mime);
    if (shared->headerList) curl->slist_free_all(shared->headerList);
    shared->easy = nullptr;
    shared->mime = nullptr;
    shared->headerList = nullptr;
    // The transfer moves into the block: what the caller's completion holds (a page, its timers) is
    // main-thread only and must be let go there, not here once the main queue has run the block.
    const bool counted = shared->counted;
    base::RunLoop::main().post([shared = std::move(shared)] {
      base::nameCurrentTurn(replyTurnName, shared.get());
      shared->task->markCompleted();
      if (shared->completion) shared->completion(shared->task, shared->result);
    });
    if (counted) base::RunLoop::main().endOutsideWork();
  }

  void finishActive(std::list<std::unique_ptr<Transfer>>::iterator it, std::optional<base::Error> error) {
    std::unique_ptr<Transfer> t = std::move(*it);
    active.erase(it);
    curl->multi_remove_handle(multi, t->easy);
    complete(std::move(t), std::move(error));
  }

  void takePending() {
    // Held transfers wait; a library that cannot serve fails them at once all the same.
    if (held.load() && !unusable) return;
    std::deque<std::unique_ptr<Transfer>> batch;
    {
      std::lock_guard lock(mutex);
      batch.swap(pending);
    }
    for (auto& t : batch) {
      if (!t->counted) base::RunLoop::main().beginOutsideWork();
      t->counted = true;
      if (t->heldBack) base::idle_time::endHeldWork();
      t->heldBack = false;
    }
    const bool online = Reachability::shared().isNetworkEnabled();
    for (auto& t : batch) {
      const std::string url = t->task->originalRequest().url;
      if (t->task->isCancelled()) {
        complete(std::move(t), urlError(kURLErrorCancelled, url));
      } else if (!online) {
        complete(std::move(t), urlError(kURLErrorNotConnectedToInternet, url));
      } else if (unusable) {
        complete(std::move(t), unusableLibraryError(*unusable, url));
      } else if (auto error = prepare(*t)) {
        complete(std::move(t), std::move(error));
      } else {
        t->lastActivity = t->progressMark = Clock::now();
        curl->multi_add_handle(multi, t->easy);
        started.fetch_add(1);
        active.push_back(std::move(t));
      }
    }
  }

  // Restarts the transfer at the redirect's address, as the platform's client follows redirects,
  // except that nothing that says who the user is, and no body, goes to another origin: credential
  // headers are dropped from the first hop elsewhere on, and a 307 or 308 that would carry the body
  // elsewhere is not followed. False when the answer stands as it is (no redirect, one not
  // followed); an error for too many.
  bool followRedirect(Transfer& t, std::optional<base::Error>& error) {
    long status = 0;
    curl->getinfo<CURLINFO_RESPONSE_CODE>(t.easy, &status);
    char* location = nullptr;
    curl->getinfo<CURLINFO_REDIRECT_URL>(t.easy, &location);
    if (!isRedirectStatus(status) || !location || !isHttpAddress(location)) return false;
    char* current = nullptr;
    curl->getinfo<CURLINFO_EFFECTIVE_URL>(t.easy, &current);
    const auto from = originOf(*curl, current ? current : t.task->originalRequest().url.c_str());
    const auto to = originOf(*curl, location);
    if (!from || !to) return false;
    const bool elsewhere = *from != *to;
    const bool keepsMethod = status == 307 || status == 308;
    if (elsewhere && keepsMethod && t.sendsBody) return false;
    if (++t.redirects > kMaxRedirects) {
      error = errorForCurl(CURLE_TOO_MANY_REDIRECTS, t.task->originalRequest().url);
      return false;
    }
    const std::string next = location;
    curl->multi_remove_handle(multi, t.easy);
    curl->setopt<CURLOPT_URL>(t.easy, next.c_str());
    // As browsers do: a 303 always, and a 301 or 302 of a POST, continue as a GET.
    if (status == 303 || ((status == 301 || status == 302) && t.task->originalRequest().method == "POST")) {
      curl->setopt<CURLOPT_HTTPGET>(t.easy, 1L);
      t.sendsBody = false;
    }
    if (elsewhere && !t.credentialsDropped) {
      curl_slist* withoutCredentials = makeHeaderList(t.task->originalRequest(), false);
      curl->setopt<CURLOPT_HTTPHEADER>(t.easy, withoutCredentials);
      curl->slist_free_all(t.headerList);
      t.headerList = withoutCredentials;
      t.credentialsDropped = true;
    }
    t.requestSent = false;
    t.result.response.headers.clear();
    t.result.response.expectedContentLength = -1;
    t.result.body.clear();
    if (t.file) {
      // The redirect's own body is no part of the file.
      std::fflush(t.file);
      if (::ftruncate(::fileno(t.file), 0) != 0) {
        error = urlError(kURLErrorCannotCreateFile, t.task->originalRequest().url);
        return false;
      }
      std::rewind(t.file);
    }
    t.lastActivity = Clock::now();
    curl->multi_add_handle(multi, t.easy);
    return true;
  }

  // Starts the transfer stopped by onConnectionChosen again, on a connection of its own (nothing of
  // it went out, nothing came back).
  void restartOnNewConnection(Transfer& t) {
    t.strayBytesSeen = false;
    t.errorBuffer[0] = '\0';
    curl->multi_remove_handle(multi, t.easy);
    curl->setopt<CURLOPT_FRESH_CONNECT>(t.easy, 1L);
    t.lastActivity = Clock::now();
    curl->multi_add_handle(multi, t.easy);
  }

  void readFinished() {
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* done = nullptr;
      curl->getinfo<CURLINFO_PRIVATE>(msg->easy_handle, &done);
      const CURLcode code = msg->data.result;
      for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->get() != done) continue;
        std::optional<base::Error> error;
        if (code == CURLE_OK) rememberConnection(done->easy);
        if (done->strayBytesSeen && code == CURLE_ABORTED_BY_CALLBACK) {
          if (++done->connectionsRefused <= kMaxConnectionsTried) {
            restartOnNewConnection(*done);
            break;
          }
          error = urlError(kURLErrorBadServerResponse, done->task->originalRequest().url);
          error->userInfo["NSDebugDescription"] = "the server sent bytes before any request on every connection";
        } else if (done->resendRefused && code == CURLE_ABORTED_BY_CALLBACK) {
          error = urlError(kURLErrorNetworkConnectionLost, done->task->originalRequest().url);
          error->userInfo["NSDebugDescription"] =
              "the connection closed after the request went out; a request with a body is not sent again";
        } else if (done->tooLarge) {
          error = urlError(kURLErrorDataLengthExceedsMaximum, done->task->originalRequest().url);
          error->userInfo["NSDebugDescription"] =
              "the reply is longer than " + std::to_string(done->task->originalRequest().maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
          error = errorForCurl(code, done->task->originalRequest().url);
          if (done->errorBuffer[0]) error->userInfo["NSDebugDescription"] = done->errorBuffer;
        } else if (followRedirect(*done, error)) {
          break;
        }
        finishActive(it, std::move(error));
        break;
      }
    }
  }

  // Cancellations, the network switch and time-outs: no traffic for the request's interval, or less
  // than the slowest rate over it.
  void sweep() {
    const bool online = Reachability::shared().isNetworkEnabled();
    const auto now = Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      auto next = std::next(it);
      auto& t = **it;
      const std::string& url = t.task->originalRequest().url;
      const double interval = t.task->originalRequest().timeoutInterval;
      const double idle = std::chrono::duration<double>(now - t.lastActivity).count();
      if (t.bytesMoved - t.progressMarkBytes >= HttpRequest::kSlowestRate * interval) {
        t.progressMark = now;
        t.progressMarkBytes = t.bytesMoved;
      }
      const double slow = std::chrono::duration<double>(now - t.progressMark).count();
      if (t.task->isCancelled()) finishActive(it, urlError(kURLErrorCancelled, url));
      else if (!online) finishActive(it, urlError(kURLErrorNotConnectedToInternet, url));
      else if (idle > interval) finishActive(it, urlError(kURLErrorTimedOut, url));
      else if (slow > interval) {
        base::Error error = urlError(kURLErrorTimedOut, url);
        error.userInfo["NSDebugDescription"] = "fewer than " + base::numberText(HttpRequest::kSlowestRate * interval) +
                                               " bytes moved in " + base::numberText(interval) + " s";
        finishActive(it, std::move(error));
      }
      it = next;
    }
  }

  // Loads libcurl, initialises it and makes the multi handle; why not, when it cannot.
  std::optional<std::string> setUp() {
    std::string reason;
    curl = CurlLibrary::load(libraryFile, &reason);
    if (!curl) return "The network library could not be loaded: " + reason;
    // Once per process in effect (libcurl counts the calls); safe beside other threads' since 7.84.
    if (const CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
      return "The network library could not be initialised: curl_global_init gave " + std::to_string(code);
    multi = curl->multi_init();
    if (!multi) return "The network library could not be initialised: curl_multi_init gave none";
    return std::nullopt;
  }

  void run() {
    unusable = setUp();
    if (unusable) {
      // Every request, those handed in already and all to come, fails at once.
      for (;;) {
        {
          std::unique_lock lock(mutex);
          pendingAdded.wait(lock, [this] { return !pending.empty(); });
        }
        takePending();
      }
    }
    serving.store(multi, std::memory_order_release);
    for (;;) {
      takePending();
      int running = 0;
      curl->multi_perform(multi, &running);
      readFinished();
      sweep();
      curl->multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 20, nullptr);
    }
  }
};

// Nothing of libcurl here, and no thread: asking for the engine (holding its transfers, say) costs
// nothing until the first request, so the library's load does not contend with a launch that makes
// none.
HttpEngine::HttpEngine(std::string libraryFile) : impl_(std::make_unique<Impl>(std::move(libraryFile))) {}

bool HttpEngine::threadStarted() const { return impl_->threadStarted.load(); }

HttpEngine& HttpEngine::shared() {
  static HttpEngine& engine = withLibrary(CurlLibrary::defaultFile());
  return engine;
}

HttpEngine& HttpEngine::withLibrary(const std::string& libraryFile) {
  static std::mutex mutex;
  static auto* engines = new std::map<std::string, HttpEngine*>;  // each lives for the process
  const std::lock_guard lock(mutex);
  HttpEngine*& engine = (*engines)[libraryFile];
  if (!engine) engine = new HttpEngine(libraryFile);
  return *engine;
}

std::shared_ptr<HttpTask> HttpEngine::start(HttpRequest request, Completion completionOnMain) {
  auto task = std::make_shared<HttpTask>(impl_->nextIdentifier.fetch_add(1), std::move(request));
  auto transfer = std::make_unique<Transfer>();
  transfer->task = task;
  transfer->completion = std::move(completionOnMain);
  // Outstanding until its completion is posted (held transfers from their release on).
  if (!impl_->held.load()) {
    transfer->counted = true;
    base::RunLoop::main().beginOutsideWork();
  } else {
    transfer->heldBack = true;
    base::idle_time::beginHeldWork();
  }
  {
    std::lock_guard lock(impl_->mutex);
    impl_->pending.push_back(std::move(transfer));
  }
  impl_->startThread();
  wake();
  return task;
}

void HttpEngine::wake() {
  // Before the engine serves there is nothing to wake: it takes what is pending as soon as it
  // serves, or fails it when the library cannot serve.
  if (CURLM* multi = impl_->serving.load(std::memory_order_acquire)) {
    impl_->curl->multi_wakeup(multi);
  } else {
    impl_->pendingAdded.notify_all();
  }
}

void HttpEngine::holdTransfers() { impl_->held.store(true); }

void HttpEngine::releaseTransfers() {
  impl_->held.store(false);
  wake();
}

uint64_t HttpEngine::transfersStarted() const { return impl_->started.load(); }

uint64_t HttpEngine::handlesMade() const { return impl_->handlesMade.load(); }

}  // namespace net
