// What the controls draw, read from the pixels of their pictures: segments, table cell accessories,
// button content alignment and labels whose text does not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace {

using Match = std::function<bool(const gfx::Pixel&)>;

// Pixels of a rectangle (in points of a picture made at one pixel a point) that match.
int count(const gfx::ImagePtr& image, const gfx::Rect& r, const Match& match) {
  int n = 0;
  for (int y = int(r.minY()); y < int(r.maxY()); ++y) {
    for (int x = int(r.minX()); x < int(r.maxX()); ++x) n += match(image->pixelAt(x, y));
  }
  return n;
}

bool reddish(const gfx::Pixel& p) { return p.r > 200 && p.g < 90 && p.b < 90; }
bool bluish(const gfx::Pixel& p) { return p.b > 200 && p.r < 90 && p.g < 90; }
bool whitish(const gfx::Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool dark(const gfx::Pixel& p) { return p.a > 0 && p.r < 120 && p.g < 120 && p.b < 120; }

// A white backdrop of the size given holding the view.
std::shared_ptr<ui::View> onWhite(gfx::Size size, const std::shared_ptr<ui::View>& view) {
  auto backdrop = std::make_shared<ui::View>(gfx::Rect{0, 0, size.width, size.height});
  backdrop->setBackgroundColor(gfx::Color::whiteColor());
  backdrop->addSubview(view);
  return backdrop;
}

// The two-segment title of a bar: white tint on the bar's red, as a navigation bar gives it.
struct SegmentsOnABar {
  std::shared_ptr<ui::View> bar = std::make_shared<ui::View>(gfx::Rect{0, 0, 200, 44});
  std::shared_ptr<ui::SegmentedControl> segments =
      std::make_shared<ui::SegmentedControl>(std::vector<std::string>{" 已读人员 ", " 未读人员 "});

  SegmentsOnABar() {
    bar->setBackgroundColor(gfx::Color::rgba(0.8, 0, 0));
    bar->setTintColor(gfx::Color::whiteColor());
    segments->setSelectedSegmentIndex(0);
    bar->addSubview(segments);
  }
  gfx::ImagePtr shot() {
    segments->sizeToFit();
    const gfx::Size size = segments->frame().size;
    segments->setFrame({(200 - size.width) / 2, (44 - size.height) / 2, size.width, size.height});
    return ui::Renderer::render(*bar, 1);
  }
  // Inside a segment, clear of its edges.
  gfx::Rect inside(size_t index) const {
    return segments->convertRect(segments->rectForSegment(index), bar.get()).insetBy(3, 3);
  }
};

TEST(ControlDrawing, SegmentTitlesShowInTheirStatesFontsAndColoursOverTheIndicator) {
  SegmentsOnABar fixture;
  gfx::TextAttributes normal, selected;
  normal.font = gfx::Font::systemFont(16);
  normal.foregroundColor = gfx::Color::whiteColor();
  selected.font = gfx::Font::systemFont(17);
  selected.foregroundColor = gfx::Color::rgba(1, 0, 0);
  fixture.segments->setTitleTextAttributes(normal, ui::ControlStateNormal);
  fixture.segments->setTitleTextAttributes(selected, ui::ControlStateSelected);
  fixture.segments->setSelectionIndicatorColor(gfx::Color::whiteColor());
  fixture.segments->setSegmentBorderWidth(0);

  const gfx::ImagePtr image = fixture.shot();
  // Each segment fits its title in the larger font, 17 points: four ideographs and two spaces.
  EXPECT_GE(fixture.segments->rectForSegment(0).width(), 4 * 17 + 2 * 17 / 4.0);
  const gfx::Rect on = fixture.inside(0), off = fixture.inside(1);
  EXPECT_GT(count(image, on, whitish), on.width() * on.height() / 2) << "the white indicator";
  EXPECT_GT(count(image, on, reddish), 40) << "the selected title in red on it";
  EXPECT_GT(count(image, off, whitish), 40) << "the other title in white";
  EXPECT_GT(count(image, off, reddish), off.width() * off.height() / 2) << "on the bar";

  // Switching the selection swaps the looks.
  fixture.segments->setSelectedSegmentIndex(1);
  const gfx::ImagePtr swapped = fixture.shot();
  EXPECT_GT(count(swapped, fixture.inside(1), whitish), on.width() * on.height() / 2);
  EXPECT_LT(count(swapped, fixture.inside(0), whitish), on.width() * on.height() / 4);
}

// Without colours of their own, titles are drawn in the tint, and the selected one is cut out of the
// tint-coloured indicator (showing the bar), as is one given the indicator's own colour.
TEST(ControlDrawing, ASelectedTitleIsNeverDrawnInItsOwnBoxsColour) {
  struct Case {
    const char* name;
    std::optional<gfx::Color> selectedColour;
  } cases[] = {{"no colour", std::nullopt}, {"the indicator's colour", gfx::Color::whiteColor()}};
  for (const Case& c : cases) {
    SegmentsOnABar fixture;
    fixture.bar->setBackgroundColor(gfx::Color::blueColor());
    if (c.selectedColour) {
      gfx::TextAttributes selected;
      selected.foregroundColor = c.selectedColour;
      fixture.segments->setTitleTextAttributes(selected, ui::ControlStateSelected);
    }
    const gfx::ImagePtr image = fixture.shot();
    const gfx::Rect on = fixture.inside(0), off = fixture.inside(1);
    EXPECT_GT(count(image, on, whitish), on.width() * on.height() / 2) << c.name;
    EXPECT_GT(count(image, on, bluish), 20) << c.name << ": the title shows the bar through the box";
    EXPECT_GT(count(image, off, whitish), 20) << c.name << ": the other title in the tint";
  }
}

TEST(ControlDrawing, TableCellsDrawTheirCheckMarkInTheTint) {
  struct Case {
    ui::TableViewCellAccessoryType type;
    bool tick;
  } cases[] = {{ui::TableViewCellAccessoryType::Checkmark, true},
               {ui::TableViewCellAccessoryType::None, false},
               {ui::TableViewCellAccessoryType::DisclosureIndicator, false}};
  for (const Case& c : cases) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
    cell->setFrame({0, 0, 320, 50});
    cell->setTintColor(gfx::Color::blueColor());
    cell->textLabel().setText("选项");
    cell->setAccessoryType(c.type);
    const gfx::ImagePtr image = ui::Renderer::render(*cell, 1);
    const int ticked = count(image, {320 - 33, 0, 33, 50}, bluish);
    if (c.tick) {
      EXPECT_GT(ticked, 15) << "the tick on the right";
      EXPECT_EQ(count(image, {0, 0, 320 - 33, 50}, bluish), 0) << "and nowhere else";
    } else {
      EXPECT_EQ(ticked, 0) << int(c.type);
    }
  }
  // A cell's accessory view takes the place of its tick.
  auto cell = std::make_shared<ui::TableViewCell>();
  cell->setFrame({0, 0, 320, 50});
  cell->setTintColor(gfx::Color::blueColor());
  cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  cell->setAccessoryView(std::make_shared<ui::View>(gfx::Rect{0, 0, 10, 10}));
  EXPECT_EQ(count(ui::Renderer::render(*cell, 1), {320 - 33, 0, 33, 50}, bluish), 0);
}

