#pragma once
// The map service's place look-ups: what lies at a coordinate (reverse geocoding) and the places
// around a point, optionally matching a keyword, nearest first, a page at a time. The stand-in answers
// from a small place list of its own (resources/Places.json: names, addresses, cities, coordinates),
// which a test may replace. Answers arrive on the main queue while the requester and its delegate
// live; a test can make the next requests fail with a given error code.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/DeviceLocation.h"

namespace services {

struct Place {
  std::string name;
  std::string address;
  std::string city;
  Coordinate coordinate;
};

// The places the look-ups answer from.
class PlaceCatalogue {
 public:
  // resources/Places.json unless a test set others; entries without a name or a coordinate are left out.
  static const std::vector<Place>& places();
  static void setPlaces(std::vector<Place> places);
  static std::vector<Place> fromValue(const base::Value& list);
};

// Error codes of the answers.
enum SearchError : int {
  kSearchNoError = 0,
  kSearchAmbiguousKeyword = 1,
  kSearchResultNotFound = 4,
  kSearchNetworkError = 6,
};

struct ReverseGeoCodeResult {
  std::string address;  // of the nearest known place
  std::string city;
  Coordinate location;  // the coordinate asked about
  std::vector<Place> poiList;  // the places around it, nearest first
};

class GeoCodeSearchDelegate {
 public:
  virtual ~GeoCodeSearchDelegate() = default;
  virtual void onGetReverseGeoCodeResult(const ReverseGeoCodeResult& result, int error) {}
};

class GeoCodeSearch : public base::WeakSelf<GeoCodeSearch> {
 public:
  // How far the nearest known place may be for a coordinate to have an address, and how far the
  // places listed around it reach.
  static constexpr double kAddressReach = 3000;
  static constexpr double kNearbyReach = 1000;
  static constexpr size_t kNearbyLimit = 20;

  void setDelegate(std::weak_ptr<GeoCodeSearchDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<GeoCodeSearchDelegate> delegate() const { return delegate_.lock(); }
  // Sends the request; false when it cannot be sent (a coordinate that is not a number or off the
  // globe).
  bool reverseGeoCode(const Coordinate& location);
  // Requests sent by any requester since the last reset, in order.
  static const std::vector<Coordinate>& requests();
  // Answers fail with this code from now on (kSearchNoError: answer again).
  static void setSimulatedError(int code);

 private:
  std::weak_ptr<GeoCodeSearchDelegate> delegate_;
};

struct NearbySearchOption {
  int pageIndex = 0;  // from 0
  int pageCapacity = 10;
  Coordinate location;
  int radius = 1000;  // metres
  std::string keyword;
  int sortType = 1;  // 1: nearest first, the only order the stand-in gives
};

struct PoiResult {
  std::vector<Place> places;  // this page
  int totalCount = 0;
  int pageIndex = 0;
};

class PoiSearchDelegate {
 public:
  virtual ~PoiSearchDelegate() = default;
  virtual void onGetPoiResult(const PoiResult& result, int error) {}
};

class PoiSearch : public base::WeakSelf<PoiSearch> {
 public:
  void setDelegate(std::weak_ptr<PoiSearchDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<PoiSearchDelegate> delegate() const { return delegate_.lock(); }
  // Sends the search; false when it cannot be sent (no positive page capacity or radius, a negative
  // page, a location that is not a number, or requests refused).
  bool poiSearchNearBy(const NearbySearchOption& option);
  static const std::vector<NearbySearchOption>& requests();
  static void setSimulatedError(int code);
  // Every later search is refused at once, as when the service cannot send.
  static void setRefusesRequests(bool refuses);
  // Every later search is answered only after this many seconds on the clock (0: on the next turn).
  static void setAnswerDelay(double seconds);

 private:
  std::weak_ptr<PoiSearchDelegate> delegate_;
};

}  // namespace services
