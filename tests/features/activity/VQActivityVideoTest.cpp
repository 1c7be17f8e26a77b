// The video of the forms: exported into the forms' folder and sent with the screen's size, a newer
// pick wins over a late export, a send waits for the export and a closed form takes none, a deleted
// draft video leaves empty ids, and a deleted video leaves the add picture.
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/Mp4Reader.h"
#include "media/VQMediaManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/base/Strings.h"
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

// The size sent with a new video is the screen's in points, whatever the video's own.
TEST_F(ActivityVideoTest, TheExportedVideoIsSentWithTheScreensSizeThenItsThumbnail) {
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
  const gfx::Rect screen = ui::Screen::main().bounds();
  ASSERT_NE(screen.width(), 64);
  EXPECT_EQ(sent["video_width"], base::format("%g", screen.width()));
  EXPECT_EQ(sent["video_height"], base::format("%g", screen.height()));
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
  auto video = services::Mp4Reader::probe(VQActivityStaging::videoPath());
  ASSERT_TRUE(video);
  EXPECT_EQ(video->width, 32);
  EXPECT_EQ(video->height, 24);
}

// A deleted draft video leaves empty ids: the next send uploads nothing, sends the empty ids and
// locks the video row as done.
TEST_F(ActivityVideoTest, ADeletedDraftVideoSendsEmptyIdsAndLocksTheRow) {
  answer("Publish/BranchActPublish", {{"code", 400}, {"msg", "稍后再试"}});
  auto form = openBranch();
  fill(form->issueModel);
  form->issueModel.video = "/uploads/v";
  form->issueModel.videoThumb = "/uploads/t";
  form->deleteTmpVideoDirect();
  EXPECT_EQ(form->issueModel.video, "");
  EXPECT_EQ(form->issueModel.videoThumb, "");
  publishThroughPassword();
  EXPECT_TRUE(form->isMovieUploaded);
  EXPECT_TRUE(uploadLog().empty());
  auto sent = lastForm("Publish/BranchActPublish");
  EXPECT_EQ(sent["video"], "");
  EXPECT_EQ(sent["video_thumb"], "");
  auto cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
      driver.showRow(*form->tableView(), {Branch::kVideoRow, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->addMovieBtn->alpha(), 0.5);
  driver.tap(cell->addMovieBtn);
  settle();
  EXPECT_FALSE(driver.currentAlert()) << "the locked row offers a video";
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

// The department form goes on from its thumbnail's upload without redrawing the video row; the next
// attempt finds the thumbnail on the server, and then the row shows locked.
TEST_F(ActivityVideoTest, TheDepartmentsVideoRowShowsLockedOnTheAttemptAfterItsUpload) {
  ui::Screen::main().setBounds({375, 2000}, 2);  // every row of the form on screen at once
  answer("Publish/UnitActPublish", {{"code", 400}, {"msg", "稍后再试"}});
  auto form = pushForm<Department>();
  fill(form->issueModel);
  form->saveTmpVideo(writeVideo("unit.mov", 64, 48), gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(exported(form));
  auto shown = [&] {
    return std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
        form->tableView()->cellForRowAtIndexPath({Department::kVideoRow, 0}));
  };
  ASSERT_TRUE(shown());

  publishThroughPassword();
  ASSERT_EQ(uploadLog().size(), 2u);
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->addMovieBtn->alpha(), 1.0);

  publishThroughPassword();
  EXPECT_EQ(uploadLog().size(), 2u);
  EXPECT_EQ(requestCount("Publish/UnitActPublish"), 2u);
  auto cell = shown();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->addMovieBtn->alpha(), 0.5);
  EXPECT_FALSE(cell->isUserInteractionEnabled());
  driver.tap(cell->addMovieBtn);
  settle();
  EXPECT_FALSE(driver.currentAlert()) << "the locked row offers a video";
}

// The video cannot reach the file server: "请求超时" asks to go on; giving up keeps the branch form
// and closes the department form.
TEST_F(ActivityVideoTest, AVideoThatCannotReachTheServerAsksAfterATimeOut) {
  server.onPrefix("/mobiletools/", [](const testing_support::RecordedRequest&) {
    testing_support::Reply reply = testing_support::Reply::json({{"code", 200}});
    reply.closeConnection = true;
    return reply;
  });
  auto branch = pushForm<Branch>();
  fill(branch->issueModel);
  branch->saveTmpVideo(writeVideo("branch.mov", 64, 48), gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(exported(branch));
  publishThroughPassword();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "请求超时");
  EXPECT_EQ(alert->message, "是否继续上传?");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "继续上传"}));
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_EQ(navigation->topViewController(), branch);
  EXPECT_FALSE(branch->isSubmitting());

  auto department = pushForm<Department>();
  fill(department->issueModel);
  department->saveTmpVideo(writeVideo("department.mov", 64, 48), gfx::Image::filled(64, 48, gfx::Color::redColor()));
  ASSERT_TRUE(exported(department));
  publishThroughPassword();
  alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "请求超时");
  EXPECT_EQ(alert->message, "是否继续上传?\n选择取消将会退出发布");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消发布", "继续上传"}));
  ASSERT_TRUE(driver.answerAlert("取消发布"));
  settle();
  EXPECT_NE(navigation->topViewController(), department);
  EXPECT_EQ(requestCount("Publish/UnitActPublish"), 0u);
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
