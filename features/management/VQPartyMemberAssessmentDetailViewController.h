#pragma once
// One applicant's form ("VQPartyMemberAssessmentDetailViewController" of the storyboard "Manager"):
// name, phone and branch, and the three choices a pass needs (member type, administrative rank level,
// leading cadre), each picked with the typed picker. Pass sends the choices, refuse the refusal; one
// audit at a time. A successful audit calls `operationResultBlock` and goes back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQSelectedItemModel.h"
#include "features/management/VQPartyMemberAssessmentModels.h"
#include "platform/ui/TableView.h"

namespace ui {
class Button;
}

class VQPartyMemberAssessmentDetailViewController : public VQBaseViewController,
                                                    public ui::TableViewDataSource,
                                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQPartyMemberAssessmentDetailViewController";
  static constexpr const char* kDetailPath = "Managemember/Detail";
  static constexpr const char* kChoicesPath = "Managemember/MemberType";
  static constexpr const char* kAuditPath = "Managemember/Audit";
  static constexpr double kButtonBarHeight = 50;
  enum Row : size_t { kName, kPhone, kBranch, kMemberType, kRankLevel, kLeadingCadre, kRowCount };

  std::string staffId;
  std::function<void()> operationResultBlock;

  VQPartyMemberAssessmentDetailModel dataModel;
  VQPartyMemberAssessmentUploadModel uploadModel;
  std::vector<VQSelectedItemModel> partyMemberTypeArray;
  std::vector<VQSelectedItemModel> administrativeRankLevelArray;
  std::vector<VQSelectedItemModel> isLeadingCadreArray;

  bool isUploading() const { return isUploading_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::Button>& passButton() const { return passButton_; }
  const std::shared_ptr<ui::Button>& refuseButton() const { return refuseButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;

  // Makes choice `index` of row `row`'s list the current one; an index outside the list changes nothing.
  void changeCellDetailTextWithSelectType(size_t row, int64_t index);
  // "1" pass, "2" refuse.
  void staffOperation(const std::string& operation);

  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  void requestDetail();
  void requestChoices();
  const std::vector<VQSelectedItemModel>* choicesFor(size_t row) const;
  std::string valueFor(size_t row) const;

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::Button> refuseButton_;
  std::shared_ptr<ui::Button> passButton_;
  bool isUploading_ = false;
  // The busy overlay is up for a request of this form.
  bool busy_ = false;
};
