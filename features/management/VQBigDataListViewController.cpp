/*
 * Runs the shared statistics list. On load it builds the table, an optional accessory bar, the
 * pull-down menus and a hidden search strip, then asks for the time menu and, on three-menu
 * screens only, the unit menu after it; only once that chain ends are the menus built and the
 * first page asked for. The chosen filters and the keyword live in public fields that the page
 * request reads, so a menu choice or a search only has to change them and refresh. Pages go
 * through feed_, which decides whether a reply still belongs to the list on screen. Layout stacks
 * strip, menu bar, accessory bar and table from the top, with heights that searching and an open
 * menu change.
 */
#include "features/management/VQBigDataListViewController.h"

#include <algorithm>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/VQTranslationArabicNumHelper.h"
#include "core/ui/theme/VQColor.h"
#include "platform/base/Calendar.h"
#include "platform/base/Date.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Strings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

using Self = VQBigDataListViewController;

// A menu list of the reply, or null when it is missing or no list (a mistyped reply).
const base::Value* listIn(const base::Value& reply, const char* key) {
  const base::Value* list = base::member(reply, key);
  return list && list->is_array() ? list : nullptr;
}

// The current month by the device calendar, 1 when the calendar gives none; defaultPeriodIndex
// matches the periods against it.
int currentMonth() {
  return static_cast<int>(
      base::Calendar::current().components(base::CalendarUnit::Month, base::Date::now()).month.value_or(1));
}

// Leaves the screen when it sits in a navigation stack; without one the alert just closes and the
// screen stays.
void popScreen(Self& self) {
  if (auto navigation = self.navigationController()) navigation->popViewController(true);
}

}  // namespace

std::string VQBigDataListViewController::monthText(int month) {
  return VQTranslationArabicNumHelper::translationArabicNum(month) + "月";
}

std::optional<size_t> VQBigDataListViewController::defaultPeriodIndex(const base::Value& periods, int month) {
  if (!periods.is_array() || periods.empty()) return std::nullopt;
  const std::string name = monthText(month);
  // The scan returns on the first match in list order, so the reply's own order of periods decides
  // between several matches.
  for (size_t i = 0; i < periods.size(); ++i) {
    if (base::stringValue(periods[i], "name").find(name) != std::string::npos) return i;
  }
  // No match falls back to the first period, so a non-empty list always yields an index.
  return 0;
}

// Order matters at the end: the fields are cleared and feed_'s loader is set before loadTimeMenu,
// because the menu replies push into menuArray and the first page is asked for only after the
// menus are built.
void VQBigDataListViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  keyboardDidHideToken_ = base::NotificationCenter::defaultCenter().addObserver(ui::Keyboard::kDidHideNotification,
                                                                                nullptr, bind(&Self::keyboardDidHide));
  const double width = ui::Screen::main().bounds().width();
  view()->setBackgroundColor(VQColor::backgroundColor());

  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  // The same shared pointer serves as data source, delegate, menu delegate and search bar delegate
  // through its several base classes.
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  tableView_->setTableFooterView(std::make_shared<ui::View>(gfx::Rect{0, 0, width, tableFooterHeight()}));
  registerCells(*tableView_);
  view()->addSubview(tableView_);

  // The accessory bar is optional; the layout pass skips it when the subclass gives none.
  accessoryBar_ = accessoryBar();
  if (accessoryBar_) view()->addSubview(accessoryBar_);

  // The menu bar starts at its closed height; handlePullDownTableViewHeightChange stretches it to
  // the screen's height while a menu is open.
  pullDownTable_ = std::make_shared<VQPullDownTable>(gfx::Rect{0, 0, width, kMenuBarHeight});
  pullDownTable_->delegate = std::static_pointer_cast<VQPullDownTableDelegate>(me);
  view()->addSubview(pullDownTable_);

  // The strip starts at the near-zero hidden height and clips its contents, so the search bar,
  // placed at the bottom of the full strip height, stays out of sight until showSearch grows the
  // strip to kSearchStripHeight.
  searchStrip_ = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kHiddenHeight});
  searchStrip_->setBackgroundColor(VQColor::themeColor());
  searchStrip_->setClipsToBounds(true);
  searchBar_ = std::make_shared<VQInformationSearchBar>(
      gfx::Rect{0, kSearchStripHeight - VQInformationSearchBar::kHeight, width, VQInformationSearchBar::kHeight});
  searchBar_->setDelegate(std::static_pointer_cast<VQInformationSearchBarDelegate>(me));
  searchBar_->cancelButton()->setTitleColor(gfx::Color::whiteColor());
  searchStrip_->addSubview(searchBar_);
  searchStrip_->setHidden(true);
  view()->addSubview(searchStrip_);

  navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImageNamed(
      kSearchImage, ui::BarButtonItemStyle::Plain,
      guarded<Self>([](Self& self, ui::BarButtonItem&) { self.showSearch(); })));

  setTitle(screenTitle());
  keyword.clear();
  menuArray.clear();
  menuTitleArray.clear();
  clearRows();
  // feed_ calls requestPage for each page it wants; nothing asks until menusLoaded begins
  // refreshing.
  feed_->load = bind(&Self::requestPage);
  // The indicator covers the menu chain; each way the chain ends, by success, refusal or error,
  // hides it again.
  showActivityIndicatorViewInView();
  loadTimeMenu();
}

