/*
 * Covers the path news JSON takes to a drawn row. A dictionary maps to a `VQNewsCellModel` through
 * `base::modelFromDictionary`, then to a `VQNewsCellRealm` record through `withJSONModel`. The
 * record's `cellModel()` then configures a nib-loaded `VQNewsListTableViewCell`. The checks read
 * the cell's label texts and colours, hidden states and constraint constants. A last test checks
 * how `VQChannelModel` maps and compares.
 */
#include <gtest/gtest.h>

#include "core/ui/theme/VQColor.h"
#include "features/shared/VQChannelModel.h"
#include "features/shared/VQNewsCellModel.h"
#include "features/information/VQNewsCellRealm.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace {

// The mapping result is dereferenced directly, so every dictionary passed here must map to a
// model.
VQNewsCellModel modelFrom(const base::Value& json) { return *base::modelFromDictionary<VQNewsCellModel>(json); }

// Cells are configured from the record, not the raw model, so each view check also covers the
// record's conversion back through `cellModel()`.
std::shared_ptr<VQNewsListTableViewCell> cellFor(const VQNewsCellRealm& record) {
  auto cell = VQNewsListTableViewCell::makeFromNib();
  cell->configureCellWithModel(record.cellModel());
  return cell;
}

}  // namespace

// Keys arrive as numbers or as text and both are accepted: the number 12 becomes the string "12",
// "1" makes the row pinned and "7" becomes the count 7, while a true `isRead` in the JSON still
// leaves the model unread.
TEST(VQNewsCellModel, ReadsEveryKeyLenientlyAndNeverTheReadMark) {
  auto model = modelFrom({{"id", 12}, {"img", "http://x/c.png"}, {"title", "标题"}, {"date", "01-05"},
                          {"origin", "宣传部"}, {"outurl", "http://x/page"}, {"stick", "1"},
                          {"comments_count", "7"}, {"type", "2"}, {"pass", "0"}, {"type_name", "支部"},
                          {"type_color", "2b88e7"}, {"isRead", true}});
  EXPECT_EQ(model.newsID, "12");
  EXPECT_EQ(model.url, "http://x/page");
  EXPECT_TRUE(model.isTop);
  EXPECT_EQ(model.numberOfComments, 7);
  EXPECT_EQ(model.type, 2);
  EXPECT_FALSE(model.isRead);

  // The record stores some fields under other names: "img" becomes `cover`, "type_name" becomes
  // `branch`, "type_color" becomes `branchColor` and "pass" becomes `checkStatus`.
  auto record = VQNewsCellRealm::withJSONModel(model);
  EXPECT_EQ(record.newsID, "12");
  EXPECT_EQ(record.cover, "http://x/c.png");
  EXPECT_EQ(record.branch, "支部");
  EXPECT_EQ(record.branchColor, "2b88e7");
  EXPECT_EQ(record.checkStatus, "0");
  EXPECT_EQ(record.numberOfComments, 7);
  EXPECT_TRUE(record.isTop);

  // No "outurl": no address, the row opens the detail page.
  EXPECT_FALSE(modelFrom({{"id", "1"}}).url.has_value());
  // An empty model gives an empty record, so `withJSONModel` adds no defaults of its own.
  EXPECT_EQ(VQNewsCellRealm::withJSONModel(VQNewsCellModel{}), VQNewsCellRealm{});
}

