#pragma once
// The one client through which the screens talk to the servers: form-encoded POSTs to the API
// server, multipart uploads of one file to the file server, and downloads of absolute addresses into
// a sandbox folder, answered from the local copy when the same address was downloaded before. Every
// callback runs on the main queue, except the refusals (not reachable, a refused path) which come at
// once, before the call returns.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/net/VQUploadFileModel.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/net/HttpTask.h"
#include "platform/net/HttpTypes.h"
#include "platform/net/Progress.h"
#include "platform/net/RequestChannel.h"

class VQNetworking {
 public:
  // The engine's task for a POST; none for uploads, downloads and refusals.
  using Task = std::shared_ptr<net::HttpTask>;
  using Success = std::function<void(const Task&, const base::Value& reply)>;
  using Failure = std::function<void(const Task&, const base::Error&)>;
  using DownloadSuccess = std::function<void(const Task&, const net::HttpResponse&, const std::string& filePath)>;

  // Created on first use (which sets up both channels from the configured base addresses) and kept
  // for the process; a process reset makes the channels again on the next use.
  static VQNetworking& sharedInstance();

  // The API channel and the file channel.
  const std::shared_ptr<net::RequestChannel>& sessionManager() const { return sessionManager_; }
  const std::shared_ptr<net::RequestChannel>& sessionManagerFile() const { return sessionManagerFile_; }

  // POST to the API base URL + "/" + path. A reply whose "code" reads 1003 reaches `success` first;
  // the kicked handler runs afterwards, on a later turn of the main queue.
  void POST(const std::string& path, const base::Value& parameters, Success success, Failure failure = {});
  // Multipart upload of the model's file to the file server at path, the parameters in the query.
  void uploadWithURL(const std::string& path, const VQUploadFileModel& fileModel, const base::Value& parameters,
                     std::shared_ptr<net::Progress>* progress, Success success, Failure failure);
  // Download of an absolute address into the folder (created when missing) under the server's
  // suggested name, reduced to a safe base name with a short hash of the address beside it. A
  // second download of the same address answers at once with the earlier file while it exists.
  void DOWNLOADWithURL(const std::string& url, std::shared_ptr<net::Progress>* progress,
                       const std::string& destinationFolder, DownloadSuccess success, Failure failure);
  // The local file of an earlier finished download of the address, if it still exists.
  std::optional<std::string> isFileExist(const std::string& url) const;

  // NO (after calling `failure` at once with code -1009 and "msg" "请检测网络连接") only when the
  // shared monitor says not reachable; unknown and reachable pass.
  bool checkReachability(const Failure& failure) const;

  // No pinning; invalid certificates refused; host names validated.
  static net::SecurityPolicy customSecurityPolicy();

  // What a reply with code 1003 starts (the forced logout); until set, nothing happens.
  static void setKickedHandler(std::function<void()> handler);

 private:
  VQNetworking() = default;
  void initSessionManager();

  std::shared_ptr<net::RequestChannel> sessionManager_;
  std::shared_ptr<net::RequestChannel> sessionManagerFile_;
};
