/*
 * Shares application-wide screen state between the app and the lower layers. The pending
 * notification and the tab badges live in the user defaults and are synchronized after each write,
 * so they survive a restart. Screens are found by walking each window's controller tree or the
 * presented chain. A notification flows from setNotificationCache through
 * handleNotificationCacheWithApplicationState, which clears the slot and then either opens the
 * target or asks first. redirctWithUserInfo builds the notice detail and pushes it onto
 * presentingViewController's navigation stack.
 */
#include "app/VQApplicationHelper.h"

#include <algorithm>
#include <functional>

#include "app/AppDelegate.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

base::UserDefaults& defaults() { return base::UserDefaults::standard(); }

// A null controller gives null; otherwise this is the last screen in the presented chain.
std::shared_ptr<ui::ViewController> lastPresented(std::shared_ptr<ui::ViewController> controller) {
  while (controller && controller->presentedViewController()) controller = controller->presentedViewController();
  return controller;
}

// Depth first over a screen, its children and what it presents.
bool visitControllers(const std::shared_ptr<ui::ViewController>& controller,
                      const std::function<bool(const std::shared_ptr<ui::ViewController>&)>& visit) {
  // The walk stops entirely as soon as visit answers true; children are visited before the
  // presented screen.
  if (!controller) return false;
  if (visit(controller)) return true;
  for (const auto& child : controller->childViewControllers())
    if (visitControllers(child, visit)) return true;
  return visitControllers(controller->presentedViewController(), visit);
}

}  // namespace

VQApplicationHelper& VQApplicationHelper::sharedInstance() {
  // Allocated once and never freed. The client reset destroys it and rebuilds it in place, so
  // references handed out stay valid while applicationTitle_ goes back to empty.
  static VQApplicationHelper* instance = [] {
    auto* made = new VQApplicationHelper();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQApplicationHelper();
      new (made) VQApplicationHelper();
    });
    return made;
  }();
  return *instance;
}

std::optional<base::Value> VQApplicationHelper::notificationCache() const {
  return defaults().dictionaryForKey(VQUserDefaultsKeys::kNotificationCache);
}

void VQApplicationHelper::setNotificationCache(const std::optional<base::Value>& payload) {
  if (payload) {
    defaults().setObject(*payload, VQUserDefaultsKeys::kNotificationCache);
  } else {
    defaults().removeObject(VQUserDefaultsKeys::kNotificationCache);
  }
  defaults().synchronize();
}

void VQApplicationHelper::pushLoginViewController() {
  if (auto delegate = AppDelegate::shareAppDelegate()) delegate->setupLoginViewController();
}

std::shared_ptr<ui::ViewController> VQApplicationHelper::findViewController(const std::shared_ptr<ui::View>& view) {
  // The screens of every window, so a view's owner is found wherever it shows.
  std::vector<std::shared_ptr<ui::ViewController>> controllers;
  for (const auto& window : ui::Window::allWindows()) {
    // The visitor always answers false, so every controller of every window is collected.
    visitControllers(window->rootViewController(), [&controllers](const std::shared_ptr<ui::ViewController>& c) {
      controllers.push_back(c);
      return false;
    });
  }
  // Climbs from the view through its superviews. At each ancestor, the first controller whose
  // loaded view is that ancestor wins, which gives the nearest owner.
  for (ui::View* current = view.get(); current; current = current->superviewPtr()) {
    for (const auto& controller : controllers)
      if (controller->isViewLoaded() && controller->view().get() == current) return controller;
  }
  return nullptr;
}

std::shared_ptr<ui::ViewController> VQApplicationHelper::topMostViewController() {
  auto delegate = AppDelegate::shareAppDelegate();
  // Null when the application's delegate is not an AppDelegate or it has no window.
  if (!delegate || !delegate->window) return nullptr;
  return lastPresented(delegate->window->rootViewController());
}

std::shared_ptr<VQMainTabBarViewController> VQApplicationHelper::topMostTabBarController() {
  // A tab bar hidden under a presented screen is not top-most, so the cast gives null.
  auto tabs = std::dynamic_pointer_cast<VQMainTabBarViewController>(topMostViewController());
  // The tabs are built when the view loads; a tab bar that was never shown has them made now.
  if (tabs) tabs->view();
  return tabs;
}

base::Value VQApplicationHelper::storedBadges() {
  auto stored = defaults().dictionaryForKey(VQUserDefaultsKeys::kMainTabbarItemBadge);
  return stored ? *stored : base::Value::object();
}