TEST(ControlDrawing, ButtonsPlaceTheirContentByItsHorizontalAlignment) {
  struct Case {
    ui::ContentHorizontalAlignment alignment;
    double left, right;  // where the ink may lie
  } cases[] = {{ui::ContentHorizontalAlignment::Right, 110, 150},
               {ui::ContentHorizontalAlignment::Left, 0, 40},
               {ui::ContentHorizontalAlignment::Center, 55, 95}};
  for (const Case& c : cases) {
    auto button = ui::Button::make();
    button->setFrame({0, 0, 150, 25});
    button->setTitle("说明");
    button->setTitleColor(gfx::Color::blackColor());
    button->titleLabel().setFont(gfx::Font::systemFont(15));
    button->setContentHorizontalAlignment(c.alignment);
    const gfx::ImagePtr image = ui::Renderer::render(*onWhite({150, 25}, button), 1);
    const int inside = count(image, {c.left, 0, c.right - c.left, 25}, dark);
    EXPECT_GT(inside, 20) << int(c.alignment);
    EXPECT_EQ(count(image, {0, 0, 150, 25}, dark), inside) << int(c.alignment) << ": all of the title there";
  }
}

// The text a label draws, line by line.
std::vector<std::string> drawnLines(ui::Label& label) {
  gfx::RecordingContext context;
  ui::Renderer::drawView(context, label);
  std::vector<std::string> lines;
  for (const auto& op : context.operations(gfx::DrawOperation::Kind::DrawText)) {
    gfx::TextLayoutOptions options;
    options.maxWidth = op.rect.width();
    options.maxHeight = op.rect.height();
    options.maxLines = op.maxLines;
    const auto layout = gfx::TextMetrics::layout(op.text, options);
    for (const auto& line : layout.lines) lines.push_back(op.text.substring(line.range).string());
  }
  return lines;
}

