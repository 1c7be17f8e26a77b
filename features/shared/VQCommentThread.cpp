/*
 * Drives the news comment list of a detail page by answering the generic thread's callbacks and
 * its table's row calls. A sort change sets sortType and refreshes the feed. Each page request
 * then passes through commentPageParameters and commentRowsOf, followed by commentPageShowing and
 * commentPageShown, which decide the empty prompt. Sends start from the overlay in
 * commentViewTriggerSend, pass through commentSendParameters and commentSentRow, and end in
 * commentSent, which inserts the new row. Likes are posted directly, outside the thread, and
 * isLikingComment allows only one at a time. replyTarget is shared by row taps, sends and
 * newComment.
 */
#include "features/shared/VQCommentThread.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/shared/VQCountText.h"
#include "features/shared/VQNewComment.h"
#include "features/shared/VQNewsCommentView.h"
#include "features/shared/VQNewsDetailCommentTableViewCell.h"
#include "features/shared/VQSendRefusal.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

void record(const std::string& event) {
  if (!event.empty()) services::Analytics::shared().event(event);
}

// The parameters with the user's token (empty without one).
base::Value withToken(base::Value params) {
  params["token"] = VQUserHelper::sharedInstance().token().value_or("");
  return params;
}

// A POST with the user's token; the callables receive the reply or the error alone.
template <typename Reply, typename Failure>
void post(const std::string& path, base::Value params, Reply reply, Failure failure) {
  // The adapters drop the task argument, so callers receive only the answer or the error.
  VQNetworking::sharedInstance().POST(
      path, withToken(std::move(params)),
      [reply](const VQNetworking::Task&, const base::Value& answer) mutable { reply(answer); },
      [failure](const VQNetworking::Task&, const base::Error& error) mutable { failure(error); });
}

// A refusal is shown here already, so callers must not show it again.
bool succeeded(const base::Value& reply) {
  const auto refusal = VQSendRefusal::of(reply);
  if (!refusal) return true;
  VQProgressHUD::showErrorWithStatus(*refusal);
  return false;
}

void showTransportError(const base::Error& error) { VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error)); }

}  // namespace

std::shared_ptr<VQCommentThread> VQCommentThread::make(const std::shared_ptr<ui::TableView>& table) {
  auto thread = std::make_shared<VQCommentThread>();
  // The table is set first because build registers the cell and installs the footer only while the
  // table is alive.
  thread->table_ = table;
  thread->build();
  return thread;
}

void VQCommentThread::build() {
  // One 80×25 picture shows the current choice under two transparent 40-wide buttons: popularity
  // on the left, time on the right.
  sortSwitch = std::make_shared<ui::View>(gfx::Rect{0, 0, 80, 25});
  sortBgImageView = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 80, 25});
  sortByHotButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 0, 40, 25});
  sortByTimeButton = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{40, 0, 40, 25});
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{sortBgImageView, sortByHotButton, sortByTimeButton}) {
    sortSwitch->addSubview(view);
  }
  sortByHotButton->addAction(ui::ControlEventTouchUpInside, guarded<VQCommentThread>([](VQCommentThread& t, ui::Control&) {
    t.sortByHot();
  }));
  sortByTimeButton->addAction(ui::ControlEventTouchUpInside, guarded<VQCommentThread>([](VQCommentThread& t, ui::Control&) {
    t.sortByTime();
  }));

  emptyPromptView = std::make_shared<ui::View>();
  emptyPromptImageView = std::make_shared<ui::ImageView>();
  emptyPromptLabel = std::make_shared<ui::Label>();
  emptyPromptLabel->setTextAlignment(gfx::TextAlignment::Center);
  emptyPromptLabel->setFont(VQFont::describeFont());
  emptyPromptLabel->setTextColor(VQColor::color999());
  emptyPromptView->addSubview(emptyPromptImageView);
  emptyPromptView->addSubview(emptyPromptLabel);

  // The thread must exist before the block below, because feed() reads through thread_.
  thread_ = Thread::make(weakThis<VQCommentThread>(), {.paging = PagedFeed::Paging::PageIndex,
                                                       .pageSize = kPageSize,
                                                       .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                                                       .offersRetry = true});
  if (auto list = table()) {
    VQNewsDetailCommentTableViewCell::registerNib();
    // The cell is registered under kNibName, the same identifier that cell() dequeues with.
    list->registerNib(VQNewsDetailCommentTableViewCell::kNibName, VQNewsDetailCommentTableViewCell::kNibName);
    feed()->installFooter(*list);
  }
}

// Sorting and paging ------------------------------------------------------------------------------------

void VQCommentThread::sortByHot() { sortBy(kByHot); }
void VQCommentThread::sortByTime() { sortBy(kByTime); }

