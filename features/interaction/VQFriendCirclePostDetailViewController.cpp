/*
 * Runs the post detail screen. It loads a post by its mid, maps the reply into one shared model,
 * and computes the header and row heights on that model. It then shows a header, a tag row, a
 * liker row and one row per comment. Likes, comments, deletions and solution changes go to the
 * server and are announced as friend-circle post notifications. The screen edits its own model
 * only when such a notification for its mid arrives, so an action taken here shows up only once
 * its announcement comes back. A comment bar exists only for a passed post, and
 * tableViewBottomSpace_ keeps the table clear of it.
 */
#include "features/interaction/VQFriendCirclePostDetailViewController.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/VQFriendCirclePostDetailTagCell.h"
#include "features/interaction/VQFriendCircleSolutionModels.h"
#include "features/interaction/VQFriendCircleSolutionViewController.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "features/interaction/VQInteractionRequests.h"
#include "features/shared/VQCountText.h"
#include "input/VQInputTextView.h"
#include "features/interaction/VQFriendCircleInlineVideo.h"
#include "media/VQPlayShortVideoViewController.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/gfx/ImagePreload.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "features/shared/VQSendRefusal.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQPhotoBrowsing.h"

namespace {

using Self = VQFriendCirclePostDetailViewController;
using TagCell = VQFriendCirclePostDetailTagCell;
using LikeCell = VQFriendCirclePostDetailLikeCell;
using CommentCell = VQFriendCirclePostDetailCommentCell;
using Header = VQFriendCirclePostDetailHeader;
// This is the space left under the table for the comment bar while the keyboard is down.
constexpr double kBarHeight = 50;
// This error code is shown when a reply with code 200 cannot be mapped.
constexpr int64_t kMalformedReply = 3840;

// The storyboard and identifier come from each screen type; every caller returns when the result
// is null.
template <class T>
std::shared_ptr<T> friendCircleScreen() {
  return ui::Storyboard::instantiateAs<T>(T::kStoryboard, T::kIdentifier);
}

// Shows the reply's msg member as the error.
void showError(const base::Value& reply) { VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg")); }
// A send's reply the server did not take (VQSendRefusal) says why; YES when it did not.
bool showRefusal(const base::Value& reply) {
  const auto refusal = VQSendRefusal::of(reply);
  if (refusal) VQProgressHUD::showErrorWithStatus(*refusal);
  return refusal.has_value();
}
void showFailure(const base::Error& error) { VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error)); }

// Wraps the payload in the post-operation notification that postDetailViewPostOperation receives,
// tagged with one of the kPost or kComment operation constants.
void post(int32_t operation, base::Value payload) {
  VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(operation, &payload);
}

}  // namespace

// Returns null before the table exists, or when the table's header is not this header type.
std::shared_ptr<Header> Self::header() const {
  return tableView_ ? std::dynamic_pointer_cast<Header>(tableView_->tableHeaderView()) : nullptr;
}

// --- Life ----------------------------------------------------------------------------------------

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("详情");
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  // Each row type gets a factory. cellForRowAtIndexPath still makes a cell itself when a dequeue
  // returns none.
  tableView_->registerCellFactory(TagCell::getCellId(), [] { return TagCell::getInstance(); });
  tableView_->registerCellFactory(LikeCell::getCellId(), [] { return LikeCell::getInstance(); });
  tableView_->registerCellFactory(CommentCell::getCellId(), [] { return CommentCell::getInstance(); });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // The comment bar comes with the reply: its pictures are decoded meanwhile.
  gfx::preloadNamedImages(VQInputTextView::bundlePictures());
  getPostDetailWebRequest();
  auto& notifications = VQNotificationHelper::sharedInstance();
  tokens_.push_back(notifications.addNotificationFriendCirclePostOperation(
      guarded<Self>([](Self& self, const base::Notification& n) {
        if (const auto* object = std::any_cast<base::Value>(&n.object)) self.postDetailViewPostOperation(*object);
      })));
  tokens_.push_back(notifications.addApplicationDidBecomeActiveNotification(
      [act = bind(&Self::applicationDidBecomeActiveOperation)](const base::Notification&) { act(); }));
}

void Self::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  const gfx::Rect b = view()->bounds();
  // The table stops tableViewBottomSpace_ above the bottom and never gets a negative height. For
  // example, a 600 view with a 50 bar gives a 550 table.
  tableView_->setFrame({0, 0, b.width(), std::max(0.0, b.height() - tableViewBottomSpace_)});
}

