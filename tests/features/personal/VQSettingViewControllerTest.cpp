// The settings: the font scale written and read back by the theme, the cache size and its clearing,
// the logout that ends the session only after the server's success, and the fingerprint switch.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/login/VQLoginHooks.h"
#include "core/store/VQKeychainHelper.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQSettingCache.h"
#include "features/personal/VQSettingFontViewController.h"
#include "features/personal/VQSettingShortVideoViewController.h"
#include "features/personal/VQSettingViewController.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UserDefaults.h"
#include "platform/services/Biometrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "tests/features/personal/BusyWorkers.h"
#include "tests/features/personal/MeScreensFixture.h"
#include "tests/support/DrawnPixels.h"

namespace {

using Page = VQSettingViewController;

class SettingViewControllerTest : public me_test::MeScreensTest {
 protected:
  std::shared_ptr<Page> openPage() { return open<Page>(Page::kStoryboard, Page::kIdentifier); }
  std::string detailOf(Page& page, size_t section, size_t row) {
    auto cell = page.tableView->cellForRowAtIndexPath({section, row});
    return cell ? cell->detailTextLabel().text() : "<no row>";
  }
  static void writeFile(const std::filesystem::path& path, size_t bytes) {
    base::FileSystem::createDirectories(path.parent_path());
    ASSERT_TRUE(base::FileSystem::writeAtomically(path, std::string(bytes, 'x')));
  }
};

}  // namespace

// Each step stores its scale and the previews take it at once; the theme's fonts stay fixed.
TEST_F(SettingViewControllerTest, AFontStepIsStoredAndThePreviewsFollowIt) {
  auto settings = openPage();
  auto font = ui::Storyboard::instantiateAs<VQSettingFontViewController>(VQSettingFontViewController::kStoryboard,
                                                                         VQSettingFontViewController::kIdentifier);
  int reloads = 0;
  font->setFontScaleBlock = [&] { ++reloads; };
  push(font);
  EXPECT_EQ(font->sliderControl->value(), 1);  // nothing stored: "标准"
  EXPECT_EQ(font->displayLabel->font().pointSize(), 17);

  struct Step {
    int64_t index;
    float scale;
    const char* title;
  };
  for (const Step& step : {Step{3, 1.3f, "特大"}, Step{0, 0.85f, "小"}, Step{2, 1.15f, "大"}}) {
    SCOPED_TRACE(step.title);
    font->sliderControl->setValue(step.index);
    EXPECT_EQ(base::UserDefaults::standard().floatForKey(VQUserDefaultsKeys::kSystemFontSizeScale), step.scale);
    EXPECT_EQ(VQSettingFontViewController::getFontScaleDescription(), step.title);
    EXPECT_FLOAT_EQ(font->displayLabel->font().pointSize(), 17.0f * step.scale);
    EXPECT_FLOAT_EQ(font->contentLabel->font().pointSize(), 15.0f * step.scale);
    EXPECT_EQ(VQFont::titleFont(), gfx::Font::systemFont(17));  // the theme's fonts stay fixed
    EXPECT_EQ(VQFont::describeFont(), gfx::Font::systemFont(15));
  }
  EXPECT_EQ(reloads, 3);
}

TEST_F(SettingViewControllerTest, TheAutoplayChoiceIsStoredAndShownOnReturn) {
  auto settings = openPage();
  EXPECT_EQ(detailOf(*settings, 1, 1), "仅 Wi-Fi");
  driver.tap("视频自动播放");
  settle();
  auto video = top<VQSettingShortVideoViewController>();
  ASSERT_TRUE(video);
  driver.tap("关闭");
  settle();
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kShortVideoAutoplay), 3);
  navigation->popViewController(false);
  settle();
  EXPECT_EQ(detailOf(*settings, 1, 1), "关闭");
}

