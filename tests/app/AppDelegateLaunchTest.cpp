// Start-up: the launch order's effects, the migration before the first screen, and the window root
// chosen when the launch screen finishes.
#include "tests/app/AppTestSupport.h"

#include <filesystem>

#include "core/login/VQFingerprintLoginViewController.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/base/FileSystem.h"
#include "platform/db/ObjectStore.h"
#include "platform/db/StoreError.h"
#include "platform/gfx/ImagePreload.h"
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

#include <map>
#include <mutex>
#include <thread>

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

// Which threads decoded each bundle picture.
class Decodings {
 public:
  Decodings() {
    gfx::observeNamedImages([this](std::string_view name, gfx::NamedImageEvent event) {
      if (event != gfx::NamedImageEvent::Decoding) return;
      std::lock_guard lock(mutex_);
      threads_[std::string(name)].push_back(std::this_thread::get_id());
    });
  }
  ~Decodings() { gfx::observeNamedImages(nullptr); }
  // "once on a worker", "never", or what else happened.
  std::string of(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = threads_.find(name);
    if (found == threads_.end()) return "never";
    if (found->second.size() != 1) return std::to_string(found->second.size()) + " times";
    return found->second.front() == main_ ? "once on the main thread" : "once on a worker";
  }

 private:
  std::thread::id main_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<std::thread::id>> threads_;
};

// The work of the workers comes back; the clock stands, so the countdown does not run out.
void letTheWorkersFinish() {
  ASSERT_TRUE(testing::Driver::waitUntil([] { return base::RunLoop::main().isIdle(); }));
}

}  // namespace

// The screen the launch leads to finds its pictures decoded by a worker during the countdown; the
// tabs after the login find theirs decoded while the login screen waits for the user.
TEST_F(AppTest, TheNextScreensPicturesAreDecodedOnAWorkerBeforeTheyShow) {
  Decodings decodings;
  launch();
  letTheWorkersFinish();
  ASSERT_EQ(delegate->rootState(), State::Launching);
  for (const std::string& name : VQLoginViewController::bundlePictures())
    EXPECT_EQ(decodings.of(name), "once on a worker") << name;
  for (const std::string& name : AppDelegate::tabsPictures())
    EXPECT_EQ(decodings.of(name), "never") << name;

  finishLaunchScreen();
  ASSERT_EQ(delegate->rootState(), State::Login);
  letTheWorkersFinish();
  for (const std::string& name : VQLoginViewController::bundlePictures())
    EXPECT_EQ(decodings.of(name), "once on a worker") << name;
  const auto tabs = AppDelegate::tabsPictures();
  EXPECT_GE(tabs.size(), 10u) << "the five tabs' pictures and the news tab's";
  for (const std::string& name : tabs) EXPECT_EQ(decodings.of(name), "once on a worker") << name;

  passwordLogin();
  ASSERT_EQ(delegate->rootState(), State::OpenTabBar);
  for (const std::string& name : tabs) EXPECT_EQ(decodings.of(name), "once on a worker") << name;
}

TEST_F(AppTest, WithFingerprintLoginTheTabsAndTheUnlockScreensPicturesAreDecodedDuringTheCountdown) {
  storeCredentials("zhangsan", "secret1", VQTouchIDChoice::kUse);
  services::Biometrics::shared().setAvailable(true);
  Decodings decodings;
  launch();
  letTheWorkersFinish();
  std::vector<std::string> expected = AppDelegate::tabsPictures();
  expected.emplace_back(VQFingerprintLoginViewController::kEmblemImage);
  for (const std::string& name : expected) EXPECT_EQ(decodings.of(name), "once on a worker") << name;
  for (const std::string& name : VQLoginViewController::bundlePictures())
    EXPECT_EQ(decodings.of(name), "never") << name;

  finishLaunchScreen();
  EXPECT_EQ(delegate->rootState(), State::LockedTabBar);
  for (const std::string& name : expected) EXPECT_EQ(decodings.of(name), "once on a worker") << name;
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

TEST_F(AppTest, AReadBeforeTheStoresTurnFindsItMigrated) {
  seedVersionZeroDatabase();
  delegate = startApplication(base::Value::object());
  ASSERT_FALSE(db::ObjectStore::isDefaultStoreOpen());
  const auto rows = db::ObjectStore::defaultStore()->objects<VQNewsCellRealm>();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row.numberOfComments, 0);
    EXPECT_EQ(row.branch, std::optional<std::string>(""));
  }
  base::RunLoop::main().advance(0.01);
  EXPECT_EQ(db::ObjectStore::defaultStore()->count<VQNewsCellRealm>(), 2u);
}

// A download that an earlier run of the app left part-way (the process ended) leaves its segment
// behind. The next start removes it, and only it: the bytes a pause kept and the segment of a
// download of this run stay, and both files then download whole.
TEST_F(AppTest, TheStartRemovesWhatADownloadOfAnEarlierRunLeftPartWay) {
  using services::DownloadState;
  using services::ResumableDownloadManager;
  std::string bytes(200 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  // Ranges honoured: a 206 of the part asked for.
  server.on("/files/plan.pdf", [bytes](const testing_support::RecordedRequest& r) {
    return Reply::text(bytes, "application/octet-stream", r.header("range").empty() ? 200 : 206);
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
  const auto listed = [&] { return base::FileSystem::list(segments).value_or(std::vector<std::string>{}); };

  // A download of this run is under way.
  auto& manager = ResumableDownloadManager::shared();
  std::vector<DownloadState> currentStates;
  manager.download(current, nullptr, [&](DownloadState state) { currentStates.push_back(state); });
  ASSERT_TRUE(testing_support::waitUntil([&] { return listed().size() == 1; }));
  const auto running = listed();

  // What the earlier run left of plan.pdf: the first bytes, kept by a pause, and the segments of
  // the transfers that were under way when it ended.
  auto partial = file;
  partial += ".partial";
  ASSERT_TRUE(base::FileSystem::writeAtomically(partial, bytes.substr(0, 5000)));
  for (const char* stale : {".segment1", ".segment2"}) {
    ASSERT_TRUE(base::FileSystem::writeAtomically(segments / (file.filename().string() + stale), bytes.substr(5000, 90000)));
  }
  ASSERT_TRUE(base::FileSystem::writeAtomically(segments / (running.front() + "0"), "of a transfer long gone"));

  launch();
  base::RunLoop::main().advance(0.01);  // the turn after the first screen
  EXPECT_EQ(listed(), running);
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
