// The picture code: six characters of the alphabet, a new code on each tap, and a drawing that
// copes with a view too small for its characters.
#include "core/login/VQAuthcodeView.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/base/Random.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

namespace {

class VQAuthcodeViewTest : public ::testing::Test {
 protected:
  VQAuthcodeViewTest() { base::Random::shared().setSource(base::Random::seeded(7)); }
  ~VQAuthcodeViewTest() override { base::Random::shared().useSystemSource(); }
};

TEST_F(VQAuthcodeViewTest, CodeHasSixCharactersOfTheAlphabet) {
  auto view = std::make_shared<VQAuthcodeView>(gfx::Rect{0, 0, 120, 40});
  ASSERT_EQ(view->dataArray.size(), 62u);
  EXPECT_EQ(view->dataArray.front(), "0");
  EXPECT_EQ(view->dataArray[10], "A");
  EXPECT_EQ(view->dataArray.back(), "z");
  for (int round = 0; round < 20; ++round) {
    view->getAuthcode();
    ASSERT_EQ(view->authCodeStr.size(), VQAuthcodeView::kCodeLength);
    for (char c : view->authCodeStr) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << view->authCodeStr;
  }
  EXPECT_EQ(view->layer().cornerRadius, 5);
}

TEST_F(VQAuthcodeViewTest, TouchMakesANewCodeAndAsksForARedraw) {
  auto view = std::make_shared<VQAuthcodeView>(gfx::Rect{0, 0, 120, 40});
  const std::string before = view->authCodeStr;
  const int generation = view->displayGeneration();
  view->touchesBegan(ui::Touch{});
  EXPECT_NE(view->authCodeStr, before);
  EXPECT_GT(view->displayGeneration(), generation);
}

TEST_F(VQAuthcodeViewTest, DrawsTheCodeAndSixLinesWithinTheView) {
  auto view = std::make_shared<VQAuthcodeView>(gfx::Rect{0, 0, 120, 40});
  const auto background = view->backgroundColor();
  gfx::RecordingContext context({120, 40});
  view->draw(context, view->bounds());
  std::string drawn;
  for (const auto& text : context.texts()) drawn += text;
  EXPECT_EQ(drawn, view->authCodeStr);
  EXPECT_EQ(context.operations(gfx::DrawOperation::Kind::StrokePath).size(), 6u);
  EXPECT_NE(view->backgroundColor(), background);  // each drawing picks a new background
}

// Narrower or lower than one character: no slack to place the characters in, which must not divide
// by zero or send them off the view.
TEST_F(VQAuthcodeViewTest, TooSmallViewDrawsWithoutDividingByZero) {
  for (gfx::Size size : {gfx::Size{30, 40}, gfx::Size{120, 10}, gfx::Size{0.5, 0.5}, gfx::Size{0, 0}}) {
    auto view = std::make_shared<VQAuthcodeView>(gfx::Rect{{0, 0}, size});
    gfx::RecordingContext context(size);
    view->draw(context, view->bounds());
    EXPECT_EQ(context.texts().size(), VQAuthcodeView::kCodeLength);
    for (const auto& op : context.operations(gfx::DrawOperation::Kind::DrawText)) {
      EXPECT_GE(op.rect.origin.x, 0);
      EXPECT_LE(op.rect.origin.x, size.width);
      EXPECT_GE(op.rect.origin.y, 0);
    }
  }
}

}  // namespace
