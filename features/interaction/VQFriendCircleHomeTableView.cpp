/*
 * Shows the friend-circle home feed. It pages posts from "Moments/List" through the paged-feed
 * helper and lays out each post once on arrival (configCellDataModel), so the table's height and
 * cell callbacks only read stored values. Each post is one section: the info card, the tag row,
 * the like row, one row per comment, then an expand row. Rows with nothing to show get a near-zero
 * height. willDisplayCell binds each reused cell to its post and to this view as delegate just
 * before it shows. Taps on cards and the header are passed on to this view's delegate, and visible
 * cards' inline videos follow scrolling and the pause and resume calls.
 */
#include "features/interaction/VQFriendCircleHomeTableView.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/VQFriendCircleHomePostExpandCell.h"
#include "features/interaction/VQFriendCircleHomePostTagCell.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Button.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace L = VQFriendCircleLayout;

namespace {

// Height for every row with nothing to show, and for rows whose post is missing.
constexpr double kHiddenRowHeight = 0.001;

}  // namespace

std::shared_ptr<VQFriendCircleHomeTableView> VQFriendCircleHomeTableView::getInstance() {
  auto view = std::make_shared<VQFriendCircleHomeTableView>();
  // initPeroperty needs a shared pointer to this view, so it cannot run in the constructor; create
  // views only through getInstance.
  view->initPeroperty();
  return view;
}

VQFriendCircleHomeTableView::VQFriendCircleHomeTableView() {
  setBackgroundColor(gfx::Color::whiteColor());
  tableView_ = std::make_shared<ui::TableView>(gfx::Rect{}, ui::TableViewStyle::Plain);
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->setBackgroundColor(gfx::Color::whiteColor());
  addSubview(tableView_);
  // The header always has a prompt model, even before any prompt arrives.
  promptMessageData = VQFriendCircleNewMessagePromptModel{};
}

void VQFriendCircleHomeTableView::initPeroperty() {
  auto me = sharedThis<VQFriendCircleHomeTableView>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  // The feed helper calls requsetData with the page it wants loaded.
  feed_->load = bind(&VQFriendCircleHomeTableView::requsetData);
  feed_->install(*tableView_);
}

void VQFriendCircleHomeTableView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b = bounds();
  // The bottom space is taken off the table's height, which never goes below 0.
  tableView_->setFrame({0, 0, b.width(), std::max(0.0, b.height() - tableViewBottomSpace_)});
}

// --- Loading -------------------------------------------------------------------------------------

void VQFriendCircleHomeTableView::refresh() {
  // The header's refreshing: asked again while the first page is loading, the request under way
  // stands (this feed's category never changes, so that page is the one asked for).
  if (const auto& header = feed_->header()) header->beginRefreshing();
  else feed_->refresh();
}

std::optional<std::string> VQFriendCircleHomeTableView::last_id() const {
  // There is no cursor while the next page to load is the first one.
  if (feed_->next().first) return std::nullopt;
  return feed_->next().lastID;
}

void VQFriendCircleHomeTableView::scrollToTop() { tableView_->setContentOffset({0, 0}, true); }

void VQFriendCircleHomeTableView::requsetData(const PagedFeed::Page& page) {
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  // A grid id, when present, filters the list; last_id is sent only for pages after the first.
  if (gridModel && gridModel->gridId) parameters["type"] = *gridModel->gridId;
  if (!page.first) parameters["last_id"] = page.lastID;
  parameters["page_size"] = kPageSize;
  using Self = VQFriendCircleHomeTableView;
  VQNetworking::sharedInstance().POST(
      "Moments/List", parameters,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handleListReply(page, reply);
          }),
          // A page since superseded (a pull meanwhile) keeps out of the feed; why it failed still shows.
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          })),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.handleListFailure(page, error);
          }),
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Error& error) {
            PagedFeed::sayFailureInOverlay(error);
          })));
}

// Shows the error and then tells the feed the page failed, so it can leave its loading state.
void VQFriendCircleHomeTableView::handleListFailure(const PagedFeed::Page& page, const base::Error& error) {
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  feed_->failed(page);
}

