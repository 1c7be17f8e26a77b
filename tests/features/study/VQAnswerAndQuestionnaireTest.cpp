#include <gtest/gtest.h>

#include <cmath>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQFont.h"
#include "features/study/VQAnswerDetailViewController.h"
#include "features/study/VQAnswerViewController.h"
#include "features/study/VQQuestionnaireDetailViewController.h"
#include "features/study/VQQuestionnaireTableViewCell.h"
#include "features/study/VQQuestionnaireViewController.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "tests/features/study/StudyHarness.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ErrorOverlay.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using testing_support::Reply;

namespace {

class AnswerTest : public StudyHarness {
 protected:
  AnswerTest() {
    server.reply(api("paper/webQuestionCreate"), Reply::text("<html><title>答题</title></html>", "text/html"));
    answer("paper/myQuizCreate", {{"code", 200}, {"data", {{"paperid", "q 7"}}}});
  }
  std::shared_ptr<VQAnswerDetailViewController> openQuiz(const std::string& aID) {
    show(std::make_shared<ui::ViewController>());
    auto quiz = ui::Storyboard::instantiateAs<VQAnswerDetailViewController>(VQAnswerDetailViewController::kStoryboard,
                                                                            VQAnswerDetailViewController::kIdentifier);
    quiz->aID = aID;
    return push(quiz);
  }
};

TEST_F(AnswerTest, TheStartButtonFollowsTodaysQuizzesAndTheLimit) {
  struct Case {
    base::Value num, limit;
    bool enabled;
  };
  for (const Case& c : {Case{"2", "3", true}, Case{3, 3, false}, Case{nullptr, nullptr, false}}) {
    base::Value data{{"total", "40"}, {"percent", "85%"}};
    if (!c.num.is_null()) data["quiz_num"] = c.num;
    if (!c.limit.is_null()) data["quiz_limit"] = c.limit;
    answer("paper/myQuiz", {{"code", 200}, {"data", data}});
    auto screen = open<VQAnswerViewController>(VQAnswerViewController::kStoryboard, VQAnswerViewController::kIdentifier);
    EXPECT_EQ(screen->answerButton()->isEnabled(), c.enabled) << c.num.dump();
    EXPECT_TRUE(driver.hasText("85"));
  }
  EXPECT_EQ(VQAnswerViewController::accuracyText("85%"), "85");
  EXPECT_EQ(VQAnswerViewController::accuracyText("85"), "85");
  EXPECT_EQ(VQAnswerViewController::accuracyText("85%%"), "85%");
}

TEST_F(AnswerTest, AnOlderStatisticsAnswerArrivingLastDoesNotBringBackTheOlderFigures) {
  const auto figures = [](const char* total, const char* percent, int today) {
    return ok({{"total", total}, {"percent", percent}, {"quiz_num", today}, {"quiz_limit", 3}});
  };
  answer("paper/myQuiz", figures("10", "50%", 0));
  answer("paper/myPracticeList", ok(base::Value::array()));
  auto screen = open<VQAnswerViewController>(VQAnswerViewController::kStoryboard, VQAnswerViewController::kIdentifier);
  ASSERT_TRUE(screen);
  // The next switch back to the statistics is answered late; the one after it at once.
  holdFirst("paper/myQuiz", figures("11", "60%", 3), figures("12", "70%", 1));
  for (size_t round = 0; round < 2; ++round) {
    ASSERT_TRUE(driver.tap("练习题"));
    ASSERT_TRUE(driver.tap("每日一测"));
    ASSERT_TRUE(waitForRequests("paper/myQuiz", 2 + round));
  }
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return screen->totleLabel()->text() == "12"; }));

  releaseHeld();  // the older answer arrives last
  settle();
  EXPECT_EQ(screen->totleLabel()->text(), "12");
  EXPECT_EQ(screen->accuracyLabel()->text(), "70");
  EXPECT_TRUE(screen->answerButton()->isEnabled());
  EXPECT_TRUE(driver.hasText("12"));
  EXPECT_FALSE(driver.hasText("11"));
}

