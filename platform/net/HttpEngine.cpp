#include "platform/net/HttpEngine.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/base/Value.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlError.h"

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRedirects = 16;
// Idle easy handles kept for the next transfers: enough for the few requests a screen makes at once.
constexpr size_t kMaxIdleHandles = 4;

std::string lowerCase(std::string text);

bool isHttpAddress(const std::string& url) {
  const std::string start = lowerCase(url.substr(0, 8));
  return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

// "scheme://host:port" of an absolute address, the port filled in by the scheme's default.
std::optional<std::string> originOf(const char* url) {
  CURLU* u = curl_url();
  std::optional<std::string> origin;
  char *scheme = nullptr, *host = nullptr, *port = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = lowerCase(scheme) + "://" + lowerCase(host) + ":" + port;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return origin;
}

bool isRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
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
      // Only http and https go out, so for those it was the reply that was not HTTP (say, bytes a
      // server sent beyond an earlier reply's length, met on the reused connection): the server's
      // fault, not the address's.
      return urlError(isHttpAddress(url) ? kURLErrorBadServerResponse : kURLErrorUnsupportedURL, url);
    case CURLE_ABORTED_BY_CALLBACK: return urlError(kURLErrorCancelled, url);
    case CURLE_WRITE_ERROR: return urlError(kURLErrorCannotCreateFile, url);
    case CURLE_TOO_MANY_REDIRECTS: return urlError(kURLErrorHTTPTooManyRedirects, url);
    default: return urlError(kURLErrorUnknown, url);
  }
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

// One transfer while the engine thread owns it.
struct Transfer {
  std::shared_ptr<HttpTask> task;
  HttpEngine::Completion completion;
  HttpResult result;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  std::FILE* file = nullptr;
  Clock::time_point lastActivity = Clock::now();
  Clock::time_point startedAt = Clock::now();
  int redirects = 0;
  bool tooLarge = false;  // the reply outgrew the request's cap
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (file) std::fclose(file);
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    if (headerList) curl_slist_free_all(headerList);
  }
};

struct HttpEngine::Impl {
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> pending;
  std::list<std::unique_ptr<Transfer>> active;  // engine thread only
  std::atomic<uint64_t> nextIdentifier{1};
  std::atomic<uint64_t> started{0};
  std::atomic<uint64_t> handlesMade{0};
  // Easy handles of finished transfers, reset to libcurl's defaults (engine thread only). A handle
  // keeps its buffers, and connections and the DNS cache live in the multi handle either way.
  std::vector<CURL*> idleHandles;
  std::thread thread;

  CURL* takeHandle() {
    if (!idleHandles.empty()) {
      CURL* easy = idleHandles.back();
      idleHandles.pop_back();
      return easy;
    }
    CURL* easy = curl_easy_init();
    if (easy) handlesMade.fetch_add(1);
    return easy;
  }

  // Back to the defaults at once, so an idle handle points at nothing of its transfer (header list,
  // form, callbacks' data) that is freed next.
  void giveBack(CURL* easy) {
    curl_easy_reset(easy);
    if (idleHandles.size() < kMaxIdleHandles) {
      idleHandles.push_back(easy);
    } else {
      curl_easy_cleanup(easy);
    }
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    t->lastActivity = Clock::now();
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
    if (t->file) return std::fwrite(data, 1, bytes, t->file);
    if (exceedsCap(*t, static_cast<int64_t>(t->result.body.size() + bytes))) return 0;
    t->result.body.append(data, bytes);
    return bytes;
  }

