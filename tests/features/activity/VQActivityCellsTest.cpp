// The rows the forms share, as a person meets them: photos picked from the album into their tiles,
// a tile sent to the server dimmed and closed to taps, a draft's photo from its address until a
// picked one replaces it, the video row locked once the video is on the server, and the grid drawn
// from the pictures in memory, left alone by a picker's answer.
#include <gtest/gtest.h>

#include "features/activity/VQActivityPickers.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/features/activity/ActivityFormFixture.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/TestVideos.h"

using namespace activity_test;

namespace {

const gfx::Color kRed = gfx::Color::rgb255(220, 20, 20);
const gfx::Color kBlue = gfx::Color::rgb255(20, 20, 220);
const gfx::Color kGreen = gfx::Color::rgb255(20, 200, 20);

class ActivityCellsTest : public ActivityFormTest {
 protected:
  void SetUp() override {
    ActivityFormTest::SetUp();
    services::PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
  }
  std::shared_ptr<VQPartyActivityIssueUpLoadImageTableViewCell> grid(const std::shared_ptr<VQActivityIssueForm>& form,
                                                                     size_t section) {
    return std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadImageTableViewCell>(
        driver.showRow(*form->tableView(), {section, 0}));
  }
  // A photo of one colour put in the album and picked there for the tile.
  void pickPhoto(const std::shared_ptr<VQActivityIssueForm>& form, size_t section, int tile, const gfx::Color& colour) {
    services::PhotoLibrary::shared().addPhoto(gfx::Image::filled(48, 48, colour));
    auto cell = grid(form, section);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->tileButton(tile)));
    ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
    settle();
    auto picker = std::dynamic_pointer_cast<services::ImagePickerController>(navigation->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->chooseItem(picker->shownItems().size() - 1));
    settle();
  }
  // The share of the tile's drawn pixels near the colour.
  static double coverage(VQPartyActivityIssueUpLoadImageTableViewCell& cell, int tile, const gfx::Color& colour) {
    auto image = cell.tileImage(tile);
    const auto picture = drawn::picture(*image);
    const gfx::Rect all{0, 0, image->bounds().width(), image->bounds().height()};
    const double pixels = all.width() * all.height() * drawn::kScale * drawn::kScale;
    return double(drawn::count(*picture, all, drawn::near(colour, 40))) / pixels;
  }
};

TEST_F(ActivityCellsTest, ATileSentToTheServerIsDimmedAndTakesNoTap) {
  auto form = openBranch();
  fill(form->issueModel);
  pickPhoto(form, Branch::kImageRow, 0, kRed);
  pickPhoto(form, Branch::kImageRow, 1, kBlue);
  ASSERT_EQ(form->issueImagesArray.size(), 2u);
  failUploadAt = 1;
  publishThroughPassword();
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();

  auto cell = grid(form, Branch::kImageRow);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->tileImage(0)->alpha(), 0.5);
  EXPECT_EQ(cell->tileImage(1)->alpha(), 1.0);
  EXPECT_GT(coverage(*cell, 1, kBlue), 0.9);
  // The sent tile opens nothing; the refused one still can be changed.
  driver.tap(cell->tileButton(0));
  EXPECT_FALSE(driver.currentAlert());
  ASSERT_TRUE(driver.tap(cell->tileButton(1)));
  auto sheet = driver.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"拍照", "从手机相册选择", "删除", "取消"}));
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
}

TEST_F(ActivityCellsTest, ADraftPhotoShowsFromItsAddressUntilAPickedPhotoReplacesIt) {
  const std::string address = drawn::servePicture(server, "/files/draft.png", kGreen);
  answer("Activitybox/BoxInfo",
         {{"code", 200},
          {"data", {{"title", "草稿"}, {"img_arr", base::Value::array({{{"id", "p9"}, {"url", address}}})}}}});
  auto form = pushForm<Department>([](Department& f) { f.draftId = "d1"; });
  auto cell = grid(form, Department::kImageRow);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return coverage(*cell, 0, kGreen) > 0.9; }));
  EXPECT_EQ(testing::Driver::pictureOf(*cell->tileImage(1)), "edit_insert");

  pickPhoto(form, Department::kImageRow, 0, kRed);
  cell = grid(form, Department::kImageRow);
  ASSERT_TRUE(cell);
  EXPECT_GT(coverage(*cell, 0, kRed), 0.9);
  EXPECT_TRUE(base::FileSystem::exists(VQActivityStaging::imagePath(0)));
  ASSERT_EQ(form->issueImagesArray.size(), 1u);
  EXPECT_FALSE(form->issueImagesArray[0]->path.empty());
}

// Replacing a tile's photo drops the old one first: a new photo the disk refuses leaves the tile
// empty, and nothing of it is sent.
TEST_F(ActivityCellsTest, AReplacementThatCannotBeWrittenLeavesTheTileEmpty) {
  auto form = openBranch();
  fill(form->issueModel);
  pickPhoto(form, Branch::kImageRow, 0, kRed);
  ASSERT_EQ(form->issueImagesArray.size(), 1u);
  // The staging folder becomes a file: no photo can be written any more (until the test ends).
  struct Restore {
    ~Restore() { base::FileSystem::remove(VQActivityStaging::folder()); }
  } restore;
  ASSERT_TRUE(base::FileSystem::remove(VQActivityStaging::folder()));
  ASSERT_TRUE(base::FileSystem::writeAtomically(VQActivityStaging::folder(), "not a folder"));
  pickPhoto(form, Branch::kImageRow, 0, kBlue);
  auto cell = grid(form, Branch::kImageRow);
  ASSERT_TRUE(cell);
  EXPECT_EQ(testing::Driver::pictureOf(*cell->tileImage(0)), "edit_insert");
  EXPECT_LT(coverage(*cell, 0, kRed), 0.1);
  EXPECT_TRUE(form->issueImagesArray.empty());
  publishThroughPassword();
  EXPECT_TRUE(uploadLog().empty());
  EXPECT_EQ(requestCount("Publish/BranchActPublish"), 1u);
}

