#include "features/interaction/VQFriendCircleLocationMapViewController.h"

#include <charconv>
#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/Label.h"

using Self = VQFriendCircleLocationMapViewController;

namespace {

constexpr double kLabelsHeight = 70;

// Coordinate texts are written with "%f", so they are read the same way whatever the phone's
// language: a point as the decimal separator, the whole text a number. The value goes through single
// precision, as the texts were always read.
std::optional<double> degreesFromText(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  if (begin < end && *begin == '+') ++begin;
  float value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || begin == end || !std::isfinite(value)) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace

std::optional<services::Coordinate> Self::coordinateFromTexts(const std::string& latitude, const std::string& longitude) {
  const auto lat = degreesFromText(latitude);
  const auto lon = degreesFromText(longitude);
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return std::nullopt;
  if (*lat == 0 && *lon == 0) return std::nullopt;
  return services::Coordinate{*lat, *lon};
}

void Self::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("位置详情");
  const gfx::Rect bounds = view()->bounds();
  mapView_ = std::make_shared<services::MapView>(gfx::Rect{0, 0, bounds.width(), bounds.height() - kLabelsHeight});
  mapView_->setZoomLevel(kZoomLevel);
  locationNameLabel_ = std::make_shared<ui::Label>();
  locationNameLabel_->setFont(VQFont::titleFont());
  locationNameLabel_->setTextColor(VQColor::color333());
  locationAddressLabel_ = std::make_shared<ui::Label>();
  locationAddressLabel_->setFont(VQFont::describeFont());
  locationAddressLabel_->setTextColor(VQColor::color999());
  view()->insertSubview(mapView_, 0);
  view()->addSubview(locationNameLabel_);
  view()->addSubview(locationAddressLabel_);
  geoCode_ = std::make_shared<services::GeoCodeSearch>();
  reverseGeocode();
}

void Self::viewDidLayoutSubviews() {
  VQBaseViewController::viewDidLayoutSubviews();
  const gfx::Rect bounds = view()->bounds();
  mapView_->setFrame({0, 0, bounds.width(), bounds.height() - kLabelsHeight});
  locationNameLabel_->setFrame({15, bounds.height() - kLabelsHeight + 12, bounds.width() - 30, 22});
  locationAddressLabel_->setFrame({15, bounds.height() - kLabelsHeight + 38, bounds.width() - 30, 20});
}

void Self::viewWillAppear(bool animated) {
  VQBaseViewController::viewWillAppear(animated);
  mapView_->viewWillAppear();
  mapView_->setDelegate(weakThis<Self>());
  geoCode_->setDelegate(weakThis<Self>());
}

void Self::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  mapView_->viewWillDisappear();
  mapView_->setDelegate({});
  geoCode_->setDelegate({});
}

void Self::reverseGeocode() {
  const auto coordinate = coordinateFromTexts(latitude, longitude);
  // A point at (0, 0) would be the sea off Africa, not the post's place.
  if (!coordinate || !geoCode_->reverseGeoCode(*coordinate)) {
    mapView_->removeAnnotations();
    locationNameLabel_->setText(locationName);
    locationAddressLabel_->setText(kNoCoordinateText);
  }
}

void Self::onGetReverseGeoCodeResult(const services::ReverseGeoCodeResult& result, int error) {
  mapView_->removeAnnotations();
  mapView_->removeOverlays();
  if (error != services::kSearchNoError) return;
  mapView_->addAnnotation({result.location, result.address});
  mapView_->setCenterCoordinate(result.location);
  locationNameLabel_->setText(locationName);
  locationAddressLabel_->setText(result.address);
}

std::shared_ptr<services::PinAnnotationView> Self::viewForAnnotation(services::MapView& map,
                                                                     const services::PointAnnotation& annotation) {
  auto pin = map.dequeueReusableAnnotationView(kPinIdentifier);
  if (!pin) {
    pin = std::make_shared<services::PinAnnotationView>(kPinIdentifier);
    pin->pinColor = gfx::Color::redColor();
    pin->animatesDrop = true;
  }
  pin->centerOffset = {0, -pin->frame().height() / 2};
  pin->setAnnotation(annotation);
  pin->canShowCallout = true;
  return pin;
}
