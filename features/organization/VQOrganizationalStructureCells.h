#pragma once
// The rows of the organisation structure: the organisation (name, and members for a final node),
// the horizontal strip of its leaders, a subordinate organisation and a member. Each is registered
// under its class name, which is also its nib's name.
#include <memory>
#include <vector>

#include "features/organization/VQOrganizationalStructureModels.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQOrganizationalStructureInfoTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureInfoTableViewCell";
  static double cellHeight() { return 70; }
  VQOrganizationalStructureInfoTableViewCell();

  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> membersLabel;
  double nameLabelTop = 25;
  std::shared_ptr<ui::ImageView> nextIcon;

  void awakeFromNib() override;
  // With the flag on the member count shows under the name and the disclosure icon appears.
  void configCellWithModel(const VQOrganizationalStructureInfoModel& model, bool isFinalNode);
  void layoutSubviews() override;
};

// One leader in the strip: the name over the post.
class VQOrganizationalStructureMembeItemCollectionViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureMembeItemCollectionViewCell";
  VQOrganizationalStructureMembeItemCollectionViewCell();

  // As wide as the wider of the name (system 15) and the post (system 12, plus 10; 0 without a
  // post), each rounded up; 70 high.
  static gfx::Size cellSizeWithModel(const VQOrganizationalStructureLeaderModel& model);

  std::shared_ptr<ui::Label> usernameLabel;
  std::shared_ptr<ui::Label> positoinLabel;
  double positoinLabelWidth = 0;

  void configureCellWithModel(const VQOrganizationalStructureLeaderModel& model);
  void layoutSubviews() override;
};

class VQOrganizationalStructureMemberTableViewCell : public ui::TableViewCell,
                                                     public ui::CollectionViewDataSource,
                                                     public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureMemberTableViewCell";
  static double cellHeight() { return 122; }
  VQOrganizationalStructureMemberTableViewCell();

  std::shared_ptr<ui::CollectionView> collectionView;
  std::vector<VQOrganizationalStructureLeaderModel> membersArray;

  void awakeFromNib() override;
  // Shows the organisation's leaders.
  void configCellWithModel(const VQOrganizationalStructureInfoModel& model);
  void layoutSubviews() override;

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
  std::optional<gfx::Size> sizeForItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;
  std::optional<gfx::EdgeInsets> insetForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<double> minimumLineSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override;
  std::optional<double> minimumInteritemSpacingForSectionAtIndex(ui::CollectionView& view, size_t section) override;
};

class VQOrganizationalStructureTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureTableViewCell";
  static double cellHeight() { return 50; }
  VQOrganizationalStructureTableViewCell();

  std::shared_ptr<ui::Label> titleLabel;

  void awakeFromNib() override;
  // The name, on white for an even index and on light grey for an odd one.
  void configCellWithModel(const VQOrganizationalStructureSubprojectModel& model);
  void layoutSubviews() override;
};

class VQOrganizationalStructureUserTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureUserTableViewCell";
  static double cellHeight() { return 50; }
  VQOrganizationalStructureUserTableViewCell();

  std::shared_ptr<ui::Label> usernameLabel;

  void awakeFromNib() override;
  // The summary row (index -1) reads "全部党员" in bold.
  void configureCellWithModel(const VQOrganizationalStructureMemberModel& model);
  void layoutSubviews() override;
};

// Registers the nibs of the rows above (once is enough; again is harmless).
void registerOrganizationalStructureNibs();
