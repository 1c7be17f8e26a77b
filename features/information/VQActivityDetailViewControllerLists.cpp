// The detail page's lists (the comment thread and the like list), its section header, and the
// toolbar's item actions.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQCountText.h"
#include "features/shared/VQDetailToolbar.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

// Every click handler below reports its event name through the shared analytics service.
void event(const std::string& name) { services::Analytics::shared().event(name); }
// kTabWidth is the smallest width a header tab takes. kHeaderHeight is the section header's
// height, and it also places the tab underline 2 points above the header's bottom.
constexpr double kTabWidth = 90;
constexpr double kHeaderHeight = 35;

}  // namespace

// Section header -------------------------------------------------------------------------------------

void VQActivityDetailViewController::refreshMiddleToolBar(int64_t n) {
  // The counts and the like tab's visibility all come from basicModel, so nothing changes before
  // it exists. A missing count shows as "(条)".
  if (!basicModel) return;
  commentNumLabel->setText("(" + basicModel->commentCount.value_or("") + "条)");
  likeNumLabel->setText("(" + basicModel->likeCount.value_or("") + "条)");
  // Layout runs after the texts are set, because each tab's width follows its count label's frame.
  layOutTabs();
  // n == 3 only refreshes the counts and layout and keeps the current highlight; commentSent and
  // likeToggled use it. Any other n resets both tabs, then highlights the comment tab for 1 or the
  // like tab for 2.
  if (n == 3) return;
  // A viewType of 0 is treated as an item without likers.
  const bool noLikes = viewType == 0;
  likeNumLabel->setHidden(noLikes);
  likeNameLabel->setHidden(noLikes);
  // A news item without a like list offers no like tab at all.
  likeListButton->setUserInteractionEnabled(!noLikes);
  // Both underlines are hidden and all four labels turned grey before the chosen tab is painted in
  // the theme colour.
  commentListLine->setHidden(true);
  likeListLine->setHidden(true);
  for (const auto& label : {commentNameLabel, commentNumLabel, likeNameLabel, likeNumLabel}) {
    label->setTextColor(VQColor::color666());
  }
  if (n == 1) {
    commentListLine->setHidden(false);
    commentNumLabel->setTextColor(VQColor::themeColor());
    commentNameLabel->setTextColor(VQColor::themeColor());
  } else if (n == 2) {
    // The like underline stays hidden for an item without likers, even when n is 2.
    likeListLine->setHidden(noLikes);
    likeNumLabel->setTextColor(VQColor::themeColor());
    likeNameLabel->setTextColor(VQColor::themeColor());
  }
}

void VQActivityDetailViewController::layOutTabs() {
  // Each tab: its name 15 in, the count right after it; at least 90 wide, wider for a long count.
  double x = 0;
  for (const auto& [button, name, num, line] :
       {std::tuple{commentListButton, commentNameLabel, commentNumLabel, commentListLine},
        std::tuple{likeListButton, likeNameLabel, likeNumLabel, likeListLine}}) {
    VQDetailToolbar::placeAfter(*name, x + 15, 0);
    VQDetailToolbar::placeAfter(*num, name->frame().maxX() + 2, 0);
    // For example, if the comment count label ends at 80, the width is max(90, 80 + 15 - 0) = 95,
    // so the like tab starts at x = 95. A short count ending at 60 gives 75, and the tab keeps the
    // minimum of 90.
    const double width = std::max(kTabWidth, num->frame().maxX() + 15 - x);
    button->setFrame({x, 0, width, kHeaderHeight});
    line->setFrame({x, kHeaderHeight - 2, width, 2});
    x += width;
  }
}

// The tabs and the comment sort buttons are disabled while a first page loads. The like path turns
// the tabs back on in handleLikePage and handleLikeFailure.
void VQActivityDetailViewController::setMiddleToolAllButtonEnable(bool enable) {
  commentListButton->setEnabled(enable);
  likeListButton->setEnabled(enable);
  commentThread->setSortButtonsEnabled(enable);
}

// Tabs ---------------------------------------------------------------------------------------------------

