/*
 * Builds and lays out the ranking row and the own-standing header. `configureCellWithModel` copies
 * a row's place, name, unit and score into the labels and records two widths: the place label's,
 * chosen by whether the place has a badge, and the score's measured text width. `layoutSubviews`
 * uses those widths to place the labels. The header builds all its labels once in `initPeroperty`,
 * with frames fixed from the main screen's width at that moment. `configureHeaderViewWithModel`
 * then only sets their texts and the no-rank icon.
 */
#include "features/management/VQPartyBuildingDataViews.h"

#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// Each label is added to `parent` before it is returned, so callers only keep the pointer and set
// its frame.
std::shared_ptr<ui::Label> label(ui::View& parent, const gfx::Font& font, const gfx::Color& color) {
  auto made = std::make_shared<ui::Label>();
  made->setFont(font);
  made->setTextColor(color);
  parent.addSubview(made);
  return made;
}

// Measures the text within a height of 23, the score label's height, rounded up to whole points;
// an empty string measures 0 without a layout call.
double textWidth(const std::string& text, const gfx::Font& font) {
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxHeight = 23;
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).width);
}

}  // namespace

// Only places 1, 2 and 3 get a colour; 0, negatives and 4 and above return none.
std::optional<gfx::Color> VQPartyBuildingDataTableViewCell::badgeColor(int64_t rank) {
  switch (rank) {
    case 1: return gfx::Color::rgb255(230, 31, 29);
    case 2: return gfx::Color::rgb255(231, 116, 30);
    case 3: return gfx::Color::rgb255(231, 163, 29);
    default: return std::nullopt;
  }
}

VQPartyBuildingDataTableViewCell::VQPartyBuildingDataTableViewCell(ui::TableViewCellStyle style,
                                                                   std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  ui::View& content = contentView();
  indexLabel = label(content, VQFont::describeBoldFont(), VQColor::color333());
  indexLabel->setTextAlignment(gfx::TextAlignment::Center);
  usernameLabel = label(content, VQFont::describeFont(), VQColor::color333());
  branchLabel = label(content, VQFont::subinfoFont(), VQColor::color999());
  branchLabel->setNumberOfLines(2);
  dataLabel = label(content, VQFont::describeFont(), VQColor::color333());
  dataLabel->setTextAlignment(gfx::TextAlignment::Right);
}

void VQPartyBuildingDataTableViewCell::configureCellWithModel(const VQPartyBuildingDataCellModel& row) {
  model = row;
  indexLabel->setText(std::to_string(row.rank));
  // Both branches set text colour, background and width, so a cell configured again for a plain
  // place loses the white-on-colour look of an earlier badge.
  if (auto badge = badgeColor(row.rank)) {
    indexLabel->setTextColor(gfx::Color::whiteColor());
    indexLabel->setBackgroundColor(*badge);
    indexLabelWidth = kBadgeWidth;
  } else {
    indexLabel->setTextColor(VQColor::color333());
    indexLabel->setBackgroundColor(gfx::Color::clearColor());
    indexLabelWidth = kPlainIndexWidth;
  }
  usernameLabel->setText(row.username.value_or(""));
  branchLabel->setText(row.unit.value_or(""));
  // The score and its unit are joined with no space, and the label's width is the measured width
  // of the joined text.
  const std::string data = row.score.value_or("") + row.scoreUnit.value_or("");
  dataLabel->setText(data);
  dataLabelWidth = textWidth(data, dataLabel->font());
  // The frames depend on the widths just stored, so layout is requested again.
  setNeedsLayout();
}

void VQPartyBuildingDataTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // The place sits in a slot 50 wide: a badge in its middle at its own width; a number centred in
  // 40 points, or, when longer, in a label as wide as its text (shown whole up to `indexLabelWidth`,
  // or up to eleven digits when they take more), the name and the unit moved right to make room.
  const double indexSlot = 50;
  double indexWidth = indexLabelWidth;
  // Only the plain width of 100 reaches this branch; a badge keeps its 22.
  if (indexLabelWidth > indexSlot - 10) {
    const gfx::Font& font = indexLabel->font();
    const double fitted = std::ceil(gfx::TextMetrics::boundingSize(indexLabel->text(), font).width);
    const double elevenDigits = std::ceil(gfx::TextMetrics::boundingSize("00000000000", font).width);
    // For "5", the fitted width is about 10, so the width is min(at least 100, max(40, 10)) = 40,
    // which is then left at 15. For a number 60 wide it is min(at least 100, 60) = 60, and the
    // text column moves from 65 to 15 + 60 + 10 = 85.
    indexWidth = std::min(std::max(indexLabelWidth, elevenDigits), std::max(indexSlot - 10, fitted));
  }
  // A badge of 22 gets 15 + (14 − 5) = 24; a width of 40 or more gets 15.
  const double indexLeft = 15 + std::max(0.0, (indexSlot - indexWidth) / 2 - 5);
  indexLabel->setFrame({indexLeft, (bounds.height() - 22) / 2, indexWidth, 22});
  dataLabel->setFrame({bounds.width() - 15 - dataLabelWidth, (bounds.height() - 23) / 2, dataLabelWidth, 23});
  // The name and unit never start left of 65, the end of the place slot.
  const double textLeft = std::max(15 + indexSlot, indexLeft + indexWidth + 10);
  // The name column ends 10 before the score's left edge, and is clamped to 0 when a long score
  // reaches past it.
  const double textWidthLeft = std::max(0.0, dataLabel->frame().x() - 10 - textLeft);
  usernameLabel->setFrame({textLeft, 12, textWidthLeft, 20});
  branchLabel->setFrame({textLeft, 34, textWidthLeft, 30});
}

// Construction and `initPeroperty` go together here, so a header from this function already has
// all its labels in place.
std::shared_ptr<VQPartyBuildingDataPersonScoreHeaderView> VQPartyBuildingDataPersonScoreHeaderView::getInstance() {
  auto header = std::make_shared<VQPartyBuildingDataPersonScoreHeaderView>();
  header->initPeroperty();
  return header;
}

void VQPartyBuildingDataPersonScoreHeaderView::initPeroperty() {
  const double width = ui::Screen::main().bounds().width();
  // The height is `viewHeight()`, 175, which the frames below fit inside.
  setFrame({0, 0, width, viewHeight()});
  setBackgroundColor(gfx::Color::whiteColor());
  usernameLabel = label(*this, VQFont::titleFont(), VQColor::color333());
  usernameLabel->setFrame({15, 15, width - 130, 22});
  unitLabel = label(*this, VQFont::subinfoFont(), VQColor::color666());
  unitLabel->setFrame({15, 42, width - 130, 18});
  branchLabel = label(*this, VQFont::subinfoFont(), VQColor::color999());
  branchLabel->setFrame({15, 62, width - 130, 18});
  rankingLabel = label(*this, VQFont::titleFont(), VQColor::themeColor());
  rankingLabel->setTextAlignment(gfx::TextAlignment::Right);
  rankingLabel->setFrame({width - 115, 15, 100, 40});
  // The no-rank icon sits in the right 40 points of the same area as the place label.
  nullIcon = std::make_shared<ui::ImageView>(gfx::Rect{width - 55, 15, 40, 40});
  nullIcon->setImageNamed("Manager_暂无排名");
  addSubview(nullIcon);
  dataTitleLabel = label(*this, VQFont::describeFont(), VQColor::color666());
  dataTitleLabel->setTextAlignment(gfx::TextAlignment::Center);
  dataTitleLabel->setFrame({15, 95, width - 30, 20});
  dataLabel = label(*this, gfx::Font::boldSystemFont(28), VQColor::themeColor());
  dataLabel->setTextAlignment(gfx::TextAlignment::Center);
  dataLabel->setFrame({15, 120, width - 30, 34});
  dataUnitLabel = label(*this, VQFont::subinfoFont(), VQColor::color999());
  dataUnitLabel->setTextAlignment(gfx::TextAlignment::Center);
  dataUnitLabel->setFrame({15, 152, width - 30, 18});
}

void VQPartyBuildingDataPersonScoreHeaderView::configureHeaderViewWithModel(
    const VQPartyBuildingDataPersonScoreModel& score) {
  usernameLabel->setText(score.username.value_or(""));
  unitLabel->setText(score.unit.value_or(""));
  branchLabel->setText(score.branch.value_or(""));
  // A place of 0 or less leaves the place text empty and shows the icon instead; a positive place
  // hides the icon.
  rankingLabel->setText(score.rank > 0 ? std::to_string(score.rank) : std::string());
  nullIcon->setHidden(score.rank > 0);
  dataTitleLabel->setText(score.scoreName.value_or(""));
  dataLabel->setText(score.score.value_or(""));
  dataUnitLabel->setText(score.scoreUnit.value_or(""));
}
