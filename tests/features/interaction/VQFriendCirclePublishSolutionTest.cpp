// The solution composer against the test server: the two modes, the text check, the pictures sent
// one at a time with the retry, the create request, the notification and the earlier solutions.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "input/InputRegistration.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/Image.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "tests/support/PickerTiles.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Solution = VQFriendCirclePublishSolutionViewController;

std::vector<uint8_t> jpeg(uint8_t red) { return gfx::Image::filled(8, 8, gfx::Color::rgb255(red, 10, 10))->jpegData(0.25); }

class PublishSolutionTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn();
    registerInput();
    registerInteractionScreens();
    answer("User/ValidatePwd", {{"code", 200}, {"msg", "ok"}});
    answer("moments/createSolution", {{"code", 200}, {"msg", "提交成功"}});
    answer("moments/getEarlierSolutions",
           {{"code", 200},
            {"data", base::Value::parse(R"([{"sid": "1", "mid": "m9", "content": "先前的方案", "time": "2026-01-01",
                                             "img": [{"img": "a", "sets": "b"}]},
                                            {"sid": "2", "mid": "m9", "content": "第二个", "time": "2026-01-02"}])")}});
    // Every request under /mobiletools/ is recorded under the mutex, and its index in uploads is
    // compared with failUploadAt. Only that index gets code 500 "存储失败"; each other upload gets the
    // path "/s/<index>". Example with three pictures and failUploadAt 1: index 0 gives /s/0, index
    // 1 is refused, the retry of the refused picture is index 2 and gives /s/2, and the third
    // picture is index 3 and gives /s/3.
    server.onPrefix("/mobiletools/", [this](const testing_support::RecordedRequest& r) {
      std::lock_guard lock(mutex);
      uploads.push_back(r.path);
      if (int(uploads.size()) - 1 == failUploadAt) return testing_support::Reply::json({{"code", 500}, {"msg", "存储失败"}});
      return testing_support::Reply::json({{"code", 200}, {"data", {{"value", "/s/" + std::to_string(uploads.size() - 1)}}}});
    });
    // Only a notification whose object holds a base::Value is kept; a copy goes into notified so
    // the test can read its keys afterwards.
    observer = VQNotificationHelper::sharedInstance().addNotificationFriendCirclePostOperation(
        [this](const base::Notification& n) {
          if (auto info = std::any_cast<base::Value>(&n.object)) notified.push_back(*info);
        });
    // A plain root controller is shown first so push has a stack to go on; the checks that the
    // stack comes back to one controller rely on it.
    show(std::make_shared<ui::ViewController>());
  }
  // The observer captures this, so it is removed before the fixture goes away.
  void TearDown() override { VQNotificationHelper::sharedInstance().removeNotificationFriendCirclePostOperation(observer); }

  std::shared_ptr<Solution> openSolution(unsigned type) {
    // EXPECT rather than ASSERT is used because the helper returns a value; a null screen still
    // fails the test.
    auto screen = ui::Storyboard::instantiateAs<Solution>(Solution::kStoryboard, Solution::kIdentifier);
    EXPECT_TRUE(screen);
    screen->solutionType = type;
    // mid and typeId are the values that the create request and the post notification are later
    // checked against.
    screen->mid = "m9";
    screen->typeId = "5";
    return push(screen);
  }
  // Taps the button and, only when the top alert is the password prompt "验证用户信息", types the
  // password and confirms. With any other alert, or with none, it returns after the tap, leaving
  // the rest to the caller.
  void submitThroughPassword(const std::string& button) {
    ASSERT_TRUE(driver.tap(button));
    settle();
    auto alerts = ui::AlertView::visibleAlertViews();
    if (alerts.empty() || alerts.back()->title() != "验证用户信息") return;
    alerts.back()->textFieldAtIndex(0)->setText("demo1234");
    ASSERT_TRUE(driver.answerAlert("验证"));
    settle();
  }
  std::map<std::string, std::string> lastCreate() const {
    // Reads the form of the most recent createSolution request. It returns an empty map when there
    // is none, so a lookup with [] gives an empty string instead of failing.
    auto requests = server.requestsTo(api("moments/createSolution"));
    std::map<std::string, std::string> fields;
    if (!requests.empty())
      for (const auto& [key, value] : requests.back().form) fields[key] = value;
    return fields;
  }

  std::mutex mutex;
  std::vector<std::string> uploads;
  // Atomic because the upload handler reads it; at -1 no upload fails, since uploads.size() - 1 is
  // at least 0 once a path has been pushed.
  std::atomic<int> failUploadAt{-1};
  std::vector<base::Value> notified;
  VQNotificationHelper::Token observer;
};

