#pragma once
// One channel of "我的评论": the items the user commented on, with the comment, paged by "last_id".
// A row opens its item's detail page; the list does not follow what happens there.
#include <vector>

#include "features/personal/VQMyChannelListViewController.h"
#include "features/personal/VQMyCommentModel.h"

class VQMyCommentListViewController : public VQMyChannelListViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyCommentListViewController";

  const std::vector<VQMyCommentModel>& dataArray() const { return dataArray_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override;

 private:
  std::vector<VQMyCommentModel> dataArray_;
};
