#include "core/ui/VQTopWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<ui::Window>& slot() {
  static std::shared_ptr<ui::Window> window;
  return window;
}

}  // namespace

std::shared_ptr<ui::Window> VQTopWindow::creatTopWindow(const std::shared_ptr<ui::ViewController>&,
                                                        std::function<void()> block) {
  auto& window = slot();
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
