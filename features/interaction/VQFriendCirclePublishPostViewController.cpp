/*
 * Runs the post composer: a table of three rows (the text and media cell, the place row and the
 * tag chips). The state lives here, and each reload hands it to the cells. Media is either staged
 * pictures or one video, whose thumbnail sits in a fixed Caches file. A send checks the input,
 * converts album pictures to files one at a time, passes verification, then uploads the pictures
 * in order, the video and its thumbnail, and finally posts "Moments/Create". Each upload step
 * calls itself again and skips what is already stored, so a retry after a failure picks up where
 * it stopped. sending_ keeps a second send from starting.
 */
#include "features/interaction/VQFriendCirclePublishPostViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQPublishSteps.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressOverlay.h"
#include "core/ui/theme/VQImageScale.h"
#include "features/interaction/FriendCircleScreens.h"
#include "media/VQMediaManager.h"
#include "media/VQShortVideoCaptureController.h"
#include "platform/base/Background.h"
#include "platform/base/Date.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/net/Progress.h"
#include "platform/services/Analytics.h"
#include "platform/services/VideoAsset.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

using Composer = VQFriendCirclePublishPostViewController;

namespace {

// The "code" a successful reply carries.
constexpr int kCodeSuccess = 200;
constexpr const char* kLocationIcon = "AlbumLocationIcon";
constexpr const char* kPictureUploadPath = "mobiletools/UploadImg";
constexpr const char* kUploadSmallVideo = "mobiletools/UploadSmallVideo";
constexpr const char* kUploadLongVideo = "mobiletools/UploadLongVideo";
constexpr const char* kUploadVideoThumb = "mobiletools/UploadSmallVideoImg";
// The JPEG quality for video thumbnails and converted pictures.
constexpr double kJpegQuality = 0.25;

// Writes the bytes atomically and returns whether the write succeeded.
bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  return base::FileSystem::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string localPath(const std::string& fileURL) {
  constexpr std::string_view scheme = "file://";
  return fileURL.rfind("file:///", 0) == 0 ? fileURL.substr(scheme.size()) : fileURL;
}

}  // namespace

// Every video uses this one thumbnail file, so a new video first removes the last one's.
std::filesystem::path Composer::thumbPath() { return base::Device::caches() / kThumbName; }

// --- life

void Composer::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("发布");
  // Every composer starts empty; the post begins as not anonymous ("0").
  imagesArray.clear();
  uploadImagesArray.clear();
  publishModel = {};
  publishModel.anon = "0";
  shortVideoPath.clear();
  uploadShortVideoID.clear();
  uploadShortVideoThumbID.clear();
  videoType = 0;
  std::vector<VQChannelCompactGridModel> tags;
  for (auto tag : tagArray) {
    // Tags with no id are left out. The rest start unselected, in grey, and turn red with white
    // text when selected.
    if (!tag.gridId || tag.gridId->empty()) continue;
    tag.isSelected = false;
    tag.backgroundSelectedColor = gfx::Color::rgb255(233, 43, 47);
    tag.backgroundColor = gfx::Color::rgb255(233, 233, 233);
    tag.textSelectedColor = gfx::Color::whiteColor();
    tag.textColor = gfx::Color::rgb255(85, 85, 85);
    tags.push_back(std::move(tag));
  }
  tagArray = std::move(tags);

  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      kSend, ui::BarButtonItemStyle::Plain, guarded<Composer>([](Composer& c, ui::BarButtonItem&) { c.publishBtnClick(); })));
  // A grouped table; its frame follows the view in viewDidLayoutSubviews.
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  auto me = sharedThis<Composer>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->registerCellClass<VQFriendCirclePublishPostViewCell>(VQFriendCirclePublishPostViewCell::kIdentifier);
  tableView_->registerCellClass<VQFriendCirclePublishLocationCell>(VQFriendCirclePublishLocationCell::kIdentifier);
  tableView_->registerCellClass<VQFriendCirclePublishTagCell>(VQFriendCirclePublishTagCell::kIdentifier);
  view()->addSubview(tableView_);
  // Each return to the foreground reloads the table.
  becameActive_ = VQNotificationHelper::sharedInstance().addApplicationDidBecomeActiveNotification(
      guarded<Composer>([](Composer& c, const base::Notification&) { c.applicationDidBecomeActiveOperation(); }));
}

