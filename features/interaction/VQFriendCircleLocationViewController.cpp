#include "features/interaction/VQFriendCircleLocationViewController.h"

#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/shared/VQInformationSearchBar.h"
#include "platform/base/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/VQRefreshFooterView.h"

using Self = VQFriendCircleLocationViewController;

namespace {

constexpr double kSearchBarHeight = 44;
constexpr double kCancelWidth = 54;

std::string coordinateText(double degrees) { return base::format("%f", degrees); }

// What the overlay says of a nearby search the service could not answer.
void sayPoiError(int error) {
  VQProgressHUD::showErrorWithStatus(error == services::kSearchAmbiguousKeyword ? "起始点有歧义" : "抱歉，未找到结果");
}

}  // namespace

// One geocoding or nearby search under way, with a requester of its own: its answer goes to the
// callable made for the page it asked for, and the look-up is done.
class Self::LookUp : public services::GeoCodeSearchDelegate,
                     public services::PoiSearchDelegate,
                     public std::enable_shared_from_this<LookUp> {
 public:
  std::shared_ptr<services::GeoCodeSearch> geoCode;
  std::shared_ptr<services::PoiSearch> poiSearch;
  std::function<void(const services::ReverseGeoCodeResult&, int)> geoCodeAnswer;
  std::function<void(const services::PoiResult&, int)> poiAnswer;
  std::function<void(const LookUp&)> done;

  // Whether the answer is heard when it comes.
  void listen(bool heard) {
    std::weak_ptr<LookUp> self = heard ? weak_from_this() : std::weak_ptr<LookUp>();
    if (geoCode) geoCode->setDelegate(self);
    if (poiSearch) poiSearch->setDelegate(self);
  }

  void onGetReverseGeoCodeResult(const services::ReverseGeoCodeResult& result, int error) override {
    auto keep = shared_from_this();
    if (done) done(*this);
    if (geoCodeAnswer) geoCodeAnswer(result, error);
  }
  void onGetPoiResult(const services::PoiResult& result, int error) override {
    auto keep = shared_from_this();
    if (done) done(*this);
    if (poiAnswer) poiAnswer(result, error);
  }
};

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("所在位置");
  dataArray_.clear();
  keyword_.clear();

  const double width = view()->bounds().width();
  searchBar_ = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kSearchBarHeight});
  searchBar_->setBackgroundColor(VQColor::backgroundColor());
  searchField_ = std::make_shared<ui::TextField>(gfx::Rect{8, 7, width - 16, 30});
  searchField_->setPlaceholder("搜索附近位置");
  searchField_->setBackgroundColor(gfx::Color::whiteColor());
  // A rounded white field with the magnifier before its text, as the search screens' fields are.
  searchField_->layer().cornerRadius = 5;
  searchField_->setClipsToBounds(true);
  searchField_->setLeftView(VQInformationSearchBar::makeMagnifier());
  searchField_->setLeftViewMode(ui::TextFieldViewMode::Always);
  searchField_->setReturnKeyType(ui::ReturnKeyType::Search);
  searchField_->setDelegate(weakThis<Self>());
  cancelButton_ = ui::Button::make();
  cancelButton_->setTitle("取消");
  cancelButton_->setTitleColor(VQColor::color333());
  cancelButton_->addAction(ui::ControlEventTouchUpInside,
                           guarded<Self>([](Self& self, ui::Control&) { self.searchBarCancelButtonClicked(); }));
  searchBar_->addSubview(searchField_);
  searchBar_->addSubview(cancelButton_);
  view()->addSubview(searchBar_);

  tableView_ = std::make_shared<ui::TableView>(gfx::Rect{0, kSearchBarHeight, width, view()->bounds().height() - kSearchBarHeight},
                                               ui::TableViewStyle::Plain);
  tableView_->registerCellFactory(kCellIdentifier, [] {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
  });
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  view()->insertSubview(tableView_, 0);
  feed_->load = bind(&Self::requestPage);
  feed_->installFooter(*tableView_);
  setCancelButtonShown(false);

  location_ = std::make_shared<services::DeviceLocation>();
  location_->setDelegate(weakThis<Self>());
  location_->startUpdatingLocation();
}

void Self::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  location_->setDelegate(weakThis<Self>());
  showing_ = true;
  for (const auto& lookUp : lookUps_) lookUp->listen(true);
}

