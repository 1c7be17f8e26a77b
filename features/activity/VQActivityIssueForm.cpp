/*
 * Runs an activity publish form: its table is driven by the row table from makeRows, and it stages
 * photos and a video, uploads them and posts the activity or its draft. A publish or draft save
 * enters startChain, which waits for photos still being staged and for a running video export,
 * then uploads the photos one by one. The chain then goes on to the video, its thumbnail,
 * finishChain and postFinal. submitting_ keeps a second chain from starting. chainStopped clears
 * it on any failure, while success leaves it set until the form closes. Photos and the video are
 * written to the staging paths before upload, and each server id is kept in the model so a retried
 * chain skips what was already sent.
 */
#include "features/activity/VQActivityIssueForm.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQPublishSteps.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "features/activity/VQActivityDatePicker.h"
#include "features/activity/VQActivityStaging.h"
#include "input/VQInputAccessoryView.h"
#include "media/VQMediaManager.h"
#include "platform/base/Background.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/ImageResampling.h"
#include "platform/services/Analytics.h"
#include "platform/services/SerialWork.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/base/Verify.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQExpandableTextCell.h"

using Form = VQActivityIssueForm;

namespace {

// The value of a reply's "code" that counts as success for the posts and the draft fetch.
constexpr int kCodeSuccess = 200;
constexpr const char* kUploadFile = "mobiletools/uploadfile";
constexpr const char* kUploadVideo = "mobiletools/uploadvideo";
constexpr const char* kTimedOut = "请求超时";
constexpr const char* kAskGoOnLeaving = "是否继续上传?\n选择取消将会退出发布";
constexpr const char* kWaitingForVideo = "视频处理中，请稍候";
// A header title's side margins and its gap to the row below, as the table sets its own.
constexpr double kHeaderSide = 15;
constexpr double kHeaderGap = 6;
// A row or header that is not shown: the table takes no zero height.
constexpr double kHiddenHeight = 0.001;

}  // namespace

// --- life

void Form::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(kTitle);
  // The rows are made before the table exists, so every data source call can find rows_.
  rows_ = makeRows();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  auto me = sharedThis<Form>();
  // The form is both data source and delegate. sharedThis needs the form to be owned by a
  // shared_ptr.
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->registerCellClass<VQPartyActivityIssueUpLoadMovieTableViewCell>(VQPartyActivityIssueUpLoadMovieTableViewCell::kIdentifier);
  tableView_->registerCellClass<VQPartyActivityIssueUpLoadImageTableViewCell>(VQPartyActivityIssueUpLoadImageTableViewCell::kIdentifier);
  tableView_->registerCellClass<VQPartyActivityIssueTagTableViewCell>(VQPartyActivityIssueTagTableViewCell::kIdentifier);
  view()->addSubview(tableView_);
  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
      kPublish, ui::BarButtonItemStyle::Plain, guarded<Form>([](Form& form, ui::BarButtonItem&) { form.publishActivity(); })));

  const gfx::Rect screen = ui::Screen::main().bounds();
  // The picker is placed below the screen and is not added to the view here. textCell uses it as
  // the time row's input view.
  datePicker = VQActivityDatePicker::make(
      gfx::Rect{0, screen.height(), screen.width(), VQActivityDatePicker::kHeight});
  // The maximum is set before the date, so the current moment is clamped against it and no later
  // day can be chosen.
  datePicker->setMaximumDate(base::Date::now());
  datePicker->setDate(base::Date::now());
  datePicker->addAction(ui::ControlEventValueChanged, guarded<Form>([](Form& form, ui::Control&) { form.datePickerChanged(); }));

  // Only what an earlier form staged goes; the rest of Caches stays.
  VQActivityStaging::clean();
  loadRequestInfo();
}

void Form::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void Form::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  if (auto nav = navigationController()) {
    // While the form shows, the swipe-back gesture is off. viewWillDisappear turns it back on.
    if (auto pan = nav->interactivePopGestureRecognizer()) pan->setEnabled(false);
  }
}

void Form::viewWillDisappear(bool animated) {
  if (auto nav = navigationController()) {
    if (auto pan = nav->interactivePopGestureRecognizer()) pan->setEnabled(true);
  }
  // True only when the form is being removed, not when another screen covers it.
  if (isMovingFromParentViewController()) {
    // A form that closes takes no late export: its answer only frees the file.
    videoExports_.drop();
    pendingVideo_.reset();
    waitingForExport_ = false;
  }
  VQBaseViewController::viewWillDisappear(animated);
}

void Form::close() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

void Form::popAfterSuccess(const std::string& message) {
  // Read before the alert so the closure knows the origin. A form opened from a draft pops one
  // screen; a new form pops to the root.
  const bool fromDrafts = !draftId.empty();
  VQPublishSteps::succeedThenClose(message, guarded<Form>([fromDrafts](Form& form) {
    auto nav = form.navigationController();
    if (!nav) return;
    if (fromDrafts) {
      nav->popViewController(true);
    } else {
      nav->popToRootViewController(true);
    }
  }));
}

void Form::showAlert(const std::string& title) { ui::AlertView::make(title, "", "确定")->show(); }

