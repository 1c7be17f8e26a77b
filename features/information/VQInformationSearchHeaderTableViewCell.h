#pragma once
// A section's title row in the search results: bold, on the page background.
// Loaded from the nib of the same name, which is also its reuse identifier.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class VQInformationSearchHeaderTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQInformationSearchHeaderTableViewCell";

  VQInformationSearchHeaderTableViewCell();

  static void registerNib();
  static double cellHeight() { return 50; }

  std::shared_ptr<ui::Label> titleLabel;

  void configureCellWithTitle(const std::string& title);
  void layoutSubviews() override;
};
