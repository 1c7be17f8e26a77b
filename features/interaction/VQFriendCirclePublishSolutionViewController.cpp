/*
 * Drives the solution composer. viewDidLoad picks the prompt and submit button by solutionType and
 * builds a table of a text row, a picture row and one row per earlier solution; for a supplement
 * it also fetches those solutions. Pictures come from the camera or the album, are encoded and
 * staged into imagesArray, and can be deleted until they are uploaded. Submitting checks the text,
 * passes VQPublishSteps::verifyThen, then walks imagesArray from index uploadImagesArray.size()
 * upward, uploading one picture per step before posting. sending_ guards that whole chain, so a
 * second tap starts nothing.
 */
#include "features/interaction/VQFriendCirclePublishSolutionViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQPublishSteps.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "core/ui/theme/VQColor.h"
#include "media/VQMediaManager.h"
#include "platform/base/Date.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Strings.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/DequeueCell.h"

using Solution = VQFriendCirclePublishSolutionViewController;

namespace {
// Any other reply code counts as failure and shows the reply's "msg".
constexpr int kCodeSuccess = 200;
constexpr const char* kPictureUploadPath = "mobiletools/uploadimg";
}  // namespace

void Solution::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("解决方案");
  placeholder.clear();
  contentText.clear();
  imagePathsString.clear();
  // Stays null for any solutionType other than 0 or 1, so such a screen gets no submit button and
  // an empty placeholder.
  const char* button = nullptr;
  if (solutionType == 0) {
    placeholder = kFirstPrompt;
    button = "新增";
  } else if (solutionType == 1) {
    placeholder = kSupplementPrompt;
    button = "提交";
  }
  if (button) {
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        button, ui::BarButtonItemStyle::Plain, guarded<Solution>([](Solution& s, ui::BarButtonItem&) { s.submit(); })));
  }
  listArray.clear();
  imagesArray.clear();
  uploadImagesArray.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  auto me = sharedThis<Solution>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->setTableFooterView(std::make_shared<ui::View>(gfx::Rect{0, 0, view()->bounds().width(), 30}));
  tableView_->registerCellClass<VQFriendCirclePublishSolutionTextViewCell>(VQFriendCirclePublishSolutionTextViewCell::kIdentifier);
  tableView_->registerCellClass<VQFriendCirclePublishSolutionImageViewCell>(VQFriendCirclePublishSolutionImageViewCell::kIdentifier);
  tableView_->registerCellClass<VQFriendCircleMySolutionTableViewCell>(VQFriendCircleMySolutionTableViewCell::kIdentifier);
  view()->addSubview(tableView_);
  // Only a supplement lists earlier solutions. For a first solution, listArray stays empty and the
  // table has just its two fixed rows.
  if (solutionType == 1) requestForFetEarlierSolutions();
}

void Solution::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

// --- table

size_t Solution::numberOfRowsInSection(ui::TableView&, size_t) { return listArray.size() + 2; }

// Row 0 is the text row, row 1 the picture row, and any row n of 2 or more shows listArray[n − 2].
// With three earlier solutions the table has five rows, and row 4 shows listArray[2].
std::shared_ptr<ui::TableViewCell> Solution::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto me = sharedThis<Solution>();
  if (indexPath.row == 0) {
    auto cell = ui::reusableCell<VQFriendCirclePublishSolutionTextViewCell>(
        tableView, VQFriendCirclePublishSolutionTextViewCell::kIdentifier);
    // Delegate and callback are reassigned on every dequeue because rows are reused.
    cell->delegate = std::static_pointer_cast<VQFriendCirclePublishSolutionTextViewCellDelegate>(me);
    cell->setCellWithText(contentText, placeholder);
    return cell;
  }
  if (indexPath.row == 1) {
    auto cell = ui::reusableCell<VQFriendCirclePublishSolutionImageViewCell>(
        tableView, VQFriendCirclePublishSolutionImageViewCell::kIdentifier);
    // Editing ends first so the keyboard is down before a sheet appears.
    cell->imageViewClick = guarded<Solution>([](Solution& s, int64_t index) {
      s.view()->endEditing(true);
      s.clickImageViewAtIndex(index);
    });
    cell->setCellWithImageArray(imagesArray);
    return cell;
  }
  auto cell = ui::reusableCell<VQFriendCircleMySolutionTableViewCell>(
      tableView, VQFriendCircleMySolutionTableViewCell::kIdentifier);
  cell->delegate = std::static_pointer_cast<VQFriendCircleMySolutionTableViewCellDelegate>(me);
  const size_t index = indexPath.row - 2;
  // A row beyond listArray is returned without a model rather than reading out of range.
  if (index < listArray.size()) cell->setCellWithModel(listArray[index]);
  return cell;
}

