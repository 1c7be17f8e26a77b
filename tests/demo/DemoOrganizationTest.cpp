// The demo server's organisation pages and hub: every organisation a home or the structure hands out
// opens, each tab of each home answers, the structure drills down to the branches' facts, a branch's
// activities page by "last_id", and a follow made there is stored.
#include <gtest/gtest.h>

#include <set>

#include "tests/demo/DemoFixture.h"

using DemoOrganizationTest = demo_test::DemoFixture;

namespace {

// The tab paths of a home's menu, sub-items of a ranking menu included.
std::set<std::string> tabPaths(const base::Value& menu) {
  // Tabs go into a set, so a path listed both as a tab and as a ranking sub-item is posted only
  // once per home.
  std::set<std::string> paths;
  for (const auto& tab : menu) {
    paths.insert(base::stringValue(tab, "ca"));
    // base::member yields null when the tab has no "array_data", so a plain tab adds only its own
    // "ca".
    if (const base::Value* sub = base::member(tab, "array_data")) {
      for (const auto& item : *sub) paths.insert(base::stringValue(item, "ca"));
    }
  }
  return paths;
}

}  // namespace

// Starts at the home that the hub's tool coded 1019 points to. It follows every organisation link
// that a home's tabs hand out, and checks that each reached home and each of its tabs answers 200.
TEST_F(DemoOrganizationTest, EveryHomeReachedFromTheHubOpensWithEveryTab) {
  const std::string token = login();
  const base::Value hub = post("App/Manage", {{"token", token}});
  ASSERT_EQ(base::intValue(hub, "code"), 200) << hub.dump();
  std::string homePath;
  for (const auto& tool : hub["data"]) {
    if (base::intValue(tool, "code") == 1019) homePath = base::stringValue(tool, "ca");
  }
  // An empty path here would mean the hub carried no tool coded 1019, and the walk cannot start
  // without it.
  ASSERT_FALSE(homePath.empty());

  // Walk the homes breadth-first through their superior and subordinate organisations.
  std::vector<std::pair<std::string, std::string>> queue{{homePath, ""}};
  std::set<std::string> seen, organizations;
  while (!queue.empty()) {
    // Takes the most recently queued pair; the seen set, not the order, decides what gets fetched.
    auto [path, id] = queue.back();
    queue.pop_back();
    // The key joins path and id, so the same home reached again from a superior or subordinate
    // link is skipped. Without it, the links between an organisation and its committee would loop
    // forever.
    if (!seen.insert(path + "|" + id).second) continue;
    SCOPED_TRACE(path + " " + id);
    base::Value params = {{"token", token}};
    // The starting home is queued with an empty id, so it is asked for without "dept_id".
    if (!id.empty()) params["dept_id"] = id;
    const base::Value info = post(path, params);
    ASSERT_EQ(base::intValue(info, "code"), 200) << info.dump();
    // Organisations are counted by the "dept_id" the reply names, not by the queued id, so the
    // start and a later link to the same unit count once toward the expected four.
    const std::string dept = base::stringValue(info, "dept_id");
    organizations.insert(dept);
    for (const std::string& tab : tabPaths(info["menu_arr"])) {
      const base::Value reply = post(tab, {{"token", token}, {"dept_id", dept}, {"page_index", "1"}});
      EXPECT_EQ(base::intValue(reply, "code"), 200) << tab << reply.dump();
      for (const char* group : {"high", "low"}) {
        if (const base::Value* units = base::member(reply, group)) {
          for (const auto& unit : *units) {
            // Units without a "ca" have no page to open and are not queued.
            if (!base::stringValue(unit, "ca").empty()) {
              queue.emplace_back(base::stringValue(unit, "ca"), base::stringValue(unit, "id"));
            }
          }
        }
      }
    }
  }
  // The unit, its committee and both branches.
  EXPECT_EQ(organizations.size(), 4u);
  // A stale token gets 1003 here, as on the other signed-in routes.
  EXPECT_EQ(base::intValue(post("Orghomepage/BranchView", {{"token", "stale"}}), "code"), 1003);
}