void Self::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  VQNotificationHelper::sharedInstance().postNotificationViewControllerContainShortVideoDidAppear();
}

void Self::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Leaving a passed post that has a bar drops the keyboard and puts the table back above the
  // bar's resting height.
  if (judgeIsPostPassed(false) && inputTextView_) {
    resignInputTextViewFirstResponder();
    tableViewBottomSpace_ = kBarHeight;
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
  }
  VQNotificationHelper::sharedInstance().postNotificationViewControllerContainShortVideoWillDisappear();
}

// --- Loading -------------------------------------------------------------------------------------

void Self::getPostDetailWebRequest() {
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  base::Value parameters = interactionParameters();
  parameters["mid"] = mid;
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      "Moments/Detail", parameters,
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // Any code other than 200 shows the reply's msg and leaves the model and rows as they
        // were. Before the first load, that means no rows at all.
        if (base::intValue(reply, "code") != 200) {
          showError(reply);
          return;
        }
        self.applyDetail(reply);
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        showFailure(error);
      }));
}

// Checks and maps a successful reply, replaces postData_ with a new model, sizes everything, then
// redraws the header and rows.
void Self::applyDetail(const base::Value& reply) {
  const base::Value* data = base::member(reply, "data");
  std::optional<VQFriendCirclePostDetailModel> mapped;
  // A data member that is missing or not an object leaves mapped empty, and the reply counts as
  // malformed.
  if (data && data->is_object()) mapped = base::modelFromDictionary<VQFriendCirclePostDetailModel>(*data);
  const base::Value* limit = base::member(reply, "zan_num_init");
  // The like limit may be absent, null, a string or a number. Any other type rejects the whole
  // reply.
  const bool limitUsable = !limit || limit->is_null() || limit->is_string() || limit->is_number();
  if (!mapped || !limitUsable) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfo("获取的数据不太正确", kMalformedReply));
    return;
  }
  auto detail = std::make_shared<VQFriendCirclePostDetailModel>(std::move(*mapped));
  detail->mid = mid;
  // An absent or null limit gives none. Otherwise the limit is kept in its stringValue form.
  detail->likeLimitNum = limit && !limit->is_null() ? std::optional(base::stringValue(*limit)) : std::nullopt;
  postData_ = detail;
  // This is read before loaded_ is set, so only the first successful load can auto-scroll. Reloads
  // after a comment send do not.
  const bool firstLoad = !loaded_;
  loaded_ = true;
  // Heights are written into the model before the header and rows read them.
  configAll();
  setTableHeaderView();
  tableView_->reloadData();
  if (judgeIsPostPassed(false)) createInputTextView();
  if (!firstLoad) return;
  // The scroll waits for a later turn, after reloadData, so the rows exist. Row 2 is the first
  // comment, and with no comments nothing scrolls.
  postGuarded<Self>([](Self& self) {
    if (!self.isAutoScrollToCommentList || self.postData_->commentArray.empty()) return;
    self.tableView_->scrollToRowAtIndexPath(ui::IndexPath::forRow(2, 0), ui::TableViewScrollPosition::Top, true);
  });
}

void Self::configAll() {
  Header::configHeaderData(*postData_);
  LikeCell::configCellData(*postData_);
  // The tag height depends on the like and comment arrays, which are already filled at this point.
  TagCell::configCellData(*postData_);
  configComments();
}

void Self::configComments() {
  for (auto& comment : postData_->commentArray) CommentCell::configCellData(comment);
}

