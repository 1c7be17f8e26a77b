#pragma once
// Walks the responder chain from a view to the first view controller: up the view tree until a
// view is the view of a screen in one of the windows. A view shown by the keyboard (a text input's
// input view or accessory view) continues at the text input it serves, as the platform's chain
// does, so a panel in place of the keyboard finds the screen that holds the text.
#include <memory>

namespace ui {

class View;
class ViewController;

class ResponderChain {
 public:
  // The nearest screen up the chain, or none.
  static std::shared_ptr<ViewController> viewControllerOf(const std::shared_ptr<View>& view);
};

}  // namespace ui
