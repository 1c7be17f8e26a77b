/*
 * Shows one member's timeline: posts come a page at a time from "Moments/UserList" through feed_,
 * are kept in dataArray_, grouped by calendar day and shown as picture or text rows under a cover
 * header. regroup must run after every change to the list, since it sets each post's date fields
 * and measured layout before the table reloads. On the current user's own timeline the title is
 * "相册" with a messages button; on anyone else's, anonymous posts are dropped. Deleted posts and
 * published solutions, sent as notifications, update the list in place, and tapping a row's body
 * opens that post.
 */
#include "features/interaction/VQFriendCircleTimeLineViewController.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/text/NSDateCategory.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "features/interaction/VQFriendCircleTimeLineImageCell.h"
#include "features/interaction/VQFriendCircleTimeLineTextCell.h"
#include "features/interaction/VQInteractionRequests.h"
#include "platform/base/Calendar.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Self = VQFriendCircleTimeLineViewController;
using Model = VQFriendCircleTimeLineTableViewCellModel;
using ImageCell = VQFriendCircleTimeLineImageCell;
using TextCell = VQFriendCircleTimeLineTextCell;

base::Date postDate(const Model& post) {
  // The time text is read as whole seconds since 1970 through base::Value; a missing time is read
  // from an empty string.
  return base::Date::fromTimeIntervalSince1970(static_cast<double>(base::intValue(base::Value(post.time.value_or("")))));
}

bool sameDay(const Model& a, const Model& b) {
  // All three parts must match, so the same day of another month or year counts as a different
  // day.
  return a.postDay == b.postDay && a.postMonth == b.postMonth && a.postYear == b.postYear;
}

}  // namespace

VQFriendCircleTimeLineViewController::~VQFriendCircleTimeLineViewController() = default;

bool VQFriendCircleTimeLineViewController::isOwnTimeline() const {
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  // With no logged-in user, or one without an id, no timeline counts as the user's own.
  return user && user->userID && userModel->userId == user->userID;
}

void VQFriendCircleTimeLineViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  // Both row kinds are registered by id; cellForRowAtIndexPath picks one by the post's
  // usesImageCell.
  tableView_->registerCellFactory(ImageCell::getCellId(), [] { return ImageCell::getInstance(); });
  tableView_->registerCellFactory(TextCell::getCellId(), [] { return TextCell::getInstance(); });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // feed_ calls requestPage for each page it wants and gets a footer on the table.
  feed_->load = bind(&Self::requestPage);
  feed_->installFooter(*tableView_);

  // The first page is asked for through the same loadMore path the footer uses.
  requestData();
  if (isOwnTimeline()) {
    setTitle("相册");
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        "消息", ui::BarButtonItemStyle::Plain, [open = bind(&Self::toMessageView)](ui::BarButtonItem&) { open(); }));
  } else {
    setTitle(userModel->name.value_or(""));
  }
  postOperationToken_ = VQNotificationHelper::sharedInstance().addNotificationFriendCirclePostOperation(
      guarded<Self>([](Self& self, const base::Notification& n) {
        // Notifications whose object is not a base::Value are ignored.
        if (const auto* object = std::any_cast<base::Value>(&n.object)) self.timeLineViewPostOperation(*object);
      }));
}

void VQFriendCircleTimeLineViewController::requestData() { feed_->loadMore(); }

void VQFriendCircleTimeLineViewController::requestPage(const PagedFeed::Page& page) {
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  base::Value parameters = interactionParameters();
  // The next page starts after last_id, the mid of the last post kept so far, with up to kPageSize
  // posts.
  parameters["user_id"] = userModel->userId.value_or("");
  parameters["last_id"] = page.lastID;
  parameters["page_size"] = kPageSize;
  // The spinner shows only for a page that replaces the list, such as the first one.
  if (page.replaces()) showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      "Moments/UserList", parameters,
      feed_->answering(page, guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // feed_ decides whether this reply goes on; any error it reports goes through pageFailed,
        // which shows it and marks the page failed.
        if (!self.feed_->accepts(page, reply, [&](const base::Error& error) { self.pageFailed(page, error); })) return;
        // Any code other than 200 refuses the page and shows the server's msg.
        if (base::intValue(reply, "code") != 200) {
          self.feed_->refused(page);
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // A reply whose list is malformed is refused without a message.
        if (interactionListIsMalformed(reply)) {
          self.feed_->refused(page);
          return;
        }
        self.applyPage(page, reply);
      }),
      // A page since superseded keeps out of the timeline; why it failed still shows.
      guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
        PagedFeed::sayRefusalInOverlay(reply);
      })),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.hideActivityIndicatorViewInView();
            self.pageFailed(page, error);
          }),
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Error& error) {
            PagedFeed::sayFailureInOverlay(error);
          })));
}

