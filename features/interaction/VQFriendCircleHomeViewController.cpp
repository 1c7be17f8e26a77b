/*
 * Shows a friend-circle home screen: a tag bar across the top and, below it, a horizontally paging
 * scroll view with one feed page per category chip. Loading runs as a chain: the category request
 * prepends a "全部" chip, then the unread-comment request fills the prompt model, and only then are
 * the tag bar and the first page built. Pages are created the first time their tag is chosen. They
 * are found again by view tags: a page's tag is index plus kPageTagBase, and its table view's tag
 * is tableViewTag(). Notifications about post changes, app activation and checked messages are
 * passed on to the pages made so far, and feed clicks push storyboard screens.
 */
#include "features/interaction/VQFriendCircleHomeViewController.h"

#include <cmath>

#include "core/login/VQLoginHooks.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQTopWindow.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/VQFriendCircleSolutionViewController.h"
#include "features/interaction/VQFriendCircleInlineVideo.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "media/VQPlayShortVideoViewController.h"
#include "platform/gfx/ImagePreload.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "widgets/VQPhotoBrowsing.h"

namespace {

using Self = VQFriendCircleHomeViewController;

// Builds a screen from the storyboard named by the type's kStoryboard and kIdentifier; callers
// treat a null result as "no screen" and stop.
template <class T>
std::shared_ptr<T> friendCircleScreen() {
  return ui::Storyboard::instantiateAs<T>(T::kStoryboard, T::kIdentifier);
}

}  // namespace

// --- A page --------------------------------------------------------------------------------------

void VQFriendCircleHomeChildViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // The table fills the page and resizes with it; its tag lets queryTableViewByTag find it among
  // the page's direct children.
  tableView = VQFriendCircleHomeTableView::getInstance();
  tableView->setFrame(view()->bounds());
  tableView->setTag(tableViewTag());
  tableView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  view()->addSubview(tableView);
  // The posts come with the page's reply: the pictures every row shows are decoded meanwhile.
  gfx::preloadNamedImages({VQFriendCircleLayout::kAvatarPlaceholder, VQFriendCircleLayout::kMoreIcon});
}

void VQFriendCircleHomeChildViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Paired with the notification posted in viewDidAppear, so listeners always hear of both
  // transitions of this page.
  VQNotificationHelper::sharedInstance().postNotificationViewControllerContainShortVideoWillDisappear();
}

void VQFriendCircleHomeChildViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  VQNotificationHelper::sharedInstance().postNotificationViewControllerContainShortVideoDidAppear();
}

// --- Start ---------------------------------------------------------------------------------------

void VQFriendCircleHomeViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("党员视角");
  const gfx::Rect bounds = view()->bounds();
  // The tag bar takes the top kTagBarHeight points and the pager gets the rest of the height.
  tagBar_ = std::make_shared<TagBarWidget>(gfx::Rect{0, 0, bounds.width(), kTagBarHeight});
  tagBar_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
  view()->addSubview(tagBar_);
  homeScrollView_ = std::make_shared<ui::ScrollView>(
      gfx::Rect{0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  // With paging on, each page is exactly one pager width, so contentOffset.x divided by width
  // gives the page index.
  homeScrollView_->setPagingEnabled(true);
  homeScrollView_->setShowsHorizontalScrollIndicator(false);
  homeScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedThis<Self>()));
  view()->addSubview(homeScrollView_);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      "发布", ui::BarButtonItemStyle::Plain, [publish = bind(&Self::toPublishPostView)](ui::BarButtonItem&) { publish(); }));

  auto& notifications = VQNotificationHelper::sharedInstance();
  // The tokens are kept in tokens_ so the three registrations stay alive together with this
  // controller.
  tokens_.push_back(notifications.addNotificationFriendCirclePostOperation(
      guarded<Self>([](Self& self, const base::Notification& n) {
        // Any payload that is not a base::Value is ignored.
        if (const auto* object = std::any_cast<base::Value>(&n.object)) self.homeViewPostOperation(*object);
      })));
  tokens_.push_back(notifications.addApplicationDidBecomeActiveNotification(
      [act = bind(&Self::applicationDidBecomeActiveOperation)](const base::Notification&) { act(); }));
  tokens_.push_back(notifications.addNotificationFriendCircleNewMessageCheckd(
      [seen = bind(&Self::homeViewNewMessageCheckd)](const base::Notification&) { seen(); }));
  // Starts the chain categories → unread count → tag bar and first page; nothing below the tag bar
  // exists until both replies succeed.
  getTagBarListWebRequest();
}