void VQCommentThread::sortBy(int64_t sort) {
  // Repeating the current sort does nothing. Since sortType starts at 0, the first sortByHot or
  // sortByTime always fetches.
  if (sortType == sort) return;
  record(sort == kByHot ? events.sortByHot : events.sortByTime);
  // sortType is set before refresh so that the first page sends the new "type". The buttons stay
  // disabled until a page answer re-enables them in commentPageAnswered.
  sortType = sort;
  setSortButtonsEnabled(false);
  drawSortSwitch();
  if (hooks.sortChanging) hooks.sortChanging();
  refresh();
}

void VQCommentThread::drawSortSwitch() {
  // Any other sortType, such as 0, leaves the picture as it is.
  if (sortType == kByHot) sortBgImageView->setImage(gfx::Image::named("information_icon_热度时间-热度"));
  else if (sortType == kByTime) sortBgImageView->setImage(gfx::Image::named("information_icon_热度时间-时间"));
}

void VQCommentThread::setSortButtonsEnabled(bool enabled) {
  sortByHotButton->setEnabled(enabled);
  sortByTimeButton->setEnabled(enabled);
}

// Pages of the list as it was (another sort, or before a refresh) do not land in the new one.
void VQCommentThread::refresh() { feed()->refresh(); }

base::Value VQCommentThread::commentPageParameters(const PagedFeed::Page& page) {
  // Example: with item {"id":"7"}, page 2 sorted by popularity, the request is
  // {"id":"7","page_index":2,"page_size":10,"type":"2","token":…}; "type" goes as a string.
  base::Value params = requests.item;
  params["page_index"] = page.index;
  params["page_size"] = kPageSize;
  params["type"] = std::to_string(sortType);
  if (hooks.requesting) hooks.requesting();
  return withToken(std::move(params));
}

std::optional<VQCommentThread::Rows> VQCommentThread::commentRowsOf(const base::Value& reply) {
  // A custom rowsOf takes precedence. Without one, a reply that has no "data" gives an empty list
  // of rows.
  if (requests.rowsOf) return requests.rowsOf(reply);
  const base::Value* data = base::member(reply, "data");
  return data ? VQNewsDetailCommentCellModel::modelsFromArray(*data) : Rows{};
}

void VQCommentThread::commentPageAnswered(const PagedFeed::Page&) {
  setSortButtonsEnabled(true);
  if (hooks.answered) hooks.answered();
}

void VQCommentThread::commentPageFailed(const PagedFeed::Page&, Thread::Failure failure, const std::string& message) {
  if (hooks.failed) hooks.failed();
  // A refused page shows the server's "msg" as it stands (an empty one too); a page without a
  // readable list says so in the usual words.
  VQProgressHUD::showErrorWithStatus(failure == Thread::Failure::Refused || !message.empty()
                                         ? message
                                         : VQErrorInfo::errorInfo(Thread::kUnreadableText, Thread::kUnreadableCode));
}

// A page of the list as it was (another sort, a refresh) says only why it failed: "msg" as it stands
// or the error text; the rows, the prompt and the footer are the newest page's.
void VQCommentThread::commentSupersededPageFailed(Thread::Failure, const std::string& message) {
  VQProgressHUD::showErrorWithStatus(message);
}

void VQCommentThread::commentPageShowing(const PagedFeed::Page&, const base::Value& reply) {
  if (hooks.willShowPage) hooks.willShowPage(reply);
}

void VQCommentThread::commentPageShown(const PagedFeed::Page&) {
  // Every held row is configured, not only the new page's, before the prompt's reload redraws
  // them.
  for (const auto& row : rows()) VQNewsDetailCommentTableViewCell::configCellData(row);
  // The prompt shows only when the page came back short and nothing is held, e.g. a first page
  // with no rows.
  const bool empty = feed()->cameBackShort() && rows().empty();
  showEmptyPrompt(empty, empty ? kPromptComments : 0);
}