void VQFriendCircleTimeLineViewController::pageFailed(const PagedFeed::Page& page, const base::Error& error) {
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  feed_->failed(page);
}

// Only a favicon that is an empty string keeps the current avatar; any other value, or none, is
// read as a string, and an empty result clears the avatar. The cover is always overwritten, and
// emptied when the reply has none.
void VQFriendCircleTimeLineViewController::applyPage(const PagedFeed::Page& page, const base::Value& reply) {
  const base::Value* favicon = base::member(reply, "favicon");
  if (!favicon || !favicon->is_string() || !favicon->get<std::string>().empty()) {
    const std::string avatar = base::stringValue(reply, "favicon");
    userModel->avatar = avatar.empty() ? std::nullopt : std::optional(avatar);
  }
  const std::string cover = base::stringValue(reply, "cover");
  userModel->roomImageBg = cover.empty() ? std::nullopt : std::optional(cover);

  const base::Value* data = base::member(reply, "data");
  const auto posts = data ? base::modelsFromArray<Model>(*data) : std::vector<Model>{};
  const bool own = isOwnTimeline();
  // A replacing page clears the list first; others append.
  if (page.replaces()) dataArray_.clear();
  for (const auto& post : posts) {
    // Anonymous posts stay only on the user's own timeline.
    if (own || !post.isAnonymous()) dataArray_.push_back(post);
  }
  regroup();
  // A page is full by what the server sent, anonymous posts included.
  const std::string lastID = dataArray_.empty() ? std::string() : dataArray_.back().mid.value_or("");
  // feed_ is given the server's count for this page and the kept total, so dropped anonymous posts
  // do not make a page look short.
  feed_->arrived(page, posts.size(), dataArray_.size(), lastID);
  tableView_->reloadData();
}

// Runs over the whole list every time. The first pass sets every post's date parts, which the
// second pass needs to compare each post with the one before it.
void VQFriendCircleTimeLineViewController::regroup() {
  const auto calendar = base::Calendar::current();
  for (size_t i = 0; i < dataArray_.size(); ++i) {
    Model& post = dataArray_[i];
    // Every post's uid is replaced by the shown member's id.
    post.uid = userModel->userId;
    const base::Date date = postDate(post);
    const auto parts = calendar.components(base::CalendarUnit::Year | base::CalendarUnit::Month | base::CalendarUnit::Day, date);
    // A missing calendar part becomes 0.
    post.postYear = parts.year.value_or(0);
    post.postMonth = parts.month.value_or(0);
    post.postDay = parts.day.value_or(0);
  }
  for (size_t i = 0; i < dataArray_.size(); ++i) {
    Model& post = dataArray_[i];
    // Only row 0 and the first post of each day show a date; posts on days 5, 5 and 4 give true,
    // false, true.
    post.isShowDate = !isDateSameToLastOne(i);
    // isToday can be set only on row 0.
    post.isToday = i == 0 && NSDateCategory::isToday(postDate(post));
    // Each post is measured again for its row kind, which fills cellHeight.
    if (post.usesImageCell()) {
      ImageCell::configCellModel(post);
    } else {
      TextCell::configCellModel(post);
    }
  }
}

bool VQFriendCircleTimeLineViewController::isDateSameToLastOne(size_t index) const {
  // Row 0 and rows past the end have no previous post and count as a new day.
  if (index == 0 || index >= dataArray_.size()) return false;
  return sameDay(dataArray_[index], dataArray_[index - 1]);
}

bool VQFriendCircleTimeLineViewController::isDateSameToNextOne(size_t index) const {
  // The last row has no next post, so it gets the larger gap.
  if (index + 1 >= dataArray_.size()) return false;
  return sameDay(dataArray_[index], dataArray_[index + 1]);
}