void VQFriendCircleHomeViewController::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  // The content width is the pager width times the chip count, e.g. 3 chips at width 375 give
  // 1125. Before the categories arrive this is 0, and initTableView sets it again.
  homeScrollView_->setFrame({0, kTagBarHeight, bounds.width(), bounds.height() - kTagBarHeight});
  const double width = homeScrollView_->bounds().width();
  const double height = homeScrollView_->bounds().height();
  homeScrollView_->setContentSize({width * static_cast<double>(tagBarDataArray_.size()), height});
  // Only the pages made so far, the pager's own children.
  for (const auto& page : homeScrollView_->subviews()) {
    // Only subviews whose tag maps to an index inside the chip array are pages; any other subview
    // is left where it is.
    const int index = page->tag() - kPageTagBase;
    if (index < 0 || static_cast<size_t>(index) >= tagBarDataArray_.size()) continue;
    page->setFrame({width * static_cast<double>(index), 0, width, height});
  }
}

void VQFriendCircleHomeViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // A tap on the top window scrolls the visible feed back to its top.
  VQTopWindow::creatTopWindow(sharedThis<Self>(), guarded<Self>([](Self& self) {
    if (auto feed = self.currentTableView()) feed->scrollToTop();
  }));
}

void VQFriendCircleHomeViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Closes the visible feed's input and function views before the screen leaves.
  hideKeyboardAndFunctionView();
  VQTopWindow::hide();
}

