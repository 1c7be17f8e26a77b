#pragma once
// The notice board ("VQNoticeBoardHomeViewController" of the storyboard "Manager", "通知公告"), the
// hub's tool 1011: two rows, the inbox with the unread count the hub item brought and the outbox.
// Each opens its box; an unread notice opened there lowers the count on this screen's own copy of
// the item (the hub and its tab badge load theirs again when the hub shows).
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQNoticeBoardHomeViewController : public VQBaseViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQNoticeBoardHomeViewController";
  static constexpr const char* kTitle = "通知公告";
  static constexpr int64_t kInboxType = 1;
  static constexpr int64_t kOutboxType = 2;

  // The hub's item, copied when set; only this copy changes.
  VQManagerHomeCellModel model;
  std::shared_ptr<ui::TableView> tableView;
  // The two rows: "icon", "title" and "type".
  std::vector<base::Value> items;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The row record as drawn: the inbox's carries the unread count as "number".
  base::Value rowRecord(size_t row) const;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return items.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};