void VQActivityDetailViewController::commentListButtonClick() {
  event("Experience_Information_Detail_CommentNumClick");
  // A like page still out must not bring the likers back.
  likeFeed->cancel();
  // The sort switch belongs only to the comment list, so it is shown here and hidden on the like
  // tab.
  commentThread->sortSwitch->setHidden(false);
  setMiddleToolAllButtonEnable(false);
  refreshMiddleToolBar(1);
  // The shared table footer is moved to the comment feed before the refresh, so that later "more"
  // requests page through comments.
  installListFooter(commentThread->feed());
  commentThread->refresh();
}

void VQActivityDetailViewController::likeListButtonClick() {
  event("Experience_Information_Detail_LikeNumClick");
  // Nor a comment page the comments.
  commentThread->feed()->cancel();
  commentThread->sortSwitch->setHidden(true);
  setMiddleToolAllButtonEnable(false);
  refreshMiddleToolBar(2);
  // The footer now pages through likers, and the refresh fetches their first page.
  installListFooter(likeFeed);
  likeFeed->refresh();
}

// The footer's block holds the feed only weakly. A feed that is gone by the time the footer fires
// is skipped.
void VQActivityDetailViewController::installListFooter(const std::shared_ptr<PagedFeed>& feed) {
  feed->installFooter(*tableView);
  feed->footer()->setRefreshingBlock(guarded<VQActivityDetailViewController>(
      [weak = std::weak_ptr<PagedFeed>(feed)](VQActivityDetailViewController& page) {
        if (auto shown = weak.lock()) page.footerAsked(*shown);
      }));
}

// The footer asks for the next page of the list on show; before any list has arrived (the item or
// its body still loading, or a first page that failed) it only puts its idle text back.
void VQActivityDetailViewController::footerAsked(PagedFeed& feed) {
  // currentListType is 0 until a list has arrived. It is set to 1 by commentPageArrived and to 2
  // by handleLikePage.
  if (currentListType == 0) {
    if (const auto& footer = feed.footer()) {
      footer->setLabelByState(VQRefreshFooterView::kLabelMore);
      footer->endRefreshing();
    }
    return;
  }
  feed.footerAsked();
}

// Lists ------------------------------------------------------------------------------------------------

void VQActivityDetailViewController::commentPageArrived() {
  // Coming from the like list, the held likers are dropped, so that a later switch back does not
  // show stale rows.
  if (currentListType != 1) likeRows.clear();
  currentListType = 1;
  revealToolbar();
}

void VQActivityDetailViewController::revealToolbar() {
  // The bar is left alone once the constraint is 0.1 or more. Otherwise the constraint is set to 0
  // and the bar is slid in, measured against the view's height.
  if (bottomToolViewSpaceConstraint >= 0.1) return;
  bottomToolViewSpaceConstraint = 0;
  VQDetailToolbar::reveal(*bottomToolView, view()->bounds().height(), *tableView);
}

void VQActivityDetailViewController::requestLikeListData(const PagedFeed::Page& page) {
  // Each request carries the common parameters plus the page index, kPageSize and the item id.
  // path picks between the news endpoint and the activity endpoint.
  base::Value params = parameters();
  params["page_index"] = page.index;
  params["page_size"] = kPageSize;
  params["id"] = newsID;
  using Self = VQActivityDetailViewController;
  VQNetworking::sharedInstance().POST(
      path("News/PraiseList", "Activities/PraiseList"), params,
      likeFeed->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handleLikePage(page, reply);
          }),
          // A page of likers no longer on show keeps out of the table; why it failed still shows.
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      likeFeed->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.handleLikeFailure(page, error);
          }),
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Error& error) {
            PagedFeed::sayFailureInOverlay(error);
          })));
}