std::optional<double> Solution::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) return VQFriendCirclePublishSolutionTextViewCell::cellHeightWithType(solutionType);
  if (indexPath.row == 1) return VQFriendCirclePublishSolutionImageViewCell::cellHeightWithNumberOfImages(imagesArray.size());
  const size_t index = indexPath.row - 2;
  // Mirrors cellForRowAtIndexPath's mapping. A row beyond the list gets height 0.
  return index < listArray.size() ? VQFriendCircleMySolutionTableViewCell::cellHeightWithModel(listArray[index]) : 0;
}

void Solution::reloadPictures() {
  // Only row 1 of section 0 is reloaded, so the text row, and the view being edited in it, is left
  // alone.
  if (tableView_) tableView_->reloadRowsAtIndexPaths({{0, 1}}, ui::TableViewRowAnimation::None);
}

// Any scroll dismisses the keyboard.
void Solution::scrollViewDidScroll(ui::ScrollView&) { view()->endEditing(true); }

void Solution::friendCirclePublishSolutionTextViewCellChangeText(VQFriendCirclePublishSolutionTextViewCell&,
                                                                 const std::string& text) {
  // Kept on every change so submit, and later dequeues of row 0, see the latest text.
  contentText = text;
}

void Solution::handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) {
  if (auto nav = navigationController()) nav->pushViewController(browser, true);
}

// --- pictures

void Solution::clickImageViewAtIndex(int64_t index) {
  if (index == int64_t(imagesArray.size())) {
    auto sheet = ui::ActionSheet::make("", "取消", "", {"拍照", "从手机相册选择"});
    sheet->subscribeButtonClicked(guarded<Solution>([](Solution& s, ui::ActionSheet&, int button) {
      // Buttons 0 and 1 follow the order of the two titles given to make.
      if (button == 0) s.takePhotoFromCamera();
      if (button == 1) s.takePhotoFromAlbum();
    }));
    sheet->showInView(view());
    return;
  }
  auto sheet = ui::ActionSheet::make("", "取消", "", {"删除"});
  sheet->subscribeButtonClicked(guarded<Solution>([index](Solution& s, ui::ActionSheet&, int button) {
    if (button == 0) s.deleteImage(index);
  }));
  sheet->showInView(view());
}

void Solution::takePhotoFromCamera() {
  VQMediaManager::sharedInstance()->takePhoto(sharedThis<Solution>(), true, false, guarded<Solution>([](Solution& s, gfx::ImagePtr image) {
                                                // A null image stages nothing.
                                                if (image) s.stagePicked({VQPickedPicture{image, std::nullopt}});
                                              }));
}

void Solution::takePhotoFromAlbum() {
  // A full grid opens no picker. Otherwise the picker allows only the free slots: with four
  // staged, 9 − 4 = 5.
  if (imagesArray.size() >= kMaxPictures) return;
  presentMultiPhotoPicker(*this, kMaxPictures - imagesArray.size(),
                          std::static_pointer_cast<services::ImagePickerControllerDelegate>(sharedThis<Solution>()));
}

void Solution::imagePickerControllerDidFinishPickingAssets(services::ImagePickerController& picker,
                                                           const std::vector<services::PhotoLibraryItem>& assets) {
  // Each asset's full-size picture is staged.
  std::vector<VQPickedPicture> picks;
  for (const auto& asset : assets) picks.push_back({asset.image, std::nullopt});
  // The picker is dismissed before the picked pictures are encoded.
  picker.dismissViewController(true);
  stagePicked(std::move(picks));
}

void Solution::imagePickerControllerDidCancel(services::ImagePickerController& picker) { picker.dismissViewController(true); }

void Solution::stagePicked(std::vector<VQPickedPicture> picks) {
  ::stagePicked(std::move(picks), guarded<Solution>([](Solution& s, std::vector<VQEncodedPicture> encoded) {
                  // The grid reloads only when stageEncodedPictures reports at least one picture
                  // added. The nine-picture cap is applied again on the encoded result.
                  if (stageEncodedPictures(s.imagesArray, encoded, kMaxPictures) > 0) s.reloadPictures();
                }));
}

bool Solution::saveTmpImage(const std::vector<uint8_t>& jpeg, int64_t index) {
  return stageJpegPicture(imagesArray, jpeg, index, kMaxPictures);
}

void Solution::deleteImage(int64_t index) {
  auto alert = ui::AlertView::make("", "确定删除图片吗？", "取消", {"确定"});
  alert->subscribeButtonClicked(guarded<Solution>([index](Solution& s, ui::AlertView&, int button) {
    // Button 1 confirms. The index is checked again because the grid may have changed while the
    // alert was up.
    if (button != 1 || index < 0 || size_t(index) >= s.imagesArray.size()) return;
    // Uploads run in order from index 0, so uploaded pictures fill the first
    // uploadImagesArray.size() slots. Deleting one of them would move the next upload index past a
    // picture not yet sent.
    if (size_t(index) < s.uploadImagesArray.size()) return;  // on the server already
    // The staged file in the caches directory is removed together with its entry.
    base::FileSystem::remove(base::Device::caches() / s.imagesArray[size_t(index)]->name);
    s.imagesArray.erase(s.imagesArray.begin() + index);
    s.reloadPictures();
  }));
  alert->show();
}

