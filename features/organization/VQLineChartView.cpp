/*
 * Draws a line chart in three steps on each redraw. creatBottomTitleView lays out the bottom bar
 * and its labels, fixes each point's x and foot, and raises the largest value. calculateTopPoint
 * scales each value into a height above the bar. creatChart fills the area, strokes the line and
 * drop lines, and adds markers with value labels. The point arrays are rebuilt every time and can
 * be read back, and the labels are subviews replaced on each draw.
 */
#include "features/organization/VQLineChartView.h"

#include <cmath>
#include <cstdlib>

#include "core/ui/theme/VQFont.h"
#include "platform/gfx/DrawingContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Label.h"

namespace {

const gfx::Color kLabelColor = gfx::Color::rgb255(68, 68, 68);
const gfx::Color kRuleColor = gfx::Color::rgb255(221, 221, 221);
const gfx::Color kBarColor = gfx::Color::rgb255(243, 243, 243);
constexpr double kLabelWidth = 80;
constexpr double kLabelHeight = 20;
constexpr double kMarkerSide = 6;

}  // namespace

double VQLineChartViewModel::value() const {
  // strtof reads only the leading number, so "12.5abc" gives 12.5 and text with no number gives 0.
  // An overflow to infinity also gives 0.
  const float parsed = std::strtof(num.c_str(), nullptr);
  return std::isfinite(parsed) ? static_cast<double>(parsed) : 0;
}

VQLineChartView::VQLineChartView() { initialize(); }

VQLineChartView::VQLineChartView(const gfx::Rect& frame) : ui::View(frame) { initialize(); }

void VQLineChartView::initialize() {
  topPointArray_.clear();
  bottomPointArray_.clear();
  maxValue_ = 0;
}

void VQLineChartView::setDataArray(std::vector<VQLineChartViewModel> points) { dataArray_ = std::move(points); }

void VQLineChartView::refreshView() {
  if (!dataArray_.empty()) setNeedsDisplay();
}

std::shared_ptr<ui::Label> VQLineChartView::pointLabel(const std::string& text) const {
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, kLabelWidth, kLabelHeight});
  label->setFont(VQFont::subinfoFont());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setTextColor(kLabelColor);
  label->setText(text);
  return label;
}

void VQLineChartView::draw(gfx::DrawingContext& context, const gfx::Rect&) {
  if (dataArray_.empty()) return;
  // Old labels and points are dropped first, so one redraw never piles its labels on the last
  // one's.
  removeAllSubviews();
  topPointArray_.clear();
  bottomPointArray_.clear();
  // The largest value only grows over the view's life: a later, smaller series is scaled against
  // the largest value this view has drawn.
  creatBottomTitleView();
  // This must follow creatBottomTitleView, which sets maxValue_ and the feet that this step
  // indexes.
  calculateTopPoint();
  creatChart(context);
}

void VQLineChartView::creatBottomTitleView() {
  const double width = bounds().width();
  const double height = bounds().height();
  auto bar = std::make_shared<ui::View>(gfx::Rect{0, height - kBottomBarHeight, width, kBottomBarHeight});
  bar->setBackgroundColor(kBarColor);
  addSubview(bar);
  // Hairlines run along the bar's top and bottom edges.
  for (double y : {0.0, kBottomBarHeight - 0.5}) {
    auto rule = std::make_shared<ui::View>(gfx::Rect{0, y, width, 0.5});
    rule->setBackgroundColor(kRuleColor);
    bar->addSubview(rule);
  }

  const size_t count = dataArray_.size();
  // Points spread evenly between the side insets. A 375-wide view with 6 points has a step of (375
  // − 50) / 5 = 65, which puts them at x = 25, 90, …, 350. A single point has step 0 and sits at x
  // = 25.
  const double step = count >= 2 ? (width - 2 * kSideInset) / static_cast<double>(count - 1) : 0;
  for (size_t i = 0; i < count; ++i) {
    const double x = kSideInset + static_cast<double>(i) * step;
    auto label = pointLabel(dataArray_[i].title);
    label->setCenter({x, kBottomBarHeight / 2});
    bar->addSubview(label);
    maxValue_ = std::max(maxValue_, dataArray_[i].value());
    // A point's foot lies on the top edge of the bar.
    bottomPointArray_.push_back({x, height - kBottomBarHeight});
  }
}

void VQLineChartView::calculateTopPoint() {
  const double plotHeight = bounds().height() - kBottomBarHeight - kTopSpace;
  for (size_t i = 0; i < dataArray_.size(); ++i) {
    // A value's lift is its share of the largest value times the plot height. In a 200-high view
    // the plot is 200 − 30 − 40 = 130, so 5 against a largest of 10 lifts 65 and sits at y = 170 −
    // 65 = 105. With a largest value of 0, every point lies on the bar.
    const double lift = maxValue_ != 0 ? plotHeight * (dataArray_[i].value() / maxValue_) : 0;
    topPointArray_.push_back({bottomPointArray_[i].x, bounds().height() - kBottomBarHeight - lift});
  }
}

void VQLineChartView::creatChart(gfx::DrawingContext& context) {
  // State is saved so the colours and widths set here do not outlast the call.
  context.saveState();
  // The area under the line. Its outline has width 0 on the phone, which draws nothing here.
  gfx::Path area;
  // The area runs from the first foot along the tops and back along the feet in reverse, closing
  // the region under the line.
  area.moveTo(bottomPointArray_.front());
  for (const gfx::Point& top : topPointArray_) area.lineTo(top);
  for (auto foot = bottomPointArray_.rbegin(); foot != bottomPointArray_.rend(); ++foot) area.lineTo(*foot);
  area.close();
  context.setFillColor(chartBgColor);
  context.fillPath(area);

  for (size_t i = 0; i < topPointArray_.size(); ++i) {
    // Each top after the first is joined to the one before it.
    if (i >= 1) {
      context.setStrokeColor(lineColor);
      context.setLineWidth(1);
      context.strokeLine(topPointArray_[i - 1], topPointArray_[i]);
    }
    context.setStrokeColor(kRuleColor);
    context.setLineWidth(0.5);
    context.strokeLine(topPointArray_[i], bottomPointArray_[i]);
  }

  // Markers come in a second pass, so they sit over the ends of the line and drop lines.
  for (size_t i = 0; i < topPointArray_.size(); ++i) {
    const gfx::Point top = topPointArray_[i];
    const gfx::Rect marker{top.x - kMarkerSide / 2, top.y - kMarkerSide / 2, kMarkerSide, kMarkerSide};
    context.setFillColor(gfx::Color::whiteColor());
    context.fillEllipse(marker);
    context.setStrokeColor(lineColor);
    context.setLineWidth(1);
    context.strokeEllipse(marker);
    auto value = pointLabel(dataArray_[i].num);
    // The value label is centred 15 above the point, inside the top space.
    value->setCenter({top.x, top.y - 15});
    addSubview(value);
  }
  context.restoreState();
}