// The bar is created once. Later loads return at the first check, so a reload never adds a second
// bar.
void Self::createInputTextView() {
  if (inputTextView_) return;
  inputTextView_ = VQInputTextView::getInstance(view(), 0, false);
  if (!inputTextView_) return;
  // An empty value marks the bar as commenting on the post rather than answering anyone.
  inputTextView_->setValueDic(base::Value());
  inputTextView_->setInputTextView_Delegate(std::static_pointer_cast<VQInputTextViewDelegate>(sharedThis<Self>()));
  inputTextView_->setPlaceholder(std::string(kCommentPlaceholder), std::nullopt);
  tableViewBottomSpace_ = kBarHeight;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void Self::setTableHeaderView() {
  auto shown = header();
  // The same header is reused across loads and is only made the first time, so the video view it
  // holds can stay in place.
  if (!shown) shown = Header::getInstance();
  // The header's height is the headerHeight that configHeaderData computed.
  shown->setFrame({0, 0, view()->bounds().width(), postData_->headerHeight});
  shown->setDelegate(std::static_pointer_cast<VQFriendCirclePostDetailHeaderDelegate>(sharedThis<Self>()));
  postData_->mid = mid;
  shown->setDataModel(postData_);
  // The header is told to keep its video only while reloadCellDataExceptShortVideo is running.
  if (postData_->isVideoType() && prohibitReloadShortVideo_) shown->setProhibitReloadShortVideo(true);
  shown->refreshView();
  shown->autoDownloadShortVideo(false);
  tableView_->setTableHeaderView(shown);
}

// Redraws the header and rows without reloading the header's short video. The flag is cleared on a
// later turn, so it is still set while the reload completes.
void Self::reloadCellDataExceptShortVideo() {
  prohibitReloadShortVideo_ = true;
  setTableHeaderView();
  tableView_->reloadData();
  postGuarded<Self>([](Self& self) { self.prohibitReloadShortVideo_ = false; });
}

// tell decides whether a failed check shows the not-passed message. Callers that only test pass
// false.
bool Self::judgeIsPostPassed(bool tell) {
  if (postData_->isPassed()) return true;
  if (tell) VQProgressHUD::showErrorWithStatus(kNotPassedMessage);
  return false;
}

// --- Table ---------------------------------------------------------------------------------------

size_t Self::numberOfRowsInSection(ui::TableView&, size_t) {
  // Before the first load there are no rows. After it, row 0 holds tags, row 1 holds likers, and
  // each comment adds a row from 2 on, so 3 comments give 5 rows.
  return loaded_ ? postData_->commentArray.size() + 2 : 0;
}

std::shared_ptr<ui::TableViewCell> Self::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  const size_t row = indexPath.row;
  if (row == 0) {
    auto cell = ui::dequeueCell<TagCell>(table, TagCell::getCellId(), indexPath);
    if (!cell) cell = TagCell::getInstance();
    cell->dataArray = postData_->tagArray;
    cell->refreshView();
    return cell;
  }
  if (row == 1) {
    auto cell = ui::dequeueCell<LikeCell>(table, LikeCell::getCellId(), indexPath);
    if (!cell) cell = LikeCell::getInstance();
    cell->dataModel = postData_;
    cell->delegate = std::static_pointer_cast<VQFriendCirclePostDetailLikeCellDelegate>(sharedThis<Self>());
    cell->refreshView();
    return cell;
  }
  auto cell = ui::dequeueCell<CommentCell>(table, CommentCell::getCellId(), indexPath);
  if (!cell) cell = CommentCell::getInstance();
  const size_t index = row - 2;
  // A row past the comment list returns the cell unconfigured, and heightForRowAtIndexPath gives
  // it 0.
  if (index >= postData_->commentArray.size()) return cell;
  // The row holds its own copy; the list is replaced, never changed in place.
  cell->dataModel = std::make_shared<VQFriendCirclePostDetailCommentModel>(postData_->commentArray[index]);
  cell->isLikeArrayNil = postData_->likeArray.empty();
  // The cell keeps the comment's position, and its delegate calls hand that position back.
  cell->initIndex(static_cast<int>(index));
  cell->delegate = std::static_pointer_cast<VQFriendCirclePostDetailCommentCellDelegate>(sharedThis<Self>());
  cell->refreshView();
  return cell;
}

std::optional<double> Self::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const size_t row = indexPath.row;
  // The tag and liker heights were stored in the model by configAll.
  if (row == 0) return postData_->tagViewHeight;
  if (row == 1) return postData_->likeStringCellHeight;
  const size_t index = row - 2;
  if (index >= postData_->commentArray.size()) return 0;
  // Comment heights are rounded up to a whole point.
  return std::ceil(postData_->commentArray[index].cellHeight);
}

std::optional<double> Self::heightForHeaderInSection(ui::TableView&, size_t) { return 0; }
std::optional<double> Self::heightForFooterInSection(ui::TableView&, size_t) { return 0; }

// --- Keyboard and bar ----------------------------------------------------------------------------

void Self::resignInputTextViewFirstResponder() {
  view()->endEditing(true);
  if (!inputTextView_) return;
  inputTextView_->endEditAndIsDeleted(false, nullptr);
  auto text = inputTextView_->myTextView();
  // An empty bar also forgets whom it was answering and shows the plain placeholder again. A bar
  // that still has text keeps its target.
  if (!text || text->text().empty()) {
    inputTextView_->setValueDic(base::Value());
    inputTextView_->setPlaceholder(std::string(kCommentPlaceholder), std::nullopt);
  }
}

