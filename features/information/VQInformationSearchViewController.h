#pragma once
// The information tab's search ("VQInformationSearchViewController" of the storyboard "Information"):
// a search bar, a panel of hot entries from the server, and after the return key one flat table of
// results under section headers, each section optionally closed by a "more" row. Nothing is kept
// between searches; each one is a fresh request.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/WeakSelf.h"
#include "features/shared/VQInformationSearchBar.h"
#include "features/information/VQInformationSearchSectionModel.h"
#include "platform/ui/TableView.h"

class VQInformationSearchBGView;

class VQInformationSearchViewController : public VQBaseViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          public VQInformationSearchBarDelegate {
 public:
  static constexpr const char* kStoryboard = "Information";
  static constexpr const char* kIdentifier = "VQInformationSearchViewController";
  static constexpr const char* kNoResultText = "您查找的内容不存在";
  static constexpr const char* kNoResultImage = "information_search_icon_无结果";

  // The view hierarchy holds these.
  std::weak_ptr<VQInformationSearchBar> searchBar;
  std::weak_ptr<ui::TableView> tableView;
  std::weak_ptr<VQInformationSearchBGView> backgroundView;

  std::vector<VQInformationSearchSectionModel> searchResultArray;
  // The trimmed text of the bar as it stood before its latest edit.
  std::string keyword;
  bool isEmptyData = false;
  // The panel steps aside for a search and comes back with an empty bar; a panel whose entries
  // arrive after a search starts out of the way too, so it never covers the results.
  bool panelHidden = false;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void requestBgViewData();
  void configBGViewWithData(const base::Value& entries);
  void configureTableView();
  void requestForSearchInformation();
  void showMoreNewsWithModel(const VQInformationSearchSectionModel& model);
  void toDetailViewWithModel(const VQInformationSearchSectionModel& model);

  // Search bar.
  bool searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range range,
                                        const std::string& replacement) override;
  void searchBarTextDidChange(VQInformationSearchBar& bar, const std::string& text) override;
  void searchBarCancelButtonClicked(VQInformationSearchBar& bar) override;

  // Table.
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::View> makeNoResultView(const gfx::Rect& bounds) const;
  void layoutContent();

  // The bar's colour behind the status bar, so that the bar reaches the top of the screen.
  std::shared_ptr<ui::View> statusBarBackground_;
  // The searches' answers: a new search keeps the earlier ones' rows out of the table.
  base::ReplyScope searchReplies_;
};
