/*
 * Runs the study tab's root grid. Each appearance drops any pending reply and posts "App/Study".
 * The reply's "banner" and "data" tiles replace the held ones only when they differ. A failure
 * ends in a HUD message, or in a failure placeholder that retries when tapped. This controller is
 * the collection view's own data source and delegate: it sizes a screen-wide banner header and
 * fixed-gap cells. A tile tap routes by its code either to the system URL opener or to a
 * storyboard screen that receives the tile as its model.
 */
#include "features/study/VQStudyViewController.h"

#include "core/login/VQOpenURL.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/study/VQAnswerViewController.h"
#include "features/study/VQStudyDataHomeViewController.h"
#include "features/study/VQStudyHomeCollectionViewCell.h"
#include "features/study/VQStudyOfficeHomeViewController.h"
#include "features/study/VQStudyVideoHomeViewController.h"
#include "platform/services/Analytics.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

namespace {

// One gap serves as the section inset on all four sides, the line spacing and the item spacing.
constexpr double kGap = 0.75;

double screenWidth() { return ui::Screen::main().bounds().width(); }

// The storyboard identifier a tile code opens; none for codes that open no study screen.
const char* screenForCode(int64_t code) {
  // Codes 1005 and 1006 are handled in openTile before this lookup. Any other code falls through
  // to nullptr.
  switch (code) {
    case VQStudyViewController::kMaterials:
      return VQStudyDataHomeViewController::kIdentifier;
    case VQStudyViewController::kVideos:
      return VQStudyVideoHomeViewController::kIdentifier;
    case VQStudyViewController::kStudyOffice:
      return VQStudyOfficeHomeViewController::kIdentifier;
    case VQStudyViewController::kAnswering:
      return VQAnswerViewController::kIdentifier;
    default:
      return nullptr;
  }
}

}  // namespace

void VQStudyViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("学习");
  // With the banner cleared, the header shows no picture until a reply sets one.
  backgroundImageStr_.clear();

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  collectionView_ = std::make_shared<ui::CollectionView>(view()->bounds(), layout);
  collectionView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  collectionView_->setBackgroundColor(VQColor::backgroundColor());
  collectionView_->registerCellClass<VQStudyHomeCollectionViewCell>(VQStudyHomeCollectionViewCell::kReuseIdentifier);
  collectionView_->registerSupplementaryFactory(ui::CollectionViewFlowLayout::kSectionHeader, kHeaderIdentifier,
                                                [] { return std::make_shared<ui::View>(); });
  // The controller registers itself as both data source and delegate, through its shared pointer.
  auto me = sharedThis<VQStudyViewController>();
  collectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(me));
  collectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(me));
  view()->addSubview(collectionView_);
  // The placeholder is raised above the collection view just added. Without this, the grid would
  // cover it.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
}

void VQStudyViewController::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // The tiles are asked for again on every appearance, not only on the first load.
  loadData();
}

void VQStudyViewController::loadData() {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  using Self = VQStudyViewController;
  // Every appearance asks again: only the newest answer may set the grid.
  dropPendingReplies();
  VQNetworking::sharedInstance().POST(
      "App/Study", parameters,
      whileCurrent<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.handleReply(reply); }),
      whileCurrent<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.handleFailure(error); }));
}

void VQStudyViewController::handleReply(const base::Value& reply) {
  // A non-200 code keeps the tiles already held but still shows the failure placeholder over them.
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    showFailedToLoad();
    return;
  }
  if (emptyDataView()) emptyDataView()->hide();
  const std::string banner = base::stringValue(reply, "banner");
  std::vector<VQStudyHomeCellModel> tiles;
  // A reply without "data" counts as no tiles.
  if (const base::Value* data = base::member(reply, "data")) tiles = base::modelsFromArray<VQStudyHomeCellModel>(*data);
  // Every appearance asks again; an unchanged answer costs no redraw.
  if (hasList_ && banner == backgroundImageStr_ && tiles == listArray_) return;
  backgroundImageStr_ = banner;
  listArray_ = std::move(tiles);
  hasList_ = true;
  // Counts only redraws: an unchanged answer returns above without touching it.
  ++reloadCount_;
  collectionView_->reloadData();
}

void VQStudyViewController::handleFailure(const base::Error& error) {
  // When tiles are shown, a network failure only flashes the error and keeps the grid. With no
  // tiles, the placeholder is shown instead.
  if (!listArray_.empty()) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  showFailedToLoad();
}

