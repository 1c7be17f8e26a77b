#pragma once
// One channel of the work-information approvals ("VQWorkInfoAssessmentListViewController" of the
// storyboard "Manager"): the pending posts paged by "last_id", 20 a page. A tap on a row with a title
// opens its approval detail; a pass or rejection there makes this list load again from the start.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/information/VQChannelModel.h"
#include "features/information/VQNewsCellRealm.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQWorkInfoAssessmentListViewController : public VQBaseViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQWorkInfoAssessmentListViewController";
  static constexpr int kPageSize = 20;

  // `ca` is the list path, `type` the "type" parameter and (as a number) the detail's type.
  VQChannelModel channelModel;

  const std::vector<VQNewsCellRealm>& dataArray() const { return dataArray_; }
  const std::string& lastID() const { return lastID_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return refreshHeader_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return refreshFooter_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Pull-to-refresh: back to the first page; replies still on their way are dropped.
  void refresh();
  void loadMore();
  void requestList();

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override { return 0.001; }
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  void handleReply(const std::string& requestedLastID, const base::Value& reply);
  void handleFailure(const base::Error& error);

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshHeaderView> refreshHeader_;
  std::shared_ptr<VQRefreshFooterView> refreshFooter_;
  std::vector<VQNewsCellRealm> dataArray_;
  std::string lastID_ = "0";
};
