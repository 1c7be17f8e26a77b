#pragma once
// The paged list of one study category, a page of a category home. The three lists (materials,
// videos, study office) share the paging: 20 a page by "page_index", pull-to-refresh from page 1,
// load-more after a full page; they differ in their rows and in the screen a row opens. The home
// sets `model` (and the title); the first page loads with the view.
#include <memory>

#include "core/ui/VQBaseViewController.h"
#include "features/study/VQStudyModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"

class VQRefreshHeaderView;
class VQRefreshFooterView;

class VQStudyListViewController : public VQBaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Study";
  static constexpr int kPageSize = 20;

  VQStudyCategoryModel model;
  // The page's position in its home (set by the home; the list does not read it).
  long index = 0;

  void viewDidLoad() override;
  void refresh();
  void loadMore();
  void requestList();

  virtual size_t rowCount() const = 0;
  int pageIndex() const { return pageIndex_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<VQRefreshHeaderView>& refreshHeader() const { return refreshHeader_; }
  const std::shared_ptr<VQRefreshFooterView>& refreshFooter() const { return refreshFooter_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return rowCount(); }
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override {
    return 100;
  }
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  virtual void registerCells(ui::TableView& tableView) = 0;
  virtual void clearRows() = 0;
  // Appends the rows of a page's "data"; answers how many it held.
  virtual size_t appendRows(const base::Value& data) = 0;
  virtual void openRow(size_t row) = 0;

 private:
  void handleReply(int requestedPage, const base::Value& reply);
  void handleFailure(const base::Error& error);

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<VQRefreshHeaderView> refreshHeader_;
  std::shared_ptr<VQRefreshFooterView> refreshFooter_;
  int pageIndex_ = 1;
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
  void clearRows() override { listArray_.clear(); }
  size_t appendRows(const base::Value& data) override;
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
  void clearRows() override { listArray_.clear(); }
  size_t appendRows(const base::Value& data) override;
  void openRow(size_t row) override;

 private:
  std::vector<VQStudyVideoCellModel> listArray_;
};
