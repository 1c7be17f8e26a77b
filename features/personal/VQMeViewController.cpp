/*
 * Builds the me tab as a grouped table. The header is the user info view, with a rolling wave laid
 * into its bottom margin, and the rows come from the two-section menu set up in initData.
 * viewDidLoad fixes the setup order: it sizes the header from a sample record, places the wave in
 * it, fills the menu and then measures the footer against the loaded content. On each appearance
 * the wave restarts, the header is rebuilt from the current user, and the credit request posts;
 * its answer refreshes the header's points part. Row taps and header taps push storyboard screens
 * through openScreen.
 */
#include "features/personal/VQMeViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/personal/VQDraftsViewController.h"
#include "features/personal/VQMyCollectionViewController.h"
#include "features/personal/VQMyCommentViewController.h"
#include "features/personal/VQMyLikeViewController.h"
#include "features/personal/VQMyPublishViewController.h"
#include "features/personal/VQMySubscribeViewController.h"
#include "features/personal/VQSettingViewController.h"
#include "features/personal/VQUserInfoEditViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

using Page = VQMeViewController;

namespace {

// Used both for cell styling and for the row height answer, so the two always agree.
constexpr double kRowHeight = 50;
constexpr const char* kCellIdentifier = "Cell";
// The wave fills the header's bottom margin, below the points figure, so it covers no text.
constexpr double kWaveHeight = 20;
constexpr double kWaveFill = 0.4;  // the crests stay inside the margin

double screenWidth() { return ui::Screen::main().bounds().width(); }

}  // namespace

void Page::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("我的");
  // The table starts at the view's bounds; viewDidLayoutSubviews fits it again whenever the view
  // is laid out.
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setSeparatorStyle(ui::TableViewSeparatorStyle::None);
  // Index 0 puts the table below any subview already in the view.
  view()->insertSubview(tableView, 0);
  // The table holds its data source and delegate weakly, so it does not keep the page alive;
  // sharedThis needs the page to be owned by a shared_ptr already.
  auto self = sharedThis<Page>();
  tableView->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Must precede addWaveView, which reads headerView_'s bounds and would find no header yet.
  refreshTableHeaderView();
  addWaveView();
  initData();
  tableView->reloadData();
  // The footer comes after reloadData because its height depends on the table's measured content
  // size.
  refreshTableFooterView();
}

Page::~VQMeViewController() {
  // waveView is null if the view never loaded.
  if (waveView) waveView->stopWave();
}

void Page::addWaveView() {
  // With a header 200 high and 375 wide, the wave gets the rect {0, 180, 375, 20}.
  const gfx::Rect header = headerView_->bounds();
  waveView = std::make_shared<TYWaterWaveView>(
      gfx::Rect{0, header.height() - kWaveHeight, header.width(), kWaveHeight});
  waveView->setFirstWaveColor(gfx::Color::white(1, 0.12));
  waveView->setSecondWaveColor(gfx::Color::white(1, 0.2));
  waveView->setPercent(kWaveFill);
  waveView->setUserInteractionEnabled(false);
  // Flexible width and top margin keep the wave at the header's foot when a refresh changes the
  // header's frame.
  waveView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
  // Index 0 keeps the wave behind the header's texts and button.
  headerView_->insertSubview(waveView, 0);
}

void Page::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  tableView->setFrame(view()->bounds());
}

void Page::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
  // waveView exists from viewDidLoad on, which always runs before the page appears.
  waveView->startWave();
}

void Page::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // Runs on every appearance, so edits made on pushed screens show when the user comes back.
  requestUserInfoData();
}

void Page::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  // Off screen the wave would only spend frames.
  waveView->stopWave();
}

void Page::initData() {
  using VQScreenNames::nameOf;
  // There are two sections: seven rows, then settings alone. The first field is the row's image
  // name. The points row names its screen through a fixed VQScreenNames entry rather than a
  // controller type.
  menu = {{{"Me_积分管理", "积分管理", VQScreenNames::kIntegralManagement},
           {"Me_我的订阅", "我的关注", nameOf<VQMySubscribeViewController>()},
           {"Me_我的发布", "我的发布", nameOf<VQMyPublishViewController>()},
           {"Me_我的评论", "我的评论", nameOf<VQMyCommentViewController>()},
           {"Me_我的赞", "我的赞", nameOf<VQMyLikeViewController>()},
           {"Me_我的收藏", "我的收藏", nameOf<VQMyCollectionViewController>()},
           {"Me_草稿箱", "草稿箱", nameOf<VQDraftsViewController>()}},
          {{"Me_设置", "设置", nameOf<VQSettingViewController>()}}};
}

// Static, so it can size the header before any user record has been read.
double Page::getHeaderFakeHeight() {
  // Only the lengths matter: the first layout before the current user is read.
  VQUserInfoHeaderModel sample;
  sample.name = "张晓明";
  sample.gender = "1";
  sample.avatar = "http://example.invalid/avatar.jpg";
  sample.unitName = "某某市某某区某某街道党工委机关第一单位";
  sample.branceName = "第一支部";
  // configData measures the sample and leaves the resulting height in sample.headerHeight.
  VQUserInfoHeaderView::configData(sample);
  return sample.headerHeight;
}

