#pragma once
// The friend-circle comments addressed to the user. New ones come from "Moments/PollComment" and are
// stored under the signed-in user at once; the history is read from the store alone, newest first.
// A good reply tells the friend-circle home that the new messages have been seen; what it brings is
// stored and announced even when the screen has gone meanwhile. Every message of a poll is stored and
// listed however many there are; a row is laid out when it is first shown or measured, so a long
// history opens without laying out the rows nobody scrolled to.
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Error.h"
#include "features/interaction/VQFriendCircleMessageRealmModel.h"
#include "features/interaction/VQFriendCircleMessageTableViewCellModel.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQRefreshFooterView;

class VQFriendCircleRecentMessageViewController : public VQBaseViewController,
                                                  public ui::TableViewDataSource,
                                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleRecentMessageViewController";
  static constexpr const char* kBottomCellIdentifier = "VQFriendCircleNewMessageBottomCell";
  static constexpr const char* kMoreMessagesText = "查看更多消息";

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<VQFriendCircleMessageRealmModel>& dataArray() const { return dataArray_; }
  bool showNewMessageType() const { return showNewMessageType_; }
  // The history's footer, once the history shows.
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return historyFeed_->footer(); }

  void viewDidLoad() override;
  void getNewMessageListWebRequest();
  // The stored history, one page under its footer.
  void getLocationMessageListData();
  void cleanMessage();

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  // Stores a batch under the signed-in user (in one commit) and answers the records, stored or not.
  static std::vector<VQFriendCircleMessageRealmModel> storeReceived(
      const std::vector<VQFriendCircleMessageTableViewCellModel>& messages);
  void showReceived(std::vector<VQFriendCircleMessageTableViewCellModel> messages,
                    std::vector<VQFriendCircleMessageRealmModel> records);
  void failRequest(const base::Error& error);
  void setTableFooterView();
  void loadHistory(const PagedFeed::Page& page);
  void toPostDetailView(const std::string& mid);
  bool isBottomRow(size_t row) const;
  // The row's message laid out, laid out now when it was not yet; null past the messages.
  const VQFriendCircleMessageTableViewCellModel* laidOut(size_t row);

  std::shared_ptr<ui::TableView> tableView_;
  // The stored history comes whole: its footer says "no more" at once, also over no messages.
  std::shared_ptr<PagedFeed> historyFeed_ = PagedFeed::make({.emptyPage = PagedFeed::EmptyPage::Ends});
  std::vector<VQFriendCircleMessageRealmModel> dataArray_;
  // The laid-out twin of dataArray_ at the same index: null until the row is first needed.
  std::vector<std::unique_ptr<VQFriendCircleMessageTableViewCellModel>> dataConfigArray_;
  bool showNewMessageType_ = false;
  bool reloadEnabled_ = false;
};
