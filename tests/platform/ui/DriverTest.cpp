#include <gtest/gtest.h>

#include "platform/base/Background.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Keychain.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

TEST(Driver, DumpShowsClassFrameTextsAndLeavesHiddenViewsOut) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto label = std::make_shared<ui::Label>(gfx::Rect{10, 20, 100, 21});
  label->setText("您没有访问权限");
  auto hidden = std::make_shared<ui::Label>(gfx::Rect{0, 0, 10, 10});
  hidden->setText("secret");
  hidden->setHidden(true);
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 50, 80, 30});
  button->setTitle("去下载");
  button->setEnabled(false);
  window->addSubview(label);
  window->addSubview(hidden);
  window->addSubview(button);
  window->makeKeyAndVisible();
  testing::Driver driver;
  const std::string dump = driver.dump();
  EXPECT_NE(dump.find("ui::Window (0, 0, 320, 480) level=0 key\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  ui::Label (10, 20, 100, 21) text=\"您没有访问权限\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("ui::Button (0, 50, 80, 30) title=\"去下载\" disabled"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("secret"), std::string::npos);
  EXPECT_FALSE(driver.hasText("secret"));
}

// A window over the status bar takes its taps while shown; once hidden, the tap scrolls the key
// window's scroll view to the top.
TEST(Driver, StatusBarTapsGoToTheTopWindowOrScrollToTop) {
  auto main = ui::Window::make(ui::Screen::main().bounds());
  auto scroll = std::make_shared<ui::ScrollView>(main->bounds());
  scroll->setContentSize({main->bounds().width(), 5000});
  scroll->setContentOffset({0, 900});
  main->addSubview(scroll);
  main->makeKeyAndVisible();

  auto top = ui::Window::make(ui::Application::shared().statusBarFrame());
  top->setWindowLevel(ui::Window::kLevelAlert);
  int first = 0, second = 0;
  top->setTapAction([&] { ++first; });
  top->setTapAction([&] { ++second; });
  top->setHidden(false);
  testing::Driver driver;
  driver.tapStatusBar();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 900);

  top->setHidden(true);
  driver.tapStatusBar();
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST(Driver, ATapOnACoveredViewLandsOnTheCover) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 0, 100, 40});
  button->setTitle("提交");
  int taps = 0;
  button->addAction(ui::ControlEventTouchUpInside, [&](ui::Control&) { ++taps; });
  window->addSubview(button);
  window->makeKeyAndVisible();
  auto mask = ui::Window::make({0, 0, 320, 480});  // an overlay that takes all touches
  mask->setWindowLevel(ui::Window::kLevelAlert);
  mask->setHidden(false);
  testing::Driver driver;
  EXPECT_FALSE(driver.tap("提交"));
  EXPECT_EQ(taps, 0);
  mask->setHidden(true);
  EXPECT_TRUE(driver.tap("提交"));
  EXPECT_EQ(taps, 1);
}


