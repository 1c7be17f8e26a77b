#pragma once
// A timeline post with pictures or a video: its first picture (or the video's, with the video
// mark), the picture count from two on, and the text beside it.
#include "features/interaction/VQFriendCircleTimeLineCell.h"

class VQFriendCircleTimeLineImageCell : public VQFriendCircleTimeLineCell {
 public:
  static constexpr const char* kCellId = "VQFriendCircleTimeLineImageCell";
  static constexpr double kPictureSize = 80;

  VQFriendCircleTimeLineImageCell();
  static std::string getCellId() { return kCellId; }
  static std::shared_ptr<VQFriendCircleTimeLineImageCell> getInstance();
  static void configCellModel(VQFriendCircleTimeLineTableViewCellModel& model);

  std::shared_ptr<ui::View> imageAndTextBgView;
  std::shared_ptr<ui::ImageView> postImageView;
  std::shared_ptr<ui::Label> postImageNumLabel;
  std::shared_ptr<ui::Label> passLabel;
  double passLabelLeftSpaceConstrint = 0;
  std::shared_ptr<ui::ImageView> videoIcon;

  void initPeroperty() override;
  void refreshView() override;
  void layoutSubviews() override;
};
