/*
 * Runs the crop screen. loadView builds the layout from a registered nib, wires the three buttons
 * by tag and keeps weak references to the image view and the ratio strip. On appearing, a clipping
 * panel is laid over the image's fitted rectangle inside the image view and set to the first
 * choice's ratio. Cropping maps the panel's rectangle to image points, replaces cropImage and
 * rebuilds the panel. Confirming crops first if nothing was cut, then hands cropImage to
 * ensureCallback.
 */
#include "media/VQImageCropViewController.h"

#include "media/VQClippingPanel.h"
#include "media/VQImageCropRatio.h"
#include "media/VQRatioMenuItem.h"
#include "platform/gfx/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<VQImageCropViewController> VQImageCropViewController::make() {
  return std::make_shared<VQImageCropViewController>();
}

// The layout: the back button top left, the image area below it on dark grey, the ratio strip and
// then the crop and confirm buttons at the bottom.
void VQImageCropViewController::registerNib() {
  ui::Nib::registerNib(kNibName, [] {
    const gfx::Rect screen = ui::Screen::main().bounds();
    const double w = screen.size.width, h = screen.size.height;
    auto root = std::make_shared<ui::View>(screen);

    auto back = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{10, 20, 60, 44});
    back->setTag(kBackButtonTag);
    back->setTitle("返回");
    back->setTitleColor(gfx::Color::blackColor());
    root->addSubview(back);

    // The image area runs from y 64 to 110 above the bottom: on a 667-point-high screen it is 667
    // - 64 - 110 = 493 tall.
    auto image = std::make_shared<ui::ImageView>(gfx::Rect{0, 64, w, h - 64 - 110});
    image->setTag(kImageBgViewTag);
    image->setContentMode(ui::ContentMode::ScaleAspectFit);
    image->setBackgroundColor(gfx::Color::darkGrayColor());
    root->addSubview(image);

    auto menu = std::make_shared<ui::ScrollView>(gfx::Rect{0, h - 110, w, 50});
    menu->setTag(kScrollMenuTag);
    menu->setShowsHorizontalScrollIndicator(false);
    root->addSubview(menu);

    auto crop = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{20, h - 55, 80, 44});
    crop->setTag(kCropButtonTag);
    crop->setTitle("裁剪");
    crop->setTitleColor(gfx::Color::blackColor());
    root->addSubview(crop);
    auto ensure = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{w - 100, h - 55, 80, 44});
    ensure->setTag(kEnsureButtonTag);
    ensure->setTitle("确定");
    ensure->setTitleColor(gfx::Color::blackColor());
    root->addSubview(ensure);
    return std::vector<std::shared_ptr<ui::View>>{root};
  });
}

VQImageCropViewController::~VQImageCropViewController() {
  // The panel and its four handles sit in the image view's superview, so they are taken out of it
  // here.
  if (gridView_) gridView_->removeFromSuperview();
}

void VQImageCropViewController::loadView() {
  // The layout is registered on first load. Without a root view the base controller's default view
  // is used, and the outlets and actions stay unset.
  if (!ui::Nib::exists(kNibName)) registerNib();
  auto root = ui::Nib::first<ui::View>(kNibName);
  if (!root) return ui::ViewController::loadView();
  imageBgView_ = std::dynamic_pointer_cast<ui::ImageView>(root->viewWithTag(kImageBgViewTag));
  scrollMenu_ = std::dynamic_pointer_cast<ui::ScrollView>(root->viewWithTag(kScrollMenuTag));
  auto connect = [&](int tag, void (VQImageCropViewController::*action)()) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(root->viewWithTag(tag))) {
      button->addAction(ui::ControlEventTouchUpInside, guarded<VQImageCropViewController>(
                                                           [action](VQImageCropViewController& self, ui::Control&) { (self.*action)(); }));
    }
  };
  connect(kBackButtonTag, &VQImageCropViewController::backBtnClick);
  connect(kCropButtonTag, &VQImageCropViewController::cropImageBtnClick);
  connect(kEnsureButtonTag, &VQImageCropViewController::ensureBtnClick);
  setView(root);
}

void VQImageCropViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  configUI();
}

void VQImageCropViewController::configUI() {
  view()->setBackgroundColor(gfx::Color::whiteColor());
  if (auto image = imageBgView()) image->setImage(cropImage);
  setCropMenu();
}

void VQImageCropViewController::setCropMenu() {
  auto menu = scrollMenu();
  if (!menu) return;
  const double height = menu->bounds().size.height;
  for (size_t i = 0; i < aspectRatioArray.size(); ++i) {
    // Items sit side by side after a 20-point inset, each 50 wide: item 2 starts at 20 + 50 × 2 =
    // 120.
    auto item = VQRatioMenuItem::initWithFrame(
        {kMenuInset + kMenuItemWidth * double(i), 0, kMenuItemWidth, height},
        guarded<VQImageCropViewController>(
            [](VQImageCropViewController& s, ui::GestureRecognizer& sender) { s.tappedMenu(sender); }));
    item->dataModel = aspectRatioArray[i];
    item->refreshView();
    menu->addSubview(item);
  }
  const double contentWidth = kMenuInset + kMenuItemWidth * double(aspectRatioArray.size());
  // Three items need 20 + 150 = 170 points of content; a strip wider than that keeps its own width
  // as the content width.
  menu->setContentSize({std::max(contentWidth, menu->bounds().size.width), height});
}

