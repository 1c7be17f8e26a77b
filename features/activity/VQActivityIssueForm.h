#pragma once
// What the branch and the department activity forms share: the drafts box's properties and
// callbacks, the date picker, the staged media (eight photo tiles and one video, in the forms' own
// folder under Caches), the upload chain that sends them one file at a time before the publish
// request or the draft save, the leave sheet and the draft save. One submit runs at a time: a second
// tap while the chain or the final request runs does nothing. A submit while the video is still
// being exported waits for the export under an overlay; a form that closes drops the export's answer.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/ui/VQActivityDraftProperties.h"
#include "core/ui/VQBaseViewController.h"
#include "features/activity/VQActivityIssueModelBase.h"
#include "features/activity/VQPartyActivityIssueCells.h"
#include "input/VQInputAccessoryViewDelegate.h"
#include "platform/base/Error.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TableView.h"
#include "widgets/VQExpandableTableViewDelegate.h"

class VQActivityDatePicker;
class VQExpandableTextCell;

class VQActivityIssueForm : public VQBaseViewController,
                            public VQActivityDraftProperties,
                            public ui::TableViewDataSource,
                            public VQExpandableTableViewDelegate,
                            public VQInputAccessoryViewDelegate {
 public:
  static constexpr const char* kTitle = "信息发布";
  static constexpr const char* kPublish = "发布";
  static constexpr int kMaxPhotos = VQPartyActivityIssueUpLoadImageTableViewCell::kTiles;

  // The draft properties are set by the drafts box before the push; a form opened from anywhere else
  // has no draft id.

  // The staged photos in staging order (each with its tile as `index`), and those already sent.
  VQStagedPhotos issueImagesArray;
  VQStagedPhotos issueUploadImagesArray;
  bool isSaveDrafts = false;
  gfx::ImagePtr thumb_image;
  bool isMovieUploaded = false;
  std::shared_ptr<VQActivityDatePicker> datePicker;
  std::array<double, 20> cellHeight{};

  std::shared_ptr<ui::TableView> tableView() const { return tableView_; }
  // The chain or the final request is running.
  bool isSubmitting() const { return submitting_; }
  // The picked video is being exported.
  bool isExportingVideo() const { return exporting_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The leave sheet: "保存草稿", "放弃编辑", "取消".
  void back(ui::BarButtonItem* sender) override;
  // Local checks, the password, then the chain ending in the publish request.
  void publishActivity();
  // The chain ending in the draft save; a form without a title uploads nothing.
  void saveDrafts();

  // --- media
  void photoFlow(int64_t tile);
  bool saveTmpImage(const std::vector<uint8_t>& jpeg, int64_t tile);
  void deleteImage(int64_t tile);
  void deleteImageDirect(int64_t tile);
  void cameraAction();
  void saveTmpVideo(const std::filesystem::path& mediaURL, gfx::ImagePtr thumb);
  void deleteTmpVideo();
  void deleteTmpVideoDirect();

  // --- the chain
  void uploadImagesFiles();
  void uploadVideoFiles();
  void uploadVideoThumbFiles();
  void saveDraftRequest();

  // --- text rows and the content row's dictation bar
  void inputAccessoryTextDidChange(const std::string& text) override;
  void inputAccessoryTextUpdatedHeight(double height) override;
  bool respondsToInputAccessoryTextUpdatedHeight() const override { return true; }
  void updatedHeight(ui::TableView& tableView, double height, const ui::IndexPath& indexPath) override;

  // --- the table: one row a section
  size_t numberOfSectionsInTableView(ui::TableView& tableView) override { return sectionCount(); }
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return 1; }
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;

  // The picker's day into the model and the time row.
  void updateTimeField();

 protected:
  virtual VQActivityIssueModelBase& model() = 0;
  virtual size_t timeSection() const = 0;
  virtual size_t tagSection() const = 0;
  virtual size_t imageSection() const = 0;
  virtual size_t videoSection() const = 0;
  virtual size_t contentSection() const = 0;
  virtual size_t sectionCount() const = 0;
  // The start request ("Publish/BeforeBranchPublish" or "Publish/BeforeUnitPublish").
  virtual void loadRequestInfo() = 0;
  // Every check that can run before an upload; shows the first failure and answers NO.
  virtual bool canIssue() = 0;
  // The final requests' parameters (token filled in by the caller).
  virtual base::Value publishParameters() = 0;
  virtual base::Value draftParameters() = 0;
  virtual const char* publishPath() const = 0;
  virtual const char* publishEvent() const = 0;
  virtual const char* draftEvent() const = 0;
  virtual const char* draftType() const = 0;
  // The department form leaves when an upload is given up, and shows its overlays without a mask.
  virtual bool leavesWhenUploadCancelled() const = 0;
  virtual unsigned uploadMaskType() const = 0;
  virtual void reloadImageGrid();
  // The picker's wheel turned.
  virtual void datePickerChanged() {}

  // The draft load: "Activitybox/BoxInfo", then applyDraft with its "data".
  void getDraftInfoRequest();
  virtual void applyDraft(const base::Value& data) = 0;

  // Cells of the shared rows, configured.
  std::shared_ptr<ui::TableViewCell> imageCell(ui::TableView& tableView);
  // The grid given the staged photos, those sent and their pictures, and redrawn.
  void configureImageCell(VQPartyActivityIssueUpLoadImageTableViewCell& cell);
  std::shared_ptr<ui::TableViewCell> videoCell(ui::TableView& tableView);
  std::shared_ptr<ui::TableViewCell> tagCell(ui::TableView& tableView);
  // The tag, image or video row's cell and height; nothing for the other rows.
  std::shared_ptr<ui::TableViewCell> mediaRowCell(ui::TableView& tableView, size_t section);
  std::optional<double> mediaRowHeight(size_t section) const;
  // The text of a text row on screen (the model is the caller's to set).
  void setRowText(size_t section, const std::string& text);
  // A growing text row of its own identifier: icon, placeholder, the name a screen reader (and the
  // console) knows its field by, text, editable or not.
  std::shared_ptr<VQExpandableTextCell> textCell(ui::TableView& tableView, const std::string& identifier,
                                                 const char* icon, const char* placeholder, const char* label,
                                                 const std::optional<std::string>& text, bool editable);
  // The content row gets the dictation bar once.
  void attachDictationBar(VQExpandableTextCell& cell);
  double rowHeight(size_t section) const;
  // The photos of a loaded draft staged as photos already on the server.
  void stageDraftPhotos();
  // The picker's day, written as the time row's text.
  std::string pickedDay() const;
  // The video's own size, for a newly exported video.
  void reloadSection(size_t section);
  void reloadRows(const std::set<size_t>& sections);
  void showAlert(const std::string& title);
  void close();
  // The success overlay with the message, then back to where the form came from.
  void popAfterSuccess(const std::string& message);
  // The retry dialog of the load requests: "取消" leaves, the other button runs `retry`.
  void offerRetry(const std::string& message, const std::string& retryTitle, std::function<void(VQActivityIssueForm&)> retry);

 private:
  void startChain(bool drafts);
  // A chain that waits for the video's export goes on (or stops, when the export failed).
  void continueAfterExport(bool ready);
  void finishChain();
  void chainStopped();
  void uploadFailed(const std::string& title, bool photoStep, bool transport, void (VQActivityIssueForm::*retry)());
  void postFinal(const std::string& path, base::Value parameters, bool drafts);
  void startExport(const std::filesystem::path& mediaURL);
  void exportAnswered(const base::ReplyScope::Ticket& ticket, std::optional<std::filesystem::path> output,
                      std::optional<base::Error> error);
  void showVideoInCell();
  void fillVideoCell(VQPartyActivityIssueUpLoadMovieTableViewCell& cell);

  std::shared_ptr<ui::TableView> tableView_;
  bool submitting_ = false;
  bool exporting_ = false;
  bool waitingForExport_ = false;
  VQStagedPhotoTiles stagedPictures_;
  base::ReplyScope videoExports_;
  std::optional<std::filesystem::path> pendingVideo_;
  std::shared_ptr<void> progressObservation_;
};
