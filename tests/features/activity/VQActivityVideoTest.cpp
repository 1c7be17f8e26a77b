// The video of the forms: exported into the forms' folder with its own size, a newer pick wins over
// a late export, and only a real server id marks the video as sent.
#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/Mp4Reader.h"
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

}  // namespace
