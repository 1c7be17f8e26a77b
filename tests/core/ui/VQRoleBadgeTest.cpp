#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQRoleBadge.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "tests/support/DrawnPixels.h"

namespace {

// The rectangle, in points, of what a picture shows that is not transparent.
gfx::Rect inkBox(const gfx::Image& image) {
  int x0 = image.pixelWidth(), y0 = image.pixelHeight(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      if (image.pixelAt(x, y).a < 128) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  const double s = image.scale();
  return {x0 / s, y0 / s, (x1 - x0 + 1) / s, (y1 - y0 + 1) / s};
}

}  // namespace

TEST(VQRoleBadge, EachRoleShowsItsBadgeAndAReusedViewForgetsTheOneBefore) {
  struct Case {
    std::optional<std::string> role;
    std::string picture;  // empty: no badge
  };
  const std::vector<Case> cases{{"1", "information_icon_观察员"},
                                {"2", "information_icon_辅导员"},
                                {"3", "information_icon_评论员"},
                                {"0", ""},
                                {"4", ""},
                                {"", ""},
                                {std::nullopt, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role.value_or("(missing)"));
    EXPECT_EQ(VQRoleBadge::imageName(c.role).value_or(""), c.picture);
    // The view showed another person's badge before, as a reused row does.
    auto badge = VQRoleBadge::makeView(VQRoleBadge::Anchor::Left);
    VQRoleBadge::show(*badge, "2");
    VQRoleBadge::show(*badge, c.role);
    EXPECT_EQ(badge->isHidden(), c.picture.empty());
    EXPECT_EQ(testing::Driver::pictureOf(*badge), c.picture);
  }
}

// Rows lay the badge out in small squares, before or after showing it; the word on the tag is drawn
// at its picture's size and aspect (40 × 15 points), centred on the square's height: after a name
// from the square's left edge on, on an avatar's corner up to its right edge, across the avatar.
TEST(VQRoleBadge, TheBadgeIsDrawnAtItsPicturesAspectWhateverBoxTheRowGivesIt) {
  struct Case {
    const char* row;
    VQRoleBadge::Anchor anchor;
    gfx::Rect box;
    bool laidOutAfterShowing;
  };
  using enum VQRoleBadge::Anchor;
  for (const Case& c : {Case{"liker row", Right, {43, 40.5, 12, 12}, false},
                        Case{"comment row", Right, {46, 41, 14, 14}, false},
                        Case{"post comment", Left, {120, 13, 14, 14}, true},
                        Case{"experience", Left, {110, 20, 15, 15}, true}}) {
    SCOPED_TRACE(c.row);
    auto row = std::make_shared<ui::View>(gfx::Rect{0, 0, 200, 70});
    auto badge = VQRoleBadge::makeView(c.anchor, c.laidOutAfterShowing ? gfx::Rect{} : c.box);
    row->addSubview(badge);
    for (const char* role : {"3", "1"}) {
      VQRoleBadge::show(*badge, role);
      if (c.laidOutAfterShowing) badge->setFrame(c.box);
    }
    const gfx::Rect ink = inkBox(*drawn::picture(*row));
    if (c.anchor == Left) EXPECT_NEAR(ink.minX(), c.box.minX(), 1);
    else EXPECT_NEAR(ink.maxX(), c.box.maxX(), 1);
    EXPECT_NEAR(ink.midY(), c.box.midY(), 1);
    EXPECT_NEAR(ink.width(), 40, 1.5);
    EXPECT_NEAR(ink.height(), 15, 1.5);
    // Laid out again in a square, as a row reused for another person is: the picture keeps its size.
    badge->setFrame(c.box);
    EXPECT_EQ(badge->frame().size, (gfx::Size{40, 15}));
    VQRoleBadge::show(*badge, std::nullopt);
    EXPECT_EQ(inkBox(*drawn::picture(*row)).width(), 0);
  }
}
