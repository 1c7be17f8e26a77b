#pragma once
// The study tab's root ("VQStudyViewController" of the storyboard "Study"): the server's banner over
// a three-column grid of tiles, asked for again on every appearance and redrawn only when the answer
// differs. A tile's code decides what a tap opens: a category home, the answering screen or
// another application.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/CollectionView.h"

class VQStudyViewController : public VQBaseViewController,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kStudyTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kStudyTab.identifier;
  static constexpr const char* kHeaderIdentifier = "HeaderView";

  enum TileCode : int64_t {
    kMaterials = 1001,
    kVideos = 1002,
    kStudyOffice = 1003,
    kAnswering = 1004,
    kApplication = 1005,
    kOtherApplication = 1006,
  };

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void loadData();
  // What a tap on the tile does (also for tests and the console).
  void openTile(const VQStudyHomeCellModel& tile);

  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::vector<VQStudyHomeCellModel>& listArray() const { return listArray_; }
  const std::string& backgroundImageStr() const { return backgroundImageStr_; }
  // How often the grid was redrawn for a changed answer.
  int reloadCount() const { return reloadCount_; }

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForSupplementaryElement(ui::CollectionView& view, const std::string& kind,
                                                        const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
  std::optional<gfx::Size> sizeForItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
  std::optional<gfx::EdgeInsets> insetForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<double> minimumLineSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<double> minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<gfx::Size> referenceSizeForHeaderInSection(ui::CollectionView& view, size_t section) override;
  std::optional<gfx::Size> referenceSizeForFooterInSection(ui::CollectionView& view, size_t section) override;

 private:
  void handleReply(const base::Value& reply);
  void handleFailure(const base::Error& error);
  void showFailedToLoad();

  std::shared_ptr<ui::CollectionView> collectionView_;
  std::vector<VQStudyHomeCellModel> listArray_;
  bool hasList_ = false;
  std::string backgroundImageStr_;
  int reloadCount_ = 0;
};
