#include "app/AppDelegate.h"

#include "app/VQApplicationHelper.h"
#include "app/VQCheckVersion.h"
#include "app/VQLaunchManager.h"
#include "app/VQLaunchViewController.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/login/VQFingerprintLoginViewController.h"
#include "core/login/VQLoginViewController.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQKeychainHelper.h"
#include "core/store/VQRealmManager.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "features/information/VQInformationViewController.h"
#include "platform/base/Background.h"
#include "platform/base/Bundle.h"
#include "platform/base/Date.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/TimeZone.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/ImagePreload.h"
#include "platform/services/Analytics.h"
#include "platform/services/AuthenticationContext.h"
#include "platform/services/BlurView.h"
#include "platform/services/HotPatch.h"
#include "platform/services/MapService.h"
#include "platform/services/NetworkActivityIndicatorManager.h"
#include "platform/services/NotificationSettings.h"
#include "platform/services/Push.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SpeechService.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kPushAliasType = "UserIDv3";
constexpr unsigned kBadgeSoundAlert =
    services::kNotificationTypeBadge | services::kNotificationTypeSound | services::kNotificationTypeAlert;

}  // namespace

std::vector<std::string> AppDelegate::tabsPictures() {
  // The tab bar's, and those of the first tab (the news) with its first page.
  std::vector<std::string> names = VQMainTabBarViewController::bundlePictures();
  for (std::string& name : VQInformationViewController::bundlePictures()) names.push_back(std::move(name));
  return names;
}

