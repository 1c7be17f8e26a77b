// The profile: each modify request and what it sends, the current user changed only after a 200,
// the chooser that has nothing chosen, the date in the picker's zone, and the two picture uploads.
#include <gtest/gtest.h>

#include <tuple>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "features/personal/VQInfoEditTableViewController.h"
#include "features/personal/VQProfileUpload.h"
#include "features/personal/VQSelectItemTableViewController.h"
#include "features/personal/VQUserInfoEditViewController.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TimeZone.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/services/Camera.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "tests/features/personal/MeScreensFixture.h"
#include "tests/support/BundledDemo.h"
#include "tests/support/DrawnPixels.h"

namespace {

using Page = VQUserInfoEditViewController;

class UserInfoEditTest : public me_test::MeScreensTest {
 protected:
  std::shared_ptr<Page> openPage() { return open<Page>(Page::kStoryboard, Page::kIdentifier); }
  std::shared_ptr<VQInfoEditTableViewController> openEditor(Page& page, const std::string& row) {
    // The rows below the screen's edge come up first.
    if (auto view = driver.findByText(row); !view || !testing::Driver::isVisible(*view)) {
      driver.scrollBy(*page.tableView, 400);
      settle();
    }
    EXPECT_TRUE(driver.tap(row));
    settle();
    return top<VQInfoEditTableViewController>();
  }
  void save() {
    driver.tap("保存");
    settle();
  }
  // The camera, opened for the picture's row ("头像" or "证件照") as a person opens it: the row, then
  // "拍照" in its sheet.
  std::shared_ptr<services::ImagePickerController> openCamera(Page& page, const std::string& row) {
    services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
    if (auto view = driver.findByText(row); !view || !testing::Driver::isVisible(*view)) {
      driver.scrollBy(*page.tableView, 400);
      settle();
    }
    EXPECT_TRUE(driver.tap(row)) << row;
    settle();
    EXPECT_TRUE(driver.answerAlert("拍照"));
    settle();
    // The picker comes up over the navigation controller the page is in.
    auto shown = page.presentedViewController() ? page.presentedViewController() : navigation->presentedViewController();
    auto camera = std::dynamic_pointer_cast<services::ImagePickerController>(shown);
    EXPECT_TRUE(camera);
    return camera;
  }
  // A shot for the row: the avatar goes up as it is taken; the ID photo first comes up in the crop
  // screen, whose "确定" hands it on. Returns with the upload under way.
  void takePicture(Page& page, int64_t type, const gfx::ImagePtr& shot) {
    auto camera = openCamera(page, type == 1 ? "头像" : "证件照");
    ASSERT_TRUE(camera);
    ASSERT_TRUE(camera->takePhoto(shot));
    if (type == 2) {
      ASSERT_TRUE(testing::Driver::stopMoving());
      ASSERT_TRUE(driver.tap("确定"));
    }
  }
  static gfx::ImagePtr picture(double width, double height) {
    gfx::Graphics::beginImageContext({width, height}, true, 1);
    gfx::Graphics::currentContext()->setFillColor(gfx::Color::rgb255(200, 40, 40));
    gfx::Graphics::currentContext()->fillRect({0, 0, width, height});
    auto image = gfx::Graphics::imageFromCurrentImageContext();
    gfx::Graphics::endImageContext();
    return image;
  }
};

}  // namespace

