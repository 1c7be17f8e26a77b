/*
 * Tests how dictionaries map into the organization home models. It checks that the info is read
 * from top-level keys, that missing detail entries become dashes, that the statistic series give
 * the chart and today's count, that the leader mark is read as an integer, and the keys of both
 * ranking rows. The helper unwraps the converted model with `value()`, so every use here expects
 * the conversion to succeed.
 */
#include <gtest/gtest.h>

#include "features/organization/VQOrganizationHomeModels.h"

namespace {

VQOrganizationHomeInfoModel info(const base::Value& reply) {
  return base::modelFromDictionary<VQOrganizationHomeInfoModel>(reply).value();
}

}  // namespace

TEST(OrganizationHomeModels, TheInfoIsReadFromTheTopLevelWithTheDetailEntriesDashedWhenMissing) {
  const base::Value reply = {{"code", 200},
                             {"msg", ""},
                             {"branch_name", "第一党支部"},
                             {"dept_name", "演示单位党委"},
                             {"dept_id", 7},
                             {"icon", "http://x/a.png"},
                             {"qrcode_url", "qr-text"},
                             {"detail", {{"start", ""}, {"end", "2027-01-01"}}},
                             {"menu_arr",
                              {{{"name", "统计"}, {"ca", "Orghomepage/Stat"}, {"menu_type", "1"}},
                               {{"name", "排行"},
                                {"ca", "Orghomepage/Rank"},
                                {"menu_type", "9"},
                                {"array_type", "1"},
                                {"array_data", {{{"name", "个人"}, {"ca", "R/P"}}, {{"name", "支部"}, {"ca", "R/B"}}}}}}}};
  // A numeric `dept_id` of 7 comes out as the string "7". An empty `start` and the missing contact
  // and address all read "-".
  const auto model = info(reply);
  EXPECT_EQ(model.branchName, "第一党支部");
  EXPECT_EQ(model.unitName, "演示单位党委");
  EXPECT_EQ(model.unitID, "7");
  EXPECT_EQ(model.startDate, "-");
  EXPECT_EQ(model.endDate, "2027-01-01");
  EXPECT_EQ(model.contact, "-");
  EXPECT_EQ(model.unitAddress, "-");
  ASSERT_EQ(model.menuArray.size(), 2u);
  // A menu with `menu_type` "9" and `array_type` "1" counts as a ranking menu, and its sub-menus
  // come from `array_data` in order.
  EXPECT_FALSE(model.menuArray[0].isRankingMenu());
  EXPECT_EQ(model.menuArray[0].typeValue(), 1);
  // A ranking menu whatever its own type.
  EXPECT_TRUE(model.menuArray[1].isRankingMenu());
  ASSERT_EQ(model.menuArray[1].secondLevelMenuArray.size(), 2u);
  EXPECT_EQ(model.menuArray[1].secondLevelMenuArray[1].ca, "R/B");
}

TEST(OrganizationHomeModels, ADetailThatIsNoObjectDashesAllFourAndNoDetailLeavesThemEmpty) {
  // A null, a string or an array as detail dashes all four fields. With no detail key at all they
  // stay empty, so the concatenation is "".
  for (const base::Value& detail : {base::Value(nullptr), base::Value("x"), base::Value::array()}) {
    const auto model = info({{"detail", detail}});
    EXPECT_EQ(model.startDate + model.endDate + model.contact + model.unitAddress, "----");
  }
  const auto bare = info(base::Value::object());
  EXPECT_EQ(bare.startDate + bare.endDate + bare.contact + bare.unitAddress, "");
}

TEST(OrganizationHomeModels, TheSeriesGiveTheChartAndTheirLastPointGivesToday) {
  const base::Value reply = {{"mem_num", "30"},
                             {"dept_num", "2"},
                             {"branch_num", "5"},
                             {"branch_act_data", base::Value::array()},
                             {"branch_act_all_num", "0"},
                             {"dept_act_data", {{{"week", "周一"}, {"num", "3"}}, {{"week", "周二"}, {"num", "5"}}}},
                             {"dept_act_all_num", "8"}};
  auto model = base::modelFromDictionary<VQOrganizationHomeStatisticAnalysisModel>(reply).value();
  // Today's count is the last point's `num`. The department series ends at "5", while the empty
  // branch series gives "0".
  EXPECT_EQ(model.branchTodayNum, "0");
  EXPECT_TRUE(model.branchArray.empty());
  EXPECT_EQ(model.departmentTodayNum, "5");
  ASSERT_EQ(model.departmentArray.size(), 2u);
  EXPECT_EQ(model.departmentArray[0].title, "周一");
  EXPECT_EQ(model.departmentTotalNum, "8");

  // A series that is not a list is no series and counts "0" today.
  auto odd = base::modelFromDictionary<VQOrganizationHomeStatisticAnalysisModel>({{"dept_act_data", "7"}}).value();
  EXPECT_EQ(odd.departmentTodayNum, "0");
  EXPECT_TRUE(odd.departmentArray.empty());

  // `configItemArray` builds three items from `mem_num`, `dept_num` and `branch_num`, in that
  // order.
  model.configItemArray();
  ASSERT_EQ(model.itemArray.size(), 3u);
  EXPECT_EQ(model.itemArray[0].icon, "党组织主页_党员人数");
  EXPECT_EQ(model.itemArray[0].infoNum, "30");
  EXPECT_EQ(model.itemArray[1].title, "党委/党总支数");
  EXPECT_EQ(model.itemArray[2].infoNum, "5");
}

TEST(OrganizationHomeModels, TheLeaderMarkIsTheIntegerValueOfWhatArrives) {
  struct Case {
    base::Value sent;
    bool leader;
  };
  // String and integer zeros read as false, string and integer ones as true, and null as false.
  for (const Case& c : {Case{"0", false}, Case{0, false}, Case{1, true}, Case{"1", true}, Case{nullptr, false}}) {
    const auto person =
        base::modelsFromArray<VQOrganizationHomePersonCellModel>(base::Value::array({{{"isleader", c.sent}}}));
    ASSERT_EQ(person.size(), 1u);
    EXPECT_EQ(person[0].isLeader, c.leader) << c.sent.dump();
  }
  VQOrganizationHomePersonCellModel leader;
  leader.isLeader = true;
  // Written back, a true leader mark is stored as the string "1".
  EXPECT_EQ(base::modelToDictionary(leader)["isleader"], "1");
}

TEST(OrganizationHomeModels, RankingRowsReadTheirOwnKeys) {
  const auto branch = base::modelsFromArray<VQOrganizationHomeBranchRankingCellModel>(base::Value::array(
      {{{"dept_name", "单位"}, {"full_name", "支部"}, {"b_rate", "90%"}, {"act_num", "12"}, {"rank", 1}}}));
  ASSERT_EQ(branch.size(), 1u);
  EXPECT_EQ(branch[0].unit + branch[0].branch + branch[0].controlRates + branch[0].infoNum + branch[0].rank,
            "单位支部90%121");
  const auto person = base::modelsFromArray<VQOrganizationHomePersonalRankingCellModel>(
      base::Value::array({{{"name", "甲"}, {"branch", "乙"}, {"unit", "丙"}, {"credit", "99"}, {"rank", "4"}}}));
  ASSERT_EQ(person.size(), 1u);
  EXPECT_EQ(person[0].name + person[0].branch + person[0].unit + person[0].score + person[0].rank, "甲乙丙994");
}
