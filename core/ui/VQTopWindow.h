#pragma once
// A transparent window over the status bar that turns a tap on it into an action (the friend-circle
// feed scrolls to the top so). One window for the process, made on first use and kept.
#include <functional>
#include <memory>

namespace ui {
class ViewController;
class Window;
}  // namespace ui

class VQTopWindow {
 public:
  // Shows the window over the status bar at the alert level with the block as its single-tap
  // action (the last block given is the one that runs). The screen is not used.
  static std::shared_ptr<ui::Window> creatTopWindow(const std::shared_ptr<ui::ViewController>& screen,
                                                    std::function<void()> block);
  // Hides it and lets touches through; the window stays for the next call.
  static void hide();
  // The window, once made.
  static std::shared_ptr<ui::Window> window();
};
