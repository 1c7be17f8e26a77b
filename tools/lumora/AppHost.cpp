#include "tools/lumora/AppHost.h"

#include <algorithm>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/LumoraMain.h"
#include "app/VQApplicationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "platform/base/FileSystem.h"
#include "platform/services/Biometrics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/testing/ui/Driver.h"
#include "tools/lumora/AppRelaunch.h"

namespace lumora_console {

namespace {

// A screenful of scrolling leaves this share of the old content in view, as a person's flick would.
constexpr double kScrollShare = 0.8;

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

// The scroll view a flick at the screen would move: the front-most one that has more content than
// it shows, else the front-most one.
std::shared_ptr<ui::ScrollView> scrollViewToMove(const testing::Driver& driver) {
  auto all = driver.findAllOf<ui::ScrollView>([](const ui::ScrollView& s) { return s.isScrollEnabled(); });
  for (const auto& scroll : all) {
    if (scroll->contentSize().height > scroll->bounds().height()) return scroll;
  }
  return all.empty() ? nullptr : all.front();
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

std::optional<std::string> AppHost::restart() { return relaunchApplication(); }

std::string AppHost::describeScreen() const {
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
  testing::Driver::layout();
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
  if (impl_->driver.hasText(text) || impl_->driver.findContainingText(text) != nullptr) return true;
  const auto dialog = fingerprintDialogText();
  return dialog && dialog->find(text) != std::string::npos;
}

std::optional<std::string> AppHost::tap(const std::string& text) {
  auto view = impl_->driver.findByText(text);
  if (!view) view = impl_->driver.findContainingText(text);
  if (!view) return "nothing on screen shows " + quoted(text);
  if (!impl_->driver.tap(view)) return quoted(text) + " is covered: the tap went to another view";
  return std::nullopt;
}

std::optional<std::string> AppHost::type(const std::string& text) {
  if (!impl_->driver.hasFocus()) {
    auto field = firstFieldOfTopAlert();
    if (!field) return std::string("no field is being edited (tap one first)");
    if (!impl_->driver.tap(field)) return std::string("the alert's field is covered");
  }
  if (!impl_->driver.typeText(text)) return std::string("no field is being edited (tap one first)");
  return std::nullopt;
}

std::optional<std::string> AppHost::pressReturn() {
  if (!impl_->driver.pressReturn()) return std::string("no field is being edited (tap one first)");
  return std::nullopt;
}

std::optional<std::string> AppHost::goBack() {
  // The left-most button of the front navigation bar: the back button, or the screen's own left item.
  for (const auto& bar : impl_->driver.findAllOf<ui::NavigationBar>()) {
    auto buttons = impl_->driver.findAll([&bar](const ui::View& v) {
      return dynamic_cast<const ui::Control*>(&v) && v.isDescendantOf(bar.get()) &&
             v.convertRect(v.bounds(), bar.get()).midX() < bar->bounds().width() / 3;
    });
    if (buttons.empty()) continue;
    auto leftMost = *std::min_element(buttons.begin(), buttons.end(), [&bar](const auto& a, const auto& b) {
      return a->convertRect(a->bounds(), bar.get()).x() < b->convertRect(b->bounds(), bar.get()).x();
    });
    if (!impl_->driver.tap(leftMost)) return std::string("the back button is covered");
    return std::nullopt;
  }
  return std::string("no back button on screen");
}

std::optional<std::string> AppHost::selectTab(int index) {
  auto bar = impl_->driver.findOf<ui::TabBar>();
  if (!bar) return std::string("no tab bar on screen");
  const auto& buttons = bar->buttons();
  if (index < 0 || static_cast<size_t>(index) >= buttons.size())
    return "the tab bar has " + std::to_string(buttons.size()) + " tabs";
  if (!impl_->driver.tap(buttons[static_cast<size_t>(index)])) return std::string("the tab is covered");
  return std::nullopt;
}

std::optional<std::string> AppHost::scroll(bool down) {
  auto scrollView = scrollViewToMove(impl_->driver);
  if (!scrollView) return std::string("nothing to scroll on screen");
  const double distance = scrollView->bounds().height() * kScrollShare;
  // Without a release velocity the content stops where the finger leaves it: no deceleration,
  // which the driver would run on a manual clock.
  impl_->driver.scrollBy(*scrollView, down ? distance : -distance);
  return std::nullopt;
}

std::optional<std::string> AppHost::openQRScanner() {
  auto screen = VQApplicationHelper::presentingViewController();
  if (!screen) return std::string("no screen to scan from");
  if (!screen->navigationController()) return std::string("this screen cannot open the scanner (no navigation)");
  VQSegues::vq_showScanQRCodeViewController(screen);
  return std::nullopt;
}

std::vector<std::string> AppHost::openedURLs() const { return ui::Application::shared().openedURLs(); }

void AppHost::enterBackground() { ui::Application::shared().enterBackground(); }
void AppHost::enterForeground() { ui::Application::shared().enterForeground(); }

}  // namespace lumora_console
