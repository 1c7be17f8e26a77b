/*
 * Tests controls and gestures with touches synthesized by the test Driver. Buttons resolve titles,
 * colours, image names and accessibility labels per state, falling back to the normal state. The
 * tests check the order of touch events as a finger moves and how a tap is split between a button
 * and a tap recogniser above it. Value-changed events are sent by the switch and the segmented
 * control only for taps, not for programmatic changes. Screenful makes the 320 by 480 window key
 * and visible so that driver touches reach what is added to it.
 */
#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

// Each test builds one of these first; without a key, visible window the driver's taps have
// nowhere to go.
struct Screenful {
  std::shared_ptr<ui::Window> window = ui::Window::make({0, 0, 320, 480});
  Screenful() { window->makeKeyAndVisible(); }
};

TEST(Button, ShowsPerStateValuesWithNormalAsFallback) {
  auto b = ui::Button::make();
  b->setTitle("go");
  b->setTitle("going", ui::ControlStateHighlighted);
  b->setTitleColor(gfx::Color::redColor());
  b->setTitleColor(gfx::Color::blueColor(), ui::ControlStateSelected);
  // No title was set for the selected state, so while selected the title falls back to normal's
  // "go".
  EXPECT_EQ(b->currentTitle(), "go");
  b->setHighlighted(true);
  EXPECT_EQ(b->currentTitle(), "going");
  EXPECT_EQ(b->titleLabel().text(), "going");
  b->setHighlighted(false);
  b->setSelected(true);
  EXPECT_EQ(b->currentTitle(), "go");
  EXPECT_EQ(b->currentTitleColor(), gfx::Color::blueColor());
  b->setEnabled(false);  // disabled + selected has no colour of its own: selected's
  EXPECT_EQ(b->currentTitleColor(), gfx::Color::blueColor());
  b->setSelected(false);
  // Disabled alone has no colour either, and falls back to normal's red.
  EXPECT_EQ(b->currentTitleColor(), gfx::Color::redColor());
}

// An image set by name keeps its name per state, even without a bitmap in the bundle; a bitmap set
// in its place has none. An image-only button answers its image's name as its accessibility label,
// as the platform does; a title, and then a label set, take precedence.
TEST(Button, ImageNamesPerStateAndTheAccessibilityLabelFallsBackToThem) {
  auto b = ui::Button::make();
  // The name is kept even though no bitmap is found, which is why currentImage stays null just
  // below.
  b->setImageNamed("login_checkbox_missing_off");
  b->setImage(gfx::Image::filled(2, 2, gfx::Color::redColor()), ui::ControlStateSelected);
  EXPECT_EQ(b->currentImage(), nullptr);
  EXPECT_EQ(b->currentImageName(), "login_checkbox_missing_off");
  EXPECT_EQ(b->accessibilityLabel(), "login_checkbox_missing_off");
  b->setHighlighted(true);  // no highlighted image: the normal one, by name
  EXPECT_EQ(b->currentImageName(), "login_checkbox_missing_off");
  b->setHighlighted(false);
  // The selected bitmap was set directly and has no name, so both the image name and the
  // accessibility label come back empty.
  b->setSelected(true);
  EXPECT_NE(b->currentImage(), nullptr);
  EXPECT_EQ(b->currentImageName(), "");
  EXPECT_EQ(b->accessibilityLabel(), "");
  b->setSelected(false);

  // A title outranks the image name as the label, and an explicitly set label outranks the title.
  b->setTitle("搜索");
  EXPECT_EQ(b->accessibilityLabel(), "搜索");
  b->setAccessibilityLabel("搜索资讯");
  EXPECT_EQ(b->accessibilityLabel(), "搜索资讯");
  // The debug text carries the normal image name and the explicit label side by side.
  EXPECT_NE(b->debugDetails().find("image=\"login_checkbox_missing_off\" label=\"搜索资讯\""), std::string::npos)
      << b->debugDetails();

  // Clearing the normal image clears its name as well.
  b->setImage(nullptr);
  EXPECT_EQ(b->currentImageName(), "");
}

TEST(Button, TouchEventsFollowTheFinger) {
  Screenful s;
  auto b = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{100, 100, 80, 40});
  b->setTitle("OK");
  s.window->addSubview(b);
  std::vector<std::string> events;
  // Each handler captures events by reference and the name by value, so all four handlers append
  // to one list.
  auto record = [&](const char* name) { return [&events, name](ui::Control&) { events.push_back(name); }; };
  b->addAction(ui::ControlEventTouchDown, record("down"));
  b->addAction(ui::ControlEventTouchUpInside, record("up-inside"));
  b->addAction(ui::ControlEventTouchUpOutside, record("up-outside"));
  b->addAction(ui::ControlEventTouchDragExit, record("exit"));

  testing::Driver driver;
  EXPECT_TRUE(driver.tap("OK"));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up-inside"}));

  // Dragging more than 70 points away leaves the button.
  events.clear();
  // The swipe ends 160 points below the button's bottom edge at y 140. The drag exit fires once
  // when the finger leaves, and lifting there gives up-outside.
  driver.swipe({140, 120}, {140, 300}, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "up-outside"}));

  // A disabled button sends nothing.
  events.clear();
  b->setEnabled(false);
  // A disabled button sends not even touch down.
  driver.tap(b);
  EXPECT_TRUE(events.empty());
}