// Each editor type posts its own path and parameter; the record changes only after the 200.
TEST_F(UserInfoEditTest, EachEditorPostsItsFieldAndTheRecordChangesOnlyAfterSuccess) {
  struct Case {
    const char* row;
    const char* path;
    const char* parameter;
    std::optional<std::string> VQUserModel::*member;
  };
  auto page = openPage();
  for (const Case& c : {Case{"姓名", "User/ModifyRealName", "name", &VQUserModel::userName},
                        Case{"用户名", "User/ModifyUserName", "username", &VQUserModel::account},
                        Case{"身份证号", "User/ModifyIdcard", "idcard", &VQUserModel::idcard},
                        Case{"邮箱", "User/ModifyEmail", "email", &VQUserModel::email},
                        Case{"办公电话", "User/ModifyOfficephone", "office_phone", &VQUserModel::officePhone},
                        Case{"传真号", "User/ModifyFax", "fax", &VQUserModel::fax}}) {
    SCOPED_TRACE(c.row);
    const auto before = user().*c.member;
    answer(c.path, {{"code", 400}, {"msg", "格式不正确"}});
    auto editor = openEditor(*page, c.row);
    ASSERT_TRUE(editor);
    driver.clearText();
    driver.typeText("新值12");
    save();
    EXPECT_EQ(lastForm(c.path, c.parameter), "新值12");
    EXPECT_EQ(lastForm(c.path, "token"), "t0k");
    EXPECT_EQ(VQProgressHUD::lastMessage(), "格式不正确");
    EXPECT_EQ(user().*c.member, before);
    EXPECT_EQ(top<VQInfoEditTableViewController>(), editor);

    answer(c.path, {{"code", 200}, {"msg", "ok"}});
    save();
    EXPECT_EQ(user().*c.member, "新值12");
    EXPECT_EQ(top<Page>(), page);
    EXPECT_TRUE(driver.hasText("新值12"));
  }
}

// The user saves and goes back past the profile before the server answers: the server took the
// change, so the user's record takes it too (the me page shows it), for a field, a choice and a picture.
TEST_F(UserInfoEditTest, ChangesAnsweredAfterTheScreensWereLeftStillReachTheUsersRecord) {
  const auto root = show(std::make_shared<ui::ViewController>());
  // Back to the root while the answer is still held.
  const auto leaveAll = [&] {
    navigation->popToRootViewController(false);
    ASSERT_TRUE(testing::Driver::stopMoving());
    testing::Driver::pump();
    ASSERT_EQ(navigation->topViewController(), root);
  };
  {
    auto page = push(ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier));
    hold("User/ModifyRealName", {{"code", 200}, {"msg", "ok"}});
    ASSERT_TRUE(openEditor(*page, "姓名"));
    driver.clearText();
    driver.typeText("后来的名字");
    driver.tap("保存");
    ASSERT_TRUE(waitForRequests("User/ModifyRealName", 1));
  }
  leaveAll();
  releaseHeld();
  settle();
  EXPECT_EQ(user().userName, "后来的名字");
  EXPECT_EQ(navigation->topViewController(), root);

  {
    auto page = push(ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier));
    hold("User/ModifySex", {{"code", 200}, {"msg", "ok"}});
    ASSERT_TRUE(driver.tap("性别"));
    settle();
    ASSERT_TRUE(driver.tap("女"));
    driver.tap("保存");
    ASSERT_TRUE(waitForRequests("User/ModifySex", 1));
  }
  leaveAll();
  releaseHeld();
  settle();
  EXPECT_EQ(user().gender, "女");

  {
    auto page = push(ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier));
    server.reply("/mobiletools/UploadFavicon",
                 testing_support::Reply::json({{"code", 200}, {"data", {{"value", "/uploads/a.jpg"}}}}));
    hold("User/ModifyFavicon", {{"code", 200}, {"data", "http://pictures.example/a.jpg"}});
    takePicture(*page, 1, picture(600, 300));
    ASSERT_TRUE(waitForRequests("User/ModifyFavicon", 1));
  }
  leaveAll();
  releaseHeld();
  settle();
  EXPECT_EQ(user().userAvatar, "http://pictures.example/a.jpg");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "上传头像成功");
}

