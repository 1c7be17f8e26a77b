// The client against a real server on loopback: what reaches the screens' blocks, and what the
// server saw.
#include <gtest/gtest.h>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpEngine.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlError.h"
#include "platform/testing/TestServer.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;
using testing_support::TestServer;

namespace {

// What one request's blocks reported: done after either block ran, the reply or the error, and
// whether that block got a non-null task.
struct Outcome {
  bool done = false;
  base::Value reply;
  std::optional<base::Error> error;
  bool hadTask = false;
};

class VQNetworkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both the API base, with /v3_1, and the general and file address point at this test's
    // loopback server before each test.
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
  }

  // Every test uses the one shared client.
  VQNetworking& client() { return VQNetworking::sharedInstance(); }

  // Starts the POST; the outcome fills in when a block runs.
  std::shared_ptr<Outcome> startPost(const std::string& path, const base::Value& params) {
    // Held by shared_ptr so the blocks can still write into it when they run after startPost has
    // returned.
    auto out = std::make_shared<Outcome>();
    client().POST(
        path, params,
        [out](const VQNetworking::Task& task, const base::Value& reply) {
          out->reply = reply;
          out->hadTask = task != nullptr;
          out->done = true;
        },
        [out](const VQNetworking::Task& task, const base::Error& error) {
          out->error = error;
          out->hadTask = task != nullptr;
          out->done = true;
        });
    return out;
  }

  // Sends with a default token parameter and waits for a block; the test fails if the wait times
  // out, but the outcome is copied out either way.
  Outcome post(const std::string& path, const base::Value& params = {{"token", "t"}}) {
    auto out = startPost(path, params);
    EXPECT_TRUE(testing_support::waitUntil([&] { return out->done; }));
    return *out;
  }

  TestServer server;
};

// The file name without the address's tag ("clip-1f0c9a3e.mp4" -> "clip.mp4").
std::string untagged(const std::string& file) {
  const std::string name = std::filesystem::path(file).filename().string();
  const size_t dot = name.find_last_of('.');
  // With no dot, or only a leading one as in a hidden file name, the whole name is the stem.
  const size_t stemEnd = dot == std::string::npos || dot == 0 ? name.size() : dot;
  // The tag is a dash plus eight characters right before the extension; a shorter stem or one
  // without that dash is returned as is. For clip-1f0c9a3e.mp4 the dot is at 13, name[4] is the
  // dash, and clip plus .mp4 is returned.
  if (stemEnd < 9 || name[stemEnd - 9] != '-') return name;
  return name.substr(0, stemEnd - 9) + name.substr(stemEnd);
}

}  // namespace

// With the network disabled and the monitor's status delivered, POST fails before it returns, with
// -1009 and the client's base URL as domain, and the failure block gets no task.
TEST_F(VQNetworkingTest, NotReachableFailsAtOnceWithTheClientsOwnMessageAndSendsNothing) {
  server.reply("/v3_1/User/Noread", Reply::json({{"code", 200}}));
  net::Reachability::shared().setNetworkEnabled(false);
  // Creates the shared client before the pump, so the monitor's first answer is already known when
  // the POST starts.
  client();
  base::RunLoop::main().pump();  // the monitor's first answer
  ASSERT_EQ(net::Reachability::shared().status(), net::Reachability::Status::NotReachable);
  // Read before the POST so the later check shows that the engine started no transfer.
  const auto transfersBefore = net::HttpEngine::shared().transfersStarted();

  auto out = startPost("User/Noread", {{"token", "t"}});
  // Already there, before any turn of the main queue.
  ASSERT_TRUE(out->done);
  ASSERT_TRUE(out->error);
  EXPECT_FALSE(out->hadTask);
  EXPECT_EQ(out->error->code, -1009);
  EXPECT_EQ(out->error->domain, VQNetworkConst::getBaseURL());
  EXPECT_EQ(VQErrorInfo::errorInfoStatus(*out->error), "请检测网络连接");
  EXPECT_FALSE(client().checkReachability({}));

  // One second of run-loop time, so a request sent late would have reached the server before the
  // counts are checked.
  base::RunLoop::main().advance(1);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(net::HttpEngine::shared().transfersStarted(), transfersBefore);
}