void Self::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  location_->setDelegate({});
  showing_ = false;
  for (const auto& lookUp : lookUps_) lookUp->listen(false);
  searchField_->resignFirstResponder();
}

void Self::startListening(LookUp& lookUp) {
  lookUp.done = guarded<Self>([](Self& self, const LookUp& answered) { self.finished(answered); });
  lookUp.listen(showing_);
}

void Self::finished(const LookUp& lookUp) {
  std::erase_if(lookUps_, [&](const auto& held) { return held.get() == &lookUp; });
}

void Self::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  searchBar_->setFrame({0, 0, bounds.width(), kSearchBarHeight});
  const bool cancelShown = !cancelButton_->isHidden();
  searchField_->setFrame({8, 7, bounds.width() - 16 - (cancelShown ? kCancelWidth - 8 : 0), 30});
  cancelButton_->setFrame({bounds.width() - kCancelWidth, 0, kCancelWidth, kSearchBarHeight});
  tableView_->setFrame({0, kSearchBarHeight, bounds.width(), bounds.height() - kSearchBarHeight});
}

void Self::setCancelButtonShown(bool shown) {
  cancelButton_->setHidden(!shown);
  view()->setNeedsLayout();
}

// --- The phone's position and what lies there.

void Self::didUpdateLocation(const services::Coordinate& coordinate) {
  location_->stopUpdatingLocation();
  position_ = coordinate;
  currentSearchType_ = kAroundDevice;
  feed_->refresh();
}

void Self::didFailToLocate(const services::LocationError&) {
  // The list keeps its first row alone; a keyword search then looks around (0, 0).
  location_->stopUpdatingLocation();
}

void Self::requestPage(const PagedFeed::Page& page) {
  switch (currentSearchType_) {
    case kAroundDevice:
      // The position is looked up once, when it is found. Its answer is the one page there is: a
      // load-more says so at once and asks nothing, also after the look-up failed or was not sent.
      if (page.first && !positionLookedUp_) {
        positionLookedUp_ = true;
        searchLocationByGeoCode(page);
      } else {
        feed_->arrivedLast(page, dataArray_.size());
      }
      break;
    case kKeyword:
      searchLocationByPOI(page);
      break;
    default:
      // Nothing to page through yet.
      feed_->cancel();
  }
}

void Self::searchLocationByGeoCode(const PagedFeed::Page& page) {
  auto lookUp = std::make_shared<LookUp>();
  lookUp->geoCode = std::make_shared<services::GeoCodeSearch>();
  // An answer after a keyword search took the list over only says that it failed.
  lookUp->geoCodeAnswer = feed_->answering(
      page,
      guarded<Self>([page](Self& self, const services::ReverseGeoCodeResult& result, int error) {
        self.geoCodeAnswered(page, result, error);
      }),
      guarded<Self>([](Self&, const services::ReverseGeoCodeResult&, int error) {
        if (error != services::kSearchNoError) VQProgressHUD::showErrorWithStatus("抱歉，未找到结果");
      }));
  startListening(*lookUp);
  if (!lookUp->geoCode->reverseGeoCode(position_)) {
    // Counts as a failed locate, which says nothing: the list keeps its first row alone.
    feed_->refused(page);
    return;
  }
  lookUps_.push_back(std::move(lookUp));
}

void Self::geoCodeAnswered(const PagedFeed::Page& page, const services::ReverseGeoCodeResult& result, int error) {
  if (error != services::kSearchNoError) {
    VQProgressHUD::showErrorWithStatus("抱歉，未找到结果");
    feed_->refused(page);
    return;
  }
  dataArray_.clear();
  // The city row names the city of the nearest place, else the answer's own city.
  const std::string city = result.poiList.empty() ? result.city : result.poiList.front().city;
  if (!city.empty()) dataArray_.push_back(services::Place{"", "", city, {}});
  dataArray_.insert(dataArray_.end(), result.poiList.begin(), result.poiList.end());
  if (city.empty()) currentSearchType_ = kNothingYet;
  // The footer rests ready; a load-more then finds that this answer was all.
  feed_->arrived(page, kPageCapacity, dataArray_.size());
  tableView_->reloadData();
}

// --- Keyword search.

