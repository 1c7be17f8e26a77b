/*
 * Runs the mutual-help list. It first fetches the question types, then pages through the questions
 * of the type picked in a pull-down menu, optionally filtered by a search keyword. Paging goes
 * through feed_, whose load hook is requestPage. Each reply is passed through feed_->answering, so
 * only a page still wanted reaches pageArrived or pageFailed, while a superseded one only shows
 * why it was refused. Types must come before any page: requestPage turns to requestChannelData
 * while channelArray is empty. listArray holds the rows shown; the detail screen and the publish
 * form report back through callbacks that find rows by question id.
 */
#include "features/interaction/VQMutuallyViewController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/interaction/VQInteractionRequests.h"
#include "features/interaction/VQMutuallyDetailViewController.h"
#include "features/interaction/VQMutuallyPublishViewController.h"
#include "features/interaction/VQMutuallyTableViewCell.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/DequeueCell.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

using Self = VQMutuallyViewController;

double screenWidth() { return ui::Screen::main().bounds().width(); }

constexpr double kSearchHeight = 64;

}  // namespace

// Start -----------------------------------------------------------------------------------------------------

void VQMutuallyViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // Resets the state, so the first load starts with no types, no rows and no banner.
  isEmptyData = false;
  backgoundImageStr.clear();
  listArray.clear();
  channelArray.clear();
  // The UI is built before the types are asked for, because their reply uses tableView, feed_ and
  // the view.
  configUI();
  requestChannelData();
}

void VQMutuallyViewController::configUI() {
  topSearchView = std::make_shared<ui::View>();
  topSearchView->setBackgroundColor(VQColor::themeColor());
  searchBar = std::make_shared<VQInformationSearchBar>(gfx::Rect{0, 20, screenWidth(), VQInformationSearchBar::kHeight});
  searchBar->setDelegate(std::static_pointer_cast<VQInformationSearchBarDelegate>(sharedThis<Self>()));
  searchBar->cancelButton()->setTitleColor(gfx::Color::whiteColor());
  topSearchView->addSubview(searchBar);
  view()->addSubview(topSearchView);
  setupTableView();
  // Starts with the search hidden, which also shows the navigation bar and puts the table at the
  // top.
  hideSearchBar();
  configNavigationBar();
}

void VQMutuallyViewController::setupTableView() {
  const double width = screenWidth();
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  if (!ui::Nib::exists(VQMutuallyTableViewCell::kNibName)) VQMutuallyTableViewCell::registerNib();
  tableView->registerNib(VQMutuallyTableViewCell::kNibName, VQMutuallyTableViewCell::kNibName);
  auto header = std::make_shared<ui::View>();
  // A near-zero header rather than none; setupBackgoundImage and removeBackgoundImage replace it
  // once a page arrives.
  header->setFrame({0, 0, width, 0.001});
  header->setBackgroundColor(VQColor::backgroundColor());
  tableView->setTableHeaderView(header);
  auto me = sharedThis<Self>();
  tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView);
  // feed_ calls requestPage for every page it wants, once it is installed on the table; its footer
  // is reached later through feed_->footer().
  feed_->load = bind(&Self::requestPage);
  feed_->install(*tableView);
}

void VQMutuallyViewController::configNavigationBar() {
  gfx::TextLayoutOptions options;
  options.maxHeight = 44;
  const gfx::Font font = gfx::Font::boldSystemFont(20);
  // The title is measured in bold 20 and capped at the bar's 44-point height; the 30 added leaves
  // room for the arrow, so a 60-point title gives a 90-point button.
  const double measured = title().empty() ? 0 : gfx::TextMetrics::boundingSize(title(), font, options).width;
  const double width = std::ceil(measured) + 30;
  touchBtn = ui::Button::make();
  touchBtn->setFrame({0, 0, width, 44});
  touchBtn->titleLabel().setFont(font);
  touchBtn->setClipsToBounds(false);
  touchBtn->setImage(gfx::Image::named("Me_下拉-下"));
  touchBtn->setTitle(title() + " ");
  // Mirroring the button puts the arrow right of the title; mirroring the label back keeps the
  // title readable (laid out upright first, as a mirrored view keeps its size).
  touchBtn->setTransform(gfx::AffineTransform::makeScale(-1, 1));
  touchBtn->layoutIfNeeded();
  touchBtn->titleLabel().setTransform(gfx::AffineTransform::makeScale(-1, 1));
  touchBtn->addAction(ui::ControlEventTouchUpInside, guarded<Self>([](Self& self, ui::Control&) { self.titleViewClick(); }));
  auto titleView = std::make_shared<ui::View>();
  titleView->setFrame({0, 0, width, 44});
  titleView->addSubview(touchBtn);
  navigationItem().setTitleView(titleView);
  auto publishItem = ui::BarButtonItem::withTitle("提问", ui::BarButtonItemStyle::Plain,
                                                  guarded<Self>([](Self& self, ui::BarButtonItem&) { self.publish(); }));
  auto searchItem = ui::BarButtonItem::withTitle("搜索", ui::BarButtonItemStyle::Plain,
                                                 guarded<Self>([](Self& self, ui::BarButtonItem&) { self.search(); }));
  // Two items on the right: asking a question and opening the search.
  navigationItem().setRightBarButtonItems({publishItem, searchItem});
}

void VQMutuallyViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  // Back from a question the search stays as it was left.
  if (topSearchView->isHidden()) hideSearchBar();
  else showSearchBar();
}

void VQMutuallyViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Closes the pull-down menu whenever the list is about to be covered.
  hidePullDownMenu();
}

// Types -------------------------------------------------------------------------------------------------------

void VQMutuallyViewController::requestChannelData() {
  // The indicator stays until the types reply or fail.
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      "Help/TypeList", interactionParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) { self.typesArrived(reply); }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        // The types may have been asked for by requestPage after a pull, so the feed's pending
        // load is cancelled on failure as well as on a reply.
        self.feed_->cancel();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

void VQMutuallyViewController::typesArrived(const base::Value& reply) {
  hideActivityIndicatorViewInView();
  feed_->cancel();
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  // A malformed reply leaves the previous types in place.
  if (interactionListIsMalformed(reply)) return;
  const base::Value* data = base::member(reply, "data");
  // The types as received, blank or padded ones too: their names and codes go out as the server gave them.
  channelArray = data ? base::modelsFromArray<VQChannelModel>(*data) : std::vector<VQChannelModel>{};
  if (channelArray.empty()) {
    // Nothing to ask the list for: say so instead of asking for the types again and again.
    isEmptyData = true;
    tableView->reloadData();
    return;
  }
  std::vector<std::string> titles;
  for (const auto& type : channelArray) titles.push_back(type.title.value_or(""));
  // The menu is created from the first types and reused afterwards; reusing it sets the selection
  // back to the first type.
  if (!pullDownMenu) {
    pullDownMenu = VQPullDownMenu::getInstanceWithTopCenter({screenWidth() * 0.5, 0}, titles);
    if (pullDownMenu) {
      pullDownMenu->delegate = std::static_pointer_cast<VQPullDownMenuDelegate>(sharedThis<Self>());
      view()->addSubview(pullDownMenu);
    }
  } else {
    pullDownMenu->titleArray = titles;
    pullDownMenu->setCurrentSelectedIndex(0);
    pullDownMenu->refreshTableView();
  }
  // The first page is asked for only now, through the feed, once the types are known.
  feed_->beginRefreshing();
}

const VQChannelModel* VQMutuallyViewController::currentType() const {
  if (channelArray.empty()) return nullptr;
  // Valid only while channelArray is non-empty; selectedTypeIndex keeps the index in range.
  return &channelArray[selectedTypeIndex()];
}

size_t VQMutuallyViewController::selectedTypeIndex() const {
  const int index = pullDownMenu ? pullDownMenu->currentSelectedIndex : 0;
  // A missing menu or an index out of range falls back to the first type; for example, index 5
  // with 3 types gives 0.
  if (index < 0 || static_cast<size_t>(index) >= channelArray.size()) return 0;
  return static_cast<size_t>(index);
}

void VQMutuallyViewController::titleViewClick() {
  services::Analytics::shared().event("Experience_Interaction_MutuallyView_PullDownClick");
  // Until the types build the menu, the tap is counted and nothing else happens.
  if (!pullDownMenu) return;
  pullDownMenu->startAnimation(guarded<Self>([](Self& self, bool isShow, bool isMoving) {
    // The arrow turns only when the menu comes to rest, open or closed.
    if (!isMoving) self.changeArrowsStatus(isShow);
  }));
}

