/*
 * Shows one organisation's home: a header with avatar and details, a tab bar built from the info
 * reply's menu, and a single-section table whose rows depend on the chosen tab. viewDidLoad builds
 * the views and calls requestInfo; its reply fills infoModel, configures the header and the tab
 * bar, and calls requestList for tab 0. Ranking and information tabs page through rankingFeed_ and
 * newsFeed_, whose load callbacks run requestPage, while the other tabs fetch one list each, with
 * pendingPages_ keeping one request per path in flight. The data source methods all switch on
 * isEmptyData and then on effectiveTabType of the current tab. Scrolling shrinks the avatar into
 * the top bar and starts a pull refresh through willRefresh.
 */
#include "features/organization/VQOrganizationHomeViewController.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQSegues.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "features/organization/VQMyBranchQRCodeViewController.h"
#include "features/organization/VQOrganizationHomeCells.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"

using Screen = VQOrganizationHomeViewController;

namespace {

// Reuse identifiers of rows made in code; they have no nib, so plainCell builds the row itself
// when nothing can be dequeued.
constexpr const char* kPlainCell = "VQOrganizationHomePlainCell";
constexpr const char* kSpacerCell = "VQOrganizationHomeSpacerCell";
// Height of navigationBarView, and the top content inset once the list has scrolled up.
constexpr double kTopBarHeight = 64;
constexpr double kAvatarLeft = 48;

// The main screen's width, not this view's; the header, the tab bar and its line are all sized
// from it.
double screenWidth() { return ui::Screen::main().bounds().width(); }

// A white-text label added to `parent`; the caller keeps the returned pointer in a member so it
// can set the text later.
std::shared_ptr<ui::Label> headerLabel(ui::View& parent, const gfx::Font& font) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(gfx::Color::whiteColor());
  parent.addSubview(label);
  return label;
}

}  // namespace

// Lets instantiateAs<Screen> build another home from the storyboard when a unit row is tapped.
void Screen::registerScreen() { ui::Storyboard::registerScreen<Screen>(kStoryboard, kIdentifier); }

// Set-up and appearance ------------------------------------------------------------------------------------

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // Resets the state that the replies and the tab handlers read; tabsIndex 0 makes the first menu
  // entry the tab that requestInfo loads.
  isPushOH = isEmptyData = willRefresh = alreadyLoadedData = false;
  tabsIndex = 0;
  leaderArray.clear();
  childUnitArray.clear();
  rankArray.clear();
  listArray.clear();
  personArray.clear();
  // 1 picks the personal ranking and 2 the branch ranking; currentItem turns this into index 0 or
  // 1 of a ranking menu's second level.
  selectedDataSortIndex = 1;
  // Each feed asks for its pages through requestPage and passes itself, so requestPage can tell
  // which list the reply belongs to.
  rankingFeed_->load = guarded<Screen>(
      [](Screen& screen, const PagedFeed::Page& page) { screen.requestPage(*screen.rankingFeed_, page); });
  newsFeed_->load = guarded<Screen>(
      [](Screen& screen, const PagedFeed::Page& page) { screen.requestPage(*screen.newsFeed_, page); });
  infoModel = {};

  tableView = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  view()->addSubview(tableView);

  // Clipping is off because a pull moves coverView above the header's top (coverViewTop goes
  // negative), and it must stay visible there.
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, screenWidth(), kHeaderHeight});
  header->setClipsToBounds(false);
  coverView = std::make_shared<ui::View>();
  coverView->setBackgroundColor(VQColor::themeColor());
  header->addSubview(coverView);
  avatarImageView = std::make_shared<ui::ImageView>();
  // The default picture shows until configureHeaderView loads infoModel.icon.
  avatarImageView->setImageNamed("个人中心-默认头像");
  avatarImageView->setAccessibilityLabel("组织头像");
  qrCodeImageView = std::make_shared<ui::ImageView>();
  qrCodeImageView->setImageNamed("manager_navigationBar_icon_QRCode");
  // Shown by configureHeaderView only for a department or branch path that has a QR code address.
  qrCodeImageView->setHidden(true);
  secondLevelUnitNameBgView = std::make_shared<ui::View>();
  secondLevelUnitInfoBgView = std::make_shared<ui::View>();
  firstLevelUnitInfoBgView = std::make_shared<ui::View>();
  // All three text groups start hidden; configureHeaderView shows either the two second-level
  // groups or the first-level one.
  for (const auto& part : {secondLevelUnitNameBgView, secondLevelUnitInfoBgView, firstLevelUnitInfoBgView}) {
    part->setHidden(true);
    header->addSubview(part);
  }
  unitLabel = headerLabel(*secondLevelUnitNameBgView, VQFont::titleFont());
  unitLabel->setNumberOfLines(0);
  startDateLabel = headerLabel(*secondLevelUnitInfoBgView, VQFont::subinfoFont());
  endDateLabel = headerLabel(*secondLevelUnitInfoBgView, VQFont::subinfoFont());
  contactLabel = headerLabel(*secondLevelUnitInfoBgView, VQFont::subinfoFont());
  firstLevelUnitNameLabel = headerLabel(*firstLevelUnitInfoBgView, VQFont::titleFont());
  firstLevelUnitAddressLabel = headerLabel(*firstLevelUnitInfoBgView, VQFont::subinfoFont());
  firstLevelUnitPhoneLabel = headerLabel(*firstLevelUnitInfoBgView, VQFont::subinfoFont());
  refreshIndicatorView = std::make_shared<ui::ActivityIndicatorView>();
  refreshIndicatorView->setHidesWhenStopped(true);
  header->addSubview(refreshIndicatorView);
  // As the table header it scrolls with the rows, unlike the avatar and the top bar, which sit on
  // the screen's view.
  tableView->setTableHeaderView(header);

  navigationBarView = std::make_shared<ui::View>();
  // Starts fully transparent; scrollViewDidScroll raises its alpha from 0 to 1 over the first 44
  // points of scrolling.
  navigationBarView->setBackgroundColor(VQColor::themeColorWithAlpha(0));
  backButton = ui::Button::make();
  backButton->setImageNamed("btn_back");
  backButton->setAccessibilityLabel("返回");
  backButton->addAction(ui::ControlEventTouchUpInside, guarded<Screen>([](Screen& screen, ui::Control&) { screen.back(nullptr); }));
  navigationBarView->addSubview(backButton);
  view()->addSubview(navigationBarView);
  // The avatar and its QR mark stand over the list and the top bar, placed in the screen's own
  // coordinates: they follow a pull, shrink as the list scrolls up and end in the top bar.
  view()->addSubview(avatarImageView);
  view()->addSubview(qrCodeImageView);

  // configureHeaderView runs here before any data, so it only hides the avatar; the table must
  // have its data source before requestInfo's reply reloads it.
  configureHeaderView();
  configureTableView();
  requestInfo();
}