TEST_F(AnswerTest, TodaysQuizIsCreatedThenLoadedAndAsksBeforeLeavingUntilFinished) {
  auto quiz = openQuiz("");
  const auto pages = server.requestsTo(api("paper/webQuestionCreate"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].queryValue("id"), "q 7");
  EXPECT_EQ(pages[0].target.find("q 7"), std::string::npos);

  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  settle();
  ASSERT_TRUE(driver.currentAlert());
  EXPECT_EQ(driver.currentAlert()->title, "答题尚未完成，此时退出无积分奖励");
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_EQ(navigation->topViewController(), quiz);

  ASSERT_TRUE(quiz->webView()->deliverBridgeMessage("finished", base::Value{{"score", 90}}));
  EXPECT_TRUE(quiz->isFinished());
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  settle();
  EXPECT_FALSE(driver.currentAlert());
  EXPECT_NE(navigation->topViewController(), quiz);
}

// A paper that was not made loads no page and says why: the server's "msg" for a refusal, a text of
// its own for a success that names no paper. Leaving today's quiz still asks.
TEST_F(AnswerTest, APaperNotMadeLoadsNoPageAndSaysWhy) {
  struct Case {
    base::Value reply;
    const char* message;
  };
  const Case cases[] = {
      {{{"code", 500}, {"msg", "今日次数已用完"}}, "今日次数已用完"},
      {{{"code", 200}, {"msg", "ok"}, {"data", base::Value::object()}}, "试卷生成失败"},
  };
  for (const Case& c : cases) {
    answer("paper/myQuizCreate", c.reply);
    server.clearRequests();
    openQuiz("");
    EXPECT_EQ(requestCount("paper/myQuizCreate"), 1u) << c.message;
    EXPECT_EQ(requestCount("paper/webQuestionCreate"), 0u) << c.message;
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.message);
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
    settle();
    ASSERT_TRUE(driver.currentAlert()) << c.message;
    ASSERT_TRUE(driver.answerAlert("退出"));
    settle();
  }
}

TEST_F(AnswerTest, APracticePaperLeavesWithoutAsking) {
  auto quiz = openQuiz("p1");
  EXPECT_EQ(requestCount("paper/myQuizCreate"), 0u);
  EXPECT_EQ(server.requestsTo(api("paper/webQuestionCreate")).at(0).queryValue("id"), "p1");
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  settle();
  EXPECT_FALSE(driver.currentAlert());
  EXPECT_NE(navigation->topViewController(), quiz);
}

base::Value paper(int n) { return {{"id", "p" + std::to_string(n)}, {"title", "练习卷" + std::to_string(n)}}; }

class PracticeTest : public AnswerTest {
 protected:
  PracticeTest() {
    answer("paper/myQuiz", ok({{"total", "40"}, {"percent", "85%"}, {"quiz_num", 0}, {"quiz_limit", 3}}));
  }
  std::shared_ptr<VQAnswerViewController> openAnswering() {
    return open<VQAnswerViewController>(VQAnswerViewController::kStoryboard, VQAnswerViewController::kIdentifier);
  }
  // The practice tab as a person chooses it.
  void choosePractice() {
    ASSERT_TRUE(driver.tap("练习题"));
    settle();
  }
  // The titles of the rows on screen, top to bottom.
  std::vector<std::string> shownTitles(ui::TableView& table) {
    std::vector<std::string> titles;
    for (const ui::IndexPath& path : table.indexPathsForVisibleRows()) {
      auto cell = table.cellForRowAtIndexPath(path);
      if (cell && testing::Driver::isVisible(cell->textLabel())) titles.push_back(cell->textLabel().text());
    }
    return titles;
  }
};