// A second "保存" while the first save is answered sends nothing: the one answer closes the editor
// (and the chooser) alone, and the profile under it stays.
TEST_F(UserInfoEditTest, ASecondSaveWhileTheFirstIsAnsweredSendsNothingAndClosesOnlyTheEditor) {
  show(std::make_shared<ui::ViewController>());
  auto page = push(ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier));
  ASSERT_TRUE(page);
  for (const auto& [row, path] : {std::pair{"姓名", "User/ModifyRealName"}, std::pair{"性别", "User/ModifySex"}}) {
    SCOPED_TRACE(row);
    hold(path, {{"code", 200}, {"msg", "ok"}});
    ASSERT_TRUE(driver.tap(row));
    settle();
    ASSERT_NE(top<Page>(), page);
    if (std::string(row) == "性别") {
      ASSERT_TRUE(driver.tap("女"));
    }
    ASSERT_TRUE(driver.tap("保存"));
    ASSERT_TRUE(waitForRequests(path, 1));
    driver.tap("保存");
    releaseHeld();
    settle();
    EXPECT_EQ(requestCount(path), 1u);
    EXPECT_EQ(top<Page>(), page);
  }
}

// The date text is written in the picker's zone, whatever the device's: the day sent is the day shown.
TEST_F(UserInfoEditTest, TheDateTextIsTheDayThePickerShows) {
  base::TimeZone::setCurrent(*base::TimeZone::named("America/Los_Angeles"));
  auto page = openPage();
  auto editor = openEditor(*page, "出生年月");
  ASSERT_TRUE(editor && editor->datePicker);
  // 2015-12-30 16:30 UTC is 31 December in the picker's zone (and the 30th in Los Angeles).
  editor->datePicker->pickDate(base::Date::fromTimeIntervalSince1970(1451493000));
  EXPECT_EQ(editor->textField->text(), "2015-12-31");
  answer("User/ModifyBirthday", {{"code", 200}});
  save();
  EXPECT_EQ(lastForm("User/ModifyBirthday", "birthday"), "2015-12-31");
  EXPECT_EQ(user().birth, "2015-12-31");
  base::TimeZone::resetCurrent();
}

// A drag on the editor puts away what the field was typed with: the keyboard or the date wheel.
TEST_F(UserInfoEditTest, DraggingTheEditorPutsTheKeyboardAway) {
  auto page = openPage();
  for (const char* row : {"姓名", "办公电话", "出生年月"}) {
    SCOPED_TRACE(row);
    auto editor = openEditor(*page, row);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->textField->isFirstResponder());
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    driver.drag(*editor->tableView, 0, 60);
    settle();
    EXPECT_FALSE(editor->textField->isFirstResponder());
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    driver.tap("取消");
    settle();
  }
}

TEST_F(UserInfoEditTest, ChoosingFemaleSendsTwoAndShowsTheName) {
  auto page = openPage();
  driver.tap("性别");
  settle();
  ASSERT_TRUE(top<VQSelectItemTableViewController>());
  answer("User/ModifySex", {{"code", 200}});
  driver.tap("女");
  settle();
  save();
  EXPECT_EQ(lastForm("User/ModifySex", "sex"), "2");
  EXPECT_EQ(user().gender, "女");
  EXPECT_TRUE(driver.hasText("女"));
}

// No ethnicity matches the current value and none was tapped: saving sends nothing and says so.
TEST_F(UserInfoEditTest, SavingWithNothingChosenSendsNothingAndSaysWhatIsMissing) {
  auto current = user();
  current.nation = "未知";
  VQUserHelper::sharedInstance().setCurrentUser(current);
  answer("User/NationList", {{"code", 200}, {"data", {{{"id", "1"}, {"name", "汉族"}}, {{"id", "3"}, {"name", "回族"}}}}});
  auto page = openPage();
  driver.tap("民族");
  settle();
  auto chooser = top<VQSelectItemTableViewController>();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->dataArray.size(), 2u);
  EXPECT_EQ(chooser->currentSelectedIndex, -1);
  save();
  EXPECT_EQ(requestCount("User/ModifyNation"), 0u);
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请选择民族");
  EXPECT_EQ(top<VQSelectItemTableViewController>(), chooser);

  answer("User/ModifyNation", {{"code", 200}});
  driver.tap("回族");
  settle();
  save();
  EXPECT_EQ(lastForm("User/ModifyNation", "nation"), "3");
  EXPECT_EQ(user().nation, "回族");
}