// The size is that of Caches and tmp together, every entry counted, the subfolder with the size the
// file system gives it; "清除" empties both and keeps the folders and the rest of the sandbox;
// "取消" touches nothing.
TEST_F(SettingViewControllerTest, TheCacheRowShowsTheRealSizeAndClearingEmptiesIt) {
  writeFile(base::Device::caches() / "ZFCache" / "a.pdf", 1'500'000);
  writeFile(base::Device::caches() / "favicon.jpg", 250'000);
  writeFile(base::Device::tmp() / "upload.tmp", 10'000);
  writeFile(base::Device::documents() / "keep.db", 3'000'000);
  struct stat folder {};
  ASSERT_EQ(::lstat((base::Device::caches() / "ZFCache").c_str(), &folder), 0);
  ASSERT_GT(folder.st_size, 0);
  EXPECT_FLOAT_EQ(VQSettingCache::getCacheSize(),
                  static_cast<float>(static_cast<double>(1'760'000 + folder.st_size) / 1'000'000));
  auto settings = openPage();
  EXPECT_EQ(detailOf(*settings, 2, 0), "1.76M");

  driver.tap("清理缓存");
  settle();
  ASSERT_TRUE(driver.currentAlert());
  EXPECT_EQ(driver.currentAlert()->title, "确定清除缓存吗？");
  driver.answerAlert("取消");
  settle();
  EXPECT_EQ(detailOf(*settings, 2, 0), "1.76M");

  driver.tap("清理缓存");
  settle();
  driver.answerAlert("清除");
  settle();
  EXPECT_EQ(detailOf(*settings, 2, 0), "0.00M");
  EXPECT_TRUE(std::filesystem::is_directory(base::Device::caches()));
  EXPECT_TRUE(std::filesystem::is_directory(base::Device::tmp()));
  EXPECT_FALSE(std::filesystem::exists(base::Device::caches() / "ZFCache"));
  EXPECT_TRUE(std::filesystem::exists(base::Device::documents() / "keep.db"));
}

// The walk and the clearing run off the main thread: the screen is there at once, the figure comes
// when the walk is done, and the files go only when the clearing has run.
TEST_F(SettingViewControllerTest, TheCacheIsMeasuredAndClearedOffTheMainThread) {
  writeFile(base::Device::caches() / "ZFCache" / "a.pdf", 2'500'000);
  auto settings = ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier);
  ASSERT_TRUE(settings);
  {
    BusyWorkers busy;
    place(settings);
    testing::Driver::layout();
    EXPECT_TRUE(driver.hasText("清理缓存"));
    EXPECT_EQ(detailOf(*settings, 2, 0), "");
  }
  settle();
  EXPECT_EQ(detailOf(*settings, 2, 0), "2.50M");

  driver.tap("清理缓存");
  settle();
  {
    BusyWorkers busy;
    ASSERT_TRUE(driver.answerAlert("清除"));
    testing::Driver::pump();
    EXPECT_TRUE(std::filesystem::exists(base::Device::caches() / "ZFCache" / "a.pdf"));
    EXPECT_EQ(detailOf(*settings, 2, 0), "2.50M");
  }
  settle();
  EXPECT_FALSE(std::filesystem::exists(base::Device::caches() / "ZFCache"));
  EXPECT_EQ(detailOf(*settings, 2, 0), "0.00M");
}

// A refused or failed logout keeps the session; a success ends it and goes to the login screen, and
// the keychain and the settings stay.
TEST_F(SettingViewControllerTest, LogoutEndsTheSessionOnlyAfterTheServersSuccess) {
  int toLogin = 0;
  VQLoginHooks::shared().pushLoginViewController = [&] { ++toLogin; };
  VQKeychainHelper::defaultAccount().setUsername("demo");
  VQKeychainHelper::defaultAccount().setPassword("demo1234");
  base::UserDefaults::standard().setFloat(1.15f, VQUserDefaultsKeys::kSystemFontSizeScale);
  auto settings = openPage();

  answer(Page::kLogoutPath, {{"code", 500}, {"msg", "退出失败"}});
  driver.tap(Page::kLogoutTitle);
  settle();
  EXPECT_EQ(lastForm(Page::kLogoutPath, "token"), "t0k");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "退出失败");
  EXPECT_EQ(VQUserHelper::sharedInstance().token(), "t0k");
  EXPECT_EQ(toLogin, 0);

  server.reply(api(Page::kLogoutPath), testing_support::Reply::text("<html>busy</html>", "text/html", 503));
  driver.tap(Page::kLogoutTitle);
  settle();
  EXPECT_EQ(VQUserHelper::sharedInstance().token(), "t0k");
  EXPECT_EQ(toLogin, 0);

  answer(Page::kLogoutPath, {{"code", 200}, {"msg", "退出成功"}});
  driver.tap(Page::kLogoutTitle);
  settle();
  EXPECT_EQ(toLogin, 1);
  EXPECT_EQ(VQUserHelper::sharedInstance().token().value_or("x"), "");
  EXPECT_EQ(VQKeychainHelper::defaultAccount().password(), "demo1234");
  EXPECT_EQ(base::UserDefaults::standard().floatForKey(VQUserDefaultsKeys::kSystemFontSizeScale), 1.15f);
}