void Screen::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // Animates the hiding only when no home was pushed over this one, so coming back from a nested
  // home shows no bar sliding away.
  if (navigationController()) navigationController()->setNavigationBarHidden(true, animated && !isPushOH);
}

void Screen::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // True when this screen is second from the top and the new top is another home, as after a tap
  // on a unit row; the bar is hidden at once so the pushed home never shows it, and isPushOH stays
  // set for this screen.
  if (stack.size() >= 2 && stack[stack.size() - 2].get() == this &&
      std::dynamic_pointer_cast<Screen>(stack.back())) {
    isPushOH = true;
    navigation->setNavigationBarHidden(true, false);
  }
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  // The table fills the view; the top bar and back button lie over its upper 64 points.
  tableView->setFrame(view()->bounds());
  navigationBarView->setFrame({0, 0, view()->bounds().width(), kTopBarHeight});
  backButton->setFrame({0, 20, 44, 44});
  layoutHeader();
}

void Screen::layoutHeader() {
  const double width = screenWidth();
  // Reads the values that scrollViewDidScroll sets; with coverViewTop -30 after a pull, the cover
  // spans from -30 to kHeaderHeight, filling the gap above the header.
  coverView->setFrame({0, coverViewTop, width, kHeaderHeight - coverViewTop});
  // The avatar stands clear of the back button on the top bar; its top counts from the screen's top.
  avatarImageView->setFrame({kAvatarLeft, avatarImageViewTop, avatarImageViewHeight, avatarImageViewHeight});
  // The QR mark sits on the avatar's lower right corner.
  const double avatarRight = kAvatarLeft + avatarImageViewHeight;
  const double avatarBottom = avatarImageViewTop + avatarImageViewHeight;
  // The negative offsets pull the mark back over the avatar; at y 22, c is 0.5, so the avatar is
  // 48 high at top 30 and the 17-point mark sits at (79, 61).
  qrCodeImageView->setFrame({avatarRight + qrCodeRight, avatarBottom + qrCodeBottom, qrCodeWidth, qrCodeWidth});
  refreshIndicatorView->setFrame({(width - 20) / 2, 8, 20, 20});
  // 48 + 68 + 15 = 131: the text starts 15 points right of the avatar at its full 68-point size,
  // whatever size it has shrunk to.
  const double textLeft = kAvatarLeft + 68 + 15;
  const double textWidth = width - textLeft - 15;
  secondLevelUnitNameBgView->setFrame({textLeft, 32, textWidth, 50});
  unitLabel->setFrame({0, 0, textWidth, 50});
  // The dates and contact run across the full width below the avatar area, three 22-point lines in
  // a 72-point group.
  secondLevelUnitInfoBgView->setFrame({15, 112, width - 30, 72});
  startDateLabel->setFrame({0, 0, width - 30, 22});
  endDateLabel->setFrame({0, 24, width - 30, 22});
  contactLabel->setFrame({0, 48, width - 30, 22});
  firstLevelUnitInfoBgView->setFrame({textLeft, 32, textWidth, 120});
  firstLevelUnitNameLabel->setFrame({0, 0, textWidth, 26});
  firstLevelUnitAddressLabel->setFrame({0, 32, textWidth, 20});
  firstLevelUnitPhoneLabel->setFrame({0, 56, textWidth, 20});
}

void Screen::configureTableView() {
  tableView->setBackgroundColor(VQColor::backgroundColor());
  // Each nib is registered under its own name as the reuse identifier, which is the name the
  // dequeue calls pass.
  registerOrganizationHomeNibs();
  VQNewsListTableViewCell::registerNib();
  for (const char* nib :
       {VQNewsListTableViewCell::kNibName, VQOrganizationHomeLeaderTableViewCell::kIdentifier,
        VQOrganizationHomeUnitTableViewCell::kIdentifier, VQOrganizationHomePersonTableViewCell::kIdentifier,
        VQOrganizationHomePersonHeaderTableViewCell::kIdentifier, VQVQOrganizationHomeEmptyDataTableViewCell::kIdentifier,
        VQOrganizationHomeSwitchTableViewCell::kIdentifier, VQOrganizationHomeTitleListTableViewCell::kIdentifier,
        VQOrganizationHomePersonalRankingTableViewCell::kIdentifier,
        VQOrganizationHomeBranchRankingTableViewCell::kIdentifier,
        VQOrganizationHomeStatisticAnalysisItemTableViewCell::kIdentifier,
        VQOrganizationHomeStatisticAnalysisChartTableViewCell::kIdentifier}) {
    tableView->registerNib(nib, nib);
  }
  auto self = sharedThis<Screen>();
  // The table holds the screen only weakly as data source and delegate, so it does not keep the
  // screen alive.
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
}

// Header ---------------------------------------------------------------------------------------------------