// What a person can see of a label in a 320 × 480 window, and what takes it away.
TEST(Driver, SightOfAViewFollowsTheWindowClipsCoversAndSize) {
  using Sight = testing::Driver::Sight;
  struct Case {
    const char* name;
    std::function<void(ui::Window& window, ui::Label& label)> arrange;
    Sight expected;
  };
  const auto opaqueView = [](gfx::Rect frame, double colourAlpha = 1) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(gfx::Color::whiteColor().withAlpha(colourAlpha));
    return view;
  };
  const std::vector<Case> cases = {
      {"inside the window", [](ui::Window& w, ui::Label& l) { w.addSubview(l.sharedThis<ui::Label>()); },
       Sight::Visible},
      {"below the window's bottom", [](ui::Window& w, ui::Label& l) {
         l.setFrame({10, 500, 100, 20});
         w.addSubview(l.sharedThis<ui::Label>());
       }, Sight::OffScreen},
      {"partly inside", [](ui::Window& w, ui::Label& l) {
         l.setFrame({300, 10, 100, 20});
         w.addSubview(l.sharedThis<ui::Label>());
       }, Sight::Visible},
      {"no size", [](ui::Window& w, ui::Label& l) {
         l.setFrame({10, 10, 0, 20});
         w.addSubview(l.sharedThis<ui::Label>());
       }, Sight::NoSize},
      {"hidden superview", [](ui::Window& w, ui::Label& l) {
         auto box = std::make_shared<ui::View>(w.bounds());
         box->setHidden(true);
         box->addSubview(l.sharedThis<ui::Label>());
         w.addSubview(box);
       }, Sight::NotShown},
      {"scrolled out of a list", [](ui::Window& w, ui::Label& l) {
         auto list = std::make_shared<ui::ScrollView>(gfx::Rect{0, 0, 320, 200});
         list->setContentSize({320, 2000});
         list->addSubview(l.sharedThis<ui::Label>());
         list->setContentOffset({0, 600});
         w.addSubview(list);
       }, Sight::OffScreen},
      {"under an opaque view on top", [&](ui::Window& w, ui::Label& l) {
         w.addSubview(l.sharedThis<ui::Label>());
         w.addSubview(opaqueView({0, 0, 320, 100}));
       }, Sight::Covered},
      {"under a view that covers half of it", [&](ui::Window& w, ui::Label& l) {
         w.addSubview(l.sharedThis<ui::Label>());
         w.addSubview(opaqueView({0, 0, 60, 100}));
       }, Sight::Visible},
      {"under a translucent view", [&](ui::Window& w, ui::Label& l) {
         w.addSubview(l.sharedThis<ui::Label>());
         w.addSubview(opaqueView({0, 0, 320, 100}, 0.97));
       }, Sight::Visible},
      {"over an opaque view behind it", [&](ui::Window& w, ui::Label& l) {
         w.addSubview(opaqueView({0, 0, 320, 100}));
         w.addSubview(l.sharedThis<ui::Label>());
       }, Sight::Visible},
      {"with an opaque view of its own inside", [&](ui::Window& w, ui::Label& l) {
         l.addSubview(opaqueView(l.bounds()));
         w.addSubview(l.sharedThis<ui::Label>());
       }, Sight::Visible},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = ui::Window::make({0, 0, 320, 480});
    auto label = std::make_shared<ui::Label>(gfx::Rect{10, 40, 100, 20});
    label->setText("示范");
    c.arrange(*window, *label);
    window->makeKeyAndVisible();
    EXPECT_EQ(testing::Driver::sightOf(*label), c.expected);
    testing::Driver driver;
    EXPECT_EQ(driver.findAllVisible([](const ui::View& v) { return testing::Driver::textsOf(v) ==
                                                                   std::vector<std::string>{"示范"}; }).size(),
              c.expected == Sight::Visible ? 1u : 0u);
    window->setHidden(true);
  }
}

// An opaque window above (a lock screen) covers the app; once it goes, the app shows again.
TEST(Driver, AnOpaqueWindowAboveCoversTheWindowsBelow) {
  auto main = ui::Window::make({0, 0, 320, 480});
  auto label = std::make_shared<ui::Label>(gfx::Rect{10, 40, 100, 20});
  label->setText("资讯");
  main->addSubview(label);
  main->makeKeyAndVisible();
  auto lock = ui::Window::make({0, 0, 320, 480});
  lock->setWindowLevel(ui::Window::kLevelAlert);
  lock->setBackgroundColor(gfx::Color::blackColor());
  lock->setHidden(false);
  EXPECT_EQ(testing::Driver::sightOf(*label), testing::Driver::Sight::Covered);
  lock->setHidden(true);
  EXPECT_TRUE(testing::Driver::isVisible(*label));
}

