#pragma once
// A box of the notice board ("VQNoticeBoardViewController" of the storyboard "Manager"): the inbox
// or the outbox, paged by the id of the last notice from the notice tool's path. Opening an unread
// notice marks it read here and tells the board's home, which lowers its count.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/management/VQManagerHomeCellModel.h"
#include "features/management/VQNoticeBoardCellModel.h"
#include "features/management/VQNoticePagedListViewController.h"

class VQNoticeBoardViewController : public VQNoticePagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQNoticeBoardViewController";

  VQNoticeBoardViewController() : VQNoticePagedListViewController(Paging::LastID) {}

  // The notice tool; its `ca` is the list's request path.
  VQManagerHomeCellModel model;
  // 1 inbox, 2 outbox; sent with every page.
  int64_t type = 1;
  // Run when an unread notice is opened.
  std::function<void()> changeCellReadStatus;

  void viewDidLoad() override;
  const std::vector<VQNoticeBoardCellModel>& listArray() const { return listArray_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return listArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  std::string requestPath() const override { return model.ca; }
  bool addParameters(base::Value& parameters) const override;
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return listArray_.size(); }
  void removeAllRows() override { listArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override { return listArray_.empty() ? "0" : listArray_.back().noticeID; }
  void sayRefusal(const base::Value& reply) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::vector<VQNoticeBoardCellModel> listArray_;
};
