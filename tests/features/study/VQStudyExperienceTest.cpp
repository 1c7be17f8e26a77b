/*
 * Tests for the experience list and the write page. Each test gives the harness's server its
 * answers (fixed with `answer`, computed per request with `server.on`, or held until
 * `releaseHeld`), opens a screen through a fixture helper, then drives it with taps, drags and
 * scrolls. After `settle()` it checks the requests sent, the list's model fields, the frames laid
 * out and the pixels drawn. The list tests cover paging by `last_id`, folding long text, the
 * title's pull-down menu and the failed-to-load placeholder; the write tests cover publishing and
 * closing the keyboard.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/store/VQUserDefaultsKeys.h"
#include "core/ui/VQProgressHUD.h"
#include "features/study/VQStudyCheckExperienceListViewController.h"
#include "features/study/VQStudyWriteExperienceViewController.h"
#include "input/VQRichTextLabel.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "tests/features/study/StudyHarness.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ErrorOverlay.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

// One experience row numbered n. Its id is 100 - n, so rows 0..19 carry ids "100" down to "81",
// and the id of the last row with one is what the next page asks from. The other fields are fixed
// except the author's name and the content, which carry n so rows can be told apart on screen.
base::Value experience(int n) {
  return {{"id", std::to_string(100 - n)}, {"uid", "u"}, {"name", "作者" + std::to_string(n)}, {"favicon", ""},
          {"time", "2026-01-05"}, {"content", "体会" + std::to_string(n)}, {"special", "1"},
          {"re_cmt", {{"name", ""}, {"comment", ""}}}};
}

// Opens the experience list for material "m1", alone in its navigation, for each list test.
class StudyExperienceTest : public StudyHarness {
 protected:
  std::shared_ptr<VQStudyCheckExperienceListViewController> openList() {
    return open<VQStudyCheckExperienceListViewController>(
        VQStudyCheckExperienceListViewController::kStoryboard, VQStudyCheckExperienceListViewController::kIdentifier,
        [](VQStudyCheckExperienceListViewController& list) { list.mid = "m1"; });
  }
};

// Only the first request (last_id "0") gets 20 rows; any later one gets an empty array. The footer
// must then go to NoMoreData, and the 20 rows stay without a 21st.
TEST_F(StudyExperienceTest, PagesFollowTheLastIdAndAnEmptyPageEndsTheList) {
  server.on(api("Study/AllFeelings"), [](const testing_support::RecordedRequest& r) {
    return testing_support::Reply::json(ok(r.formValue("last_id") == "0" ? rows(0, 20, experience) : base::Value::array()));
  });
  auto list = openList();
  EXPECT_EQ(list->dataArray().size(), 20u);
  // 100 - 19: the id of row 19, the last of the first page.
  EXPECT_EQ(list->lastID(), "81");
  // Reaching the footer asks for the next page, so exactly two requests are expected.
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  const auto requests = server.requestsTo(api("Study/AllFeelings"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].formValue("last_id"), "81");
  EXPECT_EQ(requests[1].formValue("mid"), "m1");
  EXPECT_EQ(list->dataArray().size(), 20u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

// The last row of a full page came without an id: the next page follows the last row that has one,
// and the rows already there stay.
TEST_F(StudyExperienceTest, AFullPageWhoseLastRowHasNoIdFollowsTheLastRowThatHasOne) {
  server.on(api("Study/AllFeelings"), [](const testing_support::RecordedRequest& r) {
    // Row 19 loses its id, so the last row with one is row 18, whose id is 100 - 18 = "82". The
    // second page is rows 20..22, which brings the list to 23 rows.
    base::Value page = rows(0, 20, experience);
    page[19].erase("id");
    return testing_support::Reply::json(ok(r.formValue("last_id") == "0" ? page : rows(20, 3, experience)));
  });
  auto list = openList();
  ASSERT_EQ(list->dataArray().size(), 20u);
  // The last row is shown before the footer is tapped.
  driver.showRow(*list->tableView(), {0, 19});
  ASSERT_TRUE(driver.tap(list->refreshFooter()));
  settle();
  const auto requests = server.requestsTo(api("Study/AllFeelings"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].formValue("last_id"), "82");
  ASSERT_EQ(list->dataArray().size(), 23u);
  // Row 0 still heads the list and row 20 follows the first page: the new page was appended, not
  // swapped in.
  EXPECT_EQ(list->dataArray()[0].name, "作者0");
  EXPECT_EQ(list->dataArray()[20].name, "作者20");
}

// A row draws the text laid out when its page came; unfolding turns the fold button's arrow over.
TEST_F(StudyExperienceTest, ARowDrawsItsStoredLayoutAndTheFoldArrowTurns) {
  base::Value page = rows(0, 1, experience);
  // 1800 characters, far more than six rows, so the row starts folded with a fold button.
  page[0]["content"] = std::string(60 * 30, 'x');
  answer("Study/AllFeelings", ok(page));
  auto list = openList();
  auto row = [&] {
    return std::dynamic_pointer_cast<VQStudyCheckExperienceListCell>(driver.showRow(*list->tableView(), {0, 0}));
  };
  auto cell = row();
  ASSERT_TRUE(cell);
  // The layout object is kept and compared by identity after `reloadData`: an equal pointer means
  // the row drew its stored layout instead of measuring the text again.
  const auto layout = cell->contentLabel->textLayout();
  ASSERT_TRUE(layout);
  list->tableView()->reloadData();
  settle();
  cell = row();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->contentLabel->textLayout(), layout) << "the row measured its text again";

  EXPECT_TRUE(cell->showMoreButton->imageView().image()) << "the fold button has its arrow";
  // Folded, the arrow has no transform; once unfolded the title reads "收起" and the arrow is turned
  // half a circle.
  EXPECT_EQ(cell->showMoreButton->imageView().transform(), gfx::AffineTransform::identity());
  ASSERT_TRUE(driver.tap(cell->showMoreButton));
  settle();
  cell = row();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->showMoreButton->currentTitle(), "收起");
  EXPECT_EQ(cell->showMoreButton->imageView().transform(), gfx::AffineTransform::makeRotation(M_PI));
}

// The author's name, and the quoted name with its colon, are drawn in the names' blue (43, 136, 231);
// the quoted words in grey.
TEST_F(StudyExperienceTest, NamesAreDrawnInTheNamesColour) {
  base::Value page = rows(0, 1, experience);
  page[0]["name"] = "张三丰";
  page[0]["re_cmt"] = {{"name", "李四光"}, {"comment", "说得好说得好说得好"}};
  answer("Study/AllFeelings", ok(page));
  auto list = openList();
  auto cell = std::dynamic_pointer_cast<VQStudyCheckExperienceListCell>(driver.showRow(*list->tableView(), {0, 0}));
  ASSERT_TRUE(cell);
  cell->layoutIfNeeded();
  const auto picture = drawn::picture(*cell);
  // Tolerant colour matches: antialiased text gives pixels near, not equal to, each colour. The
  // second blue must not appear at all in either name.
  const auto blue = drawn::near(gfx::Color::rgb255(43, 136, 231), 40);
  const auto oldBlue = drawn::near(gfx::Color::rgb255(0x57, 0x6B, 0x95), 24);
  const auto grey = drawn::near(gfx::Color::rgb255(102, 102, 102), 40);
  const gfx::Rect name = cell->nameLabel->convertRect(cell->nameLabel->bounds(), cell.get());
  const gfx::Rect quote = cell->quoteLabel->convertRect(cell->quoteLabel->bounds(), cell.get());
  EXPECT_GT(drawn::count(*picture, name, blue), 20u);
  EXPECT_EQ(drawn::count(*picture, name, oldBlue), 0u);
  // The quote: its name (three characters and the colon) first, then the grey words.
  const double nameWidth = gfx::TextMetrics::width("李四光:", cell->quoteLabel->font());
  const gfx::Rect quotedName{quote.minX(), quote.minY(), nameWidth, quote.height()};
  const gfx::Rect quotedWords{quote.minX() + nameWidth, quote.minY(), quote.width() - nameWidth, quote.height()};
  EXPECT_GT(drawn::count(*picture, quotedName, blue), 20u);
  EXPECT_EQ(drawn::count(*picture, quotedName, oldBlue), 0u);
  EXPECT_GT(drawn::count(*picture, quotedWords, grey), 20u);
  EXPECT_EQ(drawn::count(*picture, quotedWords, blue), 0u);
}

// The name's line is as high as "名字" in the bold 15-point body font, whatever the user's font size,
// and the date's as a date in the 12-point font; the row is laid out and sized by them.
TEST_F(StudyExperienceTest, TheNameAndTheDateTakeTheHeightOfTheirFonts) {
  // Height of `text` measured at full screen width, rounded up, the same way a row's label heights
  // are expected to come out.
  const auto lineHeight = [](const std::string& text, const gfx::Font& font) {
    gfx::TextLayoutOptions options;
    options.maxWidth = ui::Screen::main().bounds().width();
    return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).height);
  };
  answer("Study/AllFeelings", ok(rows(0, 1, experience)));
  // The user's font-size setting is tried at 1.0 and 1.5. The name and date heights must come out
  // the same both times, since they use fixed 15- and 12-point fonts.
  for (const float scale : {1.0f, 1.5f}) {
    base::UserDefaults::standard().setFloat(scale, VQUserDefaultsKeys::kSystemFontSizeScale);
    auto list = openList();
    auto cell = std::dynamic_pointer_cast<VQStudyCheckExperienceListCell>(driver.showRow(*list->tableView(), {0, 0}));
    ASSERT_TRUE(cell) << scale;
    const double name = lineHeight("名字", gfx::Font::boldSystemFont(15));
    const double date = lineHeight("2016-05-05 21:00", gfx::Font::systemFont(12));
    const auto& model = list->dataArray()[0];
    EXPECT_EQ(model.nameLabelHeight, name) << scale;
    EXPECT_EQ(model.dateLabelHeight, date) << scale;
    EXPECT_EQ(cell->nameLabel->frame().height(), name) << scale;
    // Vertical layout: 18 above the name, 8 between the name and the date, 12 between the date and
    // the content, 18 below it, plus 1. So cellHeight = ceil(name + 18 + 8 + date + 12 +
    // contentLabelRealHeight + 18 + 1), and the table row must take exactly that height.
    EXPECT_EQ(cell->dateLabel->frame().y(), 18 + name + 8) << scale;
    EXPECT_EQ(cell->dateLabel->frame().height(), date) << scale;
    EXPECT_EQ(cell->contentLabel->frame().y(), 18 + name + 8 + date + 12) << scale;
    EXPECT_EQ(model.cellHeight, std::ceil(name + 18 + 8 + date + 12 + model.contentLabelRealHeight + 18 + 1)) << scale;
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 0}).height(), model.cellHeight) << scale;
  }
}

TEST_F(StudyExperienceTest, MineAsksItsOwnPathFromTheFirstPage) {
  // Different rows for the two paths, so the list shows which one answered ("作者5" comes only from
  // MyFeelings).
  answer("Study/AllFeelings", ok(rows(0, 3, experience)));
  answer("Study/MyFeelings", ok(rows(5, 1, experience)));
  auto list = openList();
  ASSERT_TRUE(list->pullDownMenu());
  ASSERT_TRUE(driver.tap(list->touchBtn()));  // the title opens the menu
  settle();
  ASSERT_TRUE(driver.tap("我的体会"));
  settle();
  const auto mine = server.requestsTo(api("Study/MyFeelings"));
  ASSERT_EQ(mine.size(), 1u);
  // Switching to "我的体会" starts again from the first page, with last_id "0" and not the id reached
  // on the other path.
  EXPECT_EQ(mine[0].formValue("last_id"), "0");
  ASSERT_EQ(list->dataArray().size(), 1u);
  EXPECT_EQ(list->dataArray()[0].name, "作者5");
  // The chosen entry becomes the title, trailing space included.
  EXPECT_EQ(list->touchBtn()->currentTitle(), "我的体会 ");
}

// A menu still opening closes when the list scrolls or the screen goes, its arrow back down; the
// title opens it again afterwards.
TEST_F(StudyExperienceTest, AMenuStillOpeningClosesOnAScrollOrWhenTheScreenGoes) {
  answer("Study/AllFeelings", ok(rows(0, 20, experience)));
  auto list = openList();
  auto menu = list->pullDownMenu();
  ASSERT_TRUE(menu);
  // An identity transform is the arrow pointing down, the menu's closed state.
  const auto down = ui::Transform3D::identity();
  for (const bool scroll : {true, false}) {
    SCOPED_TRACE(scroll ? "a scroll" : "the screen goes");
    // The tap only starts the opening animation (`isMoving`), so the scroll or push lands
    // mid-animation.
    ASSERT_TRUE(driver.tap(list->touchBtn()));  // the menu starts to open, its arrow turning up
    ASSERT_TRUE(menu->isMoving);
    ASSERT_FALSE(menu->isHidden());
    if (scroll) {
      driver.drag(*list->tableView(), 0, -80);
      ASSERT_TRUE(testing::Driver::stopMoving());
    } else {
      navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    }
    settle();
    EXPECT_TRUE(menu->isHidden());
    // A menu closed mid-animation must end fully collapsed and hidden, with `isShow` cleared and
    // the arrow back down. Otherwise the next tap on the title would not open it.
    EXPECT_EQ(menu->frame().height(), VQPullDownMenu::kCollapsedHeight);
    EXPECT_FALSE(menu->isShow);
    EXPECT_EQ(list->touchBtn()->imageView().layer().transform(), down);
    if (!scroll) {
      // Back on the list before the title is tried again.
      navigation->popViewController(false);
      settle();
    }
    // The title still opens it.
    ASSERT_TRUE(driver.tap(list->touchBtn()));
    settle();
    EXPECT_TRUE(menu->isShow);
    EXPECT_FALSE(menu->isHidden());
    EXPECT_NE(list->touchBtn()->imageView().layer().transform(), down);
    ASSERT_TRUE(driver.tap(list->touchBtn()));
    settle();
    ASSERT_TRUE(menu->isHidden());
  }
}

// `configCellData` fills a model's heights with no cell or list.
TEST_F(StudyExperienceTest, LongTextFoldsFromSixRowsAndAQuoteNeedsAName) {
  VQStudyCheckExperienceListModel shortOne;
  shortOne.content = "一行";
  VQStudyCheckExperienceListCell::configCellData(shortOne);
  VQStudyCheckExperienceListModel longOne;
  longOne.content = std::string(60 * 30, 'x');  // far more than six rows
  VQStudyCheckExperienceListCell::configCellData(longOne);
  EXPECT_GT(longOne.contentLabelRealHeight, longOne.contentLabelLimitHeight);
  const double folded = longOne.cellHeight;
  longOne.isShowMoreContentStatus = true;
  VQStudyCheckExperienceListCell::configCellData(longOne);
  // Unfolding adds the hidden part of the text to the row, within one point: the real content
  // height minus the six-row limit.
  EXPECT_NEAR(longOne.cellHeight - folded, longOne.contentLabelRealHeight - longOne.contentLabelLimitHeight, 1);

  // A quoted comment with an empty author name draws no quote, so the height stays that of the
  // plain row. With a name, the quote is 20 high and the row grows by 30.
  VQStudyCheckExperienceListModel noName = shortOne;
  noName.replayDic.replayCommentContent = "被回复的体会";
  noName.replayDic.replayUserName = "";
  VQStudyCheckExperienceListCell::configCellData(noName);
  EXPECT_EQ(noName.cellHeight, shortOne.cellHeight);
  VQStudyCheckExperienceListModel named = shortOne;
  named.replayDic.replayUserName = "李老师";
  VQStudyCheckExperienceListCell::configCellData(named);
  EXPECT_EQ(named.toCommentContentHeight, 20);
  EXPECT_EQ(named.cellHeight, shortOne.cellHeight + 30);
}

// A page the server refuses, the first or a later one, shows the failed-to-load placeholder over the
// list and says nothing; the refresh controls stop, and the menu above the placeholder still opens
// and chooses.
TEST_F(StudyExperienceTest, ARefusedPageShowsTheFailedToLoadPlaceholderUnderTheMenuAndNoMessage) {
  // The same refusal answers the first page in one case and the second page in the other.
  const base::Value refusal = {{"code", 403}, {"msg", "无权查看"}};
  struct Case {
    const char* name;
    base::Value firstPage;
    bool loadMore;
  };
  const Case cases[] = {
      {"the first page", refusal, false},
      {"a later page", ok(rows(0, 20, experience)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Study/AllFeelings", c.firstPage);
    auto list = openList();
    if (c.loadMore) {
      ASSERT_TRUE(driver.hasText("体会0"));
      answer("Study/AllFeelings", refusal);
      ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
      settle();
      ASSERT_EQ(requestCount("Study/AllFeelings"), 2u);
    }
    auto placeholder = list->emptyDataView();
    ASSERT_TRUE(placeholder);
    auto failed = driver.findByText("糟糕，内容不翼而飞了！");
    ASSERT_TRUE(failed) << "no failed-to-load placeholder";
    EXPECT_TRUE(testing::Driver::isVisible(*failed));
    // The rows may still exist under the placeholder; they must not be visible through it.
    if (auto row = driver.findByText("体会0")) {
      EXPECT_FALSE(testing::Driver::isVisible(*row)) << "the rows show through the placeholder";
    }
    EXPECT_EQ(error_overlay::drawn(), error_overlay::kNoError);
    EXPECT_FALSE(VQProgressHUD::isVisible());
    // Neither refresh control may be left spinning after the refusal.
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());

    // The menu opens over the placeholder, and its other entry lists the user's own experiences.
    answer("Study/MyFeelings", ok(rows(7, 1, experience)));
    ASSERT_TRUE(driver.tap(list->touchBtn()));
    settle();
    auto mine = driver.findByText("我的体会");
    ASSERT_TRUE(mine);
    EXPECT_TRUE(testing::Driver::isVisible(*mine));
    ASSERT_TRUE(driver.tap(mine));
    settle();
    EXPECT_TRUE(driver.hasText("体会7"));
    EXPECT_FALSE(driver.hasText("糟糕，内容不翼而飞了！"));
    // Cleared so the next case counts its own requests; the later-page case expects exactly two.
    server.clearRequests();
  }
}

// Pushes the write page for material "m1" over a blank screen and returns it.
class WriteExperienceTest : public StudyHarness {
 protected:
  std::shared_ptr<VQStudyWriteExperienceViewController> openWrite() {
    show(std::make_shared<ui::ViewController>());
    auto write = ui::Storyboard::instantiateAs<VQStudyWriteExperienceViewController>(
        VQStudyWriteExperienceViewController::kStoryboard, VQStudyWriteExperienceViewController::kIdentifier);
    write->dataId = "m1";
    return push(write);
  }
};

TEST_F(WriteExperienceTest, ABlankTextIsRefusedWithAMessage) {
  auto write = openWrite();
  // Only spaces, a newline and a tab: refused before any request is sent.
  write->textView()->setText(" \n\t ");
  ASSERT_TRUE(driver.tap("发布"));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请填写内容");
  EXPECT_EQ(requestCount("Study/RecordFeeling"), 0u);
}

TEST_F(WriteExperienceTest, OnePublicationAtATimeThenThePageCloses) {
  // The publication is held, so the second tap on "发布" comes while the first is still in flight.
  hold("Study/RecordFeeling", {{"code", 200}, {"msg", ""}});
  auto write = openWrite();
  write->textView()->setText("  有收获  ");
  ASSERT_TRUE(driver.tap("发布"));
  ASSERT_TRUE(waitForRequests("Study/RecordFeeling", 1));
  ASSERT_TRUE(driver.tap("发布"));
  releaseHeld();
  settle();
  const auto requests = server.requestsTo(api("Study/RecordFeeling"));
  ASSERT_EQ(requests.size(), 1u);
  // One request only, with the text trimmed of its surrounding spaces ("  有收获  " becomes "有收获").
  // After the answer the page is popped.
  EXPECT_EQ(requests[0].formValue("content"), "有收获");
  EXPECT_EQ(requests[0].formValue("mid"), "m1");
  EXPECT_NE(navigation->topViewController(), write);
}

// A publication answered after the page was left is still recorded and said.
TEST_F(WriteExperienceTest, APublicationAnsweredAfterThePageWentIsStillRecordedAndSaid) {
  hold("Study/RecordFeeling", {{"code", 200}, {"msg", ""}});
  auto write = openWrite();
  write->textView()->setText("有收获");
  ASSERT_TRUE(driver.tap("发布"));
  ASSERT_TRUE(waitForRequests("Study/RecordFeeling", 1));
  // The weak pointer proves the page is destroyed before the held answer is released. The
  // analytics event and "操作成功" must still follow, without the page.
  std::weak_ptr<VQStudyWriteExperienceViewController> gone = write;
  navigation->popViewController(false);
  write.reset();
  base::RunLoop::main().pump();
  ASSERT_TRUE(gone.expired());
  releaseHeld();
  settle();
  EXPECT_EQ(services::Analytics::shared().events("Statistics_Study_WriteExperienceOperation").size(), 1u);
  EXPECT_EQ(VQProgressHUD::lastMessage(), "操作成功");
}

// Dragging the text closes the keyboard: the dictation bar hears the text view and tells the page.
TEST_F(WriteExperienceTest, DraggingTheTextClosesTheKeyboard) {
  auto write = openWrite();
  ASSERT_TRUE(driver.tap(write->textView()));
  ASSERT_TRUE(driver.hasFocus());
  // A drag upward on the focused text view must take the focus away, closing the keyboard.
  driver.drag(*write->textView(), 0, -40);
  settle();
  EXPECT_FALSE(driver.hasFocus());
}

}  // namespace
