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
#include <vector>

#include "core/ui/VQActivityDraftProperties.h"
#include "core/ui/VQBaseViewController.h"
#include "features/activity/VQActivityFormRow.h"
#include "features/activity/VQActivityIssueModelBase.h"
#include "features/activity/VQPartyActivityIssueCells.h"
#include "input/VQInputAccessoryViewDelegate.h"
#include "platform/base/Error.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TableView.h"
#include "widgets/VQExpandableTableViewDelegate.h"

namespace services {
class SerialWork;
}  // namespace services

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

  // Local checks, the password, then the chain ending in the publish request.
  void publishActivity();
  // The chain ending in the draft save; a form without a title uploads nothing.
  void saveDrafts();

  // --- media
  void photoFlow(int64_t tile);
  // Stages the photo's bytes for the tile at once (written, decoded at the tile's size, listed);
  // false when they cannot be written. A picked photo is staged on a worker (stagePickedPhoto).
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

  // --- the table: one row a section, run from the form's row table
  size_t numberOfSectionsInTableView(ui::TableView& tableView) override { return rows_.size(); }
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<std::string> titleForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  // A header that wraps its title, on as many lines as its height holds; none for the others, whose
  // one-line titles the table shows itself.
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void updatedText(ui::TableView& tableView, const std::string& text, const ui::IndexPath& indexPath) override;

  // The picker's day into the model and the time row.
  void updateTimeField();

 protected:
  // The back button's action, the leave sheet: "保存草稿", "放弃编辑", "取消".
  void back(ui::BarButtonItem* sender) override;
  virtual VQActivityIssueModelBase& model() = 0;
  // The form's rows, one a section, in order; made once when the view loads.
  virtual std::vector<VQActivityFormRow> makeRows() = 0;
  // The text rows' cells are reused by this prefix and their section.
  virtual const char* textCellPrefix() const = 0;
  // The time row's bar over the date picker, when the form has one.
  virtual std::shared_ptr<ui::View> timeBar() { return nullptr; }
  // The section of the (first) row of a kind.
  size_t sectionOf(VQActivityFormRow::Kind kind) const;
  size_t timeSection() const { return sectionOf(VQActivityFormRow::Kind::Time); }
  size_t imageSection() const { return sectionOf(VQActivityFormRow::Kind::Images); }
  size_t videoSection() const { return sectionOf(VQActivityFormRow::Kind::Video); }
  size_t contentSection() const { return sectionOf(VQActivityFormRow::Kind::Content); }
  // The start request ("Publish/BeforeBranchPublish" or "Publish/BeforeUnitPublish").
  virtual void loadRequestInfo() = 0;
  // The checks before the password and the uploads; shows the first failure and answers NO.
  virtual bool canIssue() = 0;
  // The model's own check once the media are uploaded: the first failure's message, or none.
  virtual std::optional<std::string> modelRefusal() const { return std::nullopt; }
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
  // The footer under every row but the video's (the table takes no zero height).
  virtual double footerHeight() const = 0;
  virtual void reloadImageGrid();
  // The picker's wheel turned.
  virtual void datePickerChanged() {}

  // The draft load: "Activitybox/BoxInfo", then applyDraft with its "data".
  void getDraftInfoRequest();
  virtual void applyDraft(const base::Value& data) = 0;

  // The grid given the staged photos, those sent and their pictures, and redrawn.
  void configureImageCell(VQPartyActivityIssueUpLoadImageTableViewCell& cell);
  // The text of a text row on screen (the model is the caller's to set).
  void setRowText(size_t section, const std::string& text);
  double rowHeight(size_t section) const;
  // The photos of a loaded draft staged as photos already on the server.
  void stageDraftPhotos();
  // The picker's day, written as the time row's text.
  std::string pickedDay() const;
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
  void uploadFailed(const std::string& failure, bool photoStep, bool transport, void (VQActivityIssueForm::*retry)());
  void postFinal(const std::string& path, base::Value parameters, bool drafts);
  void startExport(const std::filesystem::path& mediaURL);
  void exportAnswered(const base::ReplyScope::Ticket& ticket, std::optional<std::filesystem::path> output,
                      std::optional<base::Error> error);
  void showVideoInCell();
  void fillVideoCell(VQPartyActivityIssueUpLoadMovieTableViewCell& cell);
  // Cells of the rows, configured.
  std::shared_ptr<ui::TableViewCell> imageCell(ui::TableView& tableView);
  std::shared_ptr<ui::TableViewCell> videoCell(ui::TableView& tableView);
  std::shared_ptr<ui::TableViewCell> tagCell(ui::TableView& tableView);
  std::shared_ptr<ui::TableViewCell> textCell(ui::TableView& tableView, size_t section);
  // The content row gets the dictation bar once.
  void attachDictationBar(VQExpandableTextCell& cell);
  const VQActivityFormRow* rowAt(size_t section) const;

  std::shared_ptr<ui::TableView> tableView_;
  std::vector<VQActivityFormRow> rows_;
  bool submitting_ = false;
  bool exporting_ = false;
  bool waitingForExport_ = false;
  // Picked photos being encoded, written and decoded on the staging worker; a chain asked for
  // meanwhile waits for them.
  std::shared_ptr<services::SerialWork> photoStaging_;
  int photosStaging_ = 0;
  bool waitingForPhotos_ = false;
  void stagePickedPhoto(gfx::ImagePtr image, int64_t tile);
  // Worker-safe: the bytes written to the tile's file and decoded at `side` pixels; none when not written.
  static std::optional<gfx::ImagePtr> writeStagedPhoto(const std::vector<uint8_t>& jpeg, int64_t tile, int side);
  static int tileSide();
  void adoptStagedPhoto(int64_t tile, gfx::ImagePtr picture);
  // Drops the tile's photo from the lists (not its file); true when it was staged here.
  bool forgetPhoto(int64_t tile);
  VQStagedPhotoTiles stagedPictures_;
  base::ReplyScope videoExports_;
  std::optional<std::filesystem::path> pendingVideo_;
  std::shared_ptr<void> progressObservation_;
};
