#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQRoleBadge.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"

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
    auto badge = std::make_shared<ui::ImageView>();
    VQRoleBadge::show(*badge, "2");
    VQRoleBadge::show(*badge, c.role);
    EXPECT_EQ(badge->isHidden(), c.picture.empty());
    EXPECT_EQ(testing::Driver::pictureOf(*badge), c.picture);
  }
}