// Both pictures: staged under their names in Caches, sent as a real multipart file part, then set on
// the user with the server's reference; the record takes the address only from the follow-up's 200.
TEST_F(UserInfoEditTest, PicturesAreStagedUploadedAndThenSetOnTheUser) {
  struct Case {
    int64_t type;
    const char* upload;
    const char* modify;
    const char* parameter;
    const char* file;
    std::optional<std::string> VQUserModel::*member;
  };
  auto page = openPage();
  for (const Case& c : {Case{1, "/mobiletools/UploadFavicon", "User/ModifyFavicon", "file", "favicon.jpg", &VQUserModel::userAvatar},
                        Case{2, "/Mobiletools/UploadOfficialFavicon", "User/ModifyOfficialFavicon", "favicon_id", "idPhoto.jpg",
                             &VQUserModel::idPhoto}}) {
    SCOPED_TRACE(c.file);
    server.reply(c.upload, testing_support::Reply::json({{"code", 200}, {"data", {{"value", "/uploads/x.jpg"}}}}));
    answer(c.modify, {{"code", 500}, {"msg", "设置失败"}});
    takePicture(*page, c.type, picture(600, 300));
    settle();
    const auto uploads = server.requestsTo(c.upload);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads.back().method, "POST");
    EXPECT_EQ(uploads.back().queryValue("token"), "t0k");
    ASSERT_EQ(uploads.back().parts.size(), 1u);
    EXPECT_EQ(uploads.back().parts[0].name, "file");
    EXPECT_EQ(uploads.back().parts[0].filename, c.file);
    auto staged = base::FileSystem::readBytes(base::Device::caches() / c.file);
    ASSERT_TRUE(staged);
    EXPECT_EQ(uploads.back().parts[0].content, *staged);
    EXPECT_TRUE(gfx::Image::decode(std::span(reinterpret_cast<const uint8_t*>(staged->data()), staged->size()), 1));
    EXPECT_EQ(lastForm(c.modify, c.parameter), "/uploads/x.jpg");
    EXPECT_FALSE(user().*c.member);

    answer(c.modify, {{"code", 200}, {"data", "http://pictures.example/x.jpg"}});
    takePicture(*page, c.type, picture(600, 300));
    settle();
    EXPECT_EQ(user().*c.member, "http://pictures.example/x.jpg");
  }
  // The avatar is redrawn on a 400 × 400 canvas.
  EXPECT_EQ(VQProfileUpload::fittedAvatar(picture(600, 300))->size(), (gfx::Size{400, 400}));
}

// Against the demo server both pictures go up by the paths the app sends (the ID photo's with a
// capital M) and come back as the user's, in the client's record and in the server's.
TEST_F(UserInfoEditTest, BothPicturesGoUpToTheDemoServerAndBecomeTheUsers) {
  testing_support::DemoServer demo{testing_support::bundledDemoOptions()};
  ASSERT_TRUE(testing_support::signInToDemo(demo));
  auto page = openPage();
  for (const auto& [type, success, member] :
       {std::tuple{int64_t{1}, "上传头像成功", &VQUserModel::userAvatar},
        std::tuple{int64_t{2}, "上传证件照成功", &VQUserModel::idPhoto}}) {
    SCOPED_TRACE(success);
    takePicture(*page, type, picture(500, 700));
    settle();
    EXPECT_EQ(VQProgressHUD::lastMessage(), success);
    const std::string address = (user().*member).value_or("");
    ASSERT_EQ(address.rfind(demo.url() + "/uploads/", 0), 0u) << address;
  }
  // The server keeps them in the user's record, which the next sign-in reads.
  const auto record = demo.state().userForToken(VQUserHelper::sharedInstance().token().value_or(""));
  ASSERT_TRUE(record);
  EXPECT_EQ(base::stringValue((*record)["user"], "favicon"), user().userAvatar.value_or("?"));
  EXPECT_EQ(base::stringValue((*record)["user"], "official_favicon"), user().idPhoto.value_or("?"));
}