void VQFriendCircleHomeViewController::getTagBarListWebRequest() {
  // The indicator stays up across both chained requests and is hidden by whichever step ends the
  // chain.
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      "Moments/MomentsType", VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        // On a non-200 code the chain stops here, so no tag bar or pages are built.
        if (base::intValue(reply, "code") != 200) {
          self.hideActivityIndicatorViewInView();
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // If "data" is missing, only the "全部" chip remains. It always sits at index 0, and
        // applyToPages and refreshAfterPublished rely on that.
        std::vector<VQChannelCompactGridModel> chips;
        if (const base::Value* data = base::member(reply, "data")) {
          chips = base::modelsFromArray<VQChannelCompactGridModel>(*data);
        }
        VQChannelCompactGridModel all;
        all.gridContent = "全部";
        chips.insert(chips.begin(), all);
        self.tagBarDataArray_ = std::move(chips);
        // "num" caps how many tags the publish screen lets the user pick.
        self.maxSelectedTagNum_ = base::intValue(reply, "num");
        const std::string cover = base::stringValue(reply, "cover");
        // An empty cover is stored as nullopt, so new pages get no room background.
        self.cover_ = cover.empty() ? std::nullopt : std::optional(cover);
        self.getNewMessgaeWebRequest();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQFriendCircleHomeViewController::getNewMessgaeWebRequest() {
  VQNetworking::sharedInstance().POST(
      "Moments/CommentNoread", VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        // Hidden first so that every outcome of this request removes the indicator.
        self.hideActivityIndicatorViewInView();
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // The model is reset before filling, so an empty favicon leaves the avatar unset rather
        // than keeping an old one.
        self.promptModel_ = VQFriendCircleNewMessagePromptModel{};
        const std::string avatar = base::stringValue(reply, "favicon");
        if (!avatar.empty()) self.promptModel_.avatar = avatar;
        self.promptModel_.promptNum = base::intValue(reply, "num");
        self.configTagBar();
        self.initTableView();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQFriendCircleHomeViewController::configTagBar() {
  std::vector<std::string> titles;
  // A chip without content gets an empty title, which keeps titles aligned with chip indices.
  for (const auto& chip : tagBarDataArray_) titles.push_back(chip.gridContent.value_or(""));
  // The tag bar reports tag changes back to this controller.
  tagBar_->tagBarWidget_delegate = std::static_pointer_cast<TagBarWidgetProtocol>(sharedThis<Self>());
  tagBar_->creatCategoryViewBySuperViewByTagBarArray(titles, tagBar_->bounds().height(), 0);
}

void VQFriendCircleHomeViewController::initTableView() {
  const double width = homeScrollView_->bounds().width();
  // Set here as well because viewWillLayoutSubviews may have run while the chip array was still
  // empty.
  homeScrollView_->setContentSize({width * static_cast<double>(tagBarDataArray_.size()),
                                   homeScrollView_->bounds().height()});
  if (!tagBarDataArray_.empty()) tagBar_->selectedTagAtIndex(0);
}

// --- Pages ---------------------------------------------------------------------------------------

std::shared_ptr<VQFriendCircleHomeTableView> VQFriendCircleHomeViewController::queryTableViewByTag(int index) const {
  // Before viewDidLoad there is no pager and so no page.
  if (!homeScrollView_) return nullptr;
  // Direct children only: views deeper down (a feed's emoji keyboard, say) carry tags of their own.
  auto child = [](const ui::View& parent, int tag) -> std::shared_ptr<ui::View> {
    for (const auto& view : parent.subviews()) {
      if (view->tag() == tag) return view;
    }
    return nullptr;
  };
  // Page tags are offset by kPageTagBase, e.g. index 2 is tag kPageTagBase + 2.
  auto page = child(*homeScrollView_, index + kPageTagBase);
  if (!page) return nullptr;
  // Yields null when the tagged child exists but is not a feed table view.
  return std::dynamic_pointer_cast<VQFriendCircleHomeTableView>(
      child(*page, VQFriendCircleHomeChildViewController::tableViewTag()));
}

std::map<int, std::shared_ptr<VQFriendCircleHomeTableView>> VQFriendCircleHomeViewController::madeTableViews() const {
  // Keyed by chip index, so callers visit the made pages in index order; pages never created are
  // absent.
  std::map<int, std::shared_ptr<VQFriendCircleHomeTableView>> feeds;
  if (!homeScrollView_) return feeds;
  for (const auto& page : homeScrollView_->subviews()) {
    const int index = page->tag() - kPageTagBase;
    if (index < 0 || static_cast<size_t>(index) >= tagBarDataArray_.size()) continue;
    if (auto feed = queryTableViewByTag(index)) feeds[index] = feed;
  }
  return feeds;
}

std::shared_ptr<VQFriendCircleHomeTableView> VQFriendCircleHomeViewController::currentTableView() const {
  // The tag bar's selected index decides which feed counts as current.
  return tagBar_ ? queryTableViewByTag(tagBar_->selectedIndex) : nullptr;
}

// Precondition: index lies inside tagBarDataArray_. handleTagBarWidgetChangeTag checks this before
// calling.
void VQFriendCircleHomeViewController::createPage(int index) {
  auto page = std::make_shared<VQFriendCircleHomeChildViewController>();
  const double width = homeScrollView_->bounds().width();
  const double height = homeScrollView_->bounds().height();
  // Placed one pager width per index, e.g. index 2 at width 375 starts at x 750.
  page->view()->setFrame({width * index, 0, width, height});
  page->view()->setTag(index + kPageTagBase);
  addChildViewController(page);
  auto feed = page->tableView;
  // The feed sends its clicks back here, to the handle… methods below.
  feed->delegate = std::static_pointer_cast<VQFriendCircleHomeTableViewDelegate>(sharedThis<Self>());
  // The prompt is copied when the page is made; homeViewNewMessageCheckd clears it later.
  feed->promptMessageData = promptModel_;
  feed->gridModel = tagBarDataArray_[static_cast<size_t>(index)];
  VQFriendCircleUserModel user;
  // With no current user, the id, name and avatar keep their defaults.
  if (const auto& me = VQUserHelper::sharedInstance().currentUser()) {
    user.userId = me->userID;
    user.name = me->userName;
    user.avatar = me->userAvatar;
  }
  user.roomImageBg = cover_;
  feed->userModel = std::make_shared<VQFriendCircleUserModel>(std::move(user));
  // The header is built only after the user and prompt models are assigned.
  feed->creatTableHeaderView();
  // Added after tagging, so that queryTableViewByTag can find the page from here on.
  homeScrollView_->addSubview(page->view());
}

void VQFriendCircleHomeViewController::handleTagBarWidgetChangeTag(int index, bool forceRefresh) {
  // Out-of-range indices, including any sent before the categories arrive, are ignored.
  if (index < 0 || static_cast<size_t>(index) >= tagBarDataArray_.size()) return;
  auto feed = queryTableViewByTag(index);
  // Choosing the tag that is already selected, with its page made, scrolls that feed to the top
  // instead of switching.
  if (feed && index == tagBar_->selectedIndex) {
    hideKeyboardAndFunctionView();
    feed->scrollToTop();
    return;
  }
  if (!feed) {
    // Pages are made lazily on the first visit, then looked up again through their tags.
    createPage(index);
    feed = queryTableViewByTag(index);
  }
  hideKeyboardAndFunctionView();
  // Jumps without animation, e.g. index 2 at width 375 goes to offset 750.
  homeScrollView_->setContentOffset({homeScrollView_->bounds().width() * index, 0}, false);
  // A feed loads on its first visit only, unless forceRefresh asks for a reload.
  if (feed && (forceRefresh || !feed->isRequestedWeb())) feed->refresh();
}

void VQFriendCircleHomeViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The tag bar's title highlight follows the pager's offset while it moves.
  if (&scrollView == homeScrollView_.get()) tagBar_->changeTitleLabelByOffSetX(scrollView.contentOffset().x);
}

void VQFriendCircleHomeViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != homeScrollView_.get()) return;
  const double width = homeScrollView_->bounds().width();
  // Skipped before layout gives the pager a width, which avoids dividing by zero.
  if (width <= 0) return;
  // The quotient is truncated, e.g. offset 749 at width 375 gives 1.99, which selects index 1.
  tagBar_->selectedTagAtIndex(static_cast<int>(scrollView.contentOffset().x / width));
}

void VQFriendCircleHomeViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
  // Without deceleration no end-of-deceleration callback follows, so the tag is selected now.
  if (!willDecelerate) scrollViewDidEndDecelerating(scrollView);
}