void Composer::applicationDidBecomeActiveOperation() { reload(); }

// Starting to drag the table puts the keyboard away.
void Composer::scrollViewWillBeginDragging(ui::ScrollView&) { view()->endEditing(true); }

void Composer::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void Composer::reload() {
  // Before viewDidLoad there is no table, so this does nothing.
  if (tableView_) tableView_->reloadData();
}

void Composer::back(ui::BarButtonItem*) {
  // The screen is popped, then the staged picture files are removed.
  if (auto nav = navigationController()) nav->popViewController(true);
  cleanCache();
}

void Composer::showOneButtonAlertView(const std::string& message) { ui::AlertView::make("", message, "知道了")->show(); }

// --- table

size_t Composer::numberOfRowsInSection(ui::TableView&, size_t section) { return section == 0 ? 2 : 1; }

std::shared_ptr<ui::TableViewCell> Composer::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto me = sharedThis<Composer>();
  if (indexPath.section == 0 && indexPath.row == 0) {
    // The post cell is handed the current text, pictures and video and then rebuilt. Its own text
    // stays if it already matches.
    auto cell = ui::reusableCell<VQFriendCirclePublishPostViewCell>(
        tableView, VQFriendCirclePublishPostViewCell::kIdentifier);
    cell->delegate = std::static_pointer_cast<VQFriendCirclePublishPostViewCellDelegate>(me);
    cell->textContent = publishContent.value_or("");
    cell->imagesArray = imagesArray;
    cell->shortVideoPath = shortVideoPath;
    cell->refreshView();
    return cell;
  }
  if (indexPath.section == 0) {
    auto cell = ui::reusableCell<VQFriendCirclePublishLocationCell>(
        tableView, VQFriendCirclePublishLocationCell::kIdentifier);
    cell->initViewWithTitle(placeTitle, kLocationIcon);
    // The spinner stops only once a place has been chosen; until then the cell keeps whatever
    // state it had.
    if (haveFinishedGettingLocation) cell->activityIndicatorView->stopAnimating();
    return cell;
  }
  auto cell = ui::reusableCell<VQFriendCirclePublishTagCell>(tableView, VQFriendCirclePublishTagCell::kIdentifier);
  cell->dataArray = tagArray;
  cell->delegate = std::static_pointer_cast<VQFriendCirclePublishTagCellDelegate>(me);
  cell->refreshView();
  return cell;
}

std::optional<std::string> Composer::titleForHeaderInSection(ui::TableView&, size_t section) {
  // Only the tag section has a header.
  return section == 1 ? std::optional<std::string>("标签") : std::nullopt;
}

std::optional<double> Composer::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0 && indexPath.row == 0) {
    // With a video, the height is figured for no pictures, which gives one grid row.
    return VQFriendCirclePublishPostViewCell::getCellHeight(shortVideoPath.empty() ? imagesArray.size() : 0);
  }
  // The place row is 46 high.
  if (indexPath.section == 0) return 46;
  return VQFriendCirclePublishTagCell::getViewHeight(tagArray);
}

// Section 0 gets a header that is all but invisible.
std::optional<double> Composer::heightForHeaderInSection(ui::TableView&, size_t section) { return section == 1 ? 20 : 0.01; }

void Composer::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  view()->endEditing(true);
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Only the place row does something when tapped.
  if (indexPath.section == 0 && indexPath.row == 1) choosePlace();
}

// --- the cells' calls

void Composer::handleTextViewDidChange(const std::string& text) { publishContent = text; }

void Composer::handleTextViewEndEdit() { view()->endEditing(true); }