void VQActivityDetailViewController::handleLikePage(const PagedFeed::Page& page, const base::Value& reply) {
  // accepts can turn a reply down, in which case the error it builds goes through
  // handleLikeFailure as a network failure would.
  if (!likeFeed->accepts(page, reply, [&](const base::Error& error) { handleLikeFailure(page, error); })) return;
  commentListButton->setEnabled(true);
  likeListButton->setEnabled(true);
  // A reply whose code is not 200 hides the empty prompt, marks the page refused and shows the
  // server's msg.
  if (base::intValue(reply, "code") != 200) {
    commentThread->showEmptyPrompt(false, 0);
    likeFeed->refused(page);
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  // The first like page after comments empties the comment thread, so the two lists never mix.
  if (currentListType != 2) commentThread->clearRows();
  currentListType = 2;
  // A replacing page (a refresh rather than a next page) starts the likers over. Other pages
  // append.
  if (page.replaces()) likeRows.clear();
  std::vector<VQActivityDetailLikeCellModel> rows;
  // A reply without data counts as a page of zero likers.
  if (const base::Value* data = base::member(reply, "data")) rows = base::modelsFromArray<VQActivityDetailLikeCellModel>(*data);
  likeRows.insert(likeRows.end(), rows.begin(), rows.end());
  likeFeed->arrived(page, rows.size(), likeRows.size());
  // The "no likers" prompt shows only when the feed reports a short page and no likers are held.
  // For example, a first page of 0 rows shows the prompt, but a short third page after 40 rows
  // does not.
  const bool empty = likeFeed->cameBackShort() && likeRows.empty();
  commentThread->showEmptyPrompt(empty, empty ? VQCommentThread::kPromptLikers : 0);
}

void VQActivityDetailViewController::handleLikeFailure(const PagedFeed::Page& page, const base::Error& error) {
  // A failure hides the prompt, re-enables the tabs, shows the error text and lets the feed mark
  // the page failed.
  commentThread->showEmptyPrompt(false, 0);
  commentListButton->setEnabled(true);
  likeListButton->setEnabled(true);
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  likeFeed->failed(page);
}

// Table ------------------------------------------------------------------------------------------------

size_t VQActivityDetailViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  // The table shows the comment thread's rows, the likers, or nothing before any list has arrived.
  if (currentListType == 1) return commentThread->rowCount();
  if (currentListType == 2) return likeRows.size();
  return 0;
}

std::shared_ptr<ui::TableViewCell> VQActivityDetailViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  const size_t row = indexPath.row;
  if (currentListType == 1) return commentThread->cell(table, indexPath);
  // A like row past the end, or a failed dequeue, falls back to a blank cell so the table always
  // gets one.
  if (currentListType == 2 && row < likeRows.size()) {
    auto cell = ui::dequeueCell<VQActivityDetailLikeTableViewCell>(
        table, VQActivityDetailLikeTableViewCell::kNibName, indexPath);
    if (cell) {
      cell->dataModel = likeRows[row];
      // The tag holds the row index.
      cell->setTag(static_cast<int>(row));
      cell->refreshView();
      VQCommon::configLineCellUI(*cell, VQActivityDetailLikeTableViewCell::kRowHeight);
      return cell;
    }
  }
  return std::make_shared<ui::TableViewCell>();
}

std::optional<double> VQActivityDetailViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                              const ui::IndexPath& indexPath) {
  // Rows outside the shown list get a near-zero height.
  if (currentListType == 1) return commentThread->rowHeight(indexPath.row);
  if (currentListType == 2 && indexPath.row < likeRows.size()) return VQActivityDetailLikeTableViewCell::kRowHeight;
  return 0.001;
}

std::optional<double> VQActivityDetailViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  // The tab header appears only once basicModel is loaded. Before that the section gets a
  // near-zero header.
  return basicModel ? kHeaderHeight : 0.001;
}

std::optional<double> VQActivityDetailViewController::heightForFooterInSection(ui::TableView&, size_t) { return 0.001; }

std::shared_ptr<ui::View> VQActivityDetailViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  return basicModel ? commentHeader : std::make_shared<ui::View>();
}

void VQActivityDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // Only comment rows react to a tap. Like rows are just deselected.
  if (currentListType == 1) commentThread->selectRow(table, indexPath);
  else table.deselectRowAtIndexPath(indexPath, true);
}

// Toolbar -------------------------------------------------------------------------------------------------

