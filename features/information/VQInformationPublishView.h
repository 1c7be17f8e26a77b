#pragma once
// The publish chooser (nib "VQInformationPublishView"): over a dimmed screen a panel drops in from
// the top and offers a unit (department) activity and a branch activity, each only when offered,
// plus cancel. A choice sends the panel back up and then tells the delegate the chosen type
// (0 cancel, 1 unit, 2 branch).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {
class Button;
class LayoutConstraint;
}  // namespace ui

struct VQInformationPublishViewItem {
  int64_t type = 0;  // 1 unit activity, 2 branch activity
  static VQInformationPublishViewItem createWithType(int64_t type) { return {type}; }
};

class VQInformationPublishView;

class VQInformationPublishViewDelegate {
 public:
  virtual ~VQInformationPublishViewDelegate() = default;
  virtual void informationPublishViewDidHidden(VQInformationPublishView& view, int64_t selectedItem) {}
};

class VQInformationPublishView : public ui::View {
 public:
  static constexpr const char* kNibName = "VQInformationPublishView";
  static constexpr double kItemWidth = 80;
  static constexpr double kHideDuration = 0.55;
  static constexpr double kFadeDuration = 0.3;
  static constexpr double kBounciness = 10;

  static void registerNib();
  // A fresh chooser from the nib.
  static std::shared_ptr<VQInformationPublishView> loadFromNib();

  std::shared_ptr<ui::View> dimmingView;
  std::shared_ptr<ui::View> contentView;
  std::shared_ptr<ui::View> unitView;
  std::shared_ptr<ui::Button> unitButton;
  std::shared_ptr<ui::View> branchView;
  std::shared_ptr<ui::Button> branchButton;
  std::shared_ptr<ui::Button> cancalButton;
  std::shared_ptr<ui::LayoutConstraint> contentViewTop;
  std::shared_ptr<ui::LayoutConstraint> itemSpaceWidth;
  std::shared_ptr<ui::LayoutConstraint> unitViewWidth;
  std::shared_ptr<ui::LayoutConstraint> branchViewWidth;

  int64_t itemType = 0;
  std::weak_ptr<VQInformationPublishViewDelegate> delegate;
  std::vector<VQInformationPublishViewItem> items;
  bool isShowing = false;

  void setItems(std::vector<VQInformationPublishViewItem> newItems) { items = std::move(newItems); }
  void show();
  void hidden();
  // The three buttons' action.
  void selectedItem(const ui::Button& button);

  void awakeFromNib() override;
  void layoutSubviews() override;
};
