#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/login/VQLoginHooks.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQScreenNames.h"
#include "features/management/ManagementScreens.h"
#include "features/management/VQManagerHomeCollectionViewCell.h"
#include "features/management/VQManagerViewController.h"
#include "features/management/VQNoticeBoardTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Hub = VQManagerViewController;

// The organisation screens live in another feature; the hub only fills what they offer.
struct OrganizationStandIn : ui::ViewController, VQOrganizationInfoProperties {
  // Set to the storyboard identifier the factory was registered under, so a test can tell which
  // organisation screen a tap pushed.
  std::string name;
};

// Builds one hub item in the shape the server sends: the code goes out as text, the icon stays
// empty, and "unbrowsed" carries the unread count. For example, item(1011, "通知", "Notice/List", 7)
// gives code "1011", ca "Notice/List" and unbrowsed 7.
base::Value item(int code, const std::string& name, const std::string& ca = "", int64_t unread = 0) {
  return {{"twoicon", ""}, {"name", name}, {"code", std::to_string(code)}, {"ca", ca}, {"unbrowsed", unread}};
}

class ManagerHubTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerManagementModule();
    for (const auto& name : {VQScreenNames::kOrganizationInfoDetail, VQScreenNames::kOrganizationStructure,
                             VQScreenNames::kOrganizationHome}) {
      // The name is copied into a local string so the factory lambda owns its identifier by value;
      // the loop's reference into the initializer list does not outlive the loop.
      const std::string identifier = name.identifier;
      ui::Storyboard::registerScreen(name.storyboard, name.identifier, [identifier] {
        auto screen = std::make_shared<OrganizationStandIn>();
        screen->name = identifier;
        return screen;
      });
    }
    // Keeps the latest value sent for each tab index. Tests compare the whole map, so an update to
    // any unexpected index also fails them.
    VQLoginHooks::shared().updateTabBarItem = [this](int index, int64_t value) { badges[index] = value; };
    signIn("me", "我", "t0k");
  }
  // The hook captures `this`, so it is cleared before the fixture goes away; otherwise a later
  // call would reach a destroyed test object.
  void TearDown() override { VQLoginHooks::shared().updateTabBarItem = nullptr; }

  // The answer is queued before the hub opens because the hub requests its items when it appears;
  // the answer also has to be in place before any reload.
  std::shared_ptr<Hub> openHub(const base::Value& items) {
    answer(Hub::kPath, {{"code", 200}, {"msg", ""}, {"data", items}});
    return open<Hub>(Hub::kStoryboard, Hub::kIdentifier);
  }
  // Returns whatever sits on top of the navigation stack after the tap settles. When the tap
  // pushed nothing, this is the hub itself.
  std::shared_ptr<ui::ViewController> tapItem(Hub& hub, size_t index) {
    EXPECT_TRUE(driver.tapItem(*hub.collectionView, ui::IndexPath::forItem(index, 0))) << index;
    settle();
    return navigation->topViewController();
  }

  std::map<int, int64_t> badges;
};

}  // namespace

// Two items carry code 1011, with 7 and 3 unread. The badge map ends as {3: 7}, so only the first
// notice tool's count is sent, at tab index 3.
TEST_F(ManagerHubTest, TheFirstNoticeToolsCountIsTheTabBadgeAndWithoutOneTheBadgeStays) {
  auto hub = openHub(base::Value::array({item(1013, "结构"), item(1011, "通知", "Notice/List", 7), item(1011, "通知2", "", 3)}));
  EXPECT_EQ(server.requestsTo(api(Hub::kPath)).back().formValue("token"), "t0k");
  EXPECT_EQ(hub->title(), "管理");
  ASSERT_EQ(hub->listArray.size(), 3u);
  EXPECT_EQ(badges, (std::map<int, int64_t>{{3, 7}}));

  // On the next appearance the answer has no 1011 item. No badge update is sent at all, so the tab
  // keeps its former value.
  badges.clear();
  answer(Hub::kPath, {{"code", 200}, {"data", base::Value::array({item(1019, "主页")})}});
  leaveAndComeBack();
  settle();
  EXPECT_TRUE(badges.empty());
  ASSERT_EQ(hub->listArray.size(), 1u);
  EXPECT_EQ(hub->listArray[0].title, "主页");
}

