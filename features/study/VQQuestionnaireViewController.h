#pragma once
// The questionnaires offered to the user ("VQQuestionnaireViewController" of the storyboard
// "Interaction", opened by the interaction hub's module 1010): title, unit, joined flag,
// participants and days left, 20 a page by "page_index" until a page comes back empty. A tap opens
// the questionnaire's page; when the page reports "finished" the row counts the user in.
#include <memory>
#include <vector>

#include "core/ui/VQScreenNames.h"
#include "features/study/VQStudyModels.h"
#include "widgets/VQPagedListViewController.h"

class VQQuestionnaireViewController : public VQPagedListViewController {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kQuestionnaireList.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kQuestionnaireList.identifier;

  VQQuestionnaireViewController() : VQPagedListViewController(Paging::PageIndex) {}

  void viewDidLoad() override;

  const std::vector<VQQuestionnaireCellModel>& listArray() const { return listArray_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return listArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  // The token is always sent (empty when signed out).
  void addToken(base::Value& parameters) const override;
  std::string requestPath() const override { return "paper/mySurveyList"; }
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return listArray_.size(); }
  void removeAllRows() override {
    listArray_.clear();
    ++listGeneration_;
  }
  size_t appendPage(const base::Value& data) override;
  // Only an empty page ends the list: a short one is followed by the next.
  bool isLastPage(size_t arrived) const override { return arrived == 0; }
  // A refusal shows its "msg".
  void sayRefusal(const base::Value& reply) override;

 private:
  // The tapped row's model counts the user in while it lives: emptying the list for its first page
  // ends it, and a "finished" after that changes no row of the new list.
  void markJoined(size_t row, uint64_t generation);

  std::vector<VQQuestionnaireCellModel> listArray_;
  uint64_t listGeneration_ = 0;  // one more each time the list is emptied
};
