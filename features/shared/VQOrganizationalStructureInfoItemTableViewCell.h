#pragma once
// A row of one text in the secondary colour, as many lines as it needs ("VQOrganizationalStructure
// InfoItemTableViewCell", nib and reuse identifier). The branch facts and the leader attendance use
// it with its height rule.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

class VQOrganizationalStructureInfoItemTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureInfoItemTableViewCell";

  VQOrganizationalStructureInfoItemTableViewCell();
  static void registerNib();

  // The text's height in the describe font at the screen width less 30, rounded up, plus 10; the
  // empty text is measured as one character, so an empty row keeps one line's height.
  static double getCellHeight(const std::string& text);

  std::shared_ptr<ui::Label> contentLabel;

  void awakeFromNib() override;
  void refreshView(const std::string& text);
  void layoutSubviews() override;
};