void VQImageCropViewController::viewDidAppear(bool animated) { creatClippingPanel(); }

void VQImageCropViewController::creatClippingPanel() {
  auto imageView = imageBgView();
  auto host = imageView ? imageView->superview() : nullptr;
  if (!host || !cropImage) return;  // the caller always gives an image

  // The image's rectangle inside the image view, scaled to fit.
  const gfx::Size image = cropImage->size();
  const gfx::Rect frame = imageView->frame();
  gfx::Rect fitted = frame;
  const double imageAspect = image.width / image.height;
  const double viewAspect = frame.size.width / frame.size.height;
  // When the image is wider than the view, it spans the full width. A 400×300 image (1.33) in a
  // 375×493 view (0.76) gets g = 375 × 300 / 400 = 281.25, with 105.875 above it.
  if (imageAspect > viewAspect) {
    const double g = frame.size.width * image.height / image.width;
    fitted = {frame.origin.x, frame.origin.y + (frame.size.height - g) / 2, frame.size.width, g};
  } else if (imageAspect < viewAspect) {
    const double f = frame.size.height * image.width / image.height;
    fitted = {frame.origin.x + (frame.size.width - f) / 2, frame.origin.y, f, frame.size.height};
  }

  gridView_ = VQClippingPanel::initWithSuperview(host, fitted);
  gridView_->setBackgroundColor(gfx::Color::clearColor());
  // The dimming is the image view's background at 0.8 alpha, or clear when it has none.
  gridView_->setBgColor(imageView->backgroundColor().value_or(gfx::Color::clearColor()).withAlpha(0.8));
  gridView_->setGridColor(gfx::Color::darkGrayColor().withAlpha(0.8));
  gridView_->setClipsToBounds(false);

  // Without ratio choices the panel keeps no ratio. Otherwise the first choice applies.
  if (aspectRatioArray.empty()) return;
  const auto& first = aspectRatioArray.front();
  if (first->isFreedom) {
    gridView_->setClippingRatio(nullptr);
  } else {
    gridView_->setClippingRatio(VQImageCropRatio::initWithValue1(double(first->width), double(first->height)));
  }
}

void VQImageCropViewController::tappedMenu(ui::GestureRecognizer& sender) {
  // The tapped item is the recognizer's view. Any other view, or a tap before the panel exists,
  // does nothing.
  auto* cell = dynamic_cast<VQRatioMenuItem*>(sender.view());
  if (!cell || !gridView_) return;
  auto item = std::static_pointer_cast<VQRatioMenuItem>(cell->shared_from_this());
  item->setAlpha(0.2);
  ui::View::animate(0.3, [item] { item->setAlpha(1); });
  // An item without a model counts as free, just like an explicit free choice.
  if (!cell->dataModel || cell->dataModel->isFreedom) {
    gridView_->setClippingRatio(nullptr);
  } else {
    gridView_->setClippingRatio(
        VQImageCropRatio::initWithValue1(double(cell->dataModel->width), double(cell->dataModel->height)));
  }
}

gfx::ImagePtr VQImageCropViewController::cropImageFromView(const gfx::ImagePtr& image, const gfx::Rect& area) {
  // A missing image, or an area of zero or negative width or height, comes back unchanged.
  if (!image || area.size.width <= 0 || area.size.height <= 0) return image;
  gfx::Graphics::beginImageContext(area.size, false, image->scale());
  if (auto* context = gfx::Graphics::currentContext()) {
    // Drawing from (-x, -y) moves the area's corner to the context's origin, so only the area
    // lands inside the context.
    context->drawImage(image, {-area.origin.x, -area.origin.y, image->size().width, image->size().height});
  }
  auto result = gfx::Graphics::imageFromCurrentImageContext();
  gfx::Graphics::endImageContext();
  return result;
}

void VQImageCropViewController::cropImageBtnClick() {
  if (!gridView_ || !cropImage) return;
  isCropped_ = true;
  // Panel width over image width converts points: a 375-wide panel over a 750-wide image gives
  // 0.5, so x = 100 on the panel is 200 in the image.
  const double scale = gridView_->bounds().size.width / cropImage->size().width;
  const gfx::Rect rect = gridView_->clippingRect();
  const gfx::Rect area{rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale, rect.size.height / scale};
  cropImage = cropImageFromView(cropImage, area);
  if (auto image = imageBgView()) image->setImage(cropImage);
  // The old panel goes, and a new one is fitted to the cut image, whose aspect can differ.
  gridView_->removeFromSuperview();
  gridView_.reset();
  creatClippingPanel();
}

void VQImageCropViewController::ensureBtnClick() {
  // An uncut confirm first cuts to the current rectangle, so the caller gets the panel's area
  // rather than the whole image.
  if (!isCropped_) cropImageBtnClick();
  if (ensureCallback) ensureCallback(cropImage);
  dismissViewController(true);
}

void VQImageCropViewController::backBtnClick() {
  // Going back answers only dismissCallback; ensureCallback is not called on this path.
  if (dismissCallback) dismissCallback();
  dismissViewController(true);
}
