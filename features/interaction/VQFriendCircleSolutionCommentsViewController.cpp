/*
 * Hosts a solution's comment thread in a table with a comment bar docked below it. `makeTable`
 * creates the table and the thread, so it must run before paging or sending does anything:
 * `requestCommentList` and `sendCommentContentText` are no-ops until `thread_` exists, and several
 * thread callbacks dereference `thread_` and `tableView_` directly. The thread calls back for
 * request parameters, row parsing, row keys and page outcomes, and the table is reloaded once a
 * page is shown. The bar's reply target travels as the bar's value dictionary: a tap on a comment
 * stores it there, and a send reads it back. The bar's height or position sets `tableViewBottom_`,
 * which `viewWillLayoutSubviews` subtracts from the table's height.
 */
#include "features/interaction/VQFriendCircleSolutionCommentsViewController.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/interaction/VQFriendCircleSolutionCells.h"
#include "features/interaction/VQInteractionRequests.h"
#include "input/VQInputTextView.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/PlaceholderTextView.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Self = VQFriendCircleSolutionCommentsViewController;
using CommentCell = VQFriendCircleSolutionDetailCommentTableViewCell;

// How long the table takes to grow back to the closed bar's room.
constexpr double kBarSlideTime = 0.25;
// Delay between handing a comment to the thread and closing the bar.
constexpr double kCloseAfterSend = 0.1;

}  // namespace

VQFriendCircleSolutionCommentsViewController::~VQFriendCircleSolutionCommentsViewController() = default;

void VQFriendCircleSolutionCommentsViewController::makeTable(const gfx::Color& background) {
  // Starts at the view's bounds; `viewWillLayoutSubviews` then fits it between `tableTop_` and the
  // bar's room.
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(background);
  tableView_->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  tableView_->registerCellFactory(CommentCell::kNibName, [] { return std::make_shared<CommentCell>(); });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // The thread gets only a weak reference to the controller, and is made after the table has its
  // data source and delegate.
  thread_ = Thread::make(weakThis<Self>(), commentPaging());
  thread_->feed()->installFooter(*tableView_);
}

const std::vector<VQFriendCircleSolutionCommentsViewController::Comment>&
VQFriendCircleSolutionCommentsViewController::commentsArray() const {
  // Lets callers take a reference before `makeTable` has created the thread.
  static const std::vector<Comment> none;
  return thread_ ? thread_->rows() : none;
}

void VQFriendCircleSolutionCommentsViewController::viewWillLayoutSubviews() {
  VQBaseViewController::viewWillLayoutSubviews();
  if (!tableView_) return;
  const gfx::Rect b = view()->bounds();
  // With a view 600 high, `tableTop_` 0 and `tableViewBottom_` 50, the table is 550 high; if the
  // bar's room ever exceeds the view, the height clamps to 0.
  tableView_->setFrame({0, tableTop_, b.width(), std::max(0.0, b.height() - tableTop_ - tableViewBottom_)});
}

void VQFriendCircleSolutionCommentsViewController::setTableViewBottom(double bottom) {
  tableViewBottom_ = bottom;
  view()->setNeedsLayout();
}

// --- Paging --------------------------------------------------------------------------------------

void VQFriendCircleSolutionCommentsViewController::requestCommentList() {
  if (thread_) thread_->feed()->loadMore();
}

base::Value VQFriendCircleSolutionCommentsViewController::commentPageParameters(const PagedFeed::Page& page) {
  base::Value parameters = interactionParameters();
  // The page's `lastID` is the comment the page follows, and `size` asks for 10 comments.
  parameters["sid"] = sid;
  parameters["last_id"] = page.lastID;
  parameters["size"] = kCommentPageSize;
  return parameters;
}

std::optional<std::vector<VQFriendCircleSolutionCommentsViewController::Comment>>
VQFriendCircleSolutionCommentsViewController::commentRowsOf(const base::Value& reply) {
  // A malformed reply is a failure; a reply with no "data" member is an empty page instead.
  if (interactionListIsMalformed(reply)) return std::nullopt;
  const base::Value* data = base::member(reply, "data");
  return data ? base::modelsFromArray<Comment>(*data) : std::vector<Comment>{};
}

// A comment without an id cannot be paged past; the key stays and the same page comes again.
std::string VQFriendCircleSolutionCommentsViewController::commentKeyOf(const Comment& comment) {
  return comment.commentId.value_or("");
}

void VQFriendCircleSolutionCommentsViewController::commentPageAnswered(const PagedFeed::Page&) {
  pageOfCommentsAnswered();
}

// The table is reloaded once per reply, after all its changes; a first page's reply empties the
// list whatever it says.
void VQFriendCircleSolutionCommentsViewController::commentPageReceived(const PagedFeed::Page& page, const base::Value&) {
  // Any received page hides the empty overlay. A replacing (first) page clears the held rows, so a
  // refresh shows only what the server sent.
  if (auto empty = emptyDataView()) empty->hide();
  if (page.replaces()) thread_->clearRows();
}

