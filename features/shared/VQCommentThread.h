#pragma once
// The news comment thread of a detail page: the generic thread (VQCommentThreadOf) with the news
// comment rows paged ten at a time by page number, the sort by popularity or by time, the reply
// target chosen by a tap on a row, sending through the comment overlay, likes of single comments,
// the fold of long comments, the empty prompt and the load-more footer.
//
// The page supplies where the requests go and what they carry (Requests), the analytics names it
// records (Events), its texts (Texts) and what it does around the thread (Hooks: its own counts,
// toolbars, tabs and opener callbacks). The page keeps the table: it forwards the rows of the
// thread's section to rowCount / cell / rowHeight / selectRow, and places sortSwitch in its header.
//
//   thread = VQCommentThread::make(tableView);
//   thread->requests = {.list = "News/CmtList", .send = "News/CommentNews", .like = "News/CmtPraise",
//                       .item = {{"id", newsId}}};
//   thread->hooks.count = bind(&Page::commentCount);
//   thread->sortByHot();                          // the first page
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shared/VQCommentThreadOf.h"
#include "features/shared/VQNewsCommentViewDelegate.h"
#include "features/shared/VQNewsDetailCommentCellModel.h"
#include "features/shared/VQNewsDetailCommentTableViewCellDelegate.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "widgets/PagedFeed.h"

namespace base {
struct Error;
}
namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
class TableViewCell;
class View;
struct IndexPath;
}  // namespace ui
class VQNewsCommentView;
class VQRefreshFooterView;