void VQFriendCircleHomeTableView::handleListReply(const PagedFeed::Page& page, const base::Value& reply) {
  // accepts reports its own errors through handleListFailure and returns false, which stops
  // handling here.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { handleListFailure(page, error); })) return;
  // The table is reloaded once per reply, after all its changes.
  if (page.replaces()) dataArray_.clear();
  // A reply other than 200 is refused. The table is reloaded only when this page cleared the list,
  // so stale rows do not stay on screen.
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    if (page.replaces()) tableView_->reloadData();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  isRequestedWeb_ = true;
  const base::Value* data = base::member(reply, "data");
  // Whether the page was full is the server's count, not how many of its elements could be read.
  const size_t received = data && data->is_array() ? data->size() : 0;
  auto posts = data ? friendCirclePostsFromArray(*data) : std::vector<std::shared_ptr<VQFriendCirclePostModel>>{};
  dataArray_.insert(dataArray_.end(), posts.begin(), posts.end());
  const base::Value* likeLimit = base::member(reply, "zan_num_init");
  const base::Value* commentLimit = base::member(reply, "comment_num_init");
  // The limits from this reply are set on every held post, including posts from earlier pages, and
  // every post is laid out again. A missing or null limit becomes nullopt, which the layouts read
  // as "0".
  for (const auto& post : dataArray_) {
    post->likeLimitNum = likeLimit && !likeLimit->is_null() ? std::optional(base::stringValue(*likeLimit)) : std::nullopt;
    post->commentLimitNum =
        commentLimit && !commentLimit->is_null() ? std::optional(base::stringValue(*commentLimit)) : std::nullopt;
    configCellDataModel(*post);
  }
  // The cursor is the last post held: an element that could not be read does not move it.
  const std::string lastID = dataArray_.empty() ? std::string() : dataArray_.back()->mid.value_or("");
  feed_->arrived(page, received, dataArray_.size(), lastID);
  // An appended page that brought nothing leaves the table as it is.
  if (!dataArray_.empty() || page.replaces()) tableView_->reloadData();
}

// --- Layout of a post ----------------------------------------------------------------------------

void VQFriendCircleHomeTableView::configCellDataModel(VQFriendCirclePostModel& post) {
  // Order matters: the like layout drops likers without a name or id from likeArray before the
  // comment layout reads likeArray.size().
  VQFriendCircleHomePostInfoCell::configCellData(post);
  VQFriendCircleHomePostTagCell::configCellData(post);
  VQFriendCircleHomePostLikeCell::configCellData(post);
  const size_t n = post.commentArray.size();
  for (size_t i = 0; i < n; ++i) {
    VQFriendCircleHomePostCommentCell::configCellData(post.commentArray[i], post.likeArray.size(), n, i);
  }
  // The comment limit string is parsed and clamped to int32; a missing value counts as 0.
  const int32_t limitNum = base::clampedTo<int32_t>(base::intValue(base::Value(post.commentLimitNum.value_or("0"))));
  // A negative limit shows all comments; otherwise the smaller of the limit and the comment count
  // is used.
  const size_t limit = limitNum < 0 || n < static_cast<size_t>(limitNum) ? n : static_cast<size_t>(limitNum);
  size_t taken = 0;
  double total = 0;
  // Comments are taken until the limit is reached or their heights add up to 100. Example: limit 5
  // with heights of 40 each stops after 3 comments, with a total of 120.
  while (taken < limit && total < 100) {
    total += post.commentArray[taken].commentStringCellHeight;
    ++taken;
  }
  // The expand row shows when any comment is left out.
  post.isShowExpandCell = taken < n;
  // This is the last row index shown; comment k sits in row k + 3. Example: 3 comments taken with
  // the expand row gives 5, so rows 3 to 5 show comments 0 to 2. Without the expand row, taken
  // equals n and every comment row is at most n + 2.
  post.maxShowIndexOfTableView = static_cast<int64_t>(taken) + (post.isShowExpandCell ? 2 : 3);
}

