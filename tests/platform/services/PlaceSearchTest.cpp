/*
 * Tests the simulated device location, place search and map view against a place catalogue that
 * each test replaces with a synthetic street. One Heard object serves as delegate for all three
 * services and logs each callback as a short string, keeping the latest geocode and search
 * results. Tests compare those logs after settle() lets queued answers run, because answers come
 * on a later turn of the main queue. A requester that is stopped or released before then hears
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/base/Bundle.h"
#include "platform/services/DeviceLocation.h"
#include "platform/services/MapView.h"
#include "platform/services/PlaceSearch.h"
#include "platform/testing/ui/Driver.h"

namespace {

using namespace services;

// Callbacks are logged as text, with coordinates printed by std::to_string to six decimals and
// errors by their numeric code, so the expected strings below follow that format.
struct Heard : DeviceLocationDelegate, GeoCodeSearchDelegate, PoiSearchDelegate {
  std::vector<std::string> events;
  ReverseGeoCodeResult geo;
  PoiResult poi;
  void didUpdateLocation(const Coordinate& c) override {
    events.push_back("at " + std::to_string(c.latitude) + "," + std::to_string(c.longitude));
  }
  void didFailToLocate(const LocationError& e) override { events.push_back("failed " + std::to_string(e.code)); }
  void onGetReverseGeoCodeResult(const ReverseGeoCodeResult& r, int error) override {
    geo = r;
    events.push_back("geocoded " + std::to_string(error));
  }
  void onGetPoiResult(const PoiResult& r, int error) override {
    poi = r;
    events.push_back("searched " + std::to_string(error));
  }
};

// A failing ASSERT inside this helper returns from settle() only, not from the calling test.
void settle() { ASSERT_TRUE(testing::Driver::settle()); }

std::vector<std::string> names(const std::vector<Place>& places) {
  std::vector<std::string> out;
  for (const auto& p : places) out.push_back(p.name);
  return out;
}

// A line of places going north from the origin point about 99 m apart; the odd ones are shops.
std::vector<Place> street(int count) {
  std::vector<Place> places;
  for (int i = count - 1; i >= 0; --i) {  // listed farthest first, so only sorting puts them in order
    // Place i lies i times 0.00089 degrees of latitude north of the origin, about 99 m per step.
    // In street(15), place 10 is about 990 m out and place 11 about 1089 m, beyond a 1000 m
    // radius. Name, address and city come first, then the coordinate.
    places.push_back({(i % 2 ? "商店" : "书屋") + std::to_string(i), "测试路" + std::to_string(i) + "号", "测试市",
                      {30.0 + i * 0.00089, 120.0}});
  }
  return places;
}

constexpr Coordinate kOrigin{30.0, 120.0};

// Defaults are 20 per page, a 1000 m radius, no keyword and the origin as centre, so a test
// changes one field to build an invalid request.
NearbySearchOption nearby(int page, int capacity = 20, int radius = 1000, std::string keyword = "",
                          Coordinate location = kOrigin) {
  NearbySearchOption option;
  option.pageIndex = page;
  option.pageCapacity = capacity;
  option.radius = radius;
  option.keyword = std::move(keyword);
  option.location = location;
  return option;
}

}  // namespace

TEST(DeviceLocationTest, ARequesterHearsThePhonesPositionOrFailureLaterOnTheMainQueue) {
  auto heard = std::make_shared<Heard>();
  auto location = std::make_shared<DeviceLocation>();
  location->setDelegate(heard);
  DeviceLocation::setPosition({31.2304, 121.4737});
  location->startUpdatingLocation();
  EXPECT_TRUE(heard->events.empty()) << "the answer comes on a later turn of the main queue";
  settle();
  // std::to_string prints six decimals, hence 31.230400 and 121.473700.
  EXPECT_EQ(heard->events, (std::vector<std::string>{"at 31.230400,121.473700"}));

  DeviceLocation::setFailure({DeviceLocation::kErrorDenied, "denied"});
  // Setting a failure also clears the stored position.
  EXPECT_EQ(DeviceLocation::position(), std::nullopt);
  location->startUpdatingLocation();
  settle();
  // The event carries kErrorDenied's numeric value, which this test expects to be 1.
  EXPECT_EQ(heard->events.back(), "failed 1");

  // Stopped, or without a delegate, before the answer: nothing arrives.
  heard->events.clear();
  // Two cases run here: a start undone by stop, then a start whose requester is released before
  // settling. Neither may deliver, even though the delegate itself stays alive.
  DeviceLocation::setPosition(kOrigin);
  location->startUpdatingLocation();
  location->stopUpdatingLocation();
  location->startUpdatingLocation();
  location.reset();
  settle();
  EXPECT_TRUE(heard->events.empty());
}

TEST(PlaceSearchTest, TheBundledPlacesAreAllReadableAndSpanSeveralCities) {
  const base::Value raw = base::Bundle::main().listNamed("Places");
  ASSERT_TRUE(raw.is_array());
  const auto& places = PlaceCatalogue::places();
  // Equal counts show that the parser, which leaves bad entries out, dropped none of the bundled
  // ones.
  EXPECT_EQ(places.size(), raw.size()) << "every entry has a name and a coordinate";
  EXPECT_GE(places.size(), 30u);
  std::set<std::string> cities;
  for (const auto& p : places) {
    cities.insert(p.city);
    EXPECT_FALSE(p.address.empty()) << p.name;
  }
  EXPECT_GE(cities.size(), 3u);
}

TEST(PlaceSearchTest, BadEntriesOfAPlaceListAreLeftOut) {
  // Only the first entry is valid. The others have an empty name, a latitude given as a string, a
  // latitude above 90, no longitude, or are not objects at all.
  const auto places = PlaceCatalogue::fromValue(base::Value::parse(R"([
      {"name": "好", "address": "a", "city": "c", "latitude": 30, "longitude": 120},
      {"name": "", "latitude": 30, "longitude": 120},
      {"name": "文字坐标", "latitude": "30", "longitude": 120},
      {"name": "越界", "latitude": 91, "longitude": 120},
      {"name": "缺经度", "latitude": 30},
      7])"));
  EXPECT_EQ(names(places), (std::vector<std::string>{"好"}));
  // A top-level object instead of an array yields no places.
  EXPECT_TRUE(PlaceCatalogue::fromValue(base::Value::object()).empty());
}

TEST(PlaceSearchTest, ReverseGeocodingNamesTheNearestAddressAndListsThePlacesAroundNearestFirst) {
  PlaceCatalogue::setPlaces(street(15));
  auto heard = std::make_shared<Heard>();
  auto search = std::make_shared<GeoCodeSearch>();
  search->setDelegate(heard);
  // This point is about 5.6 m north of place 0, so place 0 supplies the address.
  const Coordinate asked{30.00005, 120.0};
  ASSERT_TRUE(search->reverseGeoCode(asked));
  settle();
  EXPECT_EQ(heard->events, (std::vector<std::string>{"geocoded 0"}));
  EXPECT_EQ(heard->geo.address, "测试路0号");
  EXPECT_EQ(heard->geo.city, "测试市");
  // The result echoes the coordinate that was asked, not the matched place's coordinate.
  EXPECT_EQ(heard->geo.location, asked);
  // About 99 m apart: the eleven within a kilometre, nearest first.
  EXPECT_EQ(heard->geo.poiList.size(), 11u);
  EXPECT_EQ(heard->geo.poiList.front().name, "书屋0");
  EXPECT_EQ(heard->geo.poiList.back().name, "书屋10");
  EXPECT_EQ(GeoCodeSearch::requests(), (std::vector<Coordinate>{asked}));
}

TEST(PlaceSearchTest, ReverseGeocodingFarFromEveryPlaceOrWithAnErrorAnswersNothingFound) {
  PlaceCatalogue::setPlaces(street(3));
  auto heard = std::make_shared<Heard>();
  auto search = std::make_shared<GeoCodeSearch>();
  search->setDelegate(heard);
  // (0, 0) is thousands of kilometres from the street, so nothing is near; the test expects code 4
  // and an empty address.
  ASSERT_TRUE(search->reverseGeoCode({0, 0}));
  settle();
  EXPECT_EQ(heard->events.back(), "geocoded 4");
  EXPECT_TRUE(heard->geo.address.empty());

  // The simulated error is static and applies to later requests. It is reported through the
  // delegate with code 6 and no places, even at the origin where places exist.
  GeoCodeSearch::setSimulatedError(kSearchNetworkError);
  ASSERT_TRUE(search->reverseGeoCode(kOrigin));
  settle();
  EXPECT_EQ(heard->events.back(), "geocoded 6");
  EXPECT_TRUE(heard->geo.poiList.empty());

  // Invalid coordinates are rejected synchronously, with reverseGeoCode returning false.
  EXPECT_FALSE(search->reverseGeoCode({std::nan(""), 120})) << "a coordinate that is not a number is not sent";
  EXPECT_FALSE(search->reverseGeoCode({30, 181}));

  // A requester that went before its answer hears nothing.
  GeoCodeSearch::setSimulatedError(kSearchNoError);
  heard->events.clear();
  ASSERT_TRUE(search->reverseGeoCode(kOrigin));
  search.reset();
  settle();
  EXPECT_TRUE(heard->events.empty());
}

TEST(PlaceSearchTest, NearbySearchPagesTheMatchesWithinTheRadiusNearestFirst) {
  PlaceCatalogue::setPlaces(street(30));  // 0 to 2870 m
  auto heard = std::make_shared<Heard>();
  auto search = std::make_shared<PoiSearch>();
  search->setDelegate(heard);
  struct Case {
    int page;
    int radius;
    std::string keyword;
    int total;
    std::vector<std::string> first;  // the first names of the page
    size_t count;
  };
  // With 2500 m, places 0 to 25 match (up to about 2475 m), 26 in all: 20 on page 0, 6 on page 1,
  // and page 2 empty but still reporting the total. Within 1000 m, places 0 to 10 match, and the
  // 商店 keyword keeps the odd ones 1, 3, 5, 7 and 9.
  const std::vector<Case> cases = {
      {0, 2500, "", 26, {"书屋0", "商店1", "书屋2"}, 20},
      {1, 2500, "", 26, {"书屋20", "商店21"}, 6},
      {2, 2500, "", 26, {}, 0},
      {0, 1000, "商店", 5, {"商店1", "商店3"}, 5},  // the keyword and the radius together
      {0, 1000, "测试路4号", 1, {"书屋4"}, 1},      // the address matches too
      {0, 1000, "医院", 0, {}, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(search->poiSearchNearBy(nearby(c.page, 20, c.radius, c.keyword)));
    settle();
    SCOPED_TRACE(c.keyword + " page " + std::to_string(c.page));
    EXPECT_EQ(heard->events.back(), "searched 0");
    EXPECT_EQ(heard->poi.totalCount, c.total);
    EXPECT_EQ(heard->poi.pageIndex, c.page);
    ASSERT_EQ(heard->poi.places.size(), c.count);
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(heard->poi.places[i].name, c.first[i]);
  }
  // One request is logged for each accepted search.
  EXPECT_EQ(PoiSearch::requests().size(), cases.size());
}

TEST(PlaceSearchTest, NearbySearchRefusesWhatCannotBeSentAndReportsSimulatedErrors) {
  PlaceCatalogue::setPlaces(street(3));
  auto heard = std::make_shared<Heard>();
  auto search = std::make_shared<PoiSearch>();
  search->setDelegate(heard);
  const NearbySearchOption good = nearby(0);
  // Zero capacity, a negative page, a zero radius and latitude 95 are each refused with false.
  for (const auto& bad : {nearby(0, 0), nearby(-1), nearby(0, 20, 0), nearby(0, 20, 1000, "", {95, 0})}) {
    EXPECT_FALSE(search->poiSearchNearBy(bad));
  }
  // A refusing service returns false even for a valid request, and settling shows that no late
  // answer follows.
  PoiSearch::setRefusesRequests(true);
  EXPECT_FALSE(search->poiSearchNearBy(good));
  PoiSearch::setRefusesRequests(false);
  settle();
  EXPECT_TRUE(heard->events.empty()) << "a refused search answers nothing";

  // The simulated error arrives with code 1 and an empty page.
  PoiSearch::setSimulatedError(kSearchAmbiguousKeyword);
  ASSERT_TRUE(search->poiSearchNearBy(good));
  settle();
  EXPECT_EQ(heard->events, (std::vector<std::string>{"searched 1"}));
  EXPECT_TRUE(heard->poi.places.empty());
}

TEST(MapViewTest, APinsFootMarksItsCoordinateAndViewsWithAnIdentifierAreReused) {
  // With a 320 by 400 frame, the centre coordinate maps to the middle point (160, 200).
  MapView map({0, 0, 320, 400});
  map.setCenterCoordinate(kOrigin);
  map.setZoomLevel(16);
  EXPECT_EQ(map.pointForCoordinate(kOrigin), (gfx::Point{160, 200}));
  const gfx::Point north = map.pointForCoordinate({30.001, 120.0});
  EXPECT_DOUBLE_EQ(north.x, 160);
  EXPECT_LT(north.y, 200) << "north is up";

  map.addAnnotation({kOrigin, "测试路0号"});
  map.layoutSubviews();
  ASSERT_EQ(map.annotationViews().size(), 1u);
  const auto& pin = map.annotationViews().front();
  // The default pin's bottom edge rests on the point, and the pin is centred on it horizontally.
  EXPECT_DOUBLE_EQ(pin->frame().maxY(), 200) << "the default pin stands on its point";
  EXPECT_DOUBLE_EQ(pin->center().x, 160);

  map.removeAnnotations();
  EXPECT_TRUE(map.annotations().empty());
  // The default pin has no reuse identifier, so removing it queues nothing for reuse.
  EXPECT_EQ(map.dequeueReusableAnnotationView("x"), nullptr) << "a pin without an identifier is not kept";
  auto own = std::make_shared<PinAnnotationView>("pin");
  // Hands out the same identified pin for every annotation, so removing the annotations puts that
  // view in the reuse queue.
  struct Giver : MapViewDelegate {
    std::shared_ptr<PinAnnotationView> pin;
    std::shared_ptr<PinAnnotationView> viewForAnnotation(MapView&, const PointAnnotation& a) override {
      pin->setAnnotation(a);
      return pin;
    }
  };
  auto giver = std::make_shared<Giver>();
  giver->pin = own;
  map.setDelegate(giver);
  map.addAnnotation({kOrigin, "甲"});
  map.removeAnnotations();
  // Dequeuing takes the view out of the queue, so a second dequeue under the same identifier finds
  // nothing.
  EXPECT_EQ(map.dequeueReusableAnnotationView("pin"), own);
  EXPECT_EQ(map.dequeueReusableAnnotationView("pin"), nullptr);

  // The zoom level is clamped to at most 21.
  map.setZoomLevel(40);
  EXPECT_EQ(map.zoomLevel(), 21);
}
