// Mutual help in the demo: every listed question opens, a posted question appears in its type's
// list, an answer raises the count, and only the asker marks a question solved.
#include <gtest/gtest.h>

#include "tests/demo/DemoFixture.h"

namespace {

class DemoMutualHelpTest : public demo_test::DemoFixture {
 protected:
  // Always page 1 with 20 rows. keyword is sent only when it is not empty. Each call also checks
  // for code 200, and only the data array is returned.
  base::Value list(const std::string& token, const std::string& type, const std::string& keyword = "") {
    base::Value params = {{"token", token}, {"type", type}, {"page_index", 1}, {"page_size", 20}};
    if (!keyword.empty()) params["keyword"] = keyword;
    const base::Value page = post("Help/List", params);
    EXPECT_EQ(base::intValue(page, "code"), 200) << page.dump();
    return page["data"];
  }
  // The row with this title, or null.
  static base::Value row(const base::Value& rows, const std::string& title) {
    // Titles are compared exactly, so a stored title that still had surrounding spaces would not
    // be found.
    for (const auto& r : rows) {
      if (base::stringValue(r, "title") == title) return r;
    }
    return base::Value();
  }
};

}  // namespace

TEST_F(DemoMutualHelpTest, EveryListedQuestionOpensWithItsAnswers) {
  const std::string token = login();
  const base::Value types = post("Help/TypeList", {{"token", token}});
  ASSERT_EQ(base::intValue(types, "code"), 200);
  ASSERT_GE(types["data"].size(), 2u);
  // seen counts the questions opened across all types.
  size_t seen = 0;
  for (const auto& type : types["data"]) {
    // Each type row's type field is used as the filter value for Help/List.
    for (const auto& q : list(token, base::stringValue(type, "type"))) {
      const std::string id = base::stringValue(q, "id");
      const base::Value detail = post("Help/Detail", {{"token", token}, {"id", id}});
      ASSERT_EQ(base::intValue(detail, "code"), 200) << id;
      EXPECT_EQ(base::stringValue(detail["data"], "title"), base::stringValue(q, "title"));
      const base::Value answers =
          post("Help/GetMoreCmt", {{"token", token}, {"id", id}, {"type", "1"}, {"page_index", 1}, {"page_size", 100}});
      // With page_size 100, every answer to a question with fewer than 100 answers fits on one
      // page. Both page_count and the row count must then equal the list's cmt count.
      EXPECT_EQ(base::intValue(answers, "page_count"), base::intValue(q, "cmt")) << id;
      EXPECT_EQ(static_cast<int64_t>(answers["data"].size()), base::intValue(q, "cmt")) << id;
      ++seen;
    }
  }
  // Across all types, at least four questions must have been opened.
  EXPECT_GE(seen, 4u);
  EXPECT_EQ(base::intValue(post("Help/Detail", {{"token", token}, {"id", "nope"}}), "code"), 404);
  EXPECT_EQ(base::intValue(post("Help/List", {{"token", "stale"}, {"type", "1"}}), "code"), 1003);
}

TEST_F(DemoMutualHelpTest, AskAnswerLikeAndSolveAreKept) {
  const std::string token = login();
  // A blank title and an unknown type (99) are each refused with 400.
  EXPECT_EQ(base::intValue(post("Help/AddHelp", {{"token", token}, {"title", "  "}, {"type", "1"}}), "code"), 400);
  EXPECT_EQ(base::intValue(post("Help/AddHelp", {{"token", token}, {"title", "新问题"}, {"type", "99"}}), "code"), 400);
  // The title is sent with spaces around it. The lookup below matches "新问题" exactly, so the stored
  // title is trimmed.
  ASSERT_EQ(base::intValue(post("Help/AddHelp", {{"token", token}, {"title", " 新问题 "}, {"content", "描述"}, {"type", "2"}}),
                           "code"),
            200);
  const base::Value asked = row(list(token, "2"), "新问题");
  ASSERT_FALSE(asked.is_null());
  // The new question appears under type "2" only, not under type "1".
  EXPECT_TRUE(row(list(token, "1"), "新问题").is_null());
  // The keyword matches the question's content "描述", not its title.
  EXPECT_FALSE(row(list(token, "2", "描述"), "新问题").is_null());
  const std::string id = base::stringValue(asked, "id");
  // button is "1" on the asker's own open question, and becomes "0" once it is marked solved.
  EXPECT_EQ(base::stringValue(post("Help/Detail", {{"token", token}, {"id", id}})["data"], "button"), "1");

  // An answer made only of a space is refused with 400.
  EXPECT_EQ(base::intValue(post("Help/PostComment", {{"token", token}, {"id", id}, {"content", " "}}), "code"), 400);
  const base::Value sent = post("Help/PostComment", {{"token", token}, {"id", id}, {"content", "第一条回答"}});
  ASSERT_EQ(base::intValue(sent, "code"), 200);
  // The list's cmt count rises from 0 to 1 after the first answer.
  EXPECT_EQ(base::intValue(row(list(token, "2"), "新问题"), "cmt"), 1);
  // The like is addressed by the answer's id from the PostComment reply, not by the question id.
  ASSERT_EQ(base::intValue(post("Help/CmtPraise", {{"token", token}, {"cmt_id", base::stringValue(sent, "id")}}), "code"), 200);
  const base::Value answers = post("Help/GetMoreCmt", {{"token", token}, {"id", id}, {"type", "2"}});
  ASSERT_EQ(answers["data"].size(), 1u);
  // The field name cmt_praise_stauts is read exactly as the server spells it.
  EXPECT_EQ(base::stringValue(answers["data"][0], "cmt_praise_stauts"), "1");
  EXPECT_EQ(base::stringValue(answers["data"][0], "praises"), "1");

  ASSERT_EQ(base::intValue(post("Help/Pass", {{"token", token}, {"id", id}}), "code"), 200);
  // After Pass, tags turns "1" both in the list and in the detail.
  EXPECT_EQ(base::stringValue(row(list(token, "2"), "新问题"), "tags"), "1");
  const base::Value solved = post("Help/Detail", {{"token", token}, {"id", id}});
  EXPECT_EQ(base::stringValue(solved["data"], "tags"), "1");
  EXPECT_EQ(base::stringValue(solved["data"], "button"), "0");
  // Someone else's question stays open.
  const base::Value other = row(list(token, "1"), "如何做好学习笔记？");
  ASSERT_FALSE(other.is_null());
  EXPECT_EQ(base::intValue(post("Help/Pass", {{"token", token}, {"id", base::stringValue(other, "id")}}), "code"), 403);
}

TEST_F(DemoMutualHelpTest, AQuestionAskedWithoutATypeIsFiledUnderTheFirstType) {
  const std::string token = login();
  // No type is sent, and the content is empty; the title alone is accepted.
  ASSERT_EQ(base::intValue(post("Help/AddHelp", {{"token", token}, {"title", "没有类型的问题"}, {"content", ""}}), "code"),
            200);
  const base::Value asked = row(list(token, "1"), "没有类型的问题");
  // The question is filed under type "1", the first type, and not under type "2".
  ASSERT_FALSE(asked.is_null()) << "on page 1 of the first type, where the list looks after a post";
  EXPECT_TRUE(row(list(token, "2"), "没有类型的问题").is_null());
}
