#pragma once
// The application's one download manager for attachments. Each file goes into the folder "ZFCache"
// inside Caches under the last path component of its address (reduced to a safe name, a short hash
// of the whole address beside it, so that equal last components of two addresses never meet); it appears
// there only once complete, so "is it on disk" means "is it finished". Until then the bytes
// received so far wait in a ".partial" file beside it: a pause cancels the transfer but keeps them,
// and a resume asks the server for the rest with a Range request. Only a 206 whose range starts at
// the kept length continues them; a 200 is the whole file again and replaces them; a reply whose
// length disagrees with its Content-Length or range, or an HTML page for a file, fails; a reply to a
// resume that fails so (not the rest of the kept bytes, or damaged) drops the kept bytes too, so the
// next download starts over rather than asking for the same rest again.
// A running transfer writes into a segment file of its own, in a folder of this process's own inside
// the folder's "Segments"; a process that ends part-way leaves its folder there, and the next start
// removes it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class HttpTask;
}

namespace services {

// The states a download reports through its record's state block.
enum class DownloadState : int { Started = 0, Paused = 1, Completed = 2, Failed = 3, Cancelled = 4 };

// One download as the manager's delegate sees it. The blocks may be replaced at any time (the
// attachment list does so when the server's response arrives); they are called on the main queue.
struct DownloadRecord {
  std::string url;
  std::function<void(double fraction)> progressBlock;
  std::function<void(DownloadState state)> stateBlock;
};

class ResumableDownloadManagerDelegate {
 public:
  virtual ~ResumableDownloadManagerDelegate() = default;
  // The server has answered a download request (a fresh start or a resume).
  virtual void downloadResponse(const std::shared_ptr<DownloadRecord>& record) = 0;
};

class ResumableDownloadManager {
 public:
  static constexpr const char* kFolderName = "ZFCache";
  // Inside the folder. Finished files always carry an address tag, so none is ever named so.
  static constexpr const char* kSegmentsFolderName = "Segments";

  static ResumableDownloadManager& shared();

  // Caches/ZFCache.
  static std::filesystem::path folder();
  // Where the folders of running transfers' segments lie: Caches/ZFCache/Segments.
  static std::filesystem::path segmentsFolder();
  // Where the finished file of the address lives; none when its last component is no usable name.
  static std::optional<std::filesystem::path> filePathForURL(const std::string& url);

  // The single delegate; the most recent setter wins.
  void setDelegate(std::weak_ptr<ResumableDownloadManagerDelegate> delegate);
  std::shared_ptr<ResumableDownloadManagerDelegate> delegate() const { return delegate_.lock(); }

  // Starts (or, when bytes of an earlier pause are kept, continues) the download of the address.
  // Nothing happens while it is already running. A file already complete is reported completed.
  void download(const std::string& url, std::function<void(double)> progress,
                std::function<void(DownloadState)> state);
  void pause(const std::string& url);
  void resume(const std::string& url);
  // Stops the download and throws its partial bytes away; a finished file stays.
  void cancel(const std::string& url);

  bool isCompletion(const std::string& url) const;
  // Removes, on a worker, what earlier processes left in the segments folder when they ended
  // part-way: everything in it but this process's own folder. Only a real folder is swept, and a
  // link in it goes as a link: nothing outside is touched. The kept bytes of a pause stay.
  void removeStaleSegmentsInBackground() const;
  // The addresses of the downloads now running, in the order they were started.
  std::vector<std::string> runningURLs() const;

  // Forgets every record (tests start from a clean manager).
  void reset();

 private:
  struct Entry {
    std::shared_ptr<DownloadRecord> record;
    std::shared_ptr<net::HttpTask> task;
    std::filesystem::path segment;  // where the running transfer writes
    int64_t offset = 0;             // bytes kept before this transfer started
    bool pausing = false;
    bool cancelling = false;
    uint64_t order = 0;
  };

  // What a finished transfer brought: the whole file, the rest of the kept bytes, an answer that
  // cannot continue them (a range other than the one asked for, or damaged), or nothing usable.
  enum class Outcome { Whole, Continuation, Refused, Failed };

  ResumableDownloadManager() = default;
  void startTransfer(const std::string& url);
  void finishTransfer(const std::string& url, uint64_t generation, const std::filesystem::path& segment,
                      Outcome outcome);
  static void report(const std::shared_ptr<DownloadRecord>& record, DownloadState state);

  std::weak_ptr<ResumableDownloadManagerDelegate> delegate_;
  std::map<std::string, Entry> entries_;
  uint64_t nextOrder_ = 0;
  // The name of this process's folder in the segments folder, new for each process.
  std::string runFolderName_ = newRunFolderName();
  static std::string newRunFolderName();
};

}  // namespace services
