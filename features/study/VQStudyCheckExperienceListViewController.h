#pragma once
// The experiences of one material ("VQStudyCheckExperienceListViewController" of the storyboard
// "Study"): all members' ("全部体会") or the user's own ("我的体会"), switched by the drop-down menu
// under the title, 20 a page by "last_id"; the placeholder stays under the menu. The material page
// sets `mid`.
#include <memory>
#include <string>
#include <vector>

#include "features/study/VQStudyCheckExperienceListCell.h"
#include "features/study/VQStudyModels.h"
#include "widgets/VQPagedListViewController.h"
#include "widgets/VQPullDownMenu.h"

namespace ui {
class Button;
}

class VQStudyCheckExperienceListViewController : public VQPagedListViewController,
                                                 public VQPullDownMenuDelegate,
                                                 public VQStudyCheckExperienceListCellDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyCheckExperienceListViewController";

  std::string mid;

  VQStudyCheckExperienceListViewController() : VQPagedListViewController(Paging::LastID) {}

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void hidePullDownMenu();
  // Turns the title's arrow over 0.35 s: down (rotation 0) when the menu closes, up (a half turn)
  // when it opens.
  void changeArrowsStatus(bool isShow);

  const std::vector<VQStudyCheckExperienceListModel>& dataArray() const { return dataArray_; }
  const std::shared_ptr<VQPullDownMenu>& pullDownMenu() const { return pullDownMenu_; }
  const std::shared_ptr<ui::Button>& touchBtn() const { return touchBtn_; }

  void handleShowMoreContentButtonClick(long row) override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 protected:
  // The token is always sent (empty when signed out).
  void addToken(base::Value& parameters) const override;
  // All members' or the user's own, by the menu's choice.
  std::string requestPath() const override;
  bool addParameters(base::Value& parameters) const override;
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override;
  bool isLastPage(size_t arrived) const override;
  // A refusal shows the failed-to-load placeholder, even over rows.
  void showRefusal(const base::Value& reply) override;
  void placePlaceholder() override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void titleViewClick();
  void handlePullDownMenuCellClick(int row) override;

 private:
  std::vector<VQStudyCheckExperienceListModel> dataArray_;
  std::vector<std::string> titleArray_;
  std::shared_ptr<VQPullDownMenu> pullDownMenu_;
  std::shared_ptr<ui::Button> touchBtn_;
};