void VQFriendCircleHomeViewController::hideKeyboardAndFunctionView() {
  if (auto feed = currentTableView()) feed->cleanInputViewAndFunctionView();
}

// --- Post operations -----------------------------------------------------------------------------

void VQFriendCircleHomeViewController::applyToPages(
    const std::string& typeId, bool firstOnly, const std::function<void(VQFriendCircleHomeTableView&)>& operation) {
  // The "全部" page gets every operation if it exists. Category pages are touched only after that
  // page has loaded.
  auto first = queryTableViewByTag(0);
  if (first) operation(*first);
  if (!first || !first->isRequestedWeb()) return;
  for (size_t i = 0; i < tagBarDataArray_.size(); ++i) {
    const auto& id = tagBarDataArray_[i].gridId;
    // The "全部" chip carries no gridId and so never matches here.
    if (!id || *id != typeId) continue;
    if (auto feed = queryTableViewByTag(static_cast<int>(i))) operation(*feed);
    // With firstOnly, the loop stops at the first matching chip even if that chip's page was never
    // made.
    if (firstOnly) return;
  }
}

void VQFriendCircleHomeViewController::homeViewPostOperation(const base::Value& operation) {
  if (!operation.is_object()) return;
  const int64_t type = base::intValue(operation, VQNotificationHelper::kFriendCirclePostOperationType);
  const std::string mid = base::stringValue(operation, "mid");
  const std::string typeId = base::stringValue(operation, "typeId");
  switch (type) {
    case VQNotificationHelper::kPostDeleted:
      applyToPages(typeId, false, [&](VQFriendCircleHomeTableView& feed) { feed.deletePostByMid(mid); });
      break;
    // A like is applied to the "全部" page and to the first matching category only.
    case VQNotificationHelper::kPostLikeChanged: {
      const std::string like = base::stringValue(operation, "type");
      applyToPages(typeId, true, [&](VQFriendCircleHomeTableView& feed) { feed.likePostByMid(mid, like); });
      break;
    }
    case VQNotificationHelper::kCommentAdded: {
      const std::string commentId = base::stringValue(operation, "commentId");
      const int64_t label = base::intValue(operation, "labelIndex");
      const std::string content = base::stringValue(operation, "content");
      std::optional<std::pair<std::string, std::string>> replyTo;
      // replyTo is filled only when the payload has a "re_uid" key.
      if (base::member(operation, "re_uid")) {
        replyTo = std::pair(base::stringValue(operation, "re_uid"), base::stringValue(operation, "re_uname"));
      }
      applyToPages(typeId, false, [&](VQFriendCircleHomeTableView& feed) {
        feed.commentPostByMid(mid, commentId, label, content, replyTo);
      });
      break;
    }
    case VQNotificationHelper::kCommentDeleted: {
      const int64_t label = base::intValue(operation, "labelIndex");
      const std::string commentId = base::stringValue(operation, "commentId");
      applyToPages(typeId, false,
                   [&](VQFriendCircleHomeTableView& feed) { feed.deletePostCommentByMid(mid, label, commentId); });
      break;
    }
    // Any other operation type refreshes the post's solution status.
    default:
      applyToPages(typeId, false, [&](VQFriendCircleHomeTableView& feed) { feed.refreshPostSolutionStatusByMid(mid); });
  }
}

