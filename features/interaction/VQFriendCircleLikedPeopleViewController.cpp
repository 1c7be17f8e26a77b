/*
 * Lists the people who liked the post `mid`, a page at a time from "Moments/Zanlist", with each
 * page's cursor being the last row's id. PagedFeed decides which page to ask for and whether a
 * reply still counts. Current replies go through handleReply and current failures through
 * handleFailure, and both report back to the feed. Selecting a row opens that person's timeline.
 */
#include "features/interaction/VQFriendCircleLikedPeopleViewController.h"

#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQCommon.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleLikedPeopleTableViewCell.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using Self = VQFriendCircleLikedPeopleViewController;
using Cell = VQFriendCircleLikedPeopleTableViewCell;

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("关注列表");
  dataArray_.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  tableView_->registerCellFactory(Cell::kIdentifier, [] { return std::make_shared<Cell>(); });
  auto me = sharedThis<Self>();
  // The table holds the screen only weakly as its data source and delegate.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->insertSubview(tableView_, 0);

  // The loader is bound before install and beginRefreshing, so the first refresh already has a
  // page request to make.
  feed_->load = bind(&Self::requestPage);
  feed_->install(*tableView_);
  feed_->beginRefreshing();
}

void Self::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  if (tableView_) tableView_->setFrame(view()->bounds());
}

// Asks the feed to try again, which re-requests the page that failed.
void Self::requestList() { feed_->retry(); }

// The page supplies the cursor; the post id and page size are the same on every request.
void Self::requestPage(const PagedFeed::Page& page) {
  base::Value parameters = interactionParameters();
  parameters["mid"] = mid;
  parameters["last_id"] = page.lastID;
  parameters["page_size"] = kPageSize;
  VQNetworking::sharedInstance().POST(
      "Moments/Zanlist", parameters,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handleReply(page, reply);
          }),
          // A page since superseded (a pull meanwhile) keeps out of the list; its refusal still shows.
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.handleFailure(page, error);
          }),
          guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.sayFailure(error); })));
}

void Self::handleReply(const PagedFeed::Page& page, const base::Value& reply) {
  // If the feed rejects the reply, the rejection is handled like any other failure of this page.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { handleFailure(page, error); })) return;
  const bool good = base::intValue(reply, "code") == 200;
  // Only replies with code 200 are checked for the list's shape.
  if (good && interactionListIsMalformed(reply)) {
    // A list of the wrong kind changes nothing; the page can be asked for again.
    feed_->failed(page);
    return;
  }
  // A replacing page clears the rows before the code is checked, so a refused refresh leaves the
  // list empty.
  if (page.replaces()) {
    dataArray_.clear();
    tableView_->reloadData();
  }
  if (!good) {
    feed_->refused(page);
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  // Hides a failure placeholder shown by an earlier attempt.
  if (emptyDataView()) emptyDataView()->hide();
  const base::Value* data = base::member(reply, "data");
  // A missing or non-array "data" counts as an empty page.
  const base::Value rows = data && data->is_array() ? *data : base::Value::array();
  auto people = base::modelsFromArray<VQFriendCircleLikedPeopleModel>(rows);
  dataArray_.insert(dataArray_.end(), people.begin(), people.end());
  tableView_->reloadData();
  // A page is short by what the server sent, not by how many rows could be read.
  const std::string lastID = dataArray_.empty() ? std::string() : dataArray_.back().likeId.value_or("");
  feed_->arrived(page, rows.size(), dataArray_.size(), lastID);
}

void Self::handleFailure(const PagedFeed::Page& page, const base::Error& error) {
  // The feed learns of the failure first, whichever way it is then shown.
  feed_->failed(page);
  if (!dataArray_.empty()) {
    sayFailure(error);
    return;
  }
  // Nothing shown yet: the placeholder covers the list, and a tap on it asks for the same page again.
  if (auto placeholder = emptyDataView()) {
    placeholder->singleTapRecognizerBlock = bind(&Self::requestList);
    placeholder->showFailedToLoad();
  }
}

void Self::sayFailure(const base::Error& error) {
  // With no rows, the HUD stays silent because the placeholder already reports the failure.
  if (!dataArray_.empty()) VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

size_t Self::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> Self::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<Cell>(table, Cell::kIdentifier, indexPath);
  // An out-of-range row gets its cell back unfilled.
  if (!cell || indexPath.row >= dataArray_.size()) return cell;
  cell->dataModel = dataArray_[indexPath.row];
  // The cell's tag is its row index.
  cell->setTag(static_cast<int>(indexPath.row));
  cell->refreshView();
  VQCommon::configCommonCellUI(*cell, Cell::kRowHeight);
  return cell;
}

std::optional<double> Self::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return Cell::kRowHeight; }

void Self::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArray_.size()) return;
  const auto& person = dataArray_[indexPath.row];
  auto timeline = ui::Storyboard::instantiateAs<VQFriendCircleTimeLineViewController>(
      VQFriendCircleTimeLineViewController::kStoryboard, VQFriendCircleTimeLineViewController::kIdentifier);
  if (!timeline) return;
  // Only the id, name and avatar are passed on; the role badge is not.
  timeline->userModel->userId = person.userId;
  timeline->userModel->name = person.name;
  timeline->userModel->avatar = person.avatar;
  // Without a navigation controller, the timeline is built but never shown.
  if (auto navigation = navigationController()) navigation->pushViewController(timeline, true);
}