// "1" sends the post anonymously.
void Composer::switchOnOfOff(bool on, VQFriendCirclePublishSwitchCell&) { publishModel.anon = on ? "1" : "0"; }

void Composer::handleFriendCirclePublishPostViewCollectionCellClick(int64_t index) {
  view()->endEditing(true);
  // Uploaded pictures come first in the grid, so any index below their count is one of them, and
  // it is refused before anything else.
  if (index < int64_t(uploadImagesArray.size())) {
    VQProgressHUD::showErrorWithStatus("已上传的图片不能修改");
    return;
  }
  // With a video, any square offers only to delete the video.
  if (!shortVideoPath.empty()) {
    auto sheet = ui::ActionSheet::make("", "取消", "", {"删除视频"});
    sheet->subscribeButtonClicked(guarded<Composer>([](Composer& c, ui::ActionSheet&, int button) {
      if (button == 0) c.removeShortVideo();
    }));
    sheet->showInView(view());
    return;
  }
  if (index == int64_t(imagesArray.size())) {
    // Once pictures are staged, "小视频" leaves the sheet.
    const bool withPictures = !imagesArray.empty();
    auto sheet = withPictures ? ui::ActionSheet::make("", "取消", "", {"拍照", "从手机相册选择"})
                              : ui::ActionSheet::make("", "取消", "", {"小视频", "拍照", "从手机相册选择照片"});
    sheet->subscribeButtonClicked(guarded<Composer>([withPictures](Composer& c, ui::ActionSheet&, int button) {
      // Without "小视频" the buttons shift down by one, and adding 1 maps them to the same choices:
      // with pictures, button 0 "拍照" gives choice 1, the camera.
      const int choice = withPictures ? button + 1 : button;
      if (choice == 0) c.toPublishShortVideoView();
      if (choice == 1) c.takePhotoFromCamera();
      if (choice == 2) c.takePhotoFromAlbum();
    }));
    sheet->showInView(view());
    return;
  }
  // Any other square is a picture not yet uploaded, so the sheet offers to delete it.
  auto sheet = ui::ActionSheet::make("", "取消", "", {"删除"});
  sheet->subscribeButtonClicked(guarded<Composer>([index](Composer& c, ui::ActionSheet&, int button) {
    if (button == 0) c.deleteImage(index);
  }));
  sheet->showInView(view());
}

void Composer::handlePublishTagCellTagClickWithIndex(int64_t index) {
  // Out-of-range indexes are ignored.
  if (index < 0 || size_t(index) >= tagArray.size()) return;
  auto& tag = tagArray[size_t(index)];
  if (tag.isSelected) {
    tag.isSelected = false;
  } else {
    const auto selected = std::count_if(tagArray.begin(), tagArray.end(), [](const auto& t) { return t.isSelected; });
    // A new selection is refused once maxSelectedTagNum tags are already selected. Unselecting
    // always goes through.
    if (selected >= maxSelectedTagNum) {
      ui::AlertView::make(base::format("最多选择%ld个标签", long(maxSelectedTagNum)), "", "确定")->show();
      return;
    }
    tag.isSelected = true;
  }
  // Only the tag row, section 1 row 0, reloads.
  if (tableView_) tableView_->reloadRowsAtIndexPaths({{1, 0}}, ui::TableViewRowAnimation::None);
}

// --- media

void Composer::takePhotoFromCamera() {
  VQMediaManager::sharedInstance()->takePhoto(sharedThis<Composer>(), true, false, guarded<Composer>([](Composer& c, gfx::ImagePtr image) {
                                                // A camera photo is staged with its image and no
                                                // library item.
                                                if (image) c.stagePicked({VQPickedPicture{image, std::nullopt}});
                                              }));
}

void Composer::takePhotoFromAlbum() {
  // The picker allows only the slots left: kMaxPictures minus what is staged.
  if (imagesArray.size() >= kMaxPictures) return;
  presentMultiPhotoPicker(*this, kMaxPictures - imagesArray.size(),
                          std::static_pointer_cast<services::ImagePickerControllerDelegate>(sharedThis<Composer>()));
}

