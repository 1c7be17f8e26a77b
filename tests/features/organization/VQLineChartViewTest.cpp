#include <gtest/gtest.h>

#include "features/organization/VQLineChartView.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Label.h"

namespace {

using Kind = gfx::DrawOperation::Kind;

std::vector<VQLineChartViewModel> series(std::initializer_list<const char*> values) {
  std::vector<VQLineChartViewModel> points;
  int week = 1;
  for (const char* value : values) points.push_back({"第" + std::to_string(week++) + "周", value});
  return points;
}

gfx::RecordingContext drawn(VQLineChartView& chart) {
  gfx::RecordingContext context(chart.bounds().size);
  chart.draw(context, chart.bounds());
  return context;
}

std::vector<double> ys(const std::vector<gfx::Point>& points) {
  std::vector<double> result;
  for (const auto& point : points) result.push_back(point.y);
  return result;
}

// The texts of the labels the chart placed: the bar's titles, then the values.
std::vector<std::string> labels(const ui::View& view) {
  std::vector<std::string> texts;
  for (const auto& sub : view.subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) texts.push_back(label->text());
    for (const auto& text : labels(*sub)) texts.push_back(text);
  }
  return texts;
}

}  // namespace

TEST(LineChartView, PointsAreScaledAgainstTheLargestValueTheViewHasMet) {
  VQLineChartView chart({0, 0, 320, 290});
  chart.setDataArray(series({"2", "4", "8"}));
  chart.lineColor = gfx::Color::rgb255(224, 65, 30);
  chart.chartBgColor = gfx::Color::rgb255(247, 239, 234);
  auto first = drawn(chart);
  EXPECT_EQ(chart.maxValue(), 8);
  // Plot height 290 - 30 - 40 = 220: lifts 55, 110 and 220.
  EXPECT_EQ(ys(chart.topPointArray()), (std::vector<double>{205, 150, 40}));
  EXPECT_EQ(chart.topPointArray()[0].x, 25);
  EXPECT_EQ(chart.topPointArray()[2].x, 295);

  // The recorded drawing: the area first, two segments in the line colour, one marker per point.
  const auto fills = first.operations(Kind::FillPath);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].paintColor(), chart.chartBgColor);
  EXPECT_EQ(fills[0].path.bounds(), (gfx::Rect{25, 40, 270, 220}));
  size_t segments = 0, markers = 0;
  for (const auto& stroke : first.operations(Kind::StrokePath)) {
    if (stroke.paintColor() != chart.lineColor) continue;
    if (stroke.path.bounds().width() == 6) {
      ++markers;
    } else {
      ++segments;
    }
  }
  EXPECT_EQ(segments, 2u);
  EXPECT_EQ(markers, 3u);
  EXPECT_EQ(labels(chart), (std::vector<std::string>{"第1周", "第2周", "第3周", "2", "4", "8"}));

  // A second, smaller series drawn by the same view keeps the first one's maximum: 2 and 4 of 8
  // lift 55 and 110; only the new points' labels are there.
  chart.setDataArray(series({"2", "4"}));
  auto second = drawn(chart);
  EXPECT_EQ(chart.maxValue(), 8);
  EXPECT_EQ(ys(chart.topPointArray()), (std::vector<double>{205, 150}));
  EXPECT_EQ(second.operations(Kind::FillPath)[0].path.bounds(), (gfx::Rect{25, 150, 270, 110}));
  EXPECT_EQ(labels(chart), (std::vector<std::string>{"第1周", "第2周", "2", "4"}));
  // A larger one raises it.
  chart.setDataArray(series({"16", "4"}));
  drawn(chart);
  EXPECT_EQ(chart.maxValue(), 16);
  EXPECT_EQ(ys(chart.topPointArray()), (std::vector<double>{40, 205}));
}

TEST(LineChartView, OnePointSitsAtTheLeftAndZeroOrTextValuesLieOnTheBar) {
  VQLineChartView chart({0, 0, 300, 290});
  chart.setDataArray(series({"abc"}));
  auto one = drawn(chart);
  EXPECT_EQ(chart.maxValue(), 0);
  ASSERT_EQ(chart.topPointArray().size(), 1u);
  EXPECT_EQ(chart.topPointArray()[0], (gfx::Point{25, 260}));
  // No segment: only the drop line (grey) and the marker stroke.
  EXPECT_EQ(one.operations(Kind::StrokePath).size(), 2u);

  chart.setDataArray(series({"0", "inf", "3.5x"}));
  drawn(chart);
  EXPECT_EQ(chart.maxValue(), 3.5);
  EXPECT_EQ(ys(chart.topPointArray()), (std::vector<double>{260, 260, 40}));
}

TEST(LineChartView, AnEmptyDataSetLeavesTheLastDrawingInPlace) {
  VQLineChartView chart({0, 0, 300, 290});
  chart.setDataArray(series({"1", "2"}));
  drawn(chart);
  const size_t shown = chart.subviews().size();
  chart.setDataArray({});
  chart.refreshView();
  auto none = drawn(chart);
  EXPECT_TRUE(none.operations().empty());
  EXPECT_EQ(chart.subviews().size(), shown);
}
