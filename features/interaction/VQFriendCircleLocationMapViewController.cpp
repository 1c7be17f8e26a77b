/*
 * Shows one post's place on a map. At load it turns the post's coordinate texts into a coordinate
 * and asks the geocoder for the address there. The answer clears the map, then, only if it
 * succeeded, drops one pin, centres the map on it and fills the two labels under the map. The
 * map's and geocoder's delegates point at this screen only between viewWillAppear and
 * viewWillDisappear.
 */
#include "features/interaction/VQFriendCircleLocationMapViewController.h"

#include <cctype>
#include <charconv>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/ui/Label.h"

using Self = VQFriendCircleLocationMapViewController;

namespace {

// Height of the strip under the map that holds the labels: the map gets the view's height less
// this, the name label sits 12 and the address label 38 points into the strip.
constexpr double kLabelsHeight = 70;

// Coordinate texts are written with "%f", so they are read the same way whatever the phone's
// language: a point as the decimal separator. As the texts were always read, the number they start
// with counts (none: 0), in single precision.
double degreesFromText(const std::string& text) {
  // Example: " +39.9abc" skips the space and the plus sign, which from_chars would not accept,
  // then reads 39.9 as a float and stops at the letters; "abc" fails and gives 0.
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  if (begin < end && *begin == '+') ++begin;
  float value = 0;
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return static_cast<double>(value);
}

}  // namespace

services::Coordinate Self::coordinateFromTexts(const std::string& latitude, const std::string& longitude) {
  // One missing text zeroes both degrees, not just the missing one.
  if (latitude.empty() || longitude.empty()) return {0, 0};
  return {degreesFromText(latitude), degreesFromText(longitude)};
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
  // Index 0 puts the map beneath the two labels added after it.
  view()->insertSubview(mapView_, 0);
  view()->addSubview(locationNameLabel_);
  view()->addSubview(locationAddressLabel_);
  // Made before reverseGeocode, which uses it at once; its delegate is set only later, in
  // viewWillAppear.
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
  // A coordinate the service cannot look up (off the globe) ends like a look-up that found nothing.
  geoCode_->reverseGeoCode(coordinateFromTexts(latitude, longitude));
}

void Self::onGetReverseGeoCodeResult(const services::ReverseGeoCodeResult& result, int error) {
  // Cleared before the error check, so a failed answer leaves no earlier pin or overlay behind and
  // a repeated answer does not add a second pin.
  mapView_->removeAnnotations();
  mapView_->removeOverlays();
  if (error != services::kSearchNoError) return;
  mapView_->addAnnotation({result.location, result.address});
  mapView_->setCenterCoordinate(result.location);
  // The name label shows the author's own place text; only the address comes from the service's
  // answer.
  locationNameLabel_->setText(locationName);
  locationAddressLabel_->setText(result.address);
}

std::shared_ptr<services::PinAnnotationView> Self::viewForAnnotation(services::MapView& map,
                                                                     const services::PointAnnotation& annotation) {
  auto pin = map.dequeueReusableAnnotationView(kPinIdentifier);
  // A reused pin keeps the colour and drop animation it got when it was made; only a new one is
  // set up here.
  if (!pin) {
    pin = std::make_shared<services::PinAnnotationView>(kPinIdentifier);
    pin->pinColor = gfx::Color::redColor();
    pin->animatesDrop = true;
  }
  // Lifts the pin by half its own height, so its lower edge rather than its middle sits on the
  // coordinate.
  pin->centerOffset = {0, -pin->frame().height() / 2};
  pin->setAnnotation(annotation);
  pin->canShowCallout = true;
  return pin;
}
