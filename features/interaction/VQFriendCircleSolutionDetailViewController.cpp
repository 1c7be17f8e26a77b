/*
 * Shows one solution, fetched by sid: its entries fill table section 0, and the comments that the
 * inherited comments machinery keeps fill section 1. viewDidLoad builds the table and both headers
 * before it sends the request, because the reply handler writes into the headers and creates the
 * comment bar. The full header sits in the table and is hidden until a reply arrives. After that,
 * scrolling swaps it for a compact copy that is laid over the top of the view. userModel_ holds
 * the author and the counts; likes and accepted comments raise those counts locally by one, and
 * both headers are redrawn from the one model.
 */
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"

#include <algorithm>

#include "core/net/VQNetworking.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleSolutionAllLikesViewController.h"
#include "features/interaction/VQInteractionRequests.h"
#include "features/shared/VQCountText.h"
#include "features/shared/VQSendRefusal.h"
#include "input/VQInputTextView.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImagePreload.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MarqueeLabel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Self = VQFriendCircleSolutionDetailViewController;
using EntryCell = VQFriendCircleSolutionDetailTableViewCell;
using CommentCell = VQFriendCircleSolutionDetailCommentTableViewCell;
using HeaderModel = VQFriendCircleSolutionDetailHeaderViewModel;

// Shared by both headers, by the section-header band and by the inset clamp in
// scrollViewDidScroll, so changing it moves all four together.
constexpr double kHeaderHeight = 50;
// Scroll offset past which the full header hides and the compact one shows. At y = 21 the swap has
// happened; at y = 20 it has not.
constexpr double kHideHeaderAfter = 20;
constexpr int kHeaderTag = 101;
constexpr const char* kLikedPicture = "press_like";
constexpr const char* kNotLikedPicture = "unpress_like";
constexpr const char* kCommentsMark = "friendCircle_placeholder_comment";

// By its name, so that the button answers to it.
void setLikeButtonImage(VQInputTextView& bar, bool praised) {
  // A bar with no other button is left unchanged.
  if (auto button = bar.otherButton()) button->setImageNamed(praised ? kLikedPicture : kNotLikedPicture);
}

}  // namespace

// The order matters: makeTable creates tableView_, which the cell registration and makeHeaders
// use. The request goes last because its handler writes tableHeaderView_ and the header labels.
void VQFriendCircleSolutionDetailViewController::viewDidLoad() {
  VQFriendCircleSolutionCommentsViewController::viewDidLoad();
  // Keeps section 0 empty until a solution reply replaces it.
  listArray_.clear();
  view()->setBackgroundColor(VQColor::backgroundColor());
  makeTable(VQColor::backgroundColor());
  tableView_->registerCellFactory(EntryCell::kNibName, [] { return std::make_shared<EntryCell>(); });
  makeHeaders();
  // The comment bar and the comments' header come with the reply: their pictures are decoded
  // meanwhile.
  std::vector<std::string> pictures = VQInputTextView::bundlePictures();
  pictures.insert(pictures.end(), {kNotLikedPicture, kCommentsMark});
  gfx::preloadNamedImages(std::move(pictures));
  requestList();
}

void VQFriendCircleSolutionDetailViewController::makeHeaders() {
  const double width = view()->bounds().width();
  // The white container keeps a fixed 50-point band at the top of the table, even while the real
  // header inside it is still hidden.
  auto container = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kHeaderHeight});
  container->setBackgroundColor(gfx::Color::whiteColor());
  tableHeaderView_ = VQFriendCircleSolutionDetailHeaderView::make();
  tableHeaderView_->setFrame({0, 0, width, kHeaderHeight});
  tableHeaderView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  tableHeaderView_->setTag(kHeaderTag);
  tableHeaderView_->setHidden(true);
  // Both headers send their taps to the same two methods, so the full and compact headers open the
  // same lists.
  tableHeaderView_->clickLikesView = bind(&Self::showLikesView);
  tableHeaderView_->clickCommentsView = bind(&Self::showCommentView);
  container->addSubview(tableHeaderView_);
  tableView_->setTableHeaderView(container);

  // The compact header over the top of the table, for when the full one has scrolled away.
  simpleHeaderView_ = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kHeaderHeight});
  simpleHeaderView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  simpleHeaderView_->setBackgroundColor(gfx::Color::whiteColor());
  simpleHeaderView_->setHidden(true);
  // The unit label's frame is set later by refreshSimpleHeaderViewWithModel, once the count widths
  // are known.
  unitLabel_ = VQFriendCircleSolutionDetailHeaderView::makeUnitLabel(gfx::Font::systemFont(13));
  likesView_ = std::make_shared<ui::View>();
  commentsView_ = std::make_shared<ui::View>();
  likesView_->setAccessibilityLabel("compact likes");
  commentsView_->setAccessibilityLabel("compact comments");
  likesLabel_ = VQSolutionCounts::makeLabel();
  commentsLabel_ = VQSolutionCounts::makeLabel();
  VQSolutionCounts::addCaptions(*likesView_, *commentsView_);
  likesView_->addSubview(likesLabel_);
  commentsView_->addSubview(commentsLabel_);
  likesView_->setTapAction(bind(&Self::showLikesView));
  commentsView_->setTapAction(bind(&Self::showCommentView));
  simpleHeaderView_->addSubview(unitLabel_);
  simpleHeaderView_->addSubview(likesView_);
  simpleHeaderView_->addSubview(commentsView_);
  // It is added to the controller's view and not to the table, so it stays put while the rows
  // scroll under it.
  view()->addSubview(simpleHeaderView_);
}