// Drops the keyboard, closes the header's like and comment buttons, and animates the table back to
// rest above the bar.
void Self::lowerKeyboard() {
  if (inputTextView_) resignInputTextViewFirstResponder();
  if (auto shown = header()) shown->hideLikeAndCommentBtnView();
  // With a bar the table stops above the bar's height; without one it reaches the bottom.
  tableViewBottomSpace_ = inputTextView_ ? inputTextView_->frame().height() : 0;
  ui::View::animate(0.25, [this] {
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
  });
}

void Self::scrollViewWillBeginDragging(ui::ScrollView&) { lowerKeyboard(); }

// Follows the bar as it moves with the keyboard or grows with its text.
void Self::inputTextViewDidChange() {
  auto navigation = navigationController();
  // This only acts while the screen has a bar and is on top of its navigation stack.
  if (!inputTextView_ || (navigation && navigation->topViewController().get() != this)) return;
  if (auto shown = header()) shown->hideLikeAndCommentBtnView();
  // The space is whatever lies below the bar's top. A 700 view with the bar at 400 gives 300, so
  // the table ends where the raised bar begins.
  tableViewBottomSpace_ = std::max(0.0, view()->bounds().height() - inputTextView_->frame().y());
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
  // The content scrolls so its end meets the bar's top, but only when the content reaches past the
  // bar.
  const double offset = tableView_->contentSize().height - inputTextView_->frame().y();
  if (offset > 0) tableView_->setContentOffset({0, offset}, true);
}

// --- Likes ---------------------------------------------------------------------------------------

void Self::handleLikeBtnClickOnHeader(VQFriendCirclePostDetailHeader& header) {
  header.hideLikeAndCommentBtnView();
  // A liked post sends type 2 to take the like back; otherwise type 1 adds it. The model changes
  // only when the notification returns.
  likeWebRequest(postData_->isLiked ? "2" : "1");
}

void Self::likeWebRequest(const std::string& type) {
  base::Value parameters = interactionParameters();
  parameters["mid"] = mid;
  parameters["type"] = type;
  const std::string typeId = postData_->typeId.value_or("");
  // Announced even when this screen has gone meanwhile: the server took the like.
  const std::string postId = mid;
  VQNetworking::sharedInstance().POST(
      "Moments/Praise", parameters,
      [postId, type, typeId](const VQNetworking::Task&, const base::Value& reply) {
        // A refusal shows its reason and announces nothing, so no list of likes changes.
        if (showRefusal(reply)) return;
        post(VQNotificationHelper::kPostLikeChanged, {{"type", type}, {"mid", postId}, {"typeId", typeId}});
      },
      [](const VQNetworking::Task&, const base::Error& error) { showFailure(error); });
}

// Applies a like change announced for this post. Type 2 removes the current user's like; any other
// type adds one.
void Self::changeLikeStatusWithType(const std::string& type) {
  const std::string me = VQUserHelper::sharedInstance().currentUserID();
  // The method works on a copy and writes it back at the end, so an early return leaves the model
  // untouched.
  auto likes = postData_->likeArray;
  // An empty current user ID matches no like, so nothing is removed for it.
  auto mine = std::find_if(likes.begin(), likes.end(), [&](const auto& like) { return !me.empty() && like.uid == me; });
  if (type == "2") {
    if (mine != likes.end()) likes.erase(mine);
    // isLiked is cleared even when no like of this user was in the list.
    postData_->isLiked = false;
  } else {
    // A like already there (this screen's own notification after the feed's, say) changes nothing.
    if (mine != likes.end()) return;
    const auto& user = VQUserHelper::sharedInstance().currentUser();
    VQFriendCirclePostDetailLikeModel like;
    like.uid = me;
    like.uname = user ? user->userName : std::nullopt;
    like.favicon = user ? user->userAvatar : std::nullopt;
    likes.push_back(like);
    postData_->isLiked = true;
  }
  postData_->likeArray = std::move(likes);
  // The tag row keeps the height it was given when the post loaded.
  Header::configHeaderData(*postData_);
  LikeCell::configCellData(*postData_);
  reloadCellDataExceptShortVideo();
}

// --- Comments ------------------------------------------------------------------------------------

void Self::handleCommentBtnClickOnHeader(VQFriendCirclePostDetailHeader& header) {
  header.hideLikeAndCommentBtnView();
  if (!inputTextView_) return;
  inputTextView_->setPlaceholder(std::string(kCommentPlaceholder), std::nullopt);
  // rowIndex -1 marks a comment on the post itself. commentWebRequest reads it as answered -2 and
  // sends no re_uid.
  inputTextView_->setValueDic(base::Value{{"rowIndex", "-1"}});
  inputTextView_->makeKeyboardStatus(true);
}