// Restores whichever search state the screen had, so coming back re-shows the strip with the
// keyboard, or puts the navigation bar back.
void VQBigDataListViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  if (searchShown_) {
    showSearch();
  } else {
    hideSearch();
  }
}

void VQBigDataListViewController::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  double top = 0;
  searchStrip_->setFrame({0, top, bounds.width(), searchStripHeight_});
  top += searchStripHeight_;
  pullDownTable_->setFrame({0, top, bounds.width(), pullDownHeight_});
  // The pull-down was given pullDownHeight_, which is the whole screen while a menu is open, but
  // the next view starts only kMenuBarHeight lower, so an open menu lies over the list instead of
  // pushing it down.
  top += kMenuBarHeight;
  if (accessoryBar_) {
    accessoryBar_->setFrame({0, top, bounds.width(), accessoryBar_->frame().height()});
    top += accessoryBar_->frame().height();
  }
  // max keeps the table's height from going negative when the bars above are taller than the view.
  tableView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

// --- menus

void VQBigDataListViewController::loadTimeMenu() {
  VQNetworking::sharedInstance().POST(
      kTimeListPath, VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 counts as a failed time menu and offers asking for it again.
        if (base::intValue(reply, "code") != 200) {
          self.hideActivityIndicatorViewInView();
          self.menuRequestFailed(false);
          return;
        }
        // A list missing or mistyped adds nothing, so the count check below refuses the menus.
        if (const base::Value* years = listIn(reply, "year")) self.menuArray.push_back(*years);
        if (const base::Value* periods = listIn(reply, "time")) self.menuArray.push_back(*periods);
        // The next step depends on menuCount alone, not on what arrived: three-menu screens go on
        // to the unit menu and keep the indicator up, two-menu screens build at once.
        if (self.menuCount() > 2) {
          self.loadDeptMenu();
          return;
        }
        self.hideActivityIndicatorViewInView();
        self.menusLoaded();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error&) {
        self.hideActivityIndicatorViewInView();
        // The retry alert is shown from a later run-loop turn rather than inside the failure
        // callback.
        self.postGuarded<Self>([](Self& s) { s.menuRequestFailed(false); });
      }));
}

void VQBigDataListViewController::loadDeptMenu() {
  VQNetworking::sharedInstance().POST(
      kDeptListPath, VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        // Hidden before any outcome, since this request ends the menu chain.
        self.hideActivityIndicatorViewInView();
        if (base::intValue(reply, "code") != 200) {
          self.menuRequestFailed(true);
          return;
        }
        // A missing unit list still reaches menusLoaded; buildMenus then finds one menu short and
        // shows the failure alert.
        if (const base::Value* units = listIn(reply, "unit")) self.menuArray.push_back(*units);
        self.menusLoaded();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error&) {
        self.hideActivityIndicatorViewInView();
        self.postGuarded<Self>([](Self& s) { s.menuRequestFailed(true); });
      }));
}

void VQBigDataListViewController::menuRequestFailed(bool deptMenu) {
  auto alert = ui::AlertView::make(kAlertTitle, kMenuRetryMessage, "取消", {"加载"});
  alert->subscribeButtonClicked(guarded<Self>([deptMenu](Self& self, ui::AlertView&, int index) {
    // Index 0 is 取消; it and any index below it leave the screen.
    if (index <= 0) {
      popScreen(self);
      return;
    }
    // "加载" asks for the failed menu again, and only that; the loading indicator stays away.
    if (deptMenu) {
      self.loadDeptMenu();
    } else {
      self.loadTimeMenu();
    }
  }));
  alert->show();
}