void VQActivityDetailViewController::refreshToolBar() {
  if (!basicModel) return;
  const auto& m = *basicModel;
  // The collect button is drawn from isCollected, and its width is its title's width with 23
  // added.
  VQDetailToolbar::drawCollect(*collectButton, m.isCollected.value_or(""));
  collectWidthConstraint = VQDetailToolbar::titleWidth(collectButton->currentTitle(), 23);
  // Without likers, the like button is hidden and its width and spacing shrink to near zero, so
  // the other buttons close up.
  if (viewType == 0) {
    likeButton->setHidden(true);
    likeButtonWidthConstraint = 0.001;
    likeButtonRightSpaceConstraint = 0.001;
  } else {
    likeButton->setHidden(false);
    likeButtonRightSpaceConstraint = 15;
    const std::string liked = m.isLiked.value_or("");
    // Only "1" and "0" restyle the like button. Any other value keeps whatever look it had.
    if (liked == "1") {
      likeButton->setImageNamed("information_icon_赞-点击");
      likeButton->setTitle("已赞");
      likeButton->setTitleColor(VQColor::themeColor());
    } else if (liked == "0") {
      likeButton->setImageNamed("information_icon_赞-未点击");
      likeButton->setTitle("赞");
      likeButton->setTitleColor(VQColor::color666());
    }
    likeButtonWidthConstraint = VQDetailToolbar::titleWidth(likeButton->currentTitle(), 19);
  }
  const std::string count = m.commentCount.value_or("");
  checkCommentButton->setTitle(count);
  // The comment count button is as wide as the count text plus 20.
  checkCommentWidthConstraint = VQDetailToolbar::titleWidth(count, 20);
  // Laid out from the right: like, collect, comment count; the comment button takes the rest.
  VQDetailToolbar::layOut(*bottomToolView, likeButtonRightSpaceConstraint,
                          {{likeButton, likeButtonWidthConstraint},
                           {collectButton, collectWidthConstraint},
                           {checkCommentButton, checkCommentWidthConstraint}},
                          *commentButton);
}

void VQActivityDetailViewController::commentSent(const std::string& count) {
  if (!basicModel) return;
  // The new count is stored first, because both header and toolbar redraw from basicModel.
  basicModel->commentCount = count;
  // commentThread may already hold the new comment even though no list page has come back.
  if (currentListType == 0 && commentThread->rowCount() > 0) {
    // The first comment of a page whose list had not arrived yet shows it.
    currentListType = 1;
    tableView->reloadData();
  }
  refreshMiddleToolBar(3);
  refreshToolBar();
  // The opener receives the count parsed as an integer.
  if (addCommentBlock) addCommentBlock(base::parseInt(count));
}

VQActivityDetailLikeCellModel VQActivityDetailViewController::getActivityDetailLikeModel() const {
  // The liker row for the signed-in user is built from that user, or is a default model when
  // nobody is signed in.
  if (const auto& user = VQUserHelper::sharedInstance().currentUser()) return VQActivityDetailLikeCellModel::fromUser(*user);
  return {};
}

void VQActivityDetailViewController::checkCommentBtnClick() {
  event("Experience_Information_Detail_BottomCommentNumClick");
  // The table scrolls by its header view's height, bringing the tab header to the top with
  // animation.
  tableView->setContentOffset({0, tableHeaderView->frame().height()}, true);
}

void VQActivityDetailViewController::collectBtnClick() {
  event("Experience_Information_Detail_BottomCollectButtonClick");
  collectNews();
}

// The item's toggles keep the page until their answer has run, so that the opener hears of it.

void VQActivityDetailViewController::collectNews() {
  // toggle sends the collect request. On an answer, the lambda flips isCollected, redraws the
  // toolbar, animates the button and tells collectStatusBlock the new state.
  VQDetailToolbar::toggle(collectButton, path("News/CollNews", "Activities/CollAct"), {{"id", newsID}},
                          [page = sharedThis<VQActivityDetailViewController>()](const base::Value&) {
                            if (!page->basicModel) return;
                            const bool collected = VQDetailToolbar::flipCollected(*page->basicModel);
                            page->refreshToolBar();
                            VQDetailToolbar::flipAnimation(*page->collectButton);
                            if (page->collectStatusBlock) page->collectStatusBlock(collected);
                          });
}

void VQActivityDetailViewController::likeButtonClick() {
  event("Experience_Information_Detail_BottomLikeButtonClick");
  likeNews();
}

void VQActivityDetailViewController::likeNews() {
  if (!basicModel) return;
  // The request asks for status "2" when the item is liked now, and "1" otherwise.
  const std::string status = basicModel->isLiked.value_or("") == "1" ? "2" : "1";
  VQDetailToolbar::toggle(likeButton, path("News/NewsPraise", "Activities/ActPraise"), {{"id", newsID}, {"status", status}},
                          [page = sharedThis<VQActivityDetailViewController>()](const base::Value&) {
                            if (page->basicModel) page->likeToggled();
                          });
}

