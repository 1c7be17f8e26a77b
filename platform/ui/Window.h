#pragma once
// A window: the root of a view tree on the screen, with a level (higher levels lie above), a root
// view controller whose view fills it, and the key status. Windows start hidden. The touches the
// driver (or the console) sends enter here: the window hit-tests them and delivers them to the
// gesture recognisers and the view.
#include <memory>
#include <vector>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

class GestureRecognizer;
class ViewController;

class Window : public View {
 public:
  static constexpr double kLevelNormal = 0;
  static constexpr double kLevelStatusBar = 1000;
  static constexpr double kLevelAlert = 2000;
  static constexpr double kLevelKeyboard = 10000000;

  // Windows must be made through make() (or make<T>()) so that the application knows them.
  static std::shared_ptr<Window> make(const gfx::Rect& frame);
  template <typename T, typename... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto window = std::make_shared<T>(std::forward<Args>(args)...);
    registerWindow(window);
    return window;
  }
  explicit Window(const gfx::Rect& frame);
  ~Window() override;

  // Every live window, lowest level first (windows of one level in the order they were made).
  static std::vector<std::shared_ptr<Window>> allWindows();
  // Visible windows, top-most first: where touches and the driver look.
  static std::vector<std::shared_ptr<Window>> visibleWindowsTopFirst();
  static std::shared_ptr<Window> keyWindow();
  static void registerWindow(const std::shared_ptr<Window>& window);

  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // The root's view fills the window; on a visible window the old root disappears and the new one
  // appears.
  void setRootViewController(const std::shared_ptr<ViewController>& controller);

  void makeKeyAndVisible();
  void makeKey();
  bool isKeyWindow() const;
  void setHidden(bool hidden) override;

  // Touch entry: one finger at a time, in the window's coordinates.
  void sendTouch(TouchPhase phase, gfx::Point location);
  bool isTouching() const { return touching_; }

  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(const std::shared_ptr<View>& hit) const;

  double level_ = kLevelNormal;
  std::shared_ptr<ViewController> root_;
  // The touch in progress.
  bool touching_ = false;
  bool viewCancelled_ = false;
  Touch touch_;
  std::shared_ptr<View> touchView_;
  std::vector<std::shared_ptr<GestureRecognizer>> touchRecognizers_;
  double lastTapTime_ = -1;
  gfx::Point lastTapLocation_;
  int lastTapCount_ = 0;
};

}  // namespace ui