TEST_F(PublishSolutionTest, TheModeSetsTheButtonThePromptAndTheEarlierList) {
  auto first = openSolution(0);
  EXPECT_TRUE(driver.hasText("新增"));
  EXPECT_EQ(first->placeholder, Solution::kFirstPrompt);
  // The composer row in the first mode is 117 high, against 148 in mode 1 below.
  EXPECT_EQ(*first->heightForRowAtIndexPath(*first->tableView(), {0, 0}), 117);
  // Mode 0 never asks for earlier solutions.
  EXPECT_EQ(requestCount("moments/getEarlierSolutions"), 0u);

  auto supplement = openSolution(1);
  EXPECT_TRUE(driver.hasText("提交"));
  EXPECT_EQ(*supplement->heightForRowAtIndexPath(*supplement->tableView(), {0, 0}), 148);
  ASSERT_EQ(requestCount("moments/getEarlierSolutions"), 1u);
  EXPECT_EQ(server.requestsTo(api("moments/getEarlierSolutions")).back().formValue("mid"), "m9");
  ASSERT_EQ(supplement->listArray.size(), 2u);
  // Four rows: two for the composer plus one for each of the two earlier solutions. An empty list
  // leaves only the two, as the next test shows.
  EXPECT_EQ(supplement->tableView()->numberOfRowsInSection(0), 4u);
  EXPECT_TRUE(driver.hasText("先前的方案"));
  // A solution without pictures is 10 higher than its text block and 51; one picture adds a grid row.
  auto withPicture = supplement->listArray[1];
  // A copy of the second solution gets one empty picture entry, so its height can be compared with
  // the untouched original.
  withPicture.imageList.push_back({});
  EXPECT_GT(VQFriendCircleMySolutionTableViewCell::cellHeightWithModel(withPicture),
            VQFriendCircleMySolutionTableViewCell::cellHeightWithModel(supplement->listArray[1]) + 15);
}

TEST_F(PublishSolutionTest, AnEarlierListThatIsNoListShowsNone) {
  // The data is a string rather than a list, so it must yield no earlier solutions.
  answer("moments/getEarlierSolutions", {{"code", 200}, {"data", "oops"}});
  auto screen = openSolution(1);
  EXPECT_TRUE(screen->listArray.empty());
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2u);
}

TEST_F(PublishSolutionTest, AnEmptyTextIsRefusedButSpacesGoAsTyped) {
  auto screen = openSolution(0);
  ASSERT_TRUE(driver.tap("新增"));
  settle();
  // Empty text is refused with a HUD message before any password check is asked for.
  EXPECT_EQ(VQProgressHUD::lastMessage(), "内容不能为空");
  EXPECT_EQ(requestCount("User/ValidatePwd"), 0u);

  // Three spaces count as text and are sent untrimmed.
  screen->contentText = "   ";
  submitThroughPassword("新增");
  ASSERT_EQ(requestCount("moments/createSolution"), 1u);
  auto sent = lastCreate();
  EXPECT_EQ(sent["content"], "   ");
  EXPECT_EQ(sent["mid"], "m9");
  EXPECT_EQ(sent["token"], "tok");
  // Without pictures, neither img_type nor img is sent and nothing is uploaded.
  EXPECT_EQ(sent.count("img_type"), 0u);
  EXPECT_EQ(sent.count("img"), 0u);
  EXPECT_TRUE(uploads.empty());
}