void VQActivityDetailViewController::likeToggled() {
  event("Statistics_Information_Detail_LikeNewsOrActivity");
  // basicModel is checked by the caller in likeNews before this runs.
  auto& m = *basicModel;
  const std::string before = m.isLiked.value_or("");
  // Only a known state flips. The like count steps by -1 on unlike and +1 on like, so "0" with
  // "(4)" becomes "1" with "(5)".
  if (before == "1" || before == "0") {
    m.isLiked = before == "1" ? "0" : "1";
    m.likeCount = VQCountText::stepped(m.likeCount, before == "1" ? -1 : 1);
  }
  refreshMiddleToolBar(3);
  refreshToolBar();
  VQAnimationHelper::addScaleAnimationToView(
      std::static_pointer_cast<ui::View>(likeButton->imageView().shared_from_this()), 1.8, 0.7, 0.6, 1);
  // The shown like list is patched only when the state really changed, so an unknown isLiked
  // leaves the rows as they were.
  if (currentListType == 2 && before != m.isLiked.value_or("")) {
    if (m.isLiked == "1") {
      // The user's own row goes to the top. If it is now the only row, the empty prompt is hidden.
      likeRows.insert(likeRows.begin(), getActivityDetailLikeModel());
      if (likeRows.size() == 1) commentThread->showEmptyPrompt(false, 0);
    } else {
      // On unlike, only the first row whose userId matches the current user's is removed.
      const std::string me = getActivityDetailLikeModel().userId.value_or("");
      auto own = std::find_if(likeRows.begin(), likeRows.end(),
                              [&](const VQActivityDetailLikeCellModel& row) { return row.userId.value_or("") == me; });
      if (own != likeRows.end()) likeRows.erase(own);
      if (likeRows.empty()) commentThread->showEmptyPrompt(true, VQCommentThread::kPromptLikers);
    }
    tableView->reloadData();
  }
  // The opener is told the state after the flip.
  if (likeStatusBlock) likeStatusBlock(m.isLiked.value_or("") == "1");
}

void VQActivityDetailViewController::subscribeButtonClick() {
  // Subscribing is offered only when is_attn is "1".
  if (!basicModel || basicModel->is_attn.value_or("") != "1") return;
  VQAnimationHelper::addScaleAnimationToView(subscribeButton, 1.2, 0.8, 0.6, 1);
  subscribeRequest();
}

void VQActivityDetailViewController::subscribeRequest() {
  // basicModel was checked in subscribeButtonClick. A successful answer turns "0" into "1" and any
  // other value, including none, into "0".
  VQDetailToolbar::toggle(subscribeButton, "Activities/AttentionBranch", {{"branch_id", basicModel->branchId.value_or("")}},
                          [page = sharedThis<VQActivityDetailViewController>()](const base::Value&) {
                            if (!page->basicModel) return;
                            page->basicModel->isSubscribe = page->basicModel->isSubscribe.value_or("") == "0" ? "1" : "0";
                            page->refreshTitleHeader(false);
                          });
}

void VQActivityDetailViewController::titleInfoButtonClick() {
  // The header opens a branch home only for branch items.
  if (!basicModel || !basicModel->isBranchItem()) return;
  event("Experience_Information_Detail_HeaderClick");
  const std::string branch = basicModel->branchId.value_or("");
  VQSegues::vq_showBranchHomeViewControllerWithSegue(
      sharedThis<VQActivityDetailViewController>(), 0,
      [branch, subscribed = guarded<VQActivityDetailViewController>([](VQActivityDetailViewController& page, bool on) {
         if (!page.basicModel) return;
         page.basicModel->isSubscribe = on ? "1" : "0";
         page.refreshTitleHeader(false);
       })](const std::shared_ptr<ui::ViewController>& screen) {
        // The configure step returns true even when the new screen lacks VQBranchHomeProperties.
        // It just leaves such a screen unconfigured.
        auto home = std::dynamic_pointer_cast<VQBranchHomeProperties>(screen);
        if (!home) return true;
        home->branchID = branch;
        home->branchSubscribeStatus = subscribed;
        return true;
      },
      true);
}