void VQFriendCircleHomeTableView::reloadCellDataExceptShortVideo() {
  // The flag holds during the synchronous reload's willDisplayCell calls and is cleared on a later
  // turn of the run loop.
  prohibitReloadShortVideo_ = true;
  tableView_->reloadData();
  postGuarded<VQFriendCircleHomeTableView>(
      [](VQFriendCircleHomeTableView& self) { self.prohibitReloadShortVideo_ = false; });
}

// --- Table ---------------------------------------------------------------------------------------

std::shared_ptr<VQFriendCirclePostModel> VQFriendCircleHomeTableView::postAt(int section) const {
  if (section < 0 || static_cast<size_t>(section) >= dataArray_.size()) return nullptr;
  return dataArray_[static_cast<size_t>(section)];
}

size_t VQFriendCircleHomeTableView::numberOfSectionsInTableView(ui::TableView&) { return dataArray_.size(); }

size_t VQFriendCircleHomeTableView::numberOfRowsInSection(ui::TableView&, size_t section) {
  // Four rows per post (info, tag, like and expand) plus one row per comment.
  return section < dataArray_.size() ? dataArray_[section]->commentArray.size() + 4 : 0;
}

std::shared_ptr<ui::TableViewCell> VQFriendCircleHomeTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto post = postAt(static_cast<int>(indexPath.section));
  // A section past the list gets a plain empty cell.
  if (!post) return std::make_shared<ui::TableViewCell>();
  const size_t n = post->commentArray.size();
  const size_t row = indexPath.row;
  auto reuse = [&](const char* identifier, auto make) -> std::shared_ptr<ui::TableViewCell> {
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier)) return cell;
    return make();
  };
  if (row == 0) return reuse(VQFriendCircleHomePostInfoCell::kCellId, &VQFriendCircleHomePostInfoCell::getInstance);
  if (row == 1) return reuse(VQFriendCircleHomePostTagCell::kCellId, &VQFriendCircleHomePostTagCell::getInstance);
  if (row == 2) return reuse(VQFriendCircleHomePostLikeCell::kCellId, &VQFriendCircleHomePostLikeCell::getInstance);
  if (row < n + 3) {
    auto cell = reuse(VQFriendCircleHomePostCommentCell::kCellId, &VQFriendCircleHomePostCommentCell::getInstance);
    // Comment rows past maxShowIndexOfTableView are hidden here and get the hidden height in
    // heightForRowAtIndexPath.
    cell->setHidden(static_cast<int64_t>(row) > post->maxShowIndexOfTableView);
    return cell;
  }
  auto cell = std::static_pointer_cast<VQFriendCircleHomePostExpandCell>(
      reuse(VQFriendCircleHomePostExpandCell::kCellId, &VQFriendCircleHomePostExpandCell::getInstance));
  cell->setHidden(!post->isShowExpandCell);
  // The title counts every comment of the post, not only the hidden ones.
  cell->expandButton()->setTitle("查看全部" + std::to_string(n) + "条评论");
  const std::string mid = post->mid.value_or("");
  // The mid is copied when the cell is set up, so a reused expand cell opens the post it was last
  // set up for.
  cell->expandCellClickBlock = guarded<VQFriendCircleHomeTableView>([mid](VQFriendCircleHomeTableView& self) {
    if (auto d = self.delegate.lock()) d->handleHomeToPostDetailView(mid);
  });
  return cell;
}

std::optional<double> VQFriendCircleHomeTableView::heightForRowAtIndexPath(ui::TableView&,
                                                                           const ui::IndexPath& indexPath) {
  auto post = postAt(static_cast<int>(indexPath.section));
  if (!post) return kHiddenRowHeight;
  const size_t n = post->commentArray.size();
  const size_t row = indexPath.row;
  // A stored height of 0 becomes the hidden height.
  auto visible = [](double height) { return height > 0 ? height : kHiddenRowHeight; };
  if (row == 0) return visible(post->postInfoHeight);
  if (row == 1) return visible(post->tagViewHeight);
  if (row == 2) return visible(post->likeStringCellHeight);
  if (row < n + 3) {
    if (static_cast<int64_t>(row) > post->maxShowIndexOfTableView) return kHiddenRowHeight;
    return visible(post->commentArray[row - 3].commentStringCellHeight);
  }
  // The expand row is 30 high when shown.
  return post->isShowExpandCell ? 30 : kHiddenRowHeight;
}

