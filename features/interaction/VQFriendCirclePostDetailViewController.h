#pragma once
// One friend-circle post in full, where a member likes it, comments and replies. The post is asked
// for once ("Moments/Detail") and laid out as a table whose header is the post and whose rows are its
// tags, its likes and its comments; the comment bar is docked at the bottom of an approved post.
//
// A like, a comment or a deletion is sent first; only once the server accepted it is it announced
// on the post-operation notification, and every screen of the same post, this one included, applies
// it when the notification arrives. Handlers address the post and its comments by id.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQNotificationHelper.h"
#include "features/interaction/VQFriendCirclePostDetailCommentCell.h"
#include "features/interaction/VQFriendCirclePostDetailHeader.h"
#include "features/interaction/VQFriendCirclePostDetailLikeCell.h"
#include "features/interaction/VQFriendCirclePostDetailModel.h"
#include "input/VQInputTextViewDelegate.h"
#include "platform/ui/TableView.h"

class VQInputTextView;

class VQFriendCirclePostDetailViewController : public VQBaseViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate,
                                               public VQFriendCirclePostDetailHeaderDelegate,
                                               public VQFriendCirclePostDetailLikeCellDelegate,
                                               public VQFriendCirclePostDetailCommentCellDelegate,
                                               public VQInputTextViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCirclePostDetailViewController";
  static constexpr const char* kNotPassedMessage = "该帖未审核通过\n不能做该操作";
  static constexpr const char* kCommentPlaceholder = "评论";

  // Set by the opener before the screen loads.
  std::string mid;
  bool isAutoScrollToCommentList = false;

  const std::shared_ptr<VQFriendCirclePostDetailModel>& postData() const { return postData_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQInputTextView>& inputTextView() const { return inputTextView_; }
  std::shared_ptr<VQFriendCirclePostDetailHeader> header() const;
  double tableViewBottomSpace() const { return tableViewBottomSpace_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

  // Table.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 protected:
  // What the header, the rows and the toolkit call.
  // Header.
  void handleAvatarClick(const VQFriendCircleUserModel& user) override;
  void handleAcceptStatusButtonClick() override;
  void handleShowMoreContentButtonClick() override;
  void handleShowLikeAndCommentButtonView(VQFriendCirclePostDetailHeader& header) override;
  void handleLikeBtnClickOnHeader(VQFriendCirclePostDetailHeader& header) override;
  void handleCommentBtnClickOnHeader(VQFriendCirclePostDetailHeader& header) override;
  void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) override;
  void handleShortVideoClick(const std::string& localFileURL) override;
  void handleDeleteBtnClick() override;
  void handleHeaderLocationClick(const std::string& longitude, const std::string& latitude,
                                 const std::string& locationName) override;
  void handleHeaderSolutionButtonClick() override;
  void handleLongVideoImageClick(const std::string& url) override;

  // Rows.
  void handleHomePostLikeCellNameClick(const VQFriendCircleUserModel& user) override;
  void handleHomePostLikeCellCheckMorePeople(const std::string& mid) override;
  void handlePostDetailCommentCellAvatarClick(int index) override;
  void handlePostDetailCommentCellLabelNameClick(const VQFriendCircleUserModel& user) override;
  void handlePostDetailCommentCellClick(int index) override;
  void handlePostDetailCommentCellDeleteClick(int index) override;

 public:
  // Comment bar.
  void inputTextViewDidChange() override;
  void inputTextViewSendContent(const std::string& content, const base::Value& value) override;

  // Flows.
  void getPostDetailWebRequest();
  void likeWebRequest(const std::string& type);
  void deleteCommentWebRequestWithCellIndex(size_t index);
  bool judgeIsPostPassed(bool tell);

 private:
  void applyDetail(const base::Value& reply);
  void setTableHeaderView();
  void reloadCellDataExceptShortVideo();
  void configAll();
  void configComments();
  void createInputTextView();
  void resignInputTextViewFirstResponder();
  void lowerKeyboard();
  void setReplyTarget(size_t index);
  // Takes its own copies: the bar's text and target are cleared while the comment is in flight.
  void commentWebRequest(std::string content, base::Value context);
  void postDetailViewPostOperation(const base::Value& operation);
  void changeLikeStatusWithType(const std::string& type);
  void addCommentOperation(const base::Value& operation);
  void deletePostCommentOperation(const base::Value& operation);
  void refreshSolutionStatusOperation();
  void applicationDidBecomeActiveOperation();
  void push(const std::shared_ptr<ui::ViewController>& screen);
  void openTimeline(const VQFriendCircleUserModel& user);

  std::shared_ptr<VQFriendCirclePostDetailModel> postData_ = std::make_shared<VQFriendCirclePostDetailModel>();
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQInputTextView> inputTextView_;
  double tableViewBottomSpace_ = 0;
  bool prohibitReloadShortVideo_ = false;
  bool loaded_ = false;
  std::vector<VQNotificationHelper::Token> tokens_;
};
