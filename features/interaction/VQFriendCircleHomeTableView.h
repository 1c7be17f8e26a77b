#pragma once
// The feed of one friend-circle category: a table of posts paged from "Moments/List" by the id of
// the last post held, each post one section (card, tags, likes, comments, "view all comments").
// Liking, commenting and replying go through the card's panel and an input bar docked at the bottom;
// every success is announced as a post operation, and the home applies it to every page through the
// update operations below, which find the post by its id. Taps that leave the feed go to the delegate.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCircleHomePostCommentCell.h"
#include "features/interaction/VQFriendCircleHomePostInfoCell.h"
#include "features/interaction/VQFriendCircleHomePostLikeCell.h"
#include "features/interaction/VQFriendCircleHomeTableViewHeader.h"
#include "features/interaction/VQFriendCircleNewMessagePromptModel.h"
#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "input/VQInputTextViewDelegate.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

class VQInputTextView;
class VQRefreshFooterView;

class VQFriendCircleHomeTableViewDelegate {
 public:
  virtual ~VQFriendCircleHomeTableViewDelegate() = default;
  virtual void handleHomeViewShowPostContentImagesBrowser(const std::shared_ptr<services::PhotoBrowser>& browser) {}
  virtual void handleHomeViewShowShortVideoView(const std::string& localFileURL) {}
  virtual void handleHomeLongVideoImageClick(const std::string& url) {}
  virtual void handleHomeViewAvatarClick(const std::shared_ptr<VQFriendCircleUserModel>& user) {}
  virtual void handleHomeCheckMoreLikedPeople(const std::string& mid) {}
  virtual void handleHomeLocationClick(const std::string& longitude, const std::string& latitude,
                                       const std::string& locationName) {}
  virtual void handleHomeSolutionButtonClick(const std::string& mid, const std::optional<std::string>& myAccept,
                                             const std::string& typeId) {}
  virtual void handleHomeToPostDetailView(const std::string& mid) {}
  virtual void handleHomeViewNewMessagePromptViewClick() {}
};

