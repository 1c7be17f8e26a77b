/*
 * Lists who liked one solution, page by page. requestList restarts the feed, and the feed asks for
 * each page through requestPage. requestPage posts moments/getMorePraises with the solution id,
 * the last id the feed holds and the page size. applyPage takes each reply the feed still accepts,
 * folds its records into likesArray_, and hands the feed the counts and the new last id. The
 * controller itself handles the rows, the loading indicator and the failed-to-load placeholder.
 * Rows are plain Value1 cells whose name and time are filled in just before they show.
 */
#include "features/interaction/VQFriendCircleSolutionAllLikesViewController.h"

#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/interaction/VQFriendCircleSolutionCells.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Self = VQFriendCircleSolutionAllLikesViewController;

}  // namespace

void VQFriendCircleSolutionAllLikesViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("全部点赞");
  likesArray_.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(gfx::Color::whiteColor());
  tableView_->setRowHeight(44);
  // The factory is registered so that dequeueing kCellId builds a Value1 cell, whose detail label
  // carries the time.
  tableView_->registerCellFactory(kCellId, [] {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCellId);
  });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // The feed asks for every page through requestPage, so this is set before requestList below
  // starts the first page.
  feed_->load = bind(&Self::requestPage);
  feed_->installFooter(*tableView_);
  requestList();
}

void VQFriendCircleSolutionAllLikesViewController::requestList() { feed_->retry(); }

void VQFriendCircleSolutionAllLikesViewController::requestPage(const PagedFeed::Page& page) {
  // The indicator shows only while no like is listed; later pages load under the rows already
  // shown.
  if (likesArray_.empty()) showActivityIndicatorViewInView();
  base::Value parameters = interactionParameters();
  parameters["sid"] = sid;
  // page.lastID comes from the feed: it is the id that applyPage last reported, which is the id of
  // the last record kept.
  parameters["last_id"] = page.lastID;
  parameters["size"] = kPageSize;
  VQNetworking::sharedInstance().POST(
      "moments/getMorePraises", parameters,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.applyPage(page, reply);
          }),
          // A page since superseded keeps out of the list; its refusal still shows (a failure shows
          // no text here).
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      feed_->answering(page, guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error&) {
        // The feed records the failure first; pageFailed then hides the indicator and, if nothing
        // is listed, shows the placeholder.
        self.feed_->failed(page);
        self.pageFailed();
      })));
}

void VQFriendCircleSolutionAllLikesViewController::applyPage(const PagedFeed::Page& page, const base::Value& reply) {
  // The indicator goes away for any reply, before the feed decides whether the page still counts.
  hideActivityIndicatorViewInView();
  // A reply the feed no longer accepts stops here. If the feed reports an error, the failed-page
  // path runs as well.
  if (!feed_->accepts(page, reply, [&](const base::Error&) { pageFailed(); })) return;
  if (auto empty = emptyDataView()) empty->hide();
  // The table is reloaded once per reply, after all its changes.
  if (page.replaces()) likesArray_.clear();
  // Any code other than 200 counts as a refusal. The feed is told, the table reloads only if it
  // was cleared, and the server's msg is shown.
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    if (page.replaces()) tableView_->reloadData();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  // A malformed list is refused without any message.
  if (interactionListIsMalformed(reply)) {
    feed_->refused(page);
    if (page.replaces()) tableView_->reloadData();
    return;
  }
  const base::Value* data = base::member(reply, "data");
  size_t received = 0;
  if (data && data->is_array()) {
    // received counts every element the server sent, records or not, so the feed judges a short
    // page by what was sent. For example, if 30 arrive and 2 are not objects, received is 30 and
    // 28 rows are added.
    received = data->size();
    // Records are kept as sent; what is not a record has nothing to show.
    for (const auto& record : *data) {
      if (record.is_object()) likesArray_.push_back(record);
    }
  }
  // This is the id of the last kept record across all pages, or empty when none are kept.
  const std::string lastID = likesArray_.empty() ? std::string() : base::stringValue(likesArray_.back(), "id");
  feed_->arrived(page, received, likesArray_.size(), lastID);
  // The reload is skipped only when nothing is listed, the page was appended rather than
  // replacing, and the feed reports that it came back short.
  if (!likesArray_.empty() || page.replaces() || !feed_->cameBackShort()) tableView_->reloadData();
}

void VQFriendCircleSolutionAllLikesViewController::pageFailed() {
  hideActivityIndicatorViewInView();
  if (!likesArray_.empty()) return;
  if (auto empty = emptyDataView()) {
    empty->singleTapRecognizerBlock = bind(&Self::requestList);
    empty->showFailedToLoad();
  }
}

size_t VQFriendCircleSolutionAllLikesViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  return likesArray_.size();
}

std::shared_ptr<ui::TableViewCell> VQFriendCircleSolutionAllLikesViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(kCellId, indexPath);
  if (cell) cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void VQFriendCircleSolutionAllLikesViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell,
                                                                 const ui::IndexPath& indexPath) {
  // A row index past likesArray_ is left blank.
  if (indexPath.row >= likesArray_.size()) return;
  const base::Value& record = likesArray_[indexPath.row];
  // The name goes in the main label and the time in the Value1 detail label.
  cell.textLabel().setText(base::stringValue(record, "uname"));
  cell.detailTextLabel().setText(base::stringValue(record, "time"));
}

std::shared_ptr<ui::View> VQFriendCircleSolutionAllLikesViewController::viewForHeaderInSection(ui::TableView& table,
                                                                                              size_t) {
  // The header is the same 50-point view as the comment list's, with the like title and picture.
  return solutionSectionHeader(table.bounds().width(), "·赞·", "friendCircle_placeholder_like", gfx::Color::white(1, 0.9));
}

std::optional<double> VQFriendCircleSolutionAllLikesViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  return 50;
}