void VQFriendCircleTimeLineViewController::timeLineViewPostOperation(const base::Value& operation) {
  const int64_t type = base::intValue(operation, VQNotificationHelper::kFriendCirclePostOperationType);
  // Only deletion and solution publishing are handled; other operations are ignored.
  if (type != VQNotificationHelper::PostOperation::kPostDeleted && type != VQNotificationHelper::PostOperation::kSolutionPublished) {
    return;
  }
  const std::string mid = base::stringValue(operation, "mid");
  auto post = std::find_if(dataArray_.begin(), dataArray_.end(), [&](const Model& p) { return p.mid == mid; });
  // Posts are found by mid; an unknown mid leaves the list alone.
  if (post == dataArray_.end()) return;
  if (type == VQNotificationHelper::PostOperation::kPostDeleted) {
    dataArray_.erase(post);
    // A day whose first post left shows its date on the next one.
    regroup();
  } else {
    // A published solution marks the post as accepted, with no regrouping needed.
    post->accept = "1";
  }
  tableView_->reloadData();
}

size_t VQFriendCircleTimeLineViewController::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size(); }

std::shared_ptr<ui::TableViewCell> VQFriendCircleTimeLineViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  // A row past the end of the list gets no cell.
  if (indexPath.row >= dataArray_.size()) return nullptr;
  const Model& post = dataArray_[indexPath.row];
  auto cell = ui::dequeueCell<VQFriendCircleTimeLineCell>(
      table, post.usesImageCell() ? ImageCell::getCellId() : TextCell::getCellId(), indexPath);
  if (!cell) return nullptr;
  // The cell gets its own copy of the post; its tag holds the row index that tap handlers read
  // back.
  cell->dataModel = post;
  cell->initIndex(indexPath.row);
  cell->refreshView();
  cell->delegate = std::static_pointer_cast<VQFriendCircleTimeLineCellDelegate>(sharedThis<Self>());
  return cell;
}

std::optional<double> VQFriendCircleTimeLineViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                                   const ui::IndexPath& indexPath) {
  if (indexPath.row >= dataArray_.size()) return 0;
  // A 10-point gap follows a post whose next post is on the same day, 20 otherwise; a 48-point
  // text row before a new day takes 68.
  return dataArray_[indexPath.row].cellHeight + (isDateSameToNextOne(indexPath.row) ? 10 : 20);
}

std::shared_ptr<ui::View> VQFriendCircleTimeLineViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  // One header is made and reused; each call hands it a fresh copy of userModel and refreshes it.
  if (!header_) header_ = VQFriendCircleHomeTableViewHeader::getInstance();
  header_->delegate = std::static_pointer_cast<VQFriendCircleHomeTableViewHeaderDelegate>(sharedThis<Self>());
  header_->userModel = *userModel;
  header_->refreshView();
  return header_;
}

std::optional<double> VQFriendCircleTimeLineViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  // The cover's height plus 33 and 10 points.
  return VQFriendCircleHomeTableViewHeader::coverHeight() + 33 + 10;
}

std::optional<double> VQFriendCircleTimeLineViewController::heightForFooterInSection(ui::TableView&, size_t) {
  return 0.1;
}

void VQFriendCircleTimeLineViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // Selection is cleared at once; posts open through the body taps instead.
  table.deselectRowAtIndexPath(indexPath, true);
}

void VQFriendCircleTimeLineViewController::handleVQFriendCircleTimeLineImageCellClick(size_t index) {
  // The index comes from the cell's tag, so it is checked against the current list first.
  if (index < dataArray_.size()) toPostDetailView(dataArray_[index].mid.value_or(""));
}

void VQFriendCircleTimeLineViewController::handleVQFriendCircleTimeLineTextCellClick(size_t index) {
  if (index < dataArray_.size()) toPostDetailView(dataArray_[index].mid.value_or(""));
}

void VQFriendCircleTimeLineViewController::toPostDetailView(const std::string& mid) {
  auto detail = ui::Storyboard::instantiateAs<VQFriendCirclePostDetailViewController>(
      VQFriendCirclePostDetailViewController::kStoryboard, VQFriendCirclePostDetailViewController::kIdentifier);
  // Nothing opens when the storyboard cannot make the detail screen; it is pushed only when there
  // is a navigation controller.
  if (!detail) return;
  detail->mid = mid;
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void VQFriendCircleTimeLineViewController::toMessageView() {
  auto messages = ui::Storyboard::instantiateAs<VQFriendCircleRecentMessageViewController>(
      VQFriendCircleRecentMessageViewController::kStoryboard, VQFriendCircleRecentMessageViewController::kIdentifier);
  // The messages screen is pushed only when both the screen and a navigation controller exist.
  if (auto navigation = navigationController(); navigation && messages) navigation->pushViewController(messages, true);
}