void VQFriendCircleSolutionCommentsViewController::commentPageFailed(const PagedFeed::Page& page, Thread::Failure failure,
                                                                   const std::string& message) {
  // Transport and unreadable failures go to the screen's hook. A refusal shows the server's
  // message. A malformed reply stays silent here. A failed replacing page still reloads so the
  // table matches the thread's rows.
  switch (failure) {
    case Thread::Failure::Transport:
    case Thread::Failure::Unreadable:
      pageOfCommentsFailed();
      return;
    case Thread::Failure::Refused:
      if (page.replaces()) tableView_->reloadData();
      VQProgressHUD::showErrorWithStatus(message);
      return;
    case Thread::Failure::Malformed:  // said so while reading
      if (page.replaces()) tableView_->reloadData();
      return;
  }
}

// A page since superseded only says why it failed, as the newest would.
void VQFriendCircleSolutionCommentsViewController::commentSupersededPageFailed(Thread::Failure failure,
                                                                             const std::string& message) {
  // A refusal shows its message; every other kind goes through the screen's own wording.
  if (failure == Thread::Failure::Refused) {
    VQProgressHUD::showErrorWithStatus(message);
  } else {
    sayPageOfCommentsFailed();
  }
}

void VQFriendCircleSolutionCommentsViewController::commentPageShown(const PagedFeed::Page&) { tableView_->reloadData(); }

// --- The comment bar -----------------------------------------------------------------------------

void VQFriendCircleSolutionCommentsViewController::creatSimpleInputTextView(const std::string& placeholder,
                                                                          const base::Value& value) {
  // Calling this again toggles the bar: an existing bar is closed, not recreated.
  if (inputTextView_) {
    resignInputTextViewFirstResponderAnimation(true);
    return;
  }
  // If no bar can be had, the screen stays without one.
  inputTextView_ = VQInputTextView::getInstance(view(), barType(), false);
  if (!inputTextView_) return;
  configureBar(*inputTextView_);
  // A non-object value becomes an empty object; an empty dictionary means "no reply target" when
  // the text is sent.
  inputTextView_->setValueDic(value.is_object() ? value : base::Value::object());
  inputTextView_->setInputTextView_Delegate(std::static_pointer_cast<VQInputTextViewDelegate>(sharedThis<Self>()));
  inputTextView_->setPlaceholder(placeholder, std::nullopt);
}

void VQFriendCircleSolutionCommentsViewController::resignInputTextViewFirstResponderAnimation(bool animated) {
  view()->endEditing(true);
  if (!inputTextView_) return;
  inputTextView_->endEditAndIsDeleted(false, {}, animated);
  auto textView = inputTextView_->myTextView();
  // Only an empty bar forgets its target and gets the resting placeholder back; typed text keeps
  // its reply target for when the bar reopens.
  if (!textView || textView->text().empty()) {
    inputTextView_->setValueDic(base::Value::object());
    inputTextView_->setPlaceholder(restingPlaceholder(), std::nullopt);
  }
}

void VQFriendCircleSolutionCommentsViewController::closeBarAfterDrag() {
  if (!inputTextView_) return;
  resignInputTextViewFirstResponderAnimation(true);
  ui::View::animate(kBarSlideTime, guarded<Self>([](Self& self) {
                      // The table again ends at the closed bar's height, e.g. 50 points above the
                      // bottom for a 50-point bar.
                      self.setTableViewBottom(self.inputTextView_->frame().height());
                      self.view()->layoutIfNeeded();
                    }));
}

void VQFriendCircleSolutionCommentsViewController::scrollViewWillBeginDragging(ui::ScrollView&) { closeBarAfterDrag(); }

void VQFriendCircleSolutionCommentsViewController::inputTextViewDidChange() {
  if (!inputTextView_) return;
  // The bar's distance from the view's bottom becomes the table's bottom. For a view 600 high with
  // the bar at y 340, the table ends 260 above the bottom. The selected row is then scrolled into
  // view above the bar.
  setTableViewBottom(std::max(0.0, view()->bounds().height() - inputTextView_->frame().y()));
  view()->layoutIfNeeded();
  if (auto selected = tableView_->indexPathForSelectedRow()) {
    tableView_->scrollToRowAtIndexPath(*selected, ui::TableViewScrollPosition::Bottom, true);
  }
}

// --- Reply target --------------------------------------------------------------------------------

void VQFriendCircleSolutionCommentsViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Ignores rows outside the comment section and indexes past the held comments.
  if (indexPath.section != commentSection() || indexPath.row >= commentsArray().size()) return;
  chooseReplyTarget(commentsArray()[indexPath.row]);
}

void VQFriendCircleSolutionCommentsViewController::chooseReplyTarget(const Comment& comment) {
  // A member cannot reply to their own comment.
  if (comment.userId.value_or("") == VQUserHelper::sharedInstance().currentUserID()) return;
  if (!inputTextView_) return;
  // A bottom larger than the closed bar's height means the keyboard is up, so the tap only closes
  // the bar.
  if (tableViewBottom_ > inputTextView_->frame().height()) {
    closeBarAfterDrag();
    return;
  }
  auto textView = inputTextView_->myTextView();
  // With nothing typed, the target is set at once; otherwise an action sheet asks before the typed
  // text gets a new target.
  if (!textView || textView->text().empty()) {
    setReplyTarget(comment);
    return;
  }
  auto sheet = ui::ActionSheet::make("", "取消", "", {"回复" + comment.uname.value_or("")});
  sheet->subscribeButtonClicked(guarded<Self>([comment](Self& self, ui::ActionSheet& shown, int index) {
    // Any button other than cancel confirms the reply.
    if (index != shown.cancelButtonIndex()) self.setReplyTarget(comment);
  }));
  sheet->showInView(view());
}