TEST_F(PublishSolutionTest, PicturesGoOneByOneARetrySendsTheRefusedOneAndTheSolutionIsAnnounced) {
  auto screen = openSolution(0);
  screen->contentText = "换一个思路";
  // Three distinct pictures are staged, each through saveTmpImage with index 0.
  for (uint8_t red : {10, 90, 170}) ASSERT_TRUE(screen->saveTmpImage(jpeg(red), 0));
  // The second upload (index 1) is refused.
  failUploadAt = 1;

  submitThroughPassword("新增");
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "存储失败");
  EXPECT_EQ(alert->message, "是否继续上传?");
  // The HUD still shows the count at the refused picture, the second of three.
  EXPECT_EQ(VQProgressHUD::currentStatus(), "上传图片 2/3");
  ASSERT_TRUE(driver.answerAlert("继续上传"));
  settle();

  // Four uploads: the three pictures plus one retry of the refused one.
  EXPECT_EQ(uploads, (std::vector<std::string>(4, "/mobiletools/uploadimg")));
  ASSERT_EQ(requestCount("moments/createSolution"), 1u);
  EXPECT_EQ(lastCreate()["img_type"], "1");
  // Paths are joined with ';' in picture order, and the refused picture's place is taken by its
  // retry, /s/2.
  EXPECT_EQ(lastCreate()["img"], "/s/0;/s/2;/s/3");
  ASSERT_EQ(notified.size(), 1u);
  // Operation type 4 is what a published solution announces, together with the screen's mid and
  // typeId.
  EXPECT_EQ(base::intValue(notified[0], "VQFriendCirclePostOperationType"), 4);
  EXPECT_EQ(base::stringValue(notified[0], "mid"), "m9");
  EXPECT_EQ(base::stringValue(notified[0], "typeId"), "5");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "提交成功");
  // After 1.1 simulated seconds the composer closes itself, leaving only the root controller.
  testing::Driver::advance(1.1);
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(PublishSolutionTest, AFailedCreateKeepsTheUploadsAndTheNextSubmitSendsThemAgain) {
  // The create request is refused first; the uploaded path must survive for the second submit.
  answer("moments/createSolution", {{"code", 400}, {"msg", "稍后再试"}});
  auto screen = openSolution(0);
  screen->contentText = "方案";
  ASSERT_TRUE(screen->saveTmpImage(jpeg(10), 0));
  submitThroughPassword("新增");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "稍后再试");
  EXPECT_TRUE(notified.empty());

  answer("moments/createSolution", {{"code", 200}, {"msg", "提交成功"}});
  submitThroughPassword("新增");
  // The second submit asks for the password again but uploads nothing new; /s/0 is reused.
  EXPECT_EQ(uploads.size(), 1u);
  EXPECT_EQ(requestCount("User/ValidatePwd"), 2u);
  EXPECT_EQ(lastCreate()["img"], "/s/0");
  EXPECT_EQ(notified.size(), 1u);
}

TEST_F(PublishSolutionTest, ASolutionTakenAfterTheComposerWasLeftIsStillAnnouncedAndClosesNothingElse) {
  // The opener sits between the root and the composer, so it can be checked that closing touches
  // only the composer.
  auto opener = push(std::make_shared<ui::ViewController>());
  auto screen = openSolution(1);
  screen->contentText = "补充一点";
  // The create reply is held until releaseHeld, so the composer can be left while the request is
  // still out.
  hold("moments/createSolution", {{"code", 200}, {"msg", "提交成功"}});
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  ui::AlertView::visibleAlertViews().back()->textFieldAtIndex(0)->setText("demo1234");
  ASSERT_TRUE(driver.answerAlert("验证"));
  // The create request has reached the server before the composer is popped.
  ASSERT_TRUE(waitForRequests("moments/createSolution", 1));

  navigation->popViewController(false);
  ASSERT_TRUE(testing::Driver::stopMoving());
  std::weak_ptr<Solution> gone = screen;
  // The test's own reference is dropped, so only pending work could still keep the composer alive.
  screen.reset();
  releaseHeld();
  settle();
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(base::intValue(notified[0], "VQFriendCirclePostOperationType"), 4);
  EXPECT_EQ(base::stringValue(notified[0], "mid"), "m9");
  EXPECT_EQ(base::stringValue(notified[0], "typeId"), "5");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "提交成功");
  testing::Driver::advance(1.1);
  settle();
  // The delayed close after success must not pop the screen that is now on top.
  EXPECT_EQ(navigation->topViewController(), opener) << "the screen under the composer stays";
  EXPECT_TRUE(gone.expired());
}