// The dump marks what cannot be seen once, where it starts, and the texts of rich-text labels count.
TEST(Driver, DumpMarksWhatCannotBeSeenAndRichTextIsRead) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto rich = std::make_shared<ui::RichTextLabel>(gfx::Rect{10, 10, 200, 40});
  rich->setAttributedText(ui::RichText("示范评论 1"));
  window->addSubview(rich);
  auto below = std::make_shared<ui::View>(gfx::Rect{0, 600, 320, 50});
  auto inside = std::make_shared<ui::Label>(gfx::Rect{0, 0, 100, 20});
  inside->setText("看不见");
  below->addSubview(inside);
  window->addSubview(below);
  window->makeKeyAndVisible();
  testing::Driver driver;
  const std::string dump = driver.dump();
  EXPECT_NE(dump.find("  ui::View (0, 600, 320, 50) [off screen]\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    ui::Label (0, 0, 100, 20) text=\"看不见\"\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("RichTextLabel (10, 10, 200, 40) ["), std::string::npos) << dump;
  EXPECT_EQ(driver.findContainingText("示范评论"), rich);
}

// Pictures are found by name, a button's even while its bitmap is missing from the bundle.
TEST(Driver, PicturesAreKnownByTheirNames) {
  auto image = std::make_shared<ui::ImageView>(gfx::Rect{0, 0, 18, 18});
  image->setImageNamed("no_such_picture_download");
  auto button = ui::Button::make();
  button->setImageNamed("no_such_picture_search");
  EXPECT_EQ(testing::Driver::pictureOf(*image), "no_such_picture_download");
  EXPECT_EQ(testing::Driver::pictureOf(*button), "no_such_picture_search");
  EXPECT_EQ(testing::Driver::pictureOf(ui::Label()), "");
}

class Refusing : public ui::TextFieldDelegate {
 public:
  bool shouldChangeCharactersInRange(ui::TextField&, base::Range, const std::string&) override { return false; }
};

// Clearing is one select-all and delete: the delegate is asked once, for the whole text, and may
// refuse.
TEST(Driver, ClearTextDeletesTheWholeTextAsOneChangeTheDelegateMayRefuse) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto field = std::make_shared<ui::TextField>(gfx::Rect{10, 10, 200, 30});
  window->addSubview(field);
  window->makeKeyAndVisible();
  testing::Driver driver;
  EXPECT_FALSE(driver.clearText());  // nothing focused
  ASSERT_TRUE(field->becomeFirstResponder());
  ASSERT_TRUE(driver.typeText("示范 😀 text"));
  EXPECT_TRUE(driver.clearText());
  EXPECT_EQ(field->text(), "");

  ASSERT_TRUE(driver.typeText("keep"));
  auto refusing = std::make_shared<Refusing>();
  field->setDelegate(refusing);
  EXPECT_FALSE(driver.clearText());
  EXPECT_EQ(field->text(), "keep");
}

// Waiting for the screen to stop moving does not turn the loop when nothing moves (a reply already
// posted stays unanswered: a second tap may come first); it lets a running animation end.
TEST(Driver, StopMovingWaitsForAnimationsOnly) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, 100, 20});
  window->addSubview(label);
  window->makeKeyAndVisible();
  bool replied = false;
  base::RunLoop::main().post([&] { replied = true; });
  EXPECT_TRUE(testing::Driver::stopMoving());
  EXPECT_FALSE(replied);

  bool faded = false;
  ui::View::animate(0.3, [&] { label->setAlpha(0); }, [&](bool finished) { faded = finished; });
  EXPECT_TRUE(testing::Driver::stopMoving());
  EXPECT_TRUE(faded);
}

