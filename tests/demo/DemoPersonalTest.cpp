// The personal centre's demo routes: a profile change lands in the user record the next login reads,
// a password change makes the new password the only one that logs in, logout retires the token, and
// a picture reference must be one this server stored.
#include <gtest/gtest.h>

#include "tests/demo/DemoFixture.h"

using DemoPersonalTest = demo_test::DemoFixture;

TEST_F(DemoPersonalTest, AChangedNameIsWhatTheNextLoginReads) {
  const std::string token = login();
  EXPECT_EQ(base::intValue(post("User/ModifyRealName", {{"token", token}, {"name", "  "}}), "code"), 400);
  ASSERT_EQ(base::intValue(post("User/ModifyRealName", {{"token", token}, {"name", "新昵称"}}), "code"), 200);
  EXPECT_EQ(base::intValue(post("User/ModifyBirthday", {{"token", token}, {"birthday", "1990-13-40"}}), "code"), 400);
  ASSERT_EQ(base::intValue(post("User/ModifySex", {{"token", token}, {"sex", "2"}}), "code"), 200);

  const std::string again = login();
  const base::Value info = post("User/UserInfo", {{"token", again}});
  EXPECT_EQ(base::stringValue(info["data"], "name"), "新昵称");
  EXPECT_EQ(base::stringValue(info["data"], "sex"), "女");
  EXPECT_EQ(base::stringValue(info["data"], "birthday"), "1990-01-01");

  const base::Value credit = post("User/GetUserCredit", {{"token", again}});
  ASSERT_EQ(base::intValue(credit, "code"), 200);
  EXPECT_FALSE(base::stringValue(credit["data"], "full").empty());
  EXPECT_EQ(base::intValue(post("User/GetUserCredit", {{"token", "stale"}}), "code"), 1003);
}

TEST_F(DemoPersonalTest, TheNewPasswordIsNeededAtTheNextLogin) {
  const std::string token = login();
  EXPECT_EQ(base::intValue(post("User/ModifyPassword", {{"token", token}, {"old_pwd", "nope"}, {"password", "lumora99"}}), "code"),
            1102);
  ASSERT_EQ(base::intValue(post("User/ModifyPassword", {{"token", token}, {"old_pwd", "demo1234"}, {"password", "lumora99"}}), "code"),
            200);
  EXPECT_EQ(base::intValue(post("Login", {{"username", "demo"}, {"password", "demo1234"}}), "code"), 1101);
  const base::Value fresh = post("Login", {{"username", "demo"}, {"password", "lumora99"}});
  ASSERT_EQ(base::intValue(fresh, "code"), 200);

  const std::string held = base::stringValue(fresh, "token");
  ASSERT_EQ(base::intValue(post("Logout", {{"token", held}}), "code"), 200);
  EXPECT_EQ(base::intValue(post("User/UserInfo", {{"token", held}}), "code"), 1003);
}

TEST_F(DemoPersonalTest, APictureReferenceMustBeAStoredUpload) {
  const std::string token = login();
  for (const char* reference : {"/etc/passwd", "/uploads/../users.json", "/uploads/unknown.jpg", ""})
    EXPECT_EQ(base::intValue(post("User/ModifyFavicon", {{"token", token}, {"file", reference}}), "code"), 400) << reference;
}
