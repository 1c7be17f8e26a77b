/*
 * Sends the app's requests through two channels: one on the API base address and one on the file
 * server, both built by initSessionManager with the same certificate policy and JSON reply types,
 * and each starting its own reachability monitor. POST and uploadWithURL refuse first when the
 * monitor reports no network or the path fails VQRequestPath, calling failure before they return.
 * VQServerCodeManager narrows each reply to a dictionary before success sees it. Downloads are
 * answered from net::UrlCache when the recorded file still exists, and each finished download is
 * stored there. A process reset drops the channels and the kicked handler, and sharedInstance
 * remakes the channels on its next call.
 */
#include "core/net/VQNetworking.h"

#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworkConst.h"
#include "core/net/VQRequestPath.h"
#include "core/net/VQServerCodeManager.h"
#include "core/store/VQStorageHelper.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/net/SafeFileName.h"
#include "platform/net/UrlCache.h"
#include "platform/net/UrlEncoding.h"
#include "platform/net/UrlError.h"

namespace {

// The handler is reached through a function, so its storage exists before any caller uses it,
// including a setKickedHandler made before the first POST. The pointer is never freed.
std::function<void()>& kickedHandler() {
  static auto* handler = [] {
    auto* made = new std::function<void()>;  // main thread only; lives for the process
    // Registered at the first use, that is before the reset of the singleton that sets it: that one
    // is made again in the same stage and sets its handler anew, which must not be cleared after.
    base::registerReset(base::ResetStage::Client, [made] { *made = nullptr; });
    return made;
  }();
  return *handler;
}

// The reply "code" for which POST queues the kicked handler.
constexpr int64_t kCodeSignedInElsewhere = 1003;

// The name a download is stored under: the server's suggestion, else the address's last component,
// else "download", each reduced to a safe base name and tagged with the address, so that two
// addresses suggesting one name keep a file each.
std::string localFileName(const net::HttpResponse& response, const std::string& requestURL) {
  // Each fallback runs only when the step before yields no name. First comes the response's
  // suggested name. Next is a bare response holding only the address, whose suggestion is drawn
  // from the address. Last is the fixed "download".
  if (auto name = net::fileNameForAddress(response.suggestedFilename(), requestURL)) return *name;
  net::HttpResponse fromAddress;
  fromAddress.url = requestURL;
  if (auto name = net::fileNameForAddress(fromAddress.suggestedFilename(), requestURL)) return *name;
  return *net::fileNameForAddress("download", requestURL);
}

// This is always a reference into the body or into the shared empty dictionary, so the POST and
// upload callbacks pass on a dictionary without copying it.
const base::Value& replyDictionary(const base::Value& body) {
  return VQServerCodeManager::sharedInstance().validSuccess(body);
}

}  // namespace

VQNetworking& VQNetworking::sharedInstance() {
  static VQNetworking* client = [] {
    auto* made = new VQNetworking;  // lives for the process
    // The channels are made again on the next use, not in the reset itself: the base addresses and
    // the reachability monitor they start are reset too, later in the same pass.
    base::registerReset(base::ResetStage::Client, [made] {
      made->sessionManager_.reset();
      made->sessionManagerFile_.reset();
    });
    return made;
  }();
  // This is checked on every call, not only the first. After a reset has dropped the channels,
  // this is where they come back, reading the base addresses as they are at that moment.
  if (!client->sessionManager_) client->initSessionManager();
  return *client;
}

// Both channels are built the same way and differ only in base address. The API channel's monitor
// is the one checkReachability reads.
void VQNetworking::initSessionManager() {
  sessionManager_ = std::make_shared<net::RequestChannel>(VQNetworkConst::getBaseURL());
  sessionManager_->setSecurityPolicy(customSecurityPolicy());
  sessionManager_->responseSerializer().acceptableContentTypes = net::JsonResponseSerializer::defaultContentTypes();
  sessionManager_->reachabilityManager().startMonitoring();

  sessionManagerFile_ = std::make_shared<net::RequestChannel>(VQNetworkConst::getUploadFileURL());
  sessionManagerFile_->setSecurityPolicy(customSecurityPolicy());
  sessionManagerFile_->responseSerializer().acceptableContentTypes = net::JsonResponseSerializer::defaultContentTypes();
  sessionManagerFile_->reachabilityManager().startMonitoring();
}

net::SecurityPolicy VQNetworking::customSecurityPolicy() {
  net::SecurityPolicy policy;
  policy.allowInvalidCertificates = false;
  policy.validatesDomainName = true;
  return policy;
}

void VQNetworking::setKickedHandler(std::function<void()> handler) { kickedHandler() = std::move(handler); }

bool VQNetworking::checkReachability(const Failure& failure) const {
  if (sessionManager_->reachabilityManager().status() != net::Reachability::Status::NotReachable) return true;
  // Unlike refusedError, the error's domain here is the API base address, paired with the URL
  // error code for no connection.
  base::Error error(VQNetworkConst::getBaseURL(), net::kURLErrorNotConnectedToInternet);
  error.userInfo["msg"] = "请检测网络连接";
  // The task is null because no request was made. If failure is empty, the refusal is silent and
  // only the false return tells of it.
  if (failure) failure(nullptr, error);
  return false;
}

