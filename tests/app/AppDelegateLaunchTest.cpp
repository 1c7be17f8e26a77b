// Start-up: the launch order's effects, the migration before the first screen, and the window root
// chosen when the launch screen finishes.
#include "tests/app/AppTestSupport.h"

#include <algorithm>
#include <filesystem>

#include "core/login/VQFingerprintLoginViewController.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/services/Analytics.h"
#include "platform/services/Biometrics.h"
#include "platform/services/HotPatch.h"
#include "platform/services/MapService.h"
#include "platform/services/NetworkActivityIndicatorManager.h"
#include "platform/services/Push.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SpeechService.h"
#include "platform/testing/Wait.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Renderer.h"

#include <set>

using app_test::AppTest;
using State = AppDelegate::RootState;
using testing_support::Reply;

namespace {

// The default database as a version-0 app left it: rows without comment counts or branch labels.
void seedVersionZeroDatabase() {
  using db::Property;
  using db::PropertyType;
  auto schema = std::make_shared<const db::ObjectSchema>(
      "VQNewsCellRealm",
      std::vector<Property>{{"newsID", PropertyType::Text, true},
                            {"cover", PropertyType::Text, true},
                            {"title", PropertyType::Text, true},
                            {"date", PropertyType::Text, true},
                            {"origin", PropertyType::Text, true},
                            {"url", PropertyType::Text, true},
                            {"isRead", PropertyType::Bool},
                            {"isTop", PropertyType::Bool},
                            {"checkStatus", PropertyType::Text, true},
                            {"type", PropertyType::Int}},
      "newsID");
  db::Configuration configuration;
  configuration.path = db::Configuration::defaultPath();
  configuration.schemaVersion = 0;
  configuration.objectClasses = {schema};
  auto store = db::ObjectStore::open(configuration);
  store->transactionWithBlock([&] {
    for (const char* id : {"n1", "n2"}) {
      db::Object row(schema);
      row.set("newsID", std::string(id));
      row.set("isRead", true);
      store->add(row);
    }
  });
}

// Which of the named bundle pictures the window draws.
std::set<std::string> picturesDrawn(ui::Window& window, const std::vector<std::string>& names) {
  window.layoutIfNeeded();
  gfx::RecordingContext context;
  ui::Renderer::drawView(context, window);
  std::set<std::string> drawn;
  for (const auto& op : context.operations(gfx::DrawOperation::Kind::DrawImage)) {
    for (const std::string& name : names) {
      if (op.image && op.image == gfx::Image::named(name)) drawn.insert(name);
    }
  }
  return drawn;
}

// The tabs' pictures as the tab bar shows them: the first tab chosen, the others not.
std::set<std::string> tabBarPictures() {
  std::set<std::string> names;
  const base::Value list = base::Bundle::main().listNamed(VQMainTabBarViewController::kTabListName);
  bool first = true;
  for (const auto& item : list) {
    names.insert(base::stringValue(item, first ? "image_s" : "image"));
    first = false;
  }
  return names;
}

std::vector<std::string> allOf(const std::set<std::string>& names, std::vector<std::string> more = {}) {
  more.insert(more.end(), names.begin(), names.end());
  return more;
}

}  // namespace

// When the countdown ends the login screen shows its pictures: the logo, the field icons and the
// unticked box; after the login the tab bar shows each tab's picture, the first tab's as chosen.
TEST_F(AppTest, TheLoginScreenAndThenTheTabsShowTheirPictures) {
  launch();
  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::Login);
  settle();
  const auto login = VQLoginViewController::bundlePictures();
  EXPECT_EQ(picturesDrawn(*delegate->window, login),
            (std::set<std::string>{"login_logo", "login_icon_account", "login_icon_password", "login_checkbox_off"}));

  passwordLogin();
  ASSERT_EQ(delegate->rootState(), State::OpenTabBar);
  settle();
  const auto tabs = tabBarPictures();
  ASSERT_EQ(tabs.size(), 5u);
  EXPECT_EQ(picturesDrawn(*delegate->window, allOf(tabs, login)), tabs);
}

