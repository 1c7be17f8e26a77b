#include "platform/services/ResumableDownloadManager.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>

#include "platform/base/Background.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/net/DownloadAnswer.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/SafeFileName.h"

namespace services {

namespace {

std::filesystem::path partialPathFor(const std::filesystem::path& file) {
  auto partial = file;
  partial += ".partial";
  return partial;
}

int64_t fileSize(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

// Appends the first `count` bytes of `from` (a prefix of a file another thread may still be
// writing) to `to`.
void appendPrefix(const std::filesystem::path& from, int64_t count, const std::filesystem::path& to) {
  if (count <= 0) return;
  std::ifstream in(from, std::ios::binary);
  std::vector<char> buffer(64 * 1024);
  while (count > 0 && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(std::min<int64_t>(count, buffer.size())));
    const auto got = in.gcount();
    if (got <= 0) break;
    if (!base::FileSystem::appendBytes(to, std::string_view(buffer.data(), static_cast<size_t>(got)))) break;
    count -= got;
  }
}

// Removes everything in `segments` but the entry named `keep`, when `segments` and the folder
// holding it are real folders (not links). A link goes as a link, a real folder with all it holds
// (links in it again as links), so nothing outside is touched.
void sweepSegments(const std::filesystem::path& segments, const std::string& keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::symlink_status(segments.parent_path(), ec).type() != fs::file_type::directory) return;
  if (fs::symlink_status(segments, ec).type() != fs::file_type::directory) return;
  // Named first, removed after: removing while reading a folder may skip entries.
  std::vector<fs::path> stale;
  fs::directory_iterator it(segments, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() != keep) stale.push_back(it->path());
  }
  for (const auto& entry : stale) {
    std::error_code removeError;
    if (fs::symlink_status(entry, removeError).type() == fs::file_type::directory) {
      fs::remove_all(entry, removeError);
    } else {
      fs::remove(entry, removeError);
    }
  }
}

}  // namespace

ResumableDownloadManager& ResumableDownloadManager::shared() {
  static ResumableDownloadManager* manager = [] {
    auto* made = new ResumableDownloadManager();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~ResumableDownloadManager();
      new (made) ResumableDownloadManager();
    });
    return made;
  }();
  return *manager;
}

std::filesystem::path ResumableDownloadManager::folder() { return base::Device::caches() / kFolderName; }

std::filesystem::path ResumableDownloadManager::segmentsFolder() { return folder() / kSegmentsFolderName; }

