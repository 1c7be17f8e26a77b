/*
 * Answers place look-ups from a process-wide state. That state holds the place list, the request
 * logs and the test settings for errors, refusal and delay. Both searches check the request at
 * once and log it, then post an answer to the main queue. The answer reads the current error
 * setting and searches the catalogue through around, which ranks places by distance. The place
 * list is read from the bundle the first time it is needed and again after a reset.
 */
#include "platform/services/PlaceSearch.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/services/ServiceJournal.h"

namespace services {
namespace {

// Main-thread state of the look-ups: requests are made and answered there.
struct SearchState {
  std::optional<std::vector<Place>> places;  // none: the bundle's list
  std::vector<Coordinate> geoCodeRequests;
  std::vector<NearbySearchOption> poiRequests;
  int geoCodeError = kSearchNoError;
  int poiError = kSearchNoError;
  bool refusesPoi = false;
  double poiDelay = 0;  // seconds on the clock before a nearby search is answered
};

SearchState& state() {
  static SearchState* made = [] {
    auto* s = new SearchState();  // lives for the process
    // A reset assigns a fresh state, so logs, errors and delay clear. The places become unset
    // again, which makes the next places() call reload the bundle's list.
    base::registerReset(base::ResetStage::Services, [s] { *s = SearchState(); });
    return s;
  }();
  return *made;
}

bool onGlobe(const Coordinate& c) {
  // isfinite rejects NaN and infinities before the range checks. NaN would otherwise slip through,
  // since every comparison with it is false.
  return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::abs(c.latitude) <= 90 &&
         std::abs(c.longitude) <= 180;
}

// The places within `reach` metres of `from`, nearest first (ties in list order).
std::vector<Place> around(const Coordinate& from, double reach) {
  std::vector<std::pair<double, Place>> found;
  for (const Place& place : PlaceCatalogue::places()) {
    const double distance = distanceInMetres(from, place.coordinate);
    if (distance <= reach) found.emplace_back(distance, place);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Place> places;
  for (auto& [distance, place] : found) places.push_back(std::move(place));
  return places;
}

}  // namespace

std::vector<Place> PlaceCatalogue::fromValue(const base::Value& list) {
  std::vector<Place> places;
  if (!list.is_array()) return places;
  for (const base::Value& entry : list) {
    const base::Value* latitude = base::member(entry, "latitude");
    const base::Value* longitude = base::member(entry, "longitude");
    Place place{base::stringValue(entry, "name"), base::stringValue(entry, "address"), base::stringValue(entry, "city"), {}};
    // An entry missing a name, a latitude or a longitude, or whose coordinates are not numbers, is
    // skipped rather than failing the whole list.
    if (place.name.empty() || !latitude || !longitude || !latitude->is_number() || !longitude->is_number()) continue;
    place.coordinate = {latitude->get<double>(), longitude->get<double>()};
    // Coordinates beyond ±90 latitude or ±180 longitude are dropped as well.
    if (onGlobe(place.coordinate)) places.push_back(std::move(place));
  }
  return places;
}

const std::vector<Place>& PlaceCatalogue::places() {
  auto& s = state();
  if (!s.places) s.places = fromValue(base::Bundle::main().listNamed("Places"));
  return *s.places;
}

void PlaceCatalogue::setPlaces(std::vector<Place> places) { state().places = std::move(places); }

bool GeoCodeSearch::reverseGeoCode(const Coordinate& location) {
  // The call is journalled even when the coordinate is then refused.
  ServiceJournal::shared().record("GeoCodeSearch.reverseGeoCode");
  if (!onGlobe(location)) return false;
  state().geoCodeRequests.push_back(location);
  base::RunLoop::main().post(guarded<GeoCodeSearch>([location](GeoCodeSearch& self) {
    auto delegate = self.delegate();
    if (!delegate) return;
    ReverseGeoCodeResult result;
    result.location = location;
    // The error setting is read when the answer runs, not when the request was sent, so setting an
    // error between the two affects an answer already on its way.
    int error = state().geoCodeError;
    if (error == kSearchNoError) {
      const auto nearest = around(location, kAddressReach);
      // The address reach is wider than the nearby reach. A place 2500 m away gives an address and
      // city but leaves poiList empty, while one 500 m away also appears in poiList. The list
      // stops at twenty places.
      if (nearest.empty()) {
        error = kSearchResultNotFound;
      } else {
        result.address = nearest.front().address;
        result.city = nearest.front().city;
        for (const Place& place : nearest) {
          if (result.poiList.size() >= kNearbyLimit) break;
          if (distanceInMetres(location, place.coordinate) <= kNearbyReach) result.poiList.push_back(place);
        }
      }
    }
    // Any error, simulated or not-found, returns a result holding only the coordinate asked about.
    if (error != kSearchNoError) {
      result = ReverseGeoCodeResult();
      result.location = location;
    }
    delegate->onGetReverseGeoCodeResult(result, error);
  }));
  return true;
}

const std::vector<Coordinate>& GeoCodeSearch::requests() { return state().geoCodeRequests; }
void GeoCodeSearch::setSimulatedError(int code) { state().geoCodeError = code; }

bool PoiSearch::poiSearchNearBy(const NearbySearchOption& option) {
  ServiceJournal::shared().record("PoiSearch.poiSearchNearBy");
  auto& s = state();
  if (s.refusesPoi || option.pageCapacity <= 0 || option.radius <= 0 || option.pageIndex < 0 || !onGlobe(option.location)) {
    return false;
  }
  s.poiRequests.push_back(option);
  auto answer = guarded<PoiSearch>([option](PoiSearch& self) {
    auto delegate = self.delegate();
    if (!delegate) return;
    PoiResult result;
    result.pageIndex = option.pageIndex;
    const int error = state().poiError;
    if (error == kSearchNoError) {
      std::vector<Place> matches;
      for (Place& place : around(option.location, option.radius)) {
        // An empty keyword keeps every place in range. Otherwise the keyword must appear as a
        // substring of the name or the address.
        if (option.keyword.empty() || place.name.find(option.keyword) != std::string::npos ||
            place.address.find(option.keyword) != std::string::npos) {
          matches.push_back(std::move(place));
        }
      }
      // totalCount counts all matches, not just this page.
      result.totalCount = static_cast<int>(matches.size());
      // With pageIndex 2 and capacity 10, first is 20, so matches 20 to 29 are returned. With 25
      // matches, the page holds 5. A page past the end is empty but still reports the total.
      const size_t first = static_cast<size_t>(option.pageIndex) * static_cast<size_t>(option.pageCapacity);
      for (size_t i = first; i < matches.size() && i < first + static_cast<size_t>(option.pageCapacity); ++i) {
        result.places.push_back(matches[i]);
      }
    }
    delegate->onGetPoiResult(result, error);
  });
  // The delay is read when the request is sent, so changing it later does not move an answer
  // already scheduled.
  if (s.poiDelay > 0) {
    base::RunLoop::main().after(s.poiDelay, std::move(answer));
  } else {
    base::RunLoop::main().post(std::move(answer));
  }
  return true;
}

const std::vector<NearbySearchOption>& PoiSearch::requests() { return state().poiRequests; }
void PoiSearch::setSimulatedError(int code) { state().poiError = code; }
void PoiSearch::setRefusesRequests(bool refuses) { state().refusesPoi = refuses; }
void PoiSearch::setAnswerDelay(double seconds) { state().poiDelay = seconds; }

}  // namespace services
