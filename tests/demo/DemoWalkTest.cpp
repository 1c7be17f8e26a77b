// Every id the demo hands out opens: the table below lists each route that hands out ids (channel
// lists with their banners, the search and its "more" lists, the pushes); the walk opens each id
// through the detail route the client would use for it, and fetches every picture and page address.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/demo/DemoFixture.h"

namespace {

// What a client opens for a handed-out entry.
struct Opening {
  std::string id;
  std::string kind;    // "1" news, "2" activity, "3" branch, "notice"
  std::string outurl;  // a page that opens instead of the detail, or ""
};

class DemoWalkTest : public demo_test::DemoFixture {
 protected:
  // The detail route of the entry answers it (and its web page, when it has one).
  void expectOpens(const Opening& entry, const std::string& source) {
    SCOPED_TRACE(source + ": " + entry.kind + " " + entry.id);
    if (!entry.outurl.empty()) {
      // A page of its own, which the web page screen names by its title.
      const auto page = get(entry.outurl);
      ASSERT_TRUE(page) << entry.outurl;
      EXPECT_NE(page->find("<title>"), std::string::npos) << entry.outurl;
    }
    if (entry.kind == "1" || entry.kind == "2") {
      const bool activity = entry.kind == "2";
      const base::Value detail = post(activity ? "Activities/Detail" : "News/Detail", {{"token", token}, {"id", entry.id}});
      EXPECT_EQ(base::intValue(detail, "code"), 200) << detail.dump();
      EXPECT_FALSE(base::stringValue(detail, "title").empty());
      for (const auto& picture : detail["imglist"]) expectPicture(base::stringValue(picture, "img"));
      EXPECT_TRUE(get(demo.apiBaseURL() + (activity ? "/Activities/WebDetail?id=" : "/News/WebDetail?id=") + entry.id));
      const base::Value comments = post(activity ? "Activities/CmtList" : "News/CmtList",
                                        {{"token", token}, {"id", entry.id}, {"page_index", 1}, {"page_size", 10}});
      EXPECT_EQ(base::intValue(comments, "code"), 200) << comments.dump();
      const base::Value attachments = post(activity ? "Activities/ActAffix" : "News/NewsAffix", {{"token", token}, {"nid", entry.id}});
      EXPECT_EQ(base::intValue(attachments, "code"), 200) << attachments.dump();
      for (const auto& file : attachments["data"]) expectPicture(base::stringValue(file, "icon"));
    } else if (entry.kind == "3") {
      const base::Value branch = post("Organization/BranchInfo", {{"token", token}, {"dept_id", entry.id}});
      EXPECT_EQ(base::intValue(branch, "code"), 200) << branch.dump();
    } else if (entry.kind == "notice") {
      EXPECT_TRUE(get(demo.apiBaseURL() + "/Notice/NoticeDetail?token=" + token + "&nid=" + entry.id));
      const base::Value attachments = post("Notice/NoticeAffix", {{"token", token}, {"nid", entry.id}});
      EXPECT_EQ(base::intValue(attachments, "code"), 200) << attachments.dump();
    } else {
      ADD_FAILURE() << "handed out with an unknown kind";
    }
  }

  // A picture address handed out: a real picture on this server.
  void expectPicture(const std::string& address) {
    SCOPED_TRACE("picture " + address);
    ASSERT_EQ(address.rfind(demo.url() + "/", 0), 0u);
    const auto bytes = get(address);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(demo_test::decodePicture(*bytes));
  }