TEST_F(ActivityCellsTest, TheVideoRowIsLockedOnceTheVideoIsOnTheServer) {
  auto form = openBranch();
  fill(form->issueModel);
  form->saveTmpVideo(test_videos::write(base::Device::tmp() / "lock.mov", {{kGreen, 2}}, 64, 48),
                     gfx::Image::filled(64, 48, kGreen));
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return !form->isExportingVideo(); }));
  settle();
  auto row = [&] {
    return std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
        driver.showRow(*form->tableView(), {Branch::kVideoRow, 0}));
  };
  ASSERT_TRUE(row());
  EXPECT_EQ(row()->addMovieBtn->alpha(), 1.0);
  EXPECT_TRUE(row()->isUserInteractionEnabled());

  answer("Publish/BranchActPublish", {{"code", 400}, {"msg", "稍后再试"}});
  publishThroughPassword();
  ASSERT_TRUE(form->isMovieUploaded);
  auto cell = row();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->addMovieBtn->alpha(), 0.5);
  EXPECT_FALSE(cell->isUserInteractionEnabled());
  driver.tap(cell->addMovieBtn);
  EXPECT_FALSE(driver.currentAlert()) << "a locked video offers nothing";
}

// The grid shows what was picked, from memory: a staged file changed behind its back changes
// nothing, neither at once nor after a picker's answer has redrawn the form.
TEST_F(ActivityCellsTest, TheGridShowsThePickedPhotosAlsoAfterAPickerAnswers) {
  ui::Screen::main().setBounds({375, 2000}, 2);  // every row of the form on screen at once
  auto form = pushForm<Branch>();
  pickPhoto(form, Branch::kImageRow, 0, kRed);
  const std::string bytes(reinterpret_cast<const char*>(jpeg(0).data()), jpeg(0).size());
  ASSERT_TRUE(base::FileSystem::writeAtomically(VQActivityStaging::imagePath(0), bytes));
  pickPhoto(form, Branch::kImageRow, 1, kBlue);
  auto cell = grid(form, Branch::kImageRow);
  ASSERT_TRUE(cell);
  EXPECT_GT(coverage(*cell, 0, kRed), 0.9);
  EXPECT_GT(coverage(*cell, 1, kBlue), 0.9);

  ASSERT_TRUE(driver.tapRow(*form->tableView(), {Branch::kTypeRow, 0}));
  settle();
  auto types = std::dynamic_pointer_cast<VQReleaseActivityTypesViewController>(navigation->topViewController());
  ASSERT_TRUE(types);
  ASSERT_TRUE(driver.tapRow(*types->tableView(), {0, 0}));
  ASSERT_TRUE(driver.tap(VQActivityPickerViewController::kFinish));
  settle();
  ASSERT_EQ(navigation->topViewController(), form);
  EXPECT_TRUE(driver.hasText("支部党员大会"));
  cell = grid(form, Branch::kImageRow);
  ASSERT_TRUE(cell);
  EXPECT_GT(coverage(*cell, 0, kRed), 0.9);
  EXPECT_GT(coverage(*cell, 1, kBlue), 0.9);
  EXPECT_EQ(testing::Driver::pictureOf(*cell->tileImage(2)), "edit_insert");
}

}  // namespace

// A picked photo is written and decoded on a worker: a draft saved before that is done waits for
// it and sends it.
TEST_F(ActivityCellsTest, ASaveAskedWhileAPickedPhotoIsWrittenWaitsAndSendsIt) {
  auto form = pushForm<Branch>();
  fill(form->issueModel);
  services::PhotoLibrary::shared().addPhoto(gfx::Image::filled(48, 48, kBlue));
  auto cell = grid(form, Branch::kImageRow);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver.tap(cell->tileButton(0)));
  ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
  settle();
  auto picker = std::dynamic_pointer_cast<services::ImagePickerController>(navigation->presentedViewController());
  ASSERT_TRUE(picker);
  ASSERT_TRUE(picker->chooseItem(picker->shownItems().size() - 1));
  // The picker goes away; the draft is saved by the way back, before the photo's worker has answered.
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(tapBack());
  ASSERT_TRUE(driver.answerAlert("保存草稿"));
  settle();
  EXPECT_EQ(uploadLog().size(), 1u);
  EXPECT_EQ(requestCount("Activitybox/AddActBox"), 1u);
  ASSERT_EQ(form->issueImagesArray.size(), 1u);
  const auto written = gfx::Image::fromFile(VQActivityStaging::imagePath(0));
  ASSERT_TRUE(written);
  const gfx::Rect all{0, 0, written->size().width, written->size().height};
  EXPECT_EQ(drawn::count(*written, all, drawn::near(kBlue, 40)), drawn::count(*written, all, [](gfx::Pixel) { return true; }));
}