// A tap recogniser on a container does not take the tap from an enabled button inside it, but a
// disabled button lets it through (the empty-data placeholder relies on this).
TEST(Button, TapRecogniserAboveAButtonOnlyGetsDisabledButtonTaps) {
  Screenful s;
  auto container = std::make_shared<ui::View>(gfx::Rect{0, 0, 320, 480});
  s.window->addSubview(container);
  int containerTaps = 0, buttonTaps = 0;
  auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++containerTaps; });
  container->addGestureRecognizer(tap);
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{80, 200, 160, 40});
  button->setTitle("点击重新加载");
  button->addAction(ui::ControlEventTouchUpInside, [&](ui::Control&) { ++buttonTaps; });
  container->addSubview(button);

  testing::Driver driver;
  // The enabled button keeps the tap: its action runs and the container's recogniser does not
  // fire.
  driver.tap(button);
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_EQ(containerTaps, 0);

  button->setEnabled(false);
  // Once disabled, the button lets the same tap through to the container's recogniser.
  driver.tap(button);
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_EQ(containerTaps, 1);

  tap->setEnabled(false);
  // With the recogniser disabled as well, no one counts the tap.
  driver.tap(button);
  EXPECT_EQ(containerTaps, 1);
}

TEST(Gestures, ARecogniserKeptFromATouchSeesNoneOfItAndTheViewBelowGetsIt) {
  Screenful s;
  auto container = std::make_shared<ui::View>(gfx::Rect{0, 0, 320, 480});
  s.window->addSubview(container);
  int containerTaps = 0, viewTaps = 0;
  auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++containerTaps; });
  struct KeepAway : ui::GestureRecognizerDelegate {
    // Refusing every touch keeps the recogniser out of all taps, even those on the container
    // itself.
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override { return false; }
  };
  auto keepAway = std::make_shared<KeepAway>();
  tap->setDelegate(keepAway);
  container->addGestureRecognizer(tap);
  auto row = std::make_shared<ui::View>(gfx::Rect{0, 100, 320, 44});
  row->setTapAction([&] { ++viewTaps; });
  container->addSubview(row);

  testing::Driver driver;
  // The row's tap action runs despite the recogniser on its container; the tap on the container
  // counts nowhere.
  driver.tap(row);
  driver.tap(container);
  EXPECT_EQ(containerTaps, 0);
  EXPECT_EQ(viewTaps, 1);
}

TEST(Gestures, TapActionKeepsOnlyTheLastBlockAndLabelsTakeNoTouches) {
  Screenful s;
  auto bar = std::make_shared<ui::View>(gfx::Rect{0, 0, 320, 20});
  s.window->addSubview(bar);
  std::vector<int> runs;
  bar->setTapAction([&] { runs.push_back(1); });
  // The second block replaces the first, so one tap runs only block 2.
  bar->setTapAction([&] { runs.push_back(2); });
  testing::Driver driver;
  driver.tapAt({10, 10});
  EXPECT_EQ(runs, std::vector<int>{2});

  // A label over the bar does not catch the tap: it goes to the bar below.
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, 100, 20});
  label->setText("top");
  bar->addSubview(label);
  // The label takes no touches, so the tap found by its text lands on the bar and runs block 2
  // again.
  EXPECT_TRUE(driver.tap("top"));
  EXPECT_EQ(runs, (std::vector<int>{2, 2}));
}

TEST(Gestures, DoubleTapNeedsTwoQuickTaps) {
  Screenful s;
  auto v = std::make_shared<ui::View>(gfx::Rect{0, 0, 100, 100});
  s.window->addSubview(v);
  int doubles = 0;
  auto r = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++doubles; });
  r->setNumberOfTapsRequired(2);
  v->addGestureRecognizer(r);
  testing::Driver driver;
  driver.tap(v);
  testing::Driver::advance(1);
  // Two single taps a second apart are not a double tap; doubleTap's quick pair is.
  driver.tap(v);
  EXPECT_EQ(doubles, 0);
  driver.doubleTap(v);
  EXPECT_EQ(doubles, 1);
}

TEST(Controls, SwitchAndSegmentsSendValueChangedOnUserTapsOnly) {
  Screenful s;
  auto sw = std::make_shared<ui::Switch>();
  sw->setFrame({10, 10, 51, 31});
  auto seg = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"A", "B", "C"});
  seg->setFrame({10, 100, 300, 30});
  s.window->addSubview(sw);
  s.window->addSubview(seg);
  int switchChanges = 0, segmentChanges = 0;
  sw->addAction(ui::ControlEventValueChanged, [&](ui::Control&) { ++switchChanges; });
  seg->addAction(ui::ControlEventValueChanged, [&](ui::Control&) { ++segmentChanges; });
  // Changes made in code send no value-changed events.
  sw->setOn(true);
  seg->setSelectedSegmentIndex(0);
  EXPECT_EQ(switchChanges + segmentChanges, 0);

  testing::Driver driver;
  // The switch was set on, so a tap turns it off and sends one event.
  driver.tap(sw);
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(switchChanges, 1);
  // Three 100-point segments start at x 10, so x 260 falls in the third, index 2.
  driver.tapAt({260, 115});
  EXPECT_EQ(seg->selectedSegmentIndex(), 2);
  driver.tapAt({260, 115});  // the selected segment again: no change
  EXPECT_EQ(segmentChanges, 1);
}

}  // namespace
