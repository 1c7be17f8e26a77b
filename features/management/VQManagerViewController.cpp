/*
 * Builds the management hub's grid, a collection view whose data source and delegate are this
 * screen, and fills it from the "App/Manage" reply each time the screen appears. loadData posts
 * the token; a 200 reply stores the banner address and the tools, reloads the grid only when the
 * tool list changed, and then passes the first code-1011 tool's unread count to the tab badge. A
 * tap copies the tapped tool, and openTool picks the screen to push by the tool's code. The
 * section header shows the banner picture at the screen's width in a 375:222 ratio, and it is
 * zero-sized while no banner address is stored.
 */
#include "features/management/VQManagerViewController.h"

#include "core/login/VQLoginHooks.h"
#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "core/ui/theme/VQColor.h"
#include "features/management/VQCalculatePartyMembershipDuesViewController.h"
#include "features/management/VQManagerHomeCollectionViewCell.h"
#include "features/management/VQNoticeBoardHomeViewController.h"
#include "features/management/VQPartyBuildingDataCategoryViewController.h"
#include "features/management/VQPartyMemberAssessmentListViewController.h"
#include "features/management/VQWorkInfoAssessmentViewController.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/DequeueCell.h"

using Screen = VQManagerViewController;

namespace {

// Serves as the section insets, the line spacing and the item spacing, so the gaps between cells
// and at the grid's edges are all 0.75 points.
constexpr double kGap = 0.75;

// The tool's screen as its class; none when its name is not registered.
template <class T>
std::shared_ptr<T> instantiate(const char* storyboard, const char* identifier) {
  // The cast also gives none when the name makes a screen of another class.
  return std::dynamic_pointer_cast<T>(ui::Storyboard::instantiate(storyboard, identifier));
}

}  // namespace

void Screen::registerScreen() { ui::Storyboard::registerScreen<Screen>(kStoryboard, kIdentifier); }

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("管理");
  // Until a reply brings a banner, the header's reference size is zero, so no picture area shows.
  backgroundImageStr.clear();
  configureCollectionView();
}

void Screen::configureCollectionView() {
  // Starts at the view's bounds; viewDidLayoutSubviews keeps the frame matched to them afterwards.
  collectionView = std::make_shared<ui::CollectionView>(view()->bounds(), std::make_shared<ui::CollectionViewFlowLayout>());
  collectionView->setBackgroundColor(VQColor::backgroundColor());
  // The nib must be registered before any cell is dequeued, because the factory below builds each
  // cell from it.
  VQManagerHomeCollectionViewCell::registerNib();
  collectionView->registerCellFactory(VQManagerHomeCollectionViewCell::kIdentifier, [] {
    return std::static_pointer_cast<ui::CollectionViewCell>(
        ui::Nib::first<VQManagerHomeCollectionViewCell>(VQManagerHomeCollectionViewCell::kIdentifier));
  });
  // Headers start as blank views; viewForSupplementaryElement puts the banner picture into them.
  collectionView->registerSupplementaryFactory(ui::CollectionViewFlowLayout::kSectionHeader, kHeaderIdentifier,
                                               [] { return std::make_shared<ui::View>(); });
  // The collection view gets this screen as weak pointers, so it does not own the screen it
  // reports to.
  auto self = sharedThis<Screen>();
  collectionView->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  collectionView->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  // Index 0 places the grid beneath the screen's other subviews.
  view()->insertSubview(collectionView, 0);
}

void Screen::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // The tools and their unread counts are requested on every appearance, not only the first.
  loadData();
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  collectionView->setFrame(view()->bounds());
}

