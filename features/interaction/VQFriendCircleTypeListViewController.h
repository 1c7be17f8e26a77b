#pragma once
// A one-level list of the friend-circle categories ("moments/momentstype"): a tapped row hands the
// category's id and name to the opener's block and closes the screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/ui/TableView.h"

class VQFriendCircleTypeListViewController : public VQBaseViewController,
                                             public ui::TableViewDataSource,
                                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleTypeListViewController";
  static constexpr const char* kCellIdentifier = "VQFriendCircleTypeListViewCell";

  // The chosen category's id (none when the server gave none) and name.
  std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)> superViewRefreshDataBlock;

  const std::vector<VQChannelCompactGridModel>& dataArray() const { return dataArray_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void requestTypes();

  std::shared_ptr<ui::TableView> tableView_;
  std::vector<VQChannelCompactGridModel> dataArray_;
};
