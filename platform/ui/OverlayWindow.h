#pragma once
// Alerts shown without a presenting screen (the alert view, the action sheet, the notice alert)
// live in a window of their own at the alert level, made key while they show. The shown objects
// are kept alive here until they are dismissed.
#include <memory>

namespace ui {

class View;
class Window;

class OverlayWindow {
 public:
  // A new visible key window at the alert level holding the view over the whole screen.
  static std::shared_ptr<Window> show(const std::shared_ptr<View>& content);
  static void hide(std::shared_ptr<Window>& window);

  // Keeps an object alive while it shows; release() lets it go.
  static void retain(const std::shared_ptr<void>& object);
  static void release(const void* object);
};

}  // namespace ui