std::shared_ptr<AppDelegate> AppDelegate::shareAppDelegate() {
  return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunching(ui::Application& app, const base::Value& launchOptions) {
  const auto& settings = services::ServiceSettings::shared();

  VQKeychainHelper::clearDeprecatedData();

  auto& hotPatch = services::HotPatch::shared();
  hotPatch.start(settings.hotPatchAppKey);
  hotPatch.setPublicKey(settings.hotPatchPublicKey);
  hotPatch.setUserData(
      {{"AppBuildVersion", base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleVersion"))}});
  hotPatch.sync();

  window = ui::Window::make(ui::Screen::main().bounds());
  window->setBackgroundColor(gfx::Color::whiteColor());

  VQNetworking::sharedInstance();
  services::NetworkActivityIndicatorManager::shared().setEnabled(true);
  // The version check's request starts the network engine (its threads, and libcurl loaded on its
  // own thread, which slows the other threads' page faults while it maps): asked on the loop's turn
  // after the first screen (a timer due at once fires after the launch's posted work, the first
  // screen's layout among it), so that neither the launch nor the first screen waits for it.
  base::RunLoop::main().after(0, [] { VQCheckVersion::singleton().checkVersion(); });
  ui::KeyboardManager::shared().setEnableAutoToolbar(false);

  // The object store's version and migration come from the stored classes the feature modules
  // registered in registerAppScreens. The launch screen needs no store: it is opened (made, or
  // migrated) on a worker started on the loop's turn after the first screen, as the version check
  // is asked, and whatever reads or writes it before the worker is done waits for it.
  VQRealmManager::prepareDefaultStore();

  setupLaunchViewController();
  window->makeKeyAndVisible();
  base::RunLoop::main().after(0, [] { VQRealmManager::openDefaultStoreInBackground(); });
  // A download of an earlier run that ended part-way left its segment behind, which nothing would
  // ever take up: swept from the same turn on a worker, so that thousands of them do not hold the
  // launch screen (a transfer of this run writes into a folder the sweep keeps).
  base::RunLoop::main().after(0, [] { services::ResumableDownloadManager::shared().removeStaleSegmentsInBackground(); });
  // The first use of the date library loads its data (a zone named by its offset makes the first
  // number format, a date pattern the locale's calendar): tens of milliseconds that the first screen
  // writing a date, or a form's date picker, would pay on the main thread. Paid on a worker once the
  // launch screen is up; its caches are the process's.
  base::RunLoop::main().post([] {
    base::runInBackground([] {
      (void)base::TimeZone::named("GMT+0800");
      (void)base::DateFormatter("yyyy-MM-dd HH:mm").string(base::Date::now());
    });
  });
  // The screen the countdown leads to finds its bundle pictures decoded: a worker decodes them
  // while the launch screen counts down. The setting alone tells which screen it will be (reading
  // the keychain, as canUseTouchID does when the countdown ends, takes milliseconds).
  base::RunLoop::main().post([] {
    const bool fingerprint =
        base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID) == VQTouchIDChoice::kUse;
    if (!fingerprint) {
      gfx::preloadNamedImages(VQLoginViewController::bundlePictures());
      return;
    }
    // The tabs under the fingerprint window.
    std::vector<std::string> names = tabsPictures();
    names.emplace_back(VQFingerprintLoginViewController::kEmblemImage);
    gfx::preloadNamedImages(std::move(names));
  });

  mapManager = std::make_shared<services::MapService>();
  mapManager->start(settings.mapAccessKey);

  auto& speech = services::SpeechService::shared();
  speech.createUtility("appid=" + settings.speechAppId);
  speech.setLogOutput(false);

  registerNotificationWithOptions(launchOptions);

  auto& analytics = services::Analytics::shared();
  analytics.sharedConfiguration().appKey = settings.analyticsAppKey;
  analytics.sharedConfiguration().secret = settings.analyticsChannel;
  analytics.start(analytics.sharedConfiguration());
  return true;
}

void AppDelegate::registerNotificationWithOptions(const base::Value& launchOptions) {
  auto& app = ui::Application::shared();
  app.registerForRemoteNotifications();
  app.registerUserNotificationTypes(kBadgeSoundAlert);

  auto& push = services::Push::shared();
  push.start(services::ServiceSettings::shared().pushAppKey, launchOptions);

  services::NotificationAction accept;
  accept.identifier = "action1_identifier";
  accept.title = "Accept";
  accept.activationMode = services::NotificationActivationMode::Foreground;
  services::NotificationAction reject;
  reject.identifier = "action2_identifier";
  reject.title = "Reject";
  reject.activationMode = services::NotificationActivationMode::Background;
  reject.authenticationRequired = true;
  reject.destructive = true;
  services::NotificationCategory category;
  category.identifier = "category1";
  category.setActions({accept, reject}, services::NotificationActionContext::Default);
  push.registerForRemoteNotificationTypes(kBadgeSoundAlert, {category});

  const base::Value* payload = base::member(launchOptions, kLaunchOptionsRemoteNotificationKey);
  if (payload && payload->is_object() && base::member(*payload, "aps")) {
    VQApplicationHelper::sharedInstance().setNotificationCache(*payload);
  }
}

bool AppDelegate::canUseTouchID() const {
  auto& account = VQKeychainHelper::defaultAccount();
  const auto password = account.password();
  const auto username = account.username();
  if (!password || password->empty() || !username || username->empty()) return false;
  services::AuthenticationContext context;
  if (!context.canEvaluatePolicy(services::AuthenticationPolicy::DeviceOwnerAuthenticationWithBiometrics)) return false;
  return base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kUseTouchID) == VQTouchIDChoice::kUse;
}

void AppDelegate::setupLaunchViewController() {
  auto launch = std::make_shared<VQLaunchViewController>();
  window->setRootViewController(launch);
  launch->didFinishedBlock = base::whileAlive(shared_from_this(), [](AppDelegate& self) {
    if (self.canUseTouchID()) {
      self.setupTabViewController();
    } else {
      self.setupLoginViewController();
    }
  });
}

void AppDelegate::setupTabViewController() {
  auto tabs =
      ui::Storyboard::instantiate(VQMainTabBarViewController::kStoryboard, VQMainTabBarViewController::kIdentifier);
  if (!tabs) return;
  window->setRootViewController(tabs);
  if (VQUserHelper::sharedInstance().isUserAvailable()) {
    VQNotificationHelper::sharedInstance().postNotificationRefreshTheDataOfHomeView();
  } else {
    setupTouchIDLoginViewController();
  }
  VQApplicationHelper::setupTabBarItemsBadge();
}

void AppDelegate::setupTouchIDLoginViewController() {
  auto lockWindow = ui::Window::make(ui::Screen::main().bounds());
  lockWindow->setBackgroundColor(gfx::Color::white(1, 0.2));
  lockWindow->setWindowLevel(kTouchIDWindowLevel);
  // The unlock screen is made in code, not taken from a storyboard.
  auto unlock = std::make_shared<VQFingerprintLoginViewController>();
  unlock->loginDelegate = std::weak_ptr<VQFingerprintLoginDelegate>(shared_from_this());
  lockWindow->setRootViewController(unlock);
  // The previous window, if any, goes away with the last reference to it.
  removeTouchIDWindow();
  touchIDWindow = lockWindow;
  touchIDWindow->makeKeyAndVisible();
}

void AppDelegate::setupLoginViewController() {
  auto login = ui::Storyboard::instantiateAs<VQLoginViewController>(VQLoginViewController::kStoryboard,
                                                                  VQLoginViewController::kIdentifier);
  if (login) {
    login->setLoginDelegate(std::weak_ptr<VQLoginDelegate>(shared_from_this()));
    window->setRootViewController(ui::NavigationController::withRoot<VQBaseNavigationController>(login));
    // The tabs come after the login: their pictures are decoded while the user types.
    gfx::preloadNamedImages(tabsPictures());
  }
  removeTouchIDWindow();
}

void AppDelegate::removeTouchIDWindow() {
  if (!touchIDWindow) return;
  // Nothing else holds the window: hiding it and letting go takes it off the screen, and the main
  // window becomes key again.
  touchIDWindow->setHidden(true);
  touchIDWindow.reset();
  if (window && !window->isHidden()) window->makeKey();
}

AppDelegate::RootState AppDelegate::rootState() const {
  auto root = window ? window->rootViewController() : nullptr;
  if (std::dynamic_pointer_cast<VQLaunchViewController>(root)) return RootState::Launching;
  if (std::dynamic_pointer_cast<VQMainTabBarViewController>(root))
    return touchIDWindow ? RootState::LockedTabBar : RootState::OpenTabBar;
  if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root)) {
    const auto& stack = navigation->viewControllers();
    if (!stack.empty() && std::dynamic_pointer_cast<VQLoginViewController>(stack.front())) return RootState::Login;
  }
  return RootState::None;
}

