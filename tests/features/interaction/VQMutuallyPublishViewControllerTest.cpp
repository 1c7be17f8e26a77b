/*
 * Tests the question form by driving its UI against a recorded server. Each test opens the form
 * over a blank screen, types into the title and description rows and taps submit. It then checks
 * the add-help requests, the text on screen, the navigation stack and the value passed to the
 * form's success block. The layout test fixes the screen size and compares row heights with text
 * heights measured in the same font and width.
 */
#include "features/interaction/VQMutuallyPublishViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/theme/VQFont.h"
#include "features/interaction/VQMutuallyPublishTableViewCell.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/features/interaction/MutualHelpFixture.h"

using mutual_help::MutualHelpTest;

namespace {

// Keeps the opened form and the value its success block reported. told stays empty until the block
// runs, so a test can tell a block that never ran from one that ran with false.
class MutualFormTest : public MutualHelpTest {
 protected:
  // The form pushed over a blank screen, as the list pushes it.
  std::shared_ptr<VQMutuallyPublishViewController> openForm() {
    show(std::make_shared<ui::ViewController>());
    // The form comes from its storyboard, so its table view and rows are wired as in the app.
    form = ui::Storyboard::instantiateAs<VQMutuallyPublishViewController>(VQMutuallyPublishViewController::kStoryboard,
                                                                          VQMutuallyPublishViewController::kIdentifier);
    EXPECT_TRUE(form);
    // The block captures this, and told keeps the flag of the latest report.
    form->publishSuccessBlock = [this](bool published) { told = published; };
    push(form);
    return form;
  }
  // An empty string skips its row, so a test can leave either field untouched; settle runs once,
  // after both edits.
  void fill(const std::string& title, const std::string& description) {
    if (!title.empty()) {
      ASSERT_TRUE(driver.tap("标题"));
      ASSERT_TRUE(driver.typeText(title));
    }
    if (!description.empty()) {
      ASSERT_TRUE(driver.tap("请添加描述"));
      ASSERT_TRUE(driver.typeText(description));
    }
    settle();
  }

  std::shared_ptr<VQMutuallyPublishViewController> form;
  std::optional<bool> told;
};

}  // namespace

TEST_F(MutualFormTest, ABlankTitleSendsNothing) {
  // Both the empty title and three spaces must count as blank. The form is opened afresh each
  // pass, so the navigation check compares against that pass's form.
  for (const char* title : {"", "   "}) {
    openForm();
    fill(title, "描述");
    ASSERT_TRUE(driver.tap("提交"));
    settle();
    EXPECT_TRUE(driver.hasText("请添加标题内容")) << "[" << title << "]";
    EXPECT_EQ(requestCount("Help/AddHelp"), 0u) << "[" << title << "]";
    EXPECT_EQ(navigation->topViewController(), form);
  }
}

TEST_F(MutualFormTest, ADoubleTapSendsOneQuestionWhichClosesTheForm) {
  // The reply is held, so the second tap on submit comes while the first request is still open;
  // only one request may reach the server.
  hold("Help/AddHelp", {{"code", 200}});
  openForm();
  // A title and a description, nothing more: the question has no type to choose.
  EXPECT_FALSE(driver.findContainingText("问题类型"));
  // Two rows, title then description, at the indexes dataArray uses in the other tests.
  EXPECT_EQ(form->tableView->numberOfRowsInSection(0), 2u);
  // The padded title must be sent trimmed, and the empty description as a content field that is
  // present but empty.
  fill("  怎么申请场地？ ", "");
  ASSERT_TRUE(driver.tap("提交"));
  ASSERT_TRUE(waitForRequests("Help/AddHelp", 1));
  ASSERT_TRUE(driver.tap("提交"));
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Help/AddHelp"), 1u);
  EXPECT_EQ(lastField("Help/AddHelp", "title"), "怎么申请场地？");
  EXPECT_TRUE(lastHasField("Help/AddHelp", "content"));
  EXPECT_EQ(lastField("Help/AddHelp", "content"), "");
  EXPECT_EQ(lastField("Help/AddHelp", "token"), "tok");
  const auto sent = server.requestsTo(api("Help/AddHelp"));
  std::vector<std::string> fields;
  // Sorting the names ignores the order the form sends fields in, while still catching any extra
  // field.
  for (const auto& [name, value] : sent.back().form) fields.push_back(name);
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (std::vector<std::string>{"content", "title", "token"}));
  EXPECT_EQ(told, std::optional<bool>(true));
  EXPECT_NE(navigation->topViewController(), form);
}

TEST_F(MutualFormTest, ARefusedPostKeepsTheFormAndItsText) {
  // answer lets the refusal through at once, and its message must reach the screen.
  answer("Help/AddHelp", {{"code", 500}, {"msg", "服务器忙"}});
  openForm();
  fill("标题一", "描述一");
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  EXPECT_TRUE(driver.hasText("服务器忙"));
  EXPECT_EQ(navigation->topViewController(), form);
  // The typed text stays in the form's data rows, so the retry below sends it unchanged.
  EXPECT_EQ(form->dataArray[0]->text, "标题一");
  EXPECT_EQ(form->dataArray[1]->text, "描述一");
  EXPECT_FALSE(told.has_value());

  answer("Help/AddHelp", {{"code", 200}});
  ASSERT_TRUE(driver.tap("提交"));
  settle();
  // Two requests: the refused post and the retry.
  EXPECT_EQ(requestCount("Help/AddHelp"), 2u);
  EXPECT_EQ(lastField("Help/AddHelp", "content"), "描述一");
}