class VQFriendCircleHomeTableView : public ui::View,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public VQFriendCircleHomePostInfoCellDelegate,
                                    public VQFriendCircleHomePostLikeCellDelegate,
                                    public VQFriendCircleHomePostCommentCellDelegate,
                                    public VQInputTextViewDelegate,
                                    public VQFriendCircleHomeTableViewHeaderDelegate {
 public:
  static constexpr int kPageSize = 10;
  static constexpr const char* kBlankCommentMessage = "评论内容不能为空";

  static std::shared_ptr<VQFriendCircleHomeTableView> getInstance();
  VQFriendCircleHomeTableView();

  // Set by the home before creatTableHeaderView.
  std::optional<VQChannelCompactGridModel> gridModel;
  // Shared with the timeline opened from the header avatar, which writes the avatar and cover it
  // receives into it; the header shows them when it is next built.
  std::shared_ptr<VQFriendCircleUserModel> userModel = std::make_shared<VQFriendCircleUserModel>();
  std::optional<VQFriendCircleNewMessagePromptModel> promptMessageData;
  std::weak_ptr<VQFriendCircleHomeTableViewDelegate> delegate;

  // The home's operations.
  void refresh();
  void scrollToTop();
  void creatTableHeaderView();
  void autoDownloadShortVideo();
  void pauseVisibleRowsShortVideo();
  void playVisibleRowsShortVideo();
  bool isRequestedWeb() const { return isRequestedWeb_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  // Post operations announced anywhere, applied to the post with that id (nothing when none).
  void deletePostByMid(const std::string& mid);
  void likePostByMid(const std::string& mid, const std::string& type);
  // `replyTo`: the answered member's id and name when the announcement carries them; otherwise the
  // comment at `labelIndex` of this page's copy answers, when there is one.
  void commentPostByMid(const std::string& mid, const std::string& commentId, int64_t labelIndex,
                        const std::string& content,
                        const std::optional<std::pair<std::string, std::string>>& replyTo = std::nullopt);
  // By the comment's id when the sender names it (the sender's row index may name another comment
  // in this list), else by the index.
  void deletePostCommentByMid(const std::string& mid, int64_t labelIndex, const std::string& commentId = "");
  void refreshPostSolutionStatusByMid(const std::string& mid);
  void cleanInputViewAndFunctionView();

  // Laying out one post; the reload that keeps running videos.
  static void configCellDataModel(VQFriendCirclePostModel& post);
  void reloadCellDataExceptShortVideo();

  // State, for the home and tests.
  const std::vector<std::shared_ptr<VQFriendCirclePostModel>>& dataArray() const { return dataArray_; }
  // The last post the next page follows (none for the first page).
  std::optional<std::string> last_id() const;
  const std::shared_ptr<VQInputTextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return feed_->footer(); }
  std::shared_ptr<VQFriendCircleHomeTableViewHeader> headerView() const;
  double tableViewBottomSpace() const { return tableViewBottomSpace_; }

  // Table.
  size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;
  void willDisplayCell(ui::TableView& tableView, ui::TableViewCell& cell, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  void touchesBegan(const ui::Touch& touch) override;
  void layoutSubviews() override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void handleLikeBtnClick(int tag, VQFriendCircleHomePostInfoCell& cell) override;
  void handleCommentBtnClick(int tag) override;
  // Card.
  void handleShowMoreContentButtonClick(int tag) override;
  void handleShowLikeAndCommentButtonView(int tag) override;
  void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) override;
  void handleShortVideoClick(const std::string& localFileURL) override;
  void handleLongVideoImageClick(const std::string& url) override;
  void handleCellAvatarClick(const VQFriendCircleUserModel& user) override;
  void handleCellLocationClick(const std::string& longitude, const std::string& latitude,
                               const std::string& locationName) override;
  void handleCellSolutionButtonClick(const std::string& mid, const std::optional<std::string>& myAccept,
                                     const std::string& typeId) override;
  // Rows.
  void handleHomePostLikeCellNameClick(const VQFriendCircleUserModel& user) override;
  void handleHomePostLikeCellCheckMorePeople(const std::string& mid) override;
  void handleHomePostCommentCellNameClick(const VQFriendCircleUserModel& user) override;
  void handleHomePostCommentCellClickWithLabelIndex(int labelIndex, int sectionIndex) override;
  // Header.
  void handleHeaderViewAvatarClick(const VQFriendCircleUserModel& user) override;
  void handleNewMessagePromptViewClick() override;
  // Input bar.
  void inputTextViewSendContent(const std::string& content, const base::Value& value) override;
  void inputTextViewDidChange() override;

 private:
  void initPeroperty();
  void requsetData(const PagedFeed::Page& page);
  void handleListReply(const PagedFeed::Page& page, const base::Value& reply);
  void handleListFailure(const PagedFeed::Page& page, const base::Error& error);
  void hideLikeAndCommentBtnView();
  void creatSimpleInputTextView(const std::string& placeholder, base::Value value);
  void deleteInputTextView();
  void likeWebRequest(const std::shared_ptr<VQFriendCirclePostModel>& post, const std::string& type);
  // A comment as the bar sent it: its value ("rowIndex", "labelIndex", "mid", "post" (the key of its
  // post), "typeId" and, for a reply, "replay_id" and "replay_name") and the text.
  struct PendingComment {
    base::Value value;
    std::string content;
    std::string typeId;
  };
  // Comments on one post go out one after another, in the order they were sent.
  void queueComment(PendingComment comment);
  void commentWebRequest(const std::string& key);
  void commentAnswered(const std::string& key, bool sent);
  // The key its comments are queued and kept under: its id, or one of its own for a post without.
  std::string commentKeyOf(const std::shared_ptr<VQFriendCirclePostModel>& post);
  // The bar opened on a post for the target a failed comment was written to gives that comment back.
  void giveBackUnsentComment(base::Value& value);
  // The failed comment kept for the bar's post and target, if any.
  PendingComment* unsentFor(const base::Value& value);
  void dropUnsent(const base::Value& value);
  std::shared_ptr<VQFriendCirclePostModel> postByMid(const std::string& mid) const;
  std::shared_ptr<VQFriendCirclePostModel> postAt(int section) const;
  std::vector<std::shared_ptr<VQFriendCircleHomePostInfoCell>> visibleVideoCards() const;

  std::shared_ptr<ui::TableView> tableView_;
  // Paged by the last post's id; the first page is asked for without one.
  // A category without posts leaves the footer idle and its next load-more asks for the first page
  // (no "last_id") again.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make(
      {.pageSize = kPageSize, .firstID = "", .emptyPage = PagedFeed::EmptyPage::AsksAgain, .offersRetry = true});
  std::vector<std::shared_ptr<VQFriendCirclePostModel>> dataArray_;
  bool isRequestedWeb_ = false;
  bool prohibitReloadShortVideo_ = false;
  double tableViewBottomSpace_ = 0;
  std::shared_ptr<VQInputTextView> inputTextView_;
  int64_t currentActiveSectionIndex_ = 0;
  int64_t currentActiveCommentCellIndex_ = -1;
  // By post (commentKeyOf): the comments on their way (the first is out), and those that failed.
  std::map<std::string, std::deque<PendingComment>> commentQueues_;
  std::map<std::string, std::deque<PendingComment>> unsentComments_;
  std::vector<std::pair<std::weak_ptr<VQFriendCirclePostModel>, std::string>> unnamedPosts_;
  uint64_t unnamedPostCount_ = 0;
};