  static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    auto& down = *t->task->downloadProgress();
    auto& up = *t->task->uploadProgress();
    if (down.completedUnitCount() != dlNow || up.completedUnitCount() != ulNow) t->lastActivity = Clock::now();
    if (dlTotal > 0 || dlNow > 0) down.update(dlNow, dlTotal > 0 ? dlTotal : -1);
    if (ulTotal > 0 || ulNow > 0) up.update(ulNow, ulTotal > 0 ? ulTotal : -1);
    return t->task->isCancelled() ? 1 : 0;
  }

  // Sets up the easy handle; an error when the request cannot even be started.
  std::optional<base::Error> prepare(Transfer& t) {
    const HttpRequest& r = t.task->originalRequest();
    t.easy = takeHandle();
    if (!t.easy) return urlError(kURLErrorUnknown, r.url);
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed by hand (followRedirect), only within the origin asked.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Not brotli: its default setting costs a server far more per small reply than it saves.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Lumora/1.0 (Linux)");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, r.securityPolicy.allowInvalidCertificates ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, r.securityPolicy.validatesDomainName ? 2L : 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutInterval * 1000));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    // The platform's requests never wait for "100 Continue".
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (const auto& [name, value] : r.headers)
      t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    if (r.filePart) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(r.filePart->path, ec)) {
        base::Error error(kCocoaErrorDomain, kFileReadNoSuchFileError,
                          "The file \u201c" + r.filePart->path.filename().string() +
                              "\u201d couldn\u2019t be opened because there is no such file.");
        error.userInfo["NSFilePath"] = r.filePart->path.string();
        return error;
      }
      t.mime = curl_mime_init(e);
      curl_mimepart* part = curl_mime_addpart(t.mime);
      curl_mime_name(part, r.filePart->fieldName.c_str());
      if (curl_mime_filedata(part, r.filePart->path.c_str()) != CURLE_OK)
        return base::Error(kCocoaErrorDomain, kFileReadNoSuchFileError, "The file couldn\u2019t be opened.");
      curl_mime_filename(part, r.filePart->fileName.c_str());
      if (!r.filePart->mimeType.empty()) curl_mime_type(part, r.filePart->mimeType.c_str());
      curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
    } else if (r.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    } else if (r.method == "HEAD") {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (r.method != "GET") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      if (!r.body.empty()) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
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
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      t->result.response.statusCode = static_cast<int>(status);
      char* effective = nullptr;
      curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &effective);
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
    if (shared->mime) curl_mime_free(shared->mime);
    if (shared->headerList) curl_slist_free_all(shared->headerList);
    shared->easy = nullptr;
    shared->mime = nullptr;
    shared->headerList = nullptr;
    base::RunLoop::main().post([shared] {
      shared->task->markCompleted();
      if (shared->completion) shared->completion(shared->task, shared->result);
    });
    base::RunLoop::main().endOutsideWork();
  }

  void finishActive(std::list<std::unique_ptr<Transfer>>::iterator it, std::optional<base::Error> error) {
    std::unique_ptr<Transfer> t = std::move(*it);
    active.erase(it);
    curl_multi_remove_handle(multi, t->easy);
    complete(std::move(t), std::move(error));
  }

  void takePending() {
    std::deque<std::unique_ptr<Transfer>> batch;
    {
      std::lock_guard lock(mutex);
      batch.swap(pending);
    }
    const bool online = Reachability::shared().isNetworkEnabled();
    for (auto& t : batch) {
      const std::string url = t->task->originalRequest().url;
      if (t->task->isCancelled()) {
        complete(std::move(t), urlError(kURLErrorCancelled, url));
      } else if (!online) {
        complete(std::move(t), urlError(kURLErrorNotConnectedToInternet, url));
      } else if (auto error = prepare(*t)) {
        complete(std::move(t), std::move(error));
      } else {
        t->lastActivity = t->startedAt = Clock::now();
        curl_multi_add_handle(multi, t->easy);
        started.fetch_add(1);
        active.push_back(std::move(t));
      }
    }
  }

  // Restarts the transfer at the redirect's address when it stays within the origin asked; false
  // when the answer stands as it is (no redirect, or one to elsewhere). An error for too many.
  bool followRedirect(Transfer& t, std::optional<base::Error>& error) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (!isRedirectStatus(status) || !location) return false;
    char* current = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &current);
    const auto from = originOf(current ? current : t.task->originalRequest().url.c_str());
    if (!from || from != originOf(location)) return false;
    if (++t.redirects > kMaxRedirects) {
      error = errorForCurl(CURLE_TOO_MANY_REDIRECTS, t.task->originalRequest().url);
      return false;
    }
    const std::string next = location;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str());
    // As browsers do: a 303 always, and a 301 or 302 of a POST, continue as a GET.
    if (status == 303 || ((status == 301 || status == 302) && t.task->originalRequest().method == "POST"))
      curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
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
    curl_multi_add_handle(multi, t.easy);
    return true;
  }

  void readFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* done = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
      const CURLcode code = msg->data.result;
      for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->get() != done) continue;
        std::optional<base::Error> error;
        if (done->tooLarge) {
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

  // Cancellations, the network switch and idle time-outs.
  void sweep() {
    const bool online = Reachability::shared().isNetworkEnabled();
    const auto now = Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      auto next = std::next(it);
      const auto& t = **it;
      const std::string& url = t.task->originalRequest().url;
      const double idle = std::chrono::duration<double>(now - t.lastActivity).count();
      const double total = std::chrono::duration<double>(now - t.startedAt).count();
      const double limit = t.task->originalRequest().totalTimeLimit;
      if (t.task->isCancelled()) finishActive(it, urlError(kURLErrorCancelled, url));
      else if (!online) finishActive(it, urlError(kURLErrorNotConnectedToInternet, url));
      else if (idle > t.task->originalRequest().timeoutInterval) finishActive(it, urlError(kURLErrorTimedOut, url));
      else if (limit > 0 && total > limit) {
        base::Error error = urlError(kURLErrorTimedOut, url);
        error.userInfo["NSDebugDescription"] = "the transfer took longer than its limit of " + base::numberText(limit) + " s";
        finishActive(it, std::move(error));
      }
      it = next;
    }
  }

  void run() {
    for (;;) {
      takePending();
      int running = 0;
      curl_multi_perform(multi, &running);
      readFinished();
      sweep();
      curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 20, nullptr);
    }
  }
};

HttpEngine::HttpEngine() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
  // The engine lives for the process; its thread is never joined.
  impl_->thread.detach();
}

HttpEngine& HttpEngine::shared() {
  static HttpEngine* engine = new HttpEngine;  // lives for the process
  return *engine;
}

std::shared_ptr<HttpTask> HttpEngine::start(HttpRequest request, Completion completionOnMain) {
  auto task = std::make_shared<HttpTask>(impl_->nextIdentifier.fetch_add(1), std::move(request));
  auto transfer = std::make_unique<Transfer>();
  transfer->task = task;
  transfer->completion = std::move(completionOnMain);
  base::RunLoop::main().beginOutsideWork();  // until its completion is posted
  {
    std::lock_guard lock(impl_->mutex);
    impl_->pending.push_back(std::move(transfer));
  }
  wake();
  return task;
}

void HttpEngine::wake() { curl_multi_wakeup(impl_->multi); }

uint64_t HttpEngine::transfersStarted() const { return impl_->started.load(); }

uint64_t HttpEngine::handlesMade() const { return impl_->handlesMade.load(); }

}  // namespace net