void AppDelegate::loginSuccess(VQLoginViewController&) {
  removeTouchIDWindow();
  setupTabViewController();
  updateUserInfoWhenUserLogining();
}

void AppDelegate::fingerprintLoginSuccess(VQFingerprintLoginViewController&) {
  removeTouchIDWindow();
  VQNotificationHelper::sharedInstance().postNotificationRefreshTheDataOfHomeView();
  updateUserInfoWhenUserLogining();
}

void AppDelegate::updateUserInfoWhenUserLogining() {
  auto& user = VQUserHelper::sharedInstance();
  const auto& current = user.currentUser();
  const std::string userID = current && current->userID ? *current->userID : std::string();
  services::Push::shared().setAlias(userID, kPushAliasType);
  VQLaunchManager::sharedInstance().requestLaunchData();
  VQApplicationHelper::handleNotificationCacheWithApplicationState(ui::ApplicationState::Inactive);
  user.queryUserUnreadMessageOnTimer();
}

void AppDelegate::didEnterBackground(ui::Application&) {
  if (!window) return;
  // One blur at a time, should the background be entered twice without a return in between.
  if (blurView) blurView->removeFromSuperview();
  blurView = std::make_shared<services::BlurView>(ui::Screen::main().bounds());
  blurView->setBlurRadius(kBlurRadius);
  blurView->setDynamic(false);
  blurView->setTintColor(gfx::Color::white(0.9, 1));
  blurView->setAlpha(1);
  window->addSubview(blurView);
}

void AppDelegate::willEnterForeground(ui::Application&) {
  if (blurView) blurView->removeFromSuperview();
  auto& user = VQUserHelper::sharedInstance();
  // The answer is not used here; a 1003 reply still ends the login through the request road.
  if (user.isUserAvailable()) user.verifyTokenCallback([](bool) {});
}

void AppDelegate::didRegisterForRemoteNotifications(ui::Application&, const std::string& deviceToken) {
  services::Push::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::didReceiveRemoteNotification(ui::Application& app, const base::Value& payload) {
  auto& push = services::Push::shared();
  push.setAutoAlert(false);
  push.handleRemoteNotification(payload);
  // Only a dictionary can be kept; anything else has nothing to open.
  if (!payload.is_object()) return;
  VQApplicationHelper::sharedInstance().setNotificationCache(payload);
  if (VQUserHelper::sharedInstance().isUserAvailable()) {
    VQApplicationHelper::handleNotificationCacheWithApplicationState(app.state());
  }
}
