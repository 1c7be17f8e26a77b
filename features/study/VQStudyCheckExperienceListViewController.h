#pragma once
// The experiences of one material ("VQStudyCheckExperienceListViewController" of the storyboard
// "Study"): all members' ("全部体会") or the user's own ("我的体会"), switched by the drop-down menu
// under the title, 20 a page by "last_id". The material page sets `mid`.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/study/VQStudyCheckExperienceListCell.h"
#include "features/study/VQStudyModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/VQPullDownMenu.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;
namespace ui {
class Button;
}

class VQStudyCheckExperienceListViewController : public VQBaseViewController,
                                                 public ui::TableViewDataSource,
                                                 public ui::TableViewDelegate,
                                                 public VQPullDownMenuDelegate,
                                                 public VQStudyCheckExperienceListCellDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyCheckExperienceListViewController";
  static constexpr int kPageSize = 20;

  std::string mid;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void titleViewClick();
  void hidePullDownMenu();
  void refresh();
  void loadMore();
  void requestList();

  const std::string& lastID() const { return lastID_; }
  const std::vector<VQStudyCheckExperienceListModel>& dataArray() const { return dataArray_; }
  const std::shared_ptr<VQPullDownMenu>& pullDownMenu() const { return pullDownMenu_; }
  const std::shared_ptr<ui::Button>& touchBtn() const { return touchBtn_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return refreshFooter_; }

  void handlePullDownMenuCellClick(int row) override;
  void handleShowMoreContentButtonClick(long row) override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 private:
  void handleReply(const std::string& requestedLastID, const base::Value& reply);
  void handleFailure(const base::Error& error);
  void showPlaceholderBelowMenu(bool failed);

  std::string lastID_ = "0";
  std::vector<VQStudyCheckExperienceListModel> dataArray_;
  std::vector<std::string> titleArray_;
  std::shared_ptr<VQPullDownMenu> pullDownMenu_;
  std::shared_ptr<ui::Button> touchBtn_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshHeaderView> refreshHeader_;
  std::shared_ptr<VQRefreshFooterView> refreshFooter_;
};
