#pragma once
// "草稿箱": the user's saved activity drafts, paged by "page_index". A swipe to the left offers "删除",
// which asks first and deletes the draft on the server; a tap reopens the draft in the form it came
// from (type 1 the branch form, 2 the department form), which reports a publish (the draft then
// leaves the box, silently) or a new save (the row takes the new title, cover and date).
//
// Every reply and form report names its draft by id. A row's position is only where it stood when
// asked: a refresh in the meantime puts other drafts there, and a position would then delete or
// change the wrong one.
#include <optional>
#include <string>
#include <vector>

#include "features/shared/VQNewsCellModel.h"
#include "features/personal/VQMyPagedListViewController.h"

class VQDraftsViewController : public VQMyPagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQDraftsViewController";
  static constexpr const char* kListPath = "Activitybox/List";
  static constexpr const char* kDeletePath = "Activitybox/DelActBox";
  static constexpr const char* kDeleteButtonTitle = "删除";
  static constexpr const char* kConfirmTitle = "确定删除此条草稿信息 ? ";
  static constexpr double kDeleteButtonWidth = 70;

  VQDraftsViewController() : VQMyPagedListViewController(Paging::PageIndex, Refusal::FailedToLoad) {}

  void viewDidLoad() override;

  const std::vector<VQNewsCellModel>& dataArray() const { return dataArray_; }
  // The draft whose row shows its "删除" button, none when no row does.
  const std::optional<std::string>& editingDraftID() const { return editingDraftID_; }

  // Shows the "删除" button of the draft's row (what a swipe to the left does); none hides it.
  void setEditingDraft(std::optional<std::string> draftID);
  // The confirmation, then the deletion of the draft.
  void commitDelete(const std::string& draftID);
  // Deletes the draft on the server, then its row (if the list still holds it).
  void deleteDraftRequest(const std::string& draftID, bool showProgressHUD);

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  std::string requestPath() const override { return kListPath; }
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override;
  size_t appendPage(const base::Value& data) override;
  std::string lastRowID() const override { return {}; }

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::optional<size_t> rowOf(const std::string& draftID) const;
  void openDraft(const VQNewsCellModel& row, size_t index);
  void removeDraftRow(const std::string& draftID);
  void updateDraftRow(const std::string& draftID, const std::string& title, const std::string& cover,
                      const std::string& date);
  void decorate(ui::TableViewCell& cell, const std::string& draftID);

  std::vector<VQNewsCellModel> dataArray_;
  std::optional<std::string> editingDraftID_;
};