// A panel sliding away on its layer moves the screen too: its end (and what its completion does)
// is waited for; a spinner's endless one is not.
TEST(Driver, StopMovingAndSettleWaitForLayerAnimationsOfTheScreen) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto panel = std::make_shared<ui::View>(gfx::Rect{0, 0, 100, 100});
  auto spinner = std::make_shared<ui::View>(gfx::Rect{0, 0, 10, 10});
  window->addSubview(panel);
  window->addSubview(spinner);
  window->makeKeyAndVisible();
  auto spin = ui::BasicAnimation::make("transform.rotation.z", 0.0, 6.28, 1);
  spin->repeatCount = ui::Animation::kRepeatForever;
  spinner->layer().addAnimation(spin, "spin");

  for (bool settleAll : {false, true}) {
    SCOPED_TRACE(settleAll ? "settle" : "stopMoving");
    bool gone = false;
    auto slide = ui::BasicAnimation::make("position.y", 50.0, 700.0, 0.4);
    slide->didStop = [&](bool finished) { gone = finished; };
    panel->layer().addAnimation(slide, "slide");
    const double start = base::Clock::shared().now();
    EXPECT_TRUE(settleAll ? testing::Driver::settle() : testing::Driver::stopMoving());
    EXPECT_TRUE(gone);
    EXPECT_NEAR(base::Clock::shared().now() - start, 0.4, 0.01);
  }
}

// A push moves the screen on a timer of its own: both waits end when the pushed screen has appeared
// and the one below has left the window.
TEST(Driver, StopMovingAndSettleWaitForTransitions) {
  auto window = ui::Window::make(ui::Screen::main().bounds());
  auto root = std::make_shared<ui::ViewController>();
  auto nav = ui::NavigationController::withRoot(root);
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  testing::Driver::layout();
  for (bool settleAll : {false, true}) {
    SCOPED_TRACE(settleAll ? "settle" : "stopMoving");
    auto next = std::make_shared<ui::ViewController>();
    const double start = base::Clock::shared().now();
    nav->pushViewController(next, true);
    EXPECT_TRUE(settleAll ? testing::Driver::settle() : testing::Driver::stopMoving());
    EXPECT_TRUE(next->isAppeared());
    EXPECT_FALSE(root->view()->window());
    EXPECT_NEAR(base::Clock::shared().now() - start, ui::ViewController::kTransitionDuration, 0.01);
  }
}

}  // namespace

// Settling waits for work elsewhere (whose completion may start an animation) and then for the
// animations to end on the clock; a repeating animation (a spinner) does not hold it up.
TEST(Driver, SettleWaitsForBackgroundWorkThenForAnimationsToEnd) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, 100, 20});
  window->addSubview(label);
  window->makeKeyAndVisible();
  auto spinner = std::make_shared<ui::View>(gfx::Rect{0, 0, 10, 10});
  window->addSubview(spinner);
  ui::View::animate(1, 0, ui::AnimationOptionRepeat, [&] { spinner->setAlpha(0.5); }, {});

  const double start = base::Clock::shared().now();
  bool faded = false;
  base::runInBackground([] {}, [&] {
    ui::View::animate(0.3, 0.2, ui::AnimationOptionNone, [&] { label->setAlpha(0); },
                      [&](bool finished) { faded = finished; });
  });
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_TRUE(faded);
  EXPECT_NEAR(base::Clock::shared().now() - start, 0.5, 0.01);
  EXPECT_TRUE(testing::Driver::settle());  // already at rest: time stands
  EXPECT_NEAR(base::Clock::shared().now() - start, 0.5, 0.01);
}

TEST(Driver, SettleWaitsForTheWritesOfDefaultsAndKeychain) {
  base::UserDefaults::standard().setString("on disk", "settled");
  ASSERT_TRUE(base::Keychain("svc").setString("sealed", "key"));
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(base::FileSystem::readDictionary(base::UserDefaults::filePath()), (base::Value{{"settled", "on disk"}}));
  EXPECT_TRUE(base::FileSystem::exists(base::Keychain::storePath()));
}

namespace {

// Forty 40-point rows in a 200-point list under a 64-point bar (the list's top inset), and a grid
// of forty 40-point tiles, one to a line.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate,
             public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  std::vector<ui::IndexPath> selected;
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return 40; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
    cell->textLabel().setText("row " + std::to_string(ip.row));
    return cell;
  }
  std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 40; }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override { selected.push_back(ip); }

  size_t numberOfItemsInSection(ui::CollectionView&, size_t) override { return 40; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& ip) override {
    return view.dequeueReusableCell("tile", ip);
  }
  void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& ip) override { selected.push_back(ip); }
};

