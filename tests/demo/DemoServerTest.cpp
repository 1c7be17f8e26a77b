// The demo server started in-process, driven through the client: the road from login to upload and
// download as the client runs it on one machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "demo/DemoOtherLogin.h"
#include "demo/DemoState.h"
#include "platform/base/FileSystem.h"
#include "tests/demo/DemoFixture.h"
#include "platform/testing/Wait.h"

using DemoServerTest = demo_test::DemoFixture;

TEST_F(DemoServerTest, LoginUserInfoCheckTokenAndUnreadCounts) {
  ASSERT_TRUE(demo.isRunning());
  const std::string token = login();
  ASSERT_EQ(token.size(), 32u);

  const base::Value info = post("User/UserInfo", {{"token", token}});
  EXPECT_EQ(base::intValue(info, "code"), 200);
  EXPECT_EQ(base::stringValue(info["data"], "id"), "10001");
  EXPECT_EQ(base::stringValue(info["data"], "username"), "demo");
  EXPECT_EQ(info["data"].size(), 20u);
  EXPECT_FALSE(base::stringValue(info, "header_name").empty());

  EXPECT_EQ(base::intValue(post("Login/CheckToken", {{"token", token}}), "code"), 200);
  const base::Value unread = post("User/Noread", {{"token", token}});
  EXPECT_EQ(base::intValue(unread, "moments_noread"), 2);
  EXPECT_EQ(base::intValue(unread, "notice_noread"), 5);

  // Nothing secret in what the server could log: the password travelled in the body only.
  for (const auto& r : demo.server().requests()) EXPECT_EQ(r.target.find("demo1234"), std::string::npos);
}

TEST_F(DemoServerTest, WrongPasswordAndStaleTokensFail) {
  const base::Value wrong = post("Login", {{"username", "demo"}, {"password", "nope"}});
  EXPECT_EQ(base::intValue(wrong, "code"), 1101);
  EXPECT_FALSE(base::stringValue(wrong, "msg").empty());
  EXPECT_FALSE(wrong.contains("token"));
  EXPECT_EQ(base::intValue(post("Login", {{"username", "nobody"}, {"password", "demo1234"}}), "code"), 1101);

  const std::string first = login();
  const std::string second = login();
  // Signing in again elsewhere retires the older token.
  EXPECT_EQ(base::intValue(post("Login/CheckToken", {{"token", first}}), "code"), 1003);
  EXPECT_EQ(base::intValue(post("Login/CheckToken", {{"token", second}}), "code"), 200);
  EXPECT_EQ(base::intValue(post("User/Noread", {{"token", "forged"}}), "code"), 1003);
}

TEST_F(DemoServerTest, UploadAnswersTheStoredPathWhichThenDownloadsUnderItsName) {
  const std::string token = login();
  const auto file = base::Device::caches() / "pic.jpg";
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, "IMAGEBYTES"));

  std::optional<base::Value> reply;
  VQNetworking::sharedInstance().uploadWithURL(
      "mobiletools/UploadImg", {"合影.jpg", file.string(), "file", "image/jpeg"}, {{"token", token}}, nullptr,
      [&](const auto&, const base::Value& r) { reply = r; }, [&](const auto&, const base::Error&) { reply = nullptr; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
  ASSERT_EQ(base::intValue(*reply, "code"), 200) << reply->dump();
  const std::string stored = base::stringValue((*reply)["data"], "value");
  ASSERT_EQ(stored.rfind("/uploads/", 0), 0u) << stored;

  std::optional<std::string> downloaded;
  VQNetworking::sharedInstance().DOWNLOADWithURL(
      demo.url() + stored, nullptr, (base::Device::caches() / "ZFCache").string(),
      [&](const auto&, const auto&, const std::string& path) { downloaded = path; },
      [&](const auto&, const base::Error&) { downloaded = ""; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return downloaded.has_value(); }));
  // The readable name, with the address's tag beside it.
  EXPECT_THAT(std::filesystem::path(*downloaded).filename().string(), testing::MatchesRegex("合影-[0-9a-f]{8}\\.jpg"));
  EXPECT_EQ(base::FileSystem::readBytes(*downloaded), "IMAGEBYTES");
}

// Each upload action of the file server answers under the path the app sends, spelt as it sends it
// (the ID photo's folder begins with a capital M); another action is not there.
TEST_F(DemoServerTest, EveryUploadPathTheAppSendsStoresTheFile) {
  const std::string token = login();
  const auto file = base::Device::caches() / "upload.jpg";
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, "BYTES"));
  const auto upload = [&](const std::string& path) {
    std::optional<base::Value> reply;
    VQNetworking::sharedInstance().uploadWithURL(
        path, {"upload.jpg", file.string(), "file", "image/JPEG"}, {{"token", token}}, nullptr,
        [&](const auto&, const base::Value& r) { reply = r; },
        [&](const auto&, const base::Error& e) { reply = base::Value({{"transport", e.code}}); });
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
    return reply.value_or(base::Value());
  };
  for (const char* path : {"mobiletools/UploadImg", "mobiletools/uploadimg", "mobiletools/UploadSmallVideo",
                           "mobiletools/UploadLongVideo", "mobiletools/UploadSmallVideoImg", "mobiletools/uploadfile",
                           "mobiletools/uploadvideo", "mobiletools/UploadFavicon", "Mobiletools/UploadOfficialFavicon"}) {
    const base::Value reply = upload(path);
    ASSERT_EQ(base::intValue(reply, "code"), 200) << path << ": " << reply.dump();
    const std::string stored = base::stringValue(reply["data"], "value");
    EXPECT_EQ(get(demo.url() + stored), "BYTES") << path;
  }
  // No such action: the server's "not found", which the client reports as a server error.
  EXPECT_EQ(base::intValue(upload("mobiletools/UploadSomething"), "transport"), -1011);
}

