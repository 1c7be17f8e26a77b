#pragma once
// Every like of one solution ("全部点赞"): who liked it and when, thirty a page, paged by the last
// record's id.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQRefreshFooterView;

class VQFriendCircleSolutionAllLikesViewController : public VQBaseViewController,
                                                     public ui::TableViewDataSource,
                                                     public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleSolutionAllLikesViewController";
  static constexpr const char* kCellId = "Cell";
  static constexpr int64_t kPageSize = 30;

  std::string sid;

  // State, for tests.
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return footer_; }
  const std::vector<base::Value>& likesArray() const { return likesArray_; }
  const std::string& lastID() const { return lastID_; }

  void viewDidLoad() override;
  void requestList();

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;

 private:
  void applyPage(const base::Value& reply);
  void pageFailed();

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshFooterView> footer_;
  std::vector<base::Value> likesArray_;
  std::string lastID_ = "0";
};