void Self::searchBarSearchButtonClicked() {
  // A next page under way (the footer spins) is finished first; another search under way gives way
  // to the new one, its places kept out of the list.
  if (feed_->footer() && feed_->footer()->isRefreshing()) return;
  keyword_ = searchField_->text();
  currentSearchType_ = kKeyword;
  feed_->refresh();
}

void Self::searchLocationByPOI(const PagedFeed::Page& page) {
  services::NearbySearchOption option;
  option.pageIndex = page.index;
  option.pageCapacity = kPageCapacity;
  option.location = position_;
  option.radius = kSearchRadius;
  option.keyword = keyword_;
  option.sortType = 1;
  auto lookUp = std::make_shared<LookUp>();
  lookUp->poiSearch = std::make_shared<services::PoiSearch>();
  // The answer to an earlier keyword lists nothing once another was searched for; that it failed
  // still shows.
  lookUp->poiAnswer = feed_->answering(
      page,
      guarded<Self>([page](Self& self, const services::PoiResult& result, int error) {
        self.poiAnswered(page, result, error);
      }),
      guarded<Self>([](Self&, const services::PoiResult&, int error) {
        if (error != services::kSearchNoError) sayPoiError(error);
      }));
  startListening(*lookUp);
  if (!lookUp->poiSearch->poiSearchNearBy(option)) {
    feed_->refused(page);
    VQProgressHUD::showErrorWithStatus("周边检索发送失败");
    return;
  }
  lookUps_.push_back(std::move(lookUp));
}

void Self::poiAnswered(const PagedFeed::Page& page, const services::PoiResult& result, int error) {
  if (error != services::kSearchNoError) {
    sayPoiError(error);
    feed_->refused(page);
    return;
  }
  if (page.replaces()) dataArray_.clear();
  dataArray_.insert(dataArray_.end(), result.places.begin(), result.places.end());
  feed_->arrived(page, result.places.size(), dataArray_.size());
  tableView_->reloadData();
}

// --- The search bar.

void Self::textFieldDidBeginEditing(ui::TextField&) { setCancelButtonShown(true); }
void Self::textFieldDidEndEditing(ui::TextField&) { setCancelButtonShown(false); }

bool Self::textFieldShouldReturn(ui::TextField&) {
  searchBarSearchButtonClicked();
  return false;
}

void Self::searchBarCancelButtonClicked() {
  searchField_->resignFirstResponder();
  searchField_->setText("");
}

void Self::scrollViewWillBeginDragging(ui::ScrollView&) {
  setCancelButtonShown(false);
  view()->endEditing(true);
}

// --- The list.

size_t Self::numberOfRowsInSection(ui::TableView&, size_t) { return dataArray_.size() + 1; }

std::shared_ptr<ui::TableViewCell> Self::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
  if (!cell) return cell;
  const size_t row = indexPath.row;
  if (row == 0) {
    cell->textLabel().setText(kNoPlaceTitle);
    cell->textLabel().setTextColor(gfx::Color::rgb255(87, 107, 149));
    cell->detailTextLabel().setText("");
    return cell;
  }
  cell->textLabel().setTextColor(gfx::Color::blackColor());
  if (row - 1 >= dataArray_.size()) return cell;
  const services::Place& place = dataArray_[row - 1];
  if (isCityRow(row)) {
    cell->textLabel().setText(place.city);
    cell->detailTextLabel().setText("");
  } else {
    cell->textLabel().setText(place.name);
    cell->detailTextLabel().setText(place.address);
  }
  return cell;
}

std::optional<double> Self::heightForFooterInSection(ui::TableView&, size_t) { return 0.1; }

void Self::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const size_t row = indexPath.row;
  if (row > dataArray_.size()) return;
  std::string place;
  std::string longitude = coordinateText(0);
  std::string latitude = coordinateText(0);
  if (row > 0) {
    const services::Place& chosen = dataArray_[row - 1];
    if (isCityRow(row)) {
      place = chosen.city;
    } else {
      place = chosen.city + "-" + chosen.name;
      longitude = coordinateText(chosen.coordinate.longitude);
      latitude = coordinateText(chosen.coordinate.latitude);
    }
  }
  if (superViewRefreshDataBlock) superViewRefreshDataBlock(place, longitude, latitude);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