// Follows the structure from the unit to its first subordinate, using the path the reply itself
// hands out. It then opens each of that organisation's two branches.
TEST_F(DemoOrganizationTest, TheStructureDrillsDownToEachBranchsFacts) {
  const std::string token = login();
  const base::Value unit = post("Structure/Index", {{"token", token}});
  ASSERT_EQ(base::intValue(unit, "code"), 200) << unit.dump();
  const base::Value& committee = unit["under_dept_list"].at(0);
  const base::Value branches = post(base::stringValue(committee, "ca"),
                                    {{"token", token}, {"dept_id", base::stringValue(committee, "dept_id")}});
  ASSERT_EQ(base::intValue(branches, "code"), 200);
  ASSERT_EQ(branches["under_dept_list"].size(), 2u);
  for (const auto& branch : branches["under_dept_list"]) {
    EXPECT_EQ(base::stringValue(branch, "ca"), "Structure/BranchDetailInfo");
    const base::Value facts = post("Structure/BranchDetailInfo", {{"token", token}, {"dept_id", base::stringValue(branch, "dept_id")}});
    ASSERT_EQ(base::intValue(facts, "code"), 200) << facts.dump();
    // The facts page must name the branch as the list that led to it did.
    EXPECT_EQ(base::stringValue(facts["data"], "branch_name"), base::stringValue(branch, "dept_name"));
  }
}

TEST_F(DemoOrganizationTest, ABranchsActivitiesPageByLastIdAndAFollowIsStored) {
  const std::string token = login();
  // Branch 42 is asked for two rows per page with no last_id, so the first page comes back.
  const base::Value first = post("Activities/BranchActList", {{"token", token}, {"branch_id", "42"}, {"page_size", "2"}});
  ASSERT_EQ(base::intValue(first, "code"), 200) << first.dump();
  ASSERT_EQ(first["data"].size(), 2u);
  EXPECT_EQ(base::stringValue(first, "branch"), "第一党支部");
  EXPECT_EQ(base::stringValue(first, "attn_status"), "0");
  // The id of the last row on the page is the cursor for the next one.
  const std::string last = base::stringValue(first["data"].back(), "id");
  const base::Value next = post("Activities/BranchActList",
                                {{"token", token}, {"branch_id", "42"}, {"page_size", "2"}, {"last_id", last}});
  ASSERT_EQ(base::intValue(next, "code"), 200);
  // The next page starts after the cursor, so the cursor row never reappears.
  for (const auto& row : next["data"]) EXPECT_NE(base::stringValue(row, "id"), last);

  // Branch 42 starts unfollowed ("attn_status" "0"), so this call follows it.
  ASSERT_EQ(base::intValue(post("Activities/AttentionBranch", {{"token", token}, {"branch_id", "42"}}), "code"), 200);
  EXPECT_EQ(base::stringValue(post("Activities/BranchActList", {{"token", token}, {"branch_id", "42"}}), "attn_status"), "1");
  // An unknown branch id answers 404 rather than an empty list.
  EXPECT_EQ(base::intValue(post("Activities/BranchActList", {{"token", token}, {"branch_id", "999"}}), "code"), 404);
}

TEST_F(DemoOrganizationTest, TheHubOffersEveryToolWithTheUnreadNoticesOnTheNoticeTool) {
  const std::string token = login();
  const base::Value hub = post("App/Manage", {{"token", token}});
  ASSERT_EQ(base::intValue(hub, "code"), 200);
  std::set<int64_t> codes;
  for (const auto& tool : hub["data"]) codes.insert(base::intValue(tool, "code"));
  // The set must equal this one exactly, so a missing or extra tool code fails.
  EXPECT_EQ(codes, (std::set<int64_t>{1011, 1012, 1013, 1014, 1015, 1016, 1018, 1019}));
  const base::Value unread = post("User/Noread", {{"token", token}});
  // Relies on the first hub entry carrying the unread badge, which must match the count
  // User/Noread reports.
  EXPECT_EQ(base::intValue(hub["data"].at(0), "unbrowsed"), base::intValue(unread, "notice_noread"));
  EXPECT_FALSE(base::stringValue(hub, "banner").empty());
}
