// The attachment download manager against a local server: whole downloads, continuing kept bytes
// with a Range request, servers that ignore or garble ranges, pause/resume and cancel.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/Wait.h"

using services::DownloadState;
using services::ResumableDownloadManager;
using testing_support::RecordedRequest;
using testing_support::Reply;
using testing_support::TestServer;

namespace {

std::string fileBytes() {
  std::string bytes(200 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

enum class RangeMode {
  Honour,
  WholeUnder200WithRange,
  CutUnder200WithRange,
  IgnoreRange,
  WrongStart,
  ShortRange,
  NotSatisfiable,
  ConnectionLost
};

// Serves fileBytes() at /f/doc.bin. Honouring, the test server cuts a ranged request's answer itself
// (206 with Content-Range); the other modes answer a ranged request as the hostile servers met do. A
// request without a range always gets the whole file.
void serve(TestServer& server, RangeMode mode) {
  server.onPrefix("/f/", [mode](const RecordedRequest& r) {
    Reply reply = Reply::text(fileBytes(), "application/octet-stream");
    const std::string range = r.header("range");
    if (range.empty()) return reply;
    switch (mode) {
      case RangeMode::Honour: break;
      case RangeMode::WholeUnder200WithRange:
        reply.honourRange = false;
        reply.headers.emplace_back("Content-Range", "bytes 5000-204799/204800");
        break;
      // The rest of the file, but under 200: as a 200 it is the file from its start, and too short.
      case RangeMode::CutUnder200WithRange:
        reply.honourRange = false;
        reply.headers.emplace_back("Content-Range", "bytes 5000-204799/204800");
        reply.body = reply.body.substr(5000);
        break;
      case RangeMode::IgnoreRange: reply.honourRange = false; break;
      case RangeMode::WrongStart:
        reply.status = 206;
        reply.honourRange = false;
        reply.headers.emplace_back("Content-Range", "bytes 0-99/204800");
        reply.body = reply.body.substr(0, 100);
        break;
      case RangeMode::ShortRange:
        reply.status = 206;
        reply.honourRange = false;
        reply.headers.emplace_back("Content-Range", "bytes 5000-5099/204800");
        reply.body = reply.body.substr(5000, 100);
        break;
      case RangeMode::NotSatisfiable:
        reply = Reply::text("", "text/plain", 416);
        reply.headers.emplace_back("Content-Range", "bytes */4000");
        break;
      case RangeMode::ConnectionLost:
        reply.status = 206;
        reply.closeConnection = true;
        break;
    }
    return reply;
  });
}

struct Watch {
  std::vector<DownloadState> states;
  double lastProgress = 0;
  auto progress() {
    return [this](double f) { lastProgress = f; };
  }
  auto state() {
    return [this](DownloadState s) { states.push_back(s); };
  }
  bool ended() const {
    return !states.empty() && (states.back() == DownloadState::Completed || states.back() == DownloadState::Failed);
  }
};

std::filesystem::path partialFor(const std::string& url) {
  auto path = *ResumableDownloadManager::filePathForURL(url);
  path += ".partial";
  return path;
}

}  // namespace

// A resume that fails on an answer the server would give again (another range, a damaged body, a
// range past the file's end) drops the kept bytes: the next download asks for the whole file and
// completes. A lost connection keeps them, and the next download asks for the same rest again.
TEST(ResumableDownloadManager, KeptBytesContinueOrStartOverByWhatTheServerAnswers) {
  struct Case {
    RangeMode mode;
    DownloadState end;
    bool fileComplete;
    bool keptBytesStay;  // for a resume
  };
  const Case cases[] = {
      {RangeMode::Honour, DownloadState::Completed, true, false},
      // A 200 is the whole file, whatever range header comes with it: it replaces the kept bytes.
      {RangeMode::WholeUnder200WithRange, DownloadState::Completed, true, false},
      {RangeMode::CutUnder200WithRange, DownloadState::Failed, false, false},
      {RangeMode::IgnoreRange, DownloadState::Completed, true, false},
      {RangeMode::WrongStart, DownloadState::Failed, false, false},
      // The right start, but not up to the end.
      {RangeMode::ShortRange, DownloadState::Failed, false, false},
      {RangeMode::NotSatisfiable, DownloadState::Failed, false, false},
      {RangeMode::ConnectionLost, DownloadState::Failed, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TestServer server;
    serve(server, c.mode);
    auto& manager = ResumableDownloadManager::shared();
    manager.reset();
    const std::string url = server.url() + "/f/doc.bin";
    std::filesystem::remove(*ResumableDownloadManager::filePathForURL(url));
    base::FileSystem::createDirectories(ResumableDownloadManager::folder());
    const std::string all = fileBytes();
    ASSERT_TRUE(base::FileSystem::writeAtomically(partialFor(url), all.substr(0, 5000)));

    Watch watch;
    manager.download(url, watch.progress(), watch.state());
    ASSERT_TRUE(testing_support::waitUntil([&] { return watch.ended(); }));
    EXPECT_EQ(watch.states.back(), c.end);
    EXPECT_EQ(server.lastRequest()->header("range"), "bytes=5000-");
    EXPECT_EQ(manager.isCompletion(url), c.fileComplete);
    if (c.fileComplete) {
      const auto got = base::FileSystem::readBytes(*ResumableDownloadManager::filePathForURL(url)).value_or("");
      EXPECT_EQ(got.size(), all.size());
      EXPECT_TRUE(got == all);
      EXPECT_DOUBLE_EQ(watch.lastProgress, 1.0);
    }
    // Nothing half-written is left to be taken for the file later.
    EXPECT_EQ(base::FileSystem::exists(partialFor(url)), c.keptBytesStay);
    if (c.keptBytesStay) {
      EXPECT_EQ(base::FileSystem::readBytes(partialFor(url)), all.substr(0, 5000));
    }
    if (c.end == DownloadState::Failed) {
      // The next tap.
      Watch next;
      manager.download(url, next.progress(), next.state());
      ASSERT_TRUE(testing_support::waitUntil([&] { return next.ended(); }));
      EXPECT_EQ(server.lastRequest()->header("range"), c.keptBytesStay ? "bytes=5000-" : "");
      if (!c.keptBytesStay) {
        EXPECT_EQ(next.states.back(), DownloadState::Completed);
        EXPECT_TRUE(base::FileSystem::readBytes(*ResumableDownloadManager::filePathForURL(url)) == all);
        EXPECT_FALSE(base::FileSystem::exists(partialFor(url)));
      }
    }
    std::filesystem::remove(partialFor(url));
  }
}

TEST(ResumableDownloadManager, PauseKeepsTheDownloadResumableAndTheResultWhole) {
  TestServer server;
  serve(server, RangeMode::Honour);
  auto& manager = ResumableDownloadManager::shared();
  const std::string url = server.url() + "/f/doc.bin";
  Watch watch;
  manager.download(url, watch.progress(), watch.state());
  EXPECT_EQ(manager.runningURLs(), std::vector<std::string>{url});
  manager.pause(url);
  EXPECT_TRUE(manager.runningURLs().empty());
  base::RunLoop::main().pump();
  ASSERT_FALSE(watch.states.empty());
  EXPECT_EQ(watch.states.back(), DownloadState::Paused);
  EXPECT_FALSE(manager.isCompletion(url));

  manager.resume(url);
  ASSERT_TRUE(testing_support::waitUntil([&] { return watch.ended(); }));
  EXPECT_EQ(watch.states.back(), DownloadState::Completed);
  EXPECT_TRUE(base::FileSystem::readBytes(*ResumableDownloadManager::filePathForURL(url)) == fileBytes());
}

TEST(ResumableDownloadManager, CancelDropsKeptBytesAndAFinishedFileIsReportedAtOnce) {
  TestServer server;
  serve(server, RangeMode::Honour);
  auto& manager = ResumableDownloadManager::shared();
  const std::string url = server.url() + "/f/doc.bin";
  base::FileSystem::createDirectories(ResumableDownloadManager::folder());
  ASSERT_TRUE(base::FileSystem::writeAtomically(partialFor(url), "abc"));
  Watch cancelled;
  manager.download(url, cancelled.progress(), cancelled.state());
  manager.cancel(url);
  base::RunLoop::main().pump();
  EXPECT_EQ(cancelled.states.back(), DownloadState::Cancelled);
  EXPECT_FALSE(base::FileSystem::exists(partialFor(url)));

  Watch done;
  manager.download(url, done.progress(), done.state());
  ASSERT_TRUE(testing_support::waitUntil([&] { return done.ended(); }));
  const size_t requests = server.requestCount();
  Watch again;
  manager.download(url, again.progress(), again.state());
  EXPECT_EQ(again.states, std::vector<DownloadState>{DownloadState::Completed});
  base::RunLoop::main().pump();
  EXPECT_EQ(server.requestCount(), requests);
}

TEST(ResumableDownloadManager, AddressNamesCannotLeaveTheFolderAndNeverMeet) {
  const auto path = ResumableDownloadManager::filePathForURL("http://h/a/b/report.pdf?x=1");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->parent_path(), ResumableDownloadManager::folder());
  EXPECT_TRUE(path->filename().string().starts_with("report-")) << *path;
  EXPECT_EQ(path->extension(), ".pdf");
  // Two hosts' "report.pdf" are two files; one address always the same one.
  EXPECT_NE(path, ResumableDownloadManager::filePathForURL("http://other/a/b/report.pdf?x=1"));
  EXPECT_EQ(path, ResumableDownloadManager::filePathForURL("http://h/a/b/report.pdf?x=1"));
  EXPECT_FALSE(ResumableDownloadManager::filePathForURL("http://h/a/.."));
  EXPECT_FALSE(ResumableDownloadManager::filePathForURL("http://h/a/"));
}

// The start of a file, sent as a 206 to a download that asked for no range, is no file here either.
TEST(ResumableDownloadManager, TheStartOfAFileIsNoFile) {
  TestServer server;
  serve(server, RangeMode::Honour);
  server.setHostile("/f/doc.bin", testing_support::Hostility::PartialContent);
  auto& manager = ResumableDownloadManager::shared();
  const std::string url = server.url() + "/f/doc.bin";
  Watch watch;
  manager.download(url, watch.progress(), watch.state());
  ASSERT_TRUE(testing_support::waitUntil([&] { return watch.ended(); }));
  EXPECT_EQ(watch.states.back(), DownloadState::Failed);
  EXPECT_EQ(server.lastRequest()->header("range"), "");
  EXPECT_FALSE(manager.isCompletion(url));
}

// The attachment list hears of a download from the delegate and puts its own blocks in place then;
// however fast a small file arrives, the delegate hears of it before its end, so the list sees it end.
TEST(ResumableDownloadManager, TheDelegateHearsOfEveryDownloadBeforeItEnds) {
  struct Listener : services::ResumableDownloadManagerDelegate {
    std::vector<std::string> told;
    std::map<std::string, DownloadState> ends;
    void downloadResponse(const std::shared_ptr<services::DownloadRecord>& record) override {
      told.push_back(record->url);
      record->stateBlock = [this, url = record->url](DownloadState state) { ends[url] = state; };
    }
  };
  TestServer server;
  server.onPrefix("/small/", [](const RecordedRequest&) { return Reply::text("ok", "text/plain"); });
  auto& manager = ResumableDownloadManager::shared();
  auto listener = std::make_shared<Listener>();
  manager.setDelegate(listener);
  constexpr int kFiles = 40;
  for (int i = 0; i < kFiles; ++i) {
    const std::string url = server.url() + "/small/" + std::to_string(i) + ".txt";
    manager.download(url, [](double) {}, [](DownloadState) {});
    ASSERT_TRUE(testing_support::waitUntil([&] { return manager.isCompletion(url) && manager.runningURLs().empty(); }));
    base::RunLoop::main().pump();
    EXPECT_EQ(listener->told.size(), static_cast<size_t>(i + 1)) << url;
    EXPECT_EQ(listener->ends[url], DownloadState::Completed) << url;
  }
}
