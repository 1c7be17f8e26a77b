#pragma once
// The dues panel: it springs up from below the screen to the middle over a dimmed window and goes
// away upwards when closed. While it is springing in, a second show is ignored, so a double tap on
// the calculate button shows it once.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class VQShowPartyMembershipDuesView : public ui::View {
 public:
  static constexpr double kPanelHeight = 190;
  static constexpr double kBounciness = 10;
  static constexpr double kDimDuration = 0.3;
  static constexpr double kHideDuration = 0.55;
  static constexpr const char* kCloseTitle = "关闭";

  // A panel laid out over the screen, below its bottom edge and off any window.
  static std::shared_ptr<VQShowPartyMembershipDuesView> loadFromNib();

  std::shared_ptr<ui::Label> expensesLabel;
  std::shared_ptr<ui::View> dimmingView;
  std::shared_ptr<ui::View> bgView;
  std::shared_ptr<ui::Button> closeButton;

  std::string expenses;
  bool isShowing = false;

  void setExpenses(std::string text) { expenses = std::move(text); }
  void show();
  void hidden();
  void deleteButtonClick() { hidden(); }

 private:
  void build();
};
