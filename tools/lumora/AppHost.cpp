#include "tools/lumora/AppHost.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/LumoraMain.h"
#include "app/VQApplicationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "features/interaction/VQChannelEditViewController.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQReadingSituationViewController.h"
#include "features/interaction/VQFriendCircleHomeViewController.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/services/Biometrics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/WebView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/testing/ui/Driver.h"
#include "tools/lumora/AppRelaunch.h"

namespace lumora_console {

namespace {

// A screenful of scrolling leaves this share of the old content in view, as a person's flick would.
constexpr double kScrollShare = 0.8;
// How far a swipe moves the finger: well past what a row needs to show its buttons.
constexpr double kSwipeDistance = 150;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Windows from the application's own (the top one of normal levels) upwards: the alerts, the
// overlay and the status bar lie above it.
struct WindowStack {
  std::shared_ptr<ui::Window> top;
  std::vector<std::shared_ptr<ui::Window>> above;  // top-most first
};

WindowStack windowStack() {
  WindowStack stack;
  for (const auto& window : testing::Driver::windows()) {
    if (window->windowLevel() < ui::Window::kLevelStatusBar) {
      stack.top = window;
      break;
    }
    stack.above.push_back(window);
  }
  return stack;
}

void describeTabBar(const testing::Driver& driver, std::ostream& out) {
  auto bar = driver.findOf<ui::TabBar>();
  if (!bar) return;
  out << "tab bar:";
  const auto& items = bar->items();
  for (size_t i = 0; i < items.size(); ++i) {
    out << (i ? " |" : "") << " " << (i + 1) << " " << items[i]->title();
    if (items[i]->badgeValue()) out << " [" << *items[i]->badgeValue() << "]";
    if (static_cast<int>(i) == bar->selectedIndex()) out << " (selected)";
  }
  out << "\n";
}

// How long the console lets the app settle before it looks anyway.
constexpr double kSettleLimit = 15;

using Driver = testing::Driver;
using ViewPtr = std::shared_ptr<ui::View>;
using Predicate = std::function<bool(const ui::View&)>;

bool isControl(const ui::View& view) { return dynamic_cast<const ui::Control*>(&view) != nullptr; }

bool shows(const ui::View& view, const std::string& text) {
  const auto texts = Driver::textsOf(view);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool showsPart(const ui::View& view, const std::string& part) {
  for (const auto& text : Driver::textsOf(view))
    if (!text.empty() && text.find(part) != std::string::npos) return true;
  return false;
}

// What `tap` looks for, best first: "@NAME" a picture; TEXT a view showing or named so, then one
// showing a text that contains it.
std::vector<Predicate> tapTiers(const std::string& what) {
  if (what.size() > 1 && what.front() == '@') {
    const std::string name = what.substr(1);
    return {[name](const ui::View& v) { return Driver::pictureOf(v) == name; }};
  }
  return {[what](const ui::View& v) { return shows(v, what) || v.accessibilityLabel() == what; },
          [what](const ui::View& v) { return showsPart(v, what); }};
}

bool isCell(const ui::View& view) {
  return dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view);
}

// The cell (a row of a list, an item of a grid) the view is part of, if any.
const ui::View* cellOf(const ui::View& view) {
  for (const ui::View* v = &view; v; v = v->superviewPtr())
    if (isCell(*v)) return v;
  return nullptr;
}

// How surely a tap on the view does something: a control itself; a text in a row; a view that it
// or a view it lies in answers with a control or a recognizer (a caption over a banner); the rest.
int tapRank(const ui::View& view) {
  if (isControl(view)) return 0;
  if (cellOf(view)) return 1;
  for (const ui::View* v = &view; v; v = v->superviewPtr()) {
    if (dynamic_cast<const ui::Window*>(v)) break;
    if (isControl(*v) || !v->gestureRecognizers().empty()) return 2;
  }
  return 3;
}

// Of the visible views that match, the one that answers a tap most surely; front-most first among
// equals.
ViewPtr bestOf(std::vector<ViewPtr> views) {
  std::stable_sort(views.begin(), views.end(), [](const ViewPtr& a, const ViewPtr& b) { return tapRank(*a) < tapRank(*b); });
  return views.empty() ? nullptr : views.front();
}

// The views of the first tier that has any: the chosen one first.
std::vector<ViewPtr> visibleMatches(const Driver& driver, const std::vector<Predicate>& tiers) {
  for (const auto& predicate : tiers) {
    auto found = driver.findAllVisible(predicate);
    if (found.empty()) continue;
    const ViewPtr best = bestOf(found);
    std::stable_partition(found.begin(), found.end(), [&best](const ViewPtr& v) { return v == best; });
    return found;
  }
  return {};
}

ViewPtr visibleMatch(const Driver& driver, const std::vector<Predicate>& tiers) {
  auto found = visibleMatches(driver, tiers);
  return found.empty() ? nullptr : found.front();
}

// What the view is to a person choosing among several: a button, a row's text, a caption.
std::string describeChoice(const ui::View& view) {
  std::string what = ui::runtimeClassName(view);
  if (const ui::View* cell = cellOf(view)) what += " in the row " + ui::runtimeClassName(*cell);
  const gfx::Rect onScreen = view.convertRect(view.bounds(), nullptr);
  std::ostringstream at;
  at << " at (" << int(onScreen.x()) << ", " << int(onScreen.y()) << ")";
  return what + at.str();
}

std::string whyUnseen(Driver::Sight sight) {
  switch (sight) {
    case Driver::Sight::OffScreen: return "is off screen (scroll to it first)";
    case Driver::Sight::Covered: return "is covered by another view";
    case Driver::Sight::NoSize: return "has no size";
    case Driver::Sight::Visible:
    case Driver::Sight::NotShown: break;
  }
  return "cannot be seen";
}

// Why `tap` found nothing visible: a match that cannot be seen, or none at all.
std::string whyNotFound(const Driver& driver, const std::string& what, const std::vector<Predicate>& tiers) {
  for (const auto& predicate : tiers) {
    if (auto shown = bestOf(driver.findAll(predicate))) return quoted(what) + " " + whyUnseen(Driver::sightOf(*shown));
  }
  if (what.size() > 1 && what.front() == '@') return "no picture named " + quoted(what.substr(1)) + " on screen";
  return "nothing on screen shows " + quoted(what);
}

// The navigation controller, among those the visible windows show, whose bar this is.
std::shared_ptr<ui::NavigationController> ownerOfBar(const ui::View* bar) {
  if (!bar) return nullptr;
  std::function<std::shared_ptr<ui::NavigationController>(const std::shared_ptr<ui::ViewController>&)> search =
      [&](const std::shared_ptr<ui::ViewController>& controller) -> std::shared_ptr<ui::NavigationController> {
    if (!controller) return nullptr;
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller);
        navigation && &navigation->navigationBar() == bar)
      return navigation;
    for (const auto& child : controller->childViewControllers()) {
      if (auto found = search(child)) return found;
    }
    return search(controller->presentedViewController());
  };
  for (const auto& window : Driver::windows()) {
    if (auto found = search(window->rootViewController())) return found;
  }
  return nullptr;
}