void Composer::imagePickerControllerDidFinishPickingAssets(services::ImagePickerController& picker,
                                                           const std::vector<services::PhotoLibraryItem>& assets) {
  std::vector<VQPickedPicture> picks;
  // Album picks carry their library item and no image.
  for (const auto& asset : assets) picks.push_back({nullptr, asset});
  picker.dismissViewController(true);
  stagePicked(std::move(picks));
}

void Composer::imagePickerControllerDidCancel(services::ImagePickerController& picker) { picker.dismissViewController(true); }

void Composer::stagePicked(std::vector<VQPickedPicture> picks) {
  ::stagePicked(std::move(picks), guarded<Composer>([](Composer& c, std::vector<VQEncodedPicture> encoded) {
                  // The table reloads only when at least one picture was staged.
                  if (stageEncodedPictures(c.imagesArray, encoded, kMaxPictures) > 0) c.reload();
                }));
}

bool Composer::saveTmpImage(const std::vector<uint8_t>& jpeg, int64_t index, const std::string& albumOriginalPhotoPath) {
  return stageJpegPicture(imagesArray, jpeg, index, kMaxPictures, nullptr, albumOriginalPhotoPath);
}

void Composer::takeVideoFromAlbum() {
  VQMediaManager::sharedInstance()->takeVideoFromAblumWithViewController(
      sharedThis<Composer>(),
      guarded<Composer>([](Composer& c, gfx::ImagePtr thumbnail, std::optional<std::filesystem::path> file) {
        // With no file nothing changes, so any video already staged stays.
        if (!file) return;
        // An album video is kept as a file URL and marked 1, which sends it to the long-video
        // upload and as img_type "3".
        c.shortVideoPath = "file://" + file->string();
        c.videoType = 1;
        // What an earlier video left on the server belongs to that video.
        c.uploadShortVideoID.clear();
        c.uploadShortVideoThumbID.clear();
        base::FileSystem::remove(thumbPath());
        // The old thumbnail is already gone; a new one is written only when the album returns one.
        if (thumbnail) writeBytes(thumbPath(), thumbnail->jpegData(kJpegQuality));
        c.reload();
      }));
}

void Composer::deleteImage(int64_t index) {
  auto alert = ui::AlertView::make("", "确定删除图片吗？", "取消", {"确定"});
  alert->subscribeButtonClicked(guarded<Composer>([index](Composer& c, ui::AlertView&, int button) {
    // Button 1 is "确定".
    if (button == 1) c.deleteImageDirect(index);
  }));
  alert->show();
}

void Composer::deleteImageDirect(int64_t index) {
  if (index < 0 || size_t(index) >= imagesArray.size()) return;
  // Uploaded pictures stay: their paths are part of what the next send publishes.
  if (size_t(index) < uploadImagesArray.size()) return;
  const auto picture = imagesArray[size_t(index)];
  // The picture's copy in Caches is removed under its name, then the entry is dropped.
  base::FileSystem::remove(base::Device::caches() / picture->name);
  imagesArray.erase(imagesArray.begin() + index);
  reload();
}

void Composer::toPublishShortVideoView() {
  auto capture = VQShortVideoCaptureController::make();
  capture->delegate = std::static_pointer_cast<VQShortVideoCaptureDelegate>(sharedThis<Composer>());
  presentViewController(capture, true);
}

void Composer::shortVideoCaptureFinishCapture(VQShortVideoCaptureController& capture, const std::filesystem::path& fileURL) {
  // The camera's video is staged before the capture screen is dismissed.
  setShortVideo(fileURL);
  capture.dismissViewController(true);
}