void VQFriendCircleSolutionCommentsViewController::setReplyTarget(const Comment& comment) {
  if (!inputTextView_) return;
  // The target is kept as a dictionary in the bar and comes back as `value` in
  // `inputTextViewSendContent`.
  inputTextView_->setValueDic(base::modelToDictionary(comment));
  inputTextView_->setPlaceholder("回复" + comment.uname.value_or("") + ":", std::nullopt);
  inputTextView_->makeKeyboardStatus(true);
}

// --- Sending -------------------------------------------------------------------------------------

void VQFriendCircleSolutionCommentsViewController::inputTextViewSendContent(const std::string& content,
                                                                          const base::Value& value) {
  std::optional<Comment> target;
  // A non-empty dictionary is turned back into the reply target. The bar's copy is cleared so the
  // next comment is not a reply too.
  if (value.is_object() && !value.empty()) {
    target = base::modelFromDictionary<Comment>(value);
    if (inputTextView_) inputTextView_->setValueDic(base::Value::object());
  }
  // The send starts at once; the bar closes a moment later on the main run loop.
  base::RunLoop::main().after(kCloseAfterSend, guarded<Self>([](Self& self) { self.closeBarAfterDrag(); }));
  sendCommentContentText(content, target);
}

void VQFriendCircleSolutionCommentsViewController::sendCommentContentText(const std::string& text,
                                                                        const std::optional<Comment>& target) {
  if (thread_) thread_->send(text, target);
}

base::Value VQFriendCircleSolutionCommentsViewController::commentSendParameters(const std::string& text,
                                                                              const std::optional<Comment>& target) {
  base::Value parameters = interactionParameters();
  parameters["sid"] = sid;
  parameters["content"] = text;
  // A plain comment has no "re_uid" at all.
  if (target && !target->userId.value_or("").empty()) parameters["re_uid"] = *target->userId;
  return parameters;
}

std::optional<VQFriendCircleSolutionCommentsViewController::Comment>
VQFriendCircleSolutionCommentsViewController::commentSentRow(const base::Value& reply, const std::string&,
                                                           const std::optional<Comment>&) {
  // A reply whose "data" is missing or does not read as a comment shows an error and yields no
  // row.
  const base::Value* data = base::member(reply, "data");
  auto comment = data ? base::modelFromDictionary<Comment>(*data) : std::nullopt;
  if (!comment) {
    constexpr int64_t kMalformedReply = 3840;
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfo("获取的数据不太正确", kMalformedReply));
  }
  return comment;
}

void VQFriendCircleSolutionCommentsViewController::commentSent(const Comment& comment, const std::optional<Comment>&) {
  // Appended at the end, so `commentAccepted` finds it last in `commentsArray()`; the table
  // reloads before the screen's hook and the success message.
  thread_->insertRow(comment, thread_->rows().size());
  tableView_->reloadData();
  commentAccepted(comment);
  VQProgressHUD::showSuccessWithStatus("发送成功");
}

std::shared_ptr<const void> VQFriendCircleSolutionCommentsViewController::commentSendKeepAlive() {
  return sharedThis<Self>();
}

// The bar emptied itself when it handed the text over; a comment the server did not keep comes back
// with its reply target, on the next turn of the main queue (a failure at once comes back before the
// bar has emptied itself), unless something new was typed meanwhile.
void VQFriendCircleSolutionCommentsViewController::commentSendFailed(const std::string& text,
                                                                   const std::optional<Comment>& target) {
  base::RunLoop::main().post(guarded<Self>([text, target](Self& self) {
    if (!self.inputTextView_) return;
    auto textView = self.inputTextView_->myTextView();
    // A missing text view or newly typed text wins over the failed comment.
    if (!textView || !textView->text().empty()) return;
    textView->setText(text);
    // Runs the bar's own change handler, as typing would, so the bar reacts to the restored text.
    self.inputTextView_->textViewDidChange(*textView);
    if (!target) return;
    self.inputTextView_->setValueDic(base::modelToDictionary(*target));
    self.inputTextView_->setPlaceholder("回复" + target->uname.value_or("") + ":", std::nullopt);
  }));
}

void VQFriendCircleSolutionCommentsViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell,
                                                                 const ui::IndexPath& indexPath) {
  // Comment cells get their model when displayed; rows outside the comment section or past the
  // held comments are left as they are.
  if (indexPath.section != commentSection() || indexPath.row >= commentsArray().size()) return;
  if (auto* row = dynamic_cast<CommentCell*>(&cell)) row->setCellWithModel(commentsArray()[indexPath.row]);
}