TEST_F(ManagerHubTest, EachCodeOpensItsToolWithWhatTheHubHandsOver) {
  struct Case {
    int code;
    std::string ca;
    std::string opened;  // the runtime class, or the stand-in's identifier
    bool hidesBottomBar;
  };
  // The 1013 item opens the detail screen only when ca is exactly "Structure/BranchDetailInfo";
  // any longer ca opens the structure screen instead. Codes 1017 and 4242 push nothing.
  const Case cases[] = {
      {1011, "Notice/List", "VQNoticeBoardHomeViewController", false},
      {1012, "", "VQWorkInfoAssessmentViewController", false},
      {1013, "Structure/BranchDetailInfo", "VQOrganizationalStructureInfoDetailViewController", true},
      {1013, "Structure/BranchDetailInfo/x", "VQOrganizationalStructureViewController", true},
      {1014, "", "VQPartyBuildingDataCategoryViewController", false},
      {1015, "Managemember/List", "VQPartyMemberAssessmentListViewController", false},
      {1018, "", "VQCalculatePartyMembershipDuesViewController", true},
      {1019, "Orghomepage/UnitView", "VQOrganizationHomeViewController", false},
      {1017, "", "", false},
      {4242, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.ca);
    auto hub = openHub(base::Value::array({item(c.code, "工具", c.ca, 5)}));
    auto top = tapItem(*hub, 0);
    if (c.opened.empty()) {
      // When no tool is expected, the hub must still be on top, which shows that the tap pushed
      // nothing.
      EXPECT_EQ(top, std::static_pointer_cast<ui::ViewController>(hub));
      continue;
    }
    ASSERT_NE(top, std::static_pointer_cast<ui::ViewController>(hub));
    EXPECT_EQ(top->hidesBottomBarWhenPushed(), c.hidesBottomBar);
    if (auto organization = std::dynamic_pointer_cast<OrganizationStandIn>(top)) {
      EXPECT_EQ(organization->name, c.opened);
      EXPECT_EQ(organization->ca, c.ca);
      EXPECT_EQ(organization->organizationID, "");
      continue;
    }
    EXPECT_EQ(ui::runtimeClassName(*top), c.opened);
    // Only the 1012 tool takes its title from the item's name.
    if (c.code == 1012) {
      EXPECT_EQ(top->title(), "工具");
    }
  }
}

// Checks three cases: 150 unread is shown as "99" and makes the badge wider than it is tall; 1
// makes it exactly kBadgeHeight wide, a circle; 0 hides it.
TEST_F(ManagerHubTest, TheBadgeCapsAtNinetyNineHidesAtZeroAndIsARoundDotForOneDigit) {
  auto cell = ui::Nib::first<VQManagerHomeCollectionViewCell>(VQManagerHomeCollectionViewCell::kIdentifier);
  // The nib may not be registered yet in this run. In that case it is registered and the lookup is
  // tried once more.
  if (!cell) {
    VQManagerHomeCollectionViewCell::registerNib();
    cell = ui::Nib::first<VQManagerHomeCollectionViewCell>(VQManagerHomeCollectionViewCell::kIdentifier);
  }
  ASSERT_TRUE(cell);
  VQManagerHomeCellModel model;
  model.title = "通知公告";
  model.numberOfUnread = 150;
  cell->configCellWithModel(model);
  EXPECT_EQ(cell->unreadLabel->text(), "99");
  EXPECT_FALSE(cell->unreadLabel->isHidden());
  EXPECT_GT(cell->unreadLabelWidth, VQManagerHomeCollectionViewCell::kBadgeHeight);
  model.numberOfUnread = 1;
  cell->configCellWithModel(model);
  EXPECT_EQ(cell->unreadLabelWidth, VQManagerHomeCollectionViewCell::kBadgeHeight);
  model.numberOfUnread = 0;
  cell->configCellWithModel(model);
  EXPECT_TRUE(cell->unreadLabel->isHidden());
  EXPECT_EQ(cell->titleLabel->text(), "通知公告");
}

// A 500 answer after a successful load sets the FailedToLoad placeholder over the grid but keeps
// the one item already loaded.
TEST_F(ManagerHubTest, ARefusalCoversTheGridWithARetryEvenWithItemsAndAFailureKeepsThem) {
  auto hub = openHub(base::Value::array({item(1011, "通知", "Notice/List", 2)}));
  answer(Hub::kPath, {{"code", 500}, {"msg", "服务器忙"}});
  leaveAndComeBack();
  settle();
  EXPECT_EQ(hub->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_EQ(hub->listArray.size(), 1u);

  // A 200 whose "data" is not a list leaves no items.
  answer(Hub::kPath, {{"code", 200}, {"data", "oops"}});
  // Tapping the placeholder retries. This time a 200 whose data is a string, not a list, clears
  // the items, and the grid then reports zero cells.
  ASSERT_TRUE(driver.tap(hub->emptyDataView()));
  settle();
  EXPECT_TRUE(hub->listArray.empty());
  EXPECT_EQ(hub->collectionView->numberOfItemsInSection(0), 0u);
}

// Code arrives as a number and unbrowsed as numeric text; both map to integers. modelToDictionary
// writes code back as the text "1011". Equality covers the unread count as well, so 12 against 13
// compares unequal.
TEST_F(ManagerHubTest, ItemsMapNumbersOrNumericTextsAndCompareByEveryField) {
  auto a = base::modelFromDictionary<VQManagerHomeCellModel>(
      {{"twoicon", "i"}, {"name", "通知"}, {"code", 1011}, {"unbrowsed", "12"}, {"ca", "Notice/List"}});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->code, 1011);
  EXPECT_EQ(a->numberOfUnread, 12);
  EXPECT_EQ(base::modelToDictionary(*a)["code"], "1011");
  auto b = *a;
  EXPECT_EQ(*a, b);
  b.numberOfUnread = 13;
  EXPECT_FALSE(*a == b);
}

