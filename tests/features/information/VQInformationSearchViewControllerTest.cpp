// The search screen: the return key starts a search of the trimmed text, the answer becomes one
// flat table of headers, results and "more" rows, and a row opens what it points to.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "features/information/VQInformationSearchBGView.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchFooterTableViewCell.h"
#include "features/information/VQInformationSearchHeaderTableViewCell.h"
#include "features/information/VQInformationSearchNewsListViewController.h"
#include "features/information/VQInformationSearchViewController.h"
#include "features/information/VQKeywordHighlightLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "core/ui/theme/VQColor.h"
#include "tests/support/DrawnPixels.h"
#include "tests/features/information/InformationSearchFixture.h"

using namespace search_test;

namespace {

// The nine elements map to nine rows: 0 is a header, 1 and 2 are results, 3 is a "more" row, 4 is
// a header that also has "more", 5 is an activity, 6 is a header, 7 is a branch and 8 is an
// unknown type. The type comes both as a string and as a number.
const char* kAnswer = R"([
  {"header": "新闻"},
  {"id": "1001", "title": "学习新闻", "date": "2026-01-02", "type": "1", "outurl": ""},
  {"id": "1002", "title": "外部新闻", "date": "2026-01-03", "type": 1, "outurl": "https://example.org/n"},
  {"more": "查看更多新闻", "ca": "Search/MoreNews"},
  {"header": "活动", "more": "查看更多活动", "ca": "Search/MoreActivities"},
  {"id": "2001", "title": "学习活动", "type": "2"},
  {"header": "支部"},
  {"id": "42", "title": "第一党支部", "type": "3"},
  {"id": "9", "title": "未知", "type": "5"}
])";

// Pushes the search screen and drives its bar the way a user would.
class InformationSearchTest : public SearchTest {
 protected:
  std::shared_ptr<VQInformationSearchViewController> open() {
    auto screen = ui::Storyboard::instantiateAs<VQInformationSearchViewController>("Information",
                                                                                   "VQInformationSearchViewController");
    EXPECT_TRUE(screen);
    return push(screen);
  }
  // Types into the bar (which has the keyboard) and presses return.
  void search(const std::shared_ptr<VQInformationSearchViewController>& screen, const std::string& text) {
    auto field = screen->searchBar.lock()->textField();
    // A tap is only needed to bring up the keyboard; once the field has it, typing goes there
    // directly.
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(driver.tap(field));
    }
    // size() counts UTF-8 bytes, so "学习" sends 6 deletions for 2 characters, which is enough to
    // empty the field.
    driver.deleteBackward(static_cast<int>(field->text().size()));
    // Blank text skips typing, so return is pressed on an emptied field.
    if (!text.empty()) {
      ASSERT_TRUE(driver.typeText(text));
    }
    driver.pressReturn();
  }
  // Lays out the table first so that the row's cell exists when asked for.
  std::shared_ptr<ui::TableViewCell> row(const std::shared_ptr<VQInformationSearchViewController>& screen, size_t index) {
    auto table = screen->tableView.lock();
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0));
  }
};

TEST_F(InformationSearchTest, ReturnSearchesTheTrimmedTextAndBlankTextSendsNothing) {
  answer("Search/List", envelope(200, "", {{"data", base::Value::array()}}));
  auto screen = open();
  auto bar = screen->searchBar.lock();
  EXPECT_TRUE(bar->textField()->isFirstResponder());  // the keyboard is up on arrival
  EXPECT_EQ(bar->cancelButton()->titleColorForState(ui::ControlStateNormal), gfx::Color::whiteColor());

  // Spaces only: no request is sent, the keyboard stays up and the text is left as typed.
  search(screen, "   ");
  settle();
  EXPECT_TRUE(server.requestsTo(api("Search/List")).empty());
  EXPECT_TRUE(bar->textField()->isFirstResponder());
  EXPECT_EQ(bar->text(), "   ");

  // The search trims both ends but keeps the inner space, so "学习 Party" is sent.
  search(screen, "  学习 Party ");
  ASSERT_TRUE(waitForRequests("Search/List", 1));
  const auto sent = server.requestsTo(api("Search/List"))[0];
  EXPECT_EQ(sent.formValue("keyword"), "学习 Party");
  EXPECT_EQ(sent.formValue("token"), "T0KEN");
  EXPECT_EQ(bar->text(), "  学习 Party ");  // the return is refused as an edit
  // A search that is sent dismisses the keyboard.
  EXPECT_FALSE(bar->textField()->isFirstResponder());
}