struct ListFixture {
  std::shared_ptr<ui::Window> window = ui::Window::make({0, 0, 320, 480});
  std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(gfx::Rect{0, 0, 320, 264}, ui::TableViewStyle::Plain);
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  testing::Driver driver;
  ListFixture() {
    table->setContentInset({64, 0, 0, 0});
    table->setContentOffset({0, -64});
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->setDataSource(rows);
    table->setDelegate(rows);
    testing::Driver::layout();
  }
};

// Rows below, above and under the bar are dragged wholly into the part of the list the bar leaves,
// then the tap selects them through the cell; a row that is not there is no tap.
TEST(Driver, TapRowDragsTheRowIntoViewAndSelectsItByATouch) {
  ListFixture f;
  struct Case {
    size_t row;
    double offset;  // where the list rests after the drag
  } cases[] = {
      {1, -64},    // in view: no drag
      {30, 976},   // below: its bottom (1240) at the list's bottom
      {35, 1176},  // further below
      {2, 16},     // above: its top (80) just under the bar
      {0, -64},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(f.driver.tapRow(*f.table, {0, c.row})) << c.row;
    EXPECT_DOUBLE_EQ(f.table->contentOffset().y, c.offset) << c.row;
    ASSERT_FALSE(f.rows->selected.empty());
    EXPECT_EQ(f.rows->selected.back(), (ui::IndexPath{0, c.row}));
  }
  EXPECT_EQ(f.rows->selected.size(), std::size(cases));
  EXPECT_FALSE(f.driver.tapRow(*f.table, {0, 40}));
  EXPECT_FALSE(f.driver.tapRow(*f.table, {1, 0}));

  // A row under an opaque view is not reached.
  auto cover = std::make_shared<ui::View>(gfx::Rect{0, 64, 320, 200});
  cover->setBackgroundColor(gfx::Color::whiteColor());
  f.window->addSubview(cover);
  EXPECT_FALSE(f.driver.tapRow(*f.table, {0, 0}));
  EXPECT_EQ(f.rows->selected.size(), std::size(cases));
}

TEST(Driver, TapItemDragsTheItemIntoViewAndSelectsIt) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->itemSize = {300, 40};
  layout->minimumLineSpacing = 0;
  auto grid = std::make_shared<ui::CollectionView>(gfx::Rect{0, 0, 320, 200}, layout);
  grid->registerCellClass<ui::CollectionViewCell>("tile");
  auto rows = std::make_shared<Rows>();
  window->addSubview(grid);
  window->makeKeyAndVisible();
  grid->setDataSource(rows);
  grid->setDelegate(rows);
  testing::Driver driver;

  ASSERT_TRUE(driver.tapItem(*grid, ui::IndexPath::forItem(20, 0)));
  EXPECT_DOUBLE_EQ(grid->contentOffset().y, 21 * 40 - 200);
  ASSERT_TRUE(driver.tapItem(*grid, ui::IndexPath::forItem(3, 0)));
  EXPECT_DOUBLE_EQ(grid->contentOffset().y, 3 * 40);
  EXPECT_EQ(rows->selected, (std::vector<ui::IndexPath>{ui::IndexPath::forItem(20, 0), ui::IndexPath::forItem(3, 0)}));
  EXPECT_FALSE(driver.tapItem(*grid, ui::IndexPath::forItem(40, 0)));
}