void Composer::setShortVideo(const std::filesystem::path& file) {
  shortVideoPath = "file://" + file.string();
  // A camera video is marked 0: the small-video upload, sent as img_type "2".
  videoType = 0;
  // What an earlier video left on the server belongs to that video.
  uploadShortVideoID.clear();
  uploadShortVideoThumbID.clear();
  base::FileSystem::remove(thumbPath());
  // The thumbnail is the video's frame at time 0; if none is returned, no thumbnail file is left.
  if (auto frame = services::VideoAsset::withPath(file)->copyImageAtTime(0)) {
    writeBytes(thumbPath(), frame->jpegData(kJpegQuality));
  }
  reload();
}

void Composer::removeShortVideo() {
  // Clearing the stored ids means a later video is uploaded in full.
  shortVideoPath.clear();
  uploadShortVideoID.clear();
  uploadShortVideoThumbID.clear();
  base::FileSystem::remove(thumbPath());
  reload();
}

void Composer::cleanCache() {
  // The files the pictures' paths name; an album picture not yet converted names none, so its grid
  // copy stays, as does the video's thumbnail.
  for (const auto& picture : imagesArray) {
    // An empty path names no file and is skipped.
    if (picture->path.rfind(kAlbumPictureMarker, 0) != 0 && !picture->path.empty()) base::FileSystem::remove(picture->path);
  }
}

void Composer::cancelPublishBtnClick() {
  view()->endEditing(true);
  auto alert = ui::AlertController::make("退出此次编辑？", "", ui::AlertControllerStyle::Alert);
  alert->addAction(ui::AlertAction::make("取消", ui::AlertButtonStyle::Cancel));
  // Only "确定" pops the screen; "取消" just closes the alert.
  alert->addAction(ui::AlertAction::make("确定", ui::AlertButtonStyle::Default, guarded<Composer>([](Composer& c, ui::AlertAction&) {
                                           if (auto nav = c.navigationController()) nav->popViewController(true);
                                         })));
  presentViewController(alert, true);
}

// --- place

