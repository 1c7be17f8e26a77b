// The demo's notice board: the boxes paged by the last id, a notice read through its page lowering
// the hub's and the poll's unread count, who has read a notice and the reminder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/demo/DemoFixture.h"

namespace {

class DemoNoticesTest : public demo_test::DemoFixture {
 protected:
  // Logs in before each test, so every helper below uses a fresh token.
  void SetUp() override { token = login(); }

  // last_id is the paging cursor; "0" asks for the first page of 20. type selects the box.
  base::Value box(const std::string& type, const std::string& lastID) {
    return post("Notice/List", {{"token", token}, {"type", type}, {"last_id", lastID}, {"page_size", 20}});
  }
  // Reads the unbrowsed count of the hub tool whose code is 1011. If no such tool is listed, the
  // test is failed and -1 is returned.
  int64_t hubUnread() {
    const base::Value hub = post("App/Manage", {{"token", token}});
    for (const auto& tool : hub["data"]) {
      if (base::intValue(tool, "code") == 1011) return base::intValue(tool, "unbrowsed");
    }
    ADD_FAILURE() << "no notice tool";
    return -1;
  }

  std::string token;
};

}  // namespace

TEST_F(DemoNoticesTest, TheInboxPagesByTheLastIdAndTheOutboxHoldsTheUsersOwn) {
  const base::Value first = box("1", "0");
  ASSERT_EQ(base::intValue(first, "code"), 200) << first.dump();
  // A full first page of 20. Its twentieth id becomes the cursor for the second page.
  ASSERT_EQ(first["data"].size(), 20u);
  const std::string last = base::stringValue(first["data"][19], "id");
  const base::Value second = box("1", last);
  ASSERT_GT(second["data"].size(), 0u);
  // The second page holds some notices but fewer than 20, so the inbox has between 21 and 39
  // notices.
  ASSERT_LT(second["data"].size(), 20u);
  std::set<std::string> ids;
  // No notice id may appear twice across the two pages.
  for (const auto* page : {&first, &second}) {
    for (const auto& notice : (*page)["data"]) EXPECT_TRUE(ids.insert(base::stringValue(notice, "id")).second);
  }
  const base::Value outbox = box("2", "0");
  ASSERT_GT(outbox["data"].size(), 0u);
  // Every notice in the outbox (type "2") has createby "10001".
  for (const auto& notice : outbox["data"]) EXPECT_EQ(base::stringValue(notice, "createby"), "10001");
  // Type "3" is not a box and gets 400.
  EXPECT_EQ(base::intValue(box("3", "0"), "code"), 400);
  EXPECT_EQ(base::intValue(post("Notice/List", {{"token", "stale"}, {"type", "1"}, {"last_id", "0"}}), "code"), 1003);
}

TEST_F(DemoNoticesTest, ReadingAnUnreadNoticeMarksItAndLowersTheHubsAndThePollsCountOnce) {
  const int64_t before = hubUnread();
  // At least one notice must be unread for the rest of the test to mean anything.
  ASSERT_GT(before, 0);
  std::string unread;
  const base::Value inbox = box("1", "0");
  // Takes the first notice on the first inbox page whose browsed flag is "0".
  for (const auto& notice : inbox["data"]) {
    if (base::stringValue(notice, "browsed") == "0") {
      unread = base::stringValue(notice, "id");
      break;
    }
  }
  ASSERT_FALSE(unread.empty());
  // The notice page is fetched by GET with the token and nid in the query string. A missing page
  // reads as false.
  const auto page = get(demo.apiBaseURL() + "/Notice/NoticeDetail?token=" + token + "&nid=" + unread);
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("<h3>"), std::string::npos);
  // A second read of the same notice must not lower the count again. Both checks below expect a
  // drop of exactly one.
  ASSERT_TRUE(get(demo.apiBaseURL() + "/Notice/NoticeDetail?token=" + token + "&nid=" + unread));  // again: no change
  EXPECT_EQ(hubUnread(), before - 1);
  // The unread count from User/Noread agrees with the hub's count.
  EXPECT_EQ(base::intValue(post("User/Noread", {{"token", token}}), "notice_noread"), before - 1);
  const base::Value after = box("1", "0");
  // The notice read above now shows browsed "1". If it is no longer on the first page, this loop
  // checks nothing.
  for (const auto& notice : after["data"]) {
    if (base::stringValue(notice, "id") == unread) {
      EXPECT_EQ(base::stringValue(notice, "browsed"), "1");
    }
  }
  // An unknown notice is no page.
  EXPECT_FALSE(get(demo.apiBaseURL() + "/Notice/NoticeDetail?token=" + token + "&nid=nope"));
}

TEST_F(DemoNoticesTest, TheReadingListsSplitTheMembersAndTheRemindAnswersBothWays) {
  const base::Value menu = post("Prepare/NoticeReadingSelected", {{"token", token}});
  // Exactly two reading lists are offered; each entry's type selects one list for notice 7001.
  ASSERT_EQ(menu["data"].size(), 2u);
  size_t members = 0;
  for (const auto& entry : menu["data"]) {
    const std::string type = base::stringValue(entry, "type");
    const base::Value page =
        post("Notice/Reading", {{"token", token}, {"id", "7001"}, {"type", type}, {"page_index", 1}, {"page_size", 20}});
    ASSERT_EQ(base::intValue(page, "code"), 200) << page.dump();
    for (const auto& reader : page["data"]) {
      // Rows in the type "1" list all have is_read "1". Rows in the other list all have is_read
      // "0".
      EXPECT_EQ(base::stringValue(reader, "is_read"), type == "1" ? "1" : "0");
      EXPECT_FALSE(base::stringValue(reader, "uname").empty());
    }
    members += page["data"].size();
  }
  EXPECT_GT(members, 0u);
  // Reminding works for both list types, and each reply carries a non-empty message.
  for (const char* type : {"1", "2"}) {
    const base::Value remind = post("Notice/Remind", {{"token", token}, {"id", "7001"}, {"type", type}});
    EXPECT_EQ(base::intValue(remind, "code"), 200) << remind.dump();
    EXPECT_FALSE(base::stringValue(remind, "msg").empty());
  }
  // Type "9" gets 400. An unknown notice id is only required not to return 200.
  EXPECT_EQ(base::intValue(post("Notice/Remind", {{"token", token}, {"id", "7001"}, {"type", "9"}}), "code"), 400);
  EXPECT_NE(base::intValue(post("Notice/Remind", {{"token", token}, {"id", "nope"}, {"type", "1"}}), "code"), 200);
}
