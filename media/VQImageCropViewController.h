#pragma once
// The modal screen in which the user cuts a rectangle out of an image: the image scaled to fit, the
// crop panel over it, a strip of ratio choices, and the back, crop and confirm buttons. Cutting makes
// the cut image the one on screen (it can be cut again); confirming hands the result to the caller.
#include <functional>
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "media/VQImageCropMenuItemModel.h"
#include "platform/gfx/Image.h"

namespace ui {
class Button;
class GestureRecognizer;
class ImageView;
class ScrollView;
}  // namespace ui

class VQClippingPanel;

class VQImageCropViewController : public VQBaseViewController {
 public:
  static constexpr const char* kNibName = "VQImageCropViewController";
  static constexpr double kMenuItemWidth = 50;
  static constexpr double kMenuInset = 20;
  enum OutletTag : int { kImageBgViewTag = 1, kScrollMenuTag, kBackButtonTag, kCropButtonTag, kEnsureButtonTag };

  static std::shared_ptr<VQImageCropViewController> make();
  static void registerNib();

  std::vector<std::shared_ptr<VQImageCropMenuItemModel>> aspectRatioArray;
  gfx::ImagePtr cropImage;
  std::function<void()> dismissCallback;
  std::function<void(gfx::ImagePtr)> ensureCallback;

  std::shared_ptr<ui::ImageView> imageBgView() const { return imageBgView_.lock(); }
  std::shared_ptr<ui::ScrollView> scrollMenu() const { return scrollMenu_.lock(); }
  const std::shared_ptr<VQClippingPanel>& gridView() const { return gridView_; }
  bool isCropped() const { return isCropped_; }

  void backBtnClick();
  void cropImageBtnClick();
  void ensureBtnClick();
  void tappedMenu(ui::GestureRecognizer& sender);

  // The image drawn into a context of the area's size at the image's scale, from (-x, -y).
  static gfx::ImagePtr cropImageFromView(const gfx::ImagePtr& image, const gfx::Rect& area);

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  VQImageCropViewController() = default;
  ~VQImageCropViewController() override;

 private:
  void configUI();
  void setCropMenu();
  void creatClippingPanel();

  std::weak_ptr<ui::ImageView> imageBgView_;
  std::weak_ptr<ui::ScrollView> scrollMenu_;
  std::shared_ptr<VQClippingPanel> gridView_;
  bool isCropped_ = false;
};
