#pragma once
// The two-level channel editor: a panel that drops down under a 35-pt title bar with the chips of
// the first level and, under a second title, those of the second. A tap on a first-level chip is
// reported to the delegate; a tap on a second-level chip flies it to the end of the first level; in
// the sort-and-delete mode first-level chips are dragged into a new order or sent to the end of the
// second level by their badges. The first three chips are fixed. It starts from its sixty local
// chips each time, requests nothing and keeps nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQChannelCompactGrid.h"
#include "features/interaction/VQChannelGridsView.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class VQChannelEditVCDelegate {
 public:
  virtual ~VQChannelEditVCDelegate() = default;
  virtual void handleGridClickWithGridId(const std::optional<std::string>& gridId, int index) {}
};

class VQChannelEditViewController : public ui::ViewController, public VQChannelCompactGridDelegate {
 public:
  static constexpr double kTitleBarHeight = 35;
  static constexpr double kTopBarHeight = 64;
  static constexpr double kPanelAnimationTime = 0.5;
  static constexpr double kMoveAnimationTime = 0.3;
  static constexpr int kChipCount = 60;

  // What a tag bar's edit button does: a new editor presented over the window's root screen without
  // animation, its background cleared once shown.
  static std::shared_ptr<VQChannelEditViewController> presentFromRootScreen();

  std::function<void()> dismissViewControllerBlock;
  std::weak_ptr<VQChannelEditVCDelegate> delegate;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void initData();
  void configUI();
  void showChannelListAnimation();
  void removeSelf();
  void refreshView();
  std::vector<VQChannelCompactGridModel> getGridsViewDataWithLevel(const std::string& level) const;
  bool judgeGridEditEnable(int index) const;

 protected:
  // Taps on the editor's buttons and its blank space, and the chips' events.
  void sortAndDeleteBtnClick();
  void blankSpaceClick();
  void endEditBtnClick();
  void handleGridClickWithLevel(const std::string& level, int index) override;
  void handleGridLongPressWithLevel(const std::string& level, int index) override;
  void handleDeleteBtnClickWithIndex(int index) override;
  void handleGridTouchesBegan(const ui::Touch& touch, VQChannelCompactGrid& grid) override;
  void handleGridTouchesMoved(const ui::Touch& touch, VQChannelCompactGrid& grid) override;
  void handleGridTouchesEnded(const ui::Touch& touch, VQChannelCompactGrid& grid) override;
  void handleGridTouchesCancelled(const ui::Touch& touch, VQChannelCompactGrid& grid) override;

 public:
  // State, for the tests and the console.
  const std::vector<VQChannelCompactGridModel>& firstGridsDataArray() const { return firstGridsDataArray_; }
  const std::vector<VQChannelCompactGridModel>& secondGridsDataArray() const { return secondGridsDataArray_; }
  const std::vector<std::shared_ptr<VQChannelCompactGrid>>& firstGridsArray() const { return firstGridsArray_; }
  const std::vector<std::shared_ptr<VQChannelCompactGrid>>& secondGridsArray() const { return secondGridsArray_; }
  bool isEditting() const { return isEditting_; }
  bool isGridMoving() const { return isGridMoving_; }
  bool isScrollViewChangedHeight() const { return isScrollViewChangedHeight_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<VQChannelGridsView>& firstGridsView() const { return firstGridsView_; }
  const std::shared_ptr<VQChannelGridsView>& secondGridsView() const { return secondGridsView_; }
  const std::shared_ptr<ui::Button>& sortAndDeleteBtn() const { return sortAndDeleteBtn_; }

 private:
  void layoutPanel();
  void layoutContent();
  void changeToEditingStatus();
  void changeToNormalStatus();
  void setDeleteBadges(bool firstLevel, bool secondLevel);
  void judgeGridOverlap(gfx::Point point);
  void gridOverlayDownOperation(int target, const gfx::Rect& frame);
  void gridOverlayUpOperation(int target, const gfx::Rect& frame);
  void gridMovingFromSecondToFirstAnimation(int index, std::function<void()> completion);
  void endDrag(VQChannelCompactGrid& grid);
  bool isDragging() const;
  gfx::Rect snapshotFrame(const gfx::Rect& chipFrame) const;

  std::vector<VQChannelCompactGridModel> gridsDataArray_;
  std::vector<VQChannelCompactGridModel> firstGridsDataArray_;
  std::vector<VQChannelCompactGridModel> secondGridsDataArray_;
  std::vector<std::shared_ptr<VQChannelCompactGrid>> firstGridsArray_;
  std::vector<std::shared_ptr<VQChannelCompactGrid>> secondGridsArray_;
  std::vector<std::shared_ptr<ui::ImageView>> firstGridsBGArray_;
  std::vector<std::shared_ptr<ui::ImageView>> secondGridsBGArray_;

  std::shared_ptr<ui::View> titleBar_;
  std::shared_ptr<ui::Button> sortAndDeleteBtn_;
  std::shared_ptr<ui::Button> endEditBtn_;
  std::shared_ptr<ui::View> translucentBGView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::View> blankSpaceView_;
  std::shared_ptr<VQChannelGridsView> firstGridsView_;
  std::shared_ptr<VQChannelGridsView> secondGridsView_;
  std::shared_ptr<ui::Label> secondTitleView_;

  double titleBarHeightConstraint_ = 0;
  double scrollViewHeightConstraint_ = 0;
  double translucentBGViewHeightConstraint_ = 0;

  bool isScrollViewChangedHeight_ = false;
  bool isEditting_ = false;
  bool isGridMoving_ = false;
  int currentTouchedGridIndex_ = 0;
  gfx::Rect currentTouchedGridFrame_;
  gfx::Size gridTouchBeginSize_;
  std::shared_ptr<VQChannelCompactGrid> gridSnapshot_;
};