std::optional<double> VQFriendCircleHomeTableView::heightForHeaderInSection(ui::TableView&, size_t) { return 0; }

std::shared_ptr<ui::View> VQFriendCircleHomeTableView::viewForHeaderInSection(ui::TableView&, size_t) {
  return std::make_shared<ui::View>();
}

std::optional<double> VQFriendCircleHomeTableView::heightForFooterInSection(ui::TableView&, size_t section) {
  auto post = postAt(static_cast<int>(section));
  const bool hasBox = post && (!post->likeArray.empty() || !post->commentArray.empty());
  // A section whose post has likes or comments gets a 10.5 footer; any other section gets only the
  // 0.5 line.
  return hasBox ? 10.5 : 0.5;
}

std::shared_ptr<ui::View> VQFriendCircleHomeTableView::viewForFooterInSection(ui::TableView& tableView,
                                                                              size_t section) {
  // heightForFooterInSection always returns a value, so dereferencing it is fine.
  const double height = *heightForFooterInSection(tableView, section);
  auto footer = std::make_shared<ui::View>();
  footer->setFrame({0, 0, L::screenWidth(), height});
  footer->setBackgroundColor(gfx::Color::whiteColor());
  auto line = std::make_shared<ui::View>();
  line->setFrame({0, height - 0.5, L::screenWidth(), 0.5});
  line->setBackgroundColor(gfx::Color::lightGrayColor());
  footer->addSubview(line);
  return footer;
}

void VQFriendCircleHomeTableView::willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell,
                                                  const ui::IndexPath& indexPath) {
  auto post = postAt(static_cast<int>(indexPath.section));
  if (!post) return;
  const int section = static_cast<int>(indexPath.section);
  const size_t row = indexPath.row;
  auto me = sharedThis<VQFriendCircleHomeTableView>();
  if (auto* card = dynamic_cast<VQFriendCircleHomePostInfoCell*>(&cell)) {
    card->setDataModel(post);
    card->initIndex(section);
    card->setDelegate(std::static_pointer_cast<VQFriendCircleHomePostInfoCellDelegate>(me));
    // Only video posts receive the one-shot flag, and only during reloadCellDataExceptShortVideo.
    if (prohibitReloadShortVideo_ && post->isVideoPost()) card->setProhibitReloadShortVideo(true);
    card->refreshView();
  } else if (auto* tags = dynamic_cast<VQFriendCircleHomePostTagCell*>(&cell)) {
    tags->isLikeAndCommentArrayNil = post->likeArray.empty() && post->commentArray.empty();
    tags->dataArray = post->tagArray;
    tags->refreshView();
    // The pointer stands on the row's bottom edge; under a post without tags the row is a hairline
    // and the pointer reaches up over the card's empty bottom margin, so the row lies over the card.
    tableView.bringSubviewToFront(&cell);
  } else if (auto* likes = dynamic_cast<VQFriendCircleHomePostLikeCell*>(&cell)) {
    likes->dataModel = post;
    likes->initIndex(section);
    likes->isCommentArrayNil = post->commentArray.empty();
    likes->delegate = std::static_pointer_cast<VQFriendCircleHomePostLikeCellDelegate>(me);
    likes->refreshView();
  } else if (auto* comment = dynamic_cast<VQFriendCircleHomePostCommentCell*>(&cell)) {
    // A row outside the post's comment range is left as it is.
    if (row < 3 || row - 3 >= post->commentArray.size()) return;
    // The row holds its own copy: a later change of the post's list cannot leave it dangling.
    comment->dataModel = std::make_shared<VQFriendCircleCellCommentModel>(post->commentArray[row - 3]);
    // The comment's index within the post, counted from 0, together with its section.
    comment->initRowIndex(static_cast<int>(row - 3), section);
    comment->delegate = std::static_pointer_cast<VQFriendCircleHomePostCommentCellDelegate>(me);
    comment->refreshView();
  }
}

