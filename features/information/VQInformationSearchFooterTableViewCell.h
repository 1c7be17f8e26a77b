#pragma once
// A section's "more" row in the search results: its text in the body font; a tap opens the section's list.
// Loaded from the nib of the same name, which is also its reuse identifier.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class VQInformationSearchFooterTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQInformationSearchFooterTableViewCell";

  VQInformationSearchFooterTableViewCell();

  static void registerNib();
  static double cellHeight() { return 50; }

  std::shared_ptr<ui::Label> titleLabel;

  void configureCellWithTitle(const std::string& title);
  void layoutSubviews() override;
};
