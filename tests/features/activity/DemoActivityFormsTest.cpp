// The forms against the demo server: a published branch activity with photos shows in the
// information tab's branch list with the very files staged, and a department draft is saved,
// reopened, saved again and published from the drafts box's side.
#include <gtest/gtest.h>

#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "tests/features/activity/ActivityFormFixture.h"
#include "tests/support/BundledDemo.h"
#include "tests/support/TestVideos.h"

using namespace activity_test;

namespace {

class DemoActivityFormsTest : public ActivityFormTest {
 protected:
  void SetUp() override {
    ActivityFormTest::SetUp();
    ASSERT_TRUE(testing_support::signInToDemo(demo));
    VQUserModel user = *VQUserHelper::sharedInstance().currentUser();
    user.account = "demo";
    VQUserHelper::sharedInstance().setCurrentUser(user);
  }
  // A POST to the demo, answered.
  base::Value post(const std::string& path, base::Value parameters) {
    parameters["token"] = *VQUserHelper::sharedInstance().token();
    std::optional<base::Value> reply;
    VQNetworking::sharedInstance().POST(path, parameters, [&](const auto&, const base::Value& r) { reply = r; },
                                        [&](const auto&, const base::Error&) { reply = base::Value("transport"); });
    EXPECT_TRUE(testing::Driver::waitUntil([&] { return reply.has_value(); }));
    return reply.value_or(base::Value());
  }

