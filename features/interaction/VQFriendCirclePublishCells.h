#pragma once
// The rows of the post composer: the text with its picture or video grid, the place row, the tag
// chips and a switch row; the grid item is shared with the solution composer. The cells only show
// what their owner hands them and report taps to a delegate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQStagedPictures.h"
#include "input/VQRichTextInputAccessoryViewDelegate.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace services {
class VideoPlayer;
class VideoPlayerView;
}  // namespace services
namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class RichTextView;
class Switch;
}  // namespace ui


class VQFriendCirclePublishPostViewCellDelegate {
 public:
  virtual ~VQFriendCirclePublishPostViewCellDelegate() = default;
  virtual void handleFriendCirclePublishPostViewCollectionCellClick(int64_t index) {}
  virtual void handleTextViewDidChange(const std::string& text) {}
  virtual void handleTextViewEndEdit() {}
};

class VQFriendCirclePublishTagCellDelegate {
 public:
  virtual ~VQFriendCirclePublishTagCellDelegate() = default;
  virtual void handlePublishTagCellTagClickWithIndex(int64_t index) = 0;
};

class VQFriendCirclePublishSwitchCellDelegate {
 public:
  virtual ~VQFriendCirclePublishSwitchCellDelegate() = default;
  virtual void switchOnOfOff(bool on, class VQFriendCirclePublishSwitchCell& cell) {}
};

// The side of a grid square in a row of four.
double publishGridSide();

// One grid square: a picture (its thumbnail kept in memory), the add picture, or a video preview.
// The whole square is a button named for a screen reader ("图片N", "添加图片", "视频").
class VQFriendCirclePublishPostCollectionViewCell : public ui::View {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishPostCollectionViewCell";
  VQFriendCirclePublishPostCollectionViewCell();
  std::shared_ptr<ui::ImageView> imageView;
  std::shared_ptr<ui::Button> button;
  // A staged picture, half transparent once uploaded; one without a thumbnail keeps what the square
  // showed.
  void showPicture(const VQStagedPicture& picture, size_t position);
  void showAddItem();
  void layoutSubviews() override;
};

// The text and media row: the rich-text editor (emoticon texts such as "[微笑]" show as their
// pictures while typing; the owner hears the plain text with the emoticon texts) with its keyboard
// bar (emoji panel, dictation, "完成"), and the picture or video grid.
class VQFriendCirclePublishPostViewCell : public ui::TableViewCell,
                                          public ui::TextViewDelegate,
                                          public VQRichTextInputAccessoryViewDelegate {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishPostViewCell";
  static constexpr const char* kPlaceholder = "用党员的视角去发现";
  static constexpr int kMaxItems = 9;

  VQFriendCirclePublishPostViewCell();
  static double getCellHeight(size_t pictures);

  std::weak_ptr<VQFriendCirclePublishPostViewCellDelegate> delegate;
  std::string textContent;
  VQStagedPictures imagesArray;
  std::string shortVideoPath;

  std::shared_ptr<ui::RichTextView> cellTextView;
  std::shared_ptr<ui::Label> placeholderLabel;
  std::shared_ptr<services::VideoPlayer> player;
  std::shared_ptr<services::VideoPlayerView> playerView;
  const std::vector<std::shared_ptr<VQFriendCirclePublishPostCollectionViewCell>>& items() const { return items_; }
  // The squares shown now: 1 with a video, else the pictures and the add square, at most nine.
  size_t numberOfItems() const;

  void refreshView();
  void textViewDidChange(ui::TextView& textView) override;
  void inputAccessoryEndEdit() override;
  void layoutSubviews() override;

 private:
  void itemTapped(int64_t index);
  void showPlaceholder();
  void stopPreview();
  std::vector<std::shared_ptr<VQFriendCirclePublishPostCollectionViewCell>> items_;
  bool wired_ = false;
};

class VQFriendCirclePublishLocationCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishLocationCell";
  VQFriendCirclePublishLocationCell();
  void initViewWithTitle(const std::string& title, const std::string& image);
  std::shared_ptr<ui::ActivityIndicatorView> activityIndicatorView;
  std::shared_ptr<ui::ImageView> iconImageView;
  std::shared_ptr<ui::Label> titleLable;
  void layoutSubviews() override;
};

// The composer's tags as the shared compact chips, four to a line; a tap on a chip reports its index.
class VQFriendCirclePublishTagCell : public ui::TableViewCell,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishTagCell";
  VQFriendCirclePublishTagCell();
  static double chipWidth();
  static double getViewHeight(const std::vector<VQChannelCompactGridModel>& tags);

  std::vector<VQChannelCompactGridModel> dataArray;
  std::weak_ptr<VQFriendCirclePublishTagCellDelegate> delegate;
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

  void refreshView();
  void layoutSubviews() override;

  size_t numberOfItemsInSection(ui::CollectionView& view, size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::CollectionView> collectionView_;
};

class VQFriendCirclePublishSwitchCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishSwitchCell";
  VQFriendCirclePublishSwitchCell();
  void initViewWithTitle(const std::string& title, const std::string& image, bool on);
  std::weak_ptr<VQFriendCirclePublishSwitchCellDelegate> delegate;
  std::shared_ptr<ui::ImageView> iconImageView;
  std::shared_ptr<ui::Label> titleLable;
  std::shared_ptr<ui::Switch> switchButton;
  void layoutSubviews() override;

 private:
  bool wired_ = false;
};