// The avatar is written to "favicon.jpg" in the caches as a JPEG of its 400 × 400 canvas, over the file
// an earlier upload left, and that file is what goes up, under a spinner that keeps touches off the
// screen. A failed upload leaves the file written for it, over the earlier one.
TEST_F(UserInfoEditTest, TheAvatarIsWrittenAsAJpegOfItsCanvasAndSentAsWritten) {
  auto page = openPage();
  const auto staged = base::Device::caches() / "favicon.jpg";
  ASSERT_TRUE(base::FileSystem::writeAtomically(staged, "the file of an earlier upload"));
  // The upload waits on the server until released.
  server.on("/mobiletools/UploadFavicon", [this](const testing_support::RecordedRequest&) {
    std::unique_lock lock(heldMutex_);
    heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
    return testing_support::Reply::json({{"code", 200}, {"data", {{"value", "/uploads/a.jpg"}}}});
  });
  answer("User/ModifyFavicon", {{"code", 200}, {"data", "http://pictures.example/a.jpg"}});
  // The file as a picture: none when it is not a JPEG that decodes.
  const auto written = [&]() -> gfx::ImagePtr {
    const auto bytes = base::FileSystem::readBytes(staged);
    if (!bytes) return nullptr;
    const std::span data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (gfx::Image::sniffFormat(data) != gfx::ImageFormat::Jpeg) return nullptr;
    return gfx::Image::decode(data, 1);
  };
  const auto red = drawn::near(gfx::Color::rgb255(200, 40, 40), 30);

  takePicture(*page, 1, picture(600, 300));  // a wide picture
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return server.requestsTo("/mobiletools/UploadFavicon").size() == 1; }));
  testing::Driver::pump();
  EXPECT_TRUE(VQProgressHUD::isVisible());
  EXPECT_EQ(VQProgressOverlay::shared().kind(), VQProgressOverlay::Kind::Spinner);
  EXPECT_EQ(VQProgressOverlay::shared().maskType(), VQProgressOverlay::MaskTypeClear);
  EXPECT_FALSE(driver.tap("姓名")) << "a touch reached the screen under the spinner";
  auto avatar = written();
  ASSERT_TRUE(avatar) << "no JPEG in the caches";
  EXPECT_EQ(avatar->pixelWidth(), 400);
  EXPECT_EQ(avatar->pixelHeight(), 400);
  EXPECT_TRUE(red(avatar->pixelAt(200, 200))) << "the picture is not in the middle of its canvas";
  const auto sent = server.requestsTo("/mobiletools/UploadFavicon");
  ASSERT_EQ(sent[0].parts.size(), 1u);
  EXPECT_EQ(sent[0].parts[0].content, base::FileSystem::readBytes(staged));

  releaseHeld();
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "上传头像成功");
  EXPECT_EQ(user().userAvatar, "http://pictures.example/a.jpg");

  server.reply("/mobiletools/UploadFavicon", testing_support::Reply::json({{"code", 413}, {"msg", "文件过大"}}));
  takePicture(*page, 1, gfx::Image::filled(300, 600, gfx::Color::rgb255(40, 160, 60)));  // another picture
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "文件过大");
  avatar = written();
  ASSERT_TRUE(avatar) << "the failed upload's file is gone";
  EXPECT_EQ(avatar->pixelWidth(), 400);
  EXPECT_TRUE(drawn::near(gfx::Color::rgb255(40, 160, 60), 30)(avatar->pixelAt(200, 200)))
      << "the file is not the picture of the failed upload";
  EXPECT_EQ(server.requestsTo("/mobiletools/UploadFavicon").back().parts[0].content, base::FileSystem::readBytes(staged));
  EXPECT_EQ(user().userAvatar, "http://pictures.example/a.jpg");
}

