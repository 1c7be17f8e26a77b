// The attachment download manager against a local server: whole downloads, continuing kept bytes
// with a Range request, servers that ignore or garble ranges, pause/resume and cancel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/testing/TestServer.h"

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

enum class RangeMode { Honour, WrongStart };

// Serves fileBytes() at /f/doc.bin. The test server cuts a ranged request's answer itself; the
// wrong-start mode claims a range that does not begin where the client asked.
void serve(TestServer& server, RangeMode mode) {
  server.onPrefix("/f/", [mode](const RecordedRequest& r) {
    Reply reply = Reply::text(fileBytes(), "application/octet-stream");
    if (mode == RangeMode::WrongStart && !r.header("range").empty()) {
      reply.status = 206;
      reply.headers.emplace_back("Content-Range", "bytes 0-99/204800");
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

TEST(ResumableDownloadManager, KeptBytesContinueOrStartOverByWhatTheServerAnswers) {
  struct Case {
    RangeMode mode;
    DownloadState end;
    bool fileComplete;
  };
  const Case cases[] = {
      {RangeMode::Honour, DownloadState::Completed, true},
      {RangeMode::WrongStart, DownloadState::Failed, false},
  };
  for (const auto& c : cases) {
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
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return watch.ended(); }, 10));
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
    EXPECT_FALSE(base::FileSystem::exists(partialFor(url)));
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
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return watch.ended(); }, 10));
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
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return done.ended(); }, 10));
  const size_t requests = server.requestCount();
  Watch again;
  manager.download(url, again.progress(), again.state());
  EXPECT_EQ(again.states, std::vector<DownloadState>{DownloadState::Completed});
  base::RunLoop::main().pump();
  EXPECT_EQ(server.requestCount(), requests);
}

TEST(ResumableDownloadManager, AddressNamesCannotLeaveTheFolder) {
  EXPECT_EQ(ResumableDownloadManager::filePathForURL("http://h/a/b/report.pdf?x=1"),
            ResumableDownloadManager::folder() / "report.pdf");
  EXPECT_FALSE(ResumableDownloadManager::filePathForURL("http://h/a/.."));
  EXPECT_FALSE(ResumableDownloadManager::filePathForURL("http://h/a/"));
}
