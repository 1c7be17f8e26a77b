#pragma once
// The table header of a mutual-help question (nib "VQMutuallyDetailHeaderView"): the asker's avatar,
// role badge and name, the time, the solved state, the title and the text, which folds to three
// lines once it runs to six or more. configHeaderData works out every height first, so the screen
// can size the header before the view lays out.
#include <memory>

#include "features/interaction/VQMutuallyDetailHeaderViewModel.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/View.h"
#include "core/ui/VQRoleBadge.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;

class VQMutuallyDetailHeaderViewDelegate {
 public:
  virtual ~VQMutuallyDetailHeaderViewDelegate() = default;
  virtual void handleHeaderShowMoreContentButtonClick() {}
};

class VQMutuallyDetailHeaderView : public ui::View {
 public:
  static constexpr const char* kNibName = "VQMutuallyDetailHeaderView";
  static constexpr size_t kFoldRowLimit = 6;
  static constexpr size_t kFoldedRows = 3;

  VQMutuallyDetailHeaderView();
  static void registerNib();
  static std::shared_ptr<VQMutuallyDetailHeaderView> getInstance();
  static void configHeaderData(VQMutuallyDetailHeaderViewModel& model);

  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<VQRoleBadge::View> typeImageView;
  std::shared_ptr<ui::Label> nameLabel, dateLabel, solutionStatusLabel, titleLabel;
  std::shared_ptr<VQRichTextLabel> contentLabel;
  std::shared_ptr<ui::Button> showMoreButton;
  double nameLabelHeightConstraint = 0, dateLabelHeightConstraint = 0, titleLabelHeightConstraint = 0;
  double contentHeightConstraint = 0, showMoreButtonHeightConstraint = 0;

  std::shared_ptr<VQMutuallyDetailHeaderViewModel> dataModel;
  std::weak_ptr<VQMutuallyDetailHeaderViewDelegate> delegate;

  void initPeroperty();
  void refreshView();
  void showMoreButtonClick();
  void avatarClick();
  void nameClick();

 private:
  void layOutOutlets();
};