// What a gesture aims at, as the screen is once it stops moving; when it is not there yet (a reply
// or a transition still to come), once more after the app has settled.
template <typename Find>
auto awaitTarget(Find find) {
  Driver::stopMoving(kSettleLimit);
  auto found = find();
  if (!found) {
    Driver::settle(kSettleLimit);
    found = find();
  }
  return found;
}

// The field being edited, after letting the app settle when there is none yet.
bool awaitFocus(const Driver& driver, const std::function<bool()>& alsoReady = {}) {
  const auto ready = [&] { return driver.hasFocus() || (alsoReady && alsoReady()); };
  if (ready()) return true;
  Driver::settle(kSettleLimit);
  return ready();
}

// The scroll views a flick at the middle of the screen would move, inner-most first.
std::vector<std::shared_ptr<ui::ScrollView>> scrollViewsAtMiddle(const Driver& driver) {
  std::vector<std::shared_ptr<ui::ScrollView>> found;
  auto key = Driver::keyWindow();
  if (!key) return found;
  const gfx::Rect screen = key->bounds();
  const gfx::Point middle{screen.midX(), screen.midY()};
  for (const auto& view : driver.findAllVisible([&key, middle](const ui::View& v) {
         auto* scroll = dynamic_cast<const ui::ScrollView*>(&v);
         return scroll && scroll->isScrollEnabled() && v.window() == key &&
                v.convertRect(v.bounds(), nullptr).contains(middle);
       })) {
    found.push_back(std::static_pointer_cast<ui::ScrollView>(view));
  }
  return found;
}

std::shared_ptr<ui::ScrollView> tallestContent(const std::vector<std::shared_ptr<ui::ScrollView>>& views) {
  for (const auto& scroll : views)
    if (scroll->contentSize().height > scroll->bounds().height()) return scroll;
  return nullptr;
}

// The system's fingerprint dialog is no view of the app; while it waits for an answer it shows the
// reason the app gave.
std::optional<std::string> fingerprintDialogText() {
  auto& biometrics = services::Biometrics::shared();
  if (!biometrics.isEvaluating()) return std::nullopt;
  const auto reasons = biometrics.reasons();
  return reasons.empty() ? std::string() : reasons.back();
}