// The practice papers come 20 a page: the rows show their titles in the server's order, a title too
// long for one line makes its row taller, the footer asks for the next page until a short one, and a
// tap on a row opens that paper on the quiz page titled by the tab.
TEST_F(PracticeTest, ThePapersAreListedPageByPageAndATapOpensThePaper) {
  const std::string longTitle = "关于学习贯彻党的基本理论基本路线基本方略的练习卷，共计五十道单项选择题与判断题";
  server.on(api("paper/myPracticeList"), [longTitle](const testing_support::RecordedRequest& r) {
    base::Value page = r.formValue("page_index") == "1" ? rows(0, 20, paper) : rows(20, 3, paper);
    if (r.formValue("page_index") == "1") page[1]["title"] = longTitle;
    return Reply::json(ok(page));
  });
  auto screen = openAnswering();
  EXPECT_TRUE(driver.hasText("累计答题数"));
  EXPECT_EQ(requestCount("paper/myPracticeList"), 0u) << "the papers load on the first visit of their tab";

  choosePractice();
  ASSERT_EQ(requestCount("paper/myPracticeList"), 1u);
  const auto first = server.requestsTo(api("paper/myPracticeList"))[0];
  EXPECT_EQ(first.formValue("token"), "tok");
  EXPECT_EQ(first.formValue("page_index"), "1");
  EXPECT_EQ(first.formValue("page_size"), "20");
  EXPECT_FALSE(driver.hasText("累计答题数")) << "the statistics give way to the list";
  ui::TableView& table = *screen->tableView();
  const auto shown = shownTitles(table);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "练习卷0");
  EXPECT_EQ(shown[1], longTitle);
  EXPECT_EQ(shown[2], "练习卷2");

  // One line is 60 points high; the long title wraps and its row grows by its text.
  gfx::TextLayoutOptions options;
  options.maxWidth = ui::Screen::main().bounds().width() - 30;
  const double textHeight = std::ceil(gfx::TextMetrics::boundingSize(longTitle, VQFont::describeFont(), options).height);
  ASSERT_GT(textHeight + 40, 60) << "the title fits one line";
  EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 60);
  EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 1}).height(), textHeight + 40);
  auto wrapped = table.cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(wrapped);
  EXPECT_GE(wrapped->textLabel().frame().height() + 0.5, textHeight) << "the long title is cut";

  ASSERT_TRUE(driver.scrollToFooter(table));
  settle();
  const auto pages = server.requestsTo(api("paper/myPracticeList"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].formValue("page_index"), "2");
  ASSERT_EQ(table.numberOfRowsInSection(0), 23u);
  EXPECT_EQ(ui::RefreshFooter::installedIn(table)->state(), ui::RefreshState::NoMoreData);

  ASSERT_TRUE(driver.tapRow(table, {0, 21}));
  settle();
  auto quiz = std::dynamic_pointer_cast<VQAnswerDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(quiz);
  EXPECT_EQ(quiz->title(), "练习题");
  EXPECT_EQ(requestCount("paper/myQuizCreate"), 0u) << "a practice paper is not made anew";
  const auto loaded = server.requestsTo(api("paper/webQuestionCreate"));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].queryValue("id"), "p21");
}

// An empty practice list: the no-result picture and "您查找的内容不存在" fill the table. The list
// is not asked again on the next visit of the tab, only by a pull, and rows then take the view's place.
TEST_F(PracticeTest, AnEmptyListShowsTheNoResultViewUntilAPullBringsPapers) {
  answer("paper/myPracticeList", ok(base::Value::array()));
  auto screen = openAnswering();
  choosePractice();
  ui::TableView& table = *screen->tableView();
  auto words = driver.findByText("您查找的内容不存在");
  ASSERT_TRUE(words);
  EXPECT_TRUE(testing::Driver::isVisible(*words));
  auto picture = driver.findByPicture("information_search_icon_无结果");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(testing::Driver::isVisible(*picture));
  EXPECT_DOUBLE_EQ(table.rectForFooterInSection(0).height(), table.bounds().height());
  // The picture stands over the words, both in the middle of the table.
  const gfx::Rect pictureFrame = picture->convertRect(picture->bounds(), &table);
  const gfx::Rect wordsFrame = words->convertRect(words->bounds(), &table);
  EXPECT_NEAR(pictureFrame.midX(), table.bounds().width() / 2, 1);
  EXPECT_LE(pictureFrame.maxY(), wordsFrame.minY() + 0.5);

  ASSERT_TRUE(driver.tap("每日一测"));
  settle();
  ASSERT_TRUE(driver.tap("练习题"));
  settle();
  EXPECT_EQ(requestCount("paper/myPracticeList"), 1u);
  EXPECT_TRUE(driver.hasText("您查找的内容不存在"));

  answer("paper/myPracticeList", ok(rows(0, 2, paper)));
  ASSERT_TRUE(driver.pullToRefresh(table));
  settle();
  EXPECT_EQ(requestCount("paper/myPracticeList"), 2u);
  EXPECT_EQ(shownTitles(table), (std::vector<std::string>{"练习卷0", "练习卷1"}));
  EXPECT_FALSE(driver.hasText("您查找的内容不存在"));
  EXPECT_DOUBLE_EQ(table.rectForFooterInSection(0).height(), 0);
}