// A pinned title uses the theme colour and turns `color999` once read; other titles stay
// `color333`. A pinned row hides the comment badge and keeps its width at 30, even with 9
// comments. A count of 0 or no count hides the badge at width 0.
TEST(VQNewsListTableViewCell, TitleColourBadgeAndFlagFollowPinReadAndComments) {
  struct Case {
    const char* name;
    base::Value json;
    bool read;
    gfx::Color title;
    bool badgeShown;
    double badgeWidth;  // < 0: positive, measured
    bool flagShown;
  };
  const Case cases[] = {
      {"pinned", {{"stick", 1}, {"comments_count", 9}}, false, VQColor::themeColor(), false, 30, true},
      {"pinned and read", {{"stick", "1"}, {"comments_count", 9}}, true, VQColor::color999(), false, 30, true},
      {"comments as text", {{"comments_count", "3"}}, false, VQColor::color333(), true, -1, false},
      {"no comments", {{"comments_count", 0}}, false, VQColor::color333(), false, 0, false},
      {"comments absent", base::Value::object(), false, VQColor::color333(), false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = VQNewsCellRealm::withJSONModel(modelFrom(c.json));
    // The read mark is set on the record by hand because the model never takes it from JSON.
    record.isRead = c.read;
    auto cell = cellFor(record);
    EXPECT_EQ(cell->titleLabel->textColor(), c.title);
    EXPECT_EQ(!cell->commentsLabel->isHidden(), c.badgeShown);
    EXPECT_EQ(!cell->topFlag->isHidden(), c.flagShown);
    if (c.badgeWidth >= 0) {
      EXPECT_EQ(cell->commentsLabelWidth->constant(), c.badgeWidth);
    } else {
      EXPECT_EQ(cell->commentsLabel->text(), "3评论");
      EXPECT_GT(cell->commentsLabelWidth->constant(), 4);
      EXPECT_EQ(cell->commentsLabelWidth->constant(), std::ceil(cell->commentsLabelWidth->constant()));
    }
  }
  // The same count as a number or as text draws the same badge.
  auto asNumber = cellFor(VQNewsCellRealm::withJSONModel(modelFrom({{"comments_count", 3}})));
  auto asText = cellFor(VQNewsCellRealm::withJSONModel(modelFrom({{"comments_count", "3"}})));
  EXPECT_EQ(asNumber->commentsLabelWidth->constant(), asText->commentsLabelWidth->constant());
  EXPECT_EQ(asNumber->commentsLabelHeight->constant(), asText->commentsLabelHeight->constant());
}

// The origin label shows "type_name" when it is not empty, otherwise "origin" in `color999`. A
// bare hex "type_color" gives that RGB colour, while one with "#" gives white. Review states are
// "0" 审核中, "1" 已通过 and "2" 被驳回; any other or absent "pass" hides the badge.
TEST(VQNewsListTableViewCell, OriginOrBranchLabelAndReviewBadge) {
  struct Case {
    base::Value json;
    std::string origin;
    gfx::Color originColor;
    std::optional<std::string> review;  // none: hidden
  };
  const Case cases[] = {
      {{{"origin", "宣传部"}, {"type_name", ""}, {"pass", "1"}}, "宣传部", VQColor::color999(), "已通过"},
      {{{"origin", "宣传部"}, {"type_name", "支部"}, {"type_color", "2b88e7"}, {"pass", "2"}},
       "支部", gfx::Color::rgb255(0x2b, 0x88, 0xe7), "被驳回"},
      {{{"origin", "宣传部"}, {"type_name", "支部"}, {"type_color", "#2b88e7"}}, "支部",
       gfx::Color::whiteColor(), std::nullopt},
      {{{"pass", "0"}}, "", VQColor::color999(), "审核中"},
      {{{"pass", "9"}}, "", VQColor::color999(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.dump());
    auto cell = cellFor(VQNewsCellRealm::withJSONModel(modelFrom(c.json)));
    EXPECT_EQ(cell->originLabel->text(), c.origin);
    EXPECT_EQ(cell->originLabel->textColor(), c.originColor);
    EXPECT_EQ(!cell->checkStatusLabel->isHidden(), c.review.has_value());
    if (c.review) {
      EXPECT_EQ(cell->checkStatusLabel->text(), *c.review);
    }
  }
  // Row height is fixed at 100 whatever the content.
  EXPECT_EQ(VQNewsListTableViewCell::cellHeight(), 100);
}

// "id" maps to `cId` and "name" maps to `title`; `ca` and `type` stay empty when their keys are
// absent, and `isSelected` defaults to false.
TEST(VQChannelModel, MapsFromJsonAndComparesByAllFiveProperties) {
  auto mapped = *base::modelFromDictionary<VQChannelModel>({{"id", "7"}, {"name", "学习心得"}});
  EXPECT_EQ(mapped.cId, "7");
  EXPECT_EQ(mapped.title, "学习心得");
  EXPECT_FALSE(mapped.ca.has_value());
  EXPECT_FALSE(mapped.type.has_value());
  EXPECT_FALSE(mapped.isSelected);

  auto full = *base::modelFromDictionary<VQChannelModel>(
      {{"id", "7"}, {"name", "学习心得"}, {"ca", "Study/List"}, {"type", "2"}, {"isSelected", true}});
  VQChannelModel local;
  local.cId = "7";
  local.title = "学习心得";
  local.ca = "Study/List";
  local.type = "2";
  local.isSelected = true;
  EXPECT_EQ(local, full);
  // Changing only `isSelected` makes the models unequal, so the flag is part of equality.
  local.isSelected = false;
  EXPECT_NE(local, full);
}
