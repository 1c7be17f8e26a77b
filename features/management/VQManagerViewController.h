#pragma once
// The management hub, the fourth tab ("VQManagerViewController" of the storyboard "Manager"): a grid
// of the tools the server grants the officer, loaded again each time the tab comes on screen. A tool
// opens its screen by its code; the notices' unread count (the first code-1011 tool) is the tab's badge.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/management/VQManagerHomeCellModel.h"
#include "platform/ui/CollectionView.h"

class VQManagerViewController : public VQBaseViewController,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kManagerTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kManagerTab.identifier;
  static constexpr const char* kPath = "App/Manage";
  static constexpr const char* kHeaderIdentifier = "HeaderView";
  // The tab whose badge the notices' unread count is.
  static constexpr int kTabIndex = 3;
  static constexpr const char* kBranchDetailPath = "Structure/BranchDetailInfo";
  static void registerScreen();

  std::shared_ptr<ui::CollectionView> collectionView;
  std::vector<VQManagerHomeCellModel> listArray;
  // The header picture's address (the reply's "banner"); the header stays closed while empty.
  std::string backgroundImageStr;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void configureCollectionView();
  void updateTabbarBadge();
  // Opens the tool's screen; a code nothing answers to opens nothing.
  void openTool(const VQManagerHomeCellModel& item);

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override { return listArray.size(); }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForSupplementaryElement(ui::CollectionView& view, const std::string& kind,
                                                        const ui::IndexPath& indexPath) override;
  std::optional<gfx::Size> sizeForItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
  std::optional<gfx::EdgeInsets> insetForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<double> minimumLineSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<double> minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<gfx::Size> referenceSizeForHeaderInSection(ui::CollectionView& view, size_t section) override;
  std::optional<gfx::Size> referenceSizeForFooterInSection(ui::CollectionView& view, size_t section) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;

 private:
  // The tools and their badges (each time the hub shows, and the retry of the placeholder).
  void loadData();
  void showFailedToLoad();
};