void Screen::configureHeaderView() {
  // Runs once from viewDidLoad, when it only hides the avatar, and again after each successful
  // info reply.
  auto& avatar = *avatarImageView;
  avatar.layer().borderColor = gfx::Color::whiteColor();
  avatar.layer().masksToBounds = true;
  avatar.setClipsToBounds(true);
  avatar.setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar.layer().cornerRadius = avatarImageViewHeight * 0.5;
  // Border width follows the avatar's size: 2 at height 68, (68 - 28) / -40 + 2 = 1 at height 28;
  // scrollViewDidScroll uses the same formula.
  avatar.layer().borderWidth = (68 - avatarImageViewHeight) / -40 + 2;
  if (!alreadyLoadedData) {
    avatar.setHidden(true);
    return;
  }
  avatar.setHidden(false);
  VQWebImage::setImage(avatarImageView, infoModel.icon);
  // Iterates over a copy of the list while removing, and drops any tap added by an earlier call so
  // a single tap remains.
  for (const auto& recognizer : std::vector(avatar.gestureRecognizers())) avatar.removeGestureRecognizer(recognizer.get());
  // A department or branch path gets the second-level layout with dates and the QR tap; any other
  // path gets name, address and phone, and the QR mark stays as viewDidLoad left it, hidden.
  if (ca == kDeptViewPath || ca == kBranchViewPath) {
    firstLevelUnitInfoBgView->setHidden(true);
    secondLevelUnitNameBgView->setHidden(false);
    secondLevelUnitInfoBgView->setHidden(false);
    // The branch name goes on a second line of the unlimited-line label when the reply has one.
    unitLabel->setText(infoModel.branchName.empty() ? infoModel.unitName : infoModel.unitName + "\n" + infoModel.branchName);
    startDateLabel->setText("成立时间：" + infoModel.startDate);
    endDateLabel->setText("换届时间：" + infoModel.endDate);
    contactLabel->setText("联系方式：" + infoModel.contact);
    qrCodeImageView->setHidden(infoModel.qrCodeURL.empty());
    avatar.setUserInteractionEnabled(true);
    // The tap is added even without a QR address; toQRCodeView then returns without opening
    // anything.
    avatar.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        guarded<Screen>([](Screen& screen, ui::GestureRecognizer&) { screen.toQRCodeView(); })));
  } else {
    firstLevelUnitInfoBgView->setHidden(false);
    secondLevelUnitNameBgView->setHidden(true);
    secondLevelUnitInfoBgView->setHidden(true);
    firstLevelUnitNameLabel->setText(infoModel.unitName);
    firstLevelUnitPhoneLabel->setText("联系方式：" + infoModel.contact);
    firstLevelUnitAddressLabel->setText("地址：" + infoModel.unitAddress);
  }
}

void Screen::toQRCodeView() {
  // Nothing happens without an address, and also when the card cannot be built or there is no
  // navigation controller to push it.
  if (infoModel.qrCodeURL.empty()) return;
  services::Analytics::shared().event("Experience_Manager_StructDetail_ShowQRCode");
  auto card = ui::Storyboard::instantiateAs<VQMyBranchQRCodeViewController>(VQMyBranchQRCodeViewController::kStoryboard,
                                                                            VQMyBranchQRCodeViewController::kIdentifier);
  if (!card || !navigationController()) return;
  card->model = {};
  card->model.qrCodeURL = infoModel.qrCodeURL;
  card->model.name = infoModel.branchName;
  navigationController()->pushViewController(card, true);
}

// Requests -------------------------------------------------------------------------------------------------

