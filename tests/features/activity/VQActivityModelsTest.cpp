// The forms' request bodies from their models, the branch model's own checks, and what a draft
// brings back.
#include <gtest/gtest.h>

#include "features/activity/VQPartyBranchActivityIssueModel.h"
#include "features/activity/VQPartyDepartmentActivityIssueModel.h"
#include "tests/features/activity/ActivityFormFixture.h"

using namespace activity_test;

namespace {

// An untouched model still writes every key, in this fixed order; text fields stay null, while ids
// drawn from choices become empty strings and counts and video sizes become zero.
TEST(VQPartyBranchActivityIssueModel, AnEmptyFormWritesEveryKeyWithNullsForWhatWasNeverEntered) {
  const base::Value p = VQPartyBranchActivityIssueModel{}.parameters();
  std::vector<std::string> keys;
  // Keys are gathered in iteration order, so the comparison below checks their order as well as
  // which keys are present.
  for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"token", "title", "time", "address", "compere", "form", "branchIdString",
                                            "due", "actual", "due_num", "actual_num", "content", "tags", "img",
                                            "video_width", "video_height", "video", "video_thumb", "id",
                                            "videoThumbImage", "draftImageArray"}));
  for (const char* key : {"token", "title", "time", "address", "compere", "form", "content", "tags", "img", "video",
                          "video_thumb", "id", "videoThumbImage", "draftImageArray"}) {
    EXPECT_TRUE(p[key].is_null()) << key;
  }
  // Choice-derived ids with nothing picked are empty strings, not null, unlike the text fields
  // above.
  EXPECT_EQ(p["branchIdString"], "");
  EXPECT_EQ(p["due"], "");
  EXPECT_EQ(p["actual"], "");
  EXPECT_EQ(p["due_num"], 0);
  EXPECT_EQ(p["video_width"], 0.0);
}

TEST(VQPartyBranchActivityIssueModel, ChoicesAreWrittenAsTheirIds) {
  VQPartyBranchActivityIssueModel m;
  m.activityType = branchActivityTypeFrom(branchTypes()[1]);
  m.activityTypeBranch = {{"3", "第三党小组"}};
  const auto members = branchMembersFrom(branchMembers());
  m.dueMembers = {members[0], members[1]};
  m.tid.reset();
  const base::Value p = m.parameters();
  // The second fixture type is written as its id, "2", under form.
  EXPECT_EQ(p["form"], "2");
  EXPECT_EQ(p["branchIdString"], "3");
  // Member ids are joined with commas in the order they were picked: members[0] and members[1]
  // give "7,9".
  EXPECT_EQ(p["due"], "7,9");
  // Sent, the groups go under the type's member field.
  const base::Value sent = m.requestParameters();
  // With this fixture type the member field is group_id, and branchIdString is moved there rather
  // than copied.
  EXPECT_EQ(sent["group_id"], "3");
  EXPECT_FALSE(sent.contains("branchIdString"));
}

TEST(VQPartyBranchActivityIssueModel, TheGroupsGoUnderTheKeyTheTypeNames) {
  // Each flag names the key for the joined group ids, e.g. "g1,g2"; an empty flag leaves them
  // under branchIdString.
  for (const char* flag : {"committee_id", "group_id", "party_unit", ""}) {
    VQPartyBranchActivityIssueModel m;
    // A set token checks that requestParameters passes the other keys through unchanged.
    m.token = "tok";
    m.activityType = branchActivityTypeFrom(branchTypes()[1]);
    m.activityType->type_flag = flag;
    m.activityTypeBranch = {{"g1", "第一党小组"}, {"g2", "第二党小组"}};
    const base::Value sent = m.requestParameters();
    const std::string f = flag;
    EXPECT_EQ(sent["token"], "tok") << f;
    if (!f.empty()) {
      EXPECT_EQ(sent[f], "g1,g2") << f;
      EXPECT_FALSE(sent.contains("branchIdString")) << f;
    } else {
      EXPECT_EQ(sent["branchIdString"], "g1,g2");
    }
  }
}

// The address allows 100 characters and the compere 50. "址" is three UTF-8 bytes, so chars(100) is
// 300 bytes and still passes, which shows characters are counted, not bytes.
TEST(VQPartyBranchActivityIssueModel, TheLengthLimitsCountCharactersAndWhiteSpaceIsContent) {
  struct Case {
    std::string address;
    std::string compere;
    std::optional<std::string> message;
  };
  auto chars = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "址";
    return text;
  };
  const std::vector<Case> cases = {
      {chars(100), chars(50), std::nullopt},
      {chars(101), "h", "地址不能超过100字"},
      {"a", chars(51), "主持人不能超过50字"},
      {"a", "  ", std::nullopt},
  };
  for (const auto& c : cases) {
    VQPartyBranchActivityIssueModel m;
    // fill makes the rest of the form valid, so only the address and compere decide the message.
    ActivityFormTest::fill(m);
    m.address = c.address;
    m.compere = c.compere;
    // On failure the byte sizes are printed, e.g. 300 and 150 for the first case.
    EXPECT_EQ(m.validIssueInfo(), c.message) << c.address.size() << " " << c.compere.size();
  }
}