TEST_F(InformationSearchTest, AnswerBecomesHeaderResultAndMoreRows) {
  answer("Search/List", envelope(200, "", {{"data", base::Value::parse(kAnswer)}}));
  auto screen = open();
  search(screen, "学习");
  // Nine elements give nine rows, one row per element.
  ASSERT_TRUE(driver.waitUntil([&] { return screen->searchResultArray.size() == 9; }));
  settle();
  auto table = screen->tableView.lock();
  ASSERT_EQ(table->numberOfRowsInSection(0), 9u);

  auto header = std::dynamic_pointer_cast<VQInformationSearchHeaderTableViewCell>(row(screen, 0));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->titleLabel->text(), "新闻");
  // Header rows are 50 points high.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 50);
  auto result = std::dynamic_pointer_cast<VQInformationSearchCellTableViewCell>(row(screen, 1));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->titleLabel->text(), "学习新闻");
  // The result's label marks the searched text.
  EXPECT_EQ(result->titleLabel->keyWord(), "学习");
  EXPECT_EQ(result->dateLabel->text(), "2026-01-02");
  auto more = std::dynamic_pointer_cast<VQInformationSearchFooterTableViewCell>(row(screen, 3));
  ASSERT_TRUE(more);
  EXPECT_EQ(more->titleLabel->text(), "查看更多新闻");
  // A header that also has "more" shows as a header.
  EXPECT_TRUE(std::dynamic_pointer_cast<VQInformationSearchHeaderTableViewCell>(row(screen, 4)));
  // A non-empty answer leaves the no-result view off.
  EXPECT_FALSE(screen->isEmptyData);
  EXPECT_FALSE(driver.hasText(VQInformationSearchViewController::kNoResultText));
}

TEST_F(InformationSearchTest, EmptyAnswerShowsTheNoResultViewUntilTheNextSearchStarts) {
  answer("Search/List", envelope(200, "", {{"data", base::Value::array()}}));
  auto screen = open();
  search(screen, "无此内容");
  ASSERT_TRUE(driver.waitUntil([&] { return screen->isEmptyData; }));
  settle();
  EXPECT_TRUE(driver.hasText(VQInformationSearchViewController::kNoResultText));

  // The 0.3-second delay keeps the answer back so the checks below run while the search is in
  // flight, which shows that the no-result view goes when the search starts.
  server.reply(api("Search/List"), [] {
    Reply slow = Reply::json(envelope(200, "", {{"data", base::Value::parse(kAnswer)}}));
    slow.delaySeconds = 0.3;
    return slow;
  }());
  search(screen, "学习");
  // Lays out the window so that hasText sees the current views.
  window->layoutIfNeeded();
  EXPECT_FALSE(screen->isEmptyData);
  EXPECT_FALSE(driver.hasText(VQInformationSearchViewController::kNoResultText));
  ASSERT_TRUE(driver.waitUntil([&] { return screen->searchResultArray.size() == 9; }));
}

TEST_F(InformationSearchTest, RefusedAndFailedSearchesShowTheirTextAndLeaveTheTableEmpty) {
  answer("Search/List", envelope(200, "", {{"data", base::Value::parse(kAnswer)}}));
  auto screen = open();
  search(screen, "学习");
  ASSERT_TRUE(driver.waitUntil([&] { return screen->searchResultArray.size() == 9; }));

  // A refused search clears the earlier nine rows, but it does not count as an empty result.
  answer("Search/List", envelope(500, "搜索服务繁忙"));
  search(screen, "学习");
  ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() == "搜索服务繁忙"; }));
  EXPECT_TRUE(screen->searchResultArray.empty());
  EXPECT_FALSE(screen->isEmptyData);

  Reply cut;
  cut.closeConnection = true;
  server.reply(api("Search/List"), cut);
  // Clears the overlay's last message so the wait below sees only the failure's text.
  VQProgressHUD::showErrorWithStatus("");
  search(screen, "学习");
  ASSERT_TRUE(driver.waitUntil([] { return !VQProgressHUD::lastMessage().empty(); }));
  EXPECT_TRUE(screen->searchResultArray.empty());
  EXPECT_FALSE(screen->isEmptyData);
  settle();
  // A failed search does not show the no-result view either.
  EXPECT_FALSE(driver.hasText(VQInformationSearchViewController::kNoResultText));
}

