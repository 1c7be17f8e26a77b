/*
 * Drives the demo server's study routes as a client would. It walks every tile, category and row
 * of the study home and opens each row's page. It checks that reading time and written experiences
 * are recorded and paged by last id. It also checks that quizzes stop at a daily limit while every
 * quiz and survey page opens. Each test logs in first and sends the token with every request.
 */
#include <gtest/gtest.h>

#include "core/net/VQGetUrlFormat.h"
#include "tests/demo/DemoFixture.h"

namespace demo_test {
namespace {

class DemoStudyTest : public DemoFixture {
 protected:
  // Posts and returns the reply's "data", or an empty value when there is none, so callers can
  // iterate without a null check; a non-200 code fails the test but it goes on.
  base::Value data(const std::string& path, const base::Value& params) {
    const base::Value reply = post(path, params);
    EXPECT_EQ(base::intValue(reply, "code"), 200) << path << " " << reply.dump();
    const base::Value* value = base::member(reply, "data");
    return value ? *value : base::Value();
  }
};

TEST_F(DemoStudyTest, EveryTileCategoryAndRowOpens) {
  const std::string token = login();
  const base::Value tiles = data("App/Study", {{"token", token}});
  ASSERT_GE(tiles.size(), 5u);
  size_t rowsSeen = 0;
  for (const auto& tile : tiles) {
    const std::string ca = base::stringValue(tile, "ca");
    // Tiles without a "ca" route open nothing and are skipped.
    if (ca.empty()) continue;
    for (const auto& category : data(ca, {{"token", token}})) {
      const base::Value rows = data(base::stringValue(category, "ca"),
                                    {{"token", token}, {"type_id", base::stringValue(category, "type")},
                                     {"page_index", 1}, {"page_size", 100}});
      ASSERT_FALSE(rows.empty()) << base::stringValue(category, "name");
      for (const auto& row : rows) {
        // The page address is built from the row's own "ca" path, with the token and the row id as
        // "mid".
        const auto url = VQGetUrlFormat::getURLWithURLPath({{"token", token}, {"mid", base::stringValue(row, "id")}},
                                                           base::stringValue(row, "ca"));
        ASSERT_TRUE(url);
        const auto page = get(*url);
        ASSERT_TRUE(page) << *url;
        // The page must name the row it was opened for.
        EXPECT_NE(page->find(base::stringValue(row, "name")), std::string::npos);
        ++rowsSeen;
      }
    }
  }
  EXPECT_GT(rowsSeen, 50u);
}

TEST_F(DemoStudyTest, ReadingTimeAddsToTheRowAndWrittenExperiencesAreListed) {
  const std::string token = login();
  auto studyTime = [&] {
    const base::Value rows =
        data("Study/DataList", {{"token", token}, {"type_id", "1"}, {"page_index", 1}, {"page_size", 20}});
    return base::stringValue(rows.at(0), "study_time");
  };
  const std::string before = studyTime();
  EXPECT_EQ(base::intValue(post("Study/ReadTime", {{"token", token}, {"mid", "m1-1"}, {"time", 125}}), "code"), 200);
  // A reading time of 125 adds exactly 2 to the first type-1 row's study_time, while a time of 30
  // is refused.
  EXPECT_EQ(std::stol(studyTime()), std::stol(before) + 2);
  EXPECT_NE(base::intValue(post("Study/ReadTime", {{"token", token}, {"mid", "m1-1"}, {"time", 30}}), "code"), 200);

  // Blank content is refused, so MyFeelings afterwards lists only the one real entry.
  EXPECT_NE(base::intValue(post("Study/RecordFeeling", {{"token", token}, {"mid", "m1-1"}, {"content", "  "}}), "code"),
            200);
  EXPECT_EQ(base::intValue(post("Study/RecordFeeling", {{"token", token}, {"mid", "m1-1"}, {"content", "有收获"}}), "code"),
            200);
  const base::Value mine = data("Study/MyFeelings", {{"token", token}, {"mid", "m1-1"}, {"last_id", "0"}, {"page_size", 20}});
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(base::stringValue(mine[0], "content"), "有收获");
  // AllFeelings pages by the last id seen: with page_size 2 the first page holds 2, and the page
  // after all[1]'s id holds one more.
  const base::Value all = data("Study/AllFeelings", {{"token", token}, {"mid", "m1-1"}, {"last_id", "0"}, {"page_size", 2}});
  ASSERT_EQ(all.size(), 2u);
  const base::Value next = data("Study/AllFeelings", {{"token", token}, {"mid", "m1-1"},
                                                      {"last_id", base::stringValue(all[1], "id")}, {"page_size", 2}});
  ASSERT_EQ(next.size(), 1u);
}

TEST_F(DemoStudyTest, QuizzesStopAtTheDailyLimitAndTheirPagesOpen) {
  const std::string token = login();
  // Three quizzes are created and each one's web page must open; the fourth create is refused,
  // leaving quiz_num equal to quiz_limit.
  for (int n = 0; n < 3; ++n) {
    const base::Value paper = data("paper/myQuizCreate", {{"token", token}});
    const auto url = VQGetUrlFormat::getURLWithURLPath({{"token", token}, {"id", base::stringValue(paper, "paperid")}},
                                                       "paper/webQuestionCreate");
    ASSERT_TRUE(url && get(*url));
  }
  EXPECT_NE(base::intValue(post("paper/myQuizCreate", {{"token", token}}), "code"), 200);
  const base::Value info = data("paper/myQuiz", {{"token", token}});
  EXPECT_EQ(base::intValue(info, "quiz_num"), base::intValue(info, "quiz_limit"));
  for (const auto& survey : data("paper/mySurveyList", {{"token", token}, {"page_index", 1}, {"page_size", 20}})) {
    const auto url = VQGetUrlFormat::getURLWithURLPath({{"token", token}, {"id", base::stringValue(survey, "id")}},
                                                       "paper/webSurveyCreate");
    ASSERT_TRUE(url && get(*url));
  }
  // An empty second page of 20 means every survey was on the first page checked above.
  EXPECT_TRUE(data("paper/mySurveyList", {{"token", token}, {"page_index", 2}, {"page_size", 20}}).empty());
}

}  // namespace
}  // namespace demo_test