void Self::handlePostDetailCommentCellClick(int index) {
  // Answering needs a passed post and a bar. Out-of-range indexes and the user's own comments are
  // ignored.
  if (!judgeIsPostPassed(true) || !inputTextView_) return;
  if (index < 0 || static_cast<size_t>(index) >= postData_->commentArray.size()) return;
  const auto& comment = postData_->commentArray[static_cast<size_t>(index)];
  if (comment.uid.value_or("") == VQUserHelper::sharedInstance().currentUserID()) return;
  auto text = inputTextView_->myTextView();
  // With an empty bar, the tapped comment becomes the target at once. With text already typed, a
  // sheet asks first.
  if (!text || text->text().empty()) {
    setReplyTarget(static_cast<size_t>(index));
    return;
  }
  // The keyboard is lowered first only when the bottom space is larger than the bar, which means
  // the keyboard is up.
  if (tableViewBottomSpace_ > inputTextView_->frame().height()) lowerKeyboard();
  auto sheet = ui::ActionSheet::make("", "取消", "", {"回复" + comment.uname.value_or("")});
  // The sheet captures the comment's id, not its index.
  const std::string commentId = comment.commentId.value_or("");
  sheet->subscribeButtonClicked(guarded<Self>([commentId](Self& self, ui::ActionSheet& shown, int button) {
    if (button == shown.cancelButtonIndex()) return;
    // The comment chosen, wherever it stands in the list now.
    const auto& comments = self.postData_->commentArray;
    for (size_t i = 0; i < comments.size(); ++i) {
      if (comments[i].commentId.value_or("") == commentId) self.setReplyTarget(i);
    }
  }));
  sheet->showInView(view());
}

// Points the bar at one comment's author and raises the keyboard.
void Self::setReplyTarget(size_t index) {
  if (!inputTextView_ || index >= postData_->commentArray.size()) return;
  const auto& comment = postData_->commentArray[index];
  // The answered member travels with the bar, so a list that changes before the send cannot swap
  // the person answered.
  inputTextView_->setValueDic(base::Value{{"rowIndex", std::to_string(index + 1)},
                                          {"re_uid", comment.uid.value_or("")},
                                          {"re_uname", comment.uname.value_or("")}});
  inputTextView_->setPlaceholder("回复" + comment.uname.value_or("") + ":", std::nullopt);
  inputTextView_->makeKeyboardStatus(true);
}

void Self::inputTextViewSendContent(const std::string& content, const base::Value& value) {
  // The keyboard drops on a later turn, after the bar has handed over its text. The send starts at
  // once.
  base::RunLoop::main().after(0.01, guarded<Self>([](Self& self) { self.lowerKeyboard(); }));
  commentWebRequest(content, value);
}

