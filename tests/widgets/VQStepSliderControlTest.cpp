/*
 * Tests the stepped slider: four titles on a 300-point control give four 75-point segments.
 * SliderFixture shows the slider at (20, 100) in the key window, then sets the titles, the
 * delegate and the starting value, and lays out. Recorder keeps every value the delegate hears.
 * at() turns an x along the slider into a screen point at y 160, which is 60 below the slider's
 * top and inside the 50-point slider view below the 36-point title row. Tests check the layout,
 * the selected title's look, how taps and drags map to steps, setValue, and what happens with
 * fewer than two titles.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/VQStepSliderControl.h"
#include "widgets/VQStepSliderControlTitleLabel.h"
#include "tests/support/KeyWindow.h"

namespace {

class Recorder : public VQStepSliderControlDelegate {
 public:
  void stepSliderControlChangeValue(int64_t value) override { values.push_back(value); }
  std::vector<int64_t> values;
};

// The font-size slider of the settings: four steps on a 300-point control at (20, 100).
struct SliderFixture {
  // 86 points high: a 36-point title row above a 50-point slider view.
  std::shared_ptr<VQStepSliderControl> slider = std::make_shared<VQStepSliderControl>(gfx::Rect{20, 100, 300, 86});
  std::shared_ptr<ui::Window> window = showInKeyWindow(slider);
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  testing::Driver driver;

  // Each fixture starts at step 1 unless told otherwise; the delegate hears this first value.
  explicit SliderFixture(int64_t initial = 1) {
    slider->setScaleTextArray({"小", "标准", "大", "特大"});
    slider->setDelegate(recorder);
    slider->setValue(initial);
    testing::Driver::layout();
  }
  // A screen point on the slider's track at the given x in the slider.
  gfx::Point at(double x) const { return {20 + x, 100 + 60}; }
  // Gives "" when no title is selected, for example after a value the slider has no step for.
  std::string selectedTitle() const {
    auto label = slider->selectedTitleLabel();
    return label ? label->text() : "";
  }
};

}  // namespace

TEST(VQStepSliderControlTest, SegmentsTitlesTrackAndThumb) {
  SliderFixture f(0);
  // 300 / 4 = 75 points per segment.
  EXPECT_EQ(f.slider->segmentWidth(), 75);
  std::vector<double> titleX;
  for (const auto& label : f.slider->titleView()->subviews()) {
    titleX.push_back(label->frame().x());
    EXPECT_EQ(label->frame().size, (gfx::Size{75, 36}));
  }
  EXPECT_EQ(titleX, (std::vector<double>{0, 75, 150, 225}));
  EXPECT_EQ(f.slider->sliderView()->frame(), (gfx::Rect{0, 36, 300, 50}));
  // The track runs from the first segment's centre, 37.5, to the last one's, 262.5, which makes it
  // 225 wide. y 24.5 puts its 1-point line at the middle of the 50-point view.
  EXPECT_EQ(f.slider->sliderPole()->frame(), (gfx::Rect{37.5, 24.5, 225, 1}));
  std::vector<gfx::Rect> ticks;
  for (const auto& tick : f.slider->sliderPole()->subviews()) ticks.push_back(tick->frame());
  // One 8-point tick per step, 75 apart along the track and centred on the line by the y of −4.
  EXPECT_EQ(ticks, (std::vector<gfx::Rect>{{0, -4, 1, 8}, {75, -4, 1, 8}, {150, -4, 1, 8}, {225, -4, 1, 8}}));
  EXPECT_EQ(f.slider->sliderPoint()->frame().size, (gfx::Size{50, 50}));
  EXPECT_NE(f.slider->sliderPoint()->image(), nullptr);  // the bundle's "setting_slider"

  f.slider->setValue(1);
  // Step 1's centre is 75 × 1.5 = 112.5.
  EXPECT_EQ(f.slider->sliderPoint()->center(), (gfx::Point{112.5, 25}));
}

TEST(VQStepSliderControlTest, SelectedTitleIsLargerAndRed) {
  SliderFixture f(1);
  for (const auto& view : f.slider->titleView()->subviews()) {
    auto label = std::dynamic_pointer_cast<VQStepSliderControlTitleLabel>(view);
    // Each title's tag is its step index, so with value 1 only tag 1 counts as selected.
    const bool selected = label->tag() == 1;
    EXPECT_EQ(label->selected(), selected);
    EXPECT_EQ(label->font().pointSize(), selected ? 18 : 14);
    EXPECT_EQ(label->textColor(), selected ? gfx::Color::rgb255(205, 55, 56) : gfx::Color::rgb255(18, 18, 18));
  }
}

TEST(VQStepSliderControlTest, TouchSelectsTheStepUnderTheFinger) {
  SliderFixture f(3);
  const struct {
    double x;
    int64_t step;
  } cases[] = {{0, 0}, {74.9, 0}, {75, 1}, {149.9, 1}, {150, 2}, {299, 3}, {10, 0}};
  for (const auto& c : cases) {
    f.driver.tapAt(f.at(c.x));
    EXPECT_EQ(f.slider->value(), c.step) << c.x;
    EXPECT_EQ(f.slider->sliderPoint()->center().x, 75 * (c.step + 0.5)) << c.x;
  }
  // The first 3 is the fixture's starting value. After that, only the taps that change the step
  // report; 74.9, 149.9 and 10 each repeat the current step.
  EXPECT_EQ(f.recorder->values, (std::vector<int64_t>{3, 0, 1, 2, 3, 0}));  // repeats send nothing
  EXPECT_EQ(f.selectedTitle(), "小");
}

TEST(VQStepSliderControlTest, DragFollowsTheFingerAndStopsAtTheEnds) {
  SliderFixture f(1);
  f.recorder->values.clear();
  // 80 and 140 both lie in step 1's segment, 75 to 150.
  f.driver.swipe(f.at(80), f.at(140));  // within step 1's segment
  EXPECT_TRUE(f.recorder->values.empty());

  // The drag runs past the slider's right end and stops at step 3, passing through step 2 on the
  // way.
  f.driver.swipe(f.at(80), {ui::Screen::main().bounds().width() - 1, 160}, 10);
  EXPECT_EQ(f.slider->value(), 3);
  EXPECT_EQ(f.recorder->values, (std::vector<int64_t>{2, 3}));
  EXPECT_EQ(f.selectedTitle(), "特大");

  f.recorder->values.clear();
  // Screen x 1 lies left of the slider, so the drag passes steps 2 and 1 and stops at 0.
  f.driver.swipe(f.at(290), {1, 160}, 20);
  EXPECT_EQ(f.slider->value(), 0);
  EXPECT_EQ(f.recorder->values, (std::vector<int64_t>{2, 1, 0}));
}

TEST(VQStepSliderControlTest, SetValueActsAsATouchDoes) {
  SliderFixture f(1);
  // Built with step 0 selected, so the host hears of the value it sets first.
  EXPECT_EQ(f.recorder->values, (std::vector<int64_t>{1}));
  f.slider->setValue(2);
  EXPECT_EQ(f.recorder->values, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(f.selectedTitle(), "大");
  // Step 2's centre is 75 × 2.5 = 187.5.
  EXPECT_EQ(f.slider->sliderPoint()->center(), (gfx::Point{187.5, 25}));
  f.slider->setValue(2);
  // Setting the current step again reports nothing.
  EXPECT_EQ(f.recorder->values.size(), 2u);

  // A step the control does not have is taken as given: no title is red and the host hears of it;
  // the next step it has selects as usual.
  f.slider->setValue(9);
  EXPECT_EQ(f.slider->value(), 9);
  EXPECT_EQ(f.selectedTitle(), "");
  f.slider->setValue(0);
  EXPECT_EQ(f.selectedTitle(), "小");
  // Step 0's centre is 75 × 0.5 = 37.5.
  EXPECT_EQ(f.slider->sliderPoint()->center(), (gfx::Point{37.5, 25}));
  EXPECT_EQ(f.recorder->values, (std::vector<int64_t>{1, 2, 9, 0}));
}

TEST(VQStepSliderControlTest, FewerThanTwoTitlesBuildNothing) {
  // With no titles or one title the slider builds no subviews. setValue(5) is still stored, but
  // the delegate hears nothing.
  for (const std::vector<std::string>& titles : {std::vector<std::string>{}, std::vector<std::string>{"标准"}}) {
    auto slider = std::make_shared<VQStepSliderControl>(gfx::Rect{0, 0, 300, 86});
    auto recorder = std::make_shared<Recorder>();
    slider->setDelegate(recorder);
    slider->setScaleTextArray(titles);
    slider->setValue(5);
    slider->layoutIfNeeded();
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(slider->stepCount(), titles.size());
    EXPECT_TRUE(slider->subviews().empty());
    EXPECT_TRUE(recorder->values.empty());
  }
}
