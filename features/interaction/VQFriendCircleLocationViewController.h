#pragma once
// The place picker of the post composer ("所在位置"): it locates the phone once, lists the city and
// the places around it, or the places around it matching a keyword, twenty a page nearest first; the
// first row is always "不显示位置". A chosen row goes back to the opener as texts and the screen closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/services/DeviceLocation.h"
#include "platform/services/PlaceSearch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/PagedFeed.h"

namespace ui {
class Button;
}
class VQRefreshFooterView;

class VQFriendCircleLocationViewController : public VQBaseViewController,
                                             public ui::TableViewDataSource,
                                             public ui::TableViewDelegate,
                                             public ui::TextFieldDelegate,
                                             public services::DeviceLocationDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleLocationViewController";
  static constexpr const char* kCellIdentifier = "VQFriendCircleLocationCell";
  static constexpr const char* kNoPlaceTitle = "不显示位置";
  static constexpr int kPageCapacity = 20;
  static constexpr int kSearchRadius = 1000;

  enum SearchType { kNothingYet = 0, kKeyword = 1, kAroundDevice = 2 };

  // Runs with the chosen place and its longitude and latitude ("%f"); "不显示位置" gives an empty
  // place and zero coordinates, the city row the city alone with zero coordinates.
  std::function<void(const std::string& place, const std::string& longitude, const std::string& latitude)>
      superViewRefreshDataBlock;

  const std::vector<services::Place>& dataArray() const { return dataArray_; }
  int currentSearchType() const { return currentSearchType_; }
  // The result page asked for next, from 0.
  int pageIndex() const { return feed_->next().index; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::TextField>& searchField() const { return searchField_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<VQRefreshFooterView>& footer() const { return feed_->footer(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;

  void didUpdateLocation(const services::Coordinate& coordinate) override;
  void didFailToLocate(const services::LocationError& error) override;

 protected:
  // Called by the toolkit (rows, drags, the search field), not by other code.
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void textFieldDidBeginEditing(ui::TextField& field) override;
  void textFieldDidEndEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

 private:
  bool isCityRow(size_t row) const { return row == 1 && currentSearchType_ == kAroundDevice; }
  void searchBarCancelButtonClicked();
  void searchBarSearchButtonClicked();
  void setCancelButtonShown(bool shown);
  void requestPage(const PagedFeed::Page& page);
  void searchLocationByPOI(const PagedFeed::Page& page);
  void searchLocationByGeoCode(const PagedFeed::Page& page);
  // The answers, each to the page its own look-up asked for.
  void geoCodeAnswered(const PagedFeed::Page& page, const services::ReverseGeoCodeResult& result, int error);
  void poiAnswered(const PagedFeed::Page& page, const services::PoiResult& result, int error);
  // A look-up under way (its answer comes only while the screen shows), and one answered.
  class LookUp;
  void startListening(LookUp& lookUp);
  void finished(const LookUp& lookUp);

  std::shared_ptr<ui::View> searchBar_;
  std::shared_ptr<ui::TextField> searchField_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<ui::TableView> tableView_;
  // The places around the phone are the first and only page; a keyword search pages from 0.
  std::shared_ptr<PagedFeed> feed_ = PagedFeed::make(
      {.paging = PagedFeed::Paging::PageIndex,
       .pageSize = kPageCapacity,
       .firstIndex = 0,
       .emptyPage = PagedFeed::EmptyPage::Ends,
       .offersRetry = true});
  // The look-ups under way. Each has a requester of its own, so that its answer is taken for the
  // search that asked it, in whatever order the service answers.
  std::vector<std::shared_ptr<LookUp>> lookUps_;
  bool showing_ = false;  // between appearing and disappearing: the look-ups' answers are heard
  std::shared_ptr<services::DeviceLocation> location_;
  std::vector<services::Place> dataArray_;
  std::string keyword_;
  services::Coordinate position_;
  bool positionLookedUp_ = false;  // the found position went to the geocoder (or could not)
  int currentSearchType_ = kNothingYet;
};