void Screen::requestInfo() {
  refreshIndicatorView->startAnimating();
  base::Value parameters = base::Value::object();
  // An empty text stands in when the user helper holds no token; dept_id is sent only when a
  // tapped unit row set organizationID.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  if (!organizationID.empty()) parameters["dept_id"] = organizationID;
  VQNetworking::sharedInstance().POST(
      ca, parameters,
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
        screen.refreshIndicatorView->stopAnimating();
        // On a refused reply alreadyLoadedData stays false, so the avatar, tab bar and rows stay
        // hidden.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showStatus(base::stringValue(reply, "msg"));
          return;
        }
        // The organisation stands at the top level of the reply, beside "code".
        screen.infoModel = base::modelFromDictionary<VQOrganizationHomeInfoModel>(reply).value_or(VQOrganizationHomeInfoModel{});
        // Must be set before configureHeaderView, which otherwise hides the avatar; the tab bar is
        // made before the reload so the section header holds it, and requestList then loads tab
        // tabsIndex.
        screen.alreadyLoadedData = true;
        screen.configureHeaderView();
        screen.setupSegmentControl();
        screen.tableView->reloadData();
        screen.requestList();
      }),
      guarded<Screen>([](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
        screen.refreshIndicatorView->stopAnimating();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

const VQOrganizationHomeMenuItemModel* Screen::currentTab() const {
  // Null when the menu is empty or the index falls outside it; every caller treats null as no tab.
  if (tabsIndex < 0 || static_cast<size_t>(tabsIndex) >= infoModel.menuArray.size()) return nullptr;
  return &infoModel.menuArray[static_cast<size_t>(tabsIndex)];
}

int64_t Screen::effectiveTabType(const VQOrganizationHomeMenuItemModel& tab) const {
  // A tab whose "array_type" makes it a ranking menu counts as kRanking whatever its "menu_type"
  // says.
  return tab.isRankingMenu() ? kRanking : tab.typeValue();
}

// Every ranking tab of an organisation without a branch name starts with the switch, also a menu
// that lacks one of the rankings: the tab itself stands in for the missing one (currentItem), and
// the switch is the way back to the other.
bool Screen::showsRankingSwitch() const { return infoModel.branchName.empty(); }

const VQOrganizationHomeMenuItemModel* Screen::currentItem() const {
  const auto* tab = currentTab();
  if (!tab || !tab->isRankingMenu()) return tab;
  // A menu that lacks the chosen ranking keeps the tab itself rather than reading past its list.
  const size_t sub = static_cast<size_t>(selectedDataSortIndex - 1);
  if ((selectedDataSortIndex == 1 || selectedDataSortIndex == 2) && sub < tab->secondLevelMenuArray.size()) {
    return &tab->secondLevelMenuArray[sub];
  }
  return tab;
}

void Screen::requestList() {
  const auto* tab = currentTab();
  const auto* item = currentItem();
  if (!tab || !item) return;
  const int64_t type = effectiveTabType(*tab);
  // Both paged kinds go through their feed, which calls back into requestPage; the rest fetch
  // their whole list in one request below.
  if (type == kRanking || type == kRankingToo) {
    rankingFeed_->loadMore();
    return;
  }
  if (type == kInformation) {
    newsFeed_->loadMore();
    return;
  }
  refreshIndicatorView->startAnimating();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["dept_id"] = infoModel.unitID;
  const std::string key = item->ca;
  // The request path is the key: a second call for a path already in flight returns here, and
  // either answer erases the key again.
  if (!pendingPages_.insert(key).second) return;
  VQNetworking::sharedInstance().POST(
      item->ca, parameters,
      guarded<Screen>([type, key](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
        screen.pendingPages_.erase(key);
        screen.handleListReply(type, reply);
      }),
      guarded<Screen>([key](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
        screen.pendingPages_.erase(key);
        screen.refreshIndicatorView->stopAnimating();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void Screen::switchRanking(int64_t index) {
  // Must be set before the refresh, because requestPage reads currentItem, which picks the path
  // from this index.
  selectedDataSortIndex = index;
  // Pages of the ranking left behind are not this list's.
  rankingFeed_->refresh();
}

void Screen::requestPage(PagedFeed& feed, const PagedFeed::Page& page) {
  const auto* item = currentItem();
  if (!item) {
    // With no tab or item there is no path to ask, so the feed is told the page is off.
    feed.cancel();
    return;
  }
  refreshIndicatorView->startAnimating();
  base::Value parameters = base::Value::object();
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  parameters["dept_id"] = infoModel.unitID;
  // Pages travel as decimal text under "page_index".
  parameters["page_index"] = std::to_string(page.index);
  // The feed is told apart by identity, so the reply handler can pick the same feed again from the
  // screen it is handed.
  const bool ranking = &feed == rankingFeed_.get();
  VQNetworking::sharedInstance().POST(
      item->ca, parameters,
      feed.answering(
          page,
          guarded<Screen>([page, ranking](Screen& screen, const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed& answered = *(ranking ? screen.rankingFeed_ : screen.newsFeed_);
            // When accepts returns false the handler stops; the lambda lets it report an error
            // through pageFailed.
            if (!answered.accepts(page, reply, [&](const base::Error& error) { screen.pageFailed(answered, page, error); })) {
              return;
            }
            if (ranking) screen.handleRankingPage(page, reply);
            else screen.handleNewsPage(page, reply);
          }),
          // A page since superseded (another ranking, a pull) keeps out of the list; why it was
          // refused or could not be had still shows.
          guarded<Screen>([](Screen&, const VQNetworking::Task&, const base::Value& reply) {
            if (base::intValue(reply, "code") != 200) VQProgressHUD::showStatus(base::stringValue(reply, "msg"));
          })),
      feed.answering(
          page,
          guarded<Screen>([page, ranking](Screen& screen, const VQNetworking::Task&, const base::Error& error) {
            screen.pageFailed(*(ranking ? screen.rankingFeed_ : screen.newsFeed_), page, error);
          }),
          guarded<Screen>([](Screen&, const VQNetworking::Task&, const base::Error& error) {
            // A failure for a superseded page is only shown, without marking any page of the feed
            // as failed.
            PagedFeed::sayFailureInOverlay(error);
          })));
}

void Screen::pageFailed(PagedFeed& feed, const PagedFeed::Page& page, const base::Error& error) {
  refreshIndicatorView->stopAnimating();
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  // Tells the feed the page did not arrive after the spinner stops and the error shows.
  feed.failed(page);
}

void Screen::handleRankingPage(const PagedFeed::Page& page, const base::Value& reply) {
  refreshIndicatorView->stopAnimating();
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showStatus(base::stringValue(reply, "msg"));
    // A refused page is handed back to the feed, and the rows already shown stay.
    rankingFeed_->refused(page);
    return;
  }
  const base::Value* data = base::member(reply, "data");
  const base::Value empty = base::Value::array();
  // A missing or non-array "data" reads as no rows, so the page still reaches arrived with a count
  // of 0.
  const base::Value& rows = data && data->is_array() ? *data : empty;
  if (page.replaces()) rankArray.clear();  // shown by the one reload below
  size_t count = 0;
  // rankArray holds either record kind; the current ranking index picks which one the rows are
  // read as, and any other index adds nothing.
  if (selectedDataSortIndex == 1) {
    for (auto& record : base::modelsFromArray<VQOrganizationHomePersonalRankingCellModel>(rows)) {
      rankArray.emplace_back(std::move(record));
      ++count;
    }
  } else if (selectedDataSortIndex == 2) {
    for (auto& record : base::modelsFromArray<VQOrganizationHomeBranchRankingCellModel>(rows)) {
      rankArray.emplace_back(std::move(record));
      ++count;
    }
  }
  // A page shorter than the reply's "page_size" ends the ranking.
  rankingFeed_->setPageSize(std::max<int64_t>(0, base::intValue(reply, "page_size")));
  // The feed gets both the page's own count and the list's new total.
  rankingFeed_->arrived(page, count, rankArray.size());
  tableView->reloadData();
}

void Screen::handleNewsPage(const PagedFeed::Page& page, const base::Value& reply) {
  refreshIndicatorView->stopAnimating();
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showStatus(base::stringValue(reply, "msg"));
    newsFeed_->refused(page);
    return;
  }
  const base::Value* data = base::member(reply, "data");
  const base::Value empty = base::Value::array();
  const base::Value& rows = data && data->is_array() ? *data : empty;
  if (page.replaces()) listArray.clear();  // shown by the one reload below
  const auto records = base::modelsFromArray<VQNewsCellModel>(rows);
  listArray.insert(listArray.end(), records.begin(), records.end());
  // Only changes isEmptyData when the information tab is still the one shown.
  setEmptyFor(kInformation, listArray.empty());
  newsFeed_->setPageSize(std::max<int64_t>(0, base::intValue(reply, "page_size")));
  newsFeed_->arrived(page, records.size(), listArray.size());
  // When the feed reports the page came back short and the list is still empty, the footer goes,
  // leaving only the empty-data row.
  if (newsFeed_->cameBackShort() && listArray.empty()) removeFooter();
  tableView->reloadData();
}

// Fills the single-request lists; a refused reply shows the message and leaves the old list and
// the table as they were.
void Screen::handleListReply(int64_t type, const base::Value& reply) {
  refreshIndicatorView->stopAnimating();
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showStatus(base::stringValue(reply, "msg"));
    return;
  }
  const base::Value* data = base::member(reply, "data");
  const base::Value empty = base::Value::array();
  const base::Value& rows = data && data->is_array() ? *data : empty;
  switch (type) {
    case kStatistics: {
      // The statistics sit at the top level of the reply; a reply that does not map still stores
      // an empty model, so the tab draws rows of empty counts.
      auto statistics = base::modelFromDictionary<VQOrganizationHomeStatisticAnalysisModel>(reply)
                            .value_or(VQOrganizationHomeStatisticAnalysisModel{});
      statistics.configItemArray();
      statisticAnalysisData = std::move(statistics);
      break;
    }
    case kLeaders:
      leaderArray = base::modelsFromArray<VQOrganizationHomeLeaderCellModel>(rows);
      setEmptyFor(type, leaderArray.empty());
      break;
    case kUnits: {
      childUnitArray.clear();
      // The units come from the reply's "high" and "low" lists, not from "data"; a missing key
      // gives an empty group.
      auto list = [&](const char* key) {
        const base::Value* value = base::member(reply, key);
        return value ? base::modelsFromArray<VQOrganizationHomeUnitCellModel>(*value)
                     : std::vector<VQOrganizationHomeUnitCellModel>{};
      };
      const auto high = list("high");
      const auto low = list("low");
      // Each group starts with a header row named by its title; didSelectRowAtIndexPath ignores
      // such rows through isHeader.
      auto group = [&](const char* title, const std::vector<VQOrganizationHomeUnitCellModel>& units) {
        VQOrganizationHomeUnitCellModel header;
        header.name = title;
        header.isHeader = true;
        childUnitArray.push_back(header);
        childUnitArray.insert(childUnitArray.end(), units.begin(), units.end());
      };
      if (!high.empty()) group("直属上级", high);
      // The spacer goes only between two groups: 2 superiors and 3 subordinates give header, 2,
      // spacer, header, 3, eight rows, and the table adds a closing row for nine.
      if (!high.empty() && !low.empty()) {
        VQOrganizationHomeUnitCellModel spacer;
        spacer.name = VQOrganizationHomeUnitCellModel::kSpacerMark;
        childUnitArray.push_back(spacer);
      }
      if (!low.empty()) group("直属下级", low);
      setEmptyFor(type, childUnitArray.empty());
      break;
    }
    case kMembers:
      personArray = base::modelsFromArray<VQOrganizationHomePersonCellModel>(rows);
      // The member counts are read from the top level of the same reply and later drawn by the
      // members header row.
      infoModel.numberOfLeader = base::intValue(reply, "leaders_num");
      infoModel.numberOfPerson = base::intValue(reply, "members_num");
      setEmptyFor(type, personArray.empty());
      break;
    default:
      // Any other type returns without a reload.
      return;
  }
  tableView->reloadData();
}

void Screen::setEmptyFor(int64_t type, bool empty) {
  // A late reply for a tab the user has left fills that tab's list but leaves what is shown alone.
  const auto* tab = currentTab();
  // The comparison uses the current tab's effective type, so a ranking menu is matched as
  // kRanking.
  if (tab && effectiveTabType(*tab) == type) isEmptyData = empty;
}

std::shared_ptr<VQRefreshFooterView> Screen::footer() const {
  // Null when no footer is installed or the installed one is of another kind.
  return std::dynamic_pointer_cast<VQRefreshFooterView>(ui::RefreshFooter::installedIn(*tableView));
}

// Installing null takes the footer away, and scrollViewDidScroll then leaves no bottom inset for
// it.
void Screen::removeFooter() { ui::RefreshFooter::install(*tableView, nullptr); }

void Screen::setupTableFooterView(PagedFeed& feed) {
  // A new footer at rest: after the list ended it offers the next page again.
  feed.goOn();
  feed.installFooter(*tableView);
}

// Tabs -----------------------------------------------------------------------------------------------------

void Screen::setupSegmentControl() {
  // One button per menu entry, in server order and of equal width; the bar reaches the screen
  // weakly through its delegate and is shown by viewForHeaderInSection.
  auto bar = VQScrollSegmentControl::make({0, 0, screenWidth(), kBarHeight});
  bar->averageAssign = true;
  std::vector<std::string> titles;
  for (const auto& tab : infoModel.menuArray) titles.push_back(tab.name);
  bar->setButtons(titles);
  bar->delegate = std::weak_ptr<VQScrollSegmentControlDelegate>(sharedThis<Screen>());
  bar->setTitleColor(VQColor::color999(), ui::ControlStateNormal);
  bar->setTitleColor(VQColor::themeColor(), ui::ControlStateSelected);
  bar->setBackgroundColor(gfx::Color::rgba(1, 1, 1, 1));
  bar->bottomBarColor = VQColor::themeColor();
  bar->setFont(gfx::Font::systemFont(16));
  bar->gradientColor = gfx::Color::clearColor();
  segmentControl = bar;
}

// Called by the tab bar and by refreshData; each branch starts a load only for a list still empty,
// and otherwise just stops the spinner.
void Screen::didSelectItemAtIndex(int index) {
  tabsIndex = index;
  // Cleared so the previous tab's empty row does not show; a reply for this tab sets it again.
  isEmptyData = false;
  const auto* tab = currentTab();
  if (!tab) {
    tableView->reloadData();
    return;
  }
  switch (effectiveTabType(*tab)) {
    case kRanking:
    case kRankingToo:
      // The footer is installed before any refresh, so the ranking list can page from its first
      // rows.
      setupTableFooterView(*rankingFeed_);
      if (rankArray.empty()) {
        // Page 1 under way is not asked for twice.
        if (!rankingFeed_->isLoading()) rankingFeed_->refresh();
      } else {
        refreshIndicatorView->stopAnimating();
      }
      break;
    case kStatistics:
      // Selecting statistics starts no request; it shows whatever requestList already stored.
      removeFooter();
      refreshIndicatorView->stopAnimating();
      break;
    case kLeaders:
    case kUnits:
    case kMembers: {
      removeFooter();
      // Only an empty list is fetched again, so a pull on a filled tab keeps its rows.
      const bool empty = effectiveTabType(*tab) == kLeaders ? leaderArray.empty()
                         : effectiveTabType(*tab) == kUnits ? childUnitArray.empty()
                                                            : personArray.empty();
      if (empty) {
        requestList();
      } else {
        refreshIndicatorView->stopAnimating();
      }
      break;
    }
    case kInformation:
      if (listArray.empty()) {
        if (!newsFeed_->isLoading()) newsFeed_->refresh();
        // The footer stays off while the list is empty, and is installed once a later selection
        // finds rows.
        removeFooter();
      } else {
        setupTableFooterView(*newsFeed_);
        refreshIndicatorView->stopAnimating();
      }
      break;
    default:
      break;
  }
  tableView->reloadData();
}

// A pull reruns the current tab's selection, so only lists that are still empty are asked for
// again.
void Screen::refreshData() { didSelectItemAtIndex(static_cast<int>(tabsIndex)); }

// Table ----------------------------------------------------------------------------------------------------

size_t Screen::numberOfRowsInSection(ui::TableView&, size_t) {
  // An empty tab shows a single empty-data row in place of its rows.
  if (isEmptyData) return 1;
  const auto* tab = currentTab();
  if (!tab) return 0;
  switch (effectiveTabType(*tab)) {
    case kStatistics:
      // Four rows: the counts row, two chart rows and a closing spacer.
      return 4;
    case kLeaders:
      return leaderArray.size();
    case kUnits:
      // The extra row is a closing spacer after the units; no units gives no rows at all.
      return childUnitArray.empty() ? 0 : childUnitArray.size() + 1;
    case kRanking:
    case kRankingToo:
      // Two rows always come first, the ranking switch and the column titles, even with no
      // records.
      return rankArray.size() + 2;
    case kInformation:
      return listArray.size();
    case kMembers:
      // The extra row is the members header with the counts, placed first.
      return personArray.empty() ? 0 : personArray.size() + 1;
    default:
      return 0;
  }
}

std::shared_ptr<ui::TableViewCell> Screen::plainCell(ui::TableView& table, const char* identifier, bool background) {
  auto cell = table.dequeueReusableCellWithIdentifier(identifier);
  // Rows made in code have no nib, so a fresh one is built when nothing can be reused.
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // true gives the grey background used for spacer rows, false a white row.
  cell->setBackgroundColor(background ? VQColor::backgroundColor() : gfx::Color::whiteColor());
  return cell;
}

namespace {

// A row of the table, already as wide as the table (a fresh one comes at its layout's width): the
// rows draw their own separator lines across their width as they are filled.
template <class Cell>
std::shared_ptr<Cell> dequeue(ui::TableView& table, const char* identifier, const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<Cell>(table, identifier, indexPath);
  if (cell) {
    const gfx::Rect frame = cell->frame();
    // Keeps the row's origin and height and changes only its width.
    cell->setFrame({frame.origin, {table.bounds().width(), frame.height()}});
  }
  return cell;
}

}  // namespace

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  const size_t r = indexPath.row;
  if (isEmptyData) {
    auto cell = dequeue<VQVQOrganizationHomeEmptyDataTableViewCell>(table, VQVQOrganizationHomeEmptyDataTableViewCell::kIdentifier, indexPath);
    cell->configureUI();
    return cell;
  }
  const auto* tab = currentTab();
  switch (tab ? effectiveTabType(*tab) : 0) {
    case kStatistics: {
      // Until statistics arrive every row is a plain white one, which heightForRowAtIndexPath
      // keeps near zero.
      if (!statisticAnalysisData) return plainCell(table, kPlainCell, false);
      if (r == 0) {
        auto cell = dequeue<VQOrganizationHomeStatisticAnalysisItemTableViewCell>(
            table, VQOrganizationHomeStatisticAnalysisItemTableViewCell::kIdentifier, indexPath);
        cell->refreshView(*statisticAnalysisData);
        return cell;
      }
      if (r <= 2) {
        auto cell = dequeue<VQOrganizationHomeStatisticAnalysisChartTableViewCell>(
            table, VQOrganizationHomeStatisticAnalysisChartTableViewCell::kIdentifier, indexPath);
        // Rows 1 and 2 share the chart cell and differ only by tag 0 or 1.
        cell->setTag(static_cast<int>(r - 1));
        cell->refreshView(*statisticAnalysisData);
        return cell;
      }
      return plainCell(table, kSpacerCell, true);
    }
    case kLeaders: {
      auto cell = dequeue<VQOrganizationHomeLeaderTableViewCell>(table, VQOrganizationHomeLeaderTableViewCell::kIdentifier, indexPath);
      cell->configuerCellWithModel(leaderArray.at(r));
      return cell;
    }
    case kUnits: {
      // The row past the list is the closing spacer.
      if (r >= childUnitArray.size()) return plainCell(table, kSpacerCell, true);
      const auto& record = childUnitArray[r];
      if (record.isSpacer()) {
        // Between the groups: a plain row that highlights under a finger like the rows around it
        // (only the closing row has no selection style); a tap on it opens nothing.
        auto cell = plainCell(table, kSpacerCell, true);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
        // The line is drawn at 10, the spacer's height in heightForRowAtIndexPath.
        VQCommon::configLineCellUI(*cell, 10);
        return cell;
      }
      auto cell = dequeue<VQOrganizationHomeUnitTableViewCell>(table, VQOrganizationHomeUnitTableViewCell::kIdentifier, indexPath);
      cell->configuerCellWithModel(record);
      VQCommon::configLineCellUI(*cell, VQOrganizationHomeUnitTableViewCell::cellHeightWithModel(record));
      return cell;
    }
    case kRanking:
    case kRankingToo: {
      if (r == 0) {
        // With a branch name there is no switch; the row stays and heightForRowAtIndexPath gives
        // it height 0.
        if (!showsRankingSwitch()) return plainCell(table, kPlainCell, false);
        auto cell = dequeue<VQOrganizationHomeSwitchTableViewCell>(table, VQOrganizationHomeSwitchTableViewCell::kIdentifier, indexPath);
        cell->layoutIfNeeded();
        cell->refreshView(selectedDataSortIndex);
        // Replaced each time the row is drawn, so a reused cell calls back into this screen.
        cell->switchCallback = guarded<Screen>([](Screen& screen, int64_t index) { screen.switchRanking(index); });
        return cell;
      }
      if (r == 1) {
        auto cell = dequeue<VQOrganizationHomeTitleListTableViewCell>(table, VQOrganizationHomeTitleListTableViewCell::kIdentifier, indexPath);
        // The branch ranking has columns rank, branch, rate and count; the personal one rank,
        // name, branch and score.
        cell->refreshView(selectedDataSortIndex == 2 ? std::vector<std::string>{"排名", "支部", "达标率", "信息量"}
                                                     : std::vector<std::string>{"排名", "姓名", "支部", "积分"});
        return cell;
      }
      const auto& record = rankArray.at(r - 2);
      if (selectedDataSortIndex == 2) {
        auto cell = dequeue<VQOrganizationHomeBranchRankingTableViewCell>(
            table, VQOrganizationHomeBranchRankingTableViewCell::kIdentifier, indexPath);
        cell->setTag(static_cast<int>(r - 2));
        // A record of the other kind, left over while the ranking changes, leaves the cell
        // unfilled.
        if (auto* branch = std::get_if<VQOrganizationHomeBranchRankingCellModel>(&record)) cell->refreshView(*branch);
        return cell;
      }
      auto cell = dequeue<VQOrganizationHomePersonalRankingTableViewCell>(
          table, VQOrganizationHomePersonalRankingTableViewCell::kIdentifier, indexPath);
      cell->setTag(static_cast<int>(r - 2));
      if (auto* person = std::get_if<VQOrganizationHomePersonalRankingCellModel>(&record)) cell->refreshView(*person);
      return cell;
    }
    case kInformation: {
      auto cell = dequeue<VQNewsListTableViewCell>(table, VQNewsListTableViewCell::kNibName, indexPath);
      cell->configureCellWithModel(listArray.at(r));
      // The line sits in the row's last half point, 15 points in from each side.
      VQCommon::configureSeparatorLine(*cell, {VQNewsListTableViewCell::cellHeight() - 0.5, 15, 15, 0.5});
      return cell;
    }
    case kMembers: {
      if (r == 0) {
        auto cell = dequeue<VQOrganizationHomePersonHeaderTableViewCell>(
            table, VQOrganizationHomePersonHeaderTableViewCell::kIdentifier, indexPath);
        cell->configureCellWithLeaderNumber(infoModel.numberOfLeader, infoModel.numberOfPerson, infoModel.branchName);
        const double height = VQOrganizationHomePersonHeaderTableViewCell::cellHeightWithLeaderNumber(
            infoModel.numberOfLeader, infoModel.numberOfPerson, infoModel.branchName);
        VQCommon::configureSeparatorLine(*cell, {height - 0.5, 0, 0, 0.5});
        return cell;
      }
      auto cell = dequeue<VQOrganizationHomePersonTableViewCell>(table, VQOrganizationHomePersonTableViewCell::kIdentifier, indexPath);
      cell->configuerCellWithModel(personArray.at(r - 1));
      // 70 matches the member row height, with a 10-point inset on each side.
      VQCommon::configureSeparatorLine(*cell, {70 - 0.5, 10, 10, 0.5});
      return cell;
    }
    default:
      return plainCell(table, kPlainCell, false);
  }
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const size_t r = indexPath.row;
  if (isEmptyData) return VQVQOrganizationHomeEmptyDataTableViewCell::cellHeight();
  const auto* tab = currentTab();
  switch (tab ? effectiveTabType(*tab) : 0) {
    case kStatistics:
      // A near-zero height hides the plain rows drawn before statistics arrive.
      if (!statisticAnalysisData) return 0.001;
      // 110 for the counts, 290 for each chart, 20 for the closing spacer.
      return r == 0 ? 110 : r <= 2 ? 290 : 20;
    case kLeaders:
      return VQOrganizationHomeLeaderTableViewCell::cellHeight();
    case kUnits:
      if (r >= childUnitArray.size()) return 20;
      // Spacer rows are 10 high; each unit row asks its cell class for its height, and the closing
      // row is 20.
      return childUnitArray[r].isSpacer() ? 10 : VQOrganizationHomeUnitTableViewCell::cellHeightWithModel(childUnitArray[r]);
    case kRanking:
    case kRankingToo:
      // 60 when the switch shows, else 0; the title row is 40 and each record 70.
      if (r == 0) return showsRankingSwitch() ? 60 : 0;
      return r == 1 ? 40 : 70;
    case kInformation:
      return VQNewsListTableViewCell::cellHeight();
    case kMembers:
      if (r == 0) {
        return VQOrganizationHomePersonHeaderTableViewCell::cellHeightWithLeaderNumber(
            infoModel.numberOfLeader, infoModel.numberOfPerson, infoModel.branchName);
      }
      return 70;
    default:
      return 0;
  }
}

// The tab bar takes room only after the info reply has arrived.
std::optional<double> Screen::heightForHeaderInSection(ui::TableView&, size_t) { return alreadyLoadedData ? kBarHeight : 0; }

std::shared_ptr<ui::View> Screen::viewForHeaderInSection(ui::TableView&, size_t) {
  // A new view is built each time the table asks; it is half a point taller for the line under the
  // bar.
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, screenWidth(), alreadyLoadedData ? kBarHeight + 0.5 : 0});
  if (!segmentControl) return header;
  segmentControl->setFrame({0, 0, screenWidth(), kBarHeight});
  header->addSubview(segmentControl);
  // Reselects tabsIndex on the bar, since the same bar is moved into each new header view.
  segmentControl->setSelectedIndex(static_cast<int>(tabsIndex));
  auto line = std::make_shared<ui::View>(gfx::Rect{0, kBarHeight, screenWidth(), 0.5});
  line->setBackgroundColor(VQColor::borderColor());
  header->addSubview(line);
  return header;
}

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  if (isEmptyData) return;
  table.deselectRowAtIndexPath(indexPath, true);
  const auto* tab = currentTab();
  if (!tab) return;
  const size_t r = indexPath.row;
  // Goes by "menu_type" itself rather than the effective type; only unit and information rows
  // react.
  switch (tab->typeValue()) {
    case kUnits: {
      if (r >= childUnitArray.size()) return;
      // Copied so the record stays valid while a new screen is pushed.
      const auto record = childUnitArray[r];
      if (record.isHeader || record.isSpacer()) return;
      if (record.ca.empty()) {
        // A unit without a request path may not be opened, so only the message shows.
        VQProgressHUD::showErrorWithStatus("无权限查看");
        return;
      }
      auto home = ui::Storyboard::instantiateAs<Screen>(kStoryboard, kIdentifier);
      if (!home || !navigationController()) return;
      home->organizationID = record.organizationID;
      // The new home sends organizationID as "dept_id" and requests its info at this path when it
      // loads.
      home->ca = record.ca;
      navigationController()->pushViewController(home, true);
      return;
    }
    case kInformation: {
      if (r >= listArray.size()) return;
      // A news record without an id sends an empty one.
      const std::string newsID = listArray[r].newsID.value_or("");
      VQSegues::vq_showActivityDetailViewControllerWithSegue(
          sharedThis<Screen>(), VQSegues::kSeguePush,
          [newsID](const std::shared_ptr<ui::ViewController>& screen) {
            if (auto detail = std::dynamic_pointer_cast<VQActivityDetailProperties>(screen)) {
              detail->newsID = newsID;
              // The detail screen is told it shows a news item, type 2, only when it can take
              // these properties.
              detail->newsOrActivityType = 2;
            }
            return true;
          },
          true);
      return;
    }
    default:
      return;
  }
}