void VQStudyViewController::showFailedToLoad() {
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // Tapping the failure placeholder calls loadData again.
  placeholder->singleTapRecognizerBlock = bind(&VQStudyViewController::loadData);
  view()->bringSubviewToFront(placeholder.get());
  placeholder->showFailedToLoad();
}

void VQStudyViewController::openTile(const VQStudyHomeCellModel& tile) {
  services::Analytics::shared().event("Experience_Study", base::Value{{"title", tile.title.value_or("")}});
  // An application tile first tries its "appURL". It falls back to the download address when that
  // is not an openable address or the system refuses to open it.
  if (tile.code == kApplication || tile.code == kOtherApplication) {
    // Server-given addresses go to the system opener only when they are addresses at all.
    const std::string app = tile.appURL.value_or("");
    if (VQOpenURL::isOpenableAddress(app) && ui::Application::shared().openURL(app)) return;
    VQOpenURL::openIfValid(tile.downloadURL.value_or(""));
    return;
  }
  const char* identifier = screenForCode(tile.code);
  if (!identifier) return;
  auto screen = ui::Storyboard::instantiate(kStoryboard, identifier);
  auto opened = std::dynamic_pointer_cast<VQStudyHomeProperties>(screen);
  // A screen that does not take VQStudyHomeProperties opens nothing, and neither does an unmapped
  // code.
  if (!opened) return;
  // The tile is handed over before the push, so the screen has its model when it loads.
  opened->model = tile;
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

size_t VQStudyViewController::numberOfItemsInSection(ui::CollectionView&, size_t) { return listArray_.size(); }

std::shared_ptr<ui::CollectionViewCell> VQStudyViewController::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQStudyHomeCollectionViewCell>(
      view, VQStudyHomeCollectionViewCell::kReuseIdentifier, indexPath);
  if (!cell) return std::make_shared<ui::CollectionViewCell>();
  if (indexPath.row < listArray_.size()) cell->configCellWithModel(listArray_[indexPath.row]);
  return cell;
}

std::shared_ptr<ui::View> VQStudyViewController::viewForSupplementaryElement(ui::CollectionView& view,
                                                                           const std::string& kind,
                                                                           const ui::IndexPath& indexPath) {
  // Any other kind or section gets a blank view.
  if (kind != ui::CollectionViewFlowLayout::kSectionHeader || indexPath.section != 0) {
    return std::make_shared<ui::View>();
  }
  auto header = view.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath);
  if (!header) header = std::make_shared<ui::View>();
  // A reused header sheds its earlier image view first. Otherwise pictures would pile up on each
  // reload.
  header->removeAllSubviews();
  auto picture = std::make_shared<ui::ImageView>();
  picture->setFrame(header->bounds());
  picture->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  header->addSubview(picture);
  // With no banner address, the image view stays empty.
  if (!backgroundImageStr_.empty()) services::ImageLoader::shared().setImage(picture, backgroundImageStr_);
  return header;
}

void VQStudyViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= listArray_.size()) return;
  // openTile gets a copy rather than a reference into listArray_, so a reply that replaces the
  // list cannot pull the tile from under it.
  const VQStudyHomeCellModel tile = listArray_[indexPath.row];
  openTile(tile);
}

std::optional<gfx::Size> VQStudyViewController::sizeForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
  return VQStudyHomeCollectionViewCell::cellSize();
}

std::optional<gfx::EdgeInsets> VQStudyViewController::insetForSectionAtIndex(ui::CollectionView&, size_t) {
  return gfx::EdgeInsets{kGap, kGap, kGap, kGap};
}

std::optional<double> VQStudyViewController::minimumLineSpacingForSectionAtIndex(ui::CollectionView&, size_t) {
  return kGap;
}

std::optional<double> VQStudyViewController::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, size_t) {
  return kGap;
}

std::optional<gfx::Size> VQStudyViewController::referenceSizeForHeaderInSection(ui::CollectionView&, size_t section) {
  if (section != 0) return gfx::Size{0, 0};
  // The banner keeps a 375:222 ratio. For example, a 375-wide screen gives 222, and a 414-wide one
  // about 245.
  return gfx::Size{screenWidth(), screenWidth() * 222 / 375};
}

std::optional<gfx::Size> VQStudyViewController::referenceSizeForFooterInSection(ui::CollectionView&, size_t) {
  return gfx::Size{0, 0};
}
