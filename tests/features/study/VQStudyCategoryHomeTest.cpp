#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "features/study/VQStudyDataDetailViewController.h"
#include "features/study/VQStudyDataHomeViewController.h"
#include "features/study/VQStudyVideoHomeViewController.h"
#include "features/study/VQStudyListCells.h"
#include "features/study/VQStudyVideoTitleLabel.h"
#include "tests/features/study/StudyHarness.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQCustomTimer.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

base::Value category(int n) {
  return {{"ca", "Study/DataList"}, {"name", "分类" + std::to_string(n)}, {"type", std::to_string(n)}};
}

class StudyCategoryHomeTest : public StudyHarness {
 protected:
  std::shared_ptr<VQStudyDataHomeViewController> openHome(int categories) {
    answer("Study/List", ok(rows(0, categories, category)));
    return open<VQStudyDataHomeViewController>(
        VQStudyDataHomeViewController::kStoryboard, VQStudyDataHomeViewController::kIdentifier,
        [](VQStudyDataHomeViewController& home) {
          home.model.ca = "Study/List";
          home.model.title = "学习资料";
        });
  }
  // The "type_id" of every list request so far.
  std::vector<std::string> listRequests() const {
    std::vector<std::string> types;
    for (const auto& r : server.requestsTo(api("Study/DataList"))) types.push_back(r.formValue("type_id"));
    return types;
  }
};

