/*
 * Declares the answering screen's controller, which serves as both data source and delegate of its
 * table and holds the state that its request callbacks and table methods share. The accessors
 * expose that state read-only. selectedIndex_ chooses the visible panel. feed_ owns the paging of
 * the practice list and is built with PageIndex paging, kPageSize rows, the AsksAgain empty-page
 * rule and no retry offer. statisticsReplies_ lets each statistics request retire the replies of
 * the requests before it.
 */
#pragma once
// Answering ("VQAnswerViewController" of the storyboard "Study"): tab 0 the user's statistics and the
// button that starts today's quiz (enabled while today's quizzes are below the daily limit), tab 1
// the practice papers, 20 a page. Both are answered on the quiz page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "features/study/VQStudyModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "widgets/PagedFeed.h"

namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

class VQAnswerViewController : public VQBaseViewController,
                               public VQStudyHomeProperties,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQAnswerViewController";
  // This must match the "page_size" that the list request sends.
  static constexpr int kPageSize = 20;
  static constexpr int kTabContainerTag = 10086;
  // Tabs are tagged 100 and 101; a tag minus this value gives selectedIndex_.
  static constexpr int kFirstTabTag = 100;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void beginAnswer();
  void changeSelectedIndex(ui::Button& tab);
  void leftViewClick();
  void rightViewClick();
  // The quiz page for a practice paper, or today's quiz without an id.
  void toAnswerDetailWithAID(const std::optional<std::string>& aID);
  void requestMyAnswerInfo();
  void requestForQuestionList();

  // "12%" → "12"; a text without the sign stays as sent.
  static std::string accuracyText(const std::string& percent);

  long selectedIndex() const { return selectedIndex_; }
  const std::optional<VQAnswerInfoModel>& myInfo() const { return myInfo_; }
  const std::vector<VQAnswerCellModel>& listArray() const { return listArray_; }
  bool isEmptyData() const { return isEmptyData_; }
  // This is the index the feed will ask for next, not the last one loaded.
  int pageIndex() const { return feed_->next().index; }
  const std::shared_ptr<PagedFeed>& feed() const { return feed_; }
  const std::shared_ptr<ui::Button>& answerButton() const { return answerButton_; }
  const std::shared_ptr<ui::Label>& totleLabel() const { return totleLabel_; }
  const std::shared_ptr<ui::Label>& accuracyLabel() const { return accuracyLabel_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

  // Every section reports the number of loaded papers.
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return listArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void buildTabs();
  void buildStatistics();
  void showFailedToLoad();
  void requestQuestionPage(const PagedFeed::Page& page);
  void pageFailed(const PagedFeed::Page& page, const base::Error& error);

  // 0 shows the statistics panel, 1 the practice list.
  long selectedIndex_ = 0;
  // Empty until the first successful statistics reply. Whether it is set decides if a later
  // failure shows a HUD or the placeholder.
  std::optional<VQAnswerInfoModel> myInfo_;
  std::vector<VQAnswerCellModel> listArray_;
  std::shared_ptr<PagedFeed> feed_ =
      PagedFeed::make({.paging = PagedFeed::Paging::PageIndex,
                       .pageSize = kPageSize,
                       .emptyPage = PagedFeed::EmptyPage::AsksAgain,
                       .offersRetry = false});
  // True only when the practice list came back empty. It keeps tab changes from requesting the
  // list again and turns the footer into the no-result view.
  bool isEmptyData_ = false;
  std::shared_ptr<ui::View> tabContainer_;
  std::shared_ptr<ui::Button> buttonOne_;
  std::shared_ptr<ui::Button> buttonTwo_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> totleLabel_;
  std::shared_ptr<ui::Label> accuracyLabel_;
  std::shared_ptr<ui::Button> answerButton_;
  std::shared_ptr<ui::TableView> tableView_;
  // The statistics' own replies, apart from the practice list's.
  base::ReplyScope statisticsReplies_;
};