void VQCommentThread::showEmptyPrompt(bool show, int64_t kind) {
  const gfx::Rect screen = ui::Screen::main().bounds();
  // The prompt's height scales with screen height: 100 on a 667-high screen, about 134 on an
  // 896-high one. When hidden, it keeps a near-zero height.
  const double height = show ? screen.height() * 100 / 667 : 0.001;
  emptyPromptView->setFrame({0, 0, screen.width(), height});
  const bool content = show && kind > 0;
  emptyPromptLabel->setHidden(!content);
  emptyPromptImageView->setHidden(!content);
  // With kind 0 the earlier text and picture stay but are hidden. An unknown kind clears both.
  if (kind > 0) {
    std::string text, image;
    if (kind == kPromptComments) text = texts.emptyPrompt, image = "information_添加评论";
    if (kind == kPromptLikers) text = "赶紧来添加您的赞吧!", image = "information_添加赞";
    emptyPromptLabel->setText(text);
    emptyPromptImageView->setImage(image.empty() ? nullptr : gfx::Image::named(image));
  }
  // The picture above the text, both centred in the prompt.
  emptyPromptImageView->setFrame({(screen.width() - 40) / 2, std::max(0.0, height / 2 - 45), 40, 40});
  emptyPromptLabel->setFrame({0, height / 2, screen.width(), 20});
  if (auto list = table()) {
    // The footer is set and the table reloaded on every call, including when the prompt is hidden;
    // commentSent relies on this reload.
    list->setTableFooterView(emptyPromptView);
    list->reloadData();
  }
}

// Rows ------------------------------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> VQCommentThread::cell(ui::TableView& table, const ui::IndexPath& indexPath) {
  const size_t row = indexPath.row;
  const Rows& held = rows();
  auto cell = ui::dequeueCell<VQNewsDetailCommentTableViewCell>(
      table, VQNewsDetailCommentTableViewCell::kNibName, indexPath);
  // If dequeuing fails, a blank cell is returned. A row past the held rows gets the dequeued cell
  // unconfigured.
  if (!cell || row >= held.size()) return cell ? cell : std::make_shared<ui::TableViewCell>();
  cell->delegate = weakThis<VQCommentThread>();
  cell->dataModel = held[row];
  // The tag carries the row so that handleLikeClick can find the comment. It can go stale after
  // reloads, so that method checks it again.
  cell->setTag(static_cast<int>(row));
  VQCommon::configLineCellUI(*cell, held[row]->cellHeight);
  cell->refreshView();
  return cell;
}

// Rows past the held ones get a near-zero height.
double VQCommentThread::rowHeight(size_t row) const { return row < rowCount() ? rows()[row]->cellHeight : 0.001; }

void VQCommentThread::selectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Without an overlay, a tap only deselects the row.
  if (indexPath.row >= rowCount() || !commentView) return;
  replyTarget = rows()[indexPath.row];
  // The placeholder names the comment's author. An empty placeholder later tells
  // commentViewTriggerSend that there is no reply target.
  commentView->setPlaceholder("回复" + (*replyTarget)->name.value_or(""));
  commentView->beginEditing();
}

VQCommentThread::Comment VQCommentThread::newComment(const std::string& text) const {
  return newComment(text, replyTarget);
}

VQCommentThread::Comment VQCommentThread::newComment(const std::string& text, const std::optional<Comment>& target) const {
  return VQNewComment::make(text, target ? (*target)->commentId.value_or("") : std::string(), rows());
}

void VQCommentThread::handleLikeClick(VQNewsDetailCommentTableViewCell& cell) {
  record(events.likeTap);
  // A negative tag is clamped to row 0.
  const size_t row = static_cast<size_t>(std::max<int64_t>(0, cell.tag()));
  // Only one like request is out at a time. Both callbacks clear the flag while the thread is
  // still alive.
  if (isLikingComment || !showing() || row >= rowCount()) return;
  isLikingComment = true;
  // The answer changes the comment that was tapped, whatever row the cell shows by then.
  auto comment = rows()[row];
  using Cell = VQNewsDetailCommentTableViewCell;
  auto animateLike = cell.guarded<Cell>([comment](Cell& shownIn) {
    // Reused cells may show another comment by now, so the animation runs only in a cell that
    // still shows this one.
    if (shownIn.dataModel == comment) shownIn.startLikeAnimation();
  });
  base::Value params = base::Value::object();
  params["cmt_id"] = comment->commentId.value_or("");
  // What the answer says, and the like it records, outlive the page; the rows only while it lives.
  post(requests.like, params,
       [weak = weakThis<VQCommentThread>(), comment, animateLike, liked = events.liked](const base::Value& reply) {
         auto t = weak.lock();
         if (t) t->isLikingComment = false;
         // A refused like changes nothing; succeeded has already shown the refusal.
         if (!succeeded(reply)) return;
         record(liked);
         if (!t) return;
         // The liked state flips on the model itself, so the change holds even if the row has
         // moved.
         comment->toggleLikedState();
         VQNewsDetailCommentTableViewCell::configCellData(comment);
         if (auto list = t->table()) list->reloadData();
         // After the reload has drawn the row again.
         base::RunLoop::main().after(0.001, animateLike);
       },
       [weak = weakThis<VQCommentThread>()](const base::Error& error) {
         if (auto t = weak.lock()) t->isLikingComment = false;
         showTransportError(error);
       });
}