// The newest alert showing that has a text field, and its first field.
std::shared_ptr<ui::TextField> firstFieldOfTopAlert() {
  const auto alerts = ui::AlertView::visibleAlertViews();
  for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
    if (auto field = (*it)->textFieldAtIndex(0)) return field;
  }
  return nullptr;
}

}  // namespace

struct AppHost::Impl {
  testing::Driver driver;
};

AppHost::AppHost() : impl_(std::make_unique<Impl>()) {}
AppHost::~AppHost() = default;

std::optional<std::string> AppHost::launch() {
  if (!startApplication()) return std::string("the application did not start");
  return std::nullopt;
}

std::optional<std::string> AppHost::restart() {
  // The new process's launch, timed as the first launch is.
  base::TimedTurn launchTurn(AppHost::kLaunchTurnName);
  return relaunchApplication();
}

bool AppHost::settle() { return Driver::settle(kSettleLimit); }

std::string AppHost::describeScreen() const {
  Driver::settle(kSettleLimit);
  std::ostringstream out;
  const WindowStack stack = windowStack();
  if (!stack.top) {
    out << "(no window on screen)\n";
  } else {
    out << testing::Driver::dump(*stack.top);
  }
  if (!stack.above.empty()) {
    out << "-- on top --\n";
    for (const auto& window : stack.above) out << testing::Driver::dump(*window);
  }
  describeTabBar(impl_->driver, out);
  if (auto reason = fingerprintDialogText()) out << "fingerprint dialog: " << quoted(*reason) << "\n";
  if (VQProgressHUD::isVisible()) {
    out << "overlay: " << quoted(VQProgressHUD::currentStatus()) << "\n";
  } else if (!VQProgressHUD::lastMessage().empty()) {
    out << "overlay (gone): last message " << quoted(VQProgressHUD::lastMessage()) << "\n";
  }
  return out.str();
}

std::optional<std::string> AppHost::writeShot(const std::filesystem::path& file) const {
  Driver::settle(kSettleLimit);
  Driver::layout();
  auto image = ui::Renderer::renderScreen();
  if (!image) return std::string("nothing to draw");
  const auto bytes = image->pngData();
  if (bytes.empty()) return std::string("the picture could not be encoded");
  const auto target = std::filesystem::absolute(file);
  std::error_code ec;
  if (!std::filesystem::is_directory(target.parent_path(), ec))
    return "no folder " + target.parent_path().string() + " to write the picture into";
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!base::FileSystem::writeAtomically(target, data)) return "cannot write " + target.string();
  return std::nullopt;
}

bool AppHost::isOnScreen(const std::string& text) const {
  Driver::settle(kSettleLimit);
  if (!impl_->driver.findAllVisible([&text](const ui::View& v) { return showsPart(v, text); }).empty()) return true;
  const auto dialog = fingerprintDialogText();
  return dialog && dialog->find(text) != std::string::npos;
}

std::optional<std::string> AppHost::tap(const std::string& what, std::string* choice) {
  auto& driver = impl_->driver;
  const auto tiers = tapTiers(what);
  const ViewPtr view = awaitTarget([&] { return visibleMatch(driver, tiers); });
  if (!view) return whyNotFound(driver, what, tiers);
  // The others a person could have meant: not the chosen view's own parts (a button's title label).
  std::vector<ViewPtr> others;
  for (const auto& match : visibleMatches(driver, tiers)) {
    if (match != view && !match->isDescendantOf(view.get()) && !view->isDescendantOf(match.get())) others.push_back(match);
  }
  if (choice && !others.empty()) {
    *choice = std::to_string(others.size() + 1) + " views show " + quoted(what) + ": tapped the " +
              describeChoice(*view) + ", not the " + describeChoice(*others.front());
    if (others.size() > 1) *choice += " or " + std::to_string(others.size() - 1) + " more";
  }
  // A control must take the touch itself; a text or picture is tapped wherever the touch lands in
  // its window (a clear button over a picture), but not on an overlay above.
  auto hit = driver.hitAt(*view);
  const bool reaches = hit && (hit->isDescendantOf(view.get()) || view->isDescendantOf(hit.get()) ||
                               (!isControl(*view) && hit->window() == view->window()));
  if (!reaches) return quoted(what) + " is covered: the tap would go to another view";
  driver.tap(view);
  return std::nullopt;
}

std::optional<std::string> AppHost::tapAt(double x, double y) {
  const gfx::Rect screen = ui::Screen::main().bounds();
  if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) return std::string("the point is off the screen");
  impl_->driver.tapAt({x, y});
  return std::nullopt;
}