// A search the user leaves with "取消" before it answers still says when it was refused or failed;
// the screen goes once its answer has run.
TEST_F(InformationSearchTest, ASearchAnsweredAfterCancelStillShowsItsError) {
  // The server holds each search until the test lets it answer: refused, or cut off.
  struct Gate {
    // All three fields are read and written under mutex: open lets parked requests answer, and
    // refused picks between the refusal and the cut.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool refused = true;
  };
  auto gate = std::make_shared<Gate>();
  // Every Search/List request waits here until the gate opens, for at most 120 seconds.
  server.on(api("Search/List"), [gate](const RecordedRequest&) {
    std::unique_lock lock(gate->mutex);
    gate->changed.wait_for(lock, std::chrono::seconds(120), [&] { return gate->open; });
    if (gate->refused) return Reply::json(envelope(500, "搜索服务繁忙"));
    Reply cut;
    cut.closeConnection = true;
    return cut;
  });
  // Both rounds share one gate and never clear the requests, so the counts add up across rounds.
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "failed");
    {
      std::lock_guard lock(gate->mutex);
      // The gate is closed before each round so the new search is parked.
      gate->open = false;
      gate->refused = refused;
    }
    // Marks the overlay so the wait below only passes on new text.
    VQProgressHUD::showStatus("-");  // marks what the overlay said before
    std::weak_ptr<VQInformationSearchViewController> gone;
    {
      auto screen = open();
      gone = screen;
      search(screen, "学习");
      // The second round's request is the second one seen in total.
      ASSERT_TRUE(waitForRequests("Search/List", refused ? 1 : 2));
      // Cancel leaves the screen while its search is still parked on the server.
      ASSERT_TRUE(driver.tap(screen->searchBar.lock()->cancelButton()));
      ASSERT_TRUE(driver.waitUntil([&] { return navigation->topViewController() == root; }));
    }
    // The pending request keeps the popped screen alive.
    EXPECT_FALSE(gone.expired()) << "the search's answer holds the screen";
    {
      std::lock_guard lock(gate->mutex);
      gate->open = true;
    }
    // Wakes the parked handler only after the lock has been released.
    gate->changed.notify_all();
    ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() != "-"; }));
    if (refused) EXPECT_EQ(hud(), "搜索服务繁忙");
    else EXPECT_NE(hud(), "搜索服务繁忙") << "the transport's error text";
    settle();
    EXPECT_TRUE(gone.expired()) << "and lets it go once the answer has run";
  }
}

