#pragma once
// The map service's map view. The stand-in has no tiles: it keeps what the screen told it (centre,
// zoom level, annotations, overlays, whether it is about to show) so tests can read it back, and draws
// a plain street grid with the pins at their places so a screenshot shows something sensible.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/DeviceLocation.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

namespace services {

struct PointAnnotation {
  Coordinate coordinate;
  std::string title;
};

// The view of one annotation: a pin whose foot marks the point once its centre offset is (0, -half
// its height). A tap shows the annotation's title above it when callouts are allowed.
class PinAnnotationView : public ui::View {
 public:
  static constexpr double kWidth = 22;
  static constexpr double kHeight = 32;

  explicit PinAnnotationView(std::string reuseIdentifier);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  const PointAnnotation& annotation() const { return annotation_; }
  void setAnnotation(PointAnnotation annotation);
  gfx::Color pinColor = gfx::Color::redColor();
  bool animatesDrop = false;
  bool canShowCallout = false;
  gfx::Point centerOffset;
  bool isCalloutShown() const { return calloutShown_; }
  void showCallout();

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  std::string reuseIdentifier_;
  PointAnnotation annotation_;
  bool calloutShown_ = false;
  std::shared_ptr<ui::Label> callout_;
};

class MapView;

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  // The view of an annotation; none gives the map's own red pin.
  virtual std::shared_ptr<PinAnnotationView> viewForAnnotation(MapView& map, const PointAnnotation& annotation) {
    return nullptr;
  }
};

class MapView : public ui::View {
 public:
  MapView();
  explicit MapView(const gfx::Rect& frame);

  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }

  double zoomLevel() const { return zoomLevel_; }
  // Between 3 (a country) and 21 (a house).
  void setZoomLevel(double level);
  const Coordinate& centerCoordinate() const { return center_; }
  void setCenterCoordinate(const Coordinate& center);

  void addAnnotation(const PointAnnotation& annotation);
  void removeAnnotations();
  const std::vector<PointAnnotation>& annotations() const { return annotations_; }
  // The views shown for the annotations, in the same order.
  const std::vector<std::shared_ptr<PinAnnotationView>>& annotationViews() const { return annotationViews_; }
  // A view given back when the annotations went, for the delegate to use again.
  std::shared_ptr<PinAnnotationView> dequeueReusableAnnotationView(const std::string& identifier);
  size_t overlayCount() const { return overlayCount_; }
  void removeOverlays() { overlayCount_ = 0; }

  // The screen holding the map tells it before it shows and before it goes.
  void viewWillAppear() { appearing_ = true; }
  void viewWillDisappear() { appearing_ = false; }
  bool isAppearing() const { return appearing_; }

  // Where a coordinate falls in the view at the current centre and zoom level.
  gfx::Point pointForCoordinate(const Coordinate& coordinate) const;

  void layoutSubviews() override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 private:
  std::weak_ptr<MapViewDelegate> delegate_;
  double zoomLevel_ = 12;
  Coordinate center_{39.9087, 116.3975};
  std::vector<PointAnnotation> annotations_;
  std::vector<std::shared_ptr<PinAnnotationView>> annotationViews_;
  std::vector<std::shared_ptr<PinAnnotationView>> reusable_;
  size_t overlayCount_ = 0;
  bool appearing_ = false;
};

}  // namespace services