// Each case shows a record with a served green icon and confirms green pixels inside the icon's
// frame. It then shows a record with an empty icon on the same cell and expects no green left
// there.
TEST_F(ManagerHubTest, AHubItemOrNoticeRowReusedForARecordWithoutIconShowsNoFormerIcon) {
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  const std::string icon = drawn::servePicture(server, "/icon.png", green);
  auto item = ui::Nib::first<VQManagerHomeCollectionViewCell>(VQManagerHomeCollectionViewCell::kIdentifier);
  if (!item) {
    VQManagerHomeCollectionViewCell::registerNib();
    item = ui::Nib::first<VQManagerHomeCollectionViewCell>(VQManagerHomeCollectionViewCell::kIdentifier);
  }
  auto notice = VQNoticeBoardTableViewCell::getInstance();
  ASSERT_TRUE(item);
  ASSERT_TRUE(notice);
  item->setFrame({{0, 0}, VQManagerHomeCollectionViewCell::cellSize()});
  notice->setFrame({0, 0, 375, VQNoticeBoardTableViewCell::cellHeight()});
  struct Case {
    std::shared_ptr<ui::View> cell;
    std::shared_ptr<ui::ImageView> iconView;
    std::function<void(const std::string&)> show;  // a record with that icon address
  };
  const Case cases[] = {
      {item, item->iconView,
       [&](const std::string& address) {
         VQManagerHomeCellModel model;
         model.icon = address;
         model.title = "通知公告";
         item->configCellWithModel(model);
       }},
      {notice, notice->iconView,
       [&](const std::string& address) {
         VQNoticeBoardCellModel model;
         model.icon = address;
         model.title = "通知";
         notice->configureCellWithModel(model);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ui::runtimeClassName(*c.cell));
    c.show(icon);
    settle();
    c.cell->layoutIfNeeded();
    // The icon's bounds are converted into the cell's coordinates because the pixel count runs
    // over a picture of the whole cell.
    const gfx::Rect frame = c.iconView->convertRect(c.iconView->bounds(), c.cell.get());
    ASSERT_GT(drawn::count(*drawn::picture(*c.cell), frame, drawn::near(green)), 0u);
    c.show("");
    settle();
    EXPECT_EQ(drawn::count(*drawn::picture(*c.cell), frame, drawn::near(green)), 0u)
        << "the reused cell still shows the former record's icon";
  }
}

// The first of the next two answers (unread 5, plus a 1013 item) is held back. The second (unread
// 9) is sent at once, so the older answer arrives after the newer one.
TEST_F(ManagerHubTest, AnOlderAnswerArrivingLastBringsBackNeitherTheGridNorTheBadge) {
  auto hub = openHub(base::Value::array({item(1011, "通知", "Notice/List", 1)}));
  ASSERT_TRUE(hub);
  // The next appearance's answer is held back; the one after it comes at once.
  holdFirst(Hub::kPath,
            {{"code", 200}, {"data", base::Value::array({item(1011, "旧通知", "Notice/List", 5), item(1013, "结构")})}},
            {{"code", 200}, {"data", base::Value::array({item(1011, "通知", "Notice/List", 9)})}});
  for (size_t appearance = 0; appearance < 2; ++appearance) {
    leaveAndComeBack();
    // Waits for the request count to reach 2 and then 3: one request for the opening plus one per
    // appearance.
    ASSERT_TRUE(waitForRequests(Hub::kPath, 2 + appearance));
  }
  // The badge reaches 9 from the newer answer before the held one is released.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return badges[Hub::kTabIndex] == 9; }));

  // Once released, the older answer must change neither the single item, nor the badge of 9, nor
  // the texts drawn on screen.
  releaseHeld();  // the older answer arrives last
  settle();
  ASSERT_EQ(hub->listArray.size(), 1u);
  EXPECT_EQ(hub->listArray[0].title, "通知");
  EXPECT_EQ(badges[Hub::kTabIndex], 9);
  EXPECT_TRUE(driver.hasText("通知"));
  EXPECT_FALSE(driver.hasText("旧通知"));
  EXPECT_FALSE(driver.hasText("结构"));
}
