#pragma once
// The row of a comment thread (nib and reuse identifier "VQNewsDetailCommentTableViewCell"): avatar,
// role badge, name, time, like button, the comment text folded to 3 rows when it runs to 6 or more,
// and the quoted comment of a reply. configCellData measures everything once per model; refreshView
// only applies the cached values.
#include <memory>

#include "features/shared/VQNewsDetailCommentCellModel.h"
#include "features/shared/VQNewsDetailCommentTableViewCellDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "core/ui/VQRoleBadge.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui
class VQRichTextLabel;

class VQNewsDetailCommentTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQNewsDetailCommentTableViewCell";
  static constexpr int kFoldRowLimit = 6;   // texts of this many rows or more fold
  static constexpr int kFoldedRows = 3;     // rows shown while folded (and of a long quote)
  static constexpr int kQuoteFoldRows = 4;  // quotes of this many rows or more are cut

  VQNewsDetailCommentTableViewCell();
  static void registerNib();
  static const char* getCellId() { return kNibName; }
  static std::shared_ptr<VQNewsDetailCommentTableViewCell> getInstance();

  // Measures the row and stores the whole layout on the model. Nothing for no model.
  static void configCellData(const std::shared_ptr<VQNewsDetailCommentCellModel>& model);

  std::shared_ptr<VQNewsDetailCommentCellModel> dataModel;
  std::weak_ptr<VQNewsDetailCommentTableViewCellDelegate> delegate;

  void refreshView();
  void startLikeAnimation();
  void likeButtonClick();
  void showMoreButtonClick();
  void awakeFromNib() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<VQRoleBadge::View> typeImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> dateLabel;
  std::shared_ptr<ui::Button> likeNumButton;
  std::shared_ptr<VQRichTextLabel> contentLabel;
  std::shared_ptr<ui::Button> showMoreButton;
  std::shared_ptr<ui::View> toCommentBGView;
  std::shared_ptr<VQRichTextLabel> toCommentLabel;
  // The constraint values the row applies (the row lays its outlets out from them).
  double nameLabelHeightConstraint = 0;
  double dateLabelHeightConstraint = 0;
  double likeNumButtonWidthConstraint = 0;
  double contentHeightConstraint = 0;
  double showMoreButtonHeightConstraint = 0;
  double toCommentBGViewHeightConstraint = 0;
  static constexpr double toCommentAndShowMoreBtnSpaceHeightConstraint = 10;

 private:
  void buildOutlets();
  void layOutOutlets();
};
