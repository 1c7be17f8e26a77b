#pragma once
// The header above a friend-circle feed or a member's timeline: the cover picture, the member's
// name and avatar, and in the feed a prompt with the number of unread friend-circle messages (40
// points high while it shows, 0 otherwise). Its owner sets its height.
#include <memory>
#include <optional>
#include <string>

#include "features/interaction/VQFriendCircleNewMessagePromptModel.h"
#include "features/interaction/VQFriendCircleUserModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQFriendCircleHomeTableViewHeaderDelegate {
 public:
  virtual ~VQFriendCircleHomeTableViewHeaderDelegate() = default;
  virtual void handleRoomBgClick(const std::optional<std::string>& userId) {}
  virtual void handleHeaderViewAvatarClick(const VQFriendCircleUserModel& user) {}
  virtual void handleNewMessagePromptViewClick() {}
};

class VQFriendCircleHomeTableViewHeader : public ui::View {
 public:
  static constexpr const char* kHeaderViewId = "VQFriendCircleHomeTableViewHeader";
  static const char* getHeaderViewId() { return kHeaderViewId; }
  static std::shared_ptr<VQFriendCircleHomeTableViewHeader> getInstance();
  // The cover's height: screen width / 3.077.
  static double coverHeight();

  VQFriendCircleHomeTableViewHeader();

  VQFriendCircleUserModel userModel;
  // None: no prompt.
  std::optional<VQFriendCircleNewMessagePromptModel> promptDataModel;
  std::weak_ptr<VQFriendCircleHomeTableViewHeaderDelegate> delegate;

  void refreshView();
  void roomBGClick();
  void avatarClick();
  void promptViewClick();

  const std::shared_ptr<ui::ImageView>& roomImageViewBg() const { return roomImageViewBg_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<ui::View>& promptView() const { return promptView_; }
  const std::shared_ptr<ui::ImageView>& promptViewAvatar() const { return promptViewAvatar_; }
  const std::shared_ptr<ui::Label>& promptLabel() const { return promptLabel_; }
  double promptViewHeight() const { return promptViewHeight_; }

  void layoutSubviews() override;

 private:
  void initPeroperty();

  std::shared_ptr<ui::ImageView> roomImageViewBg_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::View> promptView_;
  std::shared_ptr<ui::ImageView> promptViewAvatar_;
  std::shared_ptr<ui::Label> promptLabel_;
  double promptViewHeight_ = 0;
};
