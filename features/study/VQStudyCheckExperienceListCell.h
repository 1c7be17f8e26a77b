#pragma once
// One experience row: avatar, name with the role badge, time, the text (folded to three rows from
// six rows on, with "展开"/"收起") and the quote of the experience it answers. Heights are computed
// once per model (configCellData) and stored on it, so drawing measures nothing.
#include <memory>

#include "features/study/VQStudyModels.h"
#include "platform/ui/TableViewCell.h"
#include "core/ui/VQRoleBadge.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQRichTextLabel;

class VQStudyCheckExperienceListCellDelegate {
 public:
  virtual ~VQStudyCheckExperienceListCellDelegate() = default;
  virtual void handleShowMoreContentButtonClick(long row) {}
};

class VQStudyCheckExperienceListCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQStudyCheckExperienceListCell";
  static constexpr size_t kFoldFromRows = 6;
  static constexpr size_t kFoldedRows = 3;

  VQStudyCheckExperienceListCell();

  static void configCellData(VQStudyCheckExperienceListModel& model);

  VQStudyCheckExperienceListModel dataModel;
  std::weak_ptr<VQStudyCheckExperienceListCellDelegate> delegate;
  void refreshView();
  void showMoreButtonClick();

  std::shared_ptr<ui::ImageView> avatarView;
  std::shared_ptr<VQRoleBadge::View> badgeView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> dateLabel;
  std::shared_ptr<VQRichTextLabel> contentLabel;
  std::shared_ptr<ui::Button> showMoreButton;
  std::shared_ptr<ui::Label> quoteLabel;

 private:
  bool foldActionAdded_ = false;
};