// With fingerprint login the countdown leads to the tab bar, with each tab's picture, under the unlock
// window, which shows its emblem.
TEST_F(AppTest, WithFingerprintLoginTheTabsShowTheirPicturesUnderTheUnlockScreensEmblem) {
  storeCredentials("zhangsan", "secret1", VQTouchIDChoice::kUse);
  services::Biometrics::shared().setAvailable(true);
  launch();
  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::LockedTabBar);
  settle();
  ASSERT_TRUE(delegate->touchIDWindow);
  const std::string emblem = VQFingerprintLoginViewController::kEmblemImage;
  EXPECT_EQ(picturesDrawn(*delegate->touchIDWindow, {emblem}), std::set<std::string>{emblem});
  const auto tabs = tabBarPictures();
  EXPECT_EQ(picturesDrawn(*delegate->window, allOf(tabs, VQLoginViewController::bundlePictures())), tabs);
}

TEST_F(AppTest, MigrationHasRunWhenTheLaunchScreenIsShown) {
  seedVersionZeroDatabase();
  launch();

  EXPECT_EQ(delegate->rootState(), State::Launching);
  EXPECT_TRUE(delegate->window->isKeyWindow());
  const auto rows = db::ObjectStore::defaultStore()->objects<VQNewsCellRealm>();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row.numberOfComments, 0);
    EXPECT_EQ(row.branch, std::optional<std::string>(""));
    EXPECT_EQ(row.branchColor, std::optional<std::string>(""));
    EXPECT_TRUE(row.isRead) << "the migration keeps what the rows held";
  }
}

// A first launch that reads nothing still leaves the store made at the current version, empty: a
// later version migrates from it, and an older one is refused.
TEST_F(AppTest, AFirstLaunchLeavesAnEmptyStoreAtTheCurrentVersion) {
  launch();
  settle();
  ASSERT_EQ(delegate->rootState(), State::Launching);
  EXPECT_EQ(db::ObjectStore::defaultStore()->count<VQNewsCellRealm>(), 0u);
  ASSERT_TRUE(std::filesystem::exists(db::Configuration::defaultPath()));
  db::Configuration older = db::Configuration::defaultConfiguration();
  older.schemaVersion = VQRealmManager::schemaVersion() - 1;
  EXPECT_THROW(db::ObjectStore::open(older), db::StoreError);
}

// A read at once after the start, before the main loop has turned, finds the rows migrated; the
// store is the same one after the turn.
TEST_F(AppTest, AReadAtOnceAfterTheStartFindsTheRowsMigrated) {
  seedVersionZeroDatabase();
  delegate = startApplication(base::Value::object());
  const auto rows = db::ObjectStore::defaultStore()->objects<VQNewsCellRealm>();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row.numberOfComments, 0);
    EXPECT_EQ(row.branch, std::optional<std::string>(""));
  }
  base::RunLoop::main().advance(0.01);
  const auto after = db::ObjectStore::defaultStore()->objects<VQNewsCellRealm>();
  ASSERT_EQ(after.size(), 2u);
  for (const auto& row : after) {
    EXPECT_EQ(row.branchColor, std::optional<std::string>(""));
    EXPECT_TRUE(row.isRead);
  }
}

