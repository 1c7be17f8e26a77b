// The feed's likes, comments and input bar, and the post operations the home applies to it.
#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "features/interaction/VQFriendCircleHomeTableView.h"
#include "features/interaction/VQFriendCircleSolutionModels.h"
#include "features/shared/VQCountText.h"
#include "features/shared/VQSendRefusal.h"
#include "input/VQExpressionView.h"
#include "input/VQInputTextView.h"
#include "input/VQMoreFunctionView.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/services/Analytics.h"

namespace {

using Self = VQFriendCircleHomeTableView;

// An empty name when nobody is logged in or the user has no name; it labels the likes and comments
// added locally.
std::string currentUserName() {
  const auto& user = VQUserHelper::sharedInstance().currentUser();
  return user ? user->userName.value_or("") : "";
}

}  // namespace

// Returns the first post whose id equals mid. A post without an id never matches, so every
// operation announced for it does nothing.
std::shared_ptr<VQFriendCirclePostModel> VQFriendCircleHomeTableView::postByMid(const std::string& mid) const {
  for (const auto& post : dataArray_) {
    if (post->mid && *post->mid == mid) return post;
  }
  return nullptr;
}

void VQFriendCircleHomeTableView::hideLikeAndCommentBtnView() {
  // Every card, also one whose panel is still opening (it counts as open only once it is).
  for (const auto& cell : tableView_->visibleCells()) {
    // Only cells on screen are reached, and any cell that is not a card is skipped by the cast.
    if (auto card = std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(cell)) card->hideLikeAndCommentBtnView();
  }
}

// --- Liking --------------------------------------------------------------------------------------

void VQFriendCircleHomeTableView::handleLikeBtnClick(int tag, VQFriendCircleHomePostInfoCell& cell) {
  // The tag is the card's section index. When postAt gives no post, the tap does nothing.
  auto post = postAt(tag);
  if (!post) return;
  cell.hideLikeAndCommentBtnView();
  // "2" withdraws a like the post already has and "1" adds one. The list itself is only changed
  // later, by likePostByMid, when the announcement comes back.
  likeWebRequest(post, post->isLiked ? "2" : "1");
}