// The reply dictionary reaches success unchanged and the token is sent as a form field.
TEST_F(VQNetworkingTest, BeforeTheMonitorsFirstAnswerTheRequestGoes) {
  server.reply("/v3_1/User/Noread", Reply::json({{"code", 200}, {"moments_noread", 1}}));
  auto out = startPost("User/Noread", {{"token", "t"}});
  // Nothing has answered the monitor yet: the state is unknown and the request was let through.
  EXPECT_FALSE(out->done);
  ASSERT_TRUE(testing_support::waitUntil([&] { return out->done; }));
  EXPECT_EQ(out->reply, base::Value({{"code", 200}, {"moments_noread", 1}}));
  EXPECT_TRUE(out->hadTask);
  EXPECT_EQ(server.lastRequest()->formValue("token"), "t");
}

// A 1003 code, here a string, counts as signed in elsewhere: success gets the whole reply first
// and the kicked handler runs after it.
TEST_F(VQNetworkingTest, SignedInElsewhereReachesSuccessBeforeTheKickedHandler) {
  std::vector<std::string> order;
  VQNetworking::setKickedHandler([&] { order.push_back("kicked"); });
  server.reply("/v3_1/Login/CheckToken", Reply::json({{"code", "1003"}, {"msg", "您的账号已在其他设备登录"}}));

  auto out = std::make_shared<Outcome>();
  client().POST("Login/CheckToken", {{"token", "t"}}, [&, out](const auto&, const base::Value& reply) {
    order.push_back("success");
    out->reply = reply;
    out->done = true;
  });
  // Waiting for both entries, not just done, lets the test check their order.
  ASSERT_TRUE(testing_support::waitUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"success", "kicked"}));
  EXPECT_EQ(base::stringValue(out->reply, "msg"), "您的账号已在其他设备登录");
}

TEST_F(VQNetworkingTest, SignedInElsewhereWithoutAHandlerOnlyReachesSuccess) {
  server.reply("/v3_1/User/Noread", Reply::json({{"code", 1003}}));
  const Outcome out = post("User/Noread");
  EXPECT_EQ(base::intValue(out.reply, "code"), 1003);
  // Runs any work queued after success before the test ends.
  base::RunLoop::main().pump();
}

// A JSON array, an empty body and a body of spaces each reach success as an empty dictionary, with
// no error.
TEST_F(VQNetworkingTest, RepliesThatAreNotObjectsReachSuccessAsEmptyDictionaries) {
  for (const char* body : {"[1,2,3]", "", "  "}) {
    server.reply("/v3_1/News/List", Reply::text(body, "application/json"));
    const Outcome out = post("News/List");
    ASSERT_FALSE(out.error) << body;
    EXPECT_EQ(out.reply, base::Value::object()) << body;
  }
}

TEST_F(VQNetworkingTest, FailuresReachTheFailureBlockWithTheirTexts) {
  struct Case {
    Reply reply;
    std::string text;
  };
  // A non-JSON content type fails with -1016 and the request's own description; a 500 or a 404
  // reads as the server-error text with -1011, and cut-off JSON as bad data with 3840.
  const std::vector<Case> cases = {
      {Reply::text(R"({"code":200})", "text/plain"), "Request failed: unacceptable content-type: text/plain\n(C-1016)"},
      {Reply::text(R"({"code":200})", "application/json", 500), "500服务器内部错误\n(C-1011)"},
      {Reply::text("missing", "text/html", 404), "500服务器内部错误\n(C-1011)"},
      {Reply::text(R"({"code":)", "application/json"), "获取的数据不太正确\n(C3840)"},
  };
  for (const auto& c : cases) {
    server.reply("/v3_1/News/List", c.reply);
    const Outcome out = post("News/List");
    ASSERT_TRUE(out.error) << c.text;
    // Unlike the unreachable case, these failures happen after sending, so the failure block gets
    // a task.
    EXPECT_TRUE(out.hadTask);
    EXPECT_EQ(VQErrorInfo::errorInfoStatus(*out.error), c.text);
  }
}