TEST_F(DemoServerTest, UploadsNeedAValidTokenAndFixtureFilesDownload) {
  const auto file = base::Device::caches() / "a.txt";
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, "x"));
  std::optional<base::Value> reply;
  VQNetworking::sharedInstance().uploadWithURL("mobiletools/uploadfile", {"a.txt", file.string(), "file", "text/plain"},
                                               {{"token", "forged"}}, nullptr,
                                               [&](const auto&, const base::Value& r) { reply = r; },
                                               [&](const auto&, const base::Error&) { reply = nullptr; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
  EXPECT_EQ(base::intValue(*reply, "code"), 1003);

  std::optional<std::string> downloaded;
  VQNetworking::sharedInstance().DOWNLOADWithURL(
      demo.url() + "/files/welcome.txt", nullptr, (base::Device::caches() / "ZFCache").string(),
      [&](const auto&, const auto&, const std::string& path) { downloaded = path; },
      [&](const auto&, const base::Error&) { downloaded = ""; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return downloaded.has_value(); }));
  EXPECT_THAT(std::filesystem::path(*downloaded).filename().string(), testing::MatchesRegex("welcome-[0-9a-f]{8}\\.txt"));
}

// A forgotten password: only the right code for the account's number with an acceptable password
// changes anything; then the new password logs in, the old one no longer does, and the code is spent.
TEST_F(DemoServerTest, FindPasswordReplacesThePasswordOnlyWhenEverythingChecks) {
  const std::string mobile = "13800000000";
  EXPECT_EQ(base::intValue(post("Captcha/PostCaptcha", {{"mobile", "13911112222"}, {"type", "1"}}), "code"), 1202);
  ASSERT_EQ(base::intValue(post("Captcha/PostCaptcha", {{"mobile", mobile}, {"type", "1"}}), "code"), 200);

  struct Refused {
    const char* why;
    const char* mobile;
    const char* captcha;
    const char* password;
    int code;
  };
  const Refused refused[] = {
      {"wrong code", "13800000000", "000000", "newpass99", 1203},
      {"code sent to another number", "13911112222", testing_support::kDemoSmsCode, "newpass99", 1203},
      {"digits only", "13800000000", testing_support::kDemoSmsCode, "12345678", 1204},
      {"too short", "13800000000", testing_support::kDemoSmsCode, "ab1", 1204},
  };
  for (const auto& c : refused) {
    const base::Value reply =
        post("Captcha/FindPassword", {{"mobile", c.mobile}, {"captcha", c.captcha}, {"password", c.password}});
    EXPECT_EQ(base::intValue(reply, "code"), c.code) << c.why;
  }
  EXPECT_TRUE(demo.state().checkPassword("demo", "demo1234"));

  const base::Value newPassword = {
      {"mobile", mobile}, {"captcha", testing_support::kDemoSmsCode}, {"password", "newpass99"}};
  const base::Value reset = post("Captcha/FindPassword", newPassword);
  ASSERT_EQ(base::intValue(reset, "code"), 200) << reset.dump();
  EXPECT_EQ(base::intValue(post("Login", {{"username", "demo"}, {"password", "demo1234"}}), "code"), 1101);
  EXPECT_EQ(base::intValue(post("Login", {{"username", "demo"}, {"password", "newpass99"}}), "code"), 200);
  // The code is spent: another reset needs a new message.
  base::Value again = newPassword;
  again["password"] = "other123";
  EXPECT_EQ(base::intValue(post("Captcha/FindPassword", again), "code"), 1203);
  EXPECT_TRUE(demo.state().checkPassword("demo", "newpass99"));
  // Nothing secret in what the server could log.
  for (const auto& r : demo.server().requests()) EXPECT_EQ(r.target.find("newpass99"), std::string::npos);
}

// A bound number is the account's from then on: the user record shows it and a forgotten password
// goes through it, no longer through the old one.
TEST_F(DemoServerTest, BindMobileStoresTheNumberForTheAccount) {
  const std::string token = login();
  const std::string mobile = "13912345678";
  ASSERT_EQ(base::intValue(post("Captcha/PostCaptcha", {{"mobile", mobile}, {"type", "2"}}), "code"), 200);
  const base::Value bind = {{"token", token}, {"mobile", mobile}, {"captcha", testing_support::kDemoSmsCode}};

  base::Value wrongPassword = bind;
  wrongPassword["password"] = "nope";
  EXPECT_EQ(base::intValue(post("User/BindMobile", wrongPassword), "code"), 1101);
  EXPECT_EQ(base::stringValue(post("User/UserInfo", {{"token", token}})["data"], "mobile"), "13800000000");

  base::Value right = bind;
  right["password"] = "demo1234";
  ASSERT_EQ(base::intValue(post("User/BindMobile", right), "code"), 200);
  EXPECT_EQ(base::stringValue(post("User/UserInfo", {{"token", token}})["data"], "mobile"), mobile);
  EXPECT_EQ(demo.state().accountOfMobile(mobile), "demo");
  EXPECT_EQ(demo.state().accountOfMobile("13800000000"), std::nullopt);

  EXPECT_EQ(base::intValue(post("Captcha/PostCaptcha", {{"mobile", "13800000000"}, {"type", "1"}}), "code"), 1202);
  EXPECT_EQ(base::intValue(post("Captcha/PostCaptcha", {{"mobile", mobile}, {"type", "1"}}), "code"), 200);
}