std::optional<std::string> AppHost::type(const std::string& text) {
  awaitFocus(impl_->driver, [] { return firstFieldOfTopAlert() != nullptr; });
  if (!impl_->driver.hasFocus()) {
    auto field = firstFieldOfTopAlert();
    if (!field) return std::string("no field is being edited (tap one first)");
    if (!impl_->driver.tap(field)) return std::string("the alert's field is covered");
  }
  if (!impl_->driver.typeText(text)) return std::string("no field is being edited (tap one first)");
  return std::nullopt;
}

std::optional<std::string> AppHost::clear() {
  if (!awaitFocus(impl_->driver)) return std::string("no field is being edited (tap one first)");
  if (!impl_->driver.clearText()) return std::string("the field kept its text (it refused the change)");
  return std::nullopt;
}

std::optional<std::string> AppHost::pressReturn() {
  awaitFocus(impl_->driver);
  if (!impl_->driver.pressReturn()) return std::string("no field is being edited (tap one first)");
  return std::nullopt;
}

std::optional<std::string> AppHost::goBack() {
  auto& driver = impl_->driver;
  // The front navigation bar, which the way back goes through.
  auto bar = awaitTarget([&driver]() -> ViewPtr {
    auto bars = driver.findAllVisible([](const ui::View& v) { return dynamic_cast<const ui::NavigationBar*>(&v); });
    return bars.empty() ? nullptr : bars.front();
  });
  // The first screen of a tab has nothing to go back to: its left item (a search, a menu) is no way
  // back. A screen presented on its own is left by its left item (a close button).
  if (auto navigation = ownerOfBar(bar.get());
      navigation && navigation->viewControllers().size() <= 1 && !navigation->presentingViewController())
    return std::string("already at the first screen");
  // The left-most button of that bar: the back button, or the presented screen's own left item.
  ViewPtr button;
  if (bar) {
    auto buttons = driver.findAllVisible([&bar](const ui::View& v) {
      return isControl(v) && v.isDescendantOf(bar.get()) &&
             v.convertRect(v.bounds(), bar.get()).midX() < bar->bounds().width() / 3;
    });
    if (!buttons.empty()) {
      button = *std::min_element(buttons.begin(), buttons.end(), [&bar](const auto& a, const auto& b) {
        return a->convertRect(a->bounds(), bar.get()).x() < b->convertRect(b->bounds(), bar.get()).x();
      });
    }
  }
  if (!button) return std::string("no back button on screen");
  if (!driver.tap(button)) return std::string("the back button is covered");
  return std::nullopt;
}

std::optional<std::string> AppHost::selectTab(int index) {
  auto& driver = impl_->driver;
  auto bar = awaitTarget([&driver] {
    auto bars = driver.findAllVisible([](const ui::View& v) { return dynamic_cast<const ui::TabBar*>(&v); });
    return bars.empty() ? nullptr : std::static_pointer_cast<ui::TabBar>(bars.front());
  });
  if (!bar) return std::string("no tab bar on screen");
  const auto& buttons = bar->buttons();
  if (index < 0 || static_cast<size_t>(index) >= buttons.size())
    return "the tab bar has " + std::to_string(buttons.size()) + " tabs";
  if (!driver.tap(buttons[static_cast<size_t>(index)])) return std::string("the tab is covered");
  return std::nullopt;
}

std::optional<std::string> AppHost::scroll(bool down) {
  auto& driver = impl_->driver;
  // The inner-most one there with more content than it shows (a list still loading has none yet),
  // else the inner-most one.
  auto scrollView = awaitTarget([&driver] { return tallestContent(scrollViewsAtMiddle(driver)); });
  if (!scrollView) {
    const auto all = scrollViewsAtMiddle(driver);
    if (all.empty()) return std::string("nothing to scroll under the middle of the screen");
    scrollView = all.front();
  }
  const double distance = scrollView->bounds().height() * kScrollShare;
  // Without a release velocity the content stops where the finger leaves it: no deceleration,
  // which the driver would run on a manual clock. At the top, the rubber band takes half of an
  // upward drag: enough to pull a list's refresh header past its height.
  driver.scrollBy(*scrollView, down ? distance : -distance);
  return std::nullopt;
}

std::optional<std::string> AppHost::swipe(const std::string& what, bool toLeft) {
  auto& driver = impl_->driver;
  const auto tiers = tapTiers(what);
  auto view = awaitTarget([&] { return visibleMatch(driver, tiers); });
  if (!view) return whyNotFound(driver, what, tiers);
  const gfx::Rect frame = view->convertRect(view->bounds(), nullptr);
  const gfx::Point from{frame.midX(), frame.midY()};
  driver.swipe(from, {from.x + (toLeft ? -kSwipeDistance : kSwipeDistance), from.y});
  return std::nullopt;
}

