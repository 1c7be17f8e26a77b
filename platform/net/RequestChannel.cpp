/*
 * Builds HttpRequests from the channel's settings and hands them to the shared HttpEngine, with a
 * completion that turns the engine's result into the caller's callbacks. POST and upload share
 * startJson, which caps the reply size and lets the channel's serializer validate and parse the
 * body. download writes the body into a uniquely named temporary file, checks the response, then
 * moves the file to its destination; on any failure the temporary file is removed.
 */
#include "platform/net/RequestChannel.h"

#include <unistd.h>

#include <atomic>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/net/DownloadAnswer.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlError.h"

namespace net {

namespace {

std::filesystem::path temporaryDownloadFile() {
  static std::atomic<uint64_t> counter{0};
  const auto folder = base::Device::tmp();
  base::FileSystem::createDirectories(folder);
  // The process id plus a per-process counter keeps two downloads from sharing a name, within one
  // process or across processes sharing tmp: "download-4242-0.part", then "download-4242-1.part".
  return folder / ("download-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".part");
}

}  // namespace

RequestChannel::RequestChannel(std::string baseURL) : baseURL_(std::move(baseURL)) {
  while (!baseURL_.empty() && baseURL_.back() == '/') baseURL_.pop_back();
}

std::string RequestChannel::urlForPath(const std::string& path) const { return baseURL_ + "/" + path; }

HttpRequest RequestChannel::makeRequest(std::string method, std::string url) const {
  HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  request.timeoutInterval = timeoutInterval_;
  request.securityPolicy = securityPolicy_;
  // POST, upload and download requests all start here, so each carries this language preference.
  request.headers.emplace_back("Accept-Language", "zh-Hans-CN;q=1");
  return request;
}

RequestChannel::TaskPtr RequestChannel::POST(const std::string& path, const base::Value& parameters, Success success,
                                             Failure failure) {
  HttpRequest request = makeRequest("POST", urlForPath(path));
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  request.body = queryString(parameters);
  return startJson(std::move(request), nullptr, std::move(success), std::move(failure));
}

RequestChannel::TaskPtr RequestChannel::upload(const std::string& url, const MultipartFile& file,
                                               std::shared_ptr<Progress>* uploadProgress, Success success,
                                               Failure failure) {
  HttpRequest request = makeRequest("POST", url);
  request.filePart = file;
  return startJson(std::move(request), uploadProgress, std::move(success), std::move(failure));
}

RequestChannel::TaskPtr RequestChannel::startJson(HttpRequest request, std::shared_ptr<Progress>* uploadProgress,
                                                  Success success, Failure failure) {
  // The size cap applies only to JSON replies; download never sets one.
  request.maxBodyBytes = kMaxReplyBytes;
  auto completion = [serializer = serializer_, success = std::move(success), failure = std::move(failure)](
                        const TaskPtr& task, HttpResult& result) {
    base::Value body;
    std::optional<base::Error> error = result.error;
    // A transport error takes precedence; otherwise the serializer's verdict on the response and
    // body decides, and on success it fills body.
    if (!error) error = serializer.parse(result.response, result.body, body);
    if (error) {
      // At most one callback runs; an empty callback is simply skipped.
      if (failure) failure(task, *error);
    } else if (success) {
      success(task, body);
    }
  };
  // The progress object must reach the caller before any change of it is reported.
  auto task = HttpEngine::shared().start(std::move(request), std::move(completion));
  // The progress is handed over only when the caller passed a place for it; a null pointer skips
  // this.
  if (uploadProgress) *uploadProgress = task->uploadProgress();
  return task;
}

RequestChannel::TaskPtr RequestChannel::download(const std::string& url, std::shared_ptr<Progress>* downloadProgress,
                                                 Destination destination, DownloadCompletion completion) {
  HttpRequest request = makeRequest("GET", url);
  request.downloadFile = temporaryDownloadFile();
  // The path is copied out because the request itself is moved into the engine below.
  const auto temporary = *request.downloadFile;
  auto done = [serializer = serializer_, destination = std::move(destination), completion = std::move(completion),
               temporary, url](const TaskPtr&, HttpResult& result) {
    std::optional<base::Error> error = result.error;
    // A download keeps whatever content type it gets, except a web page for a file of another kind.
    if (!error) error = serializer.validate(result.response, {}, false);
    if (!error && isPageInPlaceOfFile(result.response, url)) {
      // The check is delegated to a second serializer whose acceptable content types are emptied;
      // its validate call produces the error for this response.
      JsonResponseSerializer pagesRefused;
      pagesRefused.acceptableContentTypes = {};
      error = pagesRefused.validate(result.response, "page", true);
    }
    // Nothing was kept and no range asked for: only the whole file completes it.
    if (!error) {
      std::error_code ec;
      const auto received = std::filesystem::file_size(temporary, ec);
      // A file size that cannot be read counts as zero bytes received. The 0 is the count of bytes
      // already kept, since each download starts from an empty file.
      const DownloadAnswer answer = judgeDownload(result.response, 0, ec ? 0 : static_cast<int64_t>(received));
      if (!completesFile(answer)) {
        error = urlError(kURLErrorBadServerResponse, result.response.url);
        // Every answer that does not complete the file fails with the same code; only the debug
        // text tells Damaged apart from the rest.
        error->userInfo["NSDebugDescription"] = answer == DownloadAnswer::Damaged
                                                    ? "the reply holds only part of the file"
                                                    : "the reply is not the file from its start";
      }
    }
    std::optional<std::filesystem::path> file;
    if (!error) {
      // Without a destination the file stays at its temporary path, which needs no move.
      const std::filesystem::path target = destination ? destination(result.response) : temporary;
      // An empty target or a failed move yields a cannot-create-file error, and the temporary file
      // is then removed below.
      if (!target.empty() && (target == temporary || base::FileSystem::move(temporary, target))) file = target;
      else error = urlError(kURLErrorCannotCreateFile, result.response.url);
    }
    if (error) {
      std::error_code ec;
      // A removal error is ignored through ec, so cleanup never throws.
      std::filesystem::remove(temporary, ec);
    }
    // The completion gets a file only on success and an error only on failure.
    if (completion) completion(result.response, file, error);
  };
  auto task = HttpEngine::shared().start(std::move(request), std::move(done));
  // As with upload, the progress is filled only when a place for it was passed.
  if (downloadProgress) *downloadProgress = task->downloadProgress();
  return task;
}

}  // namespace net