TEST_F(PublishSolutionTest, AlbumPicturesArePickedTogetherUpToNineLessThoseChosenAndStagedWhole) {
  services::PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
  // Three library photos, 300x120, differ only in their blue value (60, 160 and 250).
  for (uint8_t blue : {60, 160, 250}) services::PhotoLibrary::shared().addPhoto(gfx::Image::filled(300, 120, gfx::Color::rgb255(0, 0, blue)));
  auto screen = openSolution(0);
  // Seven staged pictures leave room for two under the nine-picture limit, as the picker's maximum
  // then shows.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(screen->saveTmpImage(jpeg(uint8_t(i)), i));
  screen->tableView()->reloadData();
  settle();
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("添加图片")));
  ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
  settle();
  auto picker = std::dynamic_pointer_cast<services::ImagePickerController>(navigation->presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumNumberOfSelection, 2u);
  // Tiles are tapped in the order 2, 0, 1; the third tap exceeds the limit of two and is not
  // marked.
  ASSERT_TRUE(picker_tiles::tap(driver, *picker, {2, 0, 1}));
  settle();
  EXPECT_EQ(picker->markedItems(), (std::vector<size_t>{2, 0})) << "the third is past the limit";
  ASSERT_TRUE(driver.tap("完成"));
  settle();
  ASSERT_EQ(screen->imagesArray.size(), 9u);
  // Each new picture is its asset's full-size picture, in the order marked.
  for (auto [index, blue] : {std::pair{7, 250}, std::pair{8, 60}}) {
    const auto& picture = *screen->imagesArray[size_t(index)];
    // The staged file lives in the caches directory under the picture's name.
    EXPECT_EQ(picture.path, (base::Device::caches() / picture.name).string());
    auto bytes = base::FileSystem::readBytes(picture.path);
    ASSERT_TRUE(bytes);
    auto decoded = gfx::Image::decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(decoded);
    // The full width of 300 shows that the asset was not scaled down.
    EXPECT_EQ(decoded->pixelWidth(), 300);
    // The centre pixel is allowed 12 of tolerance for JPEG loss.
    EXPECT_NEAR(decoded->pixelAt(150, 60).b, blue, 12) << index;
  }
  EXPECT_FALSE(driver.findByAccessibilityLabel("添加图片")) << "nine pictures: no add square";
}

TEST_F(PublishSolutionTest, AnUploadedPictureOnlyTellsItCannotBeEdited) {
  auto screen = openSolution(0);
  screen->contentText = "方案";
  for (uint8_t red : {10, 90}) ASSERT_TRUE(screen->saveTmpImage(jpeg(red), 0));
  screen->tableView()->reloadData();
  // Of two staged pictures the second upload is refused, and the retry is then cancelled, so only
  // the first counts as uploaded.
  failUploadAt = 1;
  submitThroughPassword("新增");
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  ASSERT_EQ(screen->uploadImagesArray.size(), 1u);

  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("图片1")));
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "已上传图片不可进行编辑");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定"}));
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  // Confirming the notice opens no action sheet, and no picture is removed.
  EXPECT_FALSE(driver.currentAlert()) << "no sheet follows";
  EXPECT_EQ(screen->imagesArray.size(), 2u);

  // A picture not yet uploaded can still go.
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("图片2")));
  alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_NE(std::find(alert->buttons.begin(), alert->buttons.end(), "删除"), alert->buttons.end());
}

}  // namespace
