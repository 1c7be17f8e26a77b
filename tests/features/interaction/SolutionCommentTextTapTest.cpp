// A tap on a solution comment's text, on the plain words beside a web address in it, chooses the
// commenter as the reply target, on the solution's page and in its full comment list alike.
#include <gtest/gtest.h>

#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleSolutionAllCommentsViewController.h"
#include "features/interaction/VQFriendCircleSolutionCells.h"
#include "features/interaction/VQFriendCircleSolutionDetailViewController.h"
#include "input/InputRegistration.h"
#include "input/VQInputTextView.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PlaceholderTextView.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Page = VQFriendCircleSolutionDetailViewController;
using Comments = VQFriendCircleSolutionAllCommentsViewController;

// Opens the solution screens with one solution and one comment by 李强 (uid u2) whose text holds a
// web address between plain words.
class SolutionCommentTextTapTest : public ScreenHarness {
 protected:
  // Both answers are in place before a test opens a screen, so the first page loads from them
  // during settle.
  void SetUp() override {
    signIn("me");
    registerInput();
    registerInteractionModule();
    answer("moments/getSolutionInfo",
           {{"code", 200},
            {"data", base::Value::array({{{"content", "先核定基数"}, {"time", "昨天"}, {"img", base::Value::array()}}})},
            {"author", {{"uid", "u1"}, {"name", "王芳"}, {"unit", "第二党支部"}, {"praises", "3"}, {"comments", "1"}}},
            {"is_praise", 0}});
    answer("moments/getMoreComments",
           {{"code", 200},
            {"data", base::Value::array({{{"id", "c1"}, {"uid", "u2"}, {"uname", "李强"}, {"re_uid", ""}, {"re_uname", ""},
                                          {"content", "细则见 www.a.cn 第三条"}, {"time", "2026-01-05 08:00"}}})}});
  }

  // A finger on the comment's first word, "细则", left of the address.
  void tapTheCommentsPlainText() {
    // The label is matched on its whole text, so it has to be the comment's own label and not
    // another view that also shows the address.
    auto label = driver.findOf<ui::LinkLabel>([](const ui::LinkLabel& l) { return l.attributedText().string() == "细则见 www.a.cn 第三条"; });
    ASSERT_TRUE(label);
    // Exactly one link is detected, the address, so a tap on the first word hits plain text and
    // not the link.
    ASSERT_EQ(label->links().size(), 1u);
    // Converting to nullptr gives window coordinates, which tapAt expects; 6 points in from the
    // left edge lands on the first glyph.
    const gfx::Rect shown = label->convertRect(label->bounds(), nullptr);
    driver.tapAt({shown.x() + 6, shown.midY()});
    settle();
  }
};

// The page's idle placeholder is "评论"; after the tap it names the commenter and the field takes
// focus.
TEST_F(SolutionCommentTextTapTest, OnTheSolutionsPageATapOnTheCommentsTextStartsAReply) {
  auto page = open<Page>(Page::kStoryboard, Page::kIdentifier, [](Page& p) { p.sid = "9"; });
  auto textView = page->inputTextView()->myTextView();
  ASSERT_EQ(textView->placeholder(), "评论");

  tapTheCommentsPlainText();
  EXPECT_EQ(textView->placeholder(), "回复李强:");
  EXPECT_TRUE(textView->isFirstResponder());
}

// The full list has its own idle placeholder, yet the reply it starts reads the same as on the
// page.
TEST_F(SolutionCommentTextTapTest, InTheFullCommentListATapOnTheCommentsTextStartsAReply) {
  auto list = open<Comments>(Comments::kStoryboard, Comments::kIdentifier, [](Comments& c) { c.sid = "9"; });
  auto textView = list->inputTextView()->myTextView();
  ASSERT_EQ(textView->placeholder(), "评论此方案");

  tapTheCommentsPlainText();
  EXPECT_EQ(textView->placeholder(), "回复李强:");
  EXPECT_TRUE(textView->isFirstResponder());
}

}  // namespace
