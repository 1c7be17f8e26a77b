#pragma once
// A search result row: the title with the search's keyword marked, and the date under it. Loaded from
// the nib of the same name, which is also its reuse identifier.
#include <memory>
#include <string>

#include "features/information/VQInformationSearchSectionModel.h"
#include "platform/ui/TableViewCell.h"

class VQKeywordHighlightLabel;

class VQInformationSearchCellTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQInformationSearchCellTableViewCell";
  static constexpr double kMargin = 15;
  static constexpr double kTopInset = 12;
  static constexpr double kTitleDateGap = 10;
  static constexpr double kBottomInset = 12;
  static constexpr double kMinimumTitleHeight = 36;
  static constexpr double kMaximumDateHeight = 23;

  VQInformationSearchCellTableViewCell();

  // Registers the nib under the cell's name.
  static void registerNib();

  std::shared_ptr<VQKeywordHighlightLabel> titleLabel;
  std::shared_ptr<ui::Label> dateLabel;

  void awakeFromNib() override;
  // The text first: the keyword marks the text the title shows.
  void configureCellWithModel(const VQInformationSearchSectionModel& model, const std::string& keyword);
  // max(title height rounded up, 36) + 12 + 10 + date height rounded up + 12, in the screen width less 30.
  static double cellHeightWithModel(const VQInformationSearchSectionModel& model);

  void layoutSubviews() override;

 private:
  double titleHeight_ = kMinimumTitleHeight;
};
