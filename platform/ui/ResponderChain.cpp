/*
 * Finds the view controller that owns a view. It gathers every controller reachable from each
 * window's root, then walks up the view's ancestors until one is a loaded controller's view. A
 * view inside the keyboard's window that is not the first responder is traced from the first
 * responder instead.
 */
#include "platform/ui/ResponderChain.h"

#include <functional>
#include <vector>

#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// Pre-order: the controller, then its children's subtrees, then its presented chain.
void collect(const std::shared_ptr<ViewController>& controller, std::vector<std::shared_ptr<ViewController>>& into) {
  if (!controller) return;
  into.push_back(controller);
  for (const auto& child : controller->childViewControllers()) collect(child, into);
  collect(controller->presentedViewController(), into);
}

std::shared_ptr<ViewController> ownerInTree(const View* view) {
  std::vector<std::shared_ptr<ViewController>> controllers;
  for (const auto& window : Window::allWindows()) collect(window->rootViewController(), controllers);
  // The nearest ancestor wins, so an inner child's view is found before its parent's.
  for (const View* current = view; current; current = current->superviewPtr()) {
    for (const auto& controller : controllers)
      if (controller->isViewLoaded() && controller->view().get() == current) return controller;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<ViewController> ResponderChain::viewControllerOf(const std::shared_ptr<View>& view) {
  if (!view) return nullptr;
  if (auto owner = ownerInTree(view.get())) return owner;
  auto& keyboard = Keyboard::shared();
  auto keyboardWindow = keyboard.window();
  auto input = keyboard.firstResponder();
  if (keyboardWindow && input && view->isDescendantOf(keyboardWindow.get()) && input != view) {
    return ownerInTree(input.get());
  }
  return nullptr;
}

}  // namespace ui