void VQBigDataListViewController::menusLoaded() {
  buildMenus();
  // Installing the header here is what lets beginRefreshing work from now on; before it, menu
  // choices and searches ask for nothing.
  feed_->installHeader(*tableView_);
  feed_->beginRefreshing();
}

bool VQBigDataListViewController::buildMenus() {
  // Every menu needs an entry to stand on its button; an empty list is as unusable as a missing one.
  bool complete = menuArray.size() == menuCount();
  for (const auto& list : menuArray) complete = complete && !list.empty();
  if (!complete) {
    VQProgressHUD::dismiss();
    auto alert = ui::AlertView::make(kAlertTitle, kMenuFailedMessage, "取消");
    alert->subscribeButtonClicked(guarded<Self>([](Self& self, ui::AlertView&, int) { popScreen(self); }));
    alert->show();
    return false;
  }
  // Defaults are the last year in the list, the period matching this month and the first unit; for
  // years ["2024", "2025"] the list opens on "2025".
  const base::Value& years = menuArray[0];
  const base::Value& periods = menuArray[1];
  const size_t period = defaultPeriodIndex(periods, currentMonth()).value_or(0);
  // menuTitleArray is appended to, not reset here; viewDidLoad clears it before the menus load.
  menuTitleArray.push_back(base::stringValue(years.back()));
  menuTitleArray.push_back(base::stringValue(periods[period], "name"));
  if (menuCount() > 2) menuTitleArray.push_back(base::stringValue(menuArray[2][0], "name"));
  pullDownTable_->menuDefultTitleArray = menuTitleArray;
  pullDownTable_->configMenuView();
  // menuArary keeps plain titles per menu in menuArray's order: year entries are texts themselves,
  // period and unit entries give their "name". handlePullDownTableViewSelectItem relies on this
  // shared order.
  pullDownTable_->menuArary.clear();
  std::vector<std::string> yearTitles;
  for (const auto& entry : years) yearTitles.push_back(base::stringValue(entry));
  pullDownTable_->menuArary.push_back(std::move(yearTitles));
  for (size_t menu = 1; menu < menuArray.size(); ++menu) {
    std::vector<std::string> names;
    for (const auto& entry : menuArray[menu]) names.push_back(base::stringValue(entry, "name"));
    pullDownTable_->menuArary.push_back(std::move(names));
  }
  // The filter fields start on the same defaults the menu titles show, so the first page matches
  // what the bar says.
  year = base::stringValue(years.back());
  time_id = base::stringValue(periods[period], "id");
  if (menuCount() > 2) dept_id = base::stringValue(menuArray[2][0], "id");
  return true;
}

