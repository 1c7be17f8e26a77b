#pragma once
// A key window on the simulated phone holding the screen under test.
#include <memory>

#include "platform/base/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

inline std::shared_ptr<ui::Window> showInKeyWindow(const std::shared_ptr<ui::ViewController>& root) {
  auto window = ui::Window::make(ui::Screen::main().bounds());
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  base::RunLoop::main().pump();
  return window;
}