void Form::offerRetry(const std::string& message, const std::string& retryTitle,
                      std::function<void(VQActivityIssueForm&)> retry) {
  auto alert = ui::AlertView::make("提示", message, "取消", {retryTitle});
  // Button 1 is the retry title; the cancel button, index 0, closes the form.
  alert->subscribeButtonClicked(guarded<Form>([retry](Form& form, ui::AlertView&, int index) {
    if (index == 1) {
      retry(form);
    } else {
      form.close();
    }
  }));
  alert->show();
}

// --- leaving and publishing

void Form::back(ui::BarButtonItem*) {
  view()->endEditing(true);
  auto sheet = ui::ActionSheet::make("", "取消", "", {"保存草稿", "放弃编辑"});
  // The choice is made by button title, not index, so the order of the titles can change freely.
  sheet->subscribeButtonClicked(guarded<Form>([](Form& form, ui::ActionSheet& shown, int index) {
    const std::string title = shown.buttonTitleAtIndex(index);
    if (title == "保存草稿") {
      form.saveDrafts();
    } else if (title == "放弃编辑") {
      form.close();
    }
    // "取消" keeps everything typed.
  }));
  sheet->showInView(view());
}

void Form::saveDrafts() {
  if (submitting_) return;
  // The title is checked by the save, after the uploads: their ids stay for the next attempt.
  startChain(true);
}

void Form::publishActivity() {
  if (submitting_) return;
  // Cleared before canIssue so a publish is never treated as a draft save. verifyThen starts the
  // chain only through its callback.
  isSaveDrafts = false;
  view()->endEditing(true);
  if (!canIssue()) return;
  VQPublishSteps::verifyThen(guarded<Form>([](Form& form) { form.startChain(false); }));
}

void Form::startChain(bool drafts) {
  // Set first, so any tap during waiting or uploading returns at the guard.
  if (submitting_) return;
  submitting_ = true;
  isSaveDrafts = drafts;
  // The chain is parked here. When the last photo is staged, stagePickedPhoto clears submitting_
  // and calls startChain again with the same isSaveDrafts.
  if (photosStaging_ > 0) {
    // A photo just picked is still being written: the chain starts once it is staged.
    waitingForPhotos_ = true;
    return;
  }
  // continueAfterExport resumes the chain once the export has answered.
  if (isExportingVideo()) {
    // The video is not ready to be sent: the chain starts once its export has answered.
    waitingForExport_ = true;
    VQProgressHUD::showWithStatus(kWaitingForVideo, uploadMaskType());
    return;
  }
  uploadImagesFiles();
}

void Form::continueAfterExport(bool ready) {
  // Only a chain parked by startChain goes on; an export answering with no chain waiting changes
  // nothing here.
  if (!waitingForExport_) return;
  waitingForExport_ = false;
  if (ready) {
    uploadImagesFiles();
  } else {
    // The export failed and says so ("生成失败"); nothing is sent, everything stays.
    VQProgressHUD::dismiss();
    chainStopped();
  }
}

void Form::chainStopped() { submitting_ = false; }

void Form::finishChain() {
  // A draft save skips publishParameters and modelRefusal; its only check is the title.
  if (isSaveDrafts) {
    saveDraftRequest();
    return;
  }
  base::Value parameters = publishParameters();
  // The model's own checks come after the uploads, whose ids stay for the next attempt.
  if (auto failure = modelRefusal()) {
    VQProgressHUD::showErrorWithStatus(*failure);
    chainStopped();
    return;
  }
  postFinal(publishPath(), std::move(parameters), false);
}

void Form::saveDraftRequest() {
  // An empty title ends the chain. The photo and video ids already in the model stay for the next
  // attempt.
  if (isEmptyText(model().title)) {
    VQProgressHUD::showErrorWithStatus("请输入标题");
    chainStopped();
    return;
  }
  // The token is put in the model before draftParameters builds the body.
  model().token = VQUserHelper::sharedInstance().token();
  base::Value parameters = draftParameters();
  parameters["type"] = draftType();
  std::string path = "Activitybox/AddActBox";
  // A draft opened from the list is modified under its id; otherwise a new one is added.
  if (!draftId.empty()) {
    parameters["id"] = draftId;
    path = "Activitybox/ModifyActBox";
  }
  postFinal(path, std::move(parameters), true);
}

void Form::postFinal(const std::string& path, base::Value parameters, bool drafts) {
  // Set again, since postFinal can be entered without startChain.
  submitting_ = true;
  VQProgressHUD::show();
  VQNetworking::sharedInstance().POST(
      path, parameters,
      guarded<Form>([drafts](Form& form, const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 shows the server's "msg" and ends the chain, so the user can try
        // again.
        if (base::intValue(reply, "code") != kCodeSuccess) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          form.chainStopped();
          return;
        }
        services::Analytics::shared().event(drafts ? form.draftEvent() : form.publishEvent());
        if (drafts) {
          // Only an existing draft's edit reports back, with its title, the cover from the reply,
          // its time and its index in the list.
          if (!form.draftId.empty() && form.modifyDraftCallback) {
            form.modifyDraftCallback(form.model().title.value_or(""), base::stringValue(reply, "cover"),
                                     form.model().time.value_or(""), form.draftIndex);
          }
        } else if (form.publishCallback) {
          form.publishCallback(form.draftIndex);
        }
        // The form stays busy until it closes: nothing can be sent twice.
        form.popAfterSuccess(drafts ? "保存草稿成功" : "发布成功");
      }),
      guarded<Form>([](Form& form, const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        form.chainStopped();
      }));
}

