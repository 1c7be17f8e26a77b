#pragma once
// One attachment row (nib and reuse identifier "VQFileDownloadTableViewCell"): the file type's icon,
// name and size, and the round download button whose face is a VQFileDownloadProgressView.
#include <cstdint>
#include <memory>

#include "features/shared/VQFileDownloadTableViewCellModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class TableView;
}  // namespace ui
class VQFileDownloadProgressView;

class VQFileDownloadTableViewCellDelegate {
 public:
  virtual ~VQFileDownloadTableViewCellDelegate() = default;
  virtual void handleDownloadBtnClick(int64_t index) {}
};

class VQFileDownloadTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kNibName = "VQFileDownloadTableViewCell";

  VQFileDownloadTableViewCell();
  static void registerNib();
  static double cellHeight() { return 45; }

  // Outlets.
  std::shared_ptr<ui::ImageView> fileImageView;
  std::shared_ptr<ui::Label> fileNameLabel;
  std::shared_ptr<ui::Label> fileSizeLabel;
  std::shared_ptr<VQFileDownloadProgressView> progressView;
  std::shared_ptr<ui::Button> downloadButton;

  std::shared_ptr<VQFileDownloadTableViewCellModel> dataModel;
  std::weak_ptr<VQFileDownloadTableViewCellDelegate> delegate;
  std::weak_ptr<ui::TableView> externalTableView;  // set by the list; nothing reads it

  void refreshView();
  void changeWithProgress(double progress);
  void makeNormalStatus();
  void makePauseStatus();
  void makeDownloadingStatus();
  void makeFinishStatus();
  void downloadBtnClick(ui::Control& sender);

  void awakeFromNib() override;
  void layoutSubviews() override;
};
