#pragma once
// One mutual-help question and its answers ("VQMutuallyDetailViewController" of the storyboard
// "Interaction"): the question as the table's header, a sort bar with the answer count over the
// answers (the comment thread of the information pages, sorted by popularity first), and a bottom
// bar with the answer button and, for a member allowed to close the question, "标记解决". The list
// learns of new answers and of the solved state through the two blocks it sets before the push.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQMutuallyDetailHeaderView.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class VQCommentThread;

class VQMutuallyDetailViewController : public VQBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public VQMutuallyDetailHeaderViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Interaction";
  static constexpr const char* kIdentifier = "VQMutuallyDetailViewController";

  // Set by the opener.
  std::string mutuallyId;
  std::function<void(int64_t answerCount)> addCommentBlock;
  std::function<void(bool solved)> solutionStatusBlock;

  // Screen state.
  std::shared_ptr<VQMutuallyDetailHeaderViewModel> headerModel;  // none until "Help/Detail" answers
  std::string commentCount;  // the total answer count as text
  std::shared_ptr<VQCommentThread> commentThread;
  bool isMarkingSolved = false;

  // Views.
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::View> middleToolView;
  std::shared_ptr<ui::Label> commentNumLabel;
  std::shared_ptr<ui::View> bottomToolView;
  std::shared_ptr<ui::Button> commentButton, solutionButton;
  double bottomToolViewSpaceConstraint = -50;
  double commentBgViewRightSpaceConstraint = 15;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void requestData();
  void setTableHeaderView();
  void refreshMiddleToolBar();
  void refreshBommomToolBar();
  void solutionBtnClick();
  void markSolutionStatus();

  // Header.
  void handleHeaderShowMoreContentButtonClick() override;

  // Table.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override { return 51; }
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void buildViews();
  void buildCommentThread();
  void showQuestion(const base::Value& reply);
  void answersArrived(const base::Value& reply);
  void answerSent(const std::string& count);
};