// A first page refused or lost says so and leaves the list empty and unmarked: the next visit of the
// tab asks for it again, and its papers are then listed.
TEST_F(PracticeTest, AFirstPageNotHadIsAskedAgainOnTheNextVisit) {
  struct Case {
    const char* name;
    Reply reply;
    std::string said;
  };
  const Case cases[] = {
      {"refused", Reply::json({{"code", 500}, {"msg", "题库维护中"}}), "题库维护中"},
      {"a server failure", Reply::text("down", "text/plain", 500), "500服务器内部错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.reply(api("paper/myPracticeList"), c.reply);
    auto screen = openAnswering();
    choosePractice();
    ASSERT_EQ(requestCount("paper/myPracticeList"), 1u);
    EXPECT_NE(error_overlay::drawn().find(c.said), std::string::npos) << error_overlay::drawn();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0u);
    EXPECT_FALSE(driver.hasText("您查找的内容不存在"));

    answer("paper/myPracticeList", ok(rows(0, 3, paper)));
    ASSERT_TRUE(driver.tap("每日一测"));
    settle();
    ASSERT_TRUE(driver.tap("练习题"));
    settle();
    EXPECT_EQ(requestCount("paper/myPracticeList"), 2u);
    EXPECT_EQ(shownTitles(*screen->tableView()), (std::vector<std::string>{"练习卷0", "练习卷1", "练习卷2"}));
  }
}

// Back to the statistics and again to the practice tab while its first page is on its way: nothing
// more is asked, and the page's papers are listed once.
TEST_F(PracticeTest, ChoosingThePracticeTabAgainWhileItsFirstPageLoadsSendsNothingMore) {
  hold("paper/myPracticeList", ok(rows(0, 3, paper)));
  auto screen = openAnswering();
  ASSERT_TRUE(driver.tap("练习题"));
  ASSERT_TRUE(waitForRequests("paper/myPracticeList", 1));
  ASSERT_TRUE(driver.tap("每日一测"));
  ASSERT_TRUE(driver.tap("练习题"));
  ASSERT_TRUE(driver.tap("练习题"));  // the tab on show: a tap on it does nothing
  testing::Driver::pump();
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("paper/myPracticeList"), 1u);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3u);
  EXPECT_EQ(shownTitles(*screen->tableView()), (std::vector<std::string>{"练习卷0", "练习卷1", "练习卷2"}));
}

base::Value survey(int n) {
  return {{"id", "s" + std::to_string(n)}, {"title", "问卷" + std::to_string(n)}, {"unit", "单位"},
          {"isjoined", "0"}, {"joinnum", "3"}, {"day_remain", 5}};
}

class QuestionnaireTest : public StudyHarness {
 protected:
  QuestionnaireTest() {
    server.reply(api("paper/webSurveyCreate"), Reply::text("<html><title> 问卷一 </title></html>", "text/html"));
  }
  std::shared_ptr<VQQuestionnaireViewController> openList() {
    return open<VQQuestionnaireViewController>(VQQuestionnaireViewController::kStoryboard,
                                              VQQuestionnaireViewController::kIdentifier);
  }
};