TEST(ControlDrawing, ALabelShortensTheLastLineThatFitsByItsLineBreakMode) {
  struct Case {
    const char* text;
    int lines;
    double width, height;
    ui::LineBreakMode mode;
    std::vector<std::string> drawn;
  } cases[] = {
      // 15-point ideographs: 4 to a line of 60 points, 18.75 points high.
      {"一二三四五六七八", 1, 60, 20, ui::LineBreakMode::TruncateTail, {"一二三…"}},
      {"一二三四五六七八", 1, 60, 20, ui::LineBreakMode::TruncateHead, {"…六七八"}},
      {"一二三四五六七八", 1, 60, 20, ui::LineBreakMode::TruncateMiddle, {"一二…八"}},
      {"一二三四五六七八", 1, 60, 20, ui::LineBreakMode::Clip, {"一二三四"}},
      {"一二三四五六七八九十", 0, 60, 40, ui::LineBreakMode::TruncateTail, {"一二三四", "五六七…"}},
      {"一二三四五六七八九十", 0, 60, 40, ui::LineBreakMode::WordWrap, {"一二三四", "五六七八"}},
      {"一二三四五六七八九十", 2, 60, 100, ui::LineBreakMode::TruncateTail, {"一二三四", "五六七…"}},
      {"一二\n三四", 1, 60, 20, ui::LineBreakMode::TruncateTail, {"一二…"}},
      {"一二三", 0, 60, 40, ui::LineBreakMode::TruncateTail, {"一二三"}},
  };
  for (const Case& c : cases) {
    ui::Label label({0, 0, c.width, c.height});
    label.setFont(gfx::Font::systemFont(15));
    label.setNumberOfLines(c.lines);
    label.setLineBreakMode(c.mode);
    label.setText(c.text);
    EXPECT_EQ(drawnLines(label), c.drawn) << c.text << " in " << c.lines << " lines, mode " << int(c.mode);
  }
}

TEST(ControlDrawing, LabelsDrawNothingOutsideTheirBounds) {
  // A line taller than the label, and twelve lines in a label two lines high.
  auto small = std::make_shared<ui::Label>(gfx::Rect{10, 10, 100, 10});
  small->setFont(gfx::Font::systemFont(17));
  small->setText("中文中文");
  auto folded = std::make_shared<ui::Label>(gfx::Rect{10, 40, 100, 40});
  folded->setFont(gfx::Font::systemFont(15));
  folded->setNumberOfLines(0);
  folded->setLineBreakMode(ui::LineBreakMode::WordWrap);
  std::string twelveLines;
  for (int i = 0; i < 12 * 6; ++i) twelveLines += "文";
  folded->setText(twelveLines);
  auto screen = onWhite({120, 200}, small);
  screen->addSubview(folded);

  // The rich-text kit's label shows a prepared layout of twelve lines in two lines' height.
  gfx::TextAttributes body;
  body.font = gfx::Font::systemFont(15);
  const ui::RichText text("一行\n二行\n三行\n四行\n五行\n六行\n七行\n八行\n九行\n十行\n十一行\n十二行", body);
  auto rich = std::make_shared<ui::RichTextLabel>(gfx::Rect{10, 100, 100, 37.5});
  rich->setTextVerticalAlignment(ui::RichTextVerticalAlignment::Top);
  rich->setNumberOfLines(0);
  rich->setTextLayout(ui::RichTextLayout::make(ui::RichTextContainer({100, ui::RichTextContainer::kUnlimited}), text));
  ASSERT_GT(rich->textLayout()->lines().size(), 10u);
  screen->addSubview(rich);

  const gfx::ImagePtr image = ui::Renderer::render(*screen, 1);
  EXPECT_GT(count(image, {10, 10, 100, 10}, dark), 10);
  EXPECT_GT(count(image, {10, 40, 100, 40}, dark), 40);
  EXPECT_GT(count(image, {10, 100, 100, 37.5}, dark), 40);
  const std::vector<gfx::Rect> outside{{0, 20, 120, 20}, {0, 80, 120, 20}, {0, 138, 120, 62}};
  for (const gfx::Rect& r : outside) {
    EXPECT_EQ(count(image, r, dark), 0) << r.y() << "..." << r.maxY();
  }
}