// The logout answered after the user went back from the settings: the server ended the session, so
// the app ends it too and shows the login screen.
TEST_F(SettingViewControllerTest, ALogoutAnsweredAfterLeavingTheSettingsStillEndsTheSession) {
  int toLogin = 0;
  VQLoginHooks::shared().pushLoginViewController = [&] { ++toLogin; };
  show(std::make_shared<ui::ViewController>());
  std::weak_ptr<Page> weak;
  {
    auto settings = push(ui::Storyboard::instantiateAs<Page>(Page::kStoryboard, Page::kIdentifier));
    weak = settings;
    hold(Page::kLogoutPath, {{"code", 200}, {"msg", "退出成功"}});
    driver.tap(Page::kLogoutTitle);
    ASSERT_TRUE(waitForRequests(Page::kLogoutPath, 1));
    navigation->popViewController(false);
  }
  ASSERT_TRUE(answerHeldOnceGone(weak));
  EXPECT_EQ(toLogin, 1);
  EXPECT_EQ(VQUserHelper::sharedInstance().token().value_or(""), "");
}

TEST_F(SettingViewControllerTest, WithoutBiometricsTheSwitchSpringsBackAndExplains) {
  base::UserDefaults::standard().setInteger(VQTouchIDChoice::kUse, VQUserDefaultsKeys::kUseTouchID);
  services::Biometrics::shared().setAvailable(false);
  auto settings = openPage();
  auto toggle = driver.findOf<ui::Switch>();
  ASSERT_TRUE(toggle);
  EXPECT_FALSE(toggle->isOn());  // 1 stored, but no sensor
  driver.tap(toggle);
  settle();
  EXPECT_FALSE(toggle->isOn());
  ASSERT_TRUE(settings->touchIDSettingView());
  EXPECT_TRUE(settings->touchIDSettingView()->superview());
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID), VQTouchIDChoice::kUse);
  driver.tap(VQTouchIDSettingView::kDoneTitle);
  settle();
  EXPECT_FALSE(settings->touchIDSettingView());

  services::Biometrics::shared().setAvailable(true);
  settings->tableView->reloadData();
  settle();
  toggle = driver.findOf<ui::Switch>();
  EXPECT_TRUE(toggle->isOn());
  driver.tap(toggle);
  settle();
  EXPECT_EQ(base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID), VQTouchIDChoice::kDoNotUse);
}

// The hairline font-size row draws nothing over its neighbours: no arrow hangs into the row below.
TEST_F(SettingViewControllerTest, TheHairlineFontRowShowsNoArrow) {
  auto page = openPage();
  auto& table = *page->tableView;
  const auto picture = drawn::picture(table);
  gfx::Rect hairline = table.rectForRowAtIndexPath({1, 0});
  hairline.origin.y -= table.bounds().y();
  ASSERT_LT(hairline.height(), 1);
  const gfx::Rect belowRight{300, hairline.maxY(), table.bounds().width() - 300, 6};
  EXPECT_EQ(drawn::count(*picture, belowRight, [](gfx::Pixel p) { return p.a > 128 && p.r < 235; }), 0u);
  EXPECT_FALSE(table.cellForRowAtIndexPath({1, 0})->accessoryView());
}
