/*
 * Runs the search screen. viewDidLoad builds the table, the search bar and a strip behind the
 * status bar in code, then asks the server for the panel of hot entries. Pressing return with
 * non-empty trimmed text hides the panel and posts the search, and the reply becomes
 * searchResultArray. The table turns each element into a header, a "more" row or a result row,
 * depending on which title is set. Selecting a result opens it through VQInformationSearchOpening,
 * and a "more" row pushes the section list with the keyword attached. An empty answer sets
 * isEmptyData, which swaps the table's footer for a no-result view.
 */
#include "features/information/VQInformationSearchViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQInformationSearchBGView.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchFooterTableViewCell.h"
#include "features/information/VQInformationSearchHeaderTableViewCell.h"
#include "features/information/VQInformationSearchNewsListViewController.h"
#include "features/information/VQInformationSearchOpening.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/DequeueCell.h"

namespace {

// The search bar sits under the status bar; the table and the panel start under it.
constexpr double kStatusBarHeight = 20;
// The table and the panel both start at this y, so viewDidLoad, layoutContent and
// configBGViewWithData must all use this same value.
constexpr double kContentTop = 64;

}  // namespace

using Screen = VQInformationSearchViewController;

void Screen::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  // Resets the state so the screen starts with no results, no keyword and the no-result footer
  // off.
  isEmptyData = false;
  searchResultArray.clear();
  keyword.clear();

  auto root = view();
  const gfx::Rect screen = ui::Screen::main().bounds();
  // The first frames come from the main screen's bounds; layoutContent later resizes them to the
  // view's own bounds.
  auto table = std::make_shared<ui::TableView>(
      gfx::Rect{0, kContentTop, screen.width(), screen.height() - kContentTop}, ui::TableViewStyle::Plain);
  root->addSubview(table);
  tableView = table;
  auto bar = std::make_shared<VQInformationSearchBar>(
      gfx::Rect{0, kStatusBarHeight, screen.width(), VQInformationSearchBar::kHeight});
  bar->setBackgroundColor(VQColor::themeColor());
  root->addSubview(bar);
  statusBarBackground_ = std::make_shared<ui::View>(gfx::Rect{0, 0, screen.width(), kStatusBarHeight});
  statusBarBackground_->setBackgroundColor(VQColor::themeColor());
  root->addSubview(statusBarBackground_);
  searchBar = bar;
  // The bar holds the screen only through a weak pointer, so being the bar's delegate does not
  // keep the screen alive.
  bar->setDelegate(std::weak_ptr<VQInformationSearchBarDelegate>(sharedThis<Screen>()));

  bar->cancelButton()->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
  // Raises the keyboard at once, so the user can type without tapping the bar first.
  bar->becomeFirstResponder();

  // configureTableView relies on tableView, which is assigned above, so it must run after the
  // table is created.
  requestBgViewData();
  configureTableView();
}

void Screen::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  // The screen draws its own bar, so it hides the navigation bar each time it appears.
  if (auto nav = navigationController()) nav->setNavigationBarHidden(true, true);
}

void Screen::viewWillDisappear(bool animated) {
  // Ends editing before leaving, which dismisses the keyboard from whichever field holds it.
  view()->endEditing(true);
  VQBaseViewController::viewWillDisappear(animated);
}

void Screen::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  layoutContent();
}

void Screen::layoutContent() {
  const gfx::Rect bounds = view()->bounds();
  if (auto bar = searchBar.lock()) bar->setFrame({0, kStatusBarHeight, bounds.width(), VQInformationSearchBar::kHeight});
  if (statusBarBackground_) statusBarBackground_->setFrame({0, 0, bounds.width(), kStatusBarHeight});
  if (auto table = tableView.lock()) {
    // The height is clamped at zero, so a view shorter than kContentTop gets an empty table rather
    // than a negative frame.
    table->setFrame({0, kContentTop, bounds.width(), std::max(0.0, bounds.height() - kContentTop)});
  }
}

void Screen::requestBgViewData() {
  // The panel is a nicety: any failure leaves the screen without it, silently.
  VQNetworking::sharedInstance().POST(
      "Search/SearchBanner", VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Screen>([](Screen& self, const VQNetworking::Task&, const base::Value& reply) {
        // Any code other than 200 leaves the screen without the panel. A missing "data" gives the
        // panel an empty array.
        if (base::intValue(reply, "code") != 200) return;
        const base::Value* data = base::member(reply, "data");
        self.configBGViewWithData(data ? *data : base::Value::array());
      }));
}