// The draft's "place" fills address and class_id 2 picks the type. Unknown ids are dropped: group
// "gone" and member "404" leave one group and two due members.
TEST(VQPartyBranchActivityIssueModel, ADraftFindsItsTypeGroupsAndMembersAndDropsUnknownIds) {
  const base::Value draft = {{"title", "草稿"},
                             {"time", "2026-01-02"},
                             {"place", "礼堂"},
                             {"compere", "李四"},
                             {"class_id", 2},
                             {"group_id", base::Value::array({"g2", "gone"})},
                             {"due", base::Value::array({"9", "404", "7"})},
                             {"actual", base::Value::array({"7"})},
                             {"content", "正文"},
                             {"tags", "1"},
                             {"img_arr", base::Value::array({{{"id", "/u/1"}, {"url", "http://h/u/1"}}, "junk"})},
                             {"video", "/u/v"},
                             {"video_thumb_id", "/u/t"},
                             {"video_thumb_url", "http://h/u/t"}};
  VQPartyBranchActivityIssueModel m;
  m.applyActivityDetailJSON(draft, branchMembers(), branchTypes());
  EXPECT_EQ(m.address, "礼堂");
  ASSERT_TRUE(m.activityType);
  EXPECT_EQ(m.activityType->name, "党小组会");
  ASSERT_EQ(m.activityTypeBranch.size(), 1u);
  EXPECT_EQ(m.activityTypeBranch[0].branchId, "g2");
  ASSERT_EQ(m.dueMembers.size(), 2u);
  EXPECT_EQ(m.dueMembers[0].nickname, "李四");
  EXPECT_EQ(m.dueMembers[1].nickname, "张三");
  // The non-object "junk" image entry is dropped; only entries shaped like {id, url} are kept.
  EXPECT_EQ(m.draftImageArray, base::Value::array({{{"id", "/u/1"}, {"url", "http://h/u/1"}}}));
  // videoThumb takes the thumbnail's id, not its url.
  EXPECT_EQ(m.videoThumb, "/u/t");

  // With class_id "99" no type matches, and the group "g1" is then not kept either.
  VQPartyBranchActivityIssueModel unknownType;
  unknownType.applyActivityDetailJSON({{"class_id", "99"}, {"group_id", base::Value::array({"g1"})}}, branchMembers(),
                                      branchTypes());
  EXPECT_FALSE(unknownType.activityType);
  EXPECT_TRUE(unknownType.activityTypeBranch.empty());
}

// regimen_id comes from the first task: no tasks gives "", an empty array gives "", {"id":"31"}
// gives "31", and a task without an id gives null.
TEST(VQPartyDepartmentActivityIssueModel, TheTaskIsWrittenAsTheFirstTasksId) {
  struct Case {
    const char* name;
    base::Value tasks;
    base::Value regimen;
  };
  const std::vector<Case> cases = {
      {"never chosen", nullptr, ""},
      {"cleared", base::Value::array(), ""},
      {"chosen", base::Value::array({{{"id", "31"}, {"name", "理论武装"}}}), "31"},
      {"from a draft without an id", base::Value::array({{{"name", "旧任务"}}}), nullptr},
  };
  for (const auto& c : cases) {
    VQPartyDepartmentActivityIssueModel m;
    m.workTaskArray = c.tasks;
    const base::Value p = m.parameters();
    EXPECT_EQ(p["regimen_id"], c.regimen) << c.name;
    // tags, tid and dept_id stay null in every case because nothing sets them.
    EXPECT_TRUE(p["tags"].is_null());
    EXPECT_TRUE(p["tid"].is_null());
    EXPECT_TRUE(p["dept_id"].is_null());
  }
  VQPartyDepartmentActivityIssueModel tapped;
  // Toggling twice writes "0" rather than null, so a tag toggled back off still differs from one
  // never touched.
  tapped.toggleTag();
  tapped.toggleTag();
  EXPECT_EQ(tapped.parameters()["tags"], "0");
}

TEST(VQPartyDepartmentActivityIssueModel, ADraftAlwaysLeavesOneTaskAndKeepsAnUnknownCommittee) {
  VQPartyDepartmentActivityIssueModel m;
  // dept_id "99" matches no committee, so branchType stays unset, while class_id "11" finds
  // "专题会议".
  m.applyActivityDetailJSON({{"dept_id", "99"}, {"class_id", "11"}, {"title", "t"}},
                            base::Value::array({{{"id", "21"}, {"name", "机关党委"}}}),
                            base::Value::array({{{"id", "11"}, {"name", "专题会议"}}}));
  EXPECT_FALSE(m.branchType);
  ASSERT_TRUE(m.activityType);
  EXPECT_EQ(m.activityType->name, "专题会议");
  // The draft has no task, so it leaves one empty object, which the fourth case above turns into a
  // null regimen_id.
  EXPECT_EQ(m.workTaskArray, base::Value::array({base::Value::object()}));
  EXPECT_TRUE(m.parameters()["regimen_id"].is_null());
}

}  // namespace
