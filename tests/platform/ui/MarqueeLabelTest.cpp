#include <gtest/gtest.h>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/MarqueeLabel.h"
#include "platform/ui/Renderer.h"

namespace {

// A 100 × 20 label on white with a text of 15 ideographs at 13 points: 195 points long, scrolling
// at 25 points a second with a 30-point gap before its copy and 10-point fades.
struct Marquee {
  std::shared_ptr<ui::View> screen = std::make_shared<ui::View>(gfx::Rect{0, 0, 100, 20});
  std::shared_ptr<ui::MarqueeLabel> label = std::make_shared<ui::MarqueeLabel>(gfx::Rect{0, 0, 100, 20});
  Marquee() {
    screen->setBackgroundColor(gfx::Color::whiteColor());
    label->setFont(gfx::Font::systemFont(13));
    label->setRate(25);
    label->setFadeLength(10);
    label->setTrailingBuffer(30);
    label->setText("中华人民共和国第一支部委员会议");
    screen->addSubview(label);
  }
  gfx::ImagePtr shot() const { return ui::Renderer::render(*screen, 1); }
};

// Ink in a column: how far its darkest pixel is from white.
int ink(const gfx::ImagePtr& picture, int x) {
  int darkest = 0;
  for (int y = 0; y < picture->pixelHeight(); ++y) darkest = std::max(darkest, 255 - int(picture->pixelAt(x, y).r));
  return darkest;
}

bool sameColumns(const gfx::ImagePtr& a, int ax, const gfx::ImagePtr& b, int bx, int count) {
  for (int i = 0; i < count; ++i) {
    for (int y = 0; y < a->pixelHeight(); ++y) {
      if (a->pixelAt(ax + i, y) != b->pixelAt(bx + i, y)) return false;
    }
  }
  return true;
}

TEST(MarqueeLabel, ALongTextRestsThenScrollsLeftOnTheClockWithItsCopyBehind) {
  Marquee m;
  ASSERT_TRUE(m.label->scrolls());
  const auto start = m.shot();
  // At rest: the first ideograph is whole, the right edge fades to nothing.
  int firstGlyph = 0;
  for (int x = 0; x < 13; ++x) firstGlyph = std::max(firstGlyph, ink(start, x));
  EXPECT_GT(firstGlyph, 150);
  EXPECT_LT(ink(start, 99), 30);
  EXPECT_GT(ink(start, 80) + ink(start, 81) + ink(start, 82), ink(start, 95) + ink(start, 96) + ink(start, 97));

  testing::Driver::advance(0.9);  // still resting (one second)
  EXPECT_TRUE(sameColumns(m.shot(), 0, start, 0, 100));

  testing::Driver::advance(0.1 + 2);  // two seconds of scrolling: 50 points
  EXPECT_DOUBLE_EQ(m.label->scrollOffset(), 50);
  const auto moved = m.shot();
  EXPECT_TRUE(sameColumns(moved, 10, start, 60, 30)) << "the text moved 50 points to the left";

  // 150 points along the text ends at x 45 and its copy begins 30 points later, at x 75.
  testing::Driver::advance(4);
  const auto gap = m.shot();
  for (int x = 47; x < 74; ++x) EXPECT_EQ(ink(gap, x), 0) << "x " << x;
  int copy = 0;
  for (int x = 75; x < 88; ++x) copy = std::max(copy, ink(gap, x));
  EXPECT_GT(copy, 150);

  // A round is the rest and 225 points at 25 a second: 10 seconds; the next begins as the first.
  testing::Driver::advance(10.5 - 7);
  EXPECT_DOUBLE_EQ(m.label->scrollOffset(), 0);
  EXPECT_TRUE(sameColumns(m.shot(), 0, start, 0, 100));
}

TEST(MarqueeLabel, ATextThatFitsStaysStillAndANewTextStartsAgain) {
  Marquee m;
  m.label->setText("第一支部");
  EXPECT_FALSE(m.label->scrolls());
  const auto still = m.shot();
  testing::Driver::advance(5);
  EXPECT_TRUE(sameColumns(m.shot(), 0, still, 0, 100));
  int third = 0;  // no fade on a text that fits (it ends at x 52)
  for (int x = 27; x < 38; ++x) third = std::max(third, ink(still, x));
  EXPECT_GT(third, 150);

  m.label->setText("中华人民共和国第一支部委员会议");
  testing::Driver::advance(3);
  EXPECT_DOUBLE_EQ(m.label->scrollOffset(), 50);
  m.label->setText("中华人民共和国第二支部委员会议");
  EXPECT_DOUBLE_EQ(m.label->scrollOffset(), 0);
  // Narrowed, a text that fitted begins to scroll, from its start.
  m.label->setText("第一支部");
  m.label->setFrame({0, 0, 30, 20});
  EXPECT_TRUE(m.label->scrolls());
  EXPECT_DOUBLE_EQ(m.label->scrollOffset(), 0);
}

}  // namespace