void Screen::loadData() {
  base::Value parameters = base::Value::object();
  // Without a token, an empty string is sent.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  // Every appearance asks again: only the newest answer may set the grid and the badge.
  dropPendingReplies();
  VQNetworking::sharedInstance().POST(
      kPath, parameters,
      whileCurrent<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 shows the server's message and the retry placeholder, even when
        // tools from an earlier reply are in the grid.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          screen.showFailedToLoad();
          return;
        }
        screen.emptyDataView()->hide();
        screen.backgroundImageStr = base::stringValue(reply, "banner");
        std::vector<VQManagerHomeCellModel> items;
        // A reply with no "data" gives an empty list, which clears a grid that held tools.
        if (const base::Value* data = base::member(reply, "data")) {
          items = base::modelsFromArray<VQManagerHomeCellModel>(*data);
        }
        // Compares through the models' equality, so the same tools arriving again (for example six
        // unchanged tools) cause no reload.
        if (items != screen.listArray) {
          screen.listArray = std::move(items);
          screen.collectionView->reloadData();
        }
        // Runs after every successful reply, so a changed unread count reaches the badge even when
        // the grid was not reloaded.
        screen.updateTabbarBadge();
      }),
      whileCurrent<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
        // A failed request only shows a message while tools are on screen; an empty grid gets the
        // placeholder instead.
        if (!screen.listArray.empty()) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
          return;
        }
        screen.showFailedToLoad();
      }));
}

void Screen::showFailedToLoad() {
  // A tap on the placeholder runs the same request again.
  emptyDataView()->singleTapRecognizerBlock = bind(&Screen::loadData);
  emptyDataView()->showFailedToLoad();
}

// Only the first tool with code 1011 is used; with no such tool, or with no hook set, the badge is
// left as it is.
void Screen::updateTabbarBadge() {
  for (const auto& item : listArray) {
    if (item.code != 1011) continue;
    if (const auto& update = VQLoginHooks::shared().updateTabBarItem) update(kTabIndex, item.numberOfUnread);
    return;
  }
}

// Each case builds the tool's screen into next; if the storyboard gives none, next stays null and
// nothing is pushed.
void Screen::openTool(const VQManagerHomeCellModel& item) {
  auto navigation = navigationController();
  // Without a navigation controller, no tool can open.
  if (!navigation) return;
  std::shared_ptr<ui::ViewController> next;
  bool hidesBottomBar = false;
  switch (item.code) {
    case 1011:
      if (auto board = instantiate<VQNoticeBoardHomeViewController>(VQNoticeBoardHomeViewController::kStoryboard,
                                                                     VQNoticeBoardHomeViewController::kIdentifier)) {
        board->model = item;
        next = board;
      }
      break;
    case 1012:
      if (auto approvals = instantiate<VQWorkInfoAssessmentViewController>(
              VQWorkInfoAssessmentViewController::kStoryboard, VQWorkInfoAssessmentViewController::kIdentifier)) {
        approvals->setTitle(item.title);
        next = approvals;
      }
      break;
    case 1013: {
      // A tool whose ca is exactly "Structure/BranchDetailInfo" opens the organization detail; any
      // other ca opens the organization structure.
      const auto& name = item.ca == kBranchDetailPath ? VQScreenNames::kOrganizationInfoDetail
                                                      : VQScreenNames::kOrganizationStructure;
      auto screen = ui::Storyboard::instantiate(name.storyboard, name.identifier);
      // The screen is used only if it takes a ca through VQOrganizationInfoProperties.
      if (auto organization = std::dynamic_pointer_cast<VQOrganizationInfoProperties>(screen)) {
        organization->ca = item.ca;
        next = screen;
        hidesBottomBar = true;
      }
      break;
    }
    case 1014:
      if (auto data = instantiate<VQPartyBuildingDataCategoryViewController>(
              VQPartyBuildingDataCategoryViewController::kStoryboard,
              VQPartyBuildingDataCategoryViewController::kIdentifier)) {
        data->model = item;
        next = data;
      }
      break;
    case 1015:
      if (auto members = instantiate<VQPartyMemberAssessmentListViewController>(
              VQPartyMemberAssessmentListViewController::kStoryboard,
              VQPartyMemberAssessmentListViewController::kIdentifier)) {
        members->model = item;
        next = members;
      }
      break;
    case 1016:
      // The scanner is opened through its segue and not pushed, so the push steps below are
      // skipped.
      VQSegues::vq_showScanQRCodeViewController(sharedThis<Screen>());
      return;
    case 1018:
      // Pushed as instantiated, with no class check and no data from the tool.
      next = ui::Storyboard::instantiate(VQCalculatePartyMembershipDuesViewController::kStoryboard,
                                         VQCalculatePartyMembershipDuesViewController::kIdentifier);
      hidesBottomBar = true;
      break;
    case 1019: {
      auto screen = ui::Storyboard::instantiate(VQScreenNames::kOrganizationHome.storyboard,
                                                VQScreenNames::kOrganizationHome.identifier);
      if (auto home = std::dynamic_pointer_cast<VQOrganizationInfoProperties>(screen)) {
        home->ca = item.ca;
        next = screen;
      }
      break;
    }
    default:
      return;
  }
  if (!next) return;
  // Must be set before the push for the bottom bar to be hidden.
  if (hidesBottomBar) next->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(next, true);
}

