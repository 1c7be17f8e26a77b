// The demo's statistics: rankings that answer the period, unit and name asked for, unit statistics
// whose leaders add up, and the dues calculator's page for signed-in users only.
#include <gtest/gtest.h>

#include "core/net/VQGetUrlFormat.h"
#include "tests/demo/DemoFixture.h"

using DemoBigDataTest = demo_test::DemoFixture;

TEST_F(DemoBigDataTest, TheMenusNameEveryMonthAndTheUnits) {
  const std::string token = login();
  const base::Value time = post("Bigdata/GetTimeList", {{"token", token}});
  ASSERT_EQ(base::intValue(time, "code"), 200);
  // The time menu has twelve entries, and the last two must carry the eleventh and twelfth month
  // names.
  ASSERT_EQ(time["time"].size(), 12u);
  EXPECT_EQ(base::stringValue(time["time"][10], "name"), "十一月");
  EXPECT_EQ(base::stringValue(time["time"][11], "name"), "十二月");
  EXPECT_FALSE(time["year"].empty());
  const base::Value units = post("Bigdata/GetDeptList", {{"token", token}});
  ASSERT_EQ(base::intValue(units, "code"), 200);
  EXPECT_GE(units["unit"].size(), 2u);
  EXPECT_EQ(base::intValue(post("Bigdata/GetTimeList", {{"token", "stale"}}), "code"), 1003);
}

TEST_F(DemoBigDataTest, RankingsAnswerThePeriodUnitAndNameAskedFor) {
  const std::string token = login();
  // All three rankings take the same query. Department "0" and an empty keyword ask for no unit or
  // name filter, and page_index is 1-based.
  auto rank = [&](const char* path, const char* period, const char* dept, const char* keyword, int page) {
    return post(path, {{"token", token}, {"year", "2026"}, {"time_id", period}, {"dept_id", dept},
                       {"keyword", keyword}, {"page_index", page}});
  };
  for (const char* path : {"Bigdata/CreditRankList", "Bigdata/StudyCreditRankList", "Bigdata/StudyTimeRankList"}) {
    const base::Value first = rank(path, "m1", "0", "", 1);
    ASSERT_EQ(base::intValue(first, "code"), 200) << path;
    const int64_t size = base::intValue(first, "page_size");
    // A first page is full, its size given by the reply's page_size.
    ASSERT_EQ(static_cast<int64_t>(first["data"].size()), size) << path;
    EXPECT_EQ(base::intValue(first["data"][0], "rank"), 1);
    // "my" is the signed-in user's own row beside the page.
    EXPECT_EQ(base::stringValue(first["my"], "name"), "演示用户");
    EXPECT_GT(base::intValue(first["my"], "rank"), 0);
    // The pages follow on from each other and end short.
    const base::Value third = rank(path, "m1", "0", "", 3);
    // Page 3 is short and so the last one; its first rank follows the two full pages before it,
    // for example 21 with a page size of 10.
    EXPECT_LT(static_cast<int64_t>(third["data"].size()), size);
    EXPECT_EQ(base::intValue(third["data"][0], "rank"), 2 * size + 1);
    // Another period ranks otherwise.
    EXPECT_NE(first["data"], rank(path, "m2", "0", "", 1)["data"]) << path;
  }
  // Filtering by department d3 leaves only that branch's rows, and "my" reads rank 0 for a user
  // not ranked in it.
  const base::Value branch = rank("Bigdata/CreditRankList", "m1", "d3", "", 1);
  for (const auto& row : branch["data"]) EXPECT_EQ(base::stringValue(row, "unit"), "第二党支部");
  EXPECT_EQ(base::intValue(branch["my"], "rank"), 0);
  // The keyword narrows the ranking to the one member of that name.
  const base::Value named = rank("Bigdata/CreditRankList", "m1", "0", "王明", 1);
  ASSERT_EQ(named["data"].size(), 1u);
  EXPECT_EQ(base::stringValue(named["data"][0], "name"), "王明");
}

TEST_F(DemoBigDataTest, UnitStatisticsAddUpToTheirLeadersCounts) {
  const std::string token = login();
  const base::Value page = post("Bigdata/UnitLifeForm", {{"token", token}, {"year", "2026"}, {"time_id", "m1"}, {"page_index", 1}});
  ASSERT_EQ(base::intValue(page, "code"), 200);
  ASSERT_FALSE(page["result"].empty());
  // On both pages, each unit's form count jj_num must equal the sum of the "num" values its
  // leaders get for the same department, type and period.
  for (int index = 1; index <= 2; ++index) {
    const base::Value units =
        post("Bigdata/UnitLifeForm", {{"token", token}, {"year", "2026"}, {"time_id", "m1"}, {"page_index", index}})["result"];
    for (const auto& unit : units) {
      for (const auto& form : unit["data"]) {
        const base::Value leaders = post("Bigdata/UnitLifeFormDetail",
                                         {{"token", token}, {"dept_id", base::stringValue(unit, "id")},
                                          {"type_id", base::stringValue(form, "type_id")}, {"year", "2026"}, {"time_id", "m1"}});
        ASSERT_EQ(base::intValue(leaders, "code"), 200);
        int64_t sum = 0;
        for (const auto& leader : leaders["data"]) sum += base::intValue(leader, "num");
        EXPECT_EQ(sum, base::intValue(form, "jj_num")) << base::stringValue(unit, "name");
      }
    }
  }
  // An unknown department is refused rather than answered with an empty list.
  EXPECT_NE(base::intValue(post("Bigdata/UnitLifeFormDetail", {{"token", token}, {"dept_id", "x"}, {"type_id", "t1"}}), "code"),
            200);
}

TEST_F(DemoBigDataTest, TheCalculatorsPageNeedsASignedInUser) {
  const std::string token = login();
  // The calculator's URL is built with the token as a query parameter; the page must contain the
  // dues heading, and a stale token gives no 2xx body.
  const auto page = get(*VQGetUrlFormat::getURLWithURLPath({{"token", token}}, "system/toolsCalcInfo"));
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("党费收缴说明"), std::string::npos);
  EXPECT_FALSE(get(*VQGetUrlFormat::getURLWithURLPath({{"token", "stale"}}, "system/toolsCalcInfo")));
}
