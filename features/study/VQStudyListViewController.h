#pragma once
// The paged list of one study category, a page of a category home. The three lists (materials,
// videos, study office) share the paging: 20 a page by "page_index", pull-to-refresh from page 1,
// load-more after a full page; they differ in their rows and in the screen a row opens. The home
// sets `model` (and the title); the first page loads with the view.
#include <memory>

#include "features/study/VQStudyModels.h"
#include "widgets/VQPagedListViewController.h"

class VQStudyListViewController : public VQPagedListViewController {
 public:
  static constexpr const char* kStoryboard = "Study";

  VQStudyCategoryModel model;
  // The page's position in its home (set by the home; the list does not read it).
  long index = 0;

  void viewDidLoad() override;

  size_t rowCount() const override = 0;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return rowCount(); }
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override {
    return 100;
  }
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  VQStudyListViewController() : VQPagedListViewController(Paging::PageIndex) {}

  virtual void registerCells(ui::TableView& tableView) = 0;
  virtual void openRow(size_t row) = 0;

  void addToken(base::Value& parameters) const override;
  std::string requestPath() const override { return model.ca.value_or(""); }
  bool addParameters(base::Value& parameters) const override;
  void prepareTable(ui::TableView& table) override;
  // A refusal shows its "msg".
  void sayRefusal(const base::Value& reply) override;
  // The empty placeholder does not ask again when tapped.
  void showEmpty() override;
};

// Materials: a row opens the material page, whose reading time comes back into the row.
class VQStudyDataListViewController : public VQStudyListViewController {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyDataListViewController";

  size_t rowCount() const override { return listArray_.size(); }
  const std::vector<VQStudyDataCellModel>& listArray() const { return listArray_; }
  // What the material page reports: the minutes read are added to the row's study time.
  void addStudyMinutes(long minutes, size_t row);

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

 protected:
  void registerCells(ui::TableView& tableView) override;
  void removeAllRows() override { listArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  void openRow(size_t row) override;

  std::vector<VQStudyDataCellModel> listArray_;
};

// Study-office items: rows like the materials', opening a plain page.
class VQStudyOfficeListViewController : public VQStudyDataListViewController {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyOfficeListViewController";

 protected:
  void openRow(size_t row) override;
};

class VQStudyVideoListViewController : public VQStudyListViewController {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr const char* kIdentifier = "VQStudyVideoListViewController";

  size_t rowCount() const override { return listArray_.size(); }
  const std::vector<VQStudyVideoCellModel>& listArray() const { return listArray_; }

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;

 protected:
  void registerCells(ui::TableView& tableView) override;
  void removeAllRows() override { listArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  void openRow(size_t row) override;

 private:
  std::vector<VQStudyVideoCellModel> listArray_;
};