void Screen::configBGViewWithData(const base::Value& entries) {
  auto panel = VQInformationSearchBGView::getInstance();
  // getInstance may return nothing; in that case no panel is shown.
  if (!panel) return;
  panel->configViewWithData(entries);
  const gfx::Rect screen = ui::Screen::main().bounds();
  panel->setFrame({0, kContentTop, screen.width(), screen.height() - kContentTop});
  panel->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
      base::whileAlive(view(), [](ui::View& root, ui::GestureRecognizer&) { root.endEditing(true); })));
  // A panel from an earlier reply is removed first, so repeated replies do not stack panels.
  if (auto old = backgroundView.lock()) old->removeFromSuperview();
  // panelHidden is applied before the panel is added, so a panel that arrives after a search has
  // started stays hidden and does not cover the results.
  panel->setHidden(panelHidden);
  backgroundView = panel;
  view()->addSubview(panel);
}

void Screen::configureTableView() {
  auto table = tableView.lock();
  if (!table) return;
  table->setBackgroundColor(VQColor::backgroundColor());
  auto self = sharedThis<Screen>();
  // Both roles are handed to the table as weak pointers, so the table does not keep the screen
  // alive.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  // Each cell kind is registered under its own identifier, which also serves as the nib name;
  // cellForRowAtIndexPath dequeues by these identifiers.
  table->registerNib(VQInformationSearchCellTableViewCell::kIdentifier, VQInformationSearchCellTableViewCell::kIdentifier);
  table->registerNib(VQInformationSearchHeaderTableViewCell::kIdentifier,
                     VQInformationSearchHeaderTableViewCell::kIdentifier);
  table->registerNib(VQInformationSearchFooterTableViewCell::kIdentifier,
                     VQInformationSearchFooterTableViewCell::kIdentifier);
  table->setTableFooterView(std::make_shared<ui::View>(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 20}));
}

