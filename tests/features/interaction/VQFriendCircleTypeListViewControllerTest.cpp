/*
 * Checks the category list screen, which is pushed over a root screen and loads its rows from
 * moments/momentstype. Tapping a row passes that row's optional id and name to
 * superViewRefreshDataBlock, if one is set, and then pops the list. Empty, refused and malformed
 * replies must leave the table without rows and must never call the block. A last test reads a
 * feed post dictionary into VQFriendCircleCellModel and checks which reply keys fill which fields.
 */
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleCellModel.h"
#include "features/interaction/VQFriendCircleTypeListViewController.h"
#include "tests/support/ScreenHarness.h"

namespace {

class TypeListTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn();
    registerInteractionScreens();
    show(std::make_shared<ui::ViewController>());
  }
  // Pushed over a root screen, as an opener would.
  std::shared_ptr<VQFriendCircleTypeListViewController> pushList(bool withBlock) {
    auto list = ui::Storyboard::instantiateAs<VQFriendCircleTypeListViewController>(
        VQFriendCircleTypeListViewController::kStoryboard, VQFriendCircleTypeListViewController::kIdentifier);
    EXPECT_TRUE(list);
    if (withBlock) {
      // Records each pick, so tests can check how many times the block ran and with which values.
      list->superViewRefreshDataBlock = [this](const std::optional<std::string>& id, const std::optional<std::string>& name) {
        chosen.emplace_back(id, name);
      };
    }
    return push(list);
  }
  // Holds every pick in order; the empty check after the bad-reply cases confirms none of them
  // caused a pick.
  std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> chosen;
};

TEST_F(TypeListTest, ARowHandsItsCategoryBackAndCloses) {
  answer("moments/momentstype",
         {{"code", 200}, {"data", base::Value::parse(R"([{"id": "3", "name": "学习心得"}, {"name": "无编号"}])")}});
  auto list = pushList(true);
  EXPECT_EQ(list->title(), "分类");
  EXPECT_EQ(server.requestsTo(api("moments/momentstype")).front().formValue("token"), "tok");
  ASSERT_EQ(list->dataArray().size(), 2u);
  ASSERT_TRUE(driver.tap("无编号"));
  settle();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_FALSE(chosen[0].first) << "a category without an id hands back none";
  EXPECT_EQ(chosen[0].second, "无编号");
  // Only the root screen is left, so the list popped itself after the pick.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(TypeListTest, WithoutABlockARowOnlyCloses) {
  answer("moments/momentstype", {{"code", 200}, {"data", base::Value::parse(R"([{"id": "3", "name": "学习心得"}])")}});
  pushList(false);
  ASSERT_TRUE(driver.tap("学习心得"));
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// One bad reply case; hud is the overlay text to look for.
struct BadReply {
  const char* name;
  base::Value body;
  const char* hud;  // none: no message
};

TEST_F(TypeListTest, EmptyOrRefusedOrMalformedRepliesLeaveTheListEmpty) {
  const std::vector<BadReply> cases = {
      {"empty", {{"code", 200}, {"data", base::Value::array()}}, nullptr},
      {"refused", {{"code", 500}, {"msg", "服务器忙"}}, "服务器忙"},
      {"data not a list", {{"code", 200}, {"data", "oops"}}, nullptr},
      {"elements not objects", {{"code", 200}, {"data", base::Value::array({1, "x"})}}, nullptr},
  };
  for (const auto& c : cases) {
    answer("moments/momentstype", c.body);
    auto list = pushList(true);
    EXPECT_TRUE(list->dataArray().empty()) << c.name;
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0u) << c.name;
    if (c.hud) {
      EXPECT_TRUE(driver.hasText(c.hud)) << c.name;
    }
    // Popping and dismissing return each case to the root screen with no overlay showing.
    navigation->popViewController(false);
    VQProgressHUD::dismiss();
    settle();
  }
  EXPECT_TRUE(chosen.empty());
}

TEST(FriendCircleCellModel, ReadsTheFirstPostFieldsUnderTheFeedKeys) {
  // Mixes numbers, strings and null: mid 12 must come back as "12", width 750 as "750", and a null
  // favicon as no avatar.
  const auto model = base::modelFromDictionary<VQFriendCircleCellModel>(base::Value::parse(R"({
      "mid": 12, "uid": "7", "favicon": null, "uname": "王芳", "content": "内容",
      "img": [{"img": "a.png", "sets": "A.png", "width": 750, "height": "500"}],
      "zan": [{"uid": "8", "uname": "李强"}], "comment": [{"id": "801", "uid": "8", "content": "好"}],
      "type_id": "3", "accept": "1", "solution_num": "2", "browses": "99"})"));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->mid, "12");
  EXPECT_EQ(model->userId, "7");
  EXPECT_FALSE(model->avatar);
  EXPECT_EQ(model->name, "王芳");
  ASSERT_EQ(model->imageArray.size(), 1u);
  EXPECT_EQ(model->imageArray[0].width, "750");
  ASSERT_EQ(model->likeArray.size(), 1u);
  EXPECT_EQ(model->likeArray[0].name, "李强");
  ASSERT_EQ(model->commentArray.size(), 1u);
  EXPECT_EQ(model->commentArray[0].commentId, "801");
  EXPECT_EQ(model->typeId, "3");
  // The accept key fills acceptance, just as uid fills userId and uname fills name.
  EXPECT_EQ(model->acceptance, "1");
  EXPECT_EQ(model->solution_num, "2");
  // Keys missing from the dictionary leave their optional fields empty.
  EXPECT_FALSE(model->location);
  EXPECT_FALSE(model->cellConfigDataModel);
}

}  // namespace