namespace {

// The segment files under the folder, by their paths inside it, in order. The start's sweep may
// remove a file while it is listed: its path is taken as it stands, never looked up again.
std::vector<std::string> segmentFiles(const std::filesystem::path& segments) {
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(segments, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_regular_file(kind)) files.push_back(it->path().lexically_relative(segments).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Writes the file, making its folders first.
bool put(const std::filesystem::path& path, std::string_view bytes) {
  return base::FileSystem::createDirectories(path.parent_path()) && base::FileSystem::writeAtomically(path, bytes);
}

}  // namespace

// A download that an earlier run of the app left part-way (the process ended) leaves its segment
// behind. The next start removes it, and only it: the bytes a pause kept and the segment of a
// download of this run stay, and both files then download whole.
TEST_F(AppTest, TheStartRemovesWhatADownloadOfAnEarlierRunLeftPartWay) {
  using services::DownloadState;
  using services::ResumableDownloadManager;
  std::string bytes(200 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  server.on("/files/plan.pdf", [bytes](const testing_support::RecordedRequest&) {
    return Reply::text(bytes, "application/octet-stream");
  });
  // The download of this run waits on the server until released.
  server.on("/files/slow.pdf", [this, bytes](const testing_support::RecordedRequest&) {
    std::unique_lock lock(heldMutex_);
    heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
    return Reply::text(bytes, "application/octet-stream");
  });
  const std::string earlier = server.url() + "/files/plan.pdf";
  const std::string current = server.url() + "/files/slow.pdf";
  const auto file = *ResumableDownloadManager::filePathForURL(earlier);
  const auto segments = ResumableDownloadManager::segmentsFolder();
  const auto listed = [&] { return segmentFiles(segments); };

  // A download of this run is under way.
  auto& manager = ResumableDownloadManager::shared();
  std::vector<DownloadState> currentStates;
  manager.download(current, nullptr, [&](DownloadState state) { currentStates.push_back(state); });
  ASSERT_TRUE(testing_support::waitUntil([&] { return listed().size() == 1; }));
  const auto running = listed();

  // What the earlier run left of plan.pdf: the first bytes, kept by a pause, and the segments of
  // the transfers that were under way when it ended (one under the same name as this run's).
  auto partial = file;
  partial += ".partial";
  ASSERT_TRUE(base::FileSystem::writeAtomically(partial, bytes.substr(0, 5000)));
  for (const char* stale : {".segment1", ".segment2"}) {
    ASSERT_TRUE(base::FileSystem::writeAtomically(segments / (file.filename().string() + stale), bytes.substr(5000, 90000)));
  }
  const auto runningName = std::filesystem::path(running.front()).filename();
  ASSERT_TRUE(put(segments / "run-earlier" / runningName, "of a transfer long gone"));

  launch();
  base::RunLoop::main().advance(0.01);  // the turn after the first screen
  ASSERT_TRUE(testing_support::waitUntil([&] { return listed() == running; })) << testing::PrintToString(listed());
  EXPECT_EQ(base::FileSystem::readBytes(partial), bytes.substr(0, 5000));

  releaseHeld();
  ASSERT_TRUE(testing_support::waitUntil([&] { return manager.runningURLs().empty(); }));
  base::RunLoop::main().pump();
  ASSERT_FALSE(currentStates.empty());
  EXPECT_EQ(currentStates.back(), DownloadState::Completed);
  EXPECT_TRUE(base::FileSystem::readBytes(*ResumableDownloadManager::filePathForURL(current)) == bytes);

  std::vector<DownloadState> earlierStates;
  manager.download(earlier, nullptr, [&](DownloadState state) { earlierStates.push_back(state); });
  ASSERT_TRUE(testing_support::waitUntil([&] { return manager.runningURLs().empty(); }));
  base::RunLoop::main().pump();
  ASSERT_FALSE(earlierStates.empty());
  EXPECT_EQ(earlierStates.back(), DownloadState::Completed);
  EXPECT_EQ(server.requestsTo("/files/plan.pdf").back().header("range"), "bytes=5000-");
  EXPECT_TRUE(base::FileSystem::readBytes(file) == bytes);
  EXPECT_EQ(listed(), std::vector<std::string>{});
  EXPECT_FALSE(base::FileSystem::exists(partial));
}

// What of the download folders is a link to a folder out of the sandbox.
enum class LinkedFolder { None, Segments, Downloads };
class AppSweepTest : public AppTest, public ::testing::WithParamInterface<LinkedFolder> {};

// The sweep removes what lies in the real segments folder, links as links: a folder or file a link
// points to, anywhere, keeps all it holds. A segments folder, or download folder, that is itself a
// link is not swept at all. The rest of Caches stays as it was.
TEST_P(AppSweepTest, TheStartSweepsOnlyARealSegmentsFolderAndNeverWhatALinkPointsTo) {
  using services::ResumableDownloadManager;
  namespace fs = std::filesystem;
  const auto outside = base::Device::root() / "outside";
  const auto folder = ResumableDownloadManager::folder();
  const auto segments = ResumableDownloadManager::segmentsFolder();
  // A folder and a file out of the sandbox, which links lead to.
  const std::vector<fs::path> outsideFiles = {outside / "kept.txt", outside / "inner" / "deep.txt",
                                              outside / "Segments" / "theirs.segment1", outside / "lone.txt"};
  for (const auto& path : outsideFiles) ASSERT_TRUE(put(path, "not the app's"));
  switch (GetParam()) {
    case LinkedFolder::None:
      ASSERT_TRUE(put(segments / "plan-0a1b.pdf.segment1", "stale"));
      ASSERT_TRUE(put(segments / "run-earlier" / "plan-0a1b.pdf.segment3", "stale"));
      fs::create_directory_symlink(outside, segments / "linked-folder");
      fs::create_symlink(outside / "lone.txt", segments / "linked-file");
      fs::create_directory_symlink(outside, segments / "run-earlier" / "linked-inside");
      break;
    case LinkedFolder::Segments:
      fs::create_directories(folder);
      fs::create_directory_symlink(outside, segments);
      break;
    case LinkedFolder::Downloads:
      fs::create_directory_symlink(outside, folder);
      break;
  }
  // What else Caches holds (a finished file and the bytes a pause kept, beside the segments).
  const std::vector<fs::path> cachesFiles = {base::Device::caches() / "other.bin", folder / "plan-0a1b.pdf",
                                             folder / "plan-0a1b.pdf.partial"};
  for (const auto& path : cachesFiles) ASSERT_TRUE(put(path, "the app's"));

  launch();
  base::RunLoop::main().advance(0.01);  // the turn after the first screen
  settle();

  for (const auto& path : outsideFiles) EXPECT_EQ(base::FileSystem::readBytes(path), "not the app's") << path;
  for (const auto& path : cachesFiles) EXPECT_EQ(base::FileSystem::readBytes(path), "the app's") << path;
  switch (GetParam()) {
    case LinkedFolder::None:
      // Stale segments and links gone; the folder itself stays.
      EXPECT_EQ(base::FileSystem::list(segments), std::vector<std::string>{});
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(segments)));
      break;
    case LinkedFolder::Segments: EXPECT_TRUE(fs::is_symlink(segments)); break;
    case LinkedFolder::Downloads: EXPECT_TRUE(fs::is_symlink(folder)); break;
  }
}

INSTANTIATE_TEST_SUITE_P(LinkedFolders, AppSweepTest,
                         ::testing::Values(LinkedFolder::None, LinkedFolder::Segments, LinkedFolder::Downloads));

TEST_F(AppTest, LaunchStartsTheOutsideServicesWithTheConfiguredKeys) {
  launch();
  const auto& settings = services::ServiceSettings::shared();
  ASSERT_TRUE(settings.problem().empty()) << settings.problem();

  const auto& hotPatch = services::HotPatch::shared();
  EXPECT_EQ(hotPatch.appKey(), settings.hotPatchAppKey);
  EXPECT_EQ(hotPatch.publicKey(), settings.hotPatchPublicKey);
  EXPECT_EQ(hotPatch.userData(), base::Value({{"AppBuildVersion", "20"}}));
  EXPECT_EQ(hotPatch.syncCount(), 1);

  EXPECT_EQ(services::MapService::startedAccessKey(), settings.mapAccessKey);
  EXPECT_EQ(services::SpeechService::shared().parameter("appid"), settings.speechAppId);
  EXPECT_FALSE(services::SpeechService::shared().logOutput());
  EXPECT_FALSE(ui::KeyboardManager::shared().enableAutoToolbar());
  EXPECT_TRUE(services::NetworkActivityIndicatorManager::shared().isEnabled());

  auto& push = services::Push::shared();
  EXPECT_EQ(push.appKey(), settings.pushAppKey);
  const auto* category = push.category("category1");
  ASSERT_TRUE(category);
  const auto actions = category->actionsForContext(services::NotificationActionContext::Default);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].identifier, "action1_identifier");
  EXPECT_EQ(actions[0].activationMode, services::NotificationActivationMode::Foreground);
  EXPECT_EQ(actions[1].identifier, "action2_identifier");
  EXPECT_EQ(actions[1].activationMode, services::NotificationActivationMode::Background);
  EXPECT_TRUE(actions[1].destructive);
  EXPECT_TRUE(actions[1].authenticationRequired);

  const auto analytics = services::Analytics::shared().startedConfiguration();
  ASSERT_TRUE(analytics);
  EXPECT_EQ(analytics->appKey, settings.analyticsAppKey);
  EXPECT_EQ(analytics->secret, settings.analyticsChannel);
}