void VQNetworking::POST(const std::string& path, const base::Value& parameters, Success success, Failure failure) {
  // Reachability is checked before the path, so with no network even a bad path reports the
  // connection error.
  if (!checkReachability(failure)) return;
  if (!VQRequestPath::isSafe(path)) {
    if (failure) failure(nullptr, VQRequestPath::refusedError(path));
    return;
  }
  sessionManager_->POST(
      path, parameters,
      [success = std::move(success)](const Task& task, const base::Value& body) {
        // The code is read from the narrowed reply, so a body that is not a dictionary is checked
        // as the empty dictionary.
        const base::Value& reply = replyDictionary(body);
        if (base::intValue(reply, "code") == kCodeSignedInElsewhere) {
          // Queued, so the screen's success block below always runs before the logout.
          base::RunLoop::main().post([] {
            // The handler is read when the queued turn runs, not when the reply arrives, so a
            // handler set or cleared in between is the one used. An empty handler does nothing.
            if (auto& handler = kickedHandler()) handler();
          });
        }
        // success receives the narrowed reply, not the raw body, even when the code is 1003.
        if (success) success(task, reply);
      },
      [failure](const Task& task, const base::Error& error) {
        if (failure) failure(task, error);
      });
}

void VQNetworking::uploadWithURL(const std::string& path, const VQUploadFileModel& fileModel,
                                 const base::Value& parameters, std::shared_ptr<net::Progress>* progress,
                                 Success success, Failure failure) {
  if (!checkReachability(failure)) return;
  if (!VQRequestPath::isSafe(path)) {
    if (failure) failure(nullptr, VQRequestPath::refusedError(path));
    return;
  }
  // The address is built from the parameters and the path against the file channel's base address.
  // The part carries the model's field name, file name, MIME type and local path.
  const std::string url =
      VQGetUrlFormat::getURLStringWithURLPath(parameters, path, sessionManagerFile_->baseURL());
  net::MultipartFile part{fileModel.paramName, fileModel.name, fileModel.mimeType, fileModel.path};
  sessionManagerFile_->upload(
      url, part, progress,
      [success = std::move(success)](const Task&, const base::Value& body) {
        if (success) success(nullptr, replyDictionary(body));
      },
      [failure](const Task&, const base::Error& error) {
        if (failure) failure(nullptr, error);
      });
}

void VQNetworking::DOWNLOADWithURL(const std::string& url, std::shared_ptr<net::Progress>* progress,
                                   const std::string& destinationFolder, DownloadSuccess success, Failure failure) {
  // The address is escaped before validation, caching and download, so the cache key is the
  // escaped form; isFileExist escapes the same way to find it. The bad-URL error names the
  // caller's unescaped text.
  const std::string address = net::escapeURL(url);
  if (!net::isValidHttpURL(address)) {
    if (failure) failure(nullptr, net::urlError(net::kURLErrorBadURL, url));
    return;
  }
  // A cache entry whose file has since been removed is ignored, and the address is downloaded
  // again. A cache hit calls success synchronously, before this call returns.
  if (auto cached = net::UrlCache::shared().lookup(address);
      cached && VQStorageHelper::pathIsExist(cached->file.string())) {
    if (success) success(nullptr, cached->response, cached->file.string());
    return;
  }
  const std::filesystem::path folder = destinationFolder;
  sessionManagerFile_->download(
      address, progress,
      [folder, address](const net::HttpResponse& response) {
        VQStorageHelper::checkAndCreatePath(folder.string());
        return folder / localFileName(response, address);
      },
      [address, folder, success = std::move(success), failure = std::move(failure)](
          const net::HttpResponse& response, const std::optional<std::filesystem::path>& file,
          const std::optional<base::Error>& error) {
        // A missing file with no error still fails, with a cannot-create-file error naming the
        // address.
        if (error || !file) {
          if (failure) failure(nullptr, error.value_or(net::urlError(net::kURLErrorCannotCreateFile, address)));
          return;
        }
        // Only successful downloads are cached. Each is keyed by the escaped address with its
        // file, folder and response, which the next DOWNLOADWithURL for that address returns at
        // once.
        net::UrlCache::shared().store(address, {*file, folder, response});
        if (success) success(nullptr, response, file->string());
      });
}

// This is the same lookup as at the start of DOWNLOADWithURL, without downloading: the escaped
// address must be cached and its file still present.
std::optional<std::string> VQNetworking::isFileExist(const std::string& url) const {
  const auto cached = net::UrlCache::shared().lookup(net::escapeURL(url));
  if (cached && VQStorageHelper::pathIsExist(cached->file.string())) return cached->file.string();
  return std::nullopt;
}