// --- the upload chain

// A refused upload is titled with the server's "msg", a failed transfer with "请求超时" (a photo's
// then tells the error's text).
void Form::uploadFailed(const std::string& failure, bool photoStep, bool transport, void (Form::*retry)()) {
  // The cases, traced: a photo's failed transfer is titled "请求超时", its message is the error text
  // and its cancel is "取消发布". A refused photo is titled with "msg" and keeps the default message
  // and "取消". A video or thumbnail step on a form that leaves on cancel gets the leaving message
  // and "取消发布".
  const bool leaves = leavesWhenUploadCancelled();
  const std::string title = transport ? kTimedOut : failure;
  std::string message = VQPublishSteps::kAskGoOn;
  std::string cancel = "取消";
  if (photoStep) {
    if (transport) {
      message = failure;
      cancel = "取消发布";
    }
  } else if (leaves) {
    message = kAskGoOnLeaving;
    cancel = "取消发布";
  }
  // Only a form that leaves on cancel, with "取消发布" as the cancel title, closes after cancelling.
  // Retry calls the same step again.
  const bool closes = leaves && cancel == "取消发布";
  VQPublishSteps::askToGoOn(
      title, guarded<Form>([retry](Form& form) { (form.*retry)(); }),
      guarded<Form>([closes](Form& form) {
        VQProgressHUD::dismiss();
        form.chainStopped();
        if (closes) form.close();
      }),
      message, cancel);
}

void Form::uploadImagesFiles() {
  auto& m = model();
  // The next photo is the first one not yet marked sent. shared_ptr equality compares the
  // pointers, so each photo is matched by identity.
  auto next = std::find_if(issueImagesArray.begin(), issueImagesArray.end(), [this](const auto& photo) {
    return std::find(issueUploadImagesArray.begin(), issueUploadImagesArray.end(), photo) == issueUploadImagesArray.end();
  });
  if (next == issueImagesArray.end()) {
    if (m.videoFileModel) {
      // A new video goes with the screen's size in points.
      const gfx::Rect screen = ui::Screen::main().bounds();
      m.video_width = screen.width();
      m.video_height = screen.height();
      uploadVideoFiles();
      return;
    }
    // A video id, even the empty one a deleted draft video leaves, means nothing is left to send.
    if (m.video) {
      isMovieUploaded = true;
      reloadSection(videoSection());
    }
    finishChain();
    return;
  }
  const auto photo = *next;
  // The count already sent gives the step number. With two of five photos sent, the status shows
  // "上传图片 3/5".
  const size_t position = issueUploadImagesArray.size();
  VQProgressHUD::showWithStatus(base::format("上传图片 %zu/%zu", position + 1, issueImagesArray.size()), uploadMaskType());
  auto sent = [photo](Form& form, const std::string& id) {
    auto& paths = form.model().imagePaths;
    // Ids are joined with ';', and the leading separator is dropped when nothing was there. For
    // example, "" then "a1" gives "a1", and a second id "b2" gives "a1;b2".
    std::string joined = paths.value_or("") + ";" + id;
    if (!joined.empty() && joined.front() == ';') joined.erase(0, 1);
    paths = joined;
    // Marking the photo sent lets the recursive call pick the next one. The chain goes on from
    // this callback until no photo is left.
    form.issueUploadImagesArray.push_back(photo);
    form.reloadImageGrid();
    form.uploadImagesFiles();
  };
  if (photo->path.empty()) {
    // A draft's photo is on the server already: its id takes its place.
    const base::Value& draftPhotos = m.draftImageArray;
    std::string id;
    // A draft photo's index picks its entry in the draft's image array. An index outside the array
    // gives an empty id.
    if (draftPhotos.is_array() && photo->index >= 0 && size_t(photo->index) < draftPhotos.size()) {
      id = base::stringValue(draftPhotos[size_t(photo->index)], "id");
    }
    sent(*this, id);
    return;
  }
  // A retry re-enters uploadImagesFiles, which skips the photos already marked sent.
  VQPublishSteps::upload(kUploadFile, *photo, nullptr, guarded<Form>([sent](Form& form, const std::string& value) { sent(form, value); }),
                         guarded<Form>([](Form& form, const std::string& title, bool transport) {
                           form.uploadFailed(title, true, transport, &Form::uploadImagesFiles);
                         }));
}

