// The personal centre's demo routes: a profile change lands in the user record the next login reads,
// a password change makes the new password the only one that logs in, logout retires the token, a
// picture reference must be one this server stored, and the points header shows the profile's name
// and avatar.
#include <gtest/gtest.h>

#include <optional>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/testing/Wait.h"
#include "tests/demo/DemoFixture.h"

using DemoPersonalTest = demo_test::DemoFixture;

// Each change is checked by signing in again and reading the user record through the new token.
TEST_F(DemoPersonalTest, AChangedNameIsWhatTheNextLoginReads) {
  const std::string token = login();
  // A name of only spaces is refused with 400.
  EXPECT_EQ(base::intValue(post("User/ModifyRealName", {{"token", token}, {"name", "  "}}), "code"), 400);
  ASSERT_EQ(base::intValue(post("User/ModifyRealName", {{"token", token}, {"name", "新昵称"}}), "code"), 200);
  // An impossible date is refused, and the seeded birthday is still what is read back below.
  EXPECT_EQ(base::intValue(post("User/ModifyBirthday", {{"token", token}, {"birthday", "1990-13-40"}}), "code"), 400);
  ASSERT_EQ(base::intValue(post("User/ModifySex", {{"token", token}, {"sex", "2"}}), "code"), 200);

  // Signing in again retires the first token, so the record is read with the new one.
  const std::string again = login();
  const base::Value info = post("User/UserInfo", {{"token", again}});
  EXPECT_EQ(base::stringValue(info["data"], "name"), "新昵称");
  // sex "2" reads back as this text in the user record.
  EXPECT_EQ(base::stringValue(info["data"], "sex"), "女");
  EXPECT_EQ(base::stringValue(info["data"], "birthday"), "1990-01-01");

  const base::Value credit = post("User/GetUserCredit", {{"token", again}});
  ASSERT_EQ(base::intValue(credit, "code"), 200);
  EXPECT_FALSE(base::stringValue(credit["data"], "full").empty());
  EXPECT_EQ(base::intValue(post("User/GetUserCredit", {{"token", "stale"}}), "code"), 1003);
}

TEST_F(DemoPersonalTest, TheNewPasswordIsNeededAtTheNextLogin) {
  const std::string token = login();
  // A wrong old password answers 1102 and changes nothing, so the next call still needs
  // "demo1234".
  EXPECT_EQ(base::intValue(post("User/ModifyPassword", {{"token", token}, {"old_pwd", "nope"}, {"password", "lumora99"}}), "code"),
            1102);
  ASSERT_EQ(base::intValue(post("User/ModifyPassword", {{"token", token}, {"old_pwd", "demo1234"}, {"password", "lumora99"}}), "code"),
            200);
  // After the change, the old password is refused with 1101, the same code a wrong login gets.
  EXPECT_EQ(base::intValue(post("Login", {{"username", "demo"}, {"password", "demo1234"}}), "code"), 1101);
  const base::Value fresh = post("Login", {{"username", "demo"}, {"password", "lumora99"}});
  ASSERT_EQ(base::intValue(fresh, "code"), 200);

  const std::string held = base::stringValue(fresh, "token");
  // Logging out ends this token, so the user record refuses it with 1003 afterwards.
  ASSERT_EQ(base::intValue(post("Logout", {{"token", held}}), "code"), 200);
  EXPECT_EQ(base::intValue(post("User/UserInfo", {{"token", held}}), "code"), 1003);
}

TEST_F(DemoPersonalTest, APictureReferenceMustBeAStoredUpload) {
  const std::string token = login();
  // Each of these is refused with 400: an absolute path outside the uploads, a path that climbs
  // out of them, an upload name the server never stored, and an empty reference.
  for (const char* reference : {"/etc/passwd", "/uploads/../users.json", "/uploads/unknown.jpg", ""})
    EXPECT_EQ(base::intValue(post("User/ModifyFavicon", {{"token", token}, {"file", reference}}), "code"), 400) << reference;
}

TEST_F(DemoPersonalTest, ThePointsHeaderShowsTheProfilesNameAndAvatar) {
  const std::string token = login();
  // Posts afresh on each call, so every read sees the latest profile.
  const auto creditOf = [&] {
    const base::Value reply = post("User/CreditInfo", {{"token", token}});
    EXPECT_EQ(base::intValue(reply, "code"), 200) << reply.dump();
    return reply["data"];
  };
  // Before any upload the user has no avatar: none is sent (the header shows its placeholder).
  EXPECT_EQ(base::stringValue(creditOf(), "name"), "演示用户");
  EXPECT_EQ(base::stringValue(creditOf(), "favicon"), "");

  ASSERT_EQ(base::intValue(post("User/ModifyRealName", {{"token", token}, {"name", "王小明"}}), "code"), 200);
  const auto file = base::Device::caches() / "favicon.jpg";
  ASSERT_TRUE(base::FileSystem::writeAtomically(file, "JPEGBYTES"));
  std::optional<base::Value> upload;
  // Either callback fills upload, so the wait below also ends on a failed transfer.
  VQNetworking::sharedInstance().uploadWithURL(
      "mobiletools/UploadFavicon", {"favicon.jpg", file.string(), "file", "image/JPEG"}, {{"token", token}}, nullptr,
      [&](const auto&, const base::Value& r) { upload = r; }, [&](const auto&, const base::Error&) { upload = nullptr; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return upload.has_value(); }));
  // The reference from the upload reply is the kind ModifyFavicon accepts, unlike the references
  // refused in the previous test.
  const std::string stored = base::stringValue((*upload)["data"], "value");
  const base::Value set = post("User/ModifyFavicon", {{"token", token}, {"file", stored}});
  ASSERT_EQ(base::intValue(set, "code"), 200) << set.dump();

  const base::Value credit = creditOf();
  EXPECT_EQ(base::stringValue(credit, "name"), "王小明");
  // The header shows the avatar address that ModifyFavicon answered with.
  EXPECT_EQ(base::stringValue(credit, "favicon"), base::stringValue(set, "data"));
}