void VQFriendCircleHomeTableView::likeWebRequest(const std::shared_ptr<VQFriendCirclePostModel>& post,
                                                 const std::string& type) {
  // The id and typeId are copied into the callback, so the answer never reads the post, which may
  // have left the list by then.
  const std::string mid = post->mid.value_or("");
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["mid"] = mid;
  parameters["type"] = type;
  const std::string typeId = post->typeId.value_or("");
  // The view is kept until the answer has run: a like that succeeded is always announced.
  auto keep = sharedThis<Self>();
  VQNetworking::sharedInstance().POST(
      "Moments/Praise", parameters,
      [keep, mid, type, typeId](const VQNetworking::Task&, const base::Value& reply) {
        // A refusal is shown, and nothing is announced, so no page changes.
        if (const auto refusal = VQSendRefusal::of(reply)) {
          VQProgressHUD::showErrorWithStatus(*refusal);
          return;
        }
        services::Analytics::shared().event("Statistics_Interaction_PartyMemberView_LikeOperation");
        // The type travels with the announcement so that each page's likePostByMid knows whether
        // to add the like or remove it.
        base::Value dictionary{{"type", type}, {"mid", mid}, {"typeId", typeId}};
        VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(
            VQNotificationHelper::kPostLikeChanged, &dictionary);
      },
      [keep](const VQNetworking::Task&, const base::Error& error) {
        // A network failure only shows its message, and the post stays as it was.
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

// Finds the current user's entry by user id. "2" removes it if present and clears isLiked. Any
// other type adds an entry only when none exists, so a repeated announcement adds no second like.
// When one already exists, nothing is changed except the layout and the reload.
void VQFriendCircleHomeTableView::likePostByMid(const std::string& mid, const std::string& type) {
  auto post = postByMid(mid);
  if (!post) return;
  const std::string me = VQUserHelper::sharedInstance().currentUserID();
  auto& likes = post->likeArray;
  auto mine = std::find_if(likes.begin(), likes.end(), [&](const auto& like) { return like.userId == me; });
  if (type == "2") {
    if (mine != likes.end()) likes.erase(mine);
    post->isLiked = false;
  } else if (mine == likes.end()) {
    VQFriendCircleCellLikeModel like;
    like.userId = me;
    like.name = currentUserName();
    // The new like goes to the front of the list.
    likes.insert(likes.begin(), like);
    post->isLiked = true;
  }
  configCellDataModel(*post);
  reloadCellDataExceptShortVideo();
}

// --- Commenting ----------------------------------------------------------------------------------

void VQFriendCircleHomeTableView::handleCommentBtnClick(int tag) {
  auto post = postAt(tag);
  if (!post) return;
  // Remembered for inputTextViewDidChange, which scrolls this section; -1 stands for a comment on
  // the post itself rather than a reply.
  currentActiveSectionIndex_ = tag;
  currentActiveCommentCellIndex_ = -1;
  // The value travels with the bar and comes back in inputTextViewSendContent. A tap while a bar
  // is open closes it instead, because creatSimpleInputTextView works as a toggle.
  creatSimpleInputTextView("回复", base::Value{{"rowIndex", tag},
                                               {"labelIndex", -1},
                                               {"mid", post->mid.value_or("")},
                                               {"post", commentKeyOf(post)},
                                               {"typeId", post->typeId.value_or("")}});
}

void VQFriendCircleHomeTableView::handleHomePostCommentCellClickWithLabelIndex(int labelIndex, int sectionIndex) {
  // Closes any open bar first, so the creatSimpleInputTextView call below opens a new one and does
  // not just toggle the old one closed.
  cleanInputViewAndFunctionView();
  auto post = postAt(sectionIndex);
  if (!post || labelIndex < 0 || static_cast<size_t>(labelIndex) >= post->commentArray.size()) return;
  currentActiveSectionIndex_ = sectionIndex;
  currentActiveCommentCellIndex_ = labelIndex;
  const auto& comment = post->commentArray[static_cast<size_t>(labelIndex)];
  // Tapping one's own comment only closes the bar, although the active section and comment have
  // already been recorded.
  if (comment.userId.value_or("") == VQUserHelper::sharedInstance().currentUserID()) return;
  base::Value value{{"rowIndex", sectionIndex},
                    {"labelIndex", labelIndex},
                    {"mid", post->mid.value_or("")},
                    {"post", commentKeyOf(post)},
                    {"typeId", post->typeId.value_or("")},
                    {"replay_id", comment.userId.value_or("")},
                    {"replay_name", comment.commentUserName.value_or("")}};
  // The placeholder is the fixed prefix followed by the answered member's name and a colon.
  creatSimpleInputTextView("回复" + comment.commentUserName.value_or("") + ":", std::move(value));
}

void VQFriendCircleHomeTableView::creatSimpleInputTextView(const std::string& placeholder, base::Value value) {
  // An open bar is closed and no new one is opened, so each second call in a row closes the bar.
  if (inputTextView_) {
    cleanInputViewAndFunctionView();
    return;
  }
  inputTextView_ = VQInputTextView::getInstance(sharedThis<Self>(), 0, true);
  if (!inputTextView_) return;
  // Runs before setValueDic so that the "unsent" mark it may add is stored in the bar's value.
  giveBackUnsentComment(value);
  inputTextView_->setValueDic(std::move(value));
  inputTextView_->setInputTextView_Delegate(std::static_pointer_cast<VQInputTextViewDelegate>(sharedThis<Self>()));
  inputTextView_->setPlaceholder(placeholder, std::nullopt);
}

namespace {

// The target of a comment: the member answered, or the post itself when none is.
std::optional<std::string> commentTarget(const base::Value& value) {
  // A comment on the post gives no target, and a reply gives the answered member's id. Two
  // comments therefore match when both are on the post, or both answer the same id.
  if (!base::member(value, "replay_id")) return std::nullopt;
  return base::stringValue(value, "replay_id");
}

}  // namespace

// Looks under the post's key for the first failed comment with the same target. The pointer points
// into the deque, so it must not be used after that deque is changed.
VQFriendCircleHomeTableView::PendingComment* VQFriendCircleHomeTableView::unsentFor(const base::Value& value) {
  auto unsent = unsentComments_.find(base::stringValue(value, "post"));
  if (unsent == unsentComments_.end()) return nullptr;
  auto& kept = unsent->second;
  auto found = std::find_if(kept.begin(), kept.end(),
                            [&](const PendingComment& c) { return commentTarget(c.value) == commentTarget(value); });
  return found == kept.end() ? nullptr : &*found;
}

// Removes the first failed comment with the same target and erases the post's entry once it is
// empty, so the map never holds empty lists.
void VQFriendCircleHomeTableView::dropUnsent(const base::Value& value) {
  auto unsent = unsentComments_.find(base::stringValue(value, "post"));
  if (unsent == unsentComments_.end()) return;
  auto& kept = unsent->second;
  auto found = std::find_if(kept.begin(), kept.end(),
                            [&](const PendingComment& c) { return commentTarget(c.value) == commentTarget(value); });
  if (found != kept.end()) kept.erase(found);
  if (kept.empty()) unsentComments_.erase(unsent);
}

void VQFriendCircleHomeTableView::giveBackUnsentComment(base::Value& value) {
  // Only a comment written to this same target comes back; the bar keeps the target it opened for.
  const PendingComment* kept = unsentFor(value);
  // Without a kept comment or a text view, the bar opens empty and its value is left without the
  // mark.
  auto text = inputTextView_->myTextView();
  if (!kept || !text) return;
  value["unsent"] = true;  // the bar holds that comment until it is sent again or emptied
  text->setText(kept->content);
  // Lets the bar handle the restored text the way it handles typed text.
  inputTextView_->textViewDidChange(*text);
}

void VQFriendCircleHomeTableView::inputTextViewDidChange() {
  // A bar still at y 0 has not been placed yet, so nothing is resized.
  if (!inputTextView_ || inputTextView_->frame().y() == 0) return;
  // The table ends where the bar begins, so that the row scrolled to its bottom stays in sight.
  tableViewBottomSpace_ = std::max(0.0, bounds().height() - inputTextView_->frame().y());
  setNeedsLayout();
  // The layout is applied now so that the scroll below uses the table's new height.
  layoutIfNeeded();
  auto post = postAt(static_cast<int>(currentActiveSectionIndex_));
  if (!post) return;
  // Worked example: a post with 2 comments gives rows 6. A comment on the post scrolls to row 4,
  // and a reply to comment 0 scrolls to row 3. The clamp keeps the row at 5 or below.
  const size_t rows = post->commentArray.size() + 4;
  size_t row = currentActiveCommentCellIndex_ == -1 ? post->commentArray.size() + 2
                                                    : static_cast<size_t>(currentActiveCommentCellIndex_) + 3;
  row = std::min(row, rows - 1);
  tableView_->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, static_cast<size_t>(currentActiveSectionIndex_)),
                                     ui::TableViewScrollPosition::Bottom, true);
}

void VQFriendCircleHomeTableView::inputTextViewSendContent(const std::string& content, const base::Value& value) {
  // A blank text is refused, and the bar stays open with it.
  if (NSStringCategories::isStringWithWhitespaceAndNewlineCharacter(content)) {
    VQProgressHUD::showErrorWithStatus(kBlankCommentMessage);
    return;
  }
  const std::string mid = base::stringValue(value, "mid");
  // The typeId is filled in below, once it is known whether the post is still listed.
  PendingComment comment{value, content, ""};
  if (base::member(value, "unsent")) {
    // The comment given back goes again: it is no longer kept aside.
    comment.value.erase("unsent");
    // Dropped before it is queued, so that a second failure stores a fresh entry rather than a
    // duplicate.
    dropUnsent(comment.value);
    // The bar's value loses the mark too, so closing the bar does not treat the text as a returned
    // comment.
    if (inputTextView_) inputTextView_->setValueDic(comment.value);
  }
  // The bar goes once it has finished sending, on the next turn of the main queue.
  postGuarded<Self>([](Self& self) {
    self.deleteInputTextView();
    self.tableViewBottomSpace_ = 0;
    self.setNeedsLayout();
  });
  // The post is named by its id: the list may have been refreshed since the bar opened, and a post
  // that left the list meanwhile still gets the comment written to it. A post without an id sends
  // its comment all the same (with an empty "mid"), for the server to take or refuse.
  auto post = mid.empty() ? nullptr : postByMid(mid);
  // Prefers the typeId of the post as listed now, and otherwise uses the one recorded when the bar
  // opened.
  comment.typeId = post ? post->typeId.value_or("") : base::stringValue(value, "typeId");
  queueComment(std::move(comment));
}

void VQFriendCircleHomeTableView::queueComment(PendingComment comment) {
  // Comments are queued under the key of their post, as opened. Only the first comment in a queue
  // is on the network; a new one starts a request only when its queue was empty.
  const std::string key = base::stringValue(comment.value, "post");
  auto& queue = commentQueues_[key];
  queue.push_back(std::move(comment));
  if (queue.size() == 1) commentWebRequest(key);
}

void VQFriendCircleHomeTableView::commentWebRequest(const std::string& key) {
  // Reads the front without removing it, since commentAnswered pops it once the answer arrives.
  const auto& queue = commentQueues_[key];
  if (queue.empty()) return;
  const PendingComment& comment = queue.front();
  const std::string mid = base::stringValue(comment.value, "mid");
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["mid"] = mid;
  // re_uid is sent only for a reply; a comment on the post goes without it.
  if (base::member(comment.value, "replay_id")) parameters["re_uid"] = base::stringValue(comment.value, "replay_id");
  parameters["content"] = comment.content;
  // The view is kept until the answer has run: a comment the server took is always announced, and
  // one it did not is kept to be given back.
  auto keep = sharedThis<Self>();
  VQNetworking::sharedInstance().POST(
      "Moments/Comment", parameters,
      [keep, key, mid](const VQNetworking::Task&, const base::Value& reply) {
        // A reply that cannot be read (a list, an empty body) says so, and the comment is kept.
        if (const auto refusal = VQSendRefusal::of(reply)) {
          VQProgressHUD::showErrorWithStatus(*refusal);
          // The refused comment moves to the failed list, and the next comment in the queue goes
          // out.
          keep->commentAnswered(key, false);
          return;
        }
        const auto& queue = keep->commentQueues_[key];
        // An empty queue here means nothing is waiting for this answer, so nothing is announced.
        if (queue.empty()) return;
        const PendingComment& comment = queue.front();
        services::Analytics::shared().event("Statistics_Interaction_PartyMemberView_CommentOperation");
        // The server took the comment even when its answer names no id.
        base::Value dictionary{{"mid", mid},
                               {"typeId", comment.typeId},
                               {"commentId", base::stringValue(reply, "id")},
                               {"labelIndex", base::intValue(comment.value, "labelIndex")},
                               {"content", comment.content}};
        // Whom the comment answers, so that every page names the same member whatever its list holds.
        if (base::member(comment.value, "replay_id")) {
          dictionary["re_uid"] = base::stringValue(comment.value, "replay_id");
          dictionary["re_uname"] = base::stringValue(comment.value, "replay_name");
        }
        // Must come after the dictionary is built: it pops the front that comment refers to and
        // may start the next request at once.
        keep->commentAnswered(key, true);
        VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(
            VQNotificationHelper::kCommentAdded, &dictionary);
      },
      [keep, key](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        // A network failure is treated like a refusal: the comment is kept to be given back.
        keep->commentAnswered(key, false);
      });
}

// Example: with three comments queued, if the second fails it moves to the failed list and the
// third goes out next. The key's queue is erased once it is drained.
void VQFriendCircleHomeTableView::commentAnswered(const std::string& key, bool sent) {
  auto& queue = commentQueues_[key];
  if (queue.empty()) return;
  if (!sent) unsentComments_[key].push_back(std::move(queue.front()));
  queue.pop_front();
  if (!queue.empty()) commentWebRequest(key);
  else commentQueues_.erase(key);
}

std::string VQFriendCircleHomeTableView::commentKeyOf(const std::shared_ptr<VQFriendCirclePostModel>& post) {
  // A post is known by its id; one without an id by itself, as long as it lives.
  if (post->mid && !post->mid->empty()) return "mid:" + *post->mid;
  // Entries for posts that no longer exist are dropped before the search.
  std::erase_if(unnamedPosts_, [](const auto& entry) { return entry.first.expired(); });
  for (const auto& [held, key] : unnamedPosts_) {
    if (held.lock() == post) return key;
  }
  // The counter only grows, so keys are never reused: the first unnamed posts get "post:1", then
  // "post:2".
  unnamedPosts_.emplace_back(post, "post:" + std::to_string(++unnamedPostCount_));
  return unnamedPosts_.back().second;
}

// Appends the comment at the end under the current user. replyTo takes precedence over labelIndex,
// and a labelIndex out of range gives a comment on the post itself.
void VQFriendCircleHomeTableView::commentPostByMid(const std::string& mid, const std::string& commentId,
                                                   int64_t labelIndex, const std::string& content,
                                                   const std::optional<std::pair<std::string, std::string>>& replyTo) {
  auto post = postByMid(mid);
  if (!post) return;
  VQFriendCircleCellCommentModel comment;
  comment.commentUserName = currentUserName();
  comment.content = content;
  comment.userId = VQUserHelper::sharedInstance().currentUserID();
  if (replyTo) {
    comment.replyId = replyTo->first;
    comment.commentToUserName = replyTo->second;
  } else if (labelIndex >= 0 && static_cast<size_t>(labelIndex) < post->commentArray.size()) {
    const auto& answered = post->commentArray[static_cast<size_t>(labelIndex)];
    comment.replyId = answered.userId;
    comment.commentToUserName = answered.commentUserName;
  }
  // This may be empty when the server's answer named no id, and such a comment can then only be
  // deleted by its index.
  comment.commentId = commentId;
  post->commentArray.push_back(std::move(comment));
  configCellDataModel(*post);
  reloadCellDataExceptShortVideo();
}

// --- Removing and solutions ----------------------------------------------------------------------

void VQFriendCircleHomeTableView::deletePostByMid(const std::string& mid) {
  auto post = postByMid(mid);
  if (!post) return;
  // The post came from dataArray_ itself, so the find always succeeds; only that first post with
  // the id is removed.
  dataArray_.erase(std::find(dataArray_.begin(), dataArray_.end(), post));
  reloadCellDataExceptShortVideo();
}

void VQFriendCircleHomeTableView::deletePostCommentByMid(const std::string& mid, int64_t labelIndex,
                                                         const std::string& commentId) {
  auto post = postByMid(mid);
  // With a commentId the index is worked out again from the id; an id that is not in the list
  // gives -1, and nothing is removed even when labelIndex is in range.
  if (post && !commentId.empty()) {
    const auto& comments = post->commentArray;
    auto named = std::find_if(comments.begin(), comments.end(), [&](const auto& c) { return c.commentId == commentId; });
    labelIndex = named == comments.end() ? -1 : named - comments.begin();
  }
  if (!post || labelIndex < 0 || static_cast<size_t>(labelIndex) >= post->commentArray.size()) return;
  post->commentArray.erase(post->commentArray.begin() + labelIndex);
  configCellDataModel(*post);
  reloadCellDataExceptShortVideo();
}

void VQFriendCircleHomeTableView::refreshPostSolutionStatusByMid(const std::string& mid) {
  auto post = postByMid(mid);
  if (!post) return;
  // Marks the post as accepted, and by this user, and raises the solution count by one step.
  post->acceptance = "1";
  post->my_accept = "1";
  post->solution_num = VQCountText::stepped(post->solution_num, 1);
  configCellDataModel(*post);
  reloadCellDataExceptShortVideo();
}

// --- Closing -------------------------------------------------------------------------------------

void VQFriendCircleHomeTableView::cleanInputViewAndFunctionView() {
  // The table's bottom space is reset and applied before the bar goes, so the table does not keep
  // a gap for it.
  tableViewBottomSpace_ = 0;
  setNeedsLayout();
  layoutIfNeeded();
  deleteInputTextView();
  hideLikeAndCommentBtnView();
}

void VQFriendCircleHomeTableView::deleteInputTextView() {
  // Ends editing even when no bar is open.
  endEditing(true);
  if (!inputTextView_) return;
  auto bar = inputTextView_;
  // A comment given back and closed unsent keeps what is left of its text; emptied, it is dropped.
  if (base::member(bar->valueDic(), "unsent")) {
    PendingComment* found = unsentFor(bar->valueDic());
    auto text = bar->myTextView();
    if (found && text) {
      // A text that is now blank drops the kept comment; otherwise the edited text replaces the
      // kept one.
      if (NSStringCategories::isStringWithWhitespaceAndNewlineCharacter(text->text())) dropUnsent(bar->valueDic());
      else found->content = text->text();
    }
    base::Value value = bar->valueDic();
    // The mark is removed so that the same bar is not handled as a returned comment a second time.
    value.erase("unsent");
    bar->setValueDic(std::move(value));
  }
  // The bar is removed only in the callback of endEditAndIsDeleted, not right away.
  bar->endEditAndIsDeleted(true, guarded<Self>([bar](Self& self) {
    // The bar put its emoji keyboard and more panel into the feed beside itself; they go with it,
    // or every comment would leave another keyboard behind.
    if (auto panel = bar->expressionView()) panel->removeFromSuperview();
    if (auto panel = bar->moreFunctionView()) panel->removeFromSuperview();
    bar->removeFromSuperview();
    // A bar opened before this callback ran is left in place; only the bar that was closed is
    // cleared.
    if (self.inputTextView_ == bar) self.inputTextView_.reset();
  }));
}

// --- Forwarded taps ------------------------------------------------------------------------------

void VQFriendCircleHomeTableView::handleShowMoreContentButtonClick(int tag) {
  auto post = postAt(tag);
  if (!post) return;
  configCellDataModel(*post);
  // Unlike the other updates, this reloads the whole table, videos included.
  tableView_->reloadData();
}

void VQFriendCircleHomeTableView::handleShowLikeAndCommentButtonView(int tag) {
  hideLikeAndCommentBtnView();
  auto card = std::dynamic_pointer_cast<VQFriendCircleHomePostInfoCell>(
      tableView_->cellForRowAtIndexPath(ui::IndexPath::forRow(0, static_cast<size_t>(std::max(tag, 0)))));
  if (card) card->showLikeAndCommentBtnView();
}

void VQFriendCircleHomeTableView::handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) {
  auto d = delegate.lock();
  // Without a delegate, even the bar and the panels stay open, unlike the other forwarded taps.
  if (!d) return;
  d->handleHomeViewShowPostContentImagesBrowser(browser);
  cleanInputViewAndFunctionView();
}