// Sends a comment on the post or an answer to a comment's author. The list itself changes only
// through the kCommentAdded notification.
void Self::commentWebRequest(std::string content, base::Value context) {
  // A non-object context counts as rowIndex 0. Like -1, that gives a negative answered value and
  // so a comment on the post.
  const int64_t rowIndex = context.is_object() ? base::intValue(context, "rowIndex") : 0;
  const int64_t answered = rowIndex - 1;
  base::Value parameters = interactionParameters();
  parameters["mid"] = mid;
  std::optional<std::pair<std::string, std::string>> replyTo;
  // A reply needs a non-negative answered value and an re_uid in the context. Only the uid goes to
  // the server; the name goes only into the announcement.
  if (answered >= 0 && context.is_object() && base::member(context, "re_uid")) {
    replyTo = std::pair(base::stringValue(context, "re_uid"), base::stringValue(context, "re_uname"));
    parameters["re_uid"] = replyTo->first;
  }
  parameters["content"] = content;
  // The bar's target is cleared before the request, so on failure only restore puts it back.
  if (inputTextView_) inputTextView_->setValueDic(base::Value());
  const std::string postId = mid;
  const std::string typeId = postData_->typeId.value_or("");
  // The text left the bar when it was sent; a send that failed gives it back with its target, on the
  // next turn of the main queue (a failure at once comes back before the bar has emptied itself).
  auto restore = base::onMainQueue(guarded<Self>([content, context](Self& self) {
    if (!self.inputTextView_) return;
    auto text = self.inputTextView_->myTextView();
    // Only an empty bar is refilled, so text typed after the send is kept.
    if (!text || !text->text().empty()) return;
    text->setText(content);
    // textViewDidChange is called directly so the bar reacts to text set in code as it would to
    // typing.
    self.inputTextView_->textViewDidChange(*text);
    self.inputTextView_->setValueDic(context);
    if (context.is_object() && base::member(context, "re_uname")) {
      self.inputTextView_->setPlaceholder("回复" + base::stringValue(context, "re_uname") + ":", std::nullopt);
    }
  }));
  auto reload = guarded<Self>([](Self& self) { self.getPostDetailWebRequest(); });
  auto scrollToInput = guarded<Self>([](Self& self) {
    if (!self.inputTextView_) return;
    const double offset = self.tableView_->contentSize().height - self.inputTextView_->frame().y();
    if (offset > 0) self.tableView_->setContentOffset({0, offset}, true);
  });
  VQNetworking::sharedInstance().POST(
      "Moments/Comment", parameters,
      [postId, typeId, answered, replyTo, content, restore, scrollToInput, reload](const VQNetworking::Task&,
                                                                                   const base::Value& reply) {
        const base::Value* id = base::member(reply, "id");
        if (showRefusal(reply)) {
          restore();
          return;
        }
        // The server took the comment even when its answer names no id: it is shown at once, and
        // the post is loaded again for the id a deletion needs.
        const bool named = id && (id->is_string() || id->is_number()) && !base::stringValue(*id).empty();
        // labelIndex carries the answered position, which is negative for a comment on the post.
        // addCommentOperation reads re_uid instead.
        base::Value payload{{"mid", postId},
                            {"typeId", typeId},
                            {"commentId", named ? base::stringValue(*id) : std::string()},
                            {"labelIndex", answered},
                            {"content", content}};
        if (replyTo) {
          payload["re_uid"] = replyTo->first;
          payload["re_uname"] = replyTo->second;
        }
        post(VQNotificationHelper::kCommentAdded, std::move(payload));
        scrollToInput();
        if (!named) reload();
      },
      [restore](const VQNetworking::Task&, const base::Error& error) {
        showFailure(error);
        restore();
      });
}

// Adds an announced comment for the current user to the end of the list.
void Self::addCommentOperation(const base::Value& operation) {
  const std::string commentId = base::stringValue(operation, "commentId");
  // An announcement with no id is always appended. The reload after an unnamed send then replaces
  // the whole list with the server's.
  auto comments = postData_->commentArray;
  // The same comment announced twice is shown once.
  if (!commentId.empty() && std::any_of(comments.begin(), comments.end(),
                                        [&](const auto& c) { return c.commentId == commentId; })) {
    return;
  }
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  VQFriendCirclePostDetailCommentModel comment;
  comment.uid = VQUserHelper::sharedInstance().currentUserID();
  comment.uname = user ? user->userName : std::nullopt;
  comment.avatar = user ? user->userAvatar : std::nullopt;
  // The time is the clock's now, floored and printed with no decimals, so 1234.7 gives 1234.
  comment.time = base::format("%.f", std::floor(base::Clock::shared().now()));
  comment.content = base::stringValue(operation, "content");
  if (base::member(operation, "re_uid")) {
    // Whom it answers is named by the sender; another screen's row index means nothing here.
    const std::string replyId = base::stringValue(operation, "re_uid");
    if (!replyId.empty()) {
      comment.re_uid = replyId;
      comment.re_uname = base::stringValue(operation, "re_uname");
    }
  }
  comment.commentId = commentId;
  comments.push_back(std::move(comment));
  postData_->commentArray = std::move(comments);
  // Header counts and comment heights are recomputed before the reload reads them. The tag and
  // liker rows keep their heights.
  Header::configHeaderData(*postData_);
  configComments();
  reloadCellDataExceptShortVideo();
  lowerKeyboard();
}

void Self::handlePostDetailCommentCellDeleteClick(int index) {
  if (index < 0 || static_cast<size_t>(index) >= postData_->commentArray.size()) return;
  const auto& comment = postData_->commentArray[static_cast<size_t>(index)];
  // Only the current user's own comments can be deleted here.
  if (comment.uid.value_or("") != VQUserHelper::sharedInstance().currentUserID()) return;
  auto alert = ui::AlertView::make("确定删除吗？", "", "取消", {"确定"});
  const std::string commentId = comment.commentId.value_or("");
  // After confirmation the comment is looked up again by id, so the one deleted is the one chosen,
  // or none if it is gone.
  alert->subscribeButtonClicked(guarded<Self>([commentId](Self& self, ui::AlertView& shown, int button) {
    if (button == shown.cancelButtonIndex()) return;
    const auto& comments = self.postData_->commentArray;
    for (size_t i = 0; i < comments.size(); ++i) {
      if (comments[i].commentId.value_or("") == commentId) {
        self.deleteCommentWebRequestWithCellIndex(i);
        return;
      }
    }
  }));
  alert->show();
}