void VQFriendCircleSolutionDetailViewController::viewWillAppear(bool animated) {
  VQFriendCircleSolutionCommentsViewController::viewWillAppear(animated);
  showInView();
}

void VQFriendCircleSolutionDetailViewController::viewWillDisappear(bool animated) {
  VQFriendCircleSolutionCommentsViewController::viewWillDisappear(animated);
  hideInView();
}

void VQFriendCircleSolutionDetailViewController::showInView() {
  // It does nothing before the view loads. viewWillAppear calls it again once the view exists.
  // Showing and hiding both leave the same kBarRoom at the bottom.
  if (isViewLoaded()) setTableViewBottom(kBarRoom);
}

void VQFriendCircleSolutionDetailViewController::hideInView() {
  if (!isViewLoaded()) return;
  if (inputTextView_) {
    // The bar is dropped without animation and the text view then gives up the keyboard, so a page
    // that stops being the shown tab keeps no keyboard open.
    resignInputTextViewFirstResponderAnimation(false);
    if (auto textView = inputTextView_->myTextView()) textView->resignFirstResponder();
  }
  setTableViewBottom(kBarRoom);
}

// --- The solution --------------------------------------------------------------------------------

void VQFriendCircleSolutionDetailViewController::requestList() {
  showActivityIndicatorViewInView();
  base::Value parameters = interactionParameters();
  parameters["sid"] = sid;
  VQNetworking::sharedInstance().POST(
      "moments/getSolutionInfo", parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // This runs before the code check, so the comments feed reloads even when the solution
        // itself is refused.
        self.thread_->feed()->refresh();
        // Any code other than 200 shows the reply's message and leaves the entries, header and bar
        // as they were.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        self.showSolution(reply);
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQFriendCircleSolutionDetailViewController::showSolution(const base::Value& reply) {
  // A malformed reply changes nothing at all.
  if (interactionListIsMalformed(reply)) return;
  const base::Value* data = base::member(reply, "data");
  // A reply without "data" empties section 0 rather than keeping older entries.
  listArray_ = data ? base::modelsFromArray<VQFriendCircleSolutionDetailCellModel>(*data)
                    : std::vector<VQFriendCircleSolutionDetailCellModel>{};
  tableView_->reloadData();
  const base::Value* author = base::member(reply, "author");
  // A missing or unmappable "author" still sets a default model. From here on userModel_ is always
  // present, which turns on the header swap on scroll and the local count updates.
  userModel_ = (author ? base::modelFromDictionary<HeaderModel>(*author) : std::nullopt).value_or(HeaderModel{});
  tableHeaderView_->setHeaderViewWithModel(*userModel_);
  tableHeaderView_->setHidden(false);
  refreshSimpleHeaderViewWithModel(*userModel_);
  // The bar is created before setIsPraise, so the like picture reaches the new bar. If the order
  // were reversed, only the flag would be set.
  creatSimpleInputTextView(kPlaceholder, base::Value::object());
  const base::Value* praised = base::member(reply, "is_praise");
  // A missing or false "is_praise" leaves the like open.
  setIsPraise(praised && base::boolValue(*praised));
}

void VQFriendCircleSolutionDetailViewController::refreshSimpleHeaderViewWithModel(const HeaderModel& model) {
  // Missing fields show as empty text rather than stale values.
  unitLabel_->setText(model.unit.value_or(""));
  likesLabel_->setText(model.numberOfPraises.value_or(""));
  likesLabelWidth_ = VQSolutionCounts::countWidth(*likesLabel_);
  commentsLabel_->setText(model.numberOfComments.value_or(""));
  commentsLabelWidth_ = VQSolutionCounts::countWidth(*commentsLabel_);
  // layout places the two counts and returns their left edge. The unit label runs from x = 15 to
  // 10 points short of that edge: with countsLeft = 200 it is 175 wide and ends at 190. Below 25
  // its width clamps to 0.
  const double countsLeft =
      VQSolutionCounts::layout({simpleHeaderView_->bounds().width(), kHeaderHeight}, *likesView_, *likesLabel_,
                               likesLabelWidth_, *commentsView_, *commentsLabel_, commentsLabelWidth_);
  unitLabel_->setFrame({15, 0, std::max(0.0, countsLeft - 25), kHeaderHeight});
}

void VQFriendCircleSolutionDetailViewController::refreshHeaders() {
  // Before the first reply there is no model, so this does nothing.
  if (!userModel_) return;
  tableHeaderView_->setHeaderViewWithModel(*userModel_);
  refreshSimpleHeaderViewWithModel(*userModel_);
}

// The member pointer picks which count to step, likes or comments. With no model yet, the change
// is dropped.
void VQFriendCircleSolutionDetailViewController::countOneMore(std::optional<std::string> HeaderModel::*count) {
  if (!userModel_) return;
  (*userModel_).*count = VQCountText::stepped((*userModel_).*count, 1);
  refreshHeaders();
}

// --- Like ----------------------------------------------------------------------------------------

void VQFriendCircleSolutionDetailViewController::configureBar(VQInputTextView& bar) {
  // Every new bar starts with the not-liked picture. setIsPraise corrects it after the reply.
  setLikeButtonImage(bar, false);
  bar.setOtherBtnClickCallbackBlock(bind(&Self::requestForPraise));
}

void VQFriendCircleSolutionDetailViewController::setIsPraise(bool praised) {
  // The flag is kept even when no bar exists yet.
  isPraise_ = praised;
  if (inputTextView_) setLikeButtonImage(*inputTextView_, praised);
}

void VQFriendCircleSolutionDetailViewController::requestForPraise() {
  // One like at a time: a second tap before the answer would count the like twice.
  if (isPraise_ || praising_) return;
  praising_ = true;
  base::Value parameters = interactionParameters();
  parameters["sid"] = sid;
  // The answer holds the page, as a comment's does: a refused like is still said after leaving.
  VQNetworking::sharedInstance().POST(
      "moments/PraiseSolution", parameters,
      [self = sharedThis<Self>()](const VQNetworking::Task&, const base::Value& reply) {
        // The in-flight flag is cleared on every outcome, so a refusal or a failure lets the user
        // tap again.
        self->praising_ = false;
        // A refusal leaves the like open and the count unchanged.
        if (const auto refusal = VQSendRefusal::of(reply)) {
          VQProgressHUD::showErrorWithStatus(*refusal);
          return;
        }
        self->setIsPraise(true);
        // The like count rises only after the server has accepted it.
        self->countOneMore(&HeaderModel::numberOfPraises);
      },
      [self = sharedThis<Self>()](const VQNetworking::Task&, const base::Error& error) {
        self->praising_ = false;
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

// --- Comments ------------------------------------------------------------------------------------

void VQFriendCircleSolutionDetailViewController::commentAccepted(const Comment&) {
  // The comment itself goes into the list through the inherited code; here only the header count
  // is raised.
  countOneMore(&HeaderModel::numberOfComments);
}

void VQFriendCircleSolutionDetailViewController::pageOfCommentsFailed() {
  // The spinner is hidden first, so a failed page does not leave it turning behind the message.
  hideActivityIndicatorViewInView();
  sayPageOfCommentsFailed();
}

void VQFriendCircleSolutionDetailViewController::sayPageOfCommentsFailed() {
  VQProgressHUD::showErrorWithStatus("网络不给力");
}

void VQFriendCircleSolutionDetailViewController::allCommentsViewController(VQFriendCircleSolutionAllCommentsViewController&,
                                                                         const Comment& comment) {
  // Before the solution has loaded, a comment made on the full list is not reflected here.
  if (!userModel_) return;
  countOneMore(&HeaderModel::numberOfComments);
  // The row is inserted at the current comment count, which appends it after the last comment
  // shown.
  thread_->insertRow(comment, commentsArray().size());
  tableView_->reloadData();
}

// --- Navigation ----------------------------------------------------------------------------------

void VQFriendCircleSolutionDetailViewController::showLikesView() {
  // If the screen cannot be made, or this page has no navigation controller, nothing is pushed.
  auto likes = ui::Storyboard::instantiateAs<VQFriendCircleSolutionAllLikesViewController>(
      VQFriendCircleSolutionAllLikesViewController::kStoryboard, VQFriendCircleSolutionAllLikesViewController::kIdentifier);
  auto navigation = navigationController();
  if (!likes || !navigation) return;
  likes->sid = sid;
  navigation->pushViewController(likes, true);
}

void VQFriendCircleSolutionDetailViewController::showCommentView() {
  auto comments = ui::Storyboard::instantiateAs<VQFriendCircleSolutionAllCommentsViewController>(
      VQFriendCircleSolutionAllCommentsViewController::kStoryboard,
      VQFriendCircleSolutionAllCommentsViewController::kIdentifier);
  auto navigation = navigationController();
  if (!comments || !navigation) return;
  comments->sid = sid;
  // This page becomes the list's delegate, so comments written there come back through
  // allCommentsViewController.
  comments->delegate = std::static_pointer_cast<VQFriendCircleSolutionAllCommentsViewControllerDelegate>(sharedThis<Self>());
  navigation->pushViewController(comments, true);
}

void VQFriendCircleSolutionDetailViewController::handleContentImagesClick(
    const std::shared_ptr<services::PhotoBrowser>& browser) {
  if (auto navigation = navigationController()) navigation->pushViewController(browser, true);
}

// --- Scrolling -----------------------------------------------------------------------------------

void VQFriendCircleSolutionDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Scroll events from any other scroll view are ignored.
  if (&scrollView != tableView_.get()) return;
  const double y = scrollView.contentOffset().y;
  if (userModel_) {
    // The swap only happens once a model exists, so before the reply both headers stay hidden. The
    // compact header is shown exactly when the full one is hidden.
    tableHeaderView_->setHidden(y > kHideHeaderAfter);
    simpleHeaderView_->setHidden(!tableHeaderView_->isHidden());
  }
  // The comments' section header scrolls away with the rows instead of staying pinned.
  if (y < 0) return;
  gfx::EdgeInsets inset = scrollView.contentInset();
  // y = 30 gives a top inset of −30; y = 80 clamps to −50, the band's full height.
  inset.top = -std::min(y, kHeaderHeight);
  // The inset is written only when it differs, not on every scroll step.
  if (inset.top != scrollView.contentInset().top) scrollView.setContentInset(inset);
}

// --- Table ---------------------------------------------------------------------------------------

size_t VQFriendCircleSolutionDetailViewController::numberOfRowsInSection(ui::TableView&, size_t section) {
  // Any section other than 0 or 1 has no rows.
  if (section == 0) return listArray_.size();
  if (section == 1) return commentsArray().size();
  return 0;
}

std::shared_ptr<ui::TableViewCell> VQFriendCircleSolutionDetailViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  // Every index path that is not an entry in range gets a comment cell from the table's reuse
  // queue.
  if (indexPath.section == 0 && indexPath.row < listArray_.size()) {
    auto cell = ui::dequeueCell<EntryCell>(table, EntryCell::kNibName, indexPath);
    if (!cell) return nullptr;
    // The delegate and the row are set on every dequeue, so a reused cell always points at this
    // page and its current row.
    cell->delegate = std::static_pointer_cast<VQFriendCircleSolutionDetailTableViewCellDelegate>(sharedThis<Self>());
    cell->setCellWithModel(listArray_[indexPath.row], indexPath.row);
    return cell;
  }
  return table.dequeueReusableCell(CommentCell::kNibName, indexPath);
}

std::optional<double> VQFriendCircleSolutionDetailViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                                        const ui::IndexPath& indexPath) {
  // An index path out of range in either section gets height 0.
  if (indexPath.section == 0 && indexPath.row < listArray_.size()) {
    return EntryCell::cellHeightWithModel(listArray_[indexPath.row]);
  }
  if (indexPath.section == 1 && indexPath.row < commentsArray().size()) {
    return CommentCell::cellHeightWithModel(commentsArray()[indexPath.row]);
  }
  return 0;
}

std::shared_ptr<ui::View> VQFriendCircleSolutionDetailViewController::viewForHeaderInSection(ui::TableView& table,
                                                                                            size_t section) {
  // An empty view answers section 0, and section 1 while it has no comments. Both match the zero
  // height below.
  if (section != 1 || commentsArray().empty()) return std::make_shared<ui::View>();
  return solutionSectionHeader(table.bounds().width(), "·评论·", kCommentsMark,
                               gfx::Color::whiteColor());
}

std::optional<double> VQFriendCircleSolutionDetailViewController::heightForHeaderInSection(ui::TableView&,
                                                                                         size_t section) {
  // 50 matches kHeaderHeight, the compact header's height.
  return section == 1 && !commentsArray().empty() ? 50 : 0;
}
