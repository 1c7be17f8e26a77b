#pragma once
// A branch's QR-code card ("VQMyBranchQRCodeViewController" of the storyboard "Manager"): the code of
// the branch's QR text, its name and a caption, and a button that saves the card as a picture into
// the photo album. It makes no request: everything comes in the model the opener hands over.
#include <functional>
#include <memory>

#include "core/ui/VQBaseViewController.h"
#include "features/organization/VQOrganizationalStructureModels.h"
#include "platform/gfx/Image.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class VQMyBranchQRCodeViewController : public VQBaseViewController {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQMyBranchQRCodeViewController";
  static constexpr const char* kSavedText = "保存成功";
  static constexpr const char* kFailedText = "保存失败";
  static void registerScreen();

  // Set by the opener before the screen shows (a copy is kept).
  VQOrganizationalStructureDetailModel model;

  std::shared_ptr<ui::ScrollView> scrollView;
  std::shared_ptr<ui::View> QRCodeView;  // the card: what is saved
  std::shared_ptr<ui::ImageView> QRVCodeImageView;
  std::shared_ptr<ui::Label> mindLabel;
  std::shared_ptr<ui::Label> branchNameLabel;
  std::shared_ptr<ui::ImageView> logoImageView;
  std::shared_ptr<ui::Button> saveButton;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Renders the card and hands it to the album; the alert reports the album's answer. Asked while
  // the code is still being made, it saves once the code shows.
  void saveQRcode();
  // The view as an opaque picture at three times its layer's content scale, painted on a worker (a
  // card of 290 × 400 points is 1740 × 2400 pixels on this screen): the picture comes on a later turn.
  static void imageFromView(ui::View& view, std::function<void(gfx::ImagePtr)> completion);

 private:
  void buildCard();
  void makeCode();
  // Renders the card and hands it to the album; the alert follows the album's answer.
  static void saveCard(ui::View& card);

  // The code being made, and a save waiting for it; shared with the worker's answer.
  struct CodeState {
    bool pending = false;
    bool saveWaiting = false;
  };
  std::shared_ptr<CodeState> code_ = std::make_shared<CodeState>();
};
