/*
 * Declares the three row types the solution composer's table dequeues (a text row, a picture-grid
 * row and a row for one earlier solution), the model parsed from each earlier-solution entry, and
 * the two delegate interfaces through which rows report back. The controller fills a row with its
 * setCellWith call on every dequeue and sizes it with the matching static height function, so
 * heights are known without a live cell. Rows hold their delegates as weak pointers, so a row
 * never keeps the controller alive. The picture row reports taps through its imageViewClick
 * callback with a square index.
 */
#pragma once
// The rows of the solution composer: the text, the picture grid (the post composer's squares) and
// one of the member's earlier solutions to the same post, with its pictures opening in the browser.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/interaction/VQFriendCirclePostModel.h"
#include "features/interaction/VQFriendCirclePublishCells.h"
#include "platform/base/ModelMapping.h"
#include "platform/services/PhotoBrowser.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace ui {
class Label;
class PlaceholderTextView;
}  // namespace ui

// One earlier solution ("moments/getEarlierSolutions").
struct VQFriendCircleMySolutionTableViewCellModel {
  std::vector<VQFriendCircleWebImageModel> imageList;  // "img"
  std::optional<std::string> content;
  std::optional<std::string> mid;
  std::optional<std::string> sid;
  std::optional<std::string> time;
  std::optional<std::string> uid;
  static const base::KeyTable<VQFriendCircleMySolutionTableViewCellModel>& keyTable();
};

class VQFriendCirclePublishSolutionTextViewCell;
class VQFriendCirclePublishSolutionTextViewCellDelegate {
 public:
  virtual ~VQFriendCirclePublishSolutionTextViewCellDelegate() = default;
  // The controller keeps the text it receives as contentText, which submit checks for emptiness
  // and publishNewPost sends. The default does nothing, so an implementer may ignore it.
  virtual void friendCirclePublishSolutionTextViewCellChangeText(VQFriendCirclePublishSolutionTextViewCell& cell,
                                                                 const std::string& text) {}
};

class VQFriendCircleMySolutionTableViewCellDelegate {
 public:
  virtual ~VQFriendCircleMySolutionTableViewCellDelegate() = default;
  // The controller pushes the browser it receives onto its navigation controller, and does nothing
  // when it has none.
  virtual void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) {}
};

class VQFriendCirclePublishSolutionTextViewCell : public ui::TableViewCell, public ui::TextViewDelegate {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishSolutionTextViewCell";
  VQFriendCirclePublishSolutionTextViewCell();
  // The controller passes its solutionType here: 0 for a first solution, 1 for a supplement.
  static double cellHeightWithType(unsigned type);
  // Called on every dequeue with the controller's contentText and placeholder, so a reused row
  // shows the text typed so far and not a stale one.
  void setCellWithText(const std::string& text, const std::string& placeholder);
  std::shared_ptr<ui::PlaceholderTextView> textView;
  // Weak so the row never owns the controller. It is reassigned on every dequeue.
  std::weak_ptr<VQFriendCirclePublishSolutionTextViewCellDelegate> delegate;
  void textViewDidChange(ui::TextView& textView) override;
  void layoutSubviews() override;

 private:
  bool wired_ = false;
};

class VQFriendCirclePublishSolutionImageViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQFriendCirclePublishSolutionImageViewCell";
  // Nine squares at most, the same cap as the controller's kMaxPictures.
  static constexpr size_t kMaxItems = 9;
  VQFriendCirclePublishSolutionImageViewCell();
  // The controller passes the number of staged pictures.
  static double cellHeightWithNumberOfImages(size_t pictures);
  // Receives the tapped square's index. The controller treats an index equal to the staged count
  // as the add square; with 3 pictures, index 3 offers camera or album and indexes 0 to 2 offer
  // deletion.
  std::function<void(int64_t)> imageViewClick;
  VQStagedPictures imagesArray;
  // Given the controller's whole imagesArray on each reload of the row, so added, deleted or
  // uploaded pictures show after the reload.
  void setCellWithImageArray(const VQStagedPictures& pictures);
  const std::vector<std::shared_ptr<VQFriendCirclePublishPostCollectionViewCell>>& items() const { return items_; }
  void layoutSubviews() override;

 private:
  void itemTapped(size_t index);
  std::vector<std::shared_ptr<VQFriendCirclePublishPostCollectionViewCell>> items_;
};

class VQFriendCircleMySolutionTableViewCell : public ui::TableViewCell, public services::PhotoBrowserDataSource {
 public:
  static constexpr const char* kIdentifier = "VQFriendCircleMySolutionTableViewCell";
  VQFriendCircleMySolutionTableViewCell();
  // Static so heightForRowAtIndexPath can size a row from its model alone.
  static double cellHeightWithModel(const VQFriendCircleMySolutionTableViewCellModel& model);
  void setCellWithModel(const VQFriendCircleMySolutionTableViewCellModel& model);
  VQFriendCircleMySolutionTableViewCellModel model;
  std::vector<std::string> photos;
  std::weak_ptr<VQFriendCircleMySolutionTableViewCellDelegate> delegate;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> contentLabel;
  const std::vector<std::shared_ptr<VQFriendCirclePublishPostCollectionViewCell>>& items() const { return items_; }
  void imageTapped(size_t index);
  // The row serves its own pictures to the browser it hands to its delegate.
  size_t numberOfPhotosInPhotoBrowser(services::PhotoBrowser& browser) override;
  std::optional<services::BrowserPhoto> photoAtIndex(services::PhotoBrowser& browser, size_t index) override;
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<VQFriendCirclePublishPostCollectionViewCell>> items_;
};