std::optional<std::filesystem::path> ResumableDownloadManager::filePathForURL(const std::string& url) {
  // The address's last "/" component, without query or fragment, reduced to a name that cannot
  // leave the folder, with the address's tag beside it (two hosts' "plan.pdf" are two files).
  std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.find_last_of('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto safe = net::fileNameForAddress(last, url);
  if (!safe) return std::nullopt;
  return folder() / *safe;
}

void ResumableDownloadManager::setDelegate(std::weak_ptr<ResumableDownloadManagerDelegate> delegate) {
  delegate_ = std::move(delegate);
}

bool ResumableDownloadManager::isCompletion(const std::string& url) const {
  const auto file = filePathForURL(url);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

std::vector<std::string> ResumableDownloadManager::runningURLs() const {
  std::vector<std::pair<uint64_t, std::string>> running;
  for (const auto& [url, entry] : entries_) {
    if (entry.task) running.emplace_back(entry.order, url);
  }
  std::sort(running.begin(), running.end());
  std::vector<std::string> urls;
  for (auto& item : running) urls.push_back(std::move(item.second));
  return urls;
}

std::string ResumableDownloadManager::newRunFolderName() {
  // Unlike any earlier process's: the process id, the time and a count within the process.
  static std::atomic<uint64_t> made{0};
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return "run-" + std::to_string(::getpid()) + "-" +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + "-" +
         std::to_string(++made);
}

void ResumableDownloadManager::removeStaleSegmentsInBackground() const {
  // Transfers of this process write only into its own folder, which is kept: one started while the
  // worker sweeps is safe.
  base::runInBackground([segments = segmentsFolder(), keep = runFolderName_] { sweepSegments(segments, keep); });
}

void ResumableDownloadManager::reset() {
  for (auto& [url, entry] : entries_) {
    if (entry.task) entry.task->cancel();
  }
  entries_.clear();
  delegate_.reset();
}

void ResumableDownloadManager::report(const std::shared_ptr<DownloadRecord>& record, DownloadState state) {
  if (record && record->stateBlock) record->stateBlock(state);
}

void ResumableDownloadManager::download(const std::string& url, std::function<void(double)> progress,
                                        std::function<void(DownloadState)> state) {
  auto& entry = entries_[url];
  if (entry.task) return;
  if (!entry.record) entry.record = std::make_shared<DownloadRecord>();
  entry.record->url = url;
  entry.record->progressBlock = std::move(progress);
  entry.record->stateBlock = std::move(state);
  if (isCompletion(url)) {
    report(entry.record, DownloadState::Completed);
    return;
  }
  startTransfer(url);
}

void ResumableDownloadManager::resume(const std::string& url) {
  auto it = entries_.find(url);
  if (it == entries_.end()) {
    download(url, {}, {});
    return;
  }
  if (it->second.task) return;
  startTransfer(url);
}

void ResumableDownloadManager::startTransfer(const std::string& url) {
  auto& entry = entries_[url];
  const auto file = filePathForURL(url);
  if (!file) {
    // No name to keep it under: the download cannot land anywhere.
    auto record = entry.record;
    base::RunLoop::main().post([record] { report(record, DownloadState::Failed); });
    return;
  }
  const auto runFolder = segmentsFolder() / runFolderName_;
  base::FileSystem::createDirectories(runFolder);
  const auto partial = partialPathFor(*file);
  entry.offset = fileSize(partial);
  entry.order = ++nextOrder_;
  entry.pausing = entry.cancelling = false;
  entry.segment = runFolder / (file->filename().string() + ".segment" + std::to_string(entry.order));

  net::HttpRequest request;
  request.url = url;
  request.downloadFile = entry.segment;
  if (entry.offset > 0) request.headers.emplace_back("Range", "bytes=" + std::to_string(entry.offset) + "-");

  const uint64_t generation = entry.order;
  // Tell the delegate as the answer would arrive: after this call has returned, on the main queue.
  // Posted before the transfer starts: a small file on a fast line can be complete, and its result
  // posted by the engine, before this call returns, and the delegate must hear of the download (it
  // puts the blocks that show it in place) before its end.
  base::RunLoop::main().post([this, url, generation] {
    auto it = entries_.find(url);
    if (it == entries_.end() || it->second.order != generation || !it->second.task) return;
    auto record = it->second.record;
    if (auto delegate = delegate_.lock()) delegate->downloadResponse(record);
    report(record, DownloadState::Started);
  });
  entry.task = net::HttpEngine::shared().start(
      std::move(request), [this, url, generation, segment = entry.segment](const std::shared_ptr<net::HttpTask>&, net::HttpResult& result) {
        const auto& response = result.response;
        auto it = entries_.find(url);
        const bool current = it != entries_.end() && it->second.order == generation;
        // The kept bytes reach past the file as the server has it now: they continue nothing.
        if (!result.error && current && response.statusCode == 416) {
          finishTransfer(url, generation, segment, Outcome::Refused);
          return;
        }
        if (result.error || !current || (response.statusCode != 200 && response.statusCode != 206) ||
            net::isPageInPlaceOfFile(response, url)) {
          finishTransfer(url, generation, segment, Outcome::Failed);
          return;
        }
        switch (net::judgeDownload(response, it->second.offset, fileSize(segment))) {
          case net::DownloadAnswer::Whole: finishTransfer(url, generation, segment, Outcome::Whole); break;
          case net::DownloadAnswer::Continuation:
            finishTransfer(url, generation, segment, Outcome::Continuation);
            break;
          // Bytes other than the ones asked for cannot continue the kept ones; nor can a damaged
          // answer to the same request, which a server would send again.
          case net::DownloadAnswer::WrongRange:
          case net::DownloadAnswer::Damaged: finishTransfer(url, generation, segment, Outcome::Refused); break;
        }
      });

  const std::weak_ptr<DownloadRecord> weakRecord = entry.record;
  const int64_t offset = entry.offset;
  entry.task->downloadProgress()->setChangeHandler([this, url, generation, weakRecord, offset](const net::Progress& p) {
    auto it = entries_.find(url);
    if (it == entries_.end() || it->second.order != generation || !it->second.task) return;
    auto record = weakRecord.lock();
    if (!record || !record->progressBlock || p.totalUnitCount() <= 0) return;
    const double total = static_cast<double>(offset + p.totalUnitCount());
    record->progressBlock(std::clamp((offset + p.completedUnitCount()) / total, 0.0, 1.0));
  });
}

void ResumableDownloadManager::finishTransfer(const std::string& url, uint64_t generation,
                                              const std::filesystem::path& segment, Outcome outcome) {
  auto it = entries_.find(url);
  std::error_code ec;
  if (it == entries_.end() || it->second.order != generation || !it->second.task) {
    // A transfer that was paused or cancelled meanwhile: its bytes were kept (or dropped) then.
    std::filesystem::remove(segment, ec);
    return;
  }
  auto& entry = it->second;
  entry.task.reset();
  const auto file = *filePathForURL(url);
  const auto partial = partialPathFor(file);
  auto record = entry.record;

  if (outcome == Outcome::Failed || outcome == Outcome::Refused) {
    std::filesystem::remove(segment, ec);
    // An answer that cannot continue the kept bytes would come again for the same request: start
    // over next time. Any other failure (the connection lost, an error status) keeps them for a resume.
    if (outcome == Outcome::Refused) std::filesystem::remove(partial, ec);
    report(record, DownloadState::Failed);
    return;
  }
  if (outcome == Outcome::Whole) {
    // The server sent the whole file (it does not do ranges, or nothing was kept).
    std::filesystem::remove(partial, ec);
    std::filesystem::rename(segment, partial, ec);
  } else {
    appendPrefix(segment, fileSize(segment), partial);
    std::filesystem::remove(segment, ec);
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    report(record, DownloadState::Failed);
    return;
  }
  if (record && record->progressBlock) record->progressBlock(1.0);
  report(record, DownloadState::Completed);
}

void ResumableDownloadManager::pause(const std::string& url) {
  auto it = entries_.find(url);
  if (it == entries_.end() || !it->second.task) return;
  auto& entry = it->second;
  auto task = std::move(entry.task);
  // Keep what has arrived so far (a prefix of what the engine is still writing), then stop it; the
  // engine removes its own file when the cancellation completes.
  const auto file = filePathForURL(url);
  if (file) appendPrefix(entry.segment, fileSize(entry.segment), partialPathFor(*file));
  task->cancel();
  net::HttpEngine::shared().wake();
  auto record = entry.record;
  base::RunLoop::main().post([record] { report(record, DownloadState::Paused); });
}

void ResumableDownloadManager::cancel(const std::string& url) {
  auto it = entries_.find(url);
  if (it == entries_.end()) return;
  auto entry = std::move(it->second);
  entries_.erase(it);
  if (entry.task) {
    entry.task->cancel();
    net::HttpEngine::shared().wake();
  }
  if (const auto file = filePathForURL(url)) {
    std::error_code ec;
    std::filesystem::remove(partialPathFor(*file), ec);
  }
  auto record = entry.record;
  base::RunLoop::main().post([record] { report(record, DownloadState::Cancelled); });
}

}  // namespace services