void Self::deleteCommentWebRequestWithCellIndex(size_t index) {
  if (index >= postData_->commentArray.size()) return;
  const std::string commentId = postData_->commentArray[index].commentId.value_or("");
  base::Value parameters = interactionParameters();
  parameters["id"] = commentId;
  const std::string postId = mid;
  const std::string typeId = postData_->typeId.value_or("");
  // The index goes out as labelIndex, but deletePostCommentOperation matches by commentId alone.
  const int64_t label = static_cast<int64_t>(index);
  VQNetworking::sharedInstance().POST(
      "moments/deletecomment", parameters,
      [postId, typeId, label, commentId](const VQNetworking::Task&, const base::Value& reply) {
        // The row leaves the list only when the kCommentDeleted notification comes back.
        if (showRefusal(reply)) return;
        post(VQNotificationHelper::kCommentDeleted,
             {{"mid", postId}, {"typeId", typeId}, {"labelIndex", label}, {"commentId", commentId}});
      },
      [](const VQNetworking::Task&, const base::Error& error) { showFailure(error); });
}

void Self::deletePostCommentOperation(const base::Value& operation) {
  auto comments = postData_->commentArray;
  const std::string commentId = base::stringValue(operation, "commentId");
  // Only the comment named by its id goes; a bare row index from another screen's list names
  // nothing certain here.
  auto gone = std::find_if(comments.begin(), comments.end(),
                           [&](const auto& c) { return !commentId.empty() && c.commentId == commentId; });
  // An unknown or empty id removes nothing.
  if (gone == comments.end()) return;
  comments.erase(gone);
  postData_->commentArray = std::move(comments);
  configComments();
  tableView_->reloadData();
}

// --- The post ------------------------------------------------------------------------------------

void Self::handleDeleteBtnClick() {
  auto alert = ui::AlertView::make("确定删除吗？", "", "取消", {"确定"});
  alert->subscribeButtonClicked(guarded<Self>([](Self& self, ui::AlertView& shown, int index) {
    if (index == shown.cancelButtonIndex()) return;
    base::Value parameters = interactionParameters();
    parameters["mid"] = self.mid;
    const std::string postId = self.mid;
    const std::string typeId = self.postData_->typeId.value_or("");
    // The deletion is announced whether or not the screen still exists. Only the pop goes through
    // guarded.
    auto leave = self.guarded<Self>([](Self& screen) {
      if (auto navigation = screen.navigationController()) navigation->popViewController(true);
    });
    VQNetworking::sharedInstance().POST(
        "moments/delete", parameters,
        [postId, typeId, leave](const VQNetworking::Task&, const base::Value& reply) {
          if (showRefusal(reply)) return;
          post(VQNotificationHelper::kPostDeleted, {{"typeId", typeId}, {"mid", postId}});
          leave();
        },
        [](const VQNetworking::Task&, const base::Error& error) { showFailure(error); });
  }));
  alert->show();
}

void Self::refreshSolutionStatusOperation() {
  // A published solution marks the post as accepted by this user and raises the solution count by
  // one through VQCountText.
  postData_->acceptance = "1";
  postData_->my_accept = "1";
  postData_->solution_num = VQCountText::stepped(postData_->solution_num, 1);
  Header::configHeaderData(*postData_);
  reloadCellDataExceptShortVideo();
}

void Self::postDetailViewPostOperation(const base::Value& operation) {
  // Nothing is applied before the first load, since every case edits postData_. Operations for
  // other posts are skipped by mid.
  if (!operation.is_object() || !loaded_) return;
  if (base::stringValue(operation, "mid") != mid) return;
  switch (base::intValue(operation, VQNotificationHelper::kFriendCirclePostOperationType)) {
    case VQNotificationHelper::kPostLikeChanged:
      changeLikeStatusWithType(base::stringValue(operation, "type"));
      break;
    case VQNotificationHelper::kCommentAdded:
      addCommentOperation(operation);
      break;
    case VQNotificationHelper::kCommentDeleted:
      deletePostCommentOperation(operation);
      break;
    case VQNotificationHelper::kSolutionPublished:
      refreshSolutionStatusOperation();
      break;
    default:
      // A deleted post stays on this screen.
      break;
  }
}