// A refused upload sets nothing and makes no follow-up request.
TEST_F(UserInfoEditTest, ARefusedOrMalformedUploadChangesNothing) {
  auto page = openPage();
  for (const base::Value& reply : {base::Value{{"code", 413}, {"msg", "文件过大"}},
                                   base::Value{{"code", 200}, {"data", {{"value", 5}}}},
                                   base::Value{{"code", 200}}}) {
    server.reply("/mobiletools/UploadFavicon", testing_support::Reply::json(reply));
    takePicture(*page, 1, picture(100, 100));
    settle();
  }
  EXPECT_EQ(requestCount("User/ModifyFavicon"), 0u);
  EXPECT_FALSE(user().userAvatar);
}

// The ID photo stays inside its 50-point row, a 5 : 7 portrait; the avatar inside its 75-point row.
TEST_F(UserInfoEditTest, BothPicturesLieWithinTheirRows) {
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  auto record = VQUserHelper::sharedInstance().currentUser();
  record->idPhoto = drawn::servePicture(server, "/id.png", green);
  record->userAvatar = record->idPhoto;
  VQUserHelper::sharedInstance().setCurrentUser(record);
  auto page = openPage();
  auto& table = *page->tableView;
  const auto picture = drawn::picture(table);
  const double top = table.bounds().y();
  for (const ui::IndexPath row : {ui::IndexPath{0, 0}, ui::IndexPath{1, 8}}) {
    SCOPED_TRACE(row.section);
    gfx::Rect inRow = table.rectForRowAtIndexPath(row);
    inRow.origin.y -= top;
    const size_t inside = drawn::count(*picture, inRow, drawn::near(green));
    EXPECT_GT(inside, 0u);
    // The ten points above and below: the neighbouring row or section header.
    EXPECT_EQ(drawn::count(*picture, {0, inRow.minY() - 10, inRow.width(), 10}, drawn::near(green)) +
                  drawn::count(*picture, {0, inRow.maxY(), inRow.width(), 10}, drawn::near(green)),
              0u)
        << "the picture runs out of its row";
  }
  auto photo = std::dynamic_pointer_cast<VQRight57ImageTableViewCell>(table.cellForRowAtIndexPath({1, 8}));
  ASSERT_TRUE(photo);
  const gfx::Size size = photo->rightImageView.lock()->frame().size;
  EXPECT_DOUBLE_EQ(size.width / size.height, 5.0 / 7.0);
}

// The editor's text (or, with none, its placeholder) starts inside the white row, clear of the
// screen's left edge, as the profile's rows do.
TEST_F(UserInfoEditTest, TheEditorsTextStandsClearOfTheLeftEdge) {
  auto page = openPage();
  for (const char* row : {"姓名", "身份证号"}) {
    SCOPED_TRACE(row);
    auto editor = openEditor(*page, row);
    ASSERT_TRUE(editor);
    const gfx::Rect field = editor->textField->convertRect(editor->textField->bounds(), editor->view().get());
    const auto picture = drawn::picture(*editor->view());
    const auto ink = [](gfx::Pixel p) { return p.a > 128 && p.r + p.g + p.b < 3 * 235; };
    EXPECT_GT(drawn::count(*picture, {12, field.minY(), field.width() - 12, field.height()}, ink), 0u)
        << "the field shows its text or placeholder";
    EXPECT_EQ(drawn::count(*picture, {0, field.minY(), 12, field.height()}, ink), 0u)
        << "text drawn against the screen's edge";
    driver.tap("取消");
    settle();
  }
}
