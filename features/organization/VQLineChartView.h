#pragma once
// One series of values drawn as a line over a filled area: a grey bar along the bottom with each
// point's label, a drop line from each point to the bar, a ringed marker on each point and its value
// written above it. The view draws itself whole on every redraw from its points and two colours, and
// scales the points against the largest value it has met so far (0 at creation; it never falls).
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

struct VQLineChartViewModel {
  std::string title;  // the label under the point
  std::string num;    // the value, shown as sent; read as a number by value()

  // The leading number of `num` in single precision; 0 when it does not start with one (or it is
  // not finite).
  double value() const;
};

class VQLineChartView : public ui::View {
 public:
  static constexpr double kBottomBarHeight = 30;
  // Room above the highest point for its value label.
  static constexpr double kTopSpace = 40;
  // The first and last points sit this far from the edges.
  static constexpr double kSideInset = 25;

  VQLineChartView();
  explicit VQLineChartView(const gfx::Rect& frame);

  // The caller sets the points and both colours, then calls refreshView.
  void setDataArray(std::vector<VQLineChartViewModel> points);
  const std::vector<VQLineChartViewModel>& dataArray() const { return dataArray_; }
  gfx::Color chartBgColor = gfx::Color::whiteColor();
  gfx::Color lineColor = gfx::Color::blackColor();

  // Marks the view for redrawing when it has points; without points what is drawn stays.
  void refreshView();

  // Computed by the last redraw: each value's point and its foot on the bottom bar.
  const std::vector<gfx::Point>& topPointArray() const { return topPointArray_; }
  const std::vector<gfx::Point>& bottomPointArray() const { return bottomPointArray_; }
  // The largest value any redraw of this view has met.
  double maxValue() const { return maxValue_; }

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;

 private:
  void initialize();
  void creatBottomTitleView();
  void calculateTopPoint();
  void creatChart(gfx::DrawingContext& context);
  std::shared_ptr<ui::Label> pointLabel(const std::string& text) const;

  std::vector<VQLineChartViewModel> dataArray_;
  std::vector<gfx::Point> topPointArray_;
  std::vector<gfx::Point> bottomPointArray_;
  double maxValue_ = 0;
};