void Screen::requestForSearchInformation() {
  // Old results and the no-result footer are cleared, and the table reloaded, before the request
  // goes out, so the table stays blank while waiting.
  searchResultArray.clear();
  isEmptyData = false;
  if (auto table = tableView.lock()) table->reloadData();

  // The answer holds the screen, so that a search that fails or is refused after the user left
  // still says so. Only the latest search fills the table; an earlier one answering late leaves the
  // table alone, though its refusal or failure still shows.
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  parameters["keyword"] = keyword;
  // Drops the tickets of earlier searches before taking a new one, so a slower earlier reply fails
  // isCurrent below.
  searchReplies_.drop();
  VQNetworking::sharedInstance().POST(
      "Search/List", parameters,
      [self = sharedThis<Screen>(), search = searchReplies_.ticket()](const VQNetworking::Task&, const base::Value& reply) {
        // This check runs before the ticket check, so a refused answer shows its msg even when a
        // newer search has already started.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        if (!search.isCurrent()) return;
        const base::Value* data = base::member(reply, "data");
        // An answer with no "data" becomes an empty list, which sets isEmptyData and shows the
        // no-result footer.
        self->searchResultArray =
            VQInformationSearchSectionModel::modelsInheritingTitles(data ? *data : base::Value::array());
        self->isEmptyData = self->searchResultArray.empty();
        if (auto table = self->tableView.lock()) table->reloadData();
      },
      [self = sharedThis<Screen>()](const VQNetworking::Task&, const base::Error& error) {
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void Screen::showMoreNewsWithModel(const VQInformationSearchSectionModel& model) {
  auto list = ui::Storyboard::instantiateAs<VQInformationSearchNewsListViewController>(
      VQInformationSearchNewsListViewController::kStoryboard, VQInformationSearchNewsListViewController::kIdentifier);
  auto nav = navigationController();
  if (!list || !nav) return;
  VQInformationSearchSectionModel more = model;
  // The server's answer carries no keyword, so the search's keyword is set here on the copy the
  // list keeps as its model.
  more.keyword = keyword;
  list->model = more;
  nav->pushViewController(list, true);
}

void Screen::toDetailViewWithModel(const VQInformationSearchSectionModel& model) {
  // The title is the result's inherited section title; what opens depends on type, and a kind
  // openResult does not handle leaves the screen as it is.
  VQInformationSearchOpening::openResult(shared_from_this(), model, model.nextNavigationTitle);
}

bool Screen::searchBarShouldChangeTextInRange(VQInformationSearchBar& bar, base::Range, const std::string& replacement) {
  // The keyword is read from the bar's text before this edit is applied, so it lags one edit
  // behind. It is current only when the edit is the return key, which is not added to the text.
  keyword = NSStringCategories::stringByTrimingWhitespace(bar.text());
  // Return on an empty or whitespace-only bar is not treated as a search; it is answered true like
  // any other edit.
  if (replacement == "\n" && !keyword.empty()) {
    panelHidden = true;
    if (auto panel = backgroundView.lock()) panel->setHidden(true);
    requestForSearchInformation();
    bar.resignFirstResponder();
    // Answering false keeps the newline out of the bar.
    return false;
  }
  return true;
}

void Screen::searchBarTextDidChange(VQInformationSearchBar&, const std::string& text) {
  // Only an emptied bar brings the panel back; typing again does not hide it until the next
  // search.
  if (!text.empty()) return;
  panelHidden = false;
  if (auto panel = backgroundView.lock()) panel->setHidden(false);
}

void Screen::searchBarCancelButtonClicked(VQInformationSearchBar&) {
  if (auto nav = navigationController()) nav->popViewController(true);
}

// All rows sit in a single section; headers and "more" rows are ordinary rows in it.
size_t Screen::numberOfRowsInSection(ui::TableView&, size_t) { return searchResultArray.size(); }

std::shared_ptr<ui::TableViewCell> Screen::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  // Uses the same test order as the height and selection methods: a header title wins over a
  // footer title, and an element with neither is a result.
  const VQInformationSearchSectionModel& element = searchResultArray.at(indexPath.row);
  if (!element.headerTitle.empty()) {
    auto cell = ui::dequeueCell<VQInformationSearchHeaderTableViewCell>(
        table, VQInformationSearchHeaderTableViewCell::kIdentifier, indexPath);
    cell->configureCellWithTitle(element.headerTitle);
    return cell;
  }
  if (!element.footerTitle.empty()) {
    auto cell = ui::dequeueCell<VQInformationSearchFooterTableViewCell>(
        table, VQInformationSearchFooterTableViewCell::kIdentifier, indexPath);
    cell->configureCellWithTitle(element.footerTitle);
    return cell;
  }
  auto cell = ui::dequeueCell<VQInformationSearchCellTableViewCell>(
      table, VQInformationSearchCellTableViewCell::kIdentifier, indexPath);
  // The result cell receives the search's keyword along with the element.
  cell->configureCellWithModel(element, keyword);
  return cell;
}

std::optional<double> Screen::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const VQInformationSearchSectionModel& element = searchResultArray.at(indexPath.row);
  if (!element.headerTitle.empty()) return VQInformationSearchHeaderTableViewCell::cellHeight();
  if (!element.footerTitle.empty()) return VQInformationSearchFooterTableViewCell::cellHeight();
  // Only result rows get a height that depends on their content; headers and "more" rows have
  // fixed heights.
  return VQInformationSearchCellTableViewCell::cellHeightWithModel(element);
}

std::optional<double> Screen::heightForFooterInSection(ui::TableView& table, size_t) {
  // With no results the footer fills the table's height less 100 points; for example, a 500-point
  // table gets a 400-point footer.
  return isEmptyData ? table.bounds().height() - 100 : 0;
}

std::shared_ptr<ui::View> Screen::viewForFooterInSection(ui::TableView& table, size_t) {
  // When there are results, this returns a blank view rather than nothing, paired with the zero
  // height above.
  if (!isEmptyData) return std::make_shared<ui::View>();
  return makeNoResultView({0, 0, ui::Screen::main().bounds().width(), table.bounds().height()});
}

std::shared_ptr<ui::View> Screen::makeNoResultView(const gfx::Rect& bounds) const {
  auto holder = std::make_shared<ui::View>(bounds);
  auto image = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 64, 54});
  image->setImage(gfx::Image::named(kNoResultImage));
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The 64×54 image is centred 20 points above the middle, and the 30-point label starts at its
  // bottom edge.
  image->setCenter({bounds.width() / 2, bounds.height() / 2 - 20});
  holder->addSubview(image);
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, image->frame().maxY(), bounds.width(), 30});
  label->setText(kNoResultText);
  label->setTextColor(VQColor::color666());
  label->setFont(VQFont::describeFont());
  label->setTextAlignment(gfx::TextAlignment::Center);
  holder->addSubview(label);
  return holder;
}

void Screen::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // A row index past the end of the array is ignored.
  if (indexPath.row >= searchResultArray.size()) return;
  const VQInformationSearchSectionModel element = searchResultArray[indexPath.row];
  // Result rows open their result and "more" rows push the section list; tapping a header row does
  // nothing beyond the deselection.
  if (element.headerTitle.empty() && element.footerTitle.empty()) {
    toDetailViewWithModel(element);
  } else if (!element.footerTitle.empty()) {
    showMoreNewsWithModel(element);
  }
}
