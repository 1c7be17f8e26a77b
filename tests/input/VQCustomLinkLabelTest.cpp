#include "input/VQCustomLinkLabel.h"

#include <gtest/gtest.h>

#include "platform/gfx/RecordingContext.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "tests/support/KeyWindow.h"

namespace {

struct CountingDelegate : VQCustomLinkLabelDelegate {
  int outside = 0;
  void onClickLinkLabelOutsideLink(VQCustomLinkLabel&) override { ++outside; }
};

// A one-line 16-point label at the top left of the screen: "看" (16 points wide), a space (4), the
// web address "www.a.cn" (from x 20), a space, then "规则" carrying a link target of its own.
struct LinkLabelFixture : ::testing::Test {
  std::shared_ptr<VQCustomLinkLabel> label = std::make_shared<VQCustomLinkLabel>(gfx::Rect{0, 100, 320, 40});
  std::shared_ptr<ui::Window> window = showInKeyWindow(label);
  std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
  std::vector<std::string> opened;
  testing::Driver driver;

  void SetUp() override {
    gfx::TextAttributes plain;
    plain.font = gfx::Font::systemFont(16);
    gfx::AttributedString text("看 www.a.cn ", plain);
    gfx::TextAttributes rule = plain;
    rule.link = "https://example.org/rule";
    text.append("规则", rule);
    label->setAttributedText(text);
    label->setClickDelegate(delegate);
    label->setLinkTapAction([this](ui::LinkLabel&, const std::string& target) { opened.push_back(target); });
  }

  // The middle of "规": after "看" (16), a space (4), the address and another space.
  static double xOfRule() { return 16 + 4 + gfx::TextMetrics::width("www.a.cn", gfx::Font::systemFont(16)) + 4 + 8; }
};

}  // namespace

TEST_F(LinkLabelFixture, FindsTheMarkedLinkAndTheWebAddressAndDrawsThemInTheLinkColour) {
  const auto links = label->links();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], (ui::LinkLabel::Link{{2, 8}, "www.a.cn"}));
  EXPECT_EQ(links[1], (ui::LinkLabel::Link{{11, 2}, "https://example.org/rule"}));

  gfx::RecordingContext context;
  ui::Renderer::drawView(context, *label);
  const auto texts = context.operations(gfx::DrawOperation::Kind::DrawText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].text.attributesAt(0).foregroundColor, label->linkColor());
  EXPECT_EQ(texts[0].text.attributesAt(3).foregroundColor, label->linkColor());
  EXPECT_EQ(texts[0].text.attributesAt(12).foregroundColor, label->linkColor());
}

TEST_F(LinkLabelFixture, TapsOnLinksOpenThemAndTapsElsewhereReachTheDelegateOnlyWhenEnabled) {
  const double y = 120;
  struct Tap {
    double x;
    bool enabled;
    std::vector<std::string> opened;
    int outside;
  };
  const std::vector<Tap> taps = {
      {8, false, {}, 0},                      // plain text, reporting off
      {8, true, {}, 1},                       // plain text, reporting on
      {300, true, {}, 1},                     // beyond the text, inside the label
      {30, true, {"www.a.cn"}, 0},            // the web address
      {xOfRule(), true, {"https://example.org/rule"}, 0},
      {xOfRule(), false, {"https://example.org/rule"}, 0},
  };
  for (const Tap& t : taps) {
    opened.clear();
    delegate->outside = 0;
    label->setIsOutsideLinkEnable(t.enabled);
    driver.tapAt({t.x, y});
    EXPECT_EQ(opened, t.opened) << "x " << t.x;
    EXPECT_EQ(delegate->outside, t.outside) << "x " << t.x;
    EXPECT_EQ(label->backgroundColor(), gfx::Color::clearColor()) << "the pressed look goes with the finger";
  }

  // A finger that slides off a link opens nothing; the delegate is weak.
  opened.clear();
  driver.swipe({30, y}, {8, y});
  EXPECT_TRUE(opened.empty());
  label->setIsOutsideLinkEnable(true);
  delegate.reset();
  driver.tapAt({8, y});
}

TEST_F(LinkLabelFixture, AFingerDownDarkensTheLabel) {
  window->sendTouch(ui::TouchPhase::Began, {8, 120});
  EXPECT_EQ(label->backgroundColor(), VQCustomLinkLabel::pressedColor());
  window->sendTouch(ui::TouchPhase::Cancelled, {8, 120});
  EXPECT_EQ(label->backgroundColor(), gfx::Color::clearColor());
}