TEST_F(VQNetworkingTest, ATimeOutReadsAsAWeakNetwork) {
  // The reply is held back longer than any test runs, and the 0.3 second timeout makes the request
  // fail as -1001, the weak-network text.
  server.reply("/v3_1/News/List", [] { Reply r = Reply::json({{"code", 200}}); r.delaySeconds = Reply::kLongerThanAnyTest; return r; }());
  client().sessionManager()->setTimeoutInterval(0.3);
  const Outcome out = post("News/List");
  ASSERT_TRUE(out.error);
  EXPECT_EQ(VQErrorInfo::errorInfoStatus(*out.error), "网络不给力\n(C-1001)");
}

// A request path from the server is taken only as a relative Segment/Segment path.
TEST_F(VQNetworkingTest, UnsafeRequestPathsFailAtOnceAndSendNothing) {
  // Every path on this server answers 200, so any refusal below comes from the client.
  server.onPrefix("/", [](const auto&) { return Reply::json({{"code", 200}}); });
  // Absolute and protocol-relative URLs, dot segments, a query or fragment, a leading slash, an
  // empty path or segment, an encoded dot, a trailing space and a non-ASCII segment.
  const std::vector<std::string> refused = {
      "http://evil.example/steal", "//evil.example/x", "../admin/x", "News/../../x", "News/List?token=x",
      "News/List#x", "/News/List", "", "News//List", "News/%2e%2e", "News/List ", "新闻/List"};
  for (const auto& path : refused) {
    auto out = startPost(path, {{"token", "t"}});
    // Each refusal completes before POST returns, with kURLErrorBadURL shown as the
    // invalid-address text.
    ASSERT_TRUE(out->done) << path;
    ASSERT_TRUE(out->error) << path;
    EXPECT_EQ(out->error->code, net::kURLErrorBadURL) << path;
    EXPECT_EQ(VQErrorInfo::errorInfoStatus(*out->error), "请求地址无效\n(C-1000)");
  }
  // The same paths for an upload.
  bool failed = false;
  client().uploadWithURL("../x", {"a.jpg", "/nonexistent", "file", "image/jpeg"}, {{"token", "t"}}, nullptr,
                         [](const auto&, const auto&) {}, [&](const auto&, const auto&) { failed = true; });
  // Checked right after the call, so the upload is also refused before it returns.
  EXPECT_TRUE(failed);
  base::RunLoop::main().advance(1);
  // Neither the refused posts nor the upload reached the server.
  EXPECT_EQ(server.requestCount(), 0u);

  // Fixed and server-given paths of the usual form go through.
  EXPECT_FALSE(post("Login").error);
  // A segment with a dash, underscore, digit and dots is still of the accepted form.
  EXPECT_FALSE(post("Pending/Act_List-2.json").error);
}