// Starting a drag closes the input view and the function view.
void VQFriendCircleHomeTableView::scrollViewWillBeginDragging(ui::ScrollView&) { cleanInputViewAndFunctionView(); }

// Downloads start only once scrolling has settled, not while the list moves.
void VQFriendCircleHomeTableView::scrollViewDidEndDecelerating(ui::ScrollView&) { autoDownloadShortVideo(); }

void VQFriendCircleHomeTableView::touchesBegan(const ui::Touch& touch) {
  ui::View::touchesBegan(touch);
  cleanInputViewAndFunctionView();
}

// --- Header --------------------------------------------------------------------------------------

std::shared_ptr<VQFriendCircleHomeTableViewHeader> VQFriendCircleHomeTableView::headerView() const {
  return std::dynamic_pointer_cast<VQFriendCircleHomeTableViewHeader>(tableView_->tableHeaderView());
}

void VQFriendCircleHomeTableView::creatTableHeaderView() {
  auto header = headerView();
  // An installed header is reused; otherwise a new one is made. The frame is recomputed on every
  // call.
  if (!header) header = VQFriendCircleHomeTableViewHeader::getInstance();
  header->delegate = std::static_pointer_cast<VQFriendCircleHomeTableViewHeaderDelegate>(
      sharedThis<VQFriendCircleHomeTableView>());
  // userModel is dereferenced here, so it must be set before this is called.
  header->userModel = *userModel;
  header->promptDataModel = promptMessageData;
  header->refreshView();
  // Example: cover height plus 33, plus 40 when at least one new message is waiting, plus 10 at
  // the bottom.
  double height = VQFriendCircleHomeTableViewHeader::coverHeight() + 33;
  if (promptMessageData && promptMessageData->promptNum >= 1) height += 40;
  height += 10;
  header->setFrame({0, 0, L::screenWidth(), height});
  tableView_->setTableHeaderView(header);
}

// The user passed in by the header is ignored.
void VQFriendCircleHomeTableView::handleHeaderViewAvatarClick(const VQFriendCircleUserModel&) {
  // The header shows this feed's own user model: the timeline gets that very model.
  if (auto d = delegate.lock()) d->handleHomeViewAvatarClick(userModel);
}

void VQFriendCircleHomeTableView::handleNewMessagePromptViewClick() {
  if (auto d = delegate.lock()) d->handleHomeViewNewMessagePromptViewClick();
}

// --- Videos --------------------------------------------------------------------------------------

std::vector<std::shared_ptr<VQFriendCircleHomePostInfoCell>> VQFriendCircleHomeTableView::visibleVideoCards() const {
  std::vector<std::shared_ptr<VQFriendCircleHomePostInfoCell>> cards;
  for (const auto& cell : tableView_->visibleCells()) {
    auto card = std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(cell);
    if (card && card->dataModel() && card->dataModel()->isVideoPost()) cards.push_back(card);
  }
  return cards;
}

void VQFriendCircleHomeTableView::autoDownloadShortVideo() {
  // false marks this as not a tap, so each card's autoplay setting decides whether it downloads.
  for (const auto& card : visibleVideoCards()) card->autoDownloadShortVideo(false);
}

void VQFriendCircleHomeTableView::pauseVisibleRowsShortVideo() {
  // Only visible cards that hold a video post are paused or resumed; off-screen cards are left as
  // they are.
  for (const auto& card : visibleVideoCards()) card->pauseCellShortVideo();
}

void VQFriendCircleHomeTableView::playVisibleRowsShortVideo() {
  for (const auto& card : visibleVideoCards()) card->playCellShortVideo();
}