// Scrolling ------------------------------------------------------------------------------------------------

void Screen::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  double alpha = 1;
  // Pulled down: the avatar follows the content (at y -30 its top is 62), keeps full size, and the
  // cover stretches upward.
  if (y < 0) {
    avatarImageViewTop = 32 - y;
    avatarImageViewHeight = 68;
    qrCodeWidth = 22;
    qrCodeRight = qrCodeBottom = -22;
    coverViewTop = y;
    alpha = 0;
  } else if (y <= 44) {
    // Between 0 and 44 the avatar shrinks linearly: at 44 it reaches top 28, height 28 and a
    // 12-point mark, the values of the last range.
    const double c = y / 44;
    avatarImageViewTop = 32 - 4 * c;
    avatarImageViewHeight = 68 - 40 * c;
    qrCodeWidth = 22 - 10 * c;
    qrCodeRight = qrCodeBottom = -(22 - 10 * c);
    coverViewTop = 0;
    alpha = c;
  } else {
    // Past 44 the avatar stays small in the top bar, the bar is opaque and coverViewTop keeps its
    // last value.
    avatarImageViewTop = 28;
    avatarImageViewHeight = 28;
    qrCodeWidth = 12;
    qrCodeRight = qrCodeBottom = -12;
  }
  navigationBarView->setBackgroundColor(VQColor::themeColorWithAlpha(alpha));
  avatarImageView->layer().cornerRadius = avatarImageViewHeight / 2;
  avatarImageView->layer().borderWidth = (68 - avatarImageViewHeight) / -40 + 2;
  layoutHeader();
  const auto installed = ui::RefreshFooter::installedIn(*tableView);
  const double bottom = installed ? installed->bounds().height() : 0;
  // Scrolled rows begin below the 64-point top bar, and the bottom inset leaves room for an
  // installed footer.
  const gfx::EdgeInsets insets{y <= 0 ? 0.0 : kTopBarHeight, 0, bottom, 0};
  // Set only when it differs, so a scroll does not set the same insets again.
  if (tableView->contentInset() != insets) tableView->setContentInset(insets);
  // The spinner starts once the pull passes kRefreshOffset.
  if (y < kRefreshOffset) refreshIndicatorView->startAnimating();
  // The refresh waits until the list has settled back at 0 after a release past the threshold.
  if (y == 0 && willRefresh) {
    willRefresh = false;
    refreshData();
  }
}

void Screen::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  // A release past the threshold arms the refresh for when the list settles; a shorter pull stops
  // the spinner.
  if (scrollView.contentOffset().y < kRefreshOffset) {
    willRefresh = true;
  } else {
    willRefresh = false;
    refreshIndicatorView->stopAnimating();
  }
}
