/*
 * Tests the information tab screen against a recorded server. The fixture signs in, registers the
 * news-row schema, runs the store upgrade and registers the screens. It then answers every
 * App/News request with whatever newsReply holds at that moment, so a test can swap the reply
 * between refreshes. Each tab test opens the screen first, then drives taps, refresh-home
 * notifications and scroll offsets, following each refresh with expectAnswers and the next answer
 * count. The tests check the titles, pages, more menu and its drawing, the error placeholder and
 * the channel limit. Two standalone groups check the title label's blend and the publish chooser's
 * gaps, cancel report and spring drop-in.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <variant>

#include "core/login/VQUserHelper.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/information/InformationScreens.h"
#include "core/ui/theme/VQColor.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQInformationPublishView.h"
#include "features/information/VQInformationViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/information/VQNewsTitleLable.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/ScreenHarness.h"

using testing_support::Reply;

namespace {

// Builds a channel array whose id and type are the index as text and whose ca is always News/List,
// so every page asks the same list endpoint; channels(2) gives ids "0" and "1".
base::Value channels(int count) {
  base::Value list = base::Value::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"id", std::to_string(i)}, {"name", "频道" + std::to_string(i)}, {"ca", "News/List"},
                    {"type", std::to_string(i)}});
  }
  return list;
}

class InformationTabTest : public ScreenHarness {
 protected:
  // The schema is registered before realmUpdate so the store opens with the news-row class;
  // News/List answers an empty array, so pages load with no rows unless a test replaces that
  // answer.
  InformationTabTest() {
    signIn("u1");
    VQNewsCellRealm::registerSchema();
    VQRealmManager::realmUpdate();
    registerInformationScreens();
    ScreenHarness::answer("News/List", {{"code", 200}, {"data", base::Value::array()}});
    // The handler runs on the server's side, hence the lock shared with answerNews; it returns the
    // reply held when each request arrives.
    server.on(api("App/News"), [this](const testing_support::RecordedRequest&) {
      std::lock_guard<std::mutex> lock(mutex);
      return Reply::json(newsReply);
    });
  }
  // The handler reads this fixture's members: the server stops before they go.
  ~InformationTabTest() override { server.stop(); }

  // Affects only requests that arrive after it; answers already handled keep their result.
  void answerNews(base::Value reply) {
    std::lock_guard<std::mutex> lock(mutex);
    newsReply = std::move(reply);
  }

  // Opening is expected to cost exactly one App/News request and its answer.
  void open() {
    tab = ScreenHarness::open<VQInformationViewController>("Information", "VQInformationViewController");
    ASSERT_TRUE(tab);
    expectAnswers(1);
  }
  // Lets the refresh land; the screen has handled that many news answers by then.
  void expectAnswers(int count) {
    settle();
    EXPECT_EQ(tab->newsAnswersHandled(), count);
  }
  void refreshHome() {
    base::NotificationCenter::defaultCenter().post(VQInformationViewController::kRefreshHomeNotification);
  }

  std::mutex mutex;
  // Default reply: three channels and no publish rights, so the menu offers only the scan entry.
  base::Value newsReply = {{"code", 200}, {"data", channels(3)}, {"publish", base::Value::array()}};
  std::shared_ptr<VQInformationViewController> tab;
};

}  // namespace

TEST_F(InformationTabTest, ChannelsBuildTitlesAndPagesThatLoadWhenFirstShown) {
  open();
  ASSERT_EQ(tab->tagsArray().size(), 3u);
  ASSERT_EQ(tab->titleLabels().size(), 3u);
  ASSERT_EQ(tab->lists().size(), 3u);
  // The first App/News request carries the session token as a form field.
  EXPECT_EQ(server.requestsTo(api("App/News")).front().formValue("token"), "tok");
  const double W = ui::Screen::main().bounds().width();
  // Each channel page is one screen wide, so with three channels the content is 3 * W.
  EXPECT_EQ(tab->listsScrollView()->contentSize().width, 3 * W);
  // Titles from x = 18, 18 apart.
  EXPECT_EQ(tab->titleLabels()[0]->frame().x(), 18);
  // The title strip ends 18 past the last title, the same margin it starts with.
  EXPECT_EQ(tab->tagsScrollView()->contentSize().width, tab->titleLabels()[2]->frame().maxX() + 18);
  // Scale 1 marks the selected title, 0 the others.
  EXPECT_EQ(tab->titleLabels()[0]->scale(), 1);
  EXPECT_EQ(tab->titleLabels()[1]->scale(), 0);
  // Pages load lazily: only the first one is loaded when the tab opens.
  EXPECT_TRUE(tab->lists()[0]->isViewLoaded());
  EXPECT_FALSE(tab->lists()[1]->isViewLoaded());

  // Tapping the second title scrolls one page, to offset W, and loads that page.
  ASSERT_TRUE(driver.tap(tab->titleLabels()[1]));
  settle();
  EXPECT_TRUE(tab->lists()[1]->isViewLoaded());
  EXPECT_EQ(tab->listsScrollView()->contentOffset().x, W);
  EXPECT_EQ(tab->titleLabels()[1]->scale(), 1);
  EXPECT_EQ(tab->titleLabels()[0]->scale(), 0);

  // Halfway between channels 0 and 1 both titles are half emphasised.
  tab->listsScrollView()->setContentOffset({W / 2, 0}, false);
  EXPECT_DOUBLE_EQ(tab->titleLabels()[0]->scale(), 0.5);
  EXPECT_DOUBLE_EQ(tab->titleLabels()[1]->scale(), 0.5);

  // The same channels again after a refresh-home leave the pages untouched.
  const auto firstList = tab->lists()[0];
  // Same three channels in the second answer: the page objects are kept, checked by pointer.
  refreshHome();
  expectAnswers(2);
  EXPECT_EQ(tab->lists()[0], firstList);

  // A different list rebuilds from the first channel.
  answerNews({{"code", 200}, {"data", channels(2)}});
  refreshHome();
  expectAnswers(3);
  ASSERT_EQ(tab->lists().size(), 2u);
  EXPECT_NE(tab->lists()[0], firstList);
  EXPECT_EQ(tab->listsScrollView()->contentOffset().x, 0);
}

// The same item listed in two channels: reading it and commenting on it in one shows in the other
// at once, without a refresh of that list from the server.
TEST_F(InformationTabTest, AReadMarkAndACommentCountShowWhereverTheItemIsListed) {
  // Every channel lists from News/List, so both channels hold these same three items, n0 to n2.
  base::Value rows = base::Value::array();
  for (int n = 0; n < 3; ++n) {
    rows.push_back({{"id", "n" + std::to_string(n)}, {"title", "共同新闻" + std::to_string(n)}, {"type", 1}});
  }
  ScreenHarness::answer("News/List", {{"code", 200}, {"data", rows}});
  answerNews({{"code", 200}, {"data", channels(2)}});
  open();
  // Showing channel 1 once loads its page and rows; the test then goes back to channel 0.
  ASSERT_TRUE(driver.tap(tab->titleLabels()[1]));
  settle();
  ASSERT_TRUE(driver.tap(tab->titleLabels()[0]));
  settle();
  const auto other = tab->lists()[1];
  ASSERT_EQ(other->listArray().size(), 3u);
  // Baseline for proving later that the other page was not reloaded.
  const size_t requestsBefore = requestCount("News/List");
  auto otherRow = [&] {
    // The cell the test later checks against listArray()[1], taken fresh on each call because
    // cells can be reused.
    return std::dynamic_pointer_cast<VQNewsListTableViewCell>(other->tableView()->cellForRowAtIndexPath({0, 1}));
  };
  ASSERT_TRUE(otherRow());
  // Unread rows show colour 333 and hide the comment count.
  EXPECT_EQ(otherRow()->titleLabel->textColor(), VQColor::color333());
  EXPECT_TRUE(otherRow()->commentsLabel->isHidden());

  // Opens the same item from channel 0, which pushes its detail screen.
  ASSERT_TRUE(driver.tapRow(*tab->lists()[0]->tableView(), {0, 1}));
  settle();
  auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  ASSERT_TRUE(detail->addCommentBlock);
  // Stands in for the detail screen reporting a comment count of 7.
  detail->addCommentBlock(7);
  navigation->popViewController(false);
  settle();

  EXPECT_EQ(requestCount("News/List"), requestsBefore) << "no list was asked again";
  ASSERT_TRUE(otherRow());
  EXPECT_EQ(otherRow()->titleLabel->textColor(), VQColor::color999()) << "read in the other channel: grey here";
  EXPECT_FALSE(otherRow()->commentsLabel->isHidden());
  EXPECT_EQ(otherRow()->commentsLabel->text(), "7评论");
  EXPECT_TRUE(other->listArray()[1].isRead);
  EXPECT_FALSE(other->listArray()[0].isRead);
}

// With an empty publish list only the scan entry is offered.
TEST_F(InformationTabTest, MenuOffersPublishOnlyWithRightsAndChooserShowsTheHeldKinds) {
  answerNews({{"code", 200}, {"data", channels(1)}, {"publish", base::Value::array()}});
  open();
  ASSERT_TRUE(driver.tap(tab->moreItem()));
  EXPECT_EQ(tab->menuTitles(), std::vector<std::string>{"扫一扫"});
  ASSERT_TRUE(driver.tap(tab->moreItem()));  // a second tap closes it
  EXPECT_FALSE(tab->menuView());

  // One publish right with code 1007 adds the publish entry ahead of scan.
  answerNews({{"code", 200}, {"data", channels(1)}, {"publish", base::Value::array({{{"code", 1007}}})}});
  refreshHome();
  expectAnswers(2);
  EXPECT_EQ(tab->publishItemCodesArray(), std::vector<int64_t>{1007});
  ASSERT_TRUE(driver.tap(tab->moreItem()));
  EXPECT_EQ(tab->menuTitles(), (std::vector<std::string>{"发布", "扫一扫"}));
  ASSERT_TRUE(driver.tap("发布"));
  auto chooser = tab->publishView();
  ASSERT_TRUE(chooser);
  // With only that code the chooser hides the unit view and shows the branch view.
  EXPECT_TRUE(chooser->unitView->isHidden());
  EXPECT_FALSE(chooser->branchView->isHidden());
  const double W = ui::Screen::main().bounds().width();
  // One offered item gives a gap of (W - 120) / 2, as in the single-item chooser case below.
  EXPECT_DOUBLE_EQ(chooser->itemSpaceWidth->constant(), (W - 120) / 2);
}

// The menu drops from the "more" button: an arrow of 6 whose tip points at the button, a body with
// corners of radius 3, and a pressed row in rgb(34, 34, 34).
TEST_F(InformationTabTest, TheMenuPointsAtTheButtonWithRoundedCornersAndAPressedRowColour) {
  answerNews({{"code", 200}, {"data", channels(1)}, {"publish", base::Value::array({{{"code", 1007}}})}});
  open();
  ASSERT_TRUE(driver.tap(tab->moreItem()));
  const auto menu = tab->menuView();
  ASSERT_TRUE(menu);
  const auto rows = tab->menuRows();
  ASSERT_EQ(rows.size(), 2u);
  // The menu's tint, with a tolerance of 8 per channel for antialiasing.
  const gfx::Color tint = gfx::Color::rgb255(66, 66, 66);
  const auto inTint = drawn::near(tint, 8);
  // The arrow's tip is expected 25 in from the tab view's right edge.
  const double anchorX = tab->view()->bounds().width() - 25;
  // The body is the rows' container, converted to tab view coordinates so probes share one space.
  const gfx::Rect body = rows.front()->superview()->convertRect(rows.front()->superview()->bounds(), tab->view().get());
  EXPECT_DOUBLE_EQ(body.minY(), 6) << "the body starts below an arrow of 6";

  auto shot = drawn::picture(*tab->view());
  // The arrow: its tip at the anchor, widening to 12 at the body; nothing of it beside the tip.
  EXPECT_GT(drawn::count(*shot, {anchorX - 0.5, 1, 1, 1}, inTint), 0u) << "the tip";
  // Five to the left at the top is clear, so the arrow is narrow near its tip.
  EXPECT_EQ(drawn::count(*shot, {anchorX - 5, 0.5, 1, 1}, inTint), 0u) << "beside the tip";
  // A strip 9 wide just above the body is fully painted: 18 pixels, at the two pixels per point
  // these counts assume.
  EXPECT_EQ(drawn::count(*shot, {anchorX - 4.5, 5, 9, 0.5}, inTint), 18u) << "the arrow's base";
  EXPECT_EQ(drawn::count(*shot, {anchorX - 10, 2, 2, 2}, inTint), 0u);
  // Rounded corners: the very corner of the body is not painted, a little further in it is.
  EXPECT_EQ(drawn::count(*shot, {body.minX(), body.minY(), 0.5, 0.5}, inTint), 0u) << "top left";
  EXPECT_EQ(drawn::count(*shot, {body.maxX() - 0.5, body.maxY() - 0.5, 0.5, 0.5}, inTint), 0u) << "bottom right";
  // Three in from the corner the 1 by 1 probe is fully painted: 4 pixels at two per point.
  EXPECT_EQ(drawn::count(*shot, {body.minX() + 3, body.minY() + 3, 1, 1}, inTint), 4u);

  // A pressed row takes the selection colour; the other keeps the tint.
  rows.front()->setHighlighted(true);
  shot = drawn::picture(*tab->view());
  const auto pressed = drawn::near(gfx::Color::rgb255(34, 34, 34), 6);
  const gfx::Rect first = rows[0]->convertRect(rows[0]->bounds(), tab->view().get());
  const gfx::Rect second = rows[1]->convertRect(rows[1]->bounds(), tab->view().get());
  const auto all = [](gfx::Pixel) { return true; };
  const gfx::Rect inFirst{first.minX() + 4, first.minY() + 2, 4, 4}, inSecond{second.minX() + 4, second.minY() + 2, 4, 4};
  // Every pixel in the 4 by 4 probe inside the first row matches the pressed colour.
  EXPECT_EQ(drawn::count(*shot, inFirst, pressed), drawn::count(*shot, inFirst, all));
  EXPECT_EQ(drawn::count(*shot, inSecond, pressed), 0u);
  EXPECT_EQ(drawn::count(*shot, inSecond, inTint), drawn::count(*shot, inSecond, all));
  EXPECT_EQ(drawn::count(*shot, {first.minX(), first.minY(), 0.5, 0.5}, pressed), 0u) << "the corner stays round";
  // Undo the highlight so the menu is left as it was.
  rows.front()->setHighlighted(false);
}

TEST_F(InformationTabTest, ServerErrorShowsFailedToLoadWithRetry) {
  // A code of 500 counts as a failure even though a reply arrives.
  answerNews({{"code", 500}, {"msg", "错误"}});
  open();
  EXPECT_TRUE(tab->tagsArray().empty());
  ASSERT_TRUE(tab->emptyDataView());
  EXPECT_FALSE(tab->emptyDataView()->isHidden());
  answerNews({{"code", 200}, {"data", channels(2)}});
  // The placeholder's tap asks again; this time two channels arrive.
  ASSERT_TRUE(driver.tap(tab->emptyDataView()));
  expectAnswers(2);
  EXPECT_EQ(tab->tagsArray().size(), 2u);
}

TEST_F(InformationTabTest, AChannelListLongerThanTheTabTakesIsRefusedAndTheChannelsShownStay) {
  // Before any channel: the failed-to-load placeholder, whose tap asks again.
  answerNews({{"code", 200}, {"data", channels(100000)}});
  open();
  EXPECT_TRUE(tab->tagsArray().empty());
  EXPECT_TRUE(tab->lists().empty());
  ASSERT_TRUE(tab->emptyDataView());
  EXPECT_EQ(tab->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);

  // Exactly kMostChannels is still accepted: the limit is inclusive.
  answerNews({{"code", 200}, {"data", channels(VQInformationViewController::kMostChannels)}});
  ASSERT_TRUE(driver.tap(tab->emptyDataView()));
  expectAnswers(2);
  EXPECT_EQ(tab->tagsArray().size(), VQInformationViewController::kMostChannels);

  // With channels shown: the error, and the channels stay.
  answerNews({{"code", 200}, {"data", channels(VQInformationViewController::kMostChannels + 1)}});
  refreshHome();
  expectAnswers(3);
  EXPECT_EQ(tab->tagsArray().size(), VQInformationViewController::kMostChannels);
  EXPECT_EQ(tab->lists().size(), VQInformationViewController::kMostChannels);
  EXPECT_EQ(VQProgressHUD::lastMessage(), "获取的数据不太正确\n(C3840)");
}

TEST(VQNewsTitleLable, ScaleBlendsColourAndSize) {
  VQNewsTitleLable label("要闻");
  EXPECT_GT(label.titleSize().width, 0);
  // Empty text measures zero wide.
  EXPECT_EQ(VQNewsTitleLable("").titleSize().width, 0);
  label.setScale(1);
  // At scale 1 the label takes the selected colour at full size.
  EXPECT_EQ(label.textColor(), gfx::Color::rgba(0.913, 0.055, 0.055, 1));
  EXPECT_DOUBLE_EQ(label.transform().a, 1);
  label.setScale(0);
  EXPECT_EQ(label.textColor(), gfx::Color::rgba(0.564, 0.564, 0.564, 1));
  // At scale 0 it turns grey and shrinks horizontally to 16 / 18 of its size.
  EXPECT_DOUBLE_EQ(label.transform().a, 16.0 / 18.0);
}

TEST(VQInformationPublishView, GapsFollowTheOfferedItemsAndCancelReportsZero) {
  struct Listener : VQInformationPublishViewDelegate {
    std::optional<int64_t> chosen;
    // Records what the chooser reports when it hides; cancel is expected to report 0.
    void informationPublishViewDidHidden(VQInformationPublishView&, int64_t item) override { chosen = item; }
  };
  const double W = ui::Screen::main().bounds().width();
  struct Case {
    std::vector<int64_t> types;
    double gap;
  };
  // The chooser shows itself in the key window, where a finger can reach its cancel button.
  const auto window = showInKeyWindow(std::make_shared<ui::View>(ui::Screen::main().bounds()));
  // Gaps by item count: two items (W - 200) / 3, one item (W - 120) / 2, none W - 40; with W = 320
  // these give 40, 100 and 280.
  for (const Case& c : {Case{{1, 2}, (W - 200) / 3}, Case{{2}, (W - 120) / 2}, Case{{}, W - 40}}) {
    auto chooser = VQInformationPublishView::loadFromNib();
    ASSERT_TRUE(chooser);
    std::vector<VQInformationPublishViewItem> items;
    for (int64_t type : c.types) items.push_back(VQInformationPublishViewItem::createWithType(type));
    chooser->setItems(items);
    chooser->show();
    EXPECT_DOUBLE_EQ(chooser->itemSpaceWidth->constant(), c.gap);
    auto listener = std::make_shared<Listener>();
    // Set after show; the delegate is only needed once cancel is tapped.
    chooser->delegate = listener;
    ASSERT_TRUE(testing::Driver().tap(chooser->cancalButton));
    ASSERT_TRUE(testing::Driver::settle());
    ASSERT_TRUE(listener->chosen.has_value());
    EXPECT_EQ(*listener->chosen, 0);
  }
}

// The panel drops in on a spring: on the app clock it passes below its resting place at the
// middle of the screen, swings back and comes to rest there; only then is the chooser no longer
// showing itself in.
TEST(VQInformationPublishView, ThePanelDropsInOvershootsItsRestAndSettles) {
  const auto window = showInKeyWindow(std::make_shared<ui::View>(ui::Screen::main().bounds()));
  auto chooser = VQInformationPublishView::loadFromNib();
  ASSERT_TRUE(chooser);
  chooser->setItems({VQInformationPublishViewItem::createWithType(1), VQInformationPublishViewItem::createWithType(2)});
  chooser->show();
  // The resting place is the vertical middle of the chooser.
  const double rest = chooser->bounds().height() / 2;
  auto& layer = chooser->contentView->layer();
  ASSERT_TRUE(layer.animationForKey("positionAnimation"));
  // Reads the panel's on-screen y from the presentation layer; yields nothing if that value is
  // absent or not a double.
  auto shownY = [&]() -> std::optional<double> {
    const auto value = layer.presentationValue("position.y");
    if (!value) return std::nullopt;
    const double* y = std::get_if<double>(&*value);
    return y ? std::optional<double>(*y) : std::nullopt;
  };
  ASSERT_TRUE(shownY());
  EXPECT_LT(*shownY(), 0) << "it starts above the top edge";
  // Despite its name, this tracks the largest y seen, which is the lowest point on screen.
  double lowest = -1e9;
  bool cameBackUp = false;
  // Steps the app clock by 0.01, at most 500 times (5 seconds), while the position animation runs.
  for (int step = 0; step < 500 && layer.animationForKey("positionAnimation"); ++step) {
    EXPECT_TRUE(chooser->isShowing);
    testing::Driver::advance(0.01);
    const auto y = shownY();
    if (!y) break;
    // Counts as coming back once y falls more than 0.5 below the largest y seen, after that
    // largest y has passed the rest.
    if (*y < lowest - 0.5 && lowest > rest) cameBackUp = true;
    lowest = std::max(lowest, *y);
  }
  EXPECT_GT(lowest, rest + 10) << "the panel overshoots its resting place";
  EXPECT_TRUE(cameBackUp);
  EXPECT_FALSE(layer.animationForKey("positionAnimation"));
  // isShowing holds for the whole animation and clears only when it ends.
  EXPECT_FALSE(chooser->isShowing);
  EXPECT_DOUBLE_EQ(chooser->contentView->center().y, rest) << "and rests in the middle";
}
