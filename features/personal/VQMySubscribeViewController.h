#pragma once
// "我的关注": the branches the user follows, paged by "last_id"; the first stands alone in section 0,
// the others follow in section 1. A row opens the branch's home page, which reports follow changes;
// a branch unfollowed there is gone when the list shows again; an unfollow answered only after the
// list is back sets the flag, and the row goes the next time the list appears. Only reports for the
// branch opened last count. The row goes by the branch's id, never by the position it had when it
// was opened (the list may have been refreshed meanwhile).
#include <optional>
#include <string>
#include <vector>

#include "features/personal/VQMyPagedListViewController.h"
#include "features/personal/VQMySubscribeModel.h"

class VQMySubscribeViewController : public VQMyPagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMySubscribeViewController";
  static constexpr const char* kListPath = "Personal/MyAttnList";

  VQMySubscribeViewController() : VQMyPagedListViewController(Paging::LastID, Refusal::Message) {}

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  const std::vector<VQMySubscribeModel>& dataArray() const { return dataArray_; }
  const std::optional<std::string>& openedBranchID() const { return openedBranchID_; }
  bool isSubcribe() const { return isSubcribe_; }

  size_t numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override { return 20; }
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  std::string requestPath() const override { return kListPath; }
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override;

 private:
  // The element of dataArray_ a row shows.
  // The branch's row leaves the list.
  void dropBranch(const std::string& branchID);
  static size_t elementIndex(const ui::IndexPath& indexPath) {
    return indexPath.section == 0 ? indexPath.row : indexPath.row + 1;
  }

  std::vector<VQMySubscribeModel> dataArray_;
  std::optional<std::string> openedBranchID_;
  bool isSubcribe_ = true;
};