void VQApplicationHelper::updateTabBarItem(int index, int64_t badgeValue) {
  // A negative count is no count: it would otherwise show as "-1".
  std::optional<std::string> text;
  // For example, 150 gives "99", 7 gives "7", and 0 or -3 give no text, which clears the badge.
  if (badgeValue > 0) text = std::to_string(std::min<int64_t>(badgeValue, 99));

  if (auto tabs = topMostTabBarController()) {
    const auto& screens = tabs->viewControllers();
    // An index outside the tabs changes nothing on screen, but the badge is still stored below.
    if (index >= 0 && static_cast<size_t>(index) < screens.size()) screens[index]->tabBarItem()->setBadgeValue(text);
  }

  base::Value badges = storedBadges();
  const std::string key = std::to_string(index);
  // For example, index 2 with count 5 stores {"2": "5"}; no text erases key "2".
  if (text) {
    badges[key] = *text;
  } else {
    badges.erase(key);
  }
  defaults().setObject(badges, VQUserDefaultsKeys::kMainTabbarItemBadge);
  defaults().synchronize();
}

void VQApplicationHelper::setupTabBarItemsBadge() {
  auto tabs = topMostTabBarController();
  if (!tabs) return;
  const base::Value badges = storedBadges();
  const auto& screens = tabs->viewControllers();
  for (size_t index = 0; index < screens.size(); ++index) {
    const base::Value* stored = base::member(badges, std::to_string(index));
    if (!stored) continue;
    const std::string text = base::stringValue(*stored);
    // A stored value that reads as empty text clears that tab's badge.
    screens[index]->tabBarItem()->setBadgeValue(text.empty() ? std::nullopt : std::optional<std::string>(text));
  }
}

void VQApplicationHelper::clearTabBarItemsBadge() {
  // Only the stored badges are removed; badges already on the tabs stay until they are set again.
  defaults().removeObject(VQUserDefaultsKeys::kMainTabbarItemBadge);
  defaults().synchronize();
}

std::shared_ptr<ui::ViewController> VQApplicationHelper::presentingViewController() {
  auto window = ui::Window::keyWindow();
  // A key window at another level, such as the fingerprint window, is passed over for the first
  // normal-level window.
  if (!window || window->windowLevel() != ui::Window::kLevelNormal) {
    for (const auto& candidate : ui::Window::allWindows()) {
      if (candidate->windowLevel() == ui::Window::kLevelNormal) {
        window = candidate;
        break;
      }
    }
  }
  if (!window) return nullptr;
  auto controller = lastPresented(window->rootViewController());
  // The unwrapping goes one level each, so a selected tab holding a navigation stack yields that
  // stack's top screen.
  if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(controller)) controller = tabs->selectedViewController();
  if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller))
    controller = navigation->topViewController();
  return controller;
}

std::string VQApplicationHelper::alertText(const base::Value& payload) {
  const base::Value* aps = base::member(payload, "aps");
  if (!aps) return {};
  const base::Value* alert = base::member(*aps, "alert");
  if (!alert) return {};
  if (alert->is_object()) return base::stringValue(*alert, "body");
  return base::stringValue(*alert);
}

void VQApplicationHelper::handleNotificationCacheWithApplicationState(ui::ApplicationState state) {
  auto& helper = sharedInstance();
  const auto payload = helper.notificationCache();
  if (!payload) return;
  // Emptied before any answer: a notification that is ignored is gone.
  helper.setNotificationCache(std::nullopt);

  // The payload was copied out before the slot was cleared, so the lambda below keeps its own
  // copy.
  if (state != ui::ApplicationState::Active) {
    redirctWithUserInfo(*payload);
    return;
  }
  auto alert = ui::AlertView::make(kNewMessageTitle, alertText(*payload), kIgnoreTitle, {kViewTitle});
  alert->subscribeButtonClicked([payload = *payload](ui::AlertView&, int buttonIndex) {
    // Ignore sits at index 0 and View at 1; only View opens the target.
    if (buttonIndex == 1) redirctWithUserInfo(payload);
  });
  alert->show();
}

void VQApplicationHelper::redirctWithUserInfo(const base::Value& payload) {
  const base::Value* type = base::member(payload, "notificationType");
  // Only the exact string "notice" leads anywhere.
  if (!type || !type->is_string() || type->get<std::string>() != "notice") return;

  auto detail = ui::Storyboard::instantiateAs<VQNoticeBoardDetailViewController>(
      VQNoticeBoardDetailViewController::kStoryboard, VQNoticeBoardDetailViewController::kIdentifier);
  if (!detail) return;
  // Fields that are numbers arrive as their text; anything else as the empty text.
  detail->nId = base::stringValue(payload, "notificationID");
  detail->typeName = base::stringValue(payload, "typeName");
  detail->publisherId = base::stringValue(payload, "createby");

  auto screen = presentingViewController();
  auto navigation = screen ? screen->navigationController() : nullptr;
  // If the presenting screen is in no navigation stack, the detail screen is dropped unshown.
  if (navigation) navigation->pushViewController(detail, true);
}