TEST_F(StudyCategoryHomeTest, OnlyTheShownPageLoadsItsListAndATitleTapJumpsToItsPage) {
  answer("Study/DataList", ok(rows(0, 3, materialRow)));
  auto home = openHome(3);
  EXPECT_EQ(home->title(), "学习资料");
  ASSERT_EQ(home->tagsArray().size(), 3u);
  EXPECT_EQ(home->madeListCount(), 1u);  // the others' lists are made when their pages are first shown
  EXPECT_EQ(listRequests(), std::vector<std::string>{"0"});
  EXPECT_EQ(home->titleLabel(0)->scale(), 1);
  EXPECT_EQ(home->titleLabel(2)->scale(), 0);

  ASSERT_TRUE(driver.tap("分类2"));
  settle();
  EXPECT_EQ(listRequests(), (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(home->listsScrollView()->contentOffset().x, 2 * home->listsScrollView()->bounds().width());
  EXPECT_EQ(home->titleLabel(2)->scale(), 1);
  EXPECT_EQ(home->titleLabel(0)->scale(), 0);
  ASSERT_TRUE(home->listAt(2));
  EXPECT_EQ(home->listAt(2)->index, 2);

  // Back to a page shown before: its list stays as loaded.
  ASSERT_TRUE(driver.tap("分类0"));
  settle();
  EXPECT_EQ(listRequests().size(), 2u);
}

TEST_F(StudyCategoryHomeTest, ASwipeColoursTheTwoTitlesByHowFarItWent) {
  answer("Study/DataList", ok(base::Value::array()));
  auto home = openHome(2);
  auto& pages = *home->listsScrollView();
  const double width = pages.bounds().width();
  struct Case {
    double finger;  // how far the finger moved from the first page, held there
    double first, second;
  };
  // A pull beyond the first page's edge moves the pages half as far, and counts as far as a swipe
  // of the distance they moved.
  for (const Case& c : {Case{-width / 2, 0.5, 0.5}, Case{-width / 4, 0.75, 0.25}, Case{width / 2, 0.75, 0.25}}) {
    ASSERT_EQ(pages.contentOffset().x, 0);
    // The finger goes down, moves and stays: the swipe stopped mid-way.
    pages.beginDragging();
    for (int step = 0; step < 5; ++step) pages.dragBy(c.finger / 5, 0);
    EXPECT_NEAR(home->titleLabel(0)->scale(), c.first, 1e-9) << c.finger;
    EXPECT_NEAR(home->titleLabel(1)->scale(), c.second, 1e-9) << c.finger;
    pages.endDragging({});
    settle();
    ASSERT_TRUE(driver.tap("分类0"));
    settle();
  }
}

// Two taps on the retry before its answer: the second answer, equal to the first, builds nothing
// again (the shown page's list is not asked for twice), and an empty list of categories keeps the
// pages.
TEST_F(StudyCategoryHomeTest, AnEqualOrEmptyListOfCategoriesChangesNothing) {
  answer("Study/DataList", ok(base::Value::array()));
  auto asked = std::make_shared<std::atomic<int>>(0);
  server.on(api("Study/List"), [this, asked](const testing_support::RecordedRequest&) {
    if (asked->fetch_add(1) == 0) return testing_support::Reply::json({{"code", 500}, {"msg", "稍后再试"}});
    std::unique_lock lock(heldMutex_);
    heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
    return testing_support::Reply::json(ok(rows(0, 2, category)));
  });
  auto home = open<VQStudyDataHomeViewController>(
      VQStudyDataHomeViewController::kStoryboard, VQStudyDataHomeViewController::kIdentifier,
      [](VQStudyDataHomeViewController& h) { h.model.ca = "Study/List"; });
  ASSERT_EQ(home->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  ASSERT_TRUE(driver.tap(home->emptyDataView()));
  ASSERT_TRUE(driver.tap(home->emptyDataView()));
  ASSERT_TRUE(waitForRequests("Study/List", 3));
  releaseHeld();
  settle();
  ASSERT_EQ(home->tagsArray().size(), 2u);
  EXPECT_EQ(listRequests(), std::vector<std::string>{"0"});
  const auto shown = home->listAt(0);
  ASSERT_TRUE(shown);
  home->setTagsArray({});
  EXPECT_EQ(home->listAt(0), shown);
  EXPECT_EQ(home->tagsArray().size(), 2u);
}

// The 100,000 categories of a hostile server cost what the titles near the screen do, in the
// materials' and the videos' homes alike: only those titles are made, and one list, the shown
// page's. Moving the bar makes the titles it brings, each in its place, and lets go of those it
// leaves; a far title tapped opens its page.
TEST_F(StudyCategoryHomeTest, AHundredThousandCategoriesMakeOnlyTheTitlesNearTheScreen) {
  answer("Study/DataList", ok(base::Value::array()));
  answer("Study/List", ok(rows(0, 1, category)));
  server.setHostile(api("Study/List"), testing_support::Hostility::HugeList);
  const auto configure = [](VQStudyHomeProperties& home) { home.model.ca = "Study/List"; };
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<VQStudyCategoryHomeViewController>()>>> homes = {
      {"materials",
       [&] { return open<VQStudyDataHomeViewController>(VQStudyDataHomeViewController::kStoryboard,
                                                        VQStudyDataHomeViewController::kIdentifier, configure); }},
      {"videos",
       [&] { return open<VQStudyVideoHomeViewController>(VQStudyVideoHomeViewController::kStoryboard,
                                                         VQStudyVideoHomeViewController::kIdentifier, configure); }},
  };
  for (const auto& [what, openHome] : homes) {
    server.clearRequests();
    auto home = openHome();
    ASSERT_TRUE(home) << what;
    ASSERT_EQ(home->tagsArray().size(), testing_support::kHugeListLength) << what;
    auto& bar = *home->tagsScrollView();
    const double barWidth = bar.bounds().width();
    const auto bound = static_cast<size_t>(2 * barWidth / VQStudyCategoryHomeViewController::kTitleGap);
    EXPECT_LE(home->madeTitleCount(), bound) << what;
    EXPECT_EQ(home->madeListCount(), 1u) << what;
    EXPECT_EQ(listRequests().size(), 1u) << what;
    ASSERT_TRUE(home->titleLabel(0)) << what;
    EXPECT_TRUE(testing::Driver::isVisible(*home->titleLabel(0))) << what;
    EXPECT_LT(testing::Driver::dump(*home->view()).size(), 100000u) << what;

    driver.drag(bar, -40 * barWidth, 0);
    settle();
    EXPECT_FALSE(home->titleLabel(0)) << what << ": a title far behind is let go";
    EXPECT_LE(home->madeTitleCount(), bound) << what;
    // A title now in the middle of the bar, made where the layout puts it.
    std::shared_ptr<VQStudyVideoTitleLabel> middle;
    for (size_t i = 0; i < home->tagsArray().size() && !middle; ++i) {
      auto label = home->titleLabel(i);
      if (label && label->frame().x() > bar.contentOffset().x + barWidth / 3) middle = label;
    }
    ASSERT_TRUE(middle) << what;
    const auto far = static_cast<size_t>(middle->tag());
    EXPECT_GT(far, 100u) << what;
    EXPECT_TRUE(testing::Driver::isVisible(*middle)) << what;
    EXPECT_EQ(middle->scale(), 0) << what;

    ASSERT_TRUE(driver.tap(middle)) << what;
    settle();
    EXPECT_EQ(home->listsScrollView()->contentOffset().x, far * home->listsScrollView()->bounds().width()) << what;
    ASSERT_TRUE(home->listAt(far)) << what;
    EXPECT_EQ(home->listAt(far)->index, static_cast<long>(far)) << what;
    EXPECT_EQ(home->madeListCount(), 2u) << what;
    EXPECT_EQ(listRequests().size(), 2u) << what;
    ASSERT_TRUE(home->titleLabel(far)) << what;
    EXPECT_EQ(home->titleLabel(far)->scale(), 1) << what;
    EXPECT_NEAR(home->titleLabel(far)->center().x - bar.contentOffset().x, barWidth / 2, 1) << what;
  }
}

class StudyListTest : public StudyCategoryHomeTest {};

TEST_F(StudyListTest, AFullPageAdvancesAndAShortOneEndsTheList) {
  std::atomic<int> served{0};
  server.on(api("Study/DataList"), [&served](const testing_support::RecordedRequest& r) {
    ++served;
    const int page = std::stoi(r.formValue("page_index"));
    return testing_support::Reply::json(ok(page == 1 ? rows(0, 20, materialRow) : base::Value::array()));
  });
  auto home = openHome(1);
  auto list = std::dynamic_pointer_cast<VQStudyDataListViewController>(home->listAt(0));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->rowCount(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(list->rowCount(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  const auto requests = server.requestsTo(api("Study/DataList"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].formValue("page_index"), "2");
  EXPECT_EQ(requests[1].formValue("page_size"), "20");
  EXPECT_EQ(requests[1].formValue("type_id"), "0");
  EXPECT_EQ(requests[1].formValue("token"), "tok");

  // A refresh starts over at the first page.
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
  settle();
  EXPECT_EQ(server.requestsTo(api("Study/DataList")).back().formValue("page_index"), "1");
  EXPECT_EQ(list->rowCount(), 20u);
}

// A first page lost to the network leaves the failed-to-load placeholder over the still refreshing
// header; the placeholder's tap asks again, and that answer ends the refreshing.
TEST_F(StudyListTest, AFailedFirstPageKeepsRefreshingUnderItsPlaceholderUntilTheRetryIsAnswered) {
  std::atomic<int> served{0};
  server.on(api("Study/DataList"), [&served](const testing_support::RecordedRequest&) {
    if (served++ == 0) {
      auto cut = testing_support::Reply::json({{"code", 200}});
      cut.closeConnection = true;
      return cut;
    }
    return testing_support::Reply::json(ok(rows(0, 3, materialRow)));
  });
  auto home = openHome(1);
  auto list = std::dynamic_pointer_cast<VQStudyDataListViewController>(home->listAt(0));
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->emptyDataView());
  EXPECT_EQ(list->rowCount(), 0u);
  EXPECT_TRUE(list->refreshHeader()->isRefreshing());
  EXPECT_FALSE(list->refreshFooter()->isRefreshing());
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  ASSERT_TRUE(driver.tap(list->emptyDataView()));
  settle();
  EXPECT_EQ(list->rowCount(), 3u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
  EXPECT_FALSE(list->refreshHeader()->isRefreshing());
}

TEST_F(StudyListTest, StudyTimeIsShownInDaysHoursAndMinutes) {
  struct Case {
    long minutes;
    const char* text;
  };
  for (const Case& c : {Case{0, "0分钟"}, Case{1, "1分钟"}, Case{59, "59分钟"}, Case{60, "1小时 0分钟"},
                        Case{61, "1小时 1分钟"}, Case{1439, "23小时 59分钟"}, Case{1440, "1天 0分钟"},
                        Case{1500, "1天 1小时 0分钟"}, Case{-1, ""}}) {
    EXPECT_EQ(VQStudyDataListTableViewCell::getStudyTimeWithMinute(c.minutes), c.text) << c.minutes;
  }
  EXPECT_EQ(VQStudyDataListTableViewCell::minutesOf("59.2"), 60);
  EXPECT_EQ(VQStudyDataListTableViewCell::minutesOf(""), 0);
  EXPECT_EQ(VQStudyDataListTableViewCell::minutesOf("1e300"), std::numeric_limits<int>::max());
  // A negative time is no time at all: the text is empty, not "0分钟".
  EXPECT_EQ(VQStudyDataListTableViewCell::minutesOf("-5"), -5);
  EXPECT_EQ(VQStudyDataListTableViewCell::minutesOf("-1e300"), std::numeric_limits<int>::min());
  EXPECT_EQ(VQStudyDataListTableViewCell::minutesOf("-0.5"), 0);
}

// What a row says of the reply's "study_time": rounded up to whole minutes, "0分钟" without one,
// and nothing after the label for a negative time.
TEST_F(StudyListTest, ARowShowsTheStudyTimeOfItsReply) {
  base::Value data = rows(0, 3, materialRow);
  data[0]["study_time"] = 59.2;
  data[1].erase("study_time");
  data[2]["study_time"] = "-5";
  answer("Study/DataList", ok(data));
  auto home = openHome(1);
  auto list = home->listAt(0);
  ASSERT_TRUE(list);
  const char* expected[] = {"学习时间：1小时 0分钟", "学习时间：0分钟", "学习时间："};
  for (size_t row = 0; row < 3; ++row) {
    auto cell = std::dynamic_pointer_cast<VQStudyDataListTableViewCell>(driver.showRow(*list->tableView(), {0, row}));
    ASSERT_TRUE(cell) << row;
    EXPECT_EQ(cell->studyTimeLabel->text(), expected[row]) << row;
  }
}

// A minute read on a material comes back into its row when the page closes: added to the whole
// minutes the row had ("58.5" is 58), and only to the row of that material.
TEST_F(StudyListTest, ReadMinutesAreAddedToTheRowTheyBelongTo) {
  server.reply(api("Study/DataPage"), testing_support::Reply::text("<html><body>材料</body></html>", "text/html"));
  answer("Study/ReadTime", {{"code", 200}, {"msg", ""}});
  base::Value data = rows(0, 3, materialRow);
  data[1]["study_time"] = "58.5";
  data[2]["study_time"] = "-5";
  answer("Study/DataList", ok(data));
  auto home = openHome(1);
  auto list = std::dynamic_pointer_cast<VQStudyDataListViewController>(home->listAt(0));
  ASSERT_TRUE(list);
  EXPECT_TRUE(driver.hasText("学习时间：59分钟"));  // the row shows the minutes rounded up

  // Reads a minute on the material of the row and leaves by the back button. The page counts from
  // when it has loaded (a reply may still be on its way meanwhile).
  auto readAMinute = [&](size_t row, const std::function<void()>& meanwhile) {
    ASSERT_TRUE(driver.tapRow(*list->tableView(), {0, row}));
    ASSERT_TRUE(testing::Driver::stopMoving());
    auto page = std::dynamic_pointer_cast<VQStudyDataDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(testing::Driver::waitUntil([&] { return page->customTimer()->isRunning(); }));
    testing::Driver::advance(60);
    if (meanwhile) meanwhile();
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
    settle();
    ASSERT_NE(navigation->topViewController(), page);
  };
  readAMinute(1, {});
  EXPECT_EQ(list->listArray()[1].studyTime, "59");
  EXPECT_TRUE(driver.hasText("学习时间：59分钟"));
  EXPECT_FALSE(driver.hasText("学习时间：1小时 0分钟"));
  // A time the server sent below zero takes the minute as it is.
  readAMinute(2, {});
  EXPECT_EQ(list->listArray()[2].studyTime, "-4");

  // A pull answered while the page is open: the list starts over with other materials in that
  // place, and the minutes belong to none of them.
  base::Value other = rows(5, 3, materialRow);
  other[1]["study_time"] = "7";
  hold("Study/DataList", ok(other));
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
  ASSERT_TRUE(testing::Driver::stopMoving());
  readAMinute(1, [&] {
    releaseHeld();
    settle();
  });
  ASSERT_EQ(list->listArray()[1].dataID, "m6");
  EXPECT_EQ(list->listArray()[1].studyTime, "7");
  EXPECT_EQ(requestCount("Study/ReadTime"), 3u);
}

}  // namespace