// --- sending

void Solution::submit() {
  view()->endEditing(true);
  if (sending_) return;
  // Only empty text is refused; pictures alone are not enough.
  if (contentText.empty()) {
    VQProgressHUD::showErrorWithStatus("内容不能为空");
    return;
  }
  VQPublishSteps::verifyThen(guarded<Solution>([](Solution& s) {
    // Checked again here because verification can finish after another tap has already started a
    // send.
    if (s.sending_) return;
    s.sending_ = true;
    s.uploadImagesFiles();
  }));
}

void Solution::stopSending() { sending_ = false; }

void Solution::uploadImagesFiles() {
  // k is both the count of uploaded pictures and the index of the next one. With 4 staged and 2
  // uploaded, the HUD reads 3/4 and imagesArray[2] is sent; at k = 4 the solution itself is
  // posted.
  const size_t k = uploadImagesArray.size();
  if (k >= imagesArray.size()) {
    publishNewPost();
    return;
  }
  VQProgressHUD::showWithStatus(base::format("上传图片 %zu/%zu", k + 1, imagesArray.size()), VQProgressOverlay::MaskTypeClear);
  const auto picture = imagesArray[k];
  VQPublishSteps::upload(
      kPictureUploadPath, *picture, nullptr,
      guarded<Solution>([picture](Solution& s, const std::string& stored) {
        // Stored paths are joined with ';', giving "a.jpg;b.jpg" after two uploads.
        if (!s.imagePathsString.empty()) s.imagePathsString += ";";
        s.imagePathsString += stored;
        picture->isUpload = true;
        s.uploadImagesArray.push_back(picture);
        s.reloadPictures();
        // Moves on to the next index. A retry after a failure also resumes at the first picture
        // not yet uploaded, since finished ones are already counted.
        s.uploadImagesFiles();
      }),
      guarded<Solution>([](Solution& s, const std::string& title, bool) {
        // The user either retries the same step or gives up. Giving up drops the HUD and clears
        // sending_ so submit can start again, keeping what was already uploaded.
        VQPublishSteps::askToGoOn(title, s.bind(&Solution::uploadImagesFiles), s.guarded<Solution>([](Solution& s2) {
                                    VQProgressHUD::dismiss();
                                    s2.stopSending();
                                  }));
      }));
}

void Solution::publishNewPost() {
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["mid"] = mid;
  parameters["content"] = contentText;
  // The picture fields are sent only when there are pictures. imagePathsString then holds one
  // stored path per picture.
  if (!imagesArray.empty()) {
    parameters["img_type"] = "1";
    parameters["img"] = imagePathsString;
  }
  // The answer holds the composer: a solution the server took is announced even when the composer
  // was taken off the screen meanwhile.
  VQNetworking::sharedInstance().POST(
      "moments/createSolution", parameters,
      [self = sharedThis<Solution>()](const VQNetworking::Task&, const base::Value& reply) {
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          // Clearing sending_ lets the user submit again without uploading the pictures a second
          // time.
          self->stopSending();
          return;
        }
        // The notification carries the post's mid and typeId.
        base::Value info = {{"mid", self->mid}, {"typeId", self->typeId}};
        VQNotificationHelper::sharedInstance().postNotificationFriendCirclePostOperation(4, &info);
        // Still sending until the screen closes: a second tap sends nothing. A composer already
        // gone from its navigation controller closes nothing else.
        VQPublishSteps::succeedThenClose(base::stringValue(reply, "msg"), self->guarded<Solution>([](Solution& s) {
                                           if (auto nav = s.navigationController()) nav->popViewController(true);
                                         }));
      },
      [self = sharedThis<Solution>()](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        // A network failure also releases sending_ for another try.
        self->stopSending();
      });
}

// --- earlier solutions

void Solution::requestForFetEarlierSolutions() {
  // The indicator is hidden on both outcomes.
  showActivityIndicatorViewInView();
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["mid"] = mid;
  VQNetworking::sharedInstance().POST(
      "moments/getEarlierSolutions", parameters,
      guarded<Solution>([](Solution& s, const VQNetworking::Task&, const base::Value& reply) {
        s.hideActivityIndicatorViewInView();
        const base::Value* data = base::member(reply, "data");
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // A list that is not a list shows nothing rather than half of something.
        s.listArray = data && data->is_array() ? base::modelsFromArray<VQFriendCircleMySolutionTableViewCellModel>(*data)
                                               : std::vector<VQFriendCircleMySolutionTableViewCellModel>{};
        // A full reload, since the row count is listArray.size() + 2.
        s.tableView()->reloadData();
      }),
      guarded<Solution>([](Solution& s, const VQNetworking::Task&, const base::Error& error) {
        s.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}