// A search replaced by a newer one before it answered lists nothing of its own, but a refusal or a
// failure of it still says so; the table keeps the newer search's rows.
TEST_F(InformationSearchTest, AnEarlierSearchRefusedOrFailedLateSaysSoAndTheNewerRowsStay) {
  Reply cut;
  cut.closeConnection = true;
  const struct Case {
    const char* what;
    Reply late;
    const char* text;  // none: the transport's error text
  } cases[] = {{"refused", Reply::json(envelope(500, "搜索服务繁忙")), "搜索服务繁忙"}, {"failed", cut, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the requests so that index 0 below is this round's first search.
    server.clearRequests();
    holdAgain();
    // The first search is held with the case's late reply, and the later search is answered with
    // kAnswer.
    holdFirst("Search/List", c.late, Reply::json(envelope(200, "", {{"data", base::Value::parse(kAnswer)}})));
    auto screen = open();
    // The older search, "党建", stays held.
    search(screen, "党建");
    ASSERT_TRUE(waitForRequests("Search/List", 1));
    // The newer search is answered and fills the table with nine rows.
    search(screen, "学习");
    ASSERT_TRUE(driver.waitUntil([&] { return screen->searchResultArray.size() == 9; }));
    ASSERT_TRUE(testing::Driver::stopMoving());
    VQProgressHUD::showStatus("-");  // marks what the overlay said before

    // Releases the older search's answer only after the newer rows are shown.
    releaseHeld();
    ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() != "-"; }));
    settle();
    if (c.text) EXPECT_EQ(hud(), c.text);
    else EXPECT_NE(hud().find("网络不给力"), std::string::npos) << hud();
    // Confirms that the held request was the older "党建" search.
    EXPECT_EQ(server.requestsTo(api("Search/List"))[0].formValue("keyword"), "党建");
    // The late error neither empties nor replaces the table.
    EXPECT_EQ(screen->tableView.lock()->numberOfRowsInSection(0), 9u) << "the newer search's rows stay";
    auto result = std::dynamic_pointer_cast<VQInformationSearchCellTableViewCell>(row(screen, 1));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->titleLabel->text(), "学习新闻");
    // The rows still mark the newer search's keyword, not "党建".
    EXPECT_EQ(result->titleLabel->keyWord(), "学习");
    navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(InformationSearchTest, RowsOpenWhatTheyPointTo) {
  answer("Search/List", envelope(200, "", {{"data", base::Value::parse(kAnswer)}}));
  auto screen = open();
  search(screen, "学习");
  ASSERT_TRUE(driver.waitUntil([&] { return screen->searchResultArray.size() == 9; }));
  settle();

  // Pops back to the screen before each tap so every row is tapped from the same place. It then
  // returns whatever is on top afterwards.
  auto tapRow = [&](size_t index) {
    navigation->popToViewController(screen.get(), false);
    settle();
    auto cell = row(screen, index);
    EXPECT_TRUE(cell && driver.tap(cell));
    settle();
    return navigation->topViewController();
  };

  // Row 1 is type 1 with an empty outurl, so it opens the detail with its id and the inherited
  // section title "新闻".
  auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(tapRow(1));
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->newsID, "1001");
  EXPECT_EQ(detail->titleString, "新闻");
  EXPECT_EQ(detail->newsOrActivityType, 1);

  // Row 2 has both an id and an outurl.
  auto web = std::dynamic_pointer_cast<VQWebDetailViewController>(tapRow(2));
  ASSERT_TRUE(web);  // an outside page wins even with an id
  EXPECT_EQ(web->urlString, "https://example.org/n");

  // Row 5 inherits "活动" from the header with "more" above it.
  auto activity = std::dynamic_pointer_cast<VQActivityDetailViewController>(tapRow(5));
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->titleString, "活动");
  EXPECT_EQ(activity->newsOrActivityType, 2);

  // Row 7, type 3, opens the branch home with its id.
  auto branch = std::dynamic_pointer_cast<VQBranchHomeProperties>(tapRow(7));
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->branchID, "42");

  // Tapping such a row pushes nothing.
  EXPECT_EQ(tapRow(0), std::static_pointer_cast<ui::ViewController>(screen));  // a header without "more"
  EXPECT_EQ(tapRow(8), std::static_pointer_cast<ui::ViewController>(screen));  // a kind nothing opens
  // The tapped rows do not stay selected.
  EXPECT_FALSE(screen->tableView.lock()->indexPathForSelectedRow());

  // Row 3 (a "more" row) and row 4 (a header with "more") both open the more list for their
  // section.
  for (size_t index : {3u, 4u}) {
    auto list = std::dynamic_pointer_cast<VQInformationSearchNewsListViewController>(tapRow(index));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model.keyword, "学习");
    EXPECT_EQ(list->model.ca, index == 3 ? "Search/MoreNews" : "Search/MoreActivities");
    EXPECT_EQ(list->model.nextNavigationTitle, index == 3 ? "新闻" : "活动");
  }
  // The list's model carries "学习", while the screen's own row keeps its empty keyword.
  EXPECT_EQ(screen->searchResultArray[3].keyword, "");  // the list got its own copy
}