void VQBigDataListViewController::handlePullDownTableViewHeightChange() {
  // While a menu is open the pull-down gets the whole screen's height so its list can drop over
  // the table; layout is forced at once so the change shows immediately.
  pullDownHeight_ = ui::Screen::main().bounds().height();
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void VQBigDataListViewController::handlePullDownTableViewDidDisappear() {
  pullDownHeight_ = kMenuBarHeight;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void VQBigDataListViewController::handlePullDownTableViewSelectItem(int item, int menu) {
  // Indices come from the menu view; any out of range of menuArray or of the chosen list are
  // ignored. Menu 0 entries are year texts; in menus 1 and 2 the entry's "id" becomes the filter.
  if (menu < 0 || static_cast<size_t>(menu) >= menuArray.size()) return;
  const base::Value& list = menuArray[static_cast<size_t>(menu)];
  if (item < 0 || static_cast<size_t>(item) >= list.size()) return;
  const base::Value& entry = list[static_cast<size_t>(item)];
  if (menu == 0) year = base::stringValue(entry);
  if (menu == 1) time_id = base::stringValue(entry, "id");
  if (menu == 2) dept_id = base::stringValue(entry, "id");
  // ForChoice restarts the refresh even while a page loads, so a page for the old filters is
  // superseded.
  beginRefreshing(Refresh::ForChoice);
}

// --- search

void VQBigDataListViewController::showSearch() {
  searchShown_ = true;
  searchUnderWay_ = false;  // a new search: a keyboard that never went leaves nothing behind
  // Hiding the navigation bar frees the top for the strip, which layout places at the very top of
  // the view.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
  searchStrip_->setHidden(false);
  searchStripHeight_ = kSearchStripHeight;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
  // Focusing the bar raises the keyboard; its going away later is what ends the search through
  // keyboardDidHide.
  searchBar_->becomeFirstResponder();
}

void VQBigDataListViewController::hideSearch() {
  searchShown_ = false;
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
  searchStrip_->setHidden(true);
  searchStripHeight_ = kHiddenHeight;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
  searchBar_->resignFirstResponder();
}

bool VQBigDataListViewController::searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range,
                                                                   const std::string& replacement) {
  // keyword is read from the bar's text before the edit is applied, so it lags one change behind
  // while typing; only return acts on it, when the text is complete.
  keyword = base::trimming(bar.text());
  // Return over an empty or all-space text starts nothing and is let through as typed text.
  if (replacement == "\n" && !keyword.empty()) {
    beginRefreshing(Refresh::ForSearch);
    // The keyword's page goes out before the keyboard this puts away is gone, and the search's
    // end that the keyboard's going brings then finds that page under way and asks nothing, so
    // the keyword's rows stay, however soon the server answers.
    searchUnderWay_ = true;
    bar.resignFirstResponder();
    return false;
  }
  return true;
}

// Cancel ends the search and asks for the first page without a keyword.
void VQBigDataListViewController::searchBarCancelButtonClicked(VQInformationSearchBar&) { endSearch(true); }

void VQBigDataListViewController::endSearch(bool refresh) {
  searchUnderWay_ = false;
  // The keyword is cleared before the refresh, so the page asked for carries an empty keyword.
  keyword.clear();
  hideSearch();
  if (refresh) beginRefreshing(Refresh::ForSearch);
}

// The flag only decides whether a new page is asked; the keyword and the strip are cleared either
// way.
void VQBigDataListViewController::keyboardDidHide(const base::Notification&) { endSearch(!searchUnderWay_); }

// --- pages

void VQBigDataListViewController::beginRefreshing(Refresh why) {
  const auto& header = feed_->header();
  // The header comes with the menus; before then nothing is asked.
  if (!header) return;
  if (why == Refresh::ForChoice) {
    header->beginRefreshingAnew();
  } else {
    header->beginRefreshing();
  }
}

void VQBigDataListViewController::requestPage(const PagedFeed::Page& page) {
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["page_index"] = page.index;
  parameters["keyword"] = keyword;
  // Filters left unset are left out rather than sent empty; the subclass's parameters are added
  // last and can overwrite the common ones.
  if (year) parameters["year"] = *year;
  if (time_id) parameters["time_id"] = *time_id;
  addPageParameters(parameters);
  VQNetworking::sharedInstance().POST(
      listPath(), parameters,
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Value& reply) {
            self.handlePage(page, reply);
          }),
          // A page since superseded (another choice, a search) keeps out of the list but still says
          // why it was refused. Once the screen has gone, what the reply says to the whole app (a
          // refusal's message, the progress overlay a good page ends) still shows.
          [weak = weakThis<Self>(), dismisses = dismissesProgressOnPage()](const VQNetworking::Task&,
                                                                           const base::Value& reply) {
            if (base::intValue(reply, "code") != 200) {
              VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
            } else if (dismisses && weak.expired()) {
              VQProgressHUD::dismiss();
            }
          }),
      feed_->answering(
          page,
          guarded<Self>([page](Self& self, const VQNetworking::Task&, const base::Error& error) {
            self.pageFailed(page, error);
          }),
          guarded<Self>([](Self&, const VQNetworking::Task&, const base::Error& error) {
            PagedFeed::sayFailureInOverlay(error);
          })));
}

// Shared by transport errors and by replies the feed's check refuses; the overlay shows the error
// and feed_ is told the page failed.
void VQBigDataListViewController::pageFailed(const PagedFeed::Page& page, const base::Error& error) {
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  feed_->failed(page);
}

void VQBigDataListViewController::handlePage(const PagedFeed::Page& page, const base::Value& reply) {
  // feed_ first checks that the reply belongs to the current page and carries its rows under
  // rowsKey; when it refuses, nothing below runs.
  if (!feed_->accepts(page, reply, [&](const base::Error& error) { pageFailed(page, error); }, rowsKey())) return;
  // The table is reloaded once per reply, after all its changes.
  if (page.replaces()) {
    clearRows();
    feed_->installFooter(*tableView_);
  }
  if (base::intValue(reply, "code") != 200) {
    feed_->refused(page);
    if (page.replaces()) tableView_->reloadData();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  if (dismissesProgressOnPage()) VQProgressHUD::dismiss();
  const size_t received = appendRows(reply);
  // A page shorter than the reply's own "page_size" ends the list; without one none does.
  feed_->setPageSize(std::max<int64_t>(0, base::intValue(reply, "page_size")));
  feed_->arrived(page, received, received);  // the end shows "no more" with or without rows
  tableView_->reloadData();
}