  std::string token;
};

// Every page of a list route ("page_index" from 1 until a short page).
std::vector<base::Value> pages(const std::function<base::Value(int)>& page) {
  std::vector<base::Value> replies;
  for (int index = 1; index < 20; ++index) {
    replies.push_back(page(index));
    if (replies.back()["data"].size() < 20) break;
  }
  return replies;
}

std::string text(const base::Value& row, const char* key) { return base::stringValue(row, key); }

TEST_F(DemoWalkTest, EveryHandedOutIdOpensItsDetail) {
  ASSERT_TRUE(demo.isRunning());
  token = login();

  struct Source {
    std::string name;
    std::function<std::vector<base::Value>()> replies;
    std::function<std::vector<Opening>(const base::Value&)> entries;
  };
  auto channel = [this](const std::string& type) {
    return [this, type] {
      return pages([&](int index) {
        return post("News/List", {{"token", token}, {"type", type}, {"page_index", index}, {"page_size", 20}});
      });
    };
  };
  auto search = [this](const std::string& keyword) {
    return [this, keyword] { return std::vector{post("Search/List", {{"token", token}, {"keyword", keyword}})}; };
  };
  auto more = [this](const std::string& ca, const std::string& keyword) {
    return [this, ca, keyword] {
      std::vector<base::Value> replies;
      std::string last = "0";
      for (int page = 0; page < 10; ++page) {
        replies.push_back(post(ca, {{"token", token}, {"keyword", keyword}, {"last_id", last}, {"page_size", 20}}));
        const base::Value& rows = replies.back()["data"];
        if (rows.size() < 20) break;
        last = text(rows.back(), "id");
      }
      return replies;
    };
  };
  auto listRows = [](const base::Value& reply) {
    std::vector<Opening> out;
    for (const auto& row : reply["data"]) {
      if (row.contains("header") || row.contains("more")) continue;
      out.push_back({text(row, "id"), text(row, "type"), text(row, "outurl")});
    }
    for (const auto& banner : base::member(reply, "banner") ? reply["banner"] : base::Value::array())
      out.push_back({text(banner, "id"), text(banner, "type"), text(banner, "outurl")});
    return out;
  };
  auto pushes = [](const base::Value& reply) {
    std::vector<Opening> out;
    for (const auto& push : reply["data"]) {
      EXPECT_EQ(text(push, "notificationType"), "notice");
      out.push_back({text(push, "notificationID"), "notice", ""});
    }
    return out;
  };

  const Source sources[] = {
      {"channel 1 and its banner", channel("1"), listRows},
      {"channel 2", channel("2"), listRows},
      {"channel 3", channel("3"), listRows},
      {"search 学习", search("学习"), listRows},
      {"search 示范", search("示范"), listRows},
      {"search 支部", search("支部"), listRows},
      {"more news", more("Search/MoreNews", "示范"), listRows},
      {"more activities", more("Search/MoreActivities", "活动"), listRows},
      {"more branches", more("Search/MoreBranches", "党支部"), listRows},
      {"pushes", [this] { return std::vector{getJSON(demo.url() + "/demo/pushes")}; }, pushes},
  };
  for (const Source& source : sources) {
    size_t handedOut = 0;
    for (const base::Value& reply : source.replies()) {
      ASSERT_EQ(base::intValue(reply, "code"), 200) << source.name << ": " << reply.dump();
      for (const Opening& entry : source.entries(reply)) {
        ++handedOut;
        expectOpens(entry, source.name);
      }
    }
    EXPECT_GT(handedOut, 0u) << source.name << " hands out nothing";
  }
}

// The channel headers show pictures this server serves: the banner of channel 1 and the shortcut
// buttons of channel 2.
TEST_F(DemoWalkTest, ChannelHeadersHavePicturesOfThisServer) {
  token = login();
  const base::Value headlines = post("News/List", {{"token", token}, {"type", "1"}, {"page_index", 1}, {"page_size", 20}});
  ASSERT_FALSE(headlines["banner"].empty());
  for (const auto& banner : headlines["banner"]) expectPicture(text(banner, "img"));
  const base::Value notices = post("News/List", {{"token", token}, {"type", "2"}, {"page_index", 1}, {"page_size", 20}});
  ASSERT_FALSE(notices["button"].empty());
  for (const auto& button : notices["button"]) expectPicture(text(button, "img"));
}

// The search screen's hot entries each show a picture of their own.
TEST_F(DemoWalkTest, SearchHotEntriesHavePicturesOfTheirOwn) {
  token = login();
  const base::Value hot = post("Search/SearchBanner", {{"token", token}});
  ASSERT_EQ(base::intValue(hot, "code"), 200) << hot.dump();
  std::set<std::string> icons;
  for (const auto& entry : hot["data"]) {
    SCOPED_TRACE(text(entry, "name"));
    expectPicture(text(entry, "icon"));
    icons.insert(text(entry, "icon"));
  }
  EXPECT_EQ(icons.size(), hot["data"].size());
  EXPECT_GE(icons.size(), 4u);
}

// A shortcut button opens the study-material home, which asks the button's "ca" for its categories
// and each category's "ca" (with the category's type) for its materials.
TEST_F(DemoWalkTest, ShortcutButtonsOpenTheirStudyCategories) {
  token = login();
  const base::Value notices = post("News/List", {{"token", token}, {"type", "2"}, {"page_index", 1}, {"page_size", 20}});
  ASSERT_FALSE(notices["button"].empty());
  for (const auto& button : notices["button"]) {
    SCOPED_TRACE(text(button, "title"));
    const base::Value categories = post(text(button, "ca"), {{"token", token}});
    ASSERT_EQ(base::intValue(categories, "code"), 200) << categories.dump();
    ASSERT_FALSE(categories["data"].empty());
    for (const auto& category : categories["data"]) {
      EXPECT_FALSE(text(category, "name").empty());
      const base::Value materials = post(text(category, "ca"), {{"token", token}, {"type_id", text(category, "type")},
                                                                {"page_index", 1}, {"page_size", 20}});
      EXPECT_EQ(base::intValue(materials, "code"), 200) << materials.dump();
      EXPECT_TRUE(materials["data"].is_array());
    }
  }
  // A stale token is told so, as everywhere else.
  EXPECT_EQ(base::intValue(post(text(notices["button"][0], "ca"), {{"token", "stale"}}), "code"), 1003);
}

}  // namespace
