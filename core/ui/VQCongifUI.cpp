/*
 * initValue applies the shared look and installs the back item. The item's action goes to the
 * screen's own back when the screen implements VQBackAction, and to _back, which pops the stack,
 * otherwise. showDebugTool pushes the storyboard's debug screen onto the same navigation
 * controller.
 */
#include "core/ui/VQCongifUI.h"

#include "core/ui/VQDebugViewController.h"
#include "core/ui/theme/VQColor.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

namespace VQCongifUI {

void initValue(const std::shared_ptr<ui::ViewController>& controller) {
  if (!controller) return;
  controller->view()->setBackgroundColor(VQColor::backgroundColor());

  controller->setAutomaticallyAdjustsScrollViewInsets(false);
  controller->setEdgesForExtendedLayout(ui::RectEdgeNone);
  auto nav = controller->navigationController();
  // The bar is made opaque even for a root screen, before the back-item check below returns.
  if (nav) nav->navigationBar().setTranslucent(false);

  // The root screen of a stack, or a screen outside any navigation controller, gets no back item.
  if (!nav || nav->viewControllers().size() < 2) return;
  // The type check is made once, here. The block keeps only its result and receives the screen as
  // its first argument.
  const bool answersBack = dynamic_cast<VQBackAction*>(controller.get()) != nullptr;
  auto item = ui::BarButtonItem::withImageNamed(
      "btn_back", ui::BarButtonItemStyle::Bordered,
      base::whileAlive(controller, [answersBack](ui::ViewController& screen, ui::BarButtonItem& sender) {
        if (answersBack) {
          dynamic_cast<VQBackAction&>(screen).back(&sender);
        } else {
          _back(screen, &sender);
        }
      }));
  item->setAccessibilityLabel("返回");
  controller->navigationItem().setLeftBarButtonItem(item);
}

void showDebugTool(const std::shared_ptr<ui::ViewController>& controller) {
  auto nav = controller ? controller->navigationController() : nullptr;
  if (!nav) return;
  // Nothing is pushed when the storyboard gives no screen.
  if (auto debug = ui::Storyboard::instantiate(VQDebugViewController::kStoryboard, VQDebugViewController::kIdentifier))
    nav->pushViewController(debug, true);
}

void _back(ui::ViewController& controller, ui::BarButtonItem*) {
  if (auto nav = controller.navigationController()) nav->popViewController(true);
}

}  // namespace VQCongifUI
