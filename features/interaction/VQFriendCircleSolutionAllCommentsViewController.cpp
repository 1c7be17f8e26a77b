/*
 * Shows every comment of a solution on top of the shared solution comments controller, which owns
 * the comment feed and the bar. Pages are asked for through requestList: once at load, from the
 * footer's action, and from the failed-to-load placeholder. The overrides for answered and failed
 * pages keep the loading indicator and the placeholder in step, and accepted comments go on to the
 * delegate. The table has one section of comment rows under a 50-point header, and each row's
 * height is measured from its comment model.
 */
#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"

#include "core/ui/RXEmptyDataView.h"
#include "features/interaction/VQFriendCircleSolutionCells.h"
#include "input/VQInputTextView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Self = VQFriendCircleSolutionAllCommentsViewController;
using CommentCell = VQFriendCircleSolutionDetailCommentTableViewCell;

}  // namespace

void VQFriendCircleSolutionAllCommentsViewController::viewDidLoad() {
  VQFriendCircleSolutionCommentsViewController::viewDidLoad();
  setTitle("全部评论");
  makeTable(gfx::Color::whiteColor());
  // The footer asks through requestList, so an empty list shows the loading indicator meanwhile.
  if (auto footer = thread_->feed()->footer()) {
    // The footer label is set back to "more" first; requestList then decides whether a page is
    // actually asked for.
    footer->setRefreshingBlock(guarded<Self>([](Self& self) {
      if (auto shown = self.thread_->feed()->footer()) shown->setLabelByState(VQRefreshFooterView::kLabelMore);
      self.requestList();
    }));
  }
  // The bar docks at the bottom of the view as it is when the bar is made: first the room under the
  // status and navigation bars, as the view will have on screen.
  const gfx::Rect frame = view()->frame();
  // On a screen 812 points tall the view becomes 748 points high, while its origin and width stay
  // as they were.
  view()->setFrame({frame.origin, {frame.width(), ui::Screen::main().bounds().height() - 64}});
  creatSimpleInputTextView(kPlaceholder, base::Value::object());
  requestList();
}

void VQFriendCircleSolutionAllCommentsViewController::viewWillDisappear(bool animated) {
  VQFriendCircleSolutionCommentsViewController::viewWillDisappear(animated);
  // The keyboard is dropped without animation, and the table's bottom is set back to kBarRoom.
  resignInputTextViewFirstResponderAnimation(false);
  setTableViewBottom(kBarRoom);
}

void VQFriendCircleSolutionAllCommentsViewController::requestList() {
  if (commentsArray().empty()) showActivityIndicatorViewInView();
  // The next page: the first, or the one that failed; nothing while one loads or after the last.
  thread_->feed()->loadMore();
}

void VQFriendCircleSolutionAllCommentsViewController::configureBar(VQInputTextView& bar) {
  // The bar's other button only gets the like image here; tapping it does nothing.
  bar.setOtherBtnClickCallbackBlock([] {});
  if (auto button = bar.otherButton()) button->setImageNamed("unpress_like");
}

void VQFriendCircleSolutionAllCommentsViewController::pageOfCommentsAnswered() { hideActivityIndicatorViewInView(); }

void VQFriendCircleSolutionAllCommentsViewController::pageOfCommentsFailed() {
  hideActivityIndicatorViewInView();
  // A failure with comments already listed leaves them on screen. Only an empty list gets the
  // failed-to-load placeholder, and tapping it asks again through requestList.
  if (!commentsArray().empty()) return;
  if (auto empty = emptyDataView()) {
    empty->singleTapRecognizerBlock = bind(&Self::requestList);
    empty->showFailedToLoad();
  }
}

void VQFriendCircleSolutionAllCommentsViewController::commentAccepted(const Comment& comment) {
  // The delegate is held weakly, so once it has gone the accepted comment is not reported.
  if (auto d = delegate.lock()) d->allCommentsViewController(*this, comment);
}

size_t VQFriendCircleSolutionAllCommentsViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  return commentsArray().size();
}

std::shared_ptr<ui::TableViewCell> VQFriendCircleSolutionAllCommentsViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  // The cell comes back as dequeued; this method sets none of its content.
  return table.dequeueReusableCell(CommentCell::kNibName, indexPath);
}

std::optional<double> VQFriendCircleSolutionAllCommentsViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
  // A row index past the comments gets height 0 instead of reading outside commentsArray().
  if (indexPath.row >= commentsArray().size()) return 0;
  return CommentCell::cellHeightWithModel(commentsArray()[indexPath.row]);
}

std::shared_ptr<ui::View> VQFriendCircleSolutionAllCommentsViewController::viewForHeaderInSection(ui::TableView& table,
                                                                                                 size_t) {
  return solutionSectionHeader(table.bounds().width(), "·评论·", "friendCircle_placeholder_comment",
                               gfx::Color::white(1, 0.9));
}

std::optional<double> VQFriendCircleSolutionAllCommentsViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  // This matches the 50-point height that solutionSectionHeader gives its view.
  return 50;
}