std::optional<std::string> AppHost::openScreen(const std::string& storyboard, const std::string& identifier,
                                              const std::function<void(ui::ViewController&)>& configure) {
  if (!ui::Storyboard::exists(storyboard, identifier))
    return "no screen " + quoted(identifier) + " in the storyboard " + quoted(storyboard);
  auto opener = VQApplicationHelper::presentingViewController();
  if (!opener) return std::string("no screen to open it from");
  auto navigation = opener->navigationController();
  if (!navigation) return std::string("this screen cannot open another (no navigation)");
  auto screen = ui::Storyboard::instantiate(storyboard, identifier);
  if (!screen) return "the storyboard " + quoted(storyboard) + " made no " + quoted(identifier);
  screen->setHidesBottomBarWhenPushed(true);
  if (configure) configure(*screen);
  navigation->pushViewController(screen, true);
  return std::nullopt;
}

std::optional<std::string> AppHost::openQRScanner() {
  auto screen = VQApplicationHelper::presentingViewController();
  if (!screen) return std::string("no screen to scan from");
  if (!screen->navigationController()) return std::string("this screen cannot open the scanner (no navigation)");
  VQSegues::vq_showScanQRCodeViewController(screen);
  return std::nullopt;
}

std::optional<std::string> AppHost::openChannelEditor() {
  if (!VQChannelEditViewController::presentFromRootScreen()) return std::string("no screen to present the editor on");
  return std::nullopt;
}

std::optional<std::string> AppHost::openNoticeReaders(bool nonReaders) {
  auto detail = std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(VQApplicationHelper::presentingViewController());
  if (!detail || !detail->navigationController()) return std::string("no notice detail on screen");
  auto readers = ui::Storyboard::instantiateAs<VQReadingSituationViewController>(
      VQReadingSituationViewController::kStoryboard, VQReadingSituationViewController::kIdentifier);
  if (!readers) return std::string("the reading situation is not registered");
  readers->notifacationId = detail->nId;
  readers->notifacationPublisherId = detail->publisherId;
  detail->navigationController()->pushViewController(readers, true);
  if (nonReaders) {
    Driver::stopMoving(kSettleLimit);
    if (!readers->segmentedControl || !impl_->driver.tapSegment(readers->segmentedControl, 1))
      return std::string("the non-readers' tab cannot be tapped");
  }
  return std::nullopt;
}

std::optional<std::string> AppHost::openSolutions() {
  auto home = std::dynamic_pointer_cast<VQFriendCircleHomeViewController>(VQApplicationHelper::presentingViewController());
  if (!home) return std::string("no friend-circle feed on screen");
  auto feed = home->currentTableView();
  if (!feed) return std::string("the feed shows no posts");
  for (const auto& post : feed->dataArray()) {
    if (post && post->acceptance == std::string("1") && post->mid) {
      home->toSolutionViewWithMid(*post->mid);
      return std::nullopt;
    }
  }
  return std::string("no post on this page of the feed has solutions");
}

std::optional<std::string> AppHost::openSolutionComposer(const std::string& mid) {
  auto home = std::dynamic_pointer_cast<VQFriendCircleHomeViewController>(VQApplicationHelper::presentingViewController());
  if (!home) return std::string("no friend-circle feed on screen");
  auto feed = home->currentTableView();
  if (!feed) return std::string("the feed shows no posts");
  for (const auto& post : feed->dataArray()) {
    if (post && post->mid == mid) {
      home->handleHomeSolutionButtonClick(mid, post->my_accept, post->typeId.value_or(""));
      return std::nullopt;
    }
  }
  return "no post " + mid + " on this page of the feed";
}

std::vector<std::string> AppHost::openedURLs() const { return ui::Application::shared().openedURLs(); }

std::optional<std::string> AppHost::sendBridgeMessage(const std::string& name) {
  auto pages = impl_->driver.findAllOf<ui::WebView>([](const ui::WebView& page) { return testing::Driver::isVisible(page); });
  if (pages.empty()) return std::string("no web page on screen");
  if (!pages.back()->deliverBridgeMessage(name)) return "the page on screen does not handle \"" + name + "\"";
  return std::nullopt;
}

void AppHost::enterBackground() { ui::Application::shared().enterBackground(); }
void AppHost::enterForeground() { ui::Application::shared().enterForeground(); }

}  // namespace lumora_console