std::shared_ptr<ui::CollectionViewCell> Screen::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                       const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQManagerHomeCollectionViewCell>(
      view, VQManagerHomeCollectionViewCell::kIdentifier, indexPath);
  // The item count is listArray's size, so this index stays in range as long as the grid was
  // reloaded with the current list.
  cell->configCellWithModel(listArray.at(indexPath.item()));
  return cell;
}

std::shared_ptr<ui::View> Screen::viewForSupplementaryElement(ui::CollectionView& view, const std::string& kind,
                                                              const ui::IndexPath& indexPath) {
  // Only the first section's header carries the picture; any other kind or section gets a fresh
  // blank view.
  if (kind != ui::CollectionViewFlowLayout::kSectionHeader || indexPath.section != 0) {
    return std::make_shared<ui::View>();
  }
  auto header = view.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, indexPath);
  // A reused header still holds the image view added last time; removing it first stops the
  // pictures from piling up.
  const auto old = header->subviews();
  for (const auto& subview : old) subview->removeFromSuperview();
  auto image = std::make_shared<ui::ImageView>(header->bounds());
  image->setContentMode(ui::ContentMode::ScaleAspectFill);
  image->setClipsToBounds(true);
  // The header may be sized after it is handed out; the picture follows it.
  image->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  header->addSubview(image);
  // With no address, the image view is left empty.
  if (!backgroundImageStr.empty()) services::ImageLoader::shared().setImage(image, backgroundImageStr);
  return header;
}

void Screen::didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& indexPath) {
  // Ignores a tap on an index past the current list.
  if (indexPath.item() >= listArray.size()) return;
  // A copy: the list may be replaced while the tool's screen is built.
  const VQManagerHomeCellModel item = listArray[indexPath.item()];
  openTool(item);
}

std::optional<gfx::Size> Screen::sizeForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {
  // Every tool gets the same size, whatever its content.
  return VQManagerHomeCollectionViewCell::cellSize();
}

std::optional<gfx::EdgeInsets> Screen::insetForSectionAtIndex(ui::CollectionView&, size_t) {
  return gfx::EdgeInsets{kGap, kGap, kGap, kGap};
}

std::optional<double> Screen::minimumLineSpacingForSectionAtIndex(ui::CollectionView&, size_t) { return kGap; }

std::optional<double> Screen::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, size_t) { return kGap; }

std::optional<gfx::Size> Screen::referenceSizeForHeaderInSection(ui::CollectionView&, size_t) {
  if (backgroundImageStr.empty()) return gfx::Size{0, 0};
  const double width = ui::Screen::main().bounds().width();
  // The picture keeps a 375:222 ratio; a 375-point screen gives 222 points, and a 414-point screen
  // gives about 245.
  return gfx::Size{width, width * 222 / 375};
}

std::optional<gfx::Size> Screen::referenceSizeForFooterInSection(ui::CollectionView&, size_t) {
  // The grid never has a footer.
  return gfx::Size{0, 0};
}
