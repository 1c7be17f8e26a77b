#pragma once
// Answers a friend-circle post with a solution (text and up to nine pictures), or adds to the
// solution already given (then the member's earlier solutions are listed under the form). The
// pictures go to the file server one at a time, each stored path kept so a second send skips what
// is there; then "moments/createSolution", the post-operation notification and the close.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/interaction/VQFriendCirclePublishSolutionCells.h"
#include "platform/gfx/Image.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/TableView.h"

class VQFriendCirclePublishSolutionViewController : public VQBaseViewController,
                                                    public ui::TableViewDataSource,
                                                    public ui::TableViewDelegate,
                                                    public VQFriendCirclePublishSolutionTextViewCellDelegate,
                                                    public VQFriendCircleMySolutionTableViewCellDelegate,
                                                    public services::ImagePickerControllerDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCirclePublishSolutionViewController";
  static constexpr const char* kFirstPrompt =
      "针对于党员视角中发布的问题，您有什么解决方案请填写在这里，为了更好地解决问题您可以配上相关图片。";
  static constexpr const char* kSupplementPrompt =
      "您好，如果您对您的方案有进一步解决方式的补充，请将您的表述填写到这里，谢谢您的配合。";
  static constexpr size_t kMaxPictures = 9;

  // Set by the opener: 0 a first solution, 1 a supplement.
  unsigned solutionType = 0;
  std::string mid;
  std::string typeId;

  std::vector<VQFriendCircleMySolutionTableViewCellModel> listArray;
  VQStagedPictures imagesArray;
  VQStagedPictures uploadImagesArray;
  std::string placeholder;
  std::string contentText;
  std::string imagePathsString;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_; }
  bool isSending() const { return sending_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void submit();
  void uploadImagesFiles();
  void publishNewPost();
  void requestForFetEarlierSolutions();

  void clickImageViewAtIndex(int64_t index);
  void takePhotoFromCamera();
  // The album's multi-photo picker, allowing 9 minus the chosen pictures.
  void takePhotoFromAlbum();
  // The picked pictures, encoded off the main thread and staged back on the main queue.
  void stagePicked(std::vector<VQPickedPicture> picks);
  bool saveTmpImage(const std::vector<uint8_t>& jpeg, int64_t index);
  void deleteImage(int64_t index);

  void friendCirclePublishSolutionTextViewCellChangeText(VQFriendCirclePublishSolutionTextViewCell& cell,
                                                         const std::string& text) override;
  void handleContentImagesClick(const std::shared_ptr<services::PhotoBrowser>& browser) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void imagePickerControllerDidFinishPickingAssets(services::ImagePickerController& picker,
                                                   const std::vector<services::PhotoLibraryItem>& assets) override;
  void imagePickerControllerDidCancel(services::ImagePickerController& picker) override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void reloadPictures();
  void stopSending();

  std::shared_ptr<ui::TableView> tableView_;
  bool sending_ = false;
};
