#pragma once
// The rows the two activity forms share: the eight photo tiles, the video button and the tag row.
// They only show state and report taps; staging and uploading are the forms' work.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/net/VQUploadFileModel.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace ui

using VQStagedPhotos = std::vector<std::shared_ptr<VQUploadFileModel>>;
// The pictures of the staged files, by tile (none where no file is staged): decoded once when the
// photo is staged and kept by the form, so the grid never reads its files again.
using VQStagedPhotoTiles = std::array<gfx::ImagePtr, 8>;

// Eight tiles in a grid (the container has tag 20). A tile shows its staged photo when there is one,
// else the draft photo's address, else the add picture; an uploaded tile is dimmed and takes no tap.
class VQPartyActivityIssueUpLoadImageTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "ImagesCell";
  static constexpr int kTiles = 8;
  static constexpr int kCollectionTag = 20;
  static constexpr double kHeight = 161;
  static constexpr double kTileSide = 64;

  VQPartyActivityIssueUpLoadImageTableViewCell();

  void upLoadImageBlockMethod(std::function<void(int64_t)> block);
  void setIssueImagesArray(VQStagedPhotos photos) { issueImagesArray_ = std::move(photos); }
  void setIssueUploadImagesArray(VQStagedPhotos photos) { issueUploadImagesArray_ = std::move(photos); }
  void setStagedPictures(const VQStagedPhotoTiles& pictures) { stagedPictures_ = pictures; }
  void refreshCell();

  std::shared_ptr<ui::View> myCollectionView() const { return collection_; }
  std::shared_ptr<ui::ImageView> tileImage(int tile) const { return images_.at(size_t(tile)); }
  std::shared_ptr<ui::Button> tileButton(int tile) const { return buttons_.at(size_t(tile)); }

  void layoutSubviews() override;

 private:
  std::function<void(int64_t)> upLoadImage_;
  bool tilesWired_ = false;
  VQStagedPhotos issueImagesArray_;
  VQStagedPhotos issueUploadImagesArray_;
  VQStagedPhotoTiles stagedPictures_;
  std::shared_ptr<ui::View> collection_;
  std::vector<std::shared_ptr<ui::ImageView>> images_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
};

class VQPartyActivityIssueUpLoadMovieTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VideoCell";
  static constexpr double kHeight = 250;
  static constexpr const char* kPrompt = "为了保证传输效果\n视频时长请尽量控制在10分钟以内";

  VQPartyActivityIssueUpLoadMovieTableViewCell();

  void upLoadMovieBlockMethod(std::function<void()> block);
  void addMovieBtnClick();

  // The button's picture: the video's thumbnail, a thumbnail by its address, the add picture, or
  // nothing (after a failed export).
  void showThumb(gfx::ImagePtr thumb);
  void showThumbAddress(const std::string& address);
  void showAddPicture();
  // While the video is exported the button is disabled under a turning spinner.
  void setExporting(bool exporting);
  // Once the video is on the server the button is dimmed and the row takes no touches.
  void setLocked(bool locked);

  std::shared_ptr<ui::Button> addMovieBtn;
  std::shared_ptr<ui::ImageView> thumbView;
  std::shared_ptr<ui::Label> promptLabel;
  std::shared_ptr<ui::ActivityIndicatorView> spinner;

  void layoutSubviews() override;

 private:
  std::function<void()> upLoadMovie_;
  bool buttonWired_ = false;
};

class VQPartyActivityIssueTagTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQPartyActivityIssueTagTableViewCell";
  static constexpr const char* kCaption = "两学一做";
  static constexpr double kHeight = 50;

  VQPartyActivityIssueTagTableViewCell();
  void setSelectStatusImageWithType(bool selected);

  std::shared_ptr<ui::ImageView> selectStatusImageView;

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> caption_;
};
