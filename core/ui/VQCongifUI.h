#pragma once
// What every screen shares (the configuration category of the platform view controller): the
// common look with the back button, the debug screen, and the plain back action.
#include <memory>

namespace ui {
class BarButtonItem;
class ViewController;
}  // namespace ui

// Screens that answer back: (the base screens, and the table screens that implement their own)
// get it as their back button's action; every other screen gets VQCongifUI::_back.
class VQBackAction {
 public:
  virtual ~VQBackAction() = default;
  virtual void back(ui::BarButtonItem* sender) = 0;
};

namespace VQCongifUI {

// The common look: theme background; no automatic scroll insets, no extended layout and an opaque
// navigation bar; and, from the second screen of a navigation stack on, the left bar item
// "btn_back" whose action is the screen's back: when it answers back:, else _back.
void initValue(const std::shared_ptr<ui::ViewController>& controller);
// Pushes the debug screen ("VQDebugViewController" of the storyboard "Debug") when the screen is in
// a navigation controller.
void showDebugTool(const std::shared_ptr<ui::ViewController>& controller);
// Pops the top screen of the screen's navigation controller, animated.
void _back(ui::ViewController& controller, ui::BarButtonItem* sender);

}  // namespace VQCongifUI
