/*
 * Tests the global registries that build screens and views from string keys, and the shared
 * application's lifecycle. A storyboard screen is registered as a type or factory under a
 * storyboard name and an identifier, then built from that pair, and an optional observer hears of
 * each screen made, inner ones before the screen that contains them. A nib is registered as a
 * factory that returns a list of top-level views, and typed lookups pick the first or the last
 * view of the wanted type. The application test drives launch, background and foreground, then
 * checks the delegate's call order, the recorded URLs and the badge number.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

namespace {

// A screen type apart from the base, so that instantiateAs<Detail> can be seen to hand back the
// registered subclass.
class Detail : public ui::ViewController {
 public:
  std::string newsID;
};

TEST(Storyboard, InstantiatesRegisteredScreensAnew) {
  ui::Storyboard::registerScreen<Detail>("Information", "VQActivityDetailViewController");
  ui::Storyboard::registerScreen<ui::ViewController>("Main", "Home");
  ui::Storyboard::setInitialScreen("Main", "Home");
  auto a = ui::Storyboard::instantiateAs<Detail>("Information", "VQActivityDetailViewController");
  auto b = ui::Storyboard::instantiateAs<Detail>("Information", "VQActivityDetailViewController");
  ASSERT_TRUE(a && b);
  // Each call builds a new screen, so the two pointers differ.
  EXPECT_NE(a, b);
  EXPECT_TRUE(ui::Storyboard::instantiateInitial("Main"));
  // An unknown identifier gives null, as does an unknown storyboard or one with no initial screen
  // set.
  EXPECT_EQ(ui::Storyboard::instantiate("Information", "Missing"), nullptr);
  EXPECT_EQ(ui::Storyboard::instantiate("Nowhere", "Home"), nullptr);
  EXPECT_EQ(ui::Storyboard::instantiateInitial("Information"), nullptr);
}

// A tool that tells which screen shows learns the pair each one was made as, nested ones included
// (a navigation screen made with its root), and the storyboards there are.
TEST(Storyboard, TellsItsObserverWhatEachScreenWasMadeAs) {
  ui::Storyboard::registerScreen<Detail>("Gallery", "Detail");
  // This factory builds Detail itself, so the inner screen is made and reported before the outer
  // one.
  ui::Storyboard::registerScreen("Gallery", "DetailNavigation", [] {
    auto navigation = std::make_shared<ui::ViewController>();
    navigation->addChildViewController(ui::Storyboard::instantiate("Gallery", "Detail"));
    return navigation;
  });
  std::vector<std::pair<std::string, ui::ViewController*>> made;
  ui::Storyboard::setInstantiationObserver([&made](const std::string& storyboard, const std::string& identifier,
                                                   const std::shared_ptr<ui::ViewController>& screen) {
    made.emplace_back(storyboard + "/" + identifier, screen.get());
  });
  auto navigation = ui::Storyboard::instantiate("Gallery", "DetailNavigation");
  // Nothing is made for a missing identifier, so the observer hears nothing and the count stays at
  // two.
  EXPECT_EQ(ui::Storyboard::instantiate("Gallery", "Missing"), nullptr);
  // An empty function stops the reports, so the screen made on the next line is not recorded.
  ui::Storyboard::setInstantiationObserver({});
  auto unobserved = ui::Storyboard::instantiate("Gallery", "Detail");

  ASSERT_TRUE(navigation && unobserved);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0], std::make_pair(std::string("Gallery/Detail"), navigation->childViewControllers().at(0).get()));
  EXPECT_EQ(made[1], std::make_pair(std::string("Gallery/DetailNavigation"), navigation.get()));
  const auto names = ui::Storyboard::names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Gallery"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Nowhere"), names.end());
}

TEST(Nib, InstantiatesTopLevelObjectsAndWakesThem) {
  struct Cell : ui::TableViewCell {
    bool awake = false;
    void awakeFromNib() override { awake = true; }
  };
  ui::Nib::registerNib("VQCommonImageTableViewCell", [] {
    return std::vector<std::shared_ptr<ui::View>>{std::make_shared<ui::View>(), std::make_shared<Cell>()};
  });
  // The lookup matches the second view in the list, the Cell, and awakeFromNib has run on it.
  auto cell = ui::Nib::last<Cell>("VQCommonImageTableViewCell");
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->awake);
  EXPECT_EQ(ui::Nib::first<Cell>("VQCommonImageTableViewCell"), nullptr);  // the first is a plain view
  EXPECT_TRUE(ui::Nib::instantiate("Unknown").empty());
}

TEST(Application, StatesPassThroughInactiveAndURLsAreRecorded) {
  struct Delegate : ui::ApplicationDelegate {
    std::vector<std::string> calls;
    void didBecomeActive(ui::Application&) override { calls.push_back("active"); }
    void willResignActive(ui::Application&) override { calls.push_back("resign"); }
    void didEnterBackground(ui::Application&) override { calls.push_back("background"); }
    void willEnterForeground(ui::Application&) override { calls.push_back("foreground"); }
  };
  auto delegate = std::make_shared<Delegate>();
  auto& app = ui::Application::shared();
  app.setDelegate(delegate);
  app.launch();
  app.enterBackground();
  app.enterForeground();
  // Going to the background passes through resign first, and coming back to the foreground ends
  // active again.
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"active", "resign", "background", "foreground", "active"}));
  EXPECT_TRUE(app.openURL("https://example.org/app.ipa"));
  // An empty URL is refused and not recorded.
  EXPECT_FALSE(app.openURL(""));
  EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"https://example.org/app.ipa"});
  // A negative badge number is stored as zero.
  app.setApplicationIconBadgeNumber(-3);
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
}

}  // namespace
