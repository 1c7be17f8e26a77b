// The video of the forms: exported into the forms' folder with its own size, a newer pick wins over
// a late export, a send waits for the export and a closed form takes none, only a real server id
// marks the video as sent, and a deleted video leaves the add picture.
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/Mp4Reader.h"
#include "media/VQMediaManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestVideos.h"
#include "tests/features/activity/ActivityFormFixture.h"

using namespace activity_test;

namespace {

std::filesystem::path writeVideo(const std::string& name, int width, int height) {
  return test_videos::write(base::Device::tmp() / name, {{gfx::Color::rgb255(0, 200, 0), 2}}, width, height);
}

class ActivityVideoTest : public ActivityFormTest {
 protected:
  bool exported(const std::shared_ptr<VQActivityIssueForm>& form) {
    return testing::Driver::waitUntil([&] { return !form->isExportingVideo(); }) && testing::Driver::settle();
  }
};

TEST_F(ActivityVideoTest, TheExportedVideoIsSentWithItsOwnSizeThenItsThumbnail) {
  auto form = openBranch();
  fill(form->issueModel);
  form->saveTmpVideo(writeVideo("clip.mov", 64, 48), gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(exported(form));
  ASSERT_TRUE(form->issueModel.videoFileModel);
  EXPECT_EQ(std::filesystem::path(form->issueModel.videoFileModel->path).parent_path(), VQActivityStaging::folder());

  publishThroughPassword();
  EXPECT_EQ(uploadLog(), (std::vector<std::string>{"/mobiletools/uploadvideo Branch_Activity_Video.mp4",
                                                   "/mobiletools/uploadfile Branch_Activity_Video_thumb.jpg"}));
  auto sent = lastForm("Publish/BranchActPublish");
  EXPECT_EQ(sent["video_width"], "64");
  EXPECT_EQ(sent["video_height"], "48");
  EXPECT_EQ(sent["video"], "/uploads/0-Branch_Activity_Video.mp4");
  EXPECT_EQ(sent["video_thumb"], "/uploads/1-Branch_Activity_Video_thumb.jpg");
  EXPECT_TRUE(form->isMovieUploaded);
}

TEST_F(ActivityVideoTest, AVideoPickedDuringAnExportReplacesTheFirst) {
  auto form = openBranch();
  form->saveTmpVideo(writeVideo("first.mov", 64, 48), nullptr);
  form->saveTmpVideo(writeVideo("second.mov", 32, 24), nullptr);
  ASSERT_TRUE(exported(form));
  ASSERT_TRUE(form->issueModel.videoFileModel);
  EXPECT_EQ(form->issueModel.video_width, 32);
  EXPECT_EQ(form->issueModel.video_height, 24);
  auto video = services::Mp4Reader::probe(VQActivityStaging::videoPath());
  ASSERT_TRUE(video);
  EXPECT_EQ(video->width, 32);
}

TEST_F(ActivityVideoTest, ADeletedDraftVideoIsNotMarkedAsSent) {
  auto form = openBranch();
  fill(form->issueModel);
  form->issueModel.video = "/uploads/v";
  form->issueModel.videoThumb = "/uploads/t";
  form->deleteTmpVideoDirect();
  EXPECT_EQ(form->issueModel.video, "");
  publishThroughPassword();
  EXPECT_FALSE(form->isMovieUploaded);
  EXPECT_TRUE(uploadLog().empty());
  EXPECT_EQ(lastForm("Publish/BranchActPublish")["video"], "");
}

TEST_F(ActivityVideoTest, ADraftSavedWhileTheVideoIsExportedWaitsForItAndSendsIt) {
  answer("Activitybox/AddActBox", {{"code", 200}, {"msg", "ok"}, {"cover", ""}});
  auto form = pushForm<Branch>();
  fill(form->issueModel);
  form->saveTmpVideo(writeVideo("late.mov", 64, 48), gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(form->isExportingVideo());
  ASSERT_TRUE(tapBack());
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  // The export has not answered on the main queue yet: the form waits, and says so.
  EXPECT_EQ(VQProgressHUD::currentStatus(), "视频处理中，请稍候");
  EXPECT_TRUE(uploadLog().empty());
  ASSERT_TRUE(exported(form));
  EXPECT_EQ(uploadLog(), (std::vector<std::string>{"/mobiletools/uploadvideo Branch_Activity_Video.mp4",
                                                   "/mobiletools/uploadfile Branch_Activity_Video_thumb.jpg"}));
  ASSERT_EQ(requestCount("Activitybox/AddActBox"), 1u);
  EXPECT_EQ(lastForm("Activitybox/AddActBox")["video"], "/uploads/0-Branch_Activity_Video.mp4");
}

TEST_F(ActivityVideoTest, AFormLeftWhileItsVideoIsExportedTakesNoVideo) {
  auto form = pushForm<Branch>();
  form->saveTmpVideo(writeVideo("left.mov", 64, 48), nullptr);
  ASSERT_TRUE(form->isExportingVideo());
  ASSERT_TRUE(tapBack());
  ASSERT_TRUE(driver.answerAlert("放弃编辑"));
  ASSERT_TRUE(exported(form));
  EXPECT_NE(navigation->topViewController(), form);
  EXPECT_FALSE(form->issueModel.videoFileModel);
  EXPECT_FALSE(base::FileSystem::exists(VQActivityStaging::videoPath()));
  EXPECT_FALSE(base::FileSystem::exists(VQMediaManager::exportedVideoPath()));
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty());
}

// The video reached the server but its thumbnail did not: the row stays open, and deleting the
// video there shows the add picture again, not the old thumbnail.
TEST_F(ActivityVideoTest, DeletingAVideoAlreadyOnTheServerShowsTheAddPicture) {
  auto form = openBranch();
  fill(form->issueModel);
  form->saveTmpVideo(writeVideo("sent.mov", 64, 48), gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(exported(form));
  failUploadAt = 1;
  publishThroughPassword();
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  ASSERT_EQ(form->issueModel.video, "/uploads/0-Branch_Activity_Video.mp4");
  ASSERT_FALSE(form->isMovieUploaded);

  auto cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
      driver.showRow(*form->tableView(), {Branch::kVideoRow, 0}));
  ASSERT_TRUE(cell);
  EXPECT_NE(testing::Driver::pictureOf(*cell->thumbView), "edit_insert");
  ASSERT_TRUE(driver.tap(cell->addMovieBtn));
  ASSERT_TRUE(driver.answerAlert("删除"));
  ASSERT_TRUE(driver.answerAlert("删除"));  // "确认删除视频?"
  settle();
  EXPECT_EQ(form->issueModel.video, "");
  EXPECT_EQ(testing::Driver::pictureOf(*cell->thumbView), "edit_insert");
  form->tableView()->reloadData();
  settle();
  cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
      driver.showRow(*form->tableView(), {Branch::kVideoRow, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(testing::Driver::pictureOf(*cell->thumbView), "edit_insert");
}

}  // namespace