TEST_F(AppTest, ANotificationThatLaunchedTheAppIsKeptOnlyWithAnApsEntry) {
  base::Value withoutAps = {{"notificationType", "notice"}};
  launch({{AppDelegate::kLaunchOptionsRemoteNotificationKey, withoutAps}});
  EXPECT_FALSE(VQApplicationHelper::sharedInstance().notificationCache());

  // The same process cannot launch twice; the registration step is what reads the options.
  delegate->registerNotificationWithOptions({{AppDelegate::kLaunchOptionsRemoteNotificationKey, app_test::noticePayload()}});
  EXPECT_EQ(VQApplicationHelper::sharedInstance().notificationCache(), app_test::noticePayload());
}

struct RootCase {
  const char* name;
  std::string username;
  std::string password;
  int touchIDChoice;
  bool biometricsAvailable;
  State expected;
};

TEST_F(AppTest, TheLaunchScreenLeadsToTheLockedTabBarOnlyWhenFingerprintLoginIsUsable) {
  const RootCase cases[] = {
      {"all usable", "zhangsan", "secret1", VQTouchIDChoice::kUse, true, State::LockedTabBar},
      {"empty stored password", "zhangsan", "", VQTouchIDChoice::kUse, true, State::Login},
      {"no stored user name", "", "secret1", VQTouchIDChoice::kUse, true, State::Login},
      {"Touch ID declined", "zhangsan", "secret1", VQTouchIDChoice::kDoNotUse, true, State::Login},
      {"never asked", "zhangsan", "secret1", VQTouchIDChoice::kNeverAsked, true, State::Login},
      {"no biometrics", "zhangsan", "secret1", VQTouchIDChoice::kUse, false, State::Login},
  };
  launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    storeCredentials(c.username, c.password, c.touchIDChoice);
    services::Biometrics::shared().setAvailable(c.biometricsAvailable);
    delegate->setupLaunchViewController();
    finishLaunchScreen();
    EXPECT_EQ(delegate->rootState(), c.expected);
    if (c.expected == State::LockedTabBar) {
      ASSERT_TRUE(delegate->touchIDWindow);
      EXPECT_EQ(delegate->touchIDWindow->windowLevel(), 100);
      EXPECT_TRUE(delegate->touchIDWindow->isKeyWindow());
      EXPECT_TRUE(delegate->touchIDWindow->rootViewController());
      EXPECT_EQ(refreshes, 0) << "nobody is logged in yet";
    } else {
      EXPECT_FALSE(delegate->touchIDWindow);
    }
    delegate->removeTouchIDWindow();
  }
}

