/*
 * Keeps one status-bar window for the process in a heap slot that is never freed. creatTopWindow
 * makes it on first use and re-applies level, frame, colour, visibility and tap action on every
 * call. hide only hides it and stops its touches, and window() returns whatever the slot holds,
 * which is null before the first create and after a Screens reset.
 */
#include "core/ui/VQTopWindow.h"

#include "platform/base/ProcessReset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<ui::Window>& slot() {
  static std::shared_ptr<ui::Window>* window = [] {
    auto* made = new std::shared_ptr<ui::Window>();  // lives for the process
    // A window left over would sit above the next start's windows and take their taps.
    base::registerReset(base::ResetStage::Screens, [made] { made->reset(); });
    return made;
  }();
  return *window;
}

}  // namespace

std::shared_ptr<ui::Window> VQTopWindow::creatTopWindow(const std::shared_ptr<ui::ViewController>&,
                                                        std::function<void()> block) {
  auto& window = slot();
  // Made only when the slot is empty; later calls reconfigure the same window instead of making
  // another.
  if (!window) window = ui::Window::make(ui::Application::shared().statusBarFrame());
  window->setWindowLevel(ui::Window::kLevelAlert);
  window->setFrame(ui::Application::shared().statusBarFrame());
  window->setBackgroundColor(gfx::Color::clearColor());
  window->setHidden(false);
  window->setUserInteractionEnabled(true);
  window->setTapAction(std::move(block));
  return window;
}

void VQTopWindow::hide() {
  auto& window = slot();
  if (!window) return;
  window->setHidden(true);
  window->setUserInteractionEnabled(false);
}

std::shared_ptr<ui::Window> VQTopWindow::window() { return slot(); }
