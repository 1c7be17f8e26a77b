#pragma once
// A full-screen key window on the simulated phone holding what is under test: a screen as its root,
// or a bare view. For fixtures that are not a ScreenHarness: several of them in one test, or a
// widget that needs neither a navigation controller nor a server.
#include <memory>

#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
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

inline std::shared_ptr<ui::Window> showInKeyWindow(const std::shared_ptr<ui::View>& view) {
  auto window = ui::Window::make(ui::Screen::main().bounds());
  window->makeKeyAndVisible();
  window->addSubview(view);
  testing::Driver::layout();
  return window;
}