TEST_F(AppTest, ASkipFinishesTheLaunchScreenOnceThoughTheCountdownRunsOutLater) {
  launch();
  auto launchScreen = std::dynamic_pointer_cast<VQLaunchViewController>(delegate->window->rootViewController());
  ASSERT_TRUE(launchScreen);
  base::RunLoop::main().advance(1);
  launchScreen->dismissButton->sendActionsForControlEvents(ui::ControlEventTouchDown);
  ASSERT_EQ(delegate->rootState(), State::Login);
  const auto loginRoot = delegate->window->rootViewController();

  launchScreen->dismissButton->sendActionsForControlEvents(ui::ControlEventTouchDown);
  base::RunLoop::main().advance(5);
  EXPECT_EQ(delegate->window->rootViewController(), loginRoot) << "the root was switched a second time";
}

TEST_F(AppTest, TheFingerprintWindowGoesWhenTheLoginScreenTakesOver) {
  launch();
  storeCredentials("zhangsan", "secret1", VQTouchIDChoice::kUse);
  delegate->setupLaunchViewController();
  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::LockedTabBar);
  std::weak_ptr<ui::Window> lockWindow = delegate->touchIDWindow;

  VQApplicationHelper::pushLoginViewController();
  EXPECT_EQ(delegate->rootState(), State::Login);
  EXPECT_TRUE(lockWindow.expired()) << "the fingerprint window is still alive";
  EXPECT_TRUE(delegate->window->isKeyWindow());
}