TEST_F(InformationSearchTest, HotEntryPanelHidesForASearchAndReturnsWithEmptyText) {
  base::Value entries = base::Value::array();
  for (const char* name : {"新闻", "活动", "支部"}) entries.push_back({{"icon", server.url() + "/none.png"}, {"name", name}});
  answer("Search/SearchBanner", envelope(200, "", {{"data", entries}}));
  answer("Search/List", envelope(200, "", {{"data", base::Value::array()}}));
  auto screen = open();
  ASSERT_TRUE(driver.waitUntil([&] { return screen->backgroundView.lock() != nullptr; }));
  auto panel = screen->backgroundView.lock();
  EXPECT_EQ(panel->superview(), screen->view());
  // The panel is placed on the screen's view at y 64.
  EXPECT_EQ(panel->frame().y(), 64);
  EXPECT_EQ(server.requestsTo(api("Search/SearchBanner"))[0].formValue("token"), "T0KEN");
  settle();
  EXPECT_TRUE(driver.hasText("支部"));

  search(screen, "学习");
  // The search hides the panel at once, before any answer.
  EXPECT_TRUE(panel->isHidden());
  ASSERT_TRUE(driver.tap(screen->searchBar.lock()->textField()));
  // Two deletions empty "学习", and the panel comes back.
  driver.deleteBackward(2);
  EXPECT_FALSE(panel->isHidden());
}

// The hot entries may answer after the user has searched: the panel then stays out of the way of
// the results (which stay visible and tappable) until the bar is emptied.
TEST_F(InformationSearchTest, HotEntriesArrivingAfterASearchDoNotCoverTheResults) {
  base::Value entries = base::Value::array();
  entries.push_back({{"icon", server.url() + "/none.png"}, {"name", "热门"}});
  // The hot entries are held, so they answer only after the search below.
  hold("Search/SearchBanner", envelope(200, "", {{"data", entries}}));
  answer("Search/List", envelope(200, "", {{"data", base::Value::parse(kAnswer)}}));
  // Shown without settling: the held reply keeps the app from coming to rest until released.
  auto screen = ui::Storyboard::instantiateAs<VQInformationSearchViewController>("Information",
                                                                                 "VQInformationSearchViewController");
  ASSERT_TRUE(screen);
  // Pushes without settling, because the held reply would keep the app from coming to rest.
  navigation->pushViewController(screen, false);
  ASSERT_TRUE(waitForRequests("Search/SearchBanner", 1));
  search(screen, "学习");
  ASSERT_TRUE(driver.waitUntil([&] { return screen->searchResultArray.size() == 9; }));
  // Lets the hot entries arrive once the results are already shown.
  releaseHeld();
  ASSERT_TRUE(driver.waitUntil([&] { return screen->backgroundView.lock() != nullptr; }));
  settle();
  // The panel arrives already hidden, because the bar still has text.
  EXPECT_TRUE(screen->backgroundView.lock()->isHidden());
  EXPECT_FALSE(driver.hasText("热门"));
  auto branch = driver.findByText("第一党支部");
  ASSERT_TRUE(branch);
  // The result row is neither covered nor clipped by the panel.
  EXPECT_EQ(testing::Driver::sightOf(*branch), testing::Driver::Sight::Visible);
  ASSERT_TRUE(driver.tap(branch));
  EXPECT_TRUE(driver.waitUntil([&] { return navigation->topViewController() != screen; }));
}

// More hot entries than the panel has rows for: the grid stays within the panel and scrolls there, so
// that the last entries, which as tall as its rows the grid would hold past the screen's bottom, can
// be brought into view.
TEST_F(InformationSearchTest, HotEntriesOfMoreRowsThanThePanelHoldsScrollToTheLast) {
  const size_t columns = VQInformationSearchBGView::columnsFor(100, ui::Screen::main().bounds().width());
  // Ten full rows of entries, more than the panel has room for.
  const size_t count = columns * 10;  // 50 on this 375 x 667 screen
  base::Value entries = base::Value::array();
  for (size_t i = 0; i < count; ++i) entries.push_back({{"icon", ""}, {"name", "入口" + std::to_string(i)}});
  answer("Search/SearchBanner", envelope(200, "", {{"data", entries}}));
  auto screen = open();
  ASSERT_TRUE(driver.waitUntil([&] { return screen->backgroundView.lock() != nullptr; }));
  settle();
  auto panel = std::dynamic_pointer_cast<VQInformationSearchBGView>(screen->backgroundView.lock());
  ASSERT_TRUE(panel);
  // The grid's content is taller than the panel's room below kGridTop.
  ASSERT_GT(panel->collectionViewHeight, panel->bounds().height() - VQInformationSearchBGView::kGridTop)
      << "more rows than the panel holds";
  auto grid = panel->collectionView;
  // The grid's frame is clipped to the panel, even though its content is taller.
  EXPECT_LE(grid->frame().maxY(), panel->bounds().height());
  const std::string last = "入口" + std::to_string(count - 1);
  auto shown = [&](const std::string& name) {
    auto label = driver.findByText(name);
    return label && testing::Driver::sightOf(*label) == testing::Driver::Sight::Visible;
  };
  // Dismisses the keyboard so that it does not hide the grid's lower rows.
  screen->view()->endEditing(true);  // the keyboard goes, as a tap on the panel does
  settle();
  EXPECT_TRUE(shown("入口0"));
  EXPECT_FALSE(shown(last));

  // Scrolls by the whole content height, which is enough to reach the end.
  driver.scrollBy(*grid, grid->contentSize().height);
  settle();
  EXPECT_TRUE(shown(last));
}

