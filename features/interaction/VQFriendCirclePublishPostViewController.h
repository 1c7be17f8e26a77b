#pragma once
// The friend-circle post composer: a text, up to nine pictures or one recorded short video, an
// optional place and at least one tag. A camera photo is encoded to JPEG off the main thread and
// staged in Caches; album pictures (several at once) are staged as their square thumbnails and
// converted to full-size JPEGs, off the main thread, when "发送" is tapped ("图片转换中..."). "发送"
// checks, converts, asks the password (unless the post is text alone), uploads the files one at a
// time keeping each stored path (a second send skips what is on the server), then sends
// "Moments/Create". One send runs at a time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQChannelCompactGridModel.h"
#include "features/interaction/VQFriendCirclePublishCells.h"
#include "features/interaction/VQFriendCirclePublishModel.h"
#include "media/VQShortVideoCaptureDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Image.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/TableView.h"

class VQFriendCirclePublishPostViewController : public VQBaseViewController,
                                                public ui::TableViewDataSource,
                                                public ui::TableViewDelegate,
                                                public VQFriendCirclePublishPostViewCellDelegate,
                                                public VQFriendCirclePublishTagCellDelegate,
                                                public VQFriendCirclePublishSwitchCellDelegate,
                                                public VQShortVideoCaptureDelegate,
                                                public services::ImagePickerControllerDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCirclePublishPostViewController";
  static constexpr const char* kSend = "发送";
  static constexpr const char* kPlacePrompt = "所在位置";
  static constexpr const char* kThumbName = "shortVideoThumb.jpg";
  static constexpr size_t kMaxPictures = 9;

  // Set by the feed before the push. The tags are replaced, when the screen loads, by those with an
  // id (the feed's "全部" has none).
  std::vector<VQChannelCompactGridModel> tagArray;
  int64_t maxSelectedTagNum = 0;
  // Run after a publish when the composer closes, with the category it published in.
  std::function<void(const std::optional<std::string>&)> superViewRefreshDataBlock;

  // --- editing state, kept until the screen goes so that a failed send can be repeated
  VQStagedPictures imagesArray;        // staged, in the order added
  VQStagedPictures uploadImagesArray;  // the first n of imagesArray, on the server
  std::optional<std::string> imagePathsString;
  std::string shortVideoPath;  // file URL text; empty when none
  std::string uploadShortVideoID;
  std::string uploadShortVideoThumbID;
  unsigned videoType = 0;  // 0 recorded here (short), 1 from the album (long)
  std::optional<std::string> publishContent;
  std::string placeTitle = kPlacePrompt;
  bool haveFinishedGettingLocation = false;
  VQFriendCirclePublishModel publishModel;
  int64_t modifyImageIndex = 0;  // the picture the conversion loop is at

  std::shared_ptr<ui::TableView> tableView() const { return tableView_; }
  bool isSending() const { return sending_; }
  static std::filesystem::path thumbPath();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // Pops, then removes the staged pictures.
  void back(ui::BarButtonItem* sender) override;

  // --- media
  void takePhotoFromCamera();
  // The album's multi-photo picker, allowing 9 minus the staged pictures.
  void takePhotoFromAlbum();
  // A video from the album (a long one); no control of the screen offers it.
  void takeVideoFromAlbum();
  // The picked pictures, encoded off the main thread and staged back on the main queue.
  void stagePicked(std::vector<VQPickedPicture> picks);
  void toPublishShortVideoView();
  // Stages the JPEG under a name no other staged file has (an album picture as its thumbnail and its
  // asset's URL); false (and nothing staged) when it cannot be written.
  bool saveTmpImage(const std::vector<uint8_t>& jpeg, int64_t index, const std::string& albumOriginalPhotoPath = "");
  // Takes the video and its first frame as the thumbnail; what an earlier video uploaded is
  // forgotten.
  void setShortVideo(const std::filesystem::path& file);
  void removeShortVideo();
  void deleteImage(int64_t index);
  void deleteImageDirect(int64_t index);
  void cleanCache();
  // Asks "退出此次编辑？" and leaves on "确定"; no control of the screen offers it.
  void cancelPublishBtnClick();

  // --- sending
  // One turn of the conversion of album pictures into full-size JPEGs, at modifyImageIndex.
  void modifyUploadFile();
  // Reads the album picture at full resolution; `fail` when the album no longer has it.
  void imageForAssetUrl(const std::string& url, std::function<void(gfx::ImagePtr)> success, std::function<void()> fail);
  void uploadImagesFiles();
  void uploadShortVideoFiles();
  void uploadShortVideoThumbFiles();
  void publishNewPost();
  void popViewController();

  // --- the cells' calls
  void handleTextViewDidChange(const std::string& text) override;
  void handleTextViewEndEdit() override;
  void switchOnOfOff(bool on, VQFriendCirclePublishSwitchCell& cell) override;
  void shortVideoCaptureFinishCapture(VQShortVideoCaptureController& capture, const std::filesystem::path& fileURL) override;
  void imagePickerControllerDidFinishPickingAssets(services::ImagePickerController& picker,
                                                   const std::vector<services::PhotoLibraryItem>& assets) override;
  void imagePickerControllerDidCancel(services::ImagePickerController& picker) override;
  void applicationDidBecomeActiveOperation();
  // Dragging the table ends editing.
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // --- table
  size_t numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<std::string> titleForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void publishBtnClick();
  void handleFriendCirclePublishPostViewCollectionCellClick(int64_t index) override;
  void handlePublishTagCellTagClickWithIndex(int64_t index) override;

 private:
  // The place picker, whose choice (or "不显示位置") becomes the post's place.
  void choosePlace();
  void placeChosen(const std::string& place, const std::string& longitude, const std::string& latitude);
  void showOneButtonAlertView(const std::string& message);
  void stopSending();
  void conversionFinished();
  void conversionFailed();
  void verifyThenUpload();
  void uploadFailed(const std::string& title, void (VQFriendCirclePublishPostViewController::*retry)());
  void reload();

  std::shared_ptr<ui::TableView> tableView_;
  bool sending_ = false;
  std::shared_ptr<void> progressObservation_;
  base::NotificationCenter::Token becameActive_;
};
