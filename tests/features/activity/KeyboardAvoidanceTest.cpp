// The two activity forms under the keyboard: the content row that is being typed into stands above
// the keyboard (the list scrolls it up), as drawn, and the list comes back when editing ends.
#include <gtest/gtest.h>

#include "platform/ui/Keyboard.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TextView.h"
#include "tests/features/activity/ActivityFormFixture.h"
#include "tests/support/DrawnPixels.h"
#include "widgets/VQExpandableTextCell.h"

using namespace activity_test;

namespace {

class KeyboardAvoidanceTest : public ActivityFormTest {
 protected:
  // A tap into the content row ("输入内容"), then a few lines of typing; answers the text view.
  std::shared_ptr<ui::TextView> typeContent(const std::shared_ptr<VQActivityIssueForm>& form, size_t row) {
    auto cell = std::dynamic_pointer_cast<VQExpandableTextCell>(driver.showRow(*form->tableView(), {row, 0}));
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    EXPECT_TRUE(driver.tap(cell->textView().sharedThis<ui::View>()));
    settle();
    EXPECT_TRUE(driver.typeText("学习讨论新党章\n联系支部实际\n谈体会"));
    settle();
    return std::dynamic_pointer_cast<ui::TextView>(ui::Keyboard::shared().firstResponder());
  }

  // The edited text stands wholly above the keyboard: seen by the driver, its bottom at least the
  // keyboard manager's distance above the keyboard's top, and its pixels are the form's, not the
  // keyboard's grey.
  void expectAboveTheKeyboard(const ui::TextView& text) {
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    const gfx::Rect keyboard = ui::Keyboard::shared().frame();
    const gfx::Rect shown = text.convertRect(text.bounds(), nullptr);
    EXPECT_EQ(testing::Driver::sightOf(text), testing::Driver::Sight::Visible);
    EXPECT_LE(shown.maxY() + 10, keyboard.y() + 0.5);
    EXPECT_GE(shown.y(), 64);  // below the navigation bar
    auto screen = ui::Renderer::renderScreen(drawn::kScale);
    ASSERT_TRUE(screen);
    const gfx::Color keys = gfx::Color::rgb255(209, 213, 219);
    EXPECT_EQ(drawn::count(*screen, shown, drawn::near(keys, 2)), 0u);
    EXPECT_GT(drawn::count(*screen, shown, drawn::dark), 0u);  // the typed text
  }

  template <typename Form>
  void checkContentRow(const std::shared_ptr<Form>& form) {
    ASSERT_TRUE(form);
    settle();
    auto& table = *form->tableView();
    const gfx::EdgeInsets insetBefore = table.contentInset();
    auto text = typeContent(form, Form::kContentRow);
    ASSERT_TRUE(text);
    expectAboveTheKeyboard(*text);

    // The back button ends editing (its sheet's "取消" stays on the form); the list takes its inset back.
    ASSERT_TRUE(tapBack());
    settle();
    ASSERT_TRUE(driver.answerAlert("取消"));
    settle();
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    EXPECT_EQ(table.contentInset(), insetBefore);
    EXPECT_LE(table.contentOffset().y, table.maximumContentOffset().y);
  }
};

TEST_F(KeyboardAvoidanceTest, TheBranchFormsContentRowStandsAboveTheKeyboard) { checkContentRow(pushForm<Branch>()); }

TEST_F(KeyboardAvoidanceTest, TheDepartmentFormsContentRowStandsAboveTheKeyboard) {
  checkContentRow(pushForm<Department>());
}

}  // namespace
