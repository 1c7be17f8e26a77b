#pragma once
// Every comment of one solution ("全部评论"), ten a page, with a comment bar for a comment or a
// reply; each comment the server confirms is reported to the delegate (the detail page that opened
// the list).
#include <memory>

#include "features/interaction/VQFriendCircleSolutionCommentsViewController.h"

class VQFriendCircleSolutionAllCommentsViewController;

class VQFriendCircleSolutionAllCommentsViewControllerDelegate {
 public:
  virtual ~VQFriendCircleSolutionAllCommentsViewControllerDelegate() = default;
  virtual void allCommentsViewController(VQFriendCircleSolutionAllCommentsViewController& screen,
                                         const VQFriendCircleSolutionDetailCommentCellModel& comment) {}
};

class VQFriendCircleSolutionAllCommentsViewController : public VQFriendCircleSolutionCommentsViewController {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleSolutionAllCommentsViewController";
  static constexpr const char* kPlaceholder = "评论此方案";

  std::weak_ptr<VQFriendCircleSolutionAllCommentsViewControllerDelegate> delegate;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;

 protected:
  size_t commentSection() const override { return 0; }
  unsigned barType() const override { return 0; }
  std::string restingPlaceholder() const override { return kPlaceholder; }
  void configureBar(VQInputTextView& bar) override;
  void commentAccepted(const Comment& comment) override;
  void pageOfCommentsFailed() override;
  void pageOfCommentsAnswered() override;
  // No comments leave the footer idle (its next load-more asks for the first page again); a failed
  // page with none held leaves it to the failed-to-load placeholder.
  PagedFeed::Options commentPaging() const override {
    return {.pageSize = static_cast<int>(kCommentPageSize),
            .emptyPage = PagedFeed::EmptyPage::AsksAgain,
            .offersRetry = true,
            .waitsWhenEmptyFails = true};
  }

 private:
  // The next page (the first, or the one that failed), with the loading indicator while nothing is
  // held; the footer's action and the failed-to-load placeholder ask through it.
  void requestList();
};