// --- Opening other screens -----------------------------------------------------------------------

void Self::push(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) return;
  // Without a navigation controller, nothing is shown.
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void Self::openTimeline(const VQFriendCircleUserModel& user) {
  auto timeline = friendCircleScreen<VQFriendCircleTimeLineViewController>();
  if (!timeline) return;
  timeline->userModel = std::make_shared<VQFriendCircleUserModel>(user);
  push(timeline);
}

void Self::handleAvatarClick(const VQFriendCircleUserModel& user) { openTimeline(user); }

void Self::handleShowMoreContentButtonClick() {
  // More content changes the header's height, so the header is sized again before it is set.
  Header::configHeaderData(*postData_);
  setTableHeaderView();
}

void Self::handleShowLikeAndCommentButtonView(VQFriendCirclePostDetailHeader& shown) {
  if (!judgeIsPostPassed(true)) return;
  // Hiding first means showing always starts from the hidden state.
  shown.hideLikeAndCommentBtnView();
  shown.showLikeAndCommentBtnView();
}

void Self::handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) { push(browser); }

void Self::handleShortVideoClick(const std::string& localFileURL) {
  // The header's video pauses while the player runs, and the callback given to the player plays it
  // again.
  if (auto shown = header()) shown->pauseHeaderShortVideo();
  presentShortVideoPlayer(localFileURL, guarded<Self>([](Self& self) {
    if (auto shown = self.header()) shown->playHeaderShortVideo();
  }), sharedThis<Self>());
}

void Self::handleLongVideoImageClick(const std::string& url) { VQPhotoBrowsing::playVideo(*this, url); }

void Self::handleHeaderLocationClick(const std::string& longitude, const std::string& latitude,
                                     const std::string& locationName) {
  auto map = friendCircleScreen<VQFriendCircleLocationMapViewController>();
  if (!map) return;
  map->longitude = longitude;
  map->latitude = latitude;
  map->locationName = locationName;
  push(map);
}

void Self::handleAcceptStatusButtonClick() {
  auto solutions = friendCircleScreen<VQFriendCircleSolutionViewController>();
  if (!solutions) return;
  solutions->mid = mid;
  push(solutions);
}

void Self::handleHeaderSolutionButtonClick() {
  auto composer = friendCircleScreen<VQFriendCirclePublishSolutionViewController>();
  if (!composer) return;
  // my_accept 0 gives solutionType 0; any other value gives 1.
  composer->solutionType = postData_->my_accept == std::string("0") ? 0 : 1;
  composer->mid = mid;
  composer->typeId = postData_->typeId.value_or("");
  push(composer);
}

void Self::handleHomePostLikeCellNameClick(const VQFriendCircleUserModel& user) {
  if (!judgeIsPostPassed(true)) return;
  // The post's own author is not opened from the liker row.
  if (user.userId == postData_->uid) return;
  openTimeline(user);
}

void Self::handleHomePostLikeCellCheckMorePeople(const std::string& postId) {
  auto liked = friendCircleScreen<VQFriendCircleLikedPeopleViewController>();
  if (!liked) return;
  liked->mid = postId;
  push(liked);
}

void Self::handlePostDetailCommentCellAvatarClick(int index) {
  if (index < 0 || static_cast<size_t>(index) >= postData_->commentArray.size()) return;
  const auto& comment = postData_->commentArray[static_cast<size_t>(index)];
  // A comment by the post's author does not open a timeline.
  if (comment.uid == postData_->uid) return;
  VQFriendCircleUserModel user;
  user.userId = comment.uid;
  user.name = comment.uname;
  user.avatar = comment.avatar;
  openTimeline(user);
}

void Self::handlePostDetailCommentCellLabelNameClick(const VQFriendCircleUserModel& user) {
  if (user.userId == postData_->uid) return;
  openTimeline(user);
}

// Runs when the app becomes active again.
void Self::applicationDidBecomeActiveOperation() {
  std::shared_ptr<ui::ViewController> top;
  if (auto window = ui::Application::shared().keyWindow()) {
    // The topmost screen is whatever the root presents, or else the root itself. Only one level of
    // presentation is checked.
    if (auto root = window->rootViewController()) top = root->presentedViewController() ? root->presentedViewController() : root;
  }
  // If the short video player is on top, the screen is left alone. Otherwise a loaded post is
  // redrawn without reloading its video.
  if (std::dynamic_pointer_cast<VQPlayShortVideoViewController>(top)) return;
  if (loaded_) reloadCellDataExceptShortVideo();
}
