#pragma once
// The likes and the collections lists of a channel: news rows that open the detail page, which tells
// the list the item's new like (or collection) state. When the list shows again and the item opened
// last lost that state, its row goes. Only reports for the item opened last count: a late answer for
// an item opened before marks no other row. The row is found by the item's id, never by the position
// it had when it was opened: the list may have been refreshed meanwhile, and then another item sits
// there.
#include <optional>
#include <string>
#include <vector>

#include "features/shared/VQNewsCellModel.h"
#include "features/personal/VQMyChannelListViewController.h"

class VQMyNewsRowListViewController : public VQMyChannelListViewController {
 public:
  enum class Kept { Like, Collection };

  void viewDidAppear(bool animated) override;

  const std::vector<VQNewsCellModel>& dataArray() const { return dataArray_; }
  // The item whose detail page was opened last, none when none; and the state reported last for it.
  const std::optional<std::string>& openedItemID() const { return openedItemID_; }
  bool isStateKept() const { return stateKept_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  explicit VQMyNewsRowListViewController(Kept kept) : kept_(kept) {}

  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  const Kept kept_;
  std::vector<VQNewsCellModel> dataArray_;
  std::optional<std::string> openedItemID_;
  bool stateKept_ = true;
};

class VQMyLikeListViewController : public VQMyNewsRowListViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyLikeListViewController";
  VQMyLikeListViewController() : VQMyNewsRowListViewController(Kept::Like) {}
};

class VQMyCollectionListViewController : public VQMyNewsRowListViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQMyCollectionListViewController";
  VQMyCollectionListViewController() : VQMyNewsRowListViewController(Kept::Collection) {}
};