void VQMutuallyViewController::hidePullDownMenu() {
  // A menu on its way open or closed is left to finish, its arrow with it; one at rest closes (a
  // closed one again, harmlessly).
  if (!pullDownMenu) return;
  pullDownMenu->hideUnlessMoving(guarded<Self>([](Self& self) { self.changeArrowsStatus(true); }));
}

void VQMutuallyViewController::changeArrowsStatus(bool down) {
  // Down is no rotation; up is a half turn about the z axis.
  const ui::Transform3D turn =
      down ? ui::Transform3D::identity() : ui::Transform3D::makeRotation(std::numbers::pi, 0, 0, 1);
  // Every scroll turns the arrow down: one already down starts no animation.
  if (!touchBtn || touchBtn->imageView().layer().transform() == turn) return;
  auto button = touchBtn;
  // The button is captured by value, so the animation does not depend on the controller.
  ui::View::animate(0.35, [button, turn] { button->imageView().layer().setTransform(turn); });
}

// The index is not used: requestPage reads the selection from the menu.
void VQMutuallyViewController::handlePullDownMenuCellClick(int) {
  changeArrowsStatus(true);
  reload();
}

void VQMutuallyViewController::reload() {
  // A header still refreshing asks again: the list chosen now (another type or keyword) is asked
  // for, and the answers still out for the old one are dropped.
  feed_->beginRefreshing();
}

// Pages ---------------------------------------------------------------------------------------------------------

void VQMutuallyViewController::requestList() { feed_->retry(); }

void VQMutuallyViewController::requestPage(const PagedFeed::Page& page) {
  if (channelArray.empty()) {
    // No types yet: they come first, and then the list.
    feed_->cancel();
    requestChannelData();
    return;
  }
  // Every page is of the type the menu marks: after a first page failed, the one chosen.
  const size_t typeIndex = selectedTypeIndex();
  base::Value params = interactionParameters();
  // The type's code is sent as received.
  params["type"] = channelArray[typeIndex].type.value_or("");
  params["page_index"] = page.index;
  params["page_size"] = kPageSize;
  // Once keyword is set it goes with every page, including after cancel sets it to empty text.
  if (keyword) params["keyword"] = *keyword;
  VQNetworking::sharedInstance().POST(
      "Help/List", params,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            // A page too long to take keeps the rows listed.
            if (!self.feed_->accepts(page, reply, [&](const base::Error& error) { self.pageFailed(page, error); })) {
              return;
            }
            self.pageArrived(page, reply);
          }),
          // A page since superseded (another type, a pull), or one answered once the list is gone,
          // only says why it was refused.
          [](const VQNetworking::Task&, const base::Value& reply) {
            PagedFeed::sayRefusalInOverlay(reply);
          }),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.pageFailed(page, error);
          }),
          guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) { self.sayFailure(error); })));
}

void VQMutuallyViewController::pageArrived(const PagedFeed::Page& page, const base::Value& reply) {
  // The table is reloaded once per reply, after all its changes.
  if (page.replaces()) listArray.clear();
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    if (page.replaces()) tableView->reloadData();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  if (interactionListIsMalformed(reply)) {
    feed_->refused(page);
    if (page.replaces()) tableView->reloadData();
    return;
  }
  isEmptyData = false;
  const std::string banner = base::stringValue(reply, "banner");
  // The banner is replaced only by a new, non-empty address; an empty banner keeps the one already
  // shown, and with none shown it sets the thin header.
  if (!banner.empty() && banner != backgoundImageStr) {
    backgoundImageStr = banner;
    setupBackgoundImage();
  } else if (backgoundImageStr.empty()) {
    removeBackgoundImage();
  }
  std::vector<VQMutuallyCellModel> rows;
  // A reply without data adds no rows but still counts as a page.
  if (const base::Value* data = base::member(reply, "data")) rows = base::modelsFromArray<VQMutuallyCellModel>(*data);
  listArray.insert(listArray.end(), rows.begin(), rows.end());
  if (auto placeholder = emptyDataView()) placeholder->hide();
  // The feed is told how many rows this page brought and how many are listed in all.
  feed_->arrived(page, rows.size(), listArray.size());
  // The empty-state footer shows only when the last page came back short and nothing is listed at
  // all.
  isEmptyData = feed_->cameBackShort() && listArray.empty();
  tableView->reloadData();
}

