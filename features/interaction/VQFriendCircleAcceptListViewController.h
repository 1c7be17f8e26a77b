#pragma once
// The people "moments/acceptlist" names for one friend-circle post ("已解决"): avatar, name, work unit
// and party branch, all in one request. No screen of the app opens it; the console does.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQFriendCircleAcceptListCellModel.h"
#include "platform/base/Error.h"
#include "platform/ui/TableView.h"

class VQFriendCircleAcceptListViewController : public VQBaseViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleAcceptListViewController";

  // The post, set by the opener.
  std::string mid;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<VQFriendCircleAcceptListCellModel>& dataArray() const { return dataArray_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void getAcceptListWebRequest();

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<VQFriendCircleAcceptListCellModel> dataArray_;
};
