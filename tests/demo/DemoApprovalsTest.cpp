// The approvals' demo routes: every pending id a list hands out opens in its detail and page, a
// decided item leaves its list, a reject needs a reason, and an audit of a pass needs its choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/demo/DemoFixture.h"

using DemoApprovalsTest = demo_test::DemoFixture;

namespace {

// Collects each row's "id" from the reply's data array; a missing or non-array data gives an empty
// list, which the size checks then fail.
std::vector<std::string> ids(const base::Value& reply) {
  std::vector<std::string> found;
  if (const base::Value* data = base::member(reply, "data"); data && data->is_array()) {
    for (const auto& row : *data) found.push_back(base::stringValue(row, "id"));
  }
  return found;
}

}  // namespace

TEST_F(DemoApprovalsTest, EveryPendingPostOpensAndADecidedOneLeavesItsList) {
  const std::string token = login();
  // Both prefixes share one set of routes, List, Detail, WebDetail, Reject and Pass, so one loop
  // checks both.
  for (const std::string prefix : {"Pending/Act", "Pending/Party"}) {
    SCOPED_TRACE(prefix);
    const base::Value list = post(prefix + "List", {{"token", token}, {"last_id", "0"}, {"page_size", 20}});
    ASSERT_EQ(base::intValue(list, "code"), 200);
    const auto pending = ids(list);
    ASSERT_GE(pending.size(), 2u);
    for (const auto& id : pending) {
      const base::Value detail = post(prefix + "Detail", {{"token", token}, {"id", id}});
      EXPECT_EQ(base::intValue(detail, "code"), 200) << id;
      EXPECT_FALSE(base::stringValue(detail, "title").empty());
      // The web page of a detail is a plain GET under /v3_1/ and must show the same title as the
      // API detail.
      const auto page = get(demo.url() + "/v3_1/" + prefix + "WebDetail?token=" + token + "&id=" + id);
      ASSERT_TRUE(page) << id;
      EXPECT_NE(page->find(base::stringValue(detail, "title")), std::string::npos);
    }
    // Paging after the first row leaves it out.
    EXPECT_EQ(ids(post(prefix + "List", {{"token", token}, {"last_id", pending[0]}, {"page_size", 20}})).size(),
              pending.size() - 1);

    // A reason of spaces is refused before anything is decided, so pending[0] is still pending for
    // the pass that follows.
    EXPECT_EQ(base::intValue(post(prefix + "Reject", {{"token", token}, {"id", pending[0]}, {"advice", "  "}}), "code"), 400);
    ASSERT_EQ(base::intValue(post(prefix + "Pass", {{"token", token}, {"id", pending[0]}}), "code"), 200);
    ASSERT_EQ(base::intValue(post(prefix + "Reject", {{"token", token}, {"id", pending[1]}, {"advice", "不清晰"}}), "code"), 200);
    // Passing one item and rejecting another removes both: the list is two shorter.
    const auto left = ids(post(prefix + "List", {{"token", token}, {"last_id", "0"}}));
    EXPECT_EQ(left.size(), pending.size() - 2);
    // A decided id no longer opens: detail and a second pass answer 404, and its page gives no 2xx
    // body.
    EXPECT_EQ(base::intValue(post(prefix + "Detail", {{"token", token}, {"id", pending[0]}}), "code"), 404);
    EXPECT_EQ(base::intValue(post(prefix + "Pass", {{"token", token}, {"id", pending[0]}}), "code"), 404);
    EXPECT_FALSE(get(demo.url() + "/v3_1/" + prefix + "WebDetail?token=" + token + "&id=" + pending[0]));
  }
  // A stale token answers 1003, the same code the other demo tests expect.
  EXPECT_EQ(base::intValue(post("Pending/ActList", {{"token", "stale"}}), "code"), 1003);
}

// Checks that every applicant's detail echoes its id, then decides two applicants and expects both
// to leave the list.
TEST_F(DemoApprovalsTest, AnAuditedApplicantLeavesTheListAndAPassNeedsItsChoices) {
  const std::string token = login();
  const auto applicants = ids(post("Managemember/List", {{"token", token}}));
  ASSERT_GE(applicants.size(), 2u);
  for (const auto& id : applicants) {
    const base::Value detail = post("Managemember/Detail", {{"token", token}, {"id", id}});
    ASSERT_EQ(base::intValue(detail, "code"), 200) << id;
    EXPECT_EQ(base::stringValue(detail["data"], "id"), id);
  }
  const base::Value choices = post("Managemember/MemberType", {{"token", token}});
  ASSERT_EQ(base::intValue(choices, "code"), 200);
  ASSERT_FALSE(choices["types"].empty());
  ASSERT_FALSE(choices["levels"].empty());
  const std::string type = base::stringValue(choices["types"][0], "id");
  const std::string level = base::stringValue(choices["levels"][0], "id");

  EXPECT_EQ(base::intValue(post("Managemember/Audit", {{"token", token}, {"id", applicants[0]}, {"type", "1"}}), "code"), 400);
  ASSERT_EQ(base::intValue(post("Managemember/Audit", {{"token", token}, {"id", applicants[0]}, {"type", "1"},
                                                       {"type_id", type}, {"level_id", level}, {"isleader", "0"}}),
                           "code"),
            200);
  ASSERT_EQ(base::intValue(post("Managemember/Audit", {{"token", token}, {"id", applicants[1]}, {"type", "2"}}), "code"), 200);
  EXPECT_EQ(ids(post("Managemember/List", {{"token", token}})).size(), applicants.size() - 2);
}

// level is 1-based into the level_arr thresholds; for level 2, the gain must be at least
// level_arr[1], read from its string.
TEST_F(DemoApprovalsTest, CreditInfoHasALevelWithinItsThresholds) {
  const std::string token = login();
  const base::Value reply = post("User/CreditInfo", {{"token", token}});
  ASSERT_EQ(base::intValue(reply, "code"), 200);
  const base::Value& data = reply["data"];
  const int64_t level = base::parseInt(base::stringValue(data, "level"));
  ASSERT_TRUE(data["level_arr"].is_array());
  ASSERT_GE(level, 1);
  ASSERT_LE(level, static_cast<int64_t>(data["level_arr"].size()));
  const double points = base::parseDouble(base::stringValue(data, "gain"));
  EXPECT_GE(points, base::parseDouble(data["level_arr"][static_cast<size_t>(level - 1)].get<std::string>()));
  EXPECT_FALSE(data["credit_detail"].empty());
  // The words text must contain the "[all]" marker.
  EXPECT_NE(base::stringValue(data, "words").find("[all]"), std::string::npos);
  EXPECT_EQ(base::intValue(post("User/CreditInfo", {{"token", "stale"}}), "code"), 1003);
}