void Form::uploadVideoFiles() {
  auto& m = model();
  VQProgressHUD::showWithStatus("上传视频", uploadMaskType());
  // A video id already in the model, or no staged video, skips straight to the thumbnail step.
  if (!isEmptyText(m.video) || !m.videoFileModel) {
    uploadVideoThumbFiles();
    return;
  }
  // upload may fill this with the transfer's progress; it stays null otherwise.
  std::shared_ptr<net::Progress> progress;
  VQPublishSteps::upload(kUploadVideo, *m.videoFileModel, &progress,
                         guarded<Form>([](Form& form, const std::string& value) {
                           form.progressObservation_.reset();
                           form.model().video = value;
                           form.uploadVideoThumbFiles();
                         }),
                         guarded<Form>([](Form& form, const std::string& title, bool transport) {
                           form.progressObservation_.reset();
                           form.uploadFailed(title, false, transport, &Form::uploadVideoFiles);
                         }));
  if (progress) {
    // Watched only while this upload runs; the observation ends with the upload's answer.
    progressObservation_ = progress;
    progress->setChangeHandler(guarded<Form>([](Form& form, const net::Progress& p) {
      // Once the answer has reset the observation, late progress updates show nothing.
      if (!form.progressObservation_) return;
      const double fraction = p.fractionCompleted();
      if (fraction >= 1.0) {
        VQProgressHUD::showSuccessWithStatus("上传视频成功");
      } else {
        VQProgressHUD::showProgress(float(fraction), "上传视频中", VQProgressOverlay::MaskTypeClear);
      }
    }));
  }
}

void Form::uploadVideoThumbFiles() {
  auto& m = model();
  VQProgressHUD::showWithStatus("上传视频截图", uploadMaskType());
  auto done = [](Form& form) {
    form.isMovieUploaded = true;
    // The section is reloaded only for a form that stays when an upload is cancelled. finishChain
    // follows either way.
    if (!form.leavesWhenUploadCancelled()) form.reloadSection(form.videoSection());
    form.finishChain();
  };
  // A thumbnail id already present, or no staged thumbnail, ends the video steps without
  // uploading.
  if (!isEmptyText(m.videoThumb) || !m.videoThumbModel) {
    done(*this);
    return;
  }
  VQPublishSteps::upload(kUploadFile, *m.videoThumbModel, nullptr,
                         guarded<Form>([done](Form& form, const std::string& value) {
                           form.model().videoThumb = value;
                           done(form);
                         }),
                         guarded<Form>([](Form& form, const std::string& title, bool transport) {
                           form.uploadFailed(title, false, transport, &Form::uploadVideoThumbFiles);
                         }));
}

// --- photos

void Form::photoFlow(int64_t tile) {
  // True when the tile has a staged file or any photo entry. It is passed to the media manager as
  // whether the tile already holds a photo.
  const bool staged = base::FileSystem::exists(VQActivityStaging::imagePath(tile)) ||
                      std::any_of(issueImagesArray.begin(), issueImagesArray.end(),
                                  [tile](const auto& photo) { return photo->index == tile; });
  VQMediaManager::sharedInstance()->takePhotoResource(
      sharedThis<Form>(), staged, false, guarded<Form>([tile](Form& form, gfx::ImagePtr image) {
        // No image asks the user to confirm deleting the tile's photo.
        if (!image) {
          form.deleteImage(tile);
          return;
        }
        // The tile's earlier photo goes first: a new one that cannot be written leaves it empty.
        form.deleteImageDirect(tile);
        form.reloadImageGrid();
        form.stagePickedPhoto(std::move(image), tile);
      }));
}

void Form::stagePickedPhoto(gfx::ImagePtr image, int64_t tile) {
  // Tiles outside 0 to kMaxPhotos - 1 are ignored, which keeps the later stagedPictures_ indexing
  // in range.
  if (tile < 0 || tile >= kMaxPhotos) return;
  // Encoding the photo, writing it and decoding it at the tile's size take tens of milliseconds: on
  // the form's serial worker, in the order the photos were picked, so that a tile picked twice keeps
  // its last photo on the disk as in the grid. A photo that cannot be written is not staged.
  if (!photoStaging_) photoStaging_ = std::make_shared<services::SerialWork>();
  ++photosStaging_;
  // The completion is posted back to the main queue and runs only while the form lives.
  auto staged = base::onMainQueue(guarded<Form>([tile](Form& form, const std::optional<gfx::ImagePtr>& picture) {
    --form.photosStaging_;
    if (picture) {
      // The tile's earlier entry is removed before the new one is added. A tile picked twice ends
      // with one photo, the later one.
      form.forgetPhoto(tile);
      form.adoptStagedPhoto(tile, *picture);
      form.reloadImageGrid();
    }
    // The last outstanding photo restarts a parked chain. submitting_ is cleared first, because
    // startChain returns while it is set.
    if (form.photosStaging_ == 0 && form.waitingForPhotos_) {
      form.waitingForPhotos_ = false;
      form.submitting_ = false;
      form.startChain(form.isSaveDrafts);
    }
  }));
  // The tile size is read here, on the calling thread, and passed to the worker job.
  const int side = tileSide();
  photoStaging_->add([image = std::move(image), tile, side, staged] {
    // A null image gives empty bytes, which writeStagedPhoto turns into nullopt, so nothing is
    // staged.
    staged(writeStagedPhoto(image ? image->jpegData(0.25) : std::vector<uint8_t>{}, tile, side));
  });
}

int Form::tileSide() {
  // The tile's side in pixels, rounded up. For example, a 75.5-point tile at scale 2 gives 151.
  return int(std::ceil(VQPartyActivityIssueUpLoadImageTableViewCell::kTileSide * ui::Screen::main().scale()));
}

