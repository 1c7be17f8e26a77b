/*
 * Puts overlay alerts on screen and keeps them alive. show() builds a window that covers the main
 * screen at the alert level, with the content stretched over it. hide() clears that window and
 * nulls the caller's pointer. retain and release add an owning pointer to a process-wide list and
 * remove it by address. At the Screens reset stage, that list is emptied.
 */
#include "platform/ui/OverlayWindow.h"

#include <algorithm>
#include <vector>

#include "platform/base/ProcessReset.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {
std::vector<std::shared_ptr<void>>& kept() {
  static auto* list = [] {
    // The list is allocated and never freed, so it outlives other static objects.
    auto* made = new std::vector<std::shared_ptr<void>>;  // lives for the process
    // Shown overlays keep themselves alive; they go with the other windows.
    base::registerReset(base::ResetStage::Screens, [made] { std::vector<std::shared_ptr<void>>().swap(*made); });
    return made;
  }();
  return *list;
}
}  // namespace

std::shared_ptr<Window> OverlayWindow::show(const std::shared_ptr<View>& content) {
  auto window = Window::make(Screen::main().bounds());
  window->setWindowLevel(Window::kLevelAlert);
  window->setBackgroundColor(std::nullopt);
  // The content fills the window's bounds and follows them when they change size.
  content->setFrame(window->bounds());
  content->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
  window->addSubview(content);
  window->makeKeyAndVisible();
  // Layout runs before returning, so the caller gets a window that is already laid out.
  window->layoutIfNeeded();
  return window;
}

// The window is taken by reference because the caller's pointer is reset at the end; a null
// pointer is a no-op.
void OverlayWindow::hide(std::shared_ptr<Window>& window) {
  if (!window) return;
  window->setHidden(true);
  window->removeAllSubviews();
  window.reset();
}

void OverlayWindow::retain(const std::shared_ptr<void>& object) { kept().push_back(object); }

void OverlayWindow::release(const void* object) {
  // Every entry with this address goes, so an object retained twice is let go completely.
  std::erase_if(kept(), [object](const auto& o) { return o.get() == object; });
}

}  // namespace ui