TEST_F(QuestionnaireTest, AnEmptyPageEndsTheListWithoutAskingAgain) {
  server.on(api("paper/mySurveyList"), [](const testing_support::RecordedRequest& r) {
    return Reply::json(ok(r.formValue("page_index") == "1" ? rows(0, 5, survey) : base::Value::array()));
  });
  auto list = openList();
  EXPECT_EQ(list->listArray().size(), 5u);
  EXPECT_NE(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(list->listArray().size(), 5u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  // Past the end, dragging to the footer asks for nothing.
  EXPECT_FALSE(driver.scrollToFooter(*list->tableView()));
  EXPECT_FALSE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(requestCount("paper/mySurveyList"), 2u);
}

// Each "finished" the page sends counts one participant more, also while another screen covers the
// page; a page that is gone sends none. The row shows the number of participants alone.
TEST_F(QuestionnaireTest, EachFinishedCountsAParticipantAndNoneAfterThePageLeft) {
  answer("paper/mySurveyList", ok(rows(0, 1, survey)));
  auto list = openList();
  const auto participants = [&] {
    auto cell = std::dynamic_pointer_cast<VQQuestionnaireTableViewCell>(driver.showRow(*list->tableView(), {0, 0}));
    return cell ? cell->personLabel->text() : std::string("?");
  };
  EXPECT_EQ(participants(), "3");
  EXPECT_FALSE(driver.hasText("3人参与"));
  ASSERT_TRUE(driver.tap("问卷0"));
  settle();
  auto page = std::dynamic_pointer_cast<VQQuestionnaireDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "问卷一");
  const auto requests = server.requestsTo(api("paper/webSurveyCreate"));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("id"), "s0");

  std::vector<std::string> log;
  ui::WebView::setLogSink([&log](const std::string& line) { log.push_back(line); });
  auto web = page->webView();
  EXPECT_TRUE(web->deliverBridgeMessage("finished"));
  EXPECT_EQ(list->listArray()[0].numberOfPerson, 4);
  EXPECT_TRUE(list->listArray()[0].isJoin);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("finished"), std::string::npos);
  EXPECT_EQ(log[0].find("tok"), std::string::npos) << log[0];

  // Covered by a screen pushed over it, the page still counts its "finished".
  push(std::make_shared<ui::ViewController>());
  settle();
  EXPECT_TRUE(web->deliverBridgeMessage("finished"));
  EXPECT_EQ(list->listArray()[0].numberOfPerson, 5);
  navigation->popToViewController(list.get(), false);
  settle();
  EXPECT_EQ(participants(), "5");

  std::weak_ptr<VQQuestionnaireDetailViewController> gone = page;
  page.reset();
  ASSERT_TRUE(gone.expired());
  web->deliverBridgeMessage("finished");
  EXPECT_EQ(list->listArray()[0].numberOfPerson, 5);
}

// The row tapped counts the user in only while it is still listed: after a refresh the new rows
// are the server's, and a "finished" changes none of them; the attendance is recorded all the same.
TEST_F(QuestionnaireTest, AFinishedAfterARefreshChangesNoRowOfTheNewList) {
  answer("paper/mySurveyList", ok(rows(0, 2, survey)));
  auto list = openList();
  ASSERT_TRUE(driver.tap("问卷0"));
  settle();
  auto page = std::dynamic_pointer_cast<VQQuestionnaireDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(page);

  list->refreshHeader()->beginRefreshing();
  settle();
  ASSERT_EQ(requestCount("paper/mySurveyList"), 2u);
  ASSERT_EQ(list->listArray().size(), 2u);
  const auto attended = [] {
    return services::Analytics::shared().events("Statistics_Interaction_QuestionNaireView_AttendOperation").size();
  };
  const auto before = attended();
  EXPECT_TRUE(page->webView()->deliverBridgeMessage("finished"));
  for (const auto& row : list->listArray()) {
    EXPECT_EQ(row.numberOfPerson, 3);
    EXPECT_FALSE(row.isJoin);
  }
  EXPECT_EQ(attended(), before + 1);
}

