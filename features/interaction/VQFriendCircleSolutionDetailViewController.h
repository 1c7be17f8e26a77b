#pragma once
// One page of the solution tabs: one member's solution to a post. A header names the author with
// the unit and the like and comment counts (a compact copy stays at the top once the table has
// scrolled), then the solution's numbered entries and its comments, paged. The comment bar writes
// a comment or a reply and carries the like button; a like cannot be taken back here. The counts
// open the full likes and comments lists.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"
#include "features/interaction/VQFriendCircleSolutionCells.h"
#include "features/interaction/VQFriendCircleSolutionCommentsViewController.h"

class VQFriendCircleSolutionDetailViewController : public VQFriendCircleSolutionCommentsViewController,
                                                   public VQFriendCircleSolutionAllCommentsViewControllerDelegate,
                                                   public VQFriendCircleSolutionDetailTableViewCellDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleSolutionDetailViewController";
  static constexpr const char* kPlaceholder = "评论";

  int64_t index = 0;  // the page's place among the tabs

  // State, for tests.
  const std::vector<VQFriendCircleSolutionDetailCellModel>& listArray() const { return listArray_; }
  const std::optional<VQFriendCircleSolutionDetailHeaderViewModel>& userModel() const { return userModel_; }
  bool isPraise() const { return isPraise_; }
  const std::shared_ptr<VQFriendCircleSolutionDetailHeaderView>& tableHeaderView() const { return tableHeaderView_; }
  const std::shared_ptr<ui::View>& simpleHeaderView() const { return simpleHeaderView_; }
  const std::shared_ptr<ui::Label>& likesLabel() const { return likesLabel_; }
  const std::shared_ptr<ui::Label>& commentsLabel() const { return commentsLabel_; }
  double likesLabelWidth() const { return likesLabelWidth_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The page becomes the shown tab, or stops being it.
  void showInView();
  void hideInView();

  void requestList();
  void requestForPraise();
  void setIsPraise(bool praised);
  void refreshSimpleHeaderViewWithModel(const VQFriendCircleSolutionDetailHeaderViewModel& model);
  void showLikesView();
  void showCommentView();

  void allCommentsViewController(VQFriendCircleSolutionAllCommentsViewController& screen,
                                 const VQFriendCircleSolutionDetailCommentCellModel& comment) override;
  void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  size_t numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;

 protected:
  size_t commentSection() const override { return 1; }
  unsigned barType() const override { return 2; }
  std::string restingPlaceholder() const override { return kPlaceholder; }
  void configureBar(VQInputTextView& bar) override;
  void commentAccepted(const Comment& comment) override;
  void pageOfCommentsFailed() override;
  void sayPageOfCommentsFailed() override;
  // A solution without comments ends the list at once; a failed page only stops the footer.
  PagedFeed::Options commentPaging() const override {
    return {.pageSize = static_cast<int>(kCommentPageSize), .emptyPage = PagedFeed::EmptyPage::Ends, .offersRetry = false};
  }

 private:
  void makeHeaders();
  void showSolution(const base::Value& reply);
  void countOneMore(std::optional<std::string> VQFriendCircleSolutionDetailHeaderViewModel::*count);
  void refreshHeaders();

  std::vector<VQFriendCircleSolutionDetailCellModel> listArray_;
  std::optional<VQFriendCircleSolutionDetailHeaderViewModel> userModel_;
  bool isPraise_ = false;
  bool praising_ = false;
  std::shared_ptr<VQFriendCircleSolutionDetailHeaderView> tableHeaderView_;
  std::shared_ptr<ui::View> simpleHeaderView_;
  std::shared_ptr<ui::View> likesView_;
  std::shared_ptr<ui::View> commentsView_;
  std::shared_ptr<ui::MarqueeLabel> unitLabel_;
  std::shared_ptr<ui::Label> likesLabel_;
  std::shared_ptr<ui::Label> commentsLabel_;
  double likesLabelWidth_ = 0;
  double commentsLabelWidth_ = 0;
};