void VQMutuallyViewController::pageFailed(const PagedFeed::Page& page, const base::Error& error) {
  // The menu keeps the type chosen: every retry asks for it.
  feed_->failed(page);
  // With rows listed, they stay, a message is shown, and the footer offers to retry.
  if (!listArray.empty()) {
    sayFailure(error);
    // Loading again from the footer asks for the same page.
    if (const auto& footer = feed_->footer()) footer->setLabelByState(VQRefreshFooterView::kLabelRetry);
    return;
  }
  auto placeholder = emptyDataView();
  if (!placeholder) return;
  // With nothing listed, tapping the failure view asks the feed to retry.
  placeholder->singleTapRecognizerBlock = bind(&Self::requestList);
  // The failure view goes under the menu, so an open menu stays on top and usable.
  if (pullDownMenu) view()->insertSubviewBelow(placeholder, pullDownMenu.get());
  else view()->bringSubviewToFront(placeholder.get());
  placeholder->showFailedToLoad();
}

void VQMutuallyViewController::sayFailure(const base::Error& error) {
  // With no rows the failure view speaks instead, so no message is shown.
  if (!listArray.empty()) VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
}

void VQMutuallyViewController::setupBackgoundImage() {
  const double width = screenWidth();
  auto header = std::make_shared<ui::View>();
  header->setBackgroundColor(VQColor::backgroundColor());
  // The banner is full width and a third as tall, for example 375×125, and the header adds a
  // 10-point gap under it.
  auto image = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, width, width / 3});
  image->setContentMode(ui::ContentMode::ScaleAspectFill);
  image->setClipsToBounds(true);
  services::ImageLoader::shared().setImage(image, backgoundImageStr);
  image->setUserInteractionEnabled(true);
  image->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {
    services::Analytics::shared().event("Experience_Interaction_MutuallyView_BannerBgClick");
  }));
  header->setFrame({0, 0, width, width / 3 + 10});
  header->addSubview(image);
  tableView->setTableHeaderView(header);
}

void VQMutuallyViewController::removeBackgoundImage() {
  auto header = std::make_shared<ui::View>();
  // Without a banner the header is a 0.5-point strip.
  header->setFrame({0, 0, screenWidth(), 0.5});
  header->setBackgroundColor(VQColor::backgroundColor());
  tableView->setTableHeaderView(header);
}

// Search ----------------------------------------------------------------------------------------------------------

void VQMutuallyViewController::search() { showSearchBar(); }

void VQMutuallyViewController::layOutSearch() {
  const double width = view()->bounds().width();
  topSearchView->setFrame({0, 0, width, topSearchViewHeightConstraint});
  // The table starts under the search view only while the search is shown.
  const double top = topSearchView->isHidden() ? 0 : topSearchViewHeightConstraint;
  tableView->setFrame({0, top, width, view()->bounds().height() - top});
}

void VQMutuallyViewController::showSearchBar() {
  // The search bar takes the navigation bar's place while shown.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  topSearchView->setHidden(false);
  topSearchViewHeightConstraint = kSearchHeight;
  layOutSearch();
  searchBar->becomeFirstResponder();
}

void VQMutuallyViewController::hideSearchBar() {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
  topSearchView->setHidden(true);
  topSearchViewHeightConstraint = 0.001;
  layOutSearch();
  searchBar->resignFirstResponder();
}

bool VQMutuallyViewController::searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range,
                                                               const std::string& replacement) {
  // The bar's text is read before this change is applied, so when the change is the return key it
  // holds the whole query.
  keyword = NSStringCategories::stringByTrimingWhitespace(bar.text());
  // Return with a non-blank query runs the search and is not typed; with a blank query it passes
  // through.
  if (replacement == "\n" && !keyword->empty()) {
    reload();
    bar.resignFirstResponder();
    return false;
  }
  return true;
}

void VQMutuallyViewController::searchBarCancelButtonClicked(VQInformationSearchBar&) {
  // Cancelling clears the keyword and reloads the list for the chosen type.
  keyword = "";
  hideSearchBar();
  reload();
}

// Rows ---------------------------------------------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> VQMutuallyViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = ui::dequeueCell<VQMutuallyTableViewCell>(table, VQMutuallyTableViewCell::kNibName, indexPath);
  // A failed dequeue or a row past the list gets a blank cell.
  if (!cell || indexPath.row >= listArray.size()) return std::make_shared<ui::TableViewCell>();
  cell->configureCellWithModel(listArray[indexPath.row]);
  return cell;
}

