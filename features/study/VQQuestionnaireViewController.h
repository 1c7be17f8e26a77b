#pragma once
// The questionnaires offered to the user ("VQQuestionnaireViewController" of the storyboard
// "Interaction", opened by the interaction hub's module 1010): title, unit, joined flag,
// participants and days left, 20 a page until a page comes back empty. A tap opens the
// questionnaire's page; when the page reports "finished" the row counts the user in.
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/study/VQStudyModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQQuestionnaireViewController : public VQBaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kQuestionnaireList.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kQuestionnaireList.identifier;
  static constexpr int kPageSize = 20;

  void viewDidLoad() override;
  void refresh();
  void loadMore();
  void requestList();

  const std::vector<VQQuestionnaireCellModel>& listArray() const { return listArray_; }
  int pageIndex() const { return pageIndex_; }
  bool hasEnded() const { return ended_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return refreshFooter_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return listArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void handleReply(int requestedPage, const base::Value& reply);
  void handleFailure(const base::Error& error);
  void markJoined(const std::string& qID);

  std::vector<VQQuestionnaireCellModel> listArray_;
  int pageIndex_ = 1;
  bool ended_ = false;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshHeaderView> refreshHeader_;
  std::shared_ptr<VQRefreshFooterView> refreshFooter_;
};