void VQFriendCircleHomeTableView::handleShortVideoClick(const std::string& localFileURL) {
  if (auto d = delegate.lock()) d->handleHomeViewShowShortVideoView(localFileURL);
}

void VQFriendCircleHomeTableView::handleLongVideoImageClick(const std::string& url) {
  if (auto d = delegate.lock()) d->handleHomeLongVideoImageClick(url);
}

void VQFriendCircleHomeTableView::handleCellAvatarClick(const VQFriendCircleUserModel& user) {
  // The delegate gets a new shared copy of the member, not the cell's model.
  if (auto d = delegate.lock()) d->handleHomeViewAvatarClick(std::make_shared<VQFriendCircleUserModel>(user));
  cleanInputViewAndFunctionView();
}

void VQFriendCircleHomeTableView::handleHomePostLikeCellNameClick(const VQFriendCircleUserModel& user) {
  if (auto d = delegate.lock()) d->handleHomeViewAvatarClick(std::make_shared<VQFriendCircleUserModel>(user));
  cleanInputViewAndFunctionView();
}

void VQFriendCircleHomeTableView::handleHomePostCommentCellNameClick(const VQFriendCircleUserModel& user) {
  if (auto d = delegate.lock()) d->handleHomeViewAvatarClick(std::make_shared<VQFriendCircleUserModel>(user));
  cleanInputViewAndFunctionView();
}

void VQFriendCircleHomeTableView::handleHomePostLikeCellCheckMorePeople(const std::string& mid) {
  if (auto d = delegate.lock()) d->handleHomeCheckMoreLikedPeople(mid);
  cleanInputViewAndFunctionView();
}

void VQFriendCircleHomeTableView::handleCellLocationClick(const std::string& longitude, const std::string& latitude,
                                                          const std::string& locationName) {
  if (auto d = delegate.lock()) d->handleHomeLocationClick(longitude, latitude, locationName);
  cleanInputViewAndFunctionView();
}

void VQFriendCircleHomeTableView::handleCellSolutionButtonClick(const std::string& mid,
                                                                const std::optional<std::string>& myAccept,
                                                                const std::string& typeId) {
  if (auto d = delegate.lock()) d->handleHomeSolutionButtonClick(mid, myAccept, typeId);
  cleanInputViewAndFunctionView();
}