std::optional<double> VQMutuallyViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= listArray.size()) return 0;
  // Uses the same measurement as the cell, so a row's height and its layout agree.
  return VQMutuallyTableViewCell::cellHeightWith(listArray[indexPath.row]);
}

std::optional<double> VQMutuallyViewController::heightForFooterInSection(ui::TableView&, size_t) {
  // The empty-state footer fills the view less 168 points; otherwise it has no height.
  return isEmptyData ? view()->bounds().height() - 168 : 0;
}

std::shared_ptr<ui::View> VQMutuallyViewController::viewForFooterInSection(ui::TableView&, size_t) {
  auto footer = std::make_shared<ui::View>();
  if (!isEmptyData) return footer;
  const double width = screenWidth();
  const double height = view()->bounds().height() - 168;
  footer->setFrame({0, 0, width, height});
  // The icon is centred horizontally and sits 35 points above the middle, with the label right
  // under it.
  auto image = std::make_shared<ui::ImageView>(gfx::Rect{width / 2 - 15, height / 2 - 20 - 15, 30, 30});
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  image->setImage(gfx::Image::named("information_unitHome_icon_noBranchActivity"));
  auto label = std::make_shared<ui::Label>();
  label->setFrame({0, image->frame().maxY(), width, 30});
  label->setText("抱歉，还没有相关内容");
  label->setTextColor(VQColor::color666());
  label->setFont(VQFont::describeFont());
  label->setTextAlignment(gfx::TextAlignment::Center);
  footer->addSubview(image);
  footer->addSubview(label);
  return footer;
}

// Any scroll closes the menu.
void VQMutuallyViewController::scrollViewDidScroll(ui::ScrollView&) { hidePullDownMenu(); }

// Returns the first row with that id, or null; the pointer is good only until listArray next
// changes, so callers use it at once.
VQMutuallyCellModel* VQMutuallyViewController::rowOf(const std::string& questionId) {
  for (auto& row : listArray) {
    if (row.mID.value_or("") == questionId) return &row;
  }
  return nullptr;
}

void VQMutuallyViewController::reloadRowOf(const std::string& questionId) {
  for (size_t row = 0; row < listArray.size(); ++row) {
    if (listArray[row].mID.value_or("") != questionId) continue;
    // Reloads only that row, in section 0; an id no longer listed reloads nothing.
    tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, row}}, ui::TableViewRowAnimation::None);
    return;
  }
}

void VQMutuallyViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= listArray.size()) return;
  auto detail = ui::Storyboard::instantiateAs<VQMutuallyDetailViewController>(VQMutuallyDetailViewController::kStoryboard,
                                                                              VQMutuallyDetailViewController::kIdentifier);
  auto navigation = navigationController();
  // Nothing is pushed without both a detail screen and a navigation controller.
  if (!detail || !navigation) return;
  // The question is found again by its id when the detail reports back: the list may have been
  // refreshed or paged meanwhile, so the row it was at says nothing.
  const std::string questionId = listArray[indexPath.row].mID.value_or("");
  detail->mutuallyId = questionId;
  // The count is written into the model first, so the reloaded row shows it.
  detail->addCommentBlock = guarded<Self>([questionId](Self& self, int64_t count) {
    if (auto* row = self.rowOf(questionId)) row->numberOfComments = count;
    self.reloadRowOf(questionId);
  });
  detail->solutionStatusBlock = guarded<Self>([questionId](Self& self, bool solved) {
    if (auto* row = self.rowOf(questionId)) row->isSolve = solved;
    self.reloadRowOf(questionId);
  });
  navigation->pushViewController(detail, true);
}

// Publishing ------------------------------------------------------------------------------------------------------------

void VQMutuallyViewController::publish() {
  auto form = ui::Storyboard::instantiateAs<VQMutuallyPublishViewController>(
      VQMutuallyPublishViewController::kStoryboard, VQMutuallyPublishViewController::kIdentifier);
  auto navigation = navigationController();
  if (!form || !navigation) return;
  // After a good post the list goes back to the first type and refreshes, so the new question can
  // be seen.
  form->publishSuccessBlock = guarded<Self>([](Self& self, bool) {
    if (self.pullDownMenu) {
      self.pullDownMenu->setCurrentSelectedIndex(0);
      self.pullDownMenu->refreshTableView();
    }
    self.reload();
  });
  // The form is pushed with the bottom bar hidden.
  form->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(form, true);
}