void Page::refreshTableHeaderView() {
  // The first call creates the header and sizes it from the sample. Later calls resize it to the
  // measured dataModel and redraw it with the current points.
  if (!headerView_) {
    headerView_ = VQUserInfoHeaderView::getInstance();
    headerView_->delegate = std::weak_ptr<VQUserInfoHeaderViewDelegate>(sharedThis<Page>());
    // The delegate is weak, so the header does not keep the page alive.
    headerView_->setFrame({0, 0, screenWidth(), getHeaderFakeHeight()});
  } else {
    headerView_->setFrame({0, 0, screenWidth(), dataModel.headerHeight});
    headerView_->refreshView(dataModel, scoresAndLevelModel);
  }
  tableView->setTableHeaderView(headerView_);
}

void Page::refreshTableFooterView() {
  tableView->layoutIfNeeded();
  // The footer fills the screen below the content, less 49. Example: a screen 812 high with
  // content 600 high gives 812 − 600 − 49 = 163.
  double height = ui::Screen::main().bounds().height() - tableView->contentSize().height - 49;
  // Content that overfills the screen gives a negative height, which becomes 30; a height of
  // exactly 0 stays 0.
  if (height != 0 && height < 30) height = 30;
  auto footer = std::make_shared<ui::View>(gfx::Rect{0, 0, screenWidth(), height});
  footer->setBackgroundColor(VQColor::backgroundColor());
  tableView->setTableFooterView(footer);
}

void Page::requestUserInfoData() {
  // With no current user, the model keeps empty fields and the header shows blanks.
  VQUserInfoHeaderModel model;
  if (const auto& user = VQUserHelper::sharedInstance().currentUser()) {
    model.name = user->userName.value_or("");
    model.gender = user->gender.value_or("");
    model.avatar = user->userAvatar.value_or("");
    model.unitName = user->unitName.value_or("");
    model.branceName = user->branchName.value_or("");
  }
  // Measured before storing, so refreshTableHeaderView can size the header from
  // dataModel.headerHeight.
  VQUserInfoHeaderView::configData(model);
  dataModel = std::move(model);
  refreshTableHeaderView();
  // Until this answer arrives, the rebuilt header shows the previous points.
  requestScoresAndLevelData();
}

void Page::requestScoresAndLevelData() {
  // Only the newest answer counts: an older one still on its way when the page shows again is dropped.
  dropPendingReplies();
  base::Value parameters = base::Value::object();
  // With no token, an empty string is sent.
  parameters["token"] = VQUserHelper::sharedInstance().token().value_or("");
  VQNetworking::sharedInstance().POST(
      kCreditPath, parameters,
      whileCurrent<Page>([](Page& page, const VQNetworking::Task&, const base::Value& reply) {
        // A refused reply shows the server's message and keeps the stored points.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // Without a readable "data" there is no points record: the header's points part stays as it is.
        const base::Value* data = base::member(reply, "data");
        page.scoresAndLevelModel = data ? base::modelFromDictionary<VQScoresAndLevelModel>(*data) : std::nullopt;
        page.refreshTableHeaderView();
      }),
      whileCurrent<Page>([](Page&, const VQNetworking::Task&, const base::Error& error) {
        // A transport failure shows its status and keeps the stored points.
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

// A tap on the header opens the profile edit screen.
void Page::handleUserInfoHeaderClick() { openScreen(VQScreenNames::nameOf<VQUserInfoEditViewController>()); }

void Page::openScreen(const VQScreenNames::Name& name) {
  auto screen = ui::Storyboard::instantiate(name.storyboard, name.identifier);
  auto navigation = navigationController();
  // If the storyboard yields no screen or the page has no navigation controller, the tap does
  // nothing.
  if (!screen || !navigation) return;
  screen->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(screen, true);
}

size_t Page::numberOfSectionsInTableView(ui::TableView&) { return menu.size(); }

size_t Page::numberOfRowsInSection(ui::TableView&, size_t section) {
  // Guards a section beyond the menu by reporting no rows.
  return section < menu.size() ? menu[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> Page::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  // Reuses a cell if the table has one spare; otherwise it creates a plain cell under the same
  // identifier.
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  VQCommon::configCommonCellUI(*cell, kRowHeight);
  const MenuRow& row = menu[indexPath.section][indexPath.row];
  cell->imageView().setImageNamed(row.icon);
  cell->textLabel().setText(row.title);
  cell->textLabel().setFont(VQFont::describeFont());
  cell->textLabel().setTextColor(VQColor::color333());
  return cell;
}

std::optional<double> Page::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }
// Each section is set off by a 10-high strip above it and has almost no footer.
std::optional<double> Page::heightForHeaderInSection(ui::TableView&, size_t) { return 10; }
std::optional<double> Page::heightForFooterInSection(ui::TableView&, size_t) { return 0.001; }

std::shared_ptr<ui::View> Page::viewForHeaderInSection(ui::TableView&, size_t) {
  // Matches the 10 given in heightForHeaderInSection and the grey of the table background.
  auto strip = std::make_shared<ui::View>(gfx::Rect{0, 0, screenWidth(), 10});
  strip->setBackgroundColor(VQColor::backgroundColor());
  return strip;
}

void Page::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Guarded, so a stale index path opens nothing.
  if (indexPath.section < menu.size() && indexPath.row < menu[indexPath.section].size())
    openScreen(menu[indexPath.section][indexPath.row].opens);
}

void Page::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Pulled down, the area above the header shows the theme colour instead of the grey background.
  scrollView.setBackgroundColor(scrollView.contentOffset().y < 0 ? VQColor::themeColor() : VQColor::backgroundColor());
}
