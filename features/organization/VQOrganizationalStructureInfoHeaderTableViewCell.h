#pragma once
// The head of a branch's facts: its name, its superior organisation and its contact, each label as
// tall as its text ("VQOrganizationalStructureInfoHeaderTableViewCell", nib and reuse identifier).
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
class LayoutConstraint;
}  // namespace ui

struct VQOrganizationalStructureInfoDetailModel;

class VQOrganizationalStructureInfoHeaderTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationalStructureInfoHeaderTableViewCell";

  VQOrganizationalStructureInfoHeaderTableViewCell();
  static void registerNib();

  // Measures the three labels at the screen width less 45 (rounded up), stores them and the total
  // 15 + name + 10 + superior + 10 + contact + 15 in the model, and answers the total.
  static double configCellModel(VQOrganizationalStructureInfoDetailModel& model);
  static std::string superUnitText(const VQOrganizationalStructureInfoDetailModel& model);
  static std::string telNumText(const VQOrganizationalStructureInfoDetailModel& model);

  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::Label> superUnitLabel;
  std::shared_ptr<ui::Label> telNumLabel;
  double branchLabelHeightConstraint = 0;
  double superUnitLabelHeightConstraint = 0;
  double telNumLabelHeightConstraint = 0;

  void awakeFromNib() override;
  void refreshCell(const VQOrganizationalStructureInfoDetailModel& model);
  void layoutSubviews() override;
};
