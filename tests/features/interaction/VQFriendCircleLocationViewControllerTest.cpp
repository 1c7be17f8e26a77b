/*
 * Exercises the friend-circle location picker and the place map through a screen harness whose
 * device position, place catalogue, geocoder and POI search are fakes that keep the requests they
 * receive. Each picker test signs in, loads an eight-place street north of kHere, puts the device
 * at kHere and pushes a picker whose callback records into `chosen`. The `search` helper taps the
 * field, types, presses return and settles. Assertions read the table rows, the footer's refresh
 * state, the progress HUD's text and the recorded requests. The fakes are static, so looping tests
 * reset them at the start of each case.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "features/shared/VQInformationSearchBar.h"
#include "platform/services/PlaceSearch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Picker = VQFriendCircleLocationViewController;
using Map = VQFriendCircleLocationMapViewController;
using services::Coordinate;
using services::Place;

// Coordinate is latitude first and longitude second, as the expected texts below show: the chosen
// row reports longitude 120.000001 and latitude 30.000890.
constexpr Coordinate kHere{30.0, 120.0};

// Places north of here about 99 m apart, nearest first: "书屋N" for even N, "商店N" for odd N.
std::vector<Place> street(int count) {
  std::vector<Place> places;
  for (int i = 0; i < count; ++i) {
    // Latitude grows by 0.00089 a step, which sets the distance order. Longitude grows by 0.000001
    // so it shows in six-decimal texts. For example street(3) gives 书屋0 at (30.0, 120.0), 商店1 at
    // (30.00089, 120.000001) and 书屋2 at (30.00178, 120.000002).
    places.push_back({(i % 2 ? "商店" : "书屋") + std::to_string(i), "测试路" + std::to_string(i) + "号", "测试市",
                      {30.0 + i * 0.00089, 120.0 + i * 0.000001}});
  }
  return places;
}

// Counts callback runs and keeps the place, longitude and latitude texts of the latest run.
struct Chosen {
  int calls = 0;
  std::string place, longitude, latitude;
};

class PlacePickerTest : public ScreenHarness {
 protected:
  // The services are set before anything is shown, so a picker opened later finds the eight places
  // and the position. The plain root controller gives `push` a stack to push onto and the tests a
  // screen to return to.
  void SetUp() override {
    signIn("me");
    registerInteractionModule();
    services::PlaceCatalogue::setPlaces(street(8));
    services::DeviceLocation::setPosition(kHere);
    show(std::make_shared<ui::ViewController>());
  }
  std::shared_ptr<Picker> openPicker() {
    auto picker = ui::Storyboard::instantiateAs<Picker>(Picker::kStoryboard, Picker::kIdentifier);
    EXPECT_TRUE(picker);
    // The callback captures `this`, so it writes into the fixture's `chosen` for as long as the
    // picker lives.
    picker->superViewRefreshDataBlock = [this](const std::string& p, const std::string& lon, const std::string& lat) {
      ++chosen.calls;
      // The whole struct is replaced but keeps the count just incremented, so `calls` counts every
      // run while the texts hold only the last one.
      chosen = {chosen.calls, p, lon, lat};
    };
    return push(picker);
  }
  // Reads row titles through the picker's own row count for section 0. A row with no cell shows as
  // "?", so the comparison fails instead of dereferencing null.
  std::vector<std::string> rows(Picker& picker) {
    std::vector<std::string> titles;
    auto table = picker.tableView();
    for (size_t r = 0; r < picker.numberOfRowsInSection(*table, 0); ++r) {
      auto cell = table->cellForRowAtIndexPath({0, r});
      titles.push_back(cell ? cell->textLabel().text() : "?");
    }
    return titles;
  }
  // An ASSERT here ends only this helper, not the calling test. An empty keyword skips typing, so
  // return submits whatever the field already holds.
  void search(Picker& picker, const std::string& keyword) {
    ASSERT_TRUE(driver.tap(picker.searchField()));
    if (!keyword.empty()) {
      ASSERT_TRUE(driver.typeText(keyword));
    }
    ASSERT_TRUE(driver.pressReturn());
    settle();
  }
  Chosen chosen;
};

}  // namespace

TEST_F(PlacePickerTest, OpeningListsNoPlaceTheCityAndThePlacesAroundThePhone) {
  auto picker = openPicker();
  EXPECT_EQ(picker->title(), "所在位置");
  EXPECT_EQ(picker->currentSearchType(), Picker::kAroundDevice);
  // Row 0 is the no-place row and row 1 is the city taken from the reverse geocode. The street
  // follows, nearest first.
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置", "测试市", "书屋0", "商店1", "书屋2", "商店3", "书屋4",
                                                      "商店5", "书屋6", "商店7"}));
  // Opening sends exactly one reverse geocode, for the device position.
  EXPECT_EQ(services::GeoCodeSearch::requests(), (std::vector<Coordinate>{kHere}));
  // Row 3 is 商店1: the two fixed rows come first, then 书屋0.
  auto place = picker->tableView()->cellForRowAtIndexPath({0, 3});
  EXPECT_EQ(place->detailTextLabel().text(), "测试路1号");
  // The city row has an empty detail text.
  EXPECT_EQ(picker->tableView()->cellForRowAtIndexPath({0, 1})->detailTextLabel().text(), "");

  // The position's answer is one page: the footer rests ready, and dragging to the end shows that
  // nothing more comes without asking for a search.
  EXPECT_EQ(picker->footer()->state(), ui::RefreshState::Idle);
  // Dragging the footer only changes its state here. No POI search is sent and the geocoder is not
  // asked again.
  driver.scrollToFooter(*picker->tableView());
  settle();
  EXPECT_EQ(picker->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_TRUE(services::PoiSearch::requests().empty());
  EXPECT_EQ(services::GeoCodeSearch::requests().size(), 1u);
}

// The search field is drawn as the search screens' fields are: rounded and white on the bar, the
// magnifier at its start and the hint after it, clear of the field's edge.
TEST_F(PlacePickerTest, TheSearchFieldShowsAMagnifierBeforeItsHint) {
  auto picker = openPicker();
  settle();
  auto field = picker->searchField();
  // The frame is converted into the picker view's coordinates because the picture is drawn from
  // that view.
  const gfx::Rect frame = field->convertRect(field->bounds(), picker->view().get());
  auto shot = drawn::picture(*picker->view());
  const double width = VQInformationSearchBar::kMagnifierWidth;
  // The magnifier occupies the first kMagnifierWidth points of the field, across its full height.
  const gfx::Rect magnifier{frame.minX(), frame.minY(), width, frame.height()};
  EXPECT_GT(drawn::count(*shot, magnifier, drawn::near(VQColor::color999(), 40)), 40u) << "the magnifier";
  const gfx::Rect corner{frame.minX(), frame.minY(), 1, 1};
  // A single corner pixel with nothing near white in it means the white field is rounded there.
  EXPECT_EQ(drawn::count(*shot, corner, drawn::near(gfx::Color::whiteColor(), 8)), 0u) << "a rounded corner";
  // The hint's first strokes stand after the magnifier, none before it.
  const gfx::Rect beforeHint{frame.minX() + width - 2, frame.minY() + 4, 2, frame.height() - 8};
  EXPECT_EQ(drawn::count(*shot, beforeHint, drawn::dark), 0u);
  const gfx::Rect hint{frame.minX() + width, frame.minY(), 60, frame.height()};
  // Counts pixels that are mostly opaque and darker than near-white (r+g+b below 690), which is
  // where the hint text is drawn.
  EXPECT_GT(drawn::count(*shot, hint, [](gfx::Pixel p) { return p.a > 128 && p.r + p.g + p.b < 3 * 230; }), 40u)
      << "the hint after the magnifier";
}

// Each case opens a new picker, taps one row and checks the callback's texts and that the picker
// closed.
TEST_F(PlacePickerTest, AChosenRowGoesBackAsTextsAndTheScreenCloses) {
  struct Case {
    size_t row;
    std::string place, longitude, latitude;
  };
  // Rows without a place report "0.000000" for both coordinates. A place row reports "city-name"
  // and its coordinates with six decimals: 商店1 at (30.00089, 120.000001) gives "120.000001" and
  // "30.000890".
  const std::vector<Case> cases = {
      {0, "", "0.000000", "0.000000"},
      {1, "测试市", "0.000000", "0.000000"},
      {3, "测试市-商店1", "120.000001", "30.000890"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    auto picker = openPicker();
    // Cleared after opening so that only the tap is counted.
    chosen = {};
    ASSERT_TRUE(driver.tap(picker->tableView()->cellForRowAtIndexPath({0, c.row})));
    settle();
    EXPECT_EQ(chosen.calls, 1);
    EXPECT_EQ(chosen.place, c.place);
    EXPECT_EQ(chosen.longitude, c.longitude);
    EXPECT_EQ(chosen.latitude, c.latitude);
    EXPECT_NE(navigation->topViewController(), picker) << "the picker closed";
  }
}

TEST_F(PlacePickerTest, AKeywordWithExactlyAPageOfMatchesPagesOnUntilAnEmptyPage) {
  // Twenty shops within the search's kilometre and a book shop among them.
  std::vector<Place> places;
  // Spacing is 0.0004° of latitude. The farthest shop, i=19, is 0.0076° away, about 845 m, so all
  // twenty fall within the 1000 m radius. Twenty exactly fills one page of capacity 20.
  for (int i = 0; i < 20; ++i) places.push_back({"商店" + std::to_string(i), "路", "测试市", {30.0 + i * 0.0004, 120.0}});
  // The book shop is close by but does not match the keyword, so it must not appear.
  places.push_back({"书屋", "路", "测试市", {30.0001, 120.0}});
  services::PlaceCatalogue::setPlaces(places);
  auto picker = openPicker();
  search(*picker, "商店");
  EXPECT_EQ(picker->currentSearchType(), Picker::kKeyword);
  const auto& asked = services::PoiSearch::requests().back();
  EXPECT_EQ(asked.keyword, "商店");
  EXPECT_EQ(asked.pageIndex, 0);
  EXPECT_EQ(asked.pageCapacity, 20);
  EXPECT_EQ(asked.radius, 1000);
  EXPECT_EQ(asked.sortType, 1);
  EXPECT_EQ(asked.location, kHere);
  const auto titles = rows(*picker);
  // 21 rows: the no-place row plus the twenty matches. A keyword search has no city row.
  ASSERT_EQ(titles.size(), 21u);
  EXPECT_EQ(titles[1], "商店0") << "no city row in a keyword search";
  // The page index already points at the next page once the first page is in.
  EXPECT_EQ(picker->pageIndex(), 1);
  EXPECT_NE(picker->footer()->state(), ui::RefreshState::NoMoreData) << "a full page: there may be more";

  // The second request asks page 1. It comes back empty, which ends paging without adding rows.
  ASSERT_TRUE(driver.scrollToFooter(*picker->tableView()));
  settle();
  EXPECT_EQ(services::PoiSearch::requests().back().pageIndex, 1);
  EXPECT_EQ(picker->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(rows(*picker).size(), 21u);
}

TEST_F(PlacePickerTest, ASearchWhileTheNextPageLoadsIsRefusedUntilThatPageEnds) {
  std::vector<Place> places;
  // 25 shops at 0.0003° spacing, the farthest about 800 m away: a full first page of 20 and a
  // second page of 5.
  for (int i = 0; i < 25; ++i) places.push_back({"商店" + std::to_string(i), "路", "测试市", {30.0 + i * 0.0003, 120.0}});
  places.push_back({"书屋", "路", "测试市", {30.0001, 120.0}});
  services::PlaceCatalogue::setPlaces(places);
  auto picker = openPicker();
  search(*picker, "商店");
  ASSERT_EQ(rows(*picker).size(), 21u);

  // The next page is slow to come; meanwhile another keyword is searched for.
  services::PoiSearch::setAnswerDelay(2);
  ASSERT_TRUE(driver.scrollToFooter(*picker->tableView()));
  ASSERT_TRUE(picker->footer()->isRefreshing());
  const size_t asked = services::PoiSearch::requests().size();
  ASSERT_TRUE(driver.tap(picker->searchField()));
  // The refused search leaves the typed "X" in the field after "商店", so the later resubmission
  // sends "商店X".
  ASSERT_TRUE(driver.typeText("X"));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(services::PoiSearch::requests().size(), asked) << "no search while the footer loads";
  driver.advance(2);
  settle();
  // 26 = the first row + 20 + 5. A short page also ends paging.
  EXPECT_EQ(rows(*picker).size(), 26u) << "the next page came in";
  EXPECT_EQ(picker->footer()->state(), ui::RefreshState::NoMoreData);

  // Once the page is in, the same search button searches.
  services::PoiSearch::setAnswerDelay(0);
  // Goes round `search` on purpose: no typing, so return resubmits "商店X" as it stands.
  ASSERT_TRUE(driver.tap(picker->searchField()));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  ASSERT_EQ(services::PoiSearch::requests().size(), asked + 1);
  EXPECT_EQ(services::PoiSearch::requests().back().keyword, "商店X");
  EXPECT_EQ(services::PoiSearch::requests().back().pageIndex, 0);
  // dataArray holds only places, so it is empty even though the table still shows the no-place
  // row.
  EXPECT_TRUE(picker->dataArray().empty()) << "nothing matches: the list holds only its first row";
}

TEST_F(PlacePickerTest, AKeywordWithoutMatchesEmptiesTheListToItsFirstRowAndCancelKeepsTheList) {
  auto picker = openPicker();
  search(*picker, "商店");
  // "商店" matches only the odd places of street(8). There is no city row.
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置", "商店1", "商店3", "商店5", "商店7"}));
  EXPECT_FALSE(picker->cancelButton()->isHidden()) << "editing shows the cancel button";

  // Cancel clears the field and hides the button but does not reload the list.
  ASSERT_TRUE(driver.tap(picker->cancelButton()));
  settle();
  EXPECT_EQ(picker->searchField()->text(), "");
  EXPECT_TRUE(picker->cancelButton()->isHidden());
  EXPECT_EQ(rows(*picker).size(), 5u) << "cancel keeps the list";

  search(*picker, "医院");
  // A search with no matches also ends paging.
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置"}));
  EXPECT_EQ(picker->footer()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(PlacePickerTest, FailuresShowTheirMessageAndKeepTheList) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"ambiguous", [] { services::PoiSearch::setSimulatedError(services::kSearchAmbiguousKeyword); }, "起始点有歧义"},
      {"other error", [] { services::PoiSearch::setSimulatedError(services::kSearchNetworkError); }, "抱歉，未找到结果"},
      {"not sent", [] { services::PoiSearch::setRefusesRequests(true); }, "周边检索发送失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The error and refusal switches are static, so each case first clears what the previous case
    // set.
    services::PoiSearch::setSimulatedError(services::kSearchNoError);
    services::PoiSearch::setRefusesRequests(false);
    auto picker = openPicker();
    // The list is recorded after opening and before the failure is arranged. The failed search
    // must leave it unchanged.
    const auto before = rows(*picker);
    c.arrange();
    search(*picker, "商店");
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.message);
    EXPECT_EQ(rows(*picker), before);
    EXPECT_FALSE(picker->footer()->isRefreshing());
    // The HUD text persists between cases, so it is dismissed before the next case reads it.
    VQProgressHUD::dismiss();
  }
}

TEST_F(PlacePickerTest, WithoutAPositionOnlyNoPlaceShowsAndAKeywordSearchesAroundZero) {
  // Denied location: no geocode is sent, nothing is shown, and a later keyword search is centred
  // on (0, 0).
  services::DeviceLocation::setFailure({services::DeviceLocation::kErrorDenied, "denied"});
  auto picker = openPicker();
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置"}));
  EXPECT_TRUE(services::GeoCodeSearch::requests().empty());
  EXPECT_EQ(VQProgressHUD::currentStatus(), "") << "no message";
  search(*picker, "商店");
  EXPECT_EQ(services::PoiSearch::requests().back().location, (Coordinate{0, 0}));
}

// A position the service cannot look up (off the globe) is a failed locate: nothing is said, the list
// keeps its first row, the footer rests.
TEST_F(PlacePickerTest, AGeocodingThatCannotBeSentSaysNothing) {
  // A latitude of 200 and a longitude of 500 lie outside valid ranges, so no geocode request is
  // recorded.
  services::DeviceLocation::setPosition({200.0, 500.0});
  auto picker = openPicker();
  EXPECT_TRUE(services::GeoCodeSearch::requests().empty());
  EXPECT_EQ(VQProgressHUD::currentStatus(), "") << "no message";
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置"}));
  EXPECT_FALSE(picker->footer()->isRefreshing());
}

TEST_F(PlacePickerTest, AFailedReverseGeocodingSaysSoAndAnAnswerAfterTheScreenWentIsDropped) {
  // The geocode error yields the generic not-found message and leaves only the first row.
  services::GeoCodeSearch::setSimulatedError(services::kSearchNetworkError);
  auto picker = openPicker();
  EXPECT_EQ(VQProgressHUD::currentStatus(), "抱歉，未找到结果");
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置"}));
  VQProgressHUD::dismiss();

  // Errors are cleared so that only leaving the screen decides what happens next.
  services::GeoCodeSearch::setSimulatedError(services::kSearchNoError);
  ASSERT_TRUE(driver.tap(picker->searchField()));
  ASSERT_TRUE(driver.typeText("商店"));
  ASSERT_TRUE(driver.pressReturn());
  // The search has been sent but settle() has not run yet, so its answer reaches a picker that is
  // no longer shown.
  navigation->popViewController(false);  // before the answer arrives
  settle();
  EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置"})) << "nothing reached the screen once it left";
}

// The position's answer is one page also when it could not be had: dragging to the end says so
// and asks the geocoder nothing more. Only a look-up that cannot be sent is silent.
TEST_F(PlacePickerTest, AfterAFailedOrUnsentGeocodingTheFooterSaysNoMoreAndAsksNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    size_t geocodings;
    const char* message;
  };
  // A failed look-up counts one request and shows the message. A look-up that was never sent
  // counts none and stays silent.
  const std::vector<Case> cases = {
      {"failed", [] { services::GeoCodeSearch::setSimulatedError(services::kSearchNetworkError); }, 1, "抱歉，未找到结果"},
      {"not sent", [] { services::DeviceLocation::setPosition({200.0, 500.0}); }, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services::GeoCodeSearch::setSimulatedError(services::kSearchNoError);
    services::DeviceLocation::setPosition(kHere);
    VQProgressHUD::dismiss();
    c.arrange();
    // Requests accumulate across cases, so counts are taken relative to the state just before
    // opening.
    const size_t before = services::GeoCodeSearch::requests().size();
    auto picker = openPicker();
    const size_t asked = services::GeoCodeSearch::requests().size();
    EXPECT_EQ(asked, before + c.geocodings);
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.message);
    EXPECT_EQ(picker->currentSearchType(), Picker::kAroundDevice);
    EXPECT_EQ(picker->footer()->state(), ui::RefreshState::Idle);
    // Two drags check that the footer stays at no-more and that a repeated drag triggers no second
    // look-up.
    for (int drag = 0; drag < 2; ++drag) {
      driver.scrollToFooter(*picker->tableView());
      settle();
      EXPECT_EQ(picker->footer()->state(), ui::RefreshState::NoMoreData);
      EXPECT_TRUE(driver.hasText("已无更多信息"));
    }
    EXPECT_EQ(services::GeoCodeSearch::requests().size(), asked) << "no second look-up";
    EXPECT_TRUE(services::PoiSearch::requests().empty());
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{"不显示位置"}));
    // Popped so that the next case pushes onto the bare root again.
    navigation->popViewController(false);
    settle();
  }
}

// --- The place map.

class PlaceMapTest : public ScreenHarness {
 protected:
  // Unlike the picker fixture there is no sign-in. Three street places are enough: 商店1 sits at
  // (30.00089, 120.000001) with address 测试路1号.
  void SetUp() override {
    registerInteractionModule();
    services::PlaceCatalogue::setPlaces(street(3));
  }
  std::shared_ptr<Map> openMap(const std::string& longitude, const std::string& latitude, const std::string& name = "书屋") {
    // The lambda captures the arguments by reference and sets the map's texts through the
    // configure callback passed to `open`.
    return open<Map>(Map::kStoryboard, Map::kIdentifier, [&](Map& m) {
      m.longitude = longitude;
      m.latitude = latitude;
      m.locationName = name;
    });
  }
};

TEST_F(PlaceMapTest, APostsPlaceIsPinnedWithTheFoundAddressUnderTheAuthorsText) {
  // Opened at 商店1's position with the author's text as its name.
  auto map = openMap("120.000000", "30.000890", "测试市-商店1");
  EXPECT_EQ(map->title(), "位置详情");
  ASSERT_EQ(services::GeoCodeSearch::requests().size(), 1u);
  const auto& mapView = *map->mapView();
  // Zoom 16 is also what the empty-map cases below expect.
  EXPECT_EQ(mapView.zoomLevel(), 16);
  ASSERT_EQ(mapView.annotations().size(), 1u);
  EXPECT_EQ(mapView.annotations()[0].title, "测试路1号") << "the pin shows the address, not the author's text";
  EXPECT_EQ(map->locationNameLabel()->text(), "测试市-商店1");
  EXPECT_EQ(map->locationAddressLabel()->text(), "测试路1号");
  EXPECT_EQ(mapView.centerCoordinate(), mapView.annotations()[0].coordinate);
  ASSERT_EQ(mapView.annotationViews().size(), 1u);
  const auto& pin = mapView.annotationViews()[0];
  EXPECT_EQ(pin->reuseIdentifier(), "annotationViewID");
  EXPECT_TRUE(pin->canShowCallout);
  // The pin is raised by half its height, so its bottom edge sits on the coordinate.
  EXPECT_DOUBLE_EQ(pin->centerOffset.y, -pin->frame().height() / 2);
  EXPECT_TRUE(mapView.isAppearing());
  EXPECT_EQ(mapView.delegate().get(), static_cast<services::MapViewDelegate*>(map.get()));
}

TEST_F(PlaceMapTest, CoordinateTextsAreReadInSinglePrecisionWithAPointWhateverTheLanguage) {
  // Arguments are latitude then longitude. Each text is read as a float, so the result equals the
  // float value widened to double and differs from the full double.
  const auto c = Map::coordinateFromTexts("30.123456789", "120.987654321");
  EXPECT_EQ(c.latitude, static_cast<double>(30.123456789f));
  EXPECT_EQ(c.longitude, static_cast<double>(120.987654321f));
  EXPECT_NE(c.latitude, 30.123456789);
  // setlocale's result can be overwritten by the next call, so it is copied before the locale is
  // switched.
  const auto old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // Runs only where a comma-decimal locale is installed. The locale is restored afterwards either
  // way.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(Map::coordinateFromTexts("30.5", "120.25").latitude, 30.5) << "a comma locale does not change how texts are read";
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(PlaceMapTest, MissingCoordinatesAreLookedUpAtZeroAndFindNothingWithoutAMessage) {
  struct Case {
    std::string longitude, latitude;
    services::Coordinate sent;
  };
  // Empty or unreadable texts count as 0 each on its own: "abc" zeroes the longitude but keeps
  // latitude 30, giving {30, 0}.
  const std::vector<Case> cases = {{"0.000000", "0.000000", {0, 0}},  // a city picked alone
                                   {"", "30.1", {0, 0}},
                                   {"120.1", "", {0, 0}},
                                   {"abc", "30", {30, 0}},
                                   {"东经", " 北纬", {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.longitude + " / " + c.latitude);
    const size_t before = services::GeoCodeSearch::requests().size();
    auto map = openMap(c.longitude, c.latitude, "测试市");
    // Even with no usable coordinates, exactly one geocode is still sent.
    ASSERT_EQ(services::GeoCodeSearch::requests().size(), before + 1) << "the place is looked up";
    EXPECT_EQ(services::GeoCodeSearch::requests().back(), c.sent);
    EXPECT_TRUE(map->mapView()->annotations().empty());
    EXPECT_EQ(map->mapView()->zoomLevel(), 16);
    EXPECT_EQ(map->locationAddressLabel()->text(), "");
    EXPECT_FALSE(driver.findContainingText("坐标")) << "no message of its own";
    EXPECT_EQ(VQProgressHUD::currentStatus(), "");
  }
}

TEST_F(PlaceMapTest, AFailedLookUpLeavesAnEmptyMapWithoutAMessage) {
  // The failed look-up leaves no pin and an empty address, keeps the default zoom and shows no HUD
  // text.
  services::GeoCodeSearch::setSimulatedError(services::kSearchNetworkError);
  auto map = openMap("120.0", "30.0");
  EXPECT_TRUE(map->mapView()->annotations().empty());
  EXPECT_EQ(map->mapView()->zoomLevel(), 16);
  EXPECT_EQ(map->locationAddressLabel()->text(), "");
  EXPECT_EQ(VQProgressHUD::currentStatus(), "");
}

// A second search before the first one answered: the first answers last. The list shows the places of
// the search in the field, a chosen row is one of them, and the first search, answered or failed,
// lists nothing (a failure still says so).
TEST_F(PlacePickerTest, TwoSearchesAnsweredInReverseOrderListTheSecondsPlaces) {
  struct Case {
    const char* what;
    int firstError;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"answered", services::kSearchNoError, ""},
      {"failed", services::kSearchNetworkError, "抱歉，未找到结果"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services::PoiSearch::setSimulatedError(services::kSearchNoError);
    VQProgressHUD::dismiss();
    auto picker = openPicker();
    chosen = {};
    const size_t asked = services::PoiSearch::requests().size();
    // The delay applies to the first search only. It is reset before the second, so the second
    // answers at settle() while the first waits for advance(2).
    services::PoiSearch::setAnswerDelay(2);
    ASSERT_TRUE(driver.tap(picker->searchField()));
    ASSERT_TRUE(driver.typeText("商店"));
    ASSERT_TRUE(driver.pressReturn());
    services::PoiSearch::setAnswerDelay(0);
    // Clears the field by deleting as many times as the text's byte length.
    driver.deleteBackward(static_cast<int>(picker->searchField()->text().size()));
    ASSERT_TRUE(driver.typeText("书屋"));
    ASSERT_TRUE(driver.pressReturn());
    settle();
    ASSERT_EQ(services::PoiSearch::requests().size(), asked + 2);
    EXPECT_EQ(services::PoiSearch::requests()[asked].keyword, "商店");
    EXPECT_EQ(services::PoiSearch::requests()[asked + 1].keyword, "书屋");
    // "书屋" matches the even places 0, 2, 4 and 6.
    const std::vector<std::string> second = {"不显示位置", "书屋0", "书屋2", "书屋4", "书屋6"};
    EXPECT_EQ(rows(*picker), second);

    // The first search's answer comes last.
    services::PoiSearch::setSimulatedError(c.firstError);
    driver.advance(2);
    settle();
    EXPECT_EQ(picker->searchField()->text(), "书屋");
    EXPECT_EQ(rows(*picker), second);
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.message);
    // The four matches are a short page, so the footer stays at no-more whatever the late answer
    // was.
    EXPECT_EQ(picker->footer()->state(), ui::RefreshState::NoMoreData);

    // Row 2 is 书屋2 from the second search, at latitude 30.00178, reported as "30.001780".
    ASSERT_TRUE(driver.tap(picker->tableView()->cellForRowAtIndexPath({0, 2})));
    settle();
    EXPECT_EQ(chosen.calls, 1);
    EXPECT_EQ(chosen.place, "测试市-书屋2");
    EXPECT_EQ(chosen.latitude, "30.001780");
    // Cleared so the static fake does not carry the error past this case.
    services::PoiSearch::setSimulatedError(services::kSearchNoError);
  }
}