void Composer::choosePlace() {
  auto picker = ui::Storyboard::instantiateAs<VQFriendCircleLocationViewController>(
      VQFriendCircleLocationViewController::kStoryboard, VQFriendCircleLocationViewController::kIdentifier);
  // If the picker cannot be made from its storyboard, nothing happens.
  if (!picker) return;
  picker->superViewRefreshDataBlock = guarded<Composer>(
      [](Composer& c, const std::string& place, const std::string& longitude, const std::string& latitude) {
        c.placeChosen(place, longitude, latitude);
      });
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void Composer::placeChosen(const std::string& place, const std::string& longitude, const std::string& latitude) {
  // An empty place clears the location fields, so they go out as nulls and the row shows the
  // prompt again.
  if (!place.empty()) {
    placeTitle = place;
    publishModel.location = place;
    publishModel.longitude = longitude;
    publishModel.latitude = latitude;
  } else {
    placeTitle = kPlacePrompt;
    publishModel.location.reset();
    publishModel.longitude.reset();
    publishModel.latitude.reset();
  }
  // From now on the place row's spinner stops.
  haveFinishedGettingLocation = true;
  reload();
}

// --- sending

void Composer::publishBtnClick() {
  // A tap while a send is running is ignored.
  if (sending_) return;
  const std::string trimmed = base::trimming(publishContent.value_or(""));
  // A post needs pictures, text that is not blank, or a video.
  if (imagesArray.empty() && trimmed.empty() && shortVideoPath.empty()) {
    showOneButtonAlertView("请添加发布内容");
    return;
  }
  // The chosen tags are gathered again on every send, and at least one is required.
  publishModel.tagArray.clear();
  for (const auto& tag : tagArray)
    if (tag.isSelected) publishModel.tagArray.push_back(tag);
  if (publishModel.tagArray.empty()) {
    showOneButtonAlertView("请选择标签");
    return;
  }
  if (!shortVideoPath.empty()) {
    // A video needs no conversion, so it goes straight to verification. sending_ is set in the
    // verification callback.
    verifyThenUpload();
  } else {
    sending_ = true;
    VQProgressHUD::showWithStatus("图片转换中...", VQProgressOverlay::MaskTypeClear);
    // Pictures, or text alone, go through conversion from the first picture on.
    modifyImageIndex = 0;
    modifyUploadFile();
  }
  // Only a send that went ahead puts the keyboard away: a refused one leaves the text being edited.
  view()->endEditing(true);
}

void Composer::verifyThenUpload() {
  VQPublishSteps::verifyThen(guarded<Composer>([](Composer& c) {
    // If a send is already running once verification passes, the second one does nothing.
    if (c.sending_) return;
    c.sending_ = true;
    c.uploadImagesFiles();
  }));
}

void Composer::stopSending() {
  sending_ = false;
  // Dropping the progress object stops any later video progress from being shown.
  progressObservation_.reset();
}

void Composer::modifyUploadFile() {
  if (imagesArray.empty()) {
    // Text alone goes without the password.
    VQProgressHUD::dismiss();
    // With no pictures and no video this leads through the thumbnail step straight to
    // publishNewPost.
    uploadShortVideoFiles();
    return;
  }
  // A negative index counts as 0.
  const size_t k = size_t(std::max<int64_t>(modifyImageIndex, 0));
  if (k >= imagesArray.size()) {
    conversionFinished();
    return;
  }
  const auto picture = imagesArray[k];
  // A picture that is not from the album is already a file, so it is skipped, and the last picture
  // finishes the pass. With three pictures where only the second is from the album: skip 0,
  // convert 1, skip 2, finished.
  if (picture->path.rfind(kAlbumPictureMarker, 0) != 0) {
    if (k + 1 == imagesArray.size()) {
      conversionFinished();
    } else {
      modifyImageIndex = int64_t(k) + 1;
      modifyUploadFile();
    }
    return;
  }
  // What follows the marker is the library URL.
  const std::string url = picture->path.substr(std::string_view(kAlbumPictureMarker).size());
  imageForAssetUrl(
      url,
      guarded<Composer>([picture, k](Composer& c, gfx::ImagePtr image) {
        // The full-size picture is drawn upright, encoded and written off the main thread.
        const std::string name = freePictureName(c.imagesArray, int64_t(k));
        const auto target = base::Device::caches() / name;
        // Set on the background thread and read in the completion on the main thread.
        auto written = std::make_shared<bool>(false);
        base::runInBackground(
            [image, target, written] {
              auto upright = VQImageScale::rotateFixImage(image);
              *written = upright && writeBytes(target, upright->jpegData(kJpegQuality));
            },
            c.guarded<Composer>([picture, k, name, target, written](Composer& c2) {
              // The result is thrown away if the write failed, or if the picture was removed or
              // moved while it was being converted. The file just written is deleted, and the send
              // stops.
              if (!*written || k >= c2.imagesArray.size() || c2.imagesArray[k] != picture) {
                base::FileSystem::remove(target);
                c2.conversionFailed();
                return;
              }
              // The grid copy stays in Caches; the grid shows the thumbnail kept in memory.
              picture->name = name;
              picture->path = target.string();
              if (k + 1 == c2.imagesArray.size()) {
                c2.conversionFinished();
              } else {
                c2.modifyImageIndex = int64_t(k) + 1;
                c2.modifyUploadFile();
              }
            }));
      }),
      guarded<Composer>([](Composer& c) { c.conversionFailed(); }));
}

void Composer::imageForAssetUrl(const std::string& url, std::function<void(gfx::ImagePtr)> success, std::function<void()> fail) {
  services::PhotoLibrary::shared().assetForURL(
      url,
      [success, fail](std::optional<services::PhotoLibraryItem> asset) {
        // An asset with no image fails just as a missing asset or an error does.
        if (asset && asset->image) {
          success(asset->image);
        } else {
          fail();
        }
      },
      [fail](const base::Error&) { fail(); });
}

void Composer::conversionFinished() {
  VQProgressHUD::dismiss();
  // sending_ goes back to false so verifyThenUpload's callback can set it again; otherwise that
  // callback would return early and nothing would upload.
  sending_ = false;
  verifyThenUpload();
}

void Composer::conversionFailed() {
  VQProgressHUD::showErrorWithStatus("图片转换失败");
  // The next send converts from the first picture again.
  modifyImageIndex = 0;
  sending_ = false;
}

void Composer::uploadFailed(const std::string& title, void (Composer::*retry)()) {
  // "Go on" runs the failed step again through the member pointer; "stop" hides the progress and
  // ends the send.
  VQPublishSteps::askToGoOn(title, guarded<Composer>([retry](Composer& c) { (c.*retry)(); }), guarded<Composer>([](Composer& c) {
                              VQProgressHUD::dismiss();
                              c.stopSending();
                            }));
}

void Composer::uploadImagesFiles() {
  if (uploadImagesArray.size() >= imagesArray.size()) {
    // Each stored path is added as ";" plus the path, so the string starts with a ";": "a" then
    // "b" give ";a;b", which becomes "a;b".
    if (imagePathsString && !imagePathsString->empty() && imagePathsString->front() == ';') imagePathsString->erase(0, 1);
    uploadShortVideoFiles();
    return;
  }
  // Uploaded pictures cannot be deleted and come first, so the next one to send sits at the count
  // already sent.
  const size_t position = uploadImagesArray.size();
  // For example "上传图片 2/5" while the second of five is sent.
  VQProgressHUD::showWithStatus(base::format("上传图片 %zu/%zu", position + 1, imagesArray.size()),
                                VQProgressOverlay::MaskTypeClear);
  const auto picture = imagesArray[position];
  VQPublishSteps::upload(kPictureUploadPath, *picture, nullptr, guarded<Composer>([picture](Composer& c, const std::string& stored) {
                           // Pictures removed meanwhile are not the one just sent.
                           if (c.uploadImagesArray.size() >= c.imagesArray.size() ||
                               c.imagesArray[c.uploadImagesArray.size()] != picture) {
                             c.uploadImagesFiles();
                             return;
                           }
                           c.imagePathsString = c.imagePathsString.value_or("") + ";" + stored;
                           // The picture is marked uploaded, which dims its square on the reload
                           // and blocks changes to it.
                           picture->isUpload = true;
                           c.uploadImagesArray.push_back(picture);
                           c.reload();
                           c.uploadImagesFiles();
                         }),
                         guarded<Composer>([](Composer& c, const std::string& title, bool) {
                           c.uploadFailed(title, &Composer::uploadImagesFiles);
                         }));
}

void Composer::uploadShortVideoFiles() {
  // With no video, or a video already stored, this skips ahead, so a retry after a thumbnail
  // failure does not send the video again.
  if (shortVideoPath.empty() || !uploadShortVideoID.empty()) {
    uploadShortVideoThumbFiles();
    return;
  }
  // The upload reads a plain file path, not the file URL.
  const VQUploadFileModel video{"shortVideo.mp4", localPath(shortVideoPath), "file", "video/MPEG4"};
  std::shared_ptr<net::Progress> progress;
  // The video being sent, so the answer can tell whether it was replaced in the meantime.
  const std::string sentVideo = shortVideoPath;
  // What shows stays until the upload first reports progress.
  VQPublishSteps::upload(videoType == 1 ? kUploadLongVideo : kUploadSmallVideo, video, &progress,
                         guarded<Composer>([sentVideo](Composer& c, const std::string& stored) {
                           c.progressObservation_.reset();
                           // A video changed while this one was sent is not published with its path.
                           if (c.shortVideoPath == sentVideo) c.uploadShortVideoID = stored;
                           // Calling again moves on to the thumbnail, or, if the video was
                           // replaced, sends the new one.
                           c.uploadShortVideoFiles();
                         }),
                         guarded<Composer>([](Composer& c, const std::string& title, bool) {
                           c.progressObservation_.reset();
                           c.uploadFailed(title, &Composer::uploadShortVideoFiles);
                         }));
  if (progress) {
    // The upload may hand back a progress object; it is kept while this upload runs, and both
    // outcomes drop it.
    progressObservation_ = progress;
    // Told on the main queue; watched only while this upload runs.
    progress->setChangeHandler(guarded<Composer>([](Composer& c, const net::Progress& p) {
      if (!c.progressObservation_) return;
      const double fraction = p.fractionCompleted();
      // A complete fraction shows success. Anything less shows the fraction.
      if (fraction >= 1.0) {
        VQProgressHUD::showSuccessWithStatus("上传视频成功");
      } else {
        VQProgressHUD::showProgress(float(fraction), "上传视频中", VQProgressOverlay::MaskTypeClear);
      }
    }));
  }
}

void Composer::uploadShortVideoThumbFiles() {
  // With no video, or a thumbnail already stored, the post is sent.
  if (shortVideoPath.empty() || !uploadShortVideoThumbID.empty()) {
    publishNewPost();
    return;
  }
  VQProgressHUD::showWithMaskType(VQProgressOverlay::MaskTypeClear);
  const VQUploadFileModel thumb{kThumbName, thumbPath().string(), "file", "image/JPEG"};
  const std::string sentVideo = shortVideoPath;
  VQPublishSteps::upload(kUploadVideoThumb, thumb, nullptr, guarded<Composer>([sentVideo](Composer& c, const std::string& stored) {
                           // A thumbnail sent for a video that has since been replaced is not
                           // kept, and the call after it sends the new one.
                           if (c.shortVideoPath == sentVideo) c.uploadShortVideoThumbID = stored;
                           c.uploadShortVideoThumbFiles();
                         }),
                         guarded<Composer>([](Composer& c, const std::string& title, bool) {
                           c.uploadFailed(title, &Composer::uploadShortVideoThumbFiles);
                         }));
}

void Composer::publishNewPost() {
  auto& m = publishModel;
  m.token = VQUserHelper::sharedInstance().token();
  // The media fields are cleared, then set from what was stored: pictures give "1" with the joined
  // paths. Otherwise a stored video gives "3" if it came from the album or "2" if it came from the
  // camera, with its thumbnail.
  m.img_type.reset();
  m.img.reset();
  m.video.reset();
  m.videoThumb.reset();
  if (!imagesArray.empty()) {
    m.img_type = "1";
    m.img = imagePathsString;
  } else if (!uploadShortVideoID.empty()) {
    m.img_type = videoType == 1 ? "3" : "2";
    m.video = uploadShortVideoID;
    m.videoThumb = uploadShortVideoThumbID;
  }
  if (publishContent) {
    // The text goes out trimmed; if nothing was ever typed it is absent.
    m.content = base::trimming(*publishContent);
  } else {
    m.content.reset();
  }
  VQProgressHUD::showWithMaskType(VQProgressOverlay::MaskTypeClear);
  // The answer holds the composer: a post the server took is counted, its staged files go and the
  // feed refreshes even when the composer was taken off the screen meanwhile.
  VQNetworking::sharedInstance().POST(
      "Moments/Create", m.parameters(),
      [self = sharedThis<Composer>()](const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 shows the server's message and ends the send, so a new send can
        // start.
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          self->stopSending();
          return;
        }
        services::Analytics::shared().event("Statistics_Interaction_PartyMemberView_PublishPost");
        // Only the staged picture files are removed here.
        self->cleanCache();
        // Still sending until the screen closes: nothing goes twice.
        VQPublishSteps::succeedThenClose(base::stringValue(reply, "msg"), [self] { self->popViewController(); });
      },
      [self = sharedThis<Composer>()](const VQNetworking::Task&, const base::Error& error) {
        // A network error shows its text and ends the send.
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        self->stopSending();
      });
}

void Composer::popViewController() {
  // A composer already gone from its navigation controller closes nothing else.
  if (auto nav = navigationController()) nav->popViewController(true);
  // The previous screen is told the post's type.
  if (superViewRefreshDataBlock) superViewRefreshDataBlock(publishModel.type);
}