TEST_F(InformationSearchTest, AHundredThousandHotEntriesScrollInsideThePanelAndOnlyTheShownAreMade) {
  base::Value entries = base::Value::array();
  for (int i = 0; i < 100000; ++i) entries.push_back({{"icon", ""}, {"name", "入口" + std::to_string(i)}});
  answer("Search/SearchBanner", envelope(200, "", {{"data", entries}}));
  auto screen = open();
  ASSERT_TRUE(driver.waitUntil([&] { return screen->backgroundView.lock() != nullptr; }));
  settle();
  auto panel = std::dynamic_pointer_cast<VQInformationSearchBGView>(screen->backgroundView.lock());
  ASSERT_TRUE(panel);
  auto grid = panel->collectionView;
  const double shown = panel->bounds().height() - VQInformationSearchBGView::kGridTop;
  // The grid's frame is exactly the panel's room below kGridTop.
  EXPECT_EQ(grid->frame().height(), shown);
  // The content is more than a thousand panel heights tall.
  EXPECT_GT(panel->collectionViewHeight, 1000 * shown);
  const size_t columns = VQInformationSearchBGView::columnsFor(100000, ui::Screen::main().bounds().width());
  // At most the number of whole 75-point rows that fit, plus two partly shown rows, times the
  // number of columns.
  const size_t mostCells = (static_cast<size_t>(shown / 75) + 2) * columns;
  EXPECT_LE(grid->visibleCells().size(), mostCells);
  EXPECT_TRUE(driver.hasText("入口0"));

  // Its end is a scroll away.
  grid->setContentOffset({0, grid->contentSize().height - grid->bounds().height()}, false);
  // Runs layout so that the grid makes cells for the new offset.
  testing::Driver::layout();
  EXPECT_LE(grid->visibleCells().size(), mostCells);
  EXPECT_TRUE(driver.hasText("入口99999"));
  // The first entry's cell is gone after the scroll, so only the shown entries exist.
  EXPECT_FALSE(driver.hasText("入口0"));
}

TEST_F(InformationSearchTest, RefusedHotEntriesLeaveNoPanel) {
  // The hot entries are refused with code 1001.
  answer("Search/SearchBanner", envelope(1001, "无权限"));
  VQProgressHUD::showErrorWithStatus("");
  auto screen = open();
  ASSERT_TRUE(waitForRequests("Search/SearchBanner", 1));
  settle();
  EXPECT_FALSE(screen->backgroundView.lock());
  // The refusal shows no text in the overlay, which still reads "".
  EXPECT_EQ(hud(), "");
}

TEST_F(InformationSearchTest, CancelPopsTheScreen) {
  auto screen = open();
  ASSERT_TRUE(driver.tap(screen->searchBar.lock()->cancelButton()));
  EXPECT_TRUE(driver.waitUntil([&] { return navigation->topViewController() == root; }));
}