std::optional<gfx::ImagePtr> Form::writeStagedPhoto(const std::vector<uint8_t>& jpeg, int64_t tile, int side) {
  if (jpeg.empty()) return std::nullopt;
  const auto path = VQActivityStaging::imagePath(tile);
  base::FileSystem::createDirectories(path.parent_path());
  // A failed write returns nullopt, so the tile stays empty and the earlier file is left as it
  // was.
  if (!base::FileSystem::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()))) {
    return std::nullopt;
  }
  // Decoded once, at the tile's size: the grid shows it from memory from now on.
  return gfx::scaledToCover(gfx::Image::decode(jpeg), side, side);
}

// Stages synchronously on the calling thread. Unlike stagePickedPhoto, it neither removes the
// tile's earlier entry nor reloads the grid.
bool Form::saveTmpImage(const std::vector<uint8_t>& jpeg, int64_t tile) {
  if (tile < 0 || tile >= kMaxPhotos) return false;
  const auto picture = writeStagedPhoto(jpeg, tile, tileSide());
  if (!picture) return false;
  adoptStagedPhoto(tile, *picture);
  return true;
}

void Form::adoptStagedPhoto(int64_t tile, gfx::ImagePtr picture) {
  const auto path = VQActivityStaging::imagePath(tile);
  stagedPictures_[size_t(tile)] = std::move(picture);
  auto photo = std::make_shared<VQUploadFileModel>();
  photo->name = VQActivityStaging::imageName(tile);
  photo->paramName = "file";
  photo->path = path.string();
  photo->mimeType = "image/JPEG";
  photo->index = tile;
  // Appended at the end, so the upload order follows the staging order, not the tile order.
  issueImagesArray.push_back(photo);
}

void Form::deleteImage(int64_t tile) {
  auto alert = ui::AlertView::make("", "确定删除图片？", "取消", {"删除"});
  alert->subscribeButtonClicked(guarded<Form>([tile](Form& form, ui::AlertView&, int index) {
    // Index 1 is "删除"; any other button keeps the photo.
    if (index != 1) return;
    form.deleteImageDirect(tile);
    form.reloadImageGrid();
  }));
  alert->show();
}

void Form::deleteImageDirect(int64_t tile) {
  // The file is removed only for a locally staged photo. A draft photo, with an empty path, just
  // leaves the list.
  if (forgetPhoto(tile)) base::FileSystem::remove(VQActivityStaging::imagePath(tile));
}

bool Form::forgetPhoto(int64_t tile) {
  auto found = std::find_if(issueImagesArray.begin(), issueImagesArray.end(),
                            [tile](const auto& photo) { return photo->index == tile; });
  if (found == issueImagesArray.end()) return false;
  const bool staged = !(*found)->path.empty();
  if (staged) stagedPictures_[size_t(tile)].reset();
  issueImagesArray.erase(found);
  return staged;
}

void Form::reloadImageGrid() { reloadSection(imageSection()); }

void Form::reloadSection(size_t section) { reloadRows({section}); }

void Form::reloadRows(const std::set<size_t>& sections) {
  // Before viewDidLoad there is no table, and nothing happens.
  if (tableView_) tableView_->reloadSections(sections, ui::TableViewRowAnimation::None);
}

void Form::stageDraftPhotos() {
  const base::Value& photos = model().draftImageArray;
  if (!photos.is_array()) return;
  // At most kMaxPhotos draft photos are taken. The path stays empty, so uploadImagesFiles sends
  // each one's draft id by its index.
  for (size_t i = 0; i < photos.size() && i < size_t(kMaxPhotos); ++i) {
    auto photo = std::make_shared<VQUploadFileModel>();
    photo->name = base::stringValue(photos[i], "url");
    photo->index = int64_t(i);
    issueImagesArray.push_back(photo);
  }
}

// --- the video

void Form::cameraAction() {
  const auto& m = model();
  // Any video counts: a staged file, a server id, a staged upload model or a running export.
  const bool staged = base::FileSystem::exists(VQActivityStaging::videoPath()) || !isEmptyText(m.video) ||
                      m.videoFileModel.has_value() || exporting_;
  VQMediaManager::sharedInstance()->takeVideoResource(
      sharedThis<Form>(), staged,
      guarded<Form>([](Form& form, gfx::ImagePtr thumb, std::optional<std::filesystem::path> url) {
        // With no new video, a missing thumbnail asks to delete the current one; otherwise the
        // pick changes nothing.
        if (!url) {
          if (!thumb) form.deleteTmpVideo();
          return;
        }
        form.saveTmpVideo(*url, thumb);
      }));
}

void Form::deleteTmpVideo() {
  auto alert = ui::AlertView::make("", "确认删除视频?", "取消", {"删除"});
  alert->subscribeButtonClicked(guarded<Form>([](Form& form, ui::AlertView&, int index) {
    if (index == 1) form.deleteTmpVideoDirect();
  }));
  alert->show();
}