class VQCommentThread : public base::WeakSelf<VQCommentThread>,
                        public VQNewsDetailCommentTableViewCellDelegate,
                        public VQNewsCommentViewDelegate,
                        public VQCommentThreadOf<std::shared_ptr<VQNewsDetailCommentCellModel>>::Owner {
 public:
  using Comment = std::shared_ptr<VQNewsDetailCommentCellModel>;
  using Thread = VQCommentThreadOf<Comment>;
  using Rows = Thread::Rows;
  static constexpr int kPageSize = 10;
  static constexpr int64_t kByTime = 1, kByHot = 2;
  // The empty prompt's kinds: comments, and likers (for pages that also list likers).
  static constexpr int64_t kPromptComments = 1, kPromptLikers = 2;

  struct Requests {
    std::string list, send, like;              // request paths
    base::Value item = base::Value::object();  // names the item; goes with every page and every send
    std::string textKey = "comment";           // the sent text's parameter
    // The rows of a page's reply; none set: the comment models of its "data".
    std::function<Rows(const base::Value& reply)> rowsOf;
  };
  // Analytics events; an empty name records nothing.
  struct Events {
    std::string sortByHot, sortByTime, likeTap, liked, sent;
  };
  struct Texts {
    std::string emptyPrompt = "赶紧来添加评论吧!";
    std::string emptyButton = "写评论";       // the comment button without unsent text
    std::string buttonAfterSend = "写评论...";
  };
  // What the page does around the thread; every hook is optional.
  struct Hooks {
    std::function<void()> requesting;                        // a page is asked for
    std::function<void()> answered;                          // any page answer, good or not
    std::function<void()> failed;                            // a page failed (other code or transport)
    std::function<void(const base::Value& reply)> willShowPage;  // a good page, before its rows go in
    std::function<void()> sortChanging;                      // a new sort, before its first page is asked for
    std::function<bool()> showing;                           // comments are the list on show (none: always)
    std::function<std::string()> count;                      // the item's comment count as shown (none: rows loaded)
    std::function<void(const std::string& count)> sent;      // a comment was accepted; the new count, one more
    // Held while a sent comment's answer is out, so that the page hears of it even when the user
    // has left meanwhile (pages that do not ask for this simply drop a late answer).
    std::function<std::shared_ptr<const void>()> keepAlive;
  };

  // The thread of a page's table; builds the sort switch, the empty prompt and the load-more footer.
  static std::shared_ptr<VQCommentThread> make(const std::shared_ptr<ui::TableView>& table);
  VQCommentThread() = default;

  Requests requests;
  Events events;
  Texts texts;
  Hooks hooks;

  // Thread state.
  // The page asked for next, from 1.
  int64_t pageIndex() const { return feed()->next().index; }
  int64_t sortType = 0;  // 0 until the first sort, then kByTime or kByHot; sent as "type"
  // The comment the next send replies to ("rid" and "re_uid"); none: a plain comment.
  std::optional<Comment> replyTarget;
  bool isLikingComment = false;
  const Rows& rows() const { return thread_->rows(); }
  void clearRows() { thread_->clearRows(); }

  // Views: the sort switch (80 × 25, for the page's section header), the prompt and the footer.
  std::shared_ptr<ui::View> sortSwitch;
  std::shared_ptr<ui::ImageView> sortBgImageView;
  std::shared_ptr<ui::Button> sortByHotButton, sortByTimeButton;
  std::shared_ptr<ui::View> emptyPromptView;
  std::shared_ptr<ui::ImageView> emptyPromptImageView;
  std::shared_ptr<ui::Label> emptyPromptLabel;
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return feed()->footer(); }
  // The thread's paging; its footer is in the page's table.
  const std::shared_ptr<PagedFeed>& feed() const { return thread_->feed(); }
  // The comment overlay between attach and detach.
  std::shared_ptr<VQNewsCommentView> commentView;

  // Sorting and paging. A new sort or a refresh drops the answers still out for the old list.
  void sortByHot();
  void sortByTime();
  void refresh();
  void setSortButtonsEnabled(bool enabled);
  // The switch's picture for the current sort (none before the first).
  void drawSortSwitch();
  void showEmptyPrompt(bool show, int64_t kind);

  // The page's comment button opens a new overlay while the page shows (attach on appearing,
  // detach on leaving); the button shows the unsent text.
  void attach(const std::shared_ptr<ui::Button>& commentButton);
  void detach();

  // The thread's rows in the page's table.
  size_t rowCount() const { return rows().size(); }
  std::shared_ptr<ui::TableViewCell> cell(ui::TableView& table, const ui::IndexPath& indexPath);
  double rowHeight(size_t row) const;
  // A tap on a row: the next send replies to that comment.
  void selectRow(ui::TableView& table, const ui::IndexPath& indexPath);
  // The row of a comment the current user just sent, quoting the reply target when it is loaded.
  Comment newComment(const std::string& text) const;
  Comment newComment(const std::string& text, const std::optional<Comment>& target) const;

  // Rows and overlay.
  void handleLikeClick(VQNewsDetailCommentTableViewCell& cell) override;
  void handleShowMoreContentButtonClick(int64_t index) override;
  void commentViewChangeText(VQNewsCommentView& view, const std::string& text) override;
  void commentViewTriggerSend(VQNewsCommentView& view) override;

 private:
  void build();
  void sortBy(int64_t sort);
  bool showing() const { return !hooks.showing || hooks.showing(); }
  std::shared_ptr<ui::TableView> table() const { return table_.lock(); }

  // The news kind of thread.
  std::string commentListPath() const override { return requests.list; }
  std::string commentSendPath() const override { return requests.send; }
  base::Value commentPageParameters(const PagedFeed::Page& page) override;
  std::optional<Rows> commentRowsOf(const base::Value& reply) override;
  base::Value commentSendParameters(const std::string& text, const std::optional<Comment>& target) override;
  std::optional<Comment> commentSentRow(const base::Value& reply, const std::string& text,
                                        const std::optional<Comment>& target) override;
  void commentPageAnswered(const PagedFeed::Page& page) override;
  void commentPageFailed(const PagedFeed::Page& page, Thread::Failure failure, const std::string& message) override;
  void commentSupersededPageFailed(Thread::Failure failure, const std::string& message) override;
  void commentPageShowing(const PagedFeed::Page& page, const base::Value& reply) override;
  void commentPageShown(const PagedFeed::Page& page) override;
  void commentSent(const Comment& comment, const std::optional<Comment>& target) override;
  std::shared_ptr<const void> commentSendKeepAlive() override;

  std::shared_ptr<Thread> thread_;
  std::weak_ptr<ui::TableView> table_;
  std::weak_ptr<ui::Button> commentButton_;
};
