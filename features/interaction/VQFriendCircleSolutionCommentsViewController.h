#pragma once
// What the solution's detail page and its full comment list share: the solution's comment thread
// (VQCommentThreadOf: its comments paged ten at a time by the last comment's id from
// "moments/getMoreComments", sending to "moments/commentSolution") with the comment bar docked at
// the bottom, whose reply target is chosen by a tap on another member's comment. Each screen
// supplies its table's comment section, the bar's type and resting placeholder, and what it does
// with a confirmed comment and with failed pages.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQFriendCircleSolutionModels.h"
#include "features/shared/VQCommentThreadOf.h"
#include "input/VQInputTextViewDelegate.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQInputTextView;
class VQRefreshFooterView;

class VQFriendCircleSolutionCommentsViewController : public VQBaseViewController,
                                                     public ui::TableViewDataSource,
                                                     public ui::TableViewDelegate,
                                                     public VQInputTextViewDelegate,
                                                     public VQCommentThreadOf<VQFriendCircleSolutionDetailCommentCellModel>::Owner {
 public:
  using Comment = VQFriendCircleSolutionDetailCommentCellModel;
  using Thread = VQCommentThreadOf<Comment>;
  static constexpr int64_t kCommentPageSize = 10;
  static constexpr double kBarRoom = 50;

  ~VQFriendCircleSolutionCommentsViewController() override;

  std::string sid;

  // State, for tests.
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  std::shared_ptr<VQRefreshFooterView> footer() const { return thread_ ? thread_->feed()->footer() : nullptr; }
  std::shared_ptr<PagedFeed> feed() const { return thread_ ? thread_->feed() : nullptr; }
  const std::shared_ptr<VQInputTextView>& inputTextView() const { return inputTextView_; }
  const std::vector<Comment>& commentsArray() const;
  // The comment the next page follows ("0" for the first page).
  std::string lastID() const { return thread_ ? thread_->feed()->next().lastID : "0"; }
  double tableViewBottom() const { return tableViewBottom_; }

  void viewWillLayoutSubviews() override;

 protected:
  // The next page of comments (the first while none was had, which replaces what is held).
  void requestCommentList();
  // Creates the bar with the placeholder and the reply target, or closes the bar when it exists.
  void creatSimpleInputTextView(const std::string& placeholder, const base::Value& value);
  // Closes the bar; a bar without text forgets its reply target.
  void resignInputTextViewFirstResponderAnimation(bool animated);
  void sendCommentContentText(const std::string& text, const std::optional<Comment>& target);

  void inputTextViewDidChange() override;
  void inputTextViewSendContent(const std::string& content, const base::Value& value) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;

  // The table with the comment row registered and the comment thread with its load-more footer,
  // filling the view above the room kept for the bar.
  void makeTable(const gfx::Color& background);
  void setTableViewBottom(double bottom);
  // Closes the bar and gives the table back the room of the closed bar (a drag, a tap while the
  // keyboard is open, a send).
  void closeBarAfterDrag();
  virtual size_t commentSection() const = 0;
  virtual unsigned barType() const = 0;
  virtual std::string restingPlaceholder() const = 0;
  virtual void configureBar(VQInputTextView& bar) {}
  // The server kept the comment; it is already at the end of `commentsArray()`.
  virtual void commentAccepted(const Comment& comment) {}
  // A page failed in transport or was unreadable (the footer already offers it again).
  virtual void pageOfCommentsFailed() = 0;
  // What the overlay says of a page that could not be had, also of one since superseded (nothing,
  // unless the screen says otherwise).
  virtual void sayPageOfCommentsFailed() {}
  // Any answer to a page request, before it is applied.
  virtual void pageOfCommentsAnswered() {}
  // How the comments page: what an empty short page does, what the footer says after a failure.
  virtual PagedFeed::Options commentPaging() const = 0;

  std::shared_ptr<ui::TableView> tableView_;
  // The comments, paged by the last comment's id; made with the table.
  std::shared_ptr<Thread> thread_;
  std::shared_ptr<VQInputTextView> inputTextView_;
  double tableViewBottom_ = kBarRoom;
  double tableTop_ = 0;

 private:
  // The solution kind of thread.
  std::string commentListPath() const override { return "moments/getMoreComments"; }
  std::string commentSendPath() const override { return "moments/commentSolution"; }
  base::Value commentPageParameters(const PagedFeed::Page& page) override;
  std::optional<std::vector<Comment>> commentRowsOf(const base::Value& reply) override;
  std::string commentKeyOf(const Comment& comment) override;
  base::Value commentSendParameters(const std::string& text, const std::optional<Comment>& target) override;
  std::optional<Comment> commentSentRow(const base::Value& reply, const std::string& text,
                                        const std::optional<Comment>& target) override;
  void commentPageAnswered(const PagedFeed::Page& page) override;
  void commentPageReceived(const PagedFeed::Page& page, const base::Value& reply) override;
  void commentPageFailed(const PagedFeed::Page& page, Thread::Failure failure, const std::string& message) override;
  void commentSupersededPageFailed(Thread::Failure failure, const std::string& message) override;
  void commentPageShown(const PagedFeed::Page& page) override;
  void commentSent(const Comment& comment, const std::optional<Comment>& target) override;
  void commentSendFailed(const std::string& text, const std::optional<Comment>& target) override;
  // A send's answer holds the screen: a comment the server took is counted, reported and confirmed
  // ("发送成功") even when the screen was left meanwhile, and a refusal is still said.
  std::shared_ptr<const void> commentSendKeepAlive() override;

  void chooseReplyTarget(const Comment& comment);
  void setReplyTarget(const Comment& comment);
};