// The bar's red reaches the top of the screen; its field is white with a grey magnifier before a
// hint that reads, and the hint gives way to what is typed.
TEST_F(InformationSearchTest, TheBarIsRedToTheTopAndItsFieldShowsAMagnifierAndAReadableHint) {
  auto screen = open();
  settle();
  auto bar = screen->searchBar.lock();
  ASSERT_TRUE(bar);
  const double width = screen->view()->bounds().width();
  // Converts the field's rect into the screen view's coordinates so it lines up with the picture.
  const gfx::Rect field = bar->textField()->convertRect(bar->textField()->bounds(), screen->view().get());
  auto shot = drawn::picture(*screen->view());
  // The number of pixels in a rect at the picture's scale.
  auto pixels = [&](const gfx::Rect& r) { return size_t(r.width() * drawn::kScale) * size_t(r.height() * drawn::kScale); };

  const gfx::Rect top{0, 0, width, 20};
  // The 20-point strip at the top is entirely within 8 of the theme color.
  EXPECT_EQ(drawn::count(*shot, top, drawn::near(VQColor::themeColor(), 8)), pixels(top)) << "no strip above the bar";
  const gfx::Rect barArea{0, 20, width, VQInformationSearchBar::kHeight};
  // More than a third of the bar is theme red; the rest is taken by the field and the button.
  EXPECT_GT(drawn::count(*shot, barArea, drawn::near(VQColor::themeColor(), 8)), pixels(barArea) / 3);

  const gfx::Rect magnifier{field.minX(), field.minY(), VQInformationSearchBar::kMagnifierWidth, field.height()};
  // The hint is taken as the 40 points just right of the magnifier.
  const gfx::Rect hint{field.minX() + VQInformationSearchBar::kMagnifierWidth, field.minY(), 40, field.height()};
  EXPECT_GT(drawn::count(*shot, field, drawn::near(gfx::Color::whiteColor(), 8)), pixels(field) / 2) << "a white field";
  EXPECT_GT(drawn::count(*shot, magnifier, drawn::near(VQColor::color999(), 40)), 40u) << "the magnifier";
  // The hint's strokes are a mid grey on white, as dark as the text of the screens' secondary lines.
  EXPECT_GT(drawn::count(*shot, hint, drawn::dark), 40u) << "a hint that reads";
  EXPECT_TRUE(driver.hasText("搜索"));

  ASSERT_TRUE(driver.typeText("党"));
  settle();
  // Typing hides the placeholder, and deleting back to empty shows it again.
  EXPECT_TRUE(bar->placeholderLabel()->isHidden());
  driver.deleteBackward(1);
  settle();
  EXPECT_FALSE(bar->placeholderLabel()->isHidden());
}

TEST(InformationSearchPanel, ColumnsAndGridSizeFollowTheEntriesAndScreenWidth) {
  struct Case {
    size_t entries;
    double width;
    size_t columns;
  };
  // The cases agree with min(entries, floor(width / 70)). For example, 375 / 70 gives 5 columns
  // for 7 entries, but only 3 columns for 3 entries, and 69 points fit no column at all.
  const Case cases[] = {{7, 375, 5}, {3, 375, 3}, {1, 375, 1}, {0, 375, 0}, {9, 320, 4}, {6, 69, 0}, {6, 70, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " in " + std::to_string(c.width));
    EXPECT_EQ(VQInformationSearchBGView::columnsFor(c.entries, c.width), c.columns);
  }
  VQInformationSearchBGView::registerNib();
  auto panel = VQInformationSearchBGView::getInstance();
  ASSERT_TRUE(panel);
  const double width = ui::Screen::main().bounds().width();
  base::Value seven = base::Value::array();
  for (int i = 0; i < 7; ++i) seven.push_back({{"icon", ""}, {"name", "入口"}});
  panel->configViewWithData(seven);
  const double columns = static_cast<double>(VQInformationSearchBGView::columnsFor(7, width));
  // At 375 points there are 5 columns, so 7 entries take ceil(7 / 5) = 2 rows.
  const double rows = std::ceil(7 / columns);
  EXPECT_DOUBLE_EQ(panel->collectionViewWidth, 70 * columns);
  // 75 points per row plus 15: 2 × 75 + 15 = 165.
  EXPECT_DOUBLE_EQ(panel->collectionViewHeight, 75 * rows + 15);
  // The exact numbers are only checked on a 375-point-wide screen.
  if (width == 375) {
    EXPECT_DOUBLE_EQ(panel->collectionViewWidth, 350);
    EXPECT_DOUBLE_EQ(panel->collectionViewHeight, 165);
  }
}

}  // namespace