void VQCommentThread::handleShowMoreContentButtonClick(int64_t index) {
  // Out-of-range indexes and a list that is not on show are ignored.
  if (!showing() || index < 0 || static_cast<size_t>(index) >= rowCount()) return;
  VQNewsDetailCommentTableViewCell::configCellData(rows()[index]);
  if (auto list = table()) {
    list->reloadRowsAtIndexPaths({ui::IndexPath{0, static_cast<size_t>(index)}}, ui::TableViewRowAnimation::None);
  }
}

// Overlay and sending ---------------------------------------------------------------------------------

void VQCommentThread::attach(const std::shared_ptr<ui::Button>& commentButton) {
  commentButton_ = commentButton;
  // The button is held weakly; the overlay reports back to this thread as its delegate.
  commentView = VQNewsCommentView::attachToButton(weakThis<VQCommentThread>(), *commentButton);
}

void VQCommentThread::detach() { VQNewsCommentView::detachFromButton(commentView, commentButton_.lock().get()); }

void VQCommentThread::commentViewChangeText(VQNewsCommentView&, const std::string& text) {
  auto button = commentButton_.lock();
  if (!button) return;
  // Unsent text shows behind the draft mark, which alone takes the theme colour; once set, this
  // styled title stands in for the plain one.
  gfx::TextAttributes grey;
  grey.font = button->titleLabel().font();
  grey.foregroundColor = VQColor::color999();
  // With no unsent text, the button shows the plain grey title.
  if (text.empty()) {
    button->setAttributedTitle(gfx::AttributedString(texts.emptyButton, grey));
    return;
  }
  gfx::AttributedString title("「草稿」" + text, grey);
  gfx::TextAttributes mark;
  mark.foregroundColor = VQColor::themeColor();
  // The range {0, 4} covers exactly the four-character draft mark in front of the text.
  title.addAttributes({0, 4}, mark);
  button->setAttributedTitle(title);
}

void VQCommentThread::commentViewTriggerSend(VQNewsCommentView& view) {
  // An empty placeholder means the overlay is not replying, so any leftover target is cleared and
  // a plain comment is sent.
  if (view.placeholder().empty()) replyTarget.reset();
  // The text is trimmed of surrounding whitespace before the thread sends it.
  thread_->send(NSStringCategories::stringByTrimingWhitespace(view.text()), replyTarget);
}

std::shared_ptr<const void> VQCommentThread::commentSendKeepAlive() { return hooks.keepAlive ? hooks.keepAlive() : nullptr; }

base::Value VQCommentThread::commentSendParameters(const std::string& text, const std::optional<Comment>& target) {
  base::Value params = requests.item;
  params[requests.textKey] = text;
  // A plain comment sends empty "rid" and "re_uid".
  params["rid"] = target ? (*target)->commentId.value_or("") : "";
  params["re_uid"] = target ? (*target)->userId.value_or("") : "";
  return withToken(std::move(params));
}

std::optional<VQCommentThread::Comment> VQCommentThread::commentSentRow(const base::Value& reply, const std::string& text,
                                                                        const std::optional<Comment>& target) {
  // Quoting the comment the send replied to, whatever the overlay replies to by now. The server
  // kept the comment even when its answer names no id: the row then has an empty one.
  auto comment = newComment(text, target);
  // The id is read as a string from the top level of the answer.
  comment->commentId = base::stringValue(reply, "id");
  return comment;
}

void VQCommentThread::commentSent(const Comment& comment, const std::optional<Comment>&) {
  record(events.sent);
  const size_t held = rowCount();
  // Without a count hook, the number of loaded rows serves as the old count.
  const std::string oldCount = hooks.count ? hooks.count() : std::to_string(held);
  if (showing()) {
    if (sortType == kByTime) {
      // Sorted by time, a new comment is the newest and goes first.
      thread_->insertRow(comment, 0);
    } else if (sortType == kByHot && base::parseInt(oldCount) == static_cast<int64_t>(held)) {
      // By popularity a new comment sits last, so it shows only once the whole list is here.
      thread_->insertRow(comment, held);
    }
    // The first row takes the prompt away, which reloads the table with its new footer; one reload.
    if (rowCount() == 1) {
      showEmptyPrompt(false, 0);
    } else if (auto list = table()) {
      list->reloadData();
    }
  }
  if (auto button = commentButton_.lock()) button->setTitle(texts.buttonAfterSend);
  // The overlay's text is cleared once the comment is accepted.
  if (commentView) commentView->setText("");
  // The page receives the old count stepped up by one through VQCountText.
  if (hooks.sent) hooks.sent(VQCountText::stepped(oldCount, 1));
}