  testing_support::DemoServer demo{testing_support::bundledDemoOptions()};
};

TEST_F(DemoActivityFormsTest, APublishedBranchActivityWithPhotosShowsInTheBranchList) {
  // The information tab, a screen over it, and the form: a new form goes back to the tab itself.
  auto root = show(std::make_shared<ui::ViewController>());
  push(std::make_shared<ui::ViewController>());
  auto form = push(ui::Storyboard::instantiateAs<Branch>(Branch::kStoryboard, Branch::kIdentifier));
  ASSERT_TRUE(form);
  ASSERT_FALSE(form->activityTypes.empty());
  fill(form->issueModel);
  form->issueModel.activityType = branchActivityTypeFrom(form->activityTypes[0]);
  form->issueModel.dueMembers = branchMembersFrom(form->activityMembers);
  form->issueModel.actualMembers = form->issueModel.dueMembers;
  form->issueModel.title = "演示支部活动";
  ASSERT_TRUE(form->saveTmpImage(jpeg(200), 0));
  ASSERT_TRUE(form->saveTmpImage(jpeg(90), 1));
  const auto staged0 = base::FileSystem::readBytes(VQActivityStaging::imagePath(0));
  form->saveTmpVideo(test_videos::write(base::Device::tmp() / "activity.mov", {{gfx::Color::rgb255(0, 200, 0), 2}}, 64, 48),
                     gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return !form->isExportingVideo(); }));
  settle();

  publishThroughPassword();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "发布成功");
  const auto ids = base::split(form->issueModel.imagePaths.value_or(""), ";");
  ASSERT_EQ(ids.size(), 2u);
  const std::string stored = ids[0].substr(std::string("/uploads/").size());
  EXPECT_EQ(base::FileSystem::readBytes(demo.state().uploads() / stored), staged0);

  const base::Value list = post("News/List", {{"type", "3"}, {"page_index", 1}, {"page_size", 20}});
  ASSERT_TRUE(list["data"].is_array());
  ASSERT_FALSE(list["data"].empty());
  EXPECT_EQ(list["data"][0]["title"], "演示支部活动");
  EXPECT_EQ(list["data"][0]["img"], demo.url() + ids[0]);
  // Its detail shows every photo and the video.
  const base::Value detail = post("Activities/Detail", {{"id", base::stringValue(list["data"][0], "id")}});
  ASSERT_TRUE(detail["imglist"].is_array()) << detail.dump();
  ASSERT_EQ(detail["imglist"].size(), 2u);
  EXPECT_EQ(detail["imglist"][0]["img"], demo.url() + ids[0]);
  EXPECT_EQ(detail["imglist"][1]["img"], demo.url() + ids[1]);
  EXPECT_EQ(detail["video"], demo.url() + form->issueModel.video.value_or("?"));
  EXPECT_EQ(detail["video_thumb"], demo.url() + form->issueModel.videoThumb.value_or("?"));
  // The form leaves for the information tab a second later.
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(DemoActivityFormsTest, ADepartmentDraftIsSavedReopenedSavedAgainAndPublished) {
  // The tab, the drafts box over it, and the forms above that: a new form's draft goes back to the
  // tab, a reopened draft's form back to the drafts box only.
  auto root = std::make_shared<ui::ViewController>();
  show(root);
  auto box = push(std::make_shared<ui::ViewController>());
  auto first = ui::Storyboard::instantiateAs<Department>(Department::kStoryboard, Department::kIdentifier);
  push(first);
  fill(first->issueModel);
  first->issueModel.abstract = "摘要";
  first->issueModel.time = "2026-01-04";
  ASSERT_TRUE(first->saveTmpImage(jpeg(30), 2));
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "保存草稿成功");
  const std::string photo = first->issueModel.imagePaths.value_or("");
  ASSERT_FALSE(photo.empty());
  testing::Driver::advance(1.1);
  settle();
  ASSERT_EQ(navigation->topViewController(), root);

  // The drafts box lists the newest draft first and opens it as row 4.
  const base::Value drafts = post("Activitybox/List", {{"page_index", 1}, {"page_size", 20}});
  ASSERT_FALSE(drafts["data"].empty()) << drafts.dump();
  const std::string draftID = base::stringValue(drafts["data"][0], "id");
  EXPECT_EQ(base::stringValue(drafts["data"][0], "title"), "专题学习");
  std::vector<std::string> modified;
  std::vector<int64_t> published;
  auto reopened = ui::Storyboard::instantiateAs<Department>(Department::kStoryboard, Department::kIdentifier);
  reopened->draftId = draftID;
  reopened->draftIndex = 4;
  reopened->modifyDraftCallback = [&](const std::string& title, const std::string& cover, const std::string& time,
                                      int64_t index) {
    modified = {title, cover, time, std::to_string(index)};
  };
  reopened->publishCallback = [&](int64_t index) { published.push_back(index); };
  push(box);
  push(reopened);
  EXPECT_EQ(reopened->issueModel.title, "专题学习");
  EXPECT_EQ(reopened->issueModel.abstract, "摘要");
  ASSERT_TRUE(reopened->issueModel.branchType);
  EXPECT_EQ(reopened->issueModel.branchType->name, "机关党委");
  ASSERT_EQ(reopened->issueImagesArray.size(), 1u);
  EXPECT_EQ(reopened->issueImagesArray[0]->name, demo.url() + photo);
  EXPECT_TRUE(reopened->isShowWorkTaskCell);

  reopened->issueModel.title = "专题学习（修改）";
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  settle();
  EXPECT_EQ(modified, (std::vector<std::string>{"专题学习（修改）", demo.url() + photo, "2026-01-04", "4"}));
  EXPECT_EQ(post("Activitybox/BoxInfo", {{"id", draftID}})["data"]["title"], "专题学习（修改）");
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(navigation->topViewController(), box);

  // Published from the draft: the draft's photo is not sent again.
  auto third = ui::Storyboard::instantiateAs<Department>(Department::kStoryboard, Department::kIdentifier);
  third->draftId = draftID;
  third->draftIndex = 4;
  third->publishCallback = [&](int64_t index) { published.push_back(index); };
  ASSERT_EQ(navigation->topViewController(), box);
  push(third);
  publishThroughPassword();
  EXPECT_EQ(published, (std::vector<int64_t>{4}));
  EXPECT_EQ(third->issueModel.imagePaths, photo);
  const base::Value list = post("News/List", {{"type", "1"}, {"page_index", 1}, {"page_size", 20}});
  EXPECT_EQ(list["data"][0]["title"], "专题学习（修改）");
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(navigation->topViewController(), box);
}

}  // namespace