void Form::deleteTmpVideoDirect() {
  auto& m = model();
  // A draft's server video is forgotten by emptying its ids. A local video has its staged files
  // removed instead.
  if (!isEmptyText(m.video)) {
    m.video = "";
    m.videoThumb = "";
  } else {
    base::FileSystem::remove(VQActivityStaging::videoPath());
    base::FileSystem::remove(VQActivityStaging::thumbPath());
  }
  // Whichever video went, its thumbnail goes with it: the button shows the add picture again.
  thumb_image.reset();
  m.videoFileModel.reset();
  m.videoThumbModel.reset();
  // An export still running belongs to the video just forgotten.
  videoExports_.drop();
  pendingVideo_.reset();
  showVideoInCell();
}

void Form::saveTmpVideo(const std::filesystem::path& mediaURL, gfx::ImagePtr thumb) {
  // Clears the previous video first, which drops any running export but leaves exporting_ set, so
  // the new video may wait as pending.
  deleteTmpVideoDirect();
  thumb_image = thumb;
  if (thumb) {
    const auto bytes = thumb->jpegData(0.5);
    base::FileSystem::writeAtomically(VQActivityStaging::thumbPath(),
                                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (exporting_) {
    // The media kit exports to one file: the newest video waits for the running export's answer,
    // which is then dropped.
    pendingVideo_ = mediaURL;
  } else {
    startExport(mediaURL);
  }
  showVideoInCell();
}

void Form::startExport(const std::filesystem::path& mediaURL) {
  exporting_ = true;
  // The previous export output is removed before a new export starts.
  base::FileSystem::remove(VQMediaManager::exportedVideoPath());
  // The exporter answers on its own thread. An answer for a video forgotten since still ends its
  // export.
  auto answered = base::onMainQueue(guarded<Form>(
      [ticket = videoExports_.ticket()](Form& form, const std::optional<std::filesystem::path>& output,
                                        const std::optional<base::Error>& error) {
        form.exportAnswered(ticket, output, error);
      }));
  // The conversion runs on a background thread, and the answer returns to the main queue through
  // onMainQueue.
  base::runInBackground([mediaURL, answered] { VQMediaManager::sharedInstance()->translateToMP4(mediaURL, answered); });
}

void Form::exportAnswered(const base::ReplyScope::Ticket& ticket, std::optional<std::filesystem::path> output,
                          std::optional<base::Error> error) {
  // Cleared for every answer, stale or current.
  exporting_ = false;
  // A stale answer removes its output. A pending video then starts its own export, and a parked
  // chain keeps waiting for that one.
  if (!ticket.isCurrent()) {
    if (output) base::FileSystem::remove(*output);
    if (pendingVideo_) {
      const auto next = *pendingVideo_;
      pendingVideo_.reset();
      startExport(next);
      showVideoInCell();
      return;
    }
    showVideoInCell();
    // The video was taken away meanwhile: a chain waiting for it goes on without it.
    continueAfterExport(true);
    return;
  }
  auto& m = model();
  // A failed export clears the thumbnail, shows the error and ends a parked chain.
  if (!output || error) {
    thumb_image.reset();
    showVideoInCell();
    if (auto cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
            tableView_->cellForRowAtIndexPath({videoSection(), 0}))) {
      cell->showThumb(nullptr);
    }
    ui::AlertView::make("生成失败", error ? error->localizedDescription() : std::string(), "确定")->show();
    continueAfterExport(false);
    return;
  }
  const auto staged = VQActivityStaging::videoPath();
  // The output is moved to the staging path. If the move fails, no upload model is set.
  if (!base::FileSystem::move(*output, staged)) {
    ui::AlertView::make("生成失败", "视频无法保存", "确定")->show();
    showVideoInCell();
    continueAfterExport(false);
    return;
  }
  m.videoFileModel = VQUploadFileModel{VQActivityStaging::kVideoName, staged.string(), "file", "video/MPEG4"};
  // A thumbnail upload model is made only when saveTmpVideo wrote the thumbnail file.
  if (base::FileSystem::exists(VQActivityStaging::thumbPath())) {
    m.videoThumbModel =
        VQUploadFileModel{VQActivityStaging::kThumbName, VQActivityStaging::thumbPath().string(), "file", "image/JPEG"};
  }
  showVideoInCell();
  continueAfterExport(true);
}

void Form::showVideoInCell() {
  if (!tableView_) return;
  auto cell = std::dynamic_pointer_cast<VQPartyActivityIssueUpLoadMovieTableViewCell>(
      tableView_->cellForRowAtIndexPath({videoSection(), 0}));
  if (cell) fillVideoCell(*cell);
}

// The staged video's thumbnail, else the draft's by address, else the add picture.
void Form::fillVideoCell(VQPartyActivityIssueUpLoadMovieTableViewCell& cell) {
  const auto& m = model();
  if (thumb_image) {
    cell.showThumb(thumb_image);
  } else if (!isEmptyText(m.video) && !isEmptyText(m.videoThumbImage)) {
    cell.showThumbAddress(*m.videoThumbImage);
  } else {
    cell.showAddPicture();
  }
  cell.setExporting(exporting_);
  // After the video is uploaded, the cell is locked.
  cell.setLocked(isMovieUploaded);
}

// --- cells

std::shared_ptr<ui::TableViewCell> Form::imageCell(ui::TableView& tableView) {
  auto cell = ui::reusableCell<VQPartyActivityIssueUpLoadImageTableViewCell>(
      tableView, VQPartyActivityIssueUpLoadImageTableViewCell::kIdentifier);
  configureImageCell(*cell);
  cell->upLoadImageBlockMethod(guarded<Form>([](Form& form, int64_t tile) { form.photoFlow(tile); }));
  return cell;
}

void Form::configureImageCell(VQPartyActivityIssueUpLoadImageTableViewCell& cell) {
  cell.setIssueImagesArray(issueImagesArray);
  cell.setIssueUploadImagesArray(issueUploadImagesArray);
  cell.setStagedPictures(stagedPictures_);
  cell.refreshCell();
}

std::shared_ptr<ui::TableViewCell> Form::videoCell(ui::TableView& tableView) {
  auto cell = ui::reusableCell<VQPartyActivityIssueUpLoadMovieTableViewCell>(
      tableView, VQPartyActivityIssueUpLoadMovieTableViewCell::kIdentifier);
  cell->upLoadMovieBlockMethod(guarded<Form>([](Form& form) { form.cameraAction(); }));
  fillVideoCell(*cell);
  return cell;
}

std::shared_ptr<ui::TableViewCell> Form::tagCell(ui::TableView& tableView) {
  auto cell = ui::reusableCell<VQPartyActivityIssueTagTableViewCell>(
      tableView, VQPartyActivityIssueTagTableViewCell::kIdentifier);
  // The radio mark follows the model's isTwoLearnOneDo, read as a boolean.
  cell->setSelectStatusImageWithType(base::boolValue(textOrNull(model().isTwoLearnOneDo)));
  return cell;
}

std::shared_ptr<ui::TableViewCell> Form::textCell(ui::TableView& tableView, size_t section) {
  const VQActivityFormRow& row = rows_[section];
  const bool shown = row.isShown();
  std::string text;
  if (row.field) {
    // Typed rows show the model's text. Chosen rows show their choice only while shown.
    text = row.field->value_or("");
  } else if (row.chosen && shown) {
    text = row.chosen();
  }
  // The reuse identifier includes the section, so each text row keeps a cell of its own.
  auto cell = VQExpandableTextCell::expandableTextCellWithId(tableView, base::format("%s%zu", textCellPrefix(), section));
  cell->textView().setAccessibilityLabel(row.label);
  if (row.icon) cell->imageView().setImageNamed(row.icon);
  cell->textView().setPlaceholder(row.placeholder);
  // Typed rows take the keyboard; a tap on a chosen row reaches the table's selection.
  cell->setShowKeyboard(row.field != nullptr);
  // The text is set only when it differs from the cell's current text.
  if (cell->text() != text) cell->setText(text);
  cell->setHidden(!shown);
  if (row.kind == VQActivityFormRow::Kind::Time) {
    cell->textView().setInputView(datePicker);
    if (auto bar = timeBar()) cell->textView().setInputAccessoryView(bar);
  }
  if (row.kind == VQActivityFormRow::Kind::Content) attachDictationBar(*cell);
  return cell;
}

void Form::attachDictationBar(VQExpandableTextCell& cell) {
  auto& textView = cell.textView();
  // The bar is attached once; a reused cell that already has one keeps it.
  if (textView.inputAccessoryView()) return;
  auto shared = textView.sharedThis<ui::TextView>();
  auto bar = VQInputAccessoryView::getInstanceWithTextView(shared, 1);
  bar->setDelegate(std::static_pointer_cast<VQInputAccessoryViewDelegate>(sharedThis<Form>()));
  textView.setInputView(nullptr);
  textView.setInputAccessoryView(bar);
  textView.setDelegate(bar);
  bar->setEndEditBlock(guarded<Form>([](Form& form) { form.view()->endEditing(true); }));
}

double Form::rowHeight(size_t section) const {
  // Never below 44. A stored height of 30 gives 44, and a section without a stored height also
  // gives 44.
  return std::max(44.0, section < cellHeight.size() ? cellHeight[section] : 0.0);
}

std::string Form::pickedDay() const { return datePicker->dayText(); }

void Form::inputAccessoryTextDidChange(const std::string& text) { model().content = text; }

void Form::inputAccessoryTextUpdatedHeight(double height) {
  cellHeight[contentSection()] = height;
  // An empty update block makes the table ask for row heights again without reloading the cells.
  tableView_->beginUpdates();
  tableView_->endUpdates();
}

void Form::updatedHeight(ui::TableView&, double height, const ui::IndexPath& indexPath) {
  if (indexPath.section < cellHeight.size()) cellHeight[indexPath.section] = height;
}

const VQActivityFormRow* Form::rowAt(size_t section) const {
  return section < rows_.size() ? &rows_[section] : nullptr;
}

size_t Form::sectionOf(VQActivityFormRow::Kind kind) const {
  auto found = std::find_if(rows_.begin(), rows_.end(), [kind](const VQActivityFormRow& row) { return row.kind == kind; });
  // Returns rows_.size() when no row has that kind.
  return size_t(found - rows_.begin());
}

std::shared_ptr<ui::TableViewCell> Form::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const VQActivityFormRow* row = rowAt(indexPath.section);
  if (!VERIFY(row)) return nullptr;
  switch (row->kind) {
    case VQActivityFormRow::Kind::Tag: return tagCell(tableView);
    case VQActivityFormRow::Kind::Images: return imageCell(tableView);
    case VQActivityFormRow::Kind::Video: return videoCell(tableView);
    default: return textCell(tableView, indexPath.section);
  }
}