TEST_F(QuestionnaireTest, RowsShowDaysLeftAndTheJoinedFlag) {
  EXPECT_EQ(VQQuestionnaireTableViewCell::daysLeftText(0), "已结束");
  EXPECT_EQ(VQQuestionnaireTableViewCell::daysLeftText(-3), "已结束");
  EXPECT_EQ(VQQuestionnaireTableViewCell::daysLeftText(1), "还有1天结束");
  for (const base::Value& joined : {base::Value("1"), base::Value(true)}) {
    const auto model = base::modelFromDictionary<VQQuestionnaireCellModel>({{"isjoined", joined}});
    EXPECT_TRUE(model->isJoin) << joined.dump();
  }
  for (const base::Value& notJoined : {base::Value("0"), base::Value(false)}) {
    const auto model = base::modelFromDictionary<VQQuestionnaireCellModel>({{"isjoined", notJoined}});
    EXPECT_FALSE(model->isJoin) << notJoined.dump();
  }
}

// The corner ribbon says in white along its band whether the user took part: red "已参加" or grey
// "未参加". A ribbon without its text is the band's colour all along its middle.
TEST_F(QuestionnaireTest, TheCornerRibbonCarriesItsWords) {
  struct Case {
    bool joined;
    gfx::Color band;
  } cases[] = {{true, gfx::Color::rgb255(231, 30, 30)}, {false, gfx::Color::rgb255(153, 153, 153)}};
  for (const Case& c : cases) {
    auto cell = std::make_shared<VQQuestionnaireTableViewCell>();
    VQQuestionnaireCellModel model;
    model.title = "问卷";
    model.name = "演示党校";
    model.isJoin = c.joined;
    cell->configureCellWithModel(model);
    cell->setFrame({0, 0, 375, VQQuestionnaireTableViewCell::cellHeightWith(model)});
    cell->layoutIfNeeded();
    const auto image = drawn::picture(*cell);
    const gfx::Rect flag = cell->flagView->convertRect(cell->flagView->bounds(), cell.get());
    // The band's middle: the points of the 40-point picture whose x − y lies between 17 and 26.
    size_t band = 0, words = 0;
    const auto bandColour = drawn::near(c.band, 40);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (x - y < 34 || x - y > 52) continue;
        const gfx::Pixel p = image->pixelAt(int(flag.minX() * drawn::kScale) + x, int(flag.minY() * drawn::kScale) + y);
        band += bandColour(p) ? 1 : 0;
        words += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
      }
    }
    EXPECT_GT(band, 200u) << c.joined;
    EXPECT_GT(words, 60u) << c.joined << ": the band shows no words";
  }
}

}  // namespace

// A participant count at the largest number the row holds stays there on "finished", no overflow.
TEST_F(QuestionnaireTest, AParticipantCountAtTheLargestNumberStaysThereOnFinished) {
  constexpr int64_t largest = 9223372036854775807;  // the largest 64-bit count
  base::Value row = survey(0);
  row["joinnum"] = std::to_string(largest);
  answer("paper/mySurveyList", ok(base::Value::array({row})));
  auto list = openList();
  ASSERT_EQ(list->listArray().size(), 1u);
  ASSERT_EQ(list->listArray()[0].numberOfPerson, largest);
  ASSERT_TRUE(driver.tap("问卷0"));
  settle();
  auto page = std::dynamic_pointer_cast<VQQuestionnaireDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->webView()->deliverBridgeMessage("finished"));
  EXPECT_EQ(list->listArray()[0].numberOfPerson, largest);
  EXPECT_TRUE(list->listArray()[0].isJoin);
  navigation->popToViewController(list.get(), false);
  settle();
  auto cell = std::dynamic_pointer_cast<VQQuestionnaireTableViewCell>(driver.showRow(*list->tableView(), {0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->personLabel->text(), std::to_string(largest));
}
