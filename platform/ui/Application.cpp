/*
 * Drives the application's life cycle and a few system services on one shared instance. setState
 * moves one step at a time through inactive, and step calls the delegate and posts the matching
 * notification for each edge. On will-edges the state changes after the callback, and on did-edges
 * before it. launch calls the delegate's launch callback and then makes the application active.
 * Window queries are passed on to Window, and openURL records each URL before an optional handler
 * answers.
 */
#include "platform/ui/Application.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ProcessReset.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

Application& Application::shared() {
  static Application* app = [] {
    auto* made = new Application();  // lives for the process
    // Back to a newly made one. The old delegate and its screens go only after, so whatever their
    // ends touch here is already fresh.
    base::registerReset(base::ResetStage::Screens, [made] {
      Application old = std::move(*made);
      *made = Application();
    });
    return made;
  }();
  return *app;
}

bool Application::launch(const base::Value& launchOptions) {
  bool ok = true;
  // Copied into d so the delegate stays alive even if its callback replaces it. A false result is
  // returned, but the application still becomes active.
  if (auto d = delegate_) ok = d->didFinishLaunching(*this, launchOptions);
  setState(ApplicationState::Active);
  return ok;
}

void Application::setState(ApplicationState target) {
  // Background and active are never neighbours: the application passes through inactive.
  while (state_ != target) {
    if (state_ == ApplicationState::Inactive) step(target);
    else step(ApplicationState::Inactive);
  }
}

void Application::step(ApplicationState to) {
  auto& center = base::NotificationCenter::defaultCenter();
  const ApplicationState from = state_;
  // A local copy keeps the delegate alive through its callback.
  auto d = delegate_;
  if (from == ApplicationState::Active && to == ApplicationState::Inactive) {
    if (d) d->willResignActive(*this);
    state_ = to;
    center.post(kWillResignActiveNotification);
  } else if (from == ApplicationState::Inactive && to == ApplicationState::Background) {
    state_ = to;
    if (d) d->didEnterBackground(*this);
    center.post(kDidEnterBackgroundNotification);
  } else if (from == ApplicationState::Background && to == ApplicationState::Inactive) {
    if (d) d->willEnterForeground(*this);
    state_ = to;
    center.post(kWillEnterForegroundNotification);
  } else if (from == ApplicationState::Inactive && to == ApplicationState::Active) {
    state_ = to;
    if (d) d->didBecomeActive(*this);
    center.post(kDidBecomeActiveNotification);
  } else {
    // setState never asks for any other pair; here the state is only set, with no callback and no
    // notification.
    state_ = to;
  }
}

std::shared_ptr<Window> Application::keyWindow() const { return Window::keyWindow(); }

std::vector<std::shared_ptr<Window>> Application::windows() const { return Window::allWindows(); }

// A 20-point strip along the top, as wide as the main screen.
gfx::Rect Application::statusBarFrame() const { return {0, 0, Screen::main().bounds().width(), 20}; }

bool Application::openURL(const std::string& url) {
  // Empty URLs are refused and not recorded. Others are recorded even when the handler then
  // returns false.
  if (url.empty()) return false;
  opened_.push_back(url);
  if (urlHandler_) return urlHandler_(url);
  return true;
}

// Any text containing a colon passes, for example "tel:123"; the scheme is not checked.
bool Application::canOpenURL(const std::string& url) const { return url.find(':') != std::string::npos; }

}  // namespace ui
