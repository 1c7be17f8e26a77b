#pragma once
// The rankings' row and the header with the user's own place.
#include <memory>
#include <string>

#include "features/management/VQPartyBuildingDataModels.h"
#include "platform/gfx/Color.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// Place, name, unit and score; the first three places are coloured badges.
class VQPartyBuildingDataTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQPartyBuildingDataTableViewCell";
  static constexpr double kBadgeWidth = 22;
  static constexpr double kPlainIndexWidth = 100;
  static double cellHeight() { return 70; }
  // The badge colour of a place, none for a place without one.
  static std::optional<gfx::Color> badgeColor(int64_t rank);

  VQPartyBuildingDataTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = kIdentifier);

  std::shared_ptr<ui::Label> indexLabel;
  double indexLabelWidth = kPlainIndexWidth;
  std::shared_ptr<ui::Label> usernameLabel;
  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::Label> dataLabel;
  double dataLabelWidth = 0;
  VQPartyBuildingDataCellModel model;

  void configureCellWithModel(const VQPartyBuildingDataCellModel& row);
  void layoutSubviews() override;
};

class VQPartyBuildingDataPersonScoreHeaderView : public ui::View {
 public:
  static double viewHeight() { return 175; }
  static std::shared_ptr<VQPartyBuildingDataPersonScoreHeaderView> getInstance();

  std::shared_ptr<ui::Label> usernameLabel;
  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::Label> rankingLabel;
  std::shared_ptr<ui::ImageView> nullIcon;
  std::shared_ptr<ui::Label> dataTitleLabel;
  std::shared_ptr<ui::Label> dataLabel;
  std::shared_ptr<ui::Label> dataUnitLabel;

  void configureHeaderViewWithModel(const VQPartyBuildingDataPersonScoreModel& score);

 private:
  void initPeroperty();
};