TEST(ControlDrawing, ATextFieldEndsTextWiderThanItWithAnEllipsisAndShowsTheEndWhileEdited) {
  // Inside the 7-point margins of its border the field is 60 points wide: four ideographs of 15 points.
  auto window = ui::Window::make({0, 0, 320, 480});
  window->makeKeyAndVisible();
  const auto fieldShowing = [&](const std::string& text, gfx::TextAlignment alignment) {
    auto field = std::make_shared<ui::TextField>(gfx::Rect{0, 0, 74, 30});
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setFont(gfx::Font::systemFont(15));
    field->setTextAlignment(alignment);
    field->setText(text);
    window->addSubview(field);
    return field;
  };
  const auto picture = [](ui::View& view) {
    const auto image = ui::Renderer::render(view, 2);
    return std::vector<uint8_t>(image->rgba().begin(), image->rgba().end());
  };
  const std::string eight = "一二三四五六七八";
  for (auto alignment : {gfx::TextAlignment::Left, gfx::TextAlignment::Center, gfx::TextAlignment::Right}) {
    auto wide = fieldShowing(eight, alignment);
    EXPECT_EQ(picture(*wide), picture(*fieldShowing("一二三…", alignment))) << int(alignment);
    EXPECT_NE(picture(*wide), picture(*fieldShowing("一二三四", alignment))) << "not cut off without a mark";
    wide->removeFromSuperview();
  }
  // The placeholder is shortened the same way.
  auto hint = fieldShowing("", gfx::TextAlignment::Left);
  hint->setPlaceholder(eight);
  auto shortHint = fieldShowing("", gfx::TextAlignment::Left);
  shortHint->setPlaceholder("一二三…");
  EXPECT_EQ(picture(*hint), picture(*shortHint));
  // While it is edited the field shows where typing goes on: the text's last four characters.
  auto edited = fieldShowing(eight, gfx::TextAlignment::Left);
  ASSERT_TRUE(edited->becomeFirstResponder());
  auto tail = fieldShowing("五六七八", gfx::TextAlignment::Left);
  EXPECT_EQ(picture(*edited), picture(*tail));
  edited->resignFirstResponder();
}

TEST(ControlDrawing, ATextFieldKeepsItsTextOffItsBorderOnlyWhenItHasOne) {
  // A placeholder exactly as wide as a borderless field shows whole, from its left edge.
  struct Case {
    ui::TextBorderStyle border;
    double inkFrom;  // where the first ideograph's ink starts, about
    bool cut;        // the fourth ideograph gives way to an ellipsis
  } cases[] = {{ui::TextBorderStyle::None, 0, false}, {ui::TextBorderStyle::RoundedRect, 7, true}};
  for (const Case& c : cases) {
    auto field = std::make_shared<ui::TextField>(gfx::Rect{0, 0, 60, 30});
    field->setBorderStyle(c.border);
    field->setFont(gfx::Font::systemFont(15));
    field->setTextColor(gfx::Color::blackColor());
    field->setText("一二三四");
    const gfx::ImagePtr image = ui::Renderer::render(*onWhite({60, 30}, field), 1);
    EXPECT_GT(count(image, {c.inkFrom, 5, 6, 20}, dark), 0) << int(c.border);
    EXPECT_EQ(count(image, {0, 5, c.inkFrom, 20}, dark), 0) << int(c.border);
    // "四" has a long bottom stroke under its box; the ellipsis is three dots in the middle.
    EXPECT_EQ(count(image, {46, 18, 13, 4}, dark) == 0, c.cut) << int(c.border);
  }
}

TEST(ControlDrawing, ARichTextLabelMarksWhereItCutsItsTextWhenAskedTo) {
  // Ten 15-point ideographs laid out four to a line, shown in two lines' height.
  gfx::TextAttributes body;
  body.font = gfx::Font::systemFont(15);
  const ui::RichText text("一二三四五六七八九十", body);
  const auto layout = ui::RichTextLayout::make(ui::RichTextContainer({60, ui::RichTextContainer::kUnlimited}), text);
  ASSERT_EQ(layout->rowCount(), 3u);
  struct Case {
    bool truncates;
    double height;
    std::vector<std::string> drawn;
  } cases[] = {{true, 37.5, {"一二三四", "五六七…"}},
               {false, 37.5, {"一二三四", "五六七八"}},
               {true, 60, {"一二三四", "五六七八", "九十"}}};
  for (const Case& c : cases) {
    ui::RichTextLabel label({0, 0, 60, c.height});
    label.setTextVerticalAlignment(ui::RichTextVerticalAlignment::Top);
    label.setNumberOfLines(0);
    label.setTruncatesLastShownLine(c.truncates);
    label.setTextLayout(layout);
    gfx::RecordingContext context;
    ui::Renderer::drawView(context, label);
    std::vector<std::string> drawn;
    for (const auto& op : context.operations(gfx::DrawOperation::Kind::DrawText)) drawn.push_back(op.text.string());
    EXPECT_EQ(drawn, c.drawn) << c.truncates << " at " << c.height;
  }
}

}  // namespace