std::optional<double> Form::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const VQActivityFormRow* row = rowAt(indexPath.section);
  if (!row) return std::nullopt;
  switch (row->kind) {
    case VQActivityFormRow::Kind::Tag: return VQPartyActivityIssueTagTableViewCell::kHeight;
    case VQActivityFormRow::Kind::Images: return VQPartyActivityIssueUpLoadImageTableViewCell::kHeight;
    case VQActivityFormRow::Kind::Video: return VQPartyActivityIssueUpLoadMovieTableViewCell::kHeight;
    // A hidden text row gets kHiddenHeight instead of zero, since the table takes no zero height.
    default: return row->isShown() ? rowHeight(indexPath.section) : kHiddenHeight;
  }
}

std::optional<std::string> Form::titleForHeaderInSection(ui::TableView&, size_t section) {
  const VQActivityFormRow* row = rowAt(section);
  // An empty title, not nullopt, for a missing, hidden or untitled row.
  if (!row || !row->isShown() || !row->header) return "";
  return row->header();
}

std::optional<double> Form::heightForHeaderInSection(ui::TableView&, size_t section) {
  const VQActivityFormRow* row = rowAt(section);
  if (!row) return std::nullopt;
  return row->isShown() ? row->headerHeight : kHiddenHeight;
}