void VQFriendCircleHomeViewController::applicationDidBecomeActiveOperation() {
  std::shared_ptr<ui::ViewController> top;
  if (auto window = ui::Application::shared().keyWindow()) {
    // Looks one level deep: the root's presented controller if it has one, otherwise the root.
    if (auto root = window->rootViewController()) top = root->presentedViewController() ? root->presentedViewController() : root;
  }
  // While the short-video player is on top, the feeds are left as they are.
  if (std::dynamic_pointer_cast<VQPlayShortVideoViewController>(top)) return;
  for (const auto& [index, feed] : madeTableViews()) {
    // Pages that never loaded have nothing to reload.
    if (!feed->isRequestedWeb()) continue;
    feed->tableView()->reloadData();
    feed->autoDownloadShortVideo();
  }
}

void VQFriendCircleHomeViewController::homeViewNewMessageCheckd() {
  for (const auto& [index, feed] : madeTableViews()) {
    // Clears the unread prompt on every made page and rebuilds its header without it.
    feed->promptMessageData.reset();
    feed->creatTableHeaderView();
  }
}

// --- Navigation ----------------------------------------------------------------------------------

void VQFriendCircleHomeViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
  // Null screens, and screens when there is no navigation controller, are dropped.
  if (!screen) return;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void VQFriendCircleHomeViewController::toPublishPostView() {
  auto composer = friendCircleScreen<VQFriendCirclePublishPostViewController>();
  if (!composer) return;
  composer->tagArray = tagBarDataArray_;
  composer->maxSelectedTagNum = maxSelectedTagNum_;
  // The composer holds the home until it closes, so that the refresh always reaches it.
  auto me = sharedThis<Self>();
  composer->superViewRefreshDataBlock = [me](const std::optional<std::string>& type) { me->refreshAfterPublished(type); };
  push(composer);
}