TEST_F(MutualFormTest, TheReturnKeyEndsEditingInsteadOfTypingALineBreak) {
  openForm();
  ASSERT_TRUE(driver.tap("请添加描述"));
  ASSERT_TRUE(driver.typeText("一行"));
  // Return must end editing rather than add a line break, so the stored description is exactly the
  // typed text.
  ASSERT_TRUE(driver.pressReturn());
  settle();
  EXPECT_EQ(form->dataArray[1]->text, "一行");
  EXPECT_FALSE(driver.hasFocus());
}

// The rows grow with their text: the title from 50 up to 70 points, the description from 200 up to the
// room left above the keyboard (scrolling inside beyond that), so that it never lies under the keyboard;
// with the keyboard down it takes the room the keyboard left.
TEST_F(MutualFormTest, TheRowsGrowWithTheirTextUpToTheRoomTheyHave) {
  // A fixed 375 by 667 screen makes the bounds computable from the text heights and the keyboard
  // frame.
  ui::Screen::main().setBounds(gfx::Size{375, 667}, 2);
  openForm();
  ui::TableView& table = *form->tableView;
  const auto rowHeight = [&](size_t row) { return table.rectForRowAtIndexPath({0, row}).height(); };
  // Matches the cell's measurement: width 375 - 30 = 345, the description font, rounded up, so a
  // row's height is text height + 30.
  const auto textHeight = [](const std::string& text) {
    gfx::TextLayoutOptions options;
    options.maxWidth = 375 - 30;
    return std::ceil(gfx::TextMetrics::boundingSize(text, VQFont::describeFont(), options).height);
  };
  // The shortest text of the given number of lines.
  const auto ofLines = [&](int lines) {
    std::string text = "问";
    const double one = textHeight(text);
    while (textHeight(text) < one * lines - 1) text += "问";
    return text;
  };
  EXPECT_EQ(rowHeight(0), 50);
  EXPECT_EQ(rowHeight(1), 200);

  const std::string twoLines = ofLines(2);
  ASSERT_TRUE(driver.tap("标题"));
  ASSERT_TRUE(driver.typeText(twoLines));
  settle();
  // Pins the case: two lines plus 30 lie between the 50 and 70 bounds, so the row must follow its
  // text exactly.
  ASSERT_GT(textHeight(twoLines) + 30, 50);
  ASSERT_LT(textHeight(twoLines) + 30, 70);
  EXPECT_EQ(rowHeight(0), textHeight(twoLines) + 30);
  const std::string threeLines = ofLines(3);
  // The title already holds twoLines, and every character is the same, so only the remainder is
  // typed.
  ASSERT_TRUE(driver.typeText(threeLines.substr(twoLines.size())));
  settle();
  EXPECT_EQ(rowHeight(0), 70) << "the title grew past its bound";
  EXPECT_EQ(rowHeight(1), 200);

  ASSERT_TRUE(driver.tap("请添加描述"));
  std::string description;
  // Sixty numbered sentences make a description taller than the room above the keyboard, as the
  // next assertion checks.
  for (int i = 0; i < 60; ++i) description += "说明第" + std::to_string(i) + "条情况。";
  ASSERT_TRUE(driver.typeText(description));
  settle();
  auto& keyboard = ui::Keyboard::shared();
  ASSERT_TRUE(keyboard.isVisible());
  // Screen height less the 64-point top bar, the 70-point title row and the keyboard.
  const double room = 667 - 64 - 70 - keyboard.frame().height();
  ASSERT_GT(textHeight(description) + 30, room) << "the description fits the room";
  EXPECT_EQ(rowHeight(1), room);
  auto cell = std::dynamic_pointer_cast<VQMutuallyPublishTableViewCell>(table.cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(cell);
  auto window = testing::Driver::keyWindow();
  const gfx::Rect shown = cell->convertRect(cell->bounds(), window.get());
  EXPECT_LE(shown.maxY(), keyboard.frame().minY() + 0.5) << "the description lies under the keyboard";
  EXPECT_TRUE(testing::Driver::isVisible(*cell->textView));
  // Content taller than its view shows that the description scrolls inside its row instead of
  // growing further.
  EXPECT_GT(cell->textView->contentSize().height, cell->textView->bounds().height()) << "nothing to scroll inside";

  // The keyboard goes down: the description takes the room the keyboard left, up to its text.
  ASSERT_TRUE(driver.pressReturn());
  settle();
  ASSERT_FALSE(keyboard.isVisible());
  // With the keyboard gone, the bound is 667 - 64 - 70 = 533, or text height + 30 if that is
  // smaller.
  EXPECT_EQ(rowHeight(1), std::min(textHeight(description) + 30, 667.0 - 64 - 70));
  EXPECT_EQ(form->dataArray[1]->text, description);
}