std::shared_ptr<ui::View> Form::viewForHeaderInSection(ui::TableView& tableView, size_t section) {
  const VQActivityFormRow* row = rowAt(section);
  // Only shown rows with wrapping headers get a view; the others use the table's title.
  if (!row || !row->wrapsHeader || !row->isShown()) return nullptr;
  // Set like the table's own section titles, wrapped within the row's margins and standing on the
  // row below with the same gap as theirs.
  const double width = tableView.bounds().width();
  const double height = row->headerHeight;
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, width, height});
  auto title = std::make_shared<ui::Label>();
  title->setFont(gfx::Font::systemFont(13));
  title->setTextColor(gfx::Color::white(0.43, 1));
  title->setNumberOfLines(0);
  title->setText(row->header ? row->header() : "");
  const double titleWidth = std::max(0.0, width - 2 * kHeaderSide);
  // The title is capped at the header's height and stands kHeaderGap above its bottom. A 70-high
  // header with a 36-high title puts the title at y 28.
  const double titleHeight = std::min(title->sizeThatFits({titleWidth, height}).height, height);
  title->setFrame({kHeaderSide, std::max(0.0, height - titleHeight - kHeaderGap), titleWidth, titleHeight});
  header->addSubview(title);
  return header;
}

void Form::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (const VQActivityFormRow* row = rowAt(indexPath.section)) {
    if (row->kind == VQActivityFormRow::Kind::Tag) {
      model().toggleTag();
      // The tag row toggles the model and reloads only itself.
      tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::None);
    } else if (row->choose && row->isShown()) {
      row->choose();
    }
  }
  // Every tap also ends editing.
  view()->endEditing(true);
}

void Form::updatedText(ui::TableView&, const std::string& text, const ui::IndexPath& indexPath) {
  const VQActivityFormRow* row = rowAt(indexPath.section);
  // Typed text goes straight into the model field the row points to.
  if (row && row->field) *row->field = text;
}

void Form::setRowText(size_t section, const std::string& text) {
  // Only a cell on screen is updated. A cell made later reads the model's time in textCell.
  if (auto cell = std::dynamic_pointer_cast<VQExpandableTextCell>(tableView_->cellForRowAtIndexPath({section, 0}))) {
    cell->setText(text);
  }
}

void Form::updateTimeField() {
  model().time = pickedDay();
  setRowText(timeSection(), *model().time);
}

std::optional<double> Form::heightForFooterInSection(ui::TableView&, size_t section) {
  // The video section's footer is 30; every other section uses footerHeight.
  return section == videoSection() ? 30 : footerHeight();
}

// --- drafts

void Form::getDraftInfoRequest() {
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["id"] = draftId;
  VQNetworking::sharedInstance().POST(
      "Activitybox/BoxInfo", parameters,
      guarded<Form>([](Form& form, const VQNetworking::Task&, const base::Value& reply) {
        const base::Value* data = base::member(reply, "data");
        // A code other than 200, or a missing or non-object "data", offers a retry. Cancelling
        // that offer closes the form.
        if (base::intValue(reply, "code") != kCodeSuccess || !data || !data->is_object()) {
          VQProgressHUD::dismiss();
          form.offerRetry("草稿信息获取失败，是否继续获取", "获取", [](Form& f) { f.getDraftInfoRequest(); });
          return;
        }
        VQProgressHUD::dismiss();
        // The table is reloaded after applyDraft, so every row shows the draft's values.
        form.applyDraft(*data);
        form.tableView()->reloadData();
      }),
      guarded<Form>([](Form& form, const VQNetworking::Task&, const base::Error&) {
        VQProgressHUD::dismiss();
        form.offerRetry("草稿信息获取失败，是否继续获取", "获取", [](Form& f) { f.getDraftInfoRequest(); });
      }));
}