void VQFriendCircleHomeViewController::refreshAfterPublished(const std::optional<std::string>& type) {
  // Before the categories arrive there is nothing to refresh.
  if (tagBarDataArray_.empty()) return;
  // Switches to "全部" and reloads it, because a new post always appears there.
  tagBar_->selectedTagAtIndex(0);
  if (auto first = queryTableViewByTag(0)) first->refresh();
  if (!type) return;
  for (size_t i = 0; i < tagBarDataArray_.size(); ++i) {
    // A nullopt type or gridId never matches, so only the category posted to is reloaded; pages
    // not yet loaded load on their first visit anyway.
    if (tagBarDataArray_[i].gridId != type) continue;
    auto feed = queryTableViewByTag(static_cast<int>(i));
    if (feed && feed->isRequestedWeb()) feed->refresh();
  }
}

void VQFriendCircleHomeViewController::handleHomeViewShowPostContentImagesBrowser(
    const std::shared_ptr<services::PhotoBrowser>& browser) {
  push(browser);
}

void VQFriendCircleHomeViewController::handleHomeViewShowShortVideoView(const std::string& localFileURL) {
  // Visible videos pause while the player is up and resume when it closes.
  if (auto feed = currentTableView()) feed->pauseVisibleRowsShortVideo();
  presentShortVideoPlayer(localFileURL, guarded<Self>([](Self& self) {
    if (auto feed = self.currentTableView()) feed->playVisibleRowsShortVideo();
  }), sharedThis<Self>());
}

void VQFriendCircleHomeViewController::handleHomeLongVideoImageClick(const std::string& url) {
  VQPhotoBrowsing::playVideo(*this, url);
}

void VQFriendCircleHomeViewController::handleHomeViewAvatarClick(
    const std::shared_ptr<VQFriendCircleUserModel>& user) {
  if (!user) return;
  auto timeline = friendCircleScreen<VQFriendCircleTimeLineViewController>();
  if (!timeline) return;
  timeline->userModel = user;
  push(timeline);
}

void VQFriendCircleHomeViewController::handleHomeCheckMoreLikedPeople(const std::string& mid) {
  auto liked = friendCircleScreen<VQFriendCircleLikedPeopleViewController>();
  if (!liked) return;
  liked->mid = mid;
  push(liked);
}

void VQFriendCircleHomeViewController::handleHomeLocationClick(const std::string& longitude,
                                                               const std::string& latitude,
                                                               const std::string& locationName) {
  auto map = friendCircleScreen<VQFriendCircleLocationMapViewController>();
  if (!map) return;
  map->longitude = longitude;
  map->latitude = latitude;
  map->locationName = locationName;
  push(map);
}

void VQFriendCircleHomeViewController::handleHomeSolutionButtonClick(const std::string& mid,
                                                                     const std::optional<std::string>& myAccept,
                                                                     const std::string& typeId) {
  auto composer = friendCircleScreen<VQFriendCirclePublishSolutionViewController>();
  if (!composer) return;
  // "0" gives solution type 0; any other value, including nullopt, gives 1.
  composer->solutionType = myAccept == std::string("0") ? 0 : 1;
  composer->mid = mid;
  composer->typeId = typeId;
  push(composer);
}

void VQFriendCircleHomeViewController::toSolutionViewWithMid(const std::string& mid) {
  auto solutions = friendCircleScreen<VQFriendCircleSolutionViewController>();
  if (!solutions) return;
  solutions->mid = mid;
  push(solutions);
}

void VQFriendCircleHomeViewController::handleHomeToPostDetailView(const std::string& mid) {
  auto detail = friendCircleScreen<VQFriendCirclePostDetailViewController>();
  if (!detail) return;
  detail->mid = mid;
  // The detail screen opens scrolled to its comment list.
  detail->isAutoScrollToCommentList = true;
  push(detail);
}

void VQFriendCircleHomeViewController::handleHomeViewNewMessagePromptViewClick() {
  // The hook is called only when it is set.
  if (VQLoginHooks::shared().updateTabBarItem) VQLoginHooks::shared().updateTabBarItem(1, 0);
  // Goes through push, so a null screen is ignored there.
  push(friendCircleScreen<VQFriendCircleRecentMessageViewController>());
}