// A tap lands on the segment's middle, whatever the control's place on screen; a segment it does
// not have, or a hidden control, is no tap.
TEST(Driver, TapSegmentSelectsTheSegmentByATouch) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto bar = std::make_shared<ui::View>(gfx::Rect{20, 100, 280, 44});
  auto control = std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"已读", "未读", "全部"});
  control->setFrame({40, 7, 180, 30});
  control->setSelectedSegmentIndex(0);
  std::vector<int> changes;
  control->addAction(ui::ControlEventValueChanged, [&changes](ui::Control& sender) {
    changes.push_back(static_cast<ui::SegmentedControl&>(sender).selectedSegmentIndex());
  });
  bar->addSubview(control);
  window->addSubview(bar);
  window->makeKeyAndVisible();
  testing::Driver driver;

  ASSERT_TRUE(driver.tapSegment(control, 2));
  ASSERT_TRUE(driver.tapSegment(control, 1));
  EXPECT_EQ(changes, (std::vector<int>{2, 1}));
  EXPECT_FALSE(driver.tapSegment(control, 3));
  control->setHidden(true);
  EXPECT_FALSE(driver.tapSegment(control, 0));
  EXPECT_EQ(control->selectedSegmentIndex(), 1);
}

// The pull goes back to the top first, and past the header's height however far down the list was;
// the header's block runs once. A list without a header is no pull.
TEST(Driver, PullToRefreshFromAnywhereInTheListStartsTheHeaderOnce) {
  for (const double startAt : {-64.0, 300.0, 1200.0}) {
    ListFixture f;
    int refreshes = 0;
    auto header = ui::RefreshComponent::create<ui::RefreshHeader>([&] { ++refreshes; });
    ui::RefreshHeader::install(*f.table, header);
    f.table->setContentOffset({0, startAt});
    ASSERT_TRUE(f.driver.pullToRefresh(*f.table)) << startAt;
    ASSERT_TRUE(testing::Driver::settle());
    EXPECT_EQ(refreshes, 1) << startAt;
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_FALSE(f.driver.pullToRefresh(*f.table)) << "already refreshing";
    ASSERT_TRUE(testing::Driver::settle());
    EXPECT_EQ(refreshes, 1) << startAt;
    header->endRefreshing();
    ui::RefreshHeader::install(*f.table, nullptr);
    EXPECT_FALSE(f.driver.pullToRefresh(*f.table));
  }
}

// The drag goes to the end of the list from wherever it rests, and the footer's block runs once; a
// footer loading already or at the end of its list, or no footer, is no load.
TEST(Driver, ScrollToFooterFromAnywhereInTheListStartsTheFooterOnce) {
  for (const double startAt : {-64.0, 300.0, 1200.0}) {
    ListFixture f;
    int loads = 0;
    auto footer = ui::RefreshComponent::create<ui::RefreshFooter>([&] { ++loads; });
    ui::RefreshFooter::install(*f.table, footer);
    f.table->setContentOffset({0, startAt});
    ASSERT_TRUE(f.driver.scrollToFooter(*f.table)) << startAt;
    ASSERT_TRUE(testing::Driver::settle());
    EXPECT_EQ(loads, 1) << startAt;
    EXPECT_TRUE(footer->isRefreshing());
    EXPECT_TRUE(testing::Driver::isVisible(*footer)) << startAt;
    EXPECT_FALSE(f.driver.scrollToFooter(*f.table)) << "already loading";
    footer->endRefreshingWithNoMoreData();
    EXPECT_FALSE(f.driver.scrollToFooter(*f.table)) << "nothing more";
    ASSERT_TRUE(testing::Driver::settle());
    EXPECT_EQ(loads, 1) << startAt;
    ui::RefreshFooter::install(*f.table, nullptr);
    EXPECT_FALSE(f.driver.scrollToFooter(*f.table));
  }
}

// A list shorter than its view loads more from a drag that lets go at its top.
TEST(Driver, ScrollToFooterOfAShortListStartsTheFooter) {
  ListFixture f;
  f.table->setFrame({0, 0, 320, 2000});
  int loads = 0;
  ui::RefreshFooter::install(*f.table, ui::RefreshComponent::create<ui::RefreshFooter>([&] { ++loads; }));
  ASSERT_TRUE(f.driver.scrollToFooter(*f.table));
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_EQ(loads, 1);
}

}  // namespace