// The upload goes to the file address with the token percent-encoded in the query, slash and plus
// included, and a body of one part named by paramName with the model's file name, MIME type and
// the file's bytes.
TEST_F(VQNetworkingTest, UploadGoesToTheFileServerWithTheQueryAndOnePart) {
  // The 1003 code here checks that uploads do not call the kicked handler.
  server.reply("/mobiletools/UploadImg", Reply::json({{"code", 1003}, {"data", {{"value", "/up/1.jpg"}}}}));
  bool kicked = false;
  VQNetworking::setKickedHandler([&] { kicked = true; });
  const auto file = base::Device::caches() / "upload.jpg";
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, "JPEGDATA"));

  // Fields in order: file name sent, local path, part name, MIME type.
  VQUploadFileModel model{"photo 1.jpg", file.string(), "file", "image/jpeg"};
  std::shared_ptr<net::Progress> progress;
  Outcome out;
  client().uploadWithURL(
      "mobiletools/UploadImg", model, {{"token", "tok/en+1"}}, &progress,
      [&](const VQNetworking::Task& task, const base::Value& reply) {
        out.hadTask = task != nullptr;
        out.reply = reply;
        out.done = true;
      },
      [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  // The progress is handed back through the pointer before the upload finishes.
  ASSERT_TRUE(progress);
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_FALSE(out.error) << out.error->localizedDescription();
  // The upload's success block gets no task, unlike POST's.
  EXPECT_FALSE(out.hadTask);
  EXPECT_EQ(base::stringValue(out.reply["data"], "value"), "/up/1.jpg");
  EXPECT_DOUBLE_EQ(progress->fractionCompleted(), 1.0);

  const auto seen = server.lastRequest();
  EXPECT_EQ(seen->target, "/mobiletools/UploadImg?token=tok%2Fen%2B1");
  EXPECT_EQ(seen->query, (testing_support::Pairs{{"token", "tok/en+1"}}));
  ASSERT_EQ(seen->parts.size(), 1u);
  EXPECT_EQ(seen->parts[0].name, "file");
  EXPECT_EQ(seen->parts[0].filename, "photo 1.jpg");
  EXPECT_EQ(seen->parts[0].contentType, "image/jpeg");
  EXPECT_EQ(seen->parts[0].content, "JPEGDATA");

  // Uploads have no 1003 handling.
  base::RunLoop::main().pump();
  EXPECT_FALSE(kicked);
}

TEST_F(VQNetworkingTest, NotReachableUploadFailsAtOnce) {
  net::Reachability::shared().setNetworkEnabled(false);
  client();
  base::RunLoop::main().pump();
  std::optional<base::Error> error;
  // The error is read without waiting, so the refusal is synchronous here too.
  client().uploadWithURL("mobiletools/UploadImg", {"a.jpg", "/x", "file", "image/jpeg"}, {{"token", "t"}}, nullptr,
                         [](const auto&, const auto&) {}, [&](const auto&, const base::Error& e) { error = e; });
  ASSERT_TRUE(error);
  EXPECT_EQ(VQErrorInfo::errorInfoStatus(*error), "请检测网络连接");
}

namespace {

struct DownloadOutcome {
  bool done = false;
  std::string file;
  std::optional<base::Error> error;
};

}  // namespace

// The first download stores the file in the folder under a tagged name, and isFileExist then
// answers its path. A second call completes before it returns, leaves the progress pointer null
// and sends no request. Once the file is removed the entry is gone, so the third call goes to the
// server again and gets the same path back.
TEST_F(VQNetworkingTest, ASecondDownloadOfAnAddressAnswersFromTheLocalFileUntilItIsRemoved) {
  server.reply("/files/clip.mp4", [] {
    Reply r = Reply::text("MP4BYTES", "video/mp4");
    // The name comes from the Content-Disposition header.
    r.headers = {{"Content-Disposition", "attachment; filename=\"clip.mp4\""}};
    return r;
  }());
  const std::string folder = (base::Device::documents() / "shortVideo").string();
  const std::string url = server.url() + "/files/clip.mp4";

  auto download = [&](std::shared_ptr<net::Progress>* progress) {
    auto out = std::make_shared<DownloadOutcome>();
    client().DOWNLOADWithURL(
        url, progress, folder,
        [out](const auto&, const net::HttpResponse&, const std::string& file) {
          out->file = file;
          out->done = true;
        },
        [out](const auto&, const base::Error& e) {
          out->error = e;
          out->done = true;
        });
    return out;
  };

  EXPECT_FALSE(client().isFileExist(url));
  auto first = download(nullptr);
  ASSERT_TRUE(testing_support::waitUntil([&] { return first->done; }));
  ASSERT_FALSE(first->error) << first->error->localizedDescription();
  EXPECT_EQ(std::filesystem::path(first->file).parent_path(), folder);
  EXPECT_EQ(untagged(first->file), "clip.mp4");
  EXPECT_EQ(base::FileSystem::readBytes(first->file), "MP4BYTES");
  EXPECT_EQ(client().isFileExist(url), first->file);

  std::shared_ptr<net::Progress> untouched;
  auto second = download(&untouched);
  ASSERT_TRUE(second->done);  // at once
  EXPECT_EQ(second->file, first->file);
  EXPECT_FALSE(untouched);
  EXPECT_EQ(server.requestsTo("/files/clip.mp4").size(), 1u);

  base::FileSystem::remove(first->file);
  EXPECT_FALSE(client().isFileExist(url));
  auto third = download(nullptr);
  // With the file gone, completion is asynchronous again.
  EXPECT_FALSE(third->done);
  ASSERT_TRUE(testing_support::waitUntil([&] { return third->done; }));
  EXPECT_EQ(third->file, first->file);
  EXPECT_EQ(server.requestsTo("/files/clip.mp4").size(), 2u);
}

// Whatever name the server suggests, the file lands directly inside the folder.
TEST_F(VQNetworkingTest, DownloadNamesAreReducedToASafeBaseName) {
  struct Case {
    std::string disposition;
    std::string path;  // as sent
    std::string expected;
  };
  // Directory parts of a suggested name are dropped, a name of two dots falls back to the URL's
  // last segment, an RFC 5987 filename* is decoded as UTF-8, backslashes count as separators, and
  // with no header and an encoded dot-dot path the name is download.
  const std::vector<Case> cases = {
      {"attachment; filename=\"../../../evil.sh\"", "/f/1", "evil.sh"},
      {"attachment; filename=\"..\"", "/f/report.pdf", "report.pdf"},
      {"attachment; filename*=UTF-8''%E6%8A%A5%E5%91%8A.doc", "/f/2", "报告.doc"},
      {"attachment; filename=\"a\\\\b\\\\c.txt\"", "/f/3", "c.txt"},
      {"", "/f/%2E%2E", "download"},
  };
  const auto folder = base::Device::caches() / "ZFCache";
  for (const auto& c : cases) {
    // Registered under the decoded path, so the request for the encoded path finds it.
    server.reply(testing_support::percentDecode(c.path, false), [&] {
      Reply r = Reply::text("data", "application/octet-stream");
      if (!c.disposition.empty()) r.headers = {{"Content-Disposition", c.disposition}};
      return r;
    }());
    DownloadOutcome out;
    client().DOWNLOADWithURL(server.url() + c.path, nullptr, folder.string(),
                             [&](const auto&, const auto&, const std::string& file) { out.file = file; out.done = true; },
                             [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
    ASSERT_FALSE(out.error) << c.disposition;
    EXPECT_EQ(std::filesystem::path(out.file).parent_path(), folder) << c.disposition;
    EXPECT_EQ(untagged(out.file), c.expected) << c.disposition;
  }
  // No evil.sh appeared next to the device root, outside the folders the downloads use.
  EXPECT_FALSE(base::FileSystem::exists(base::Device::root().parent_path() / "evil.sh"));
}

// A 404 fails with kURLErrorBadServerResponse and leaves the URL without a cache entry.
TEST_F(VQNetworkingTest, DownloadFailureReachesTheFailureBlockWithoutACacheEntry) {
  server.reply("/f/missing", Reply::text("no", "text/plain", 404));
  const std::string url = server.url() + "/f/missing";
  DownloadOutcome out;
  client().DOWNLOADWithURL(url, nullptr, (base::Device::caches() / "ZFCache").string(),
                           [&](const auto&, const auto&, const auto&) { out.done = true; },
                           [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, net::kURLErrorBadServerResponse);
  EXPECT_FALSE(client().isFileExist(url));
}

// A download that asked for no range completes only with the whole file: a 200 with all it
// promised, or a 206 from the file's start to its end; the start of a file is no file.
TEST_F(VQNetworkingTest, OnlyTheWholeFileCompletesADownload) {
  // 256 KiB of bytes that vary with position, so a cut-off or reordered file cannot compare equal.
  std::string bytes(262144, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 31 + i / 257) & 0xFF);
  const Reply whole = Reply::text(bytes, "application/octet-stream");
  server.reply("/f/whole.bin", whole);
  server.reply("/f/partial.bin", whole);
  // The same reply with the server's PartialContent hostility; this download must fail.
  server.setHostile("/f/partial.bin", testing_support::Hostility::PartialContent);
  server.reply("/f/all-as-range.bin", [&] {
    Reply r = whole;
    r.status = 206;
    // A 206 with a Content-Range of bytes 0-262143/262144 that sends all 262144 bytes, from the
    // start to the end, counts as the whole file.
    r.honourRange = false;
    r.headers = {{"Content-Range", "bytes 0-262143/262144"}};
    return r;
  }());
  const auto folder = base::Device::caches() / "ZFCache";
  struct Case {
    const char* path;
    bool completes;
  };
  for (const Case& c : {Case{"/f/whole.bin", true}, Case{"/f/partial.bin", false}, Case{"/f/all-as-range.bin", true}}) {
    const std::string url = server.url() + c.path;
    DownloadOutcome out;
    client().DOWNLOADWithURL(url, nullptr, folder.string(),
                             [&](const auto&, const auto&, const std::string& file) { out.file = file; out.done = true; },
                             [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; })) << c.path;
    if (c.completes) {
      ASSERT_FALSE(out.error) << c.path << ": " << out.error->localizedDescription();
      EXPECT_TRUE(base::FileSystem::readBytes(out.file) == bytes) << c.path;
      EXPECT_EQ(client().isFileExist(url), out.file) << c.path;
    } else {
      ASSERT_TRUE(out.error) << c.path << " was kept as " << out.file;
      EXPECT_EQ(out.error->code, net::kURLErrorBadServerResponse) << c.path;
      EXPECT_FALSE(client().isFileExist(url)) << c.path;
      // No file named partial.bin, tag aside, is left behind in the folder.
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(untagged(entry.path().string()), "partial.bin");
    }
  }
}

TEST_F(VQNetworkingTest, DownloadAddressesAreEscapedBeforeTheyAreSent) {
  server.onPrefix("/files/", [](const auto&) { return Reply::text("x", "video/mp4"); });
  DownloadOutcome out;
  client().DOWNLOADWithURL(server.url() + "/files/短 视频.mp4", nullptr, (base::Device::caches() / "v").string(),
                           [&](const auto&, const auto&, const std::string& file) { out.file = file; out.done = true; },
                           [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  ASSERT_FALSE(out.error);
  // The space and the Chinese characters are sent as UTF-8 percent escapes, while the saved file
  // keeps the readable name.
  EXPECT_EQ(server.lastRequest()->target, "/files/%E7%9F%AD%20%E8%A7%86%E9%A2%91.mp4");
  EXPECT_EQ(untagged(out.file), "短 视频.mp4");
}

// Two addresses that suggest one name keep a file each, and the cache answers each with its own.
TEST_F(VQNetworkingTest, DownloadsSuggestingOneNameKeepAFileEach) {
  // Both addresses suggest report.pdf but send different content.
  for (const char* path : {"/a/report.pdf", "/b/report.pdf"}) {
    Reply r = Reply::text(std::string("content of ") + path, "application/pdf");
    r.headers = {{"Content-Disposition", "attachment; filename=\"report.pdf\""}};
    server.reply(path, r);
  }
  const auto folder = (base::Device::caches() / "ZFCache").string();
  auto fetch = [&](const std::string& path) {
    DownloadOutcome out;
    client().DOWNLOADWithURL(server.url() + path, nullptr, folder,
                             [&](const auto&, const auto&, const std::string& file) { out.file = file; out.done = true; },
                             [&](const auto&, const base::Error& e) { out.error = e; out.done = true; });
    EXPECT_TRUE(testing_support::waitUntil([&] { return out.done; }));
    return out.file;
  };
  const std::string a = fetch("/a/report.pdf");
  const std::string b = fetch("/b/report.pdf");
  // The tags keep the two files apart, and each URL maps to its own file.
  EXPECT_NE(a, b);
  EXPECT_EQ(untagged(a), "report.pdf");
  EXPECT_EQ(base::FileSystem::readBytes(a), "content of /a/report.pdf");
  EXPECT_EQ(base::FileSystem::readBytes(b), "content of /b/report.pdf");
  EXPECT_EQ(client().isFileExist(server.url() + "/a/report.pdf"), a);
  EXPECT_EQ(client().isFileExist(server.url() + "/b/report.pdf"), b);
}
