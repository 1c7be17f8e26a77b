#pragma once
// The place of a friend-circle post on a map ("位置详情"): one pin at the post's coordinate titled
// with the street address the map service finds there, the author's place text and that address
// under the map. A place without coordinates (a city picked alone) is looked up at (0, 0); a look-up
// that finds nothing leaves the map empty, without a message.
#include <memory>
#include <string>

#include "core/ui/VQBaseViewController.h"
#include "platform/services/MapView.h"
#include "platform/services/PlaceSearch.h"

namespace ui {
class Label;
}

class VQFriendCircleLocationMapViewController : public VQBaseViewController,
                                                public services::MapViewDelegate,
                                                public services::GeoCodeSearchDelegate {
 public:
  static constexpr const char* kStoryboard = "VQFriendCircle";
  static constexpr const char* kIdentifier = "VQFriendCircleLocationMapViewController";
  static constexpr double kZoomLevel = 16;
  static constexpr const char* kPinIdentifier = "annotationViewID";

  // Set by the opener: the post's coordinate texts and place text, unchanged.
  std::string longitude;
  std::string latitude;
  std::string locationName;

  const std::shared_ptr<services::MapView>& mapView() const { return mapView_; }
  const std::shared_ptr<ui::Label>& locationNameLabel() const { return locationNameLabel_; }
  const std::shared_ptr<ui::Label>& locationAddressLabel() const { return locationAddressLabel_; }

  // The coordinate the texts name, each read as a single-precision number (a text that starts with
  // no number reads 0); (0, 0) when either text is missing.
  static services::Coordinate coordinateFromTexts(const std::string& latitude, const std::string& longitude);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void reverseGeocode();

  std::shared_ptr<services::PinAnnotationView> viewForAnnotation(services::MapView& map,
                                                                 const services::PointAnnotation& annotation) override;
  void onGetReverseGeoCodeResult(const services::ReverseGeoCodeResult& result, int error) override;

 private:
  std::shared_ptr<services::MapView> mapView_;
  std::shared_ptr<ui::Label> locationNameLabel_;
  std::shared_ptr<ui::Label> locationAddressLabel_;
  std::shared_ptr<services::GeoCodeSearch> geoCode_;
};
