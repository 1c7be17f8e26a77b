/*
 * Builds, in code, every table cell of the organisation home and registers each under its reuse
 * identifier. Each cell makes its subviews in its constructor and takes its content through
 * refreshView or configuerCellWithModel. Each places its subviews by hand in layoutSubviews, so
 * the content methods only store values and ask for layout. The ranking rows share a base that
 * lays out a rank badge and three columns, and the person row reuses the leader row. Tags set on
 * the cells pick the chart's series and the badge colour.
 */
#include "features/organization/VQOrganizationHomeCells.h"

#include <algorithm>
#include <cmath>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/organization/VQLineChartView.h"
#include "features/shared/VQOrganizationTextHeight.h"
#include "platform/base/Strings.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {

// What a leader or member row shows until (and unless) the person's picture arrives.
constexpr const char* kAvatarPlaceholder = "个人中心-默认头像";

// Takes channels from 0 to 255 and makes an opaque colour; rgb(255, 0, 0) is pure red.
gfx::Color rgb(int r, int g, int b) { return gfx::Color::rgba(r / 255.0, g / 255.0, b / 255.0, 1); }

template <class Cell>
void registerCellNib() {
  // A cell's nib is a factory that makes one fresh cell of that type, keyed by the cell's
  // identifier.
  ui::Nib::registerNib(Cell::kIdentifier, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Cell>()}; });
}

// Every label made here is already added to parent, and its alignment defaults to left.
std::shared_ptr<ui::Label> makeLabel(ui::View& parent, const gfx::Font& font, const gfx::Color& color,
                                     gfx::TextAlignment alignment = gfx::TextAlignment::Left) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  parent.addSubview(label);
  return label;
}

std::shared_ptr<ui::ImageView> makeImage(ui::View& parent) {
  auto image = std::make_shared<ui::ImageView>();
  // Aspect-fit keeps the bundle icons unstretched in their square frames.
  image->setContentMode(ui::ContentMode::ScaleAspectFit);
  parent.addSubview(image);
  return image;
}

void makeRound(ui::View& view, double diameter) {
  // Half the diameter as corner radius, with clipping, turns a square of that side into a circle.
  view.layer().cornerRadius = diameter / 2;
  view.layer().masksToBounds = true;
  view.setClipsToBounds(true);
}

}  // namespace

// Registers one nib for each cell type in this file.
void registerOrganizationHomeNibs() {
  registerCellNib<VQOrganizationHomeStatisticAnalysisItemTableViewCell>();
  registerCellNib<VQOrganizationHomeStatisticAnalysisChartTableViewCell>();
  registerCellNib<VQOrganizationHomeSwitchTableViewCell>();
  registerCellNib<VQOrganizationHomeTitleListTableViewCell>();
  registerCellNib<VQOrganizationHomePersonalRankingTableViewCell>();
  registerCellNib<VQOrganizationHomeBranchRankingTableViewCell>();
  registerCellNib<VQOrganizationHomeUnitTableViewCell>();
  registerCellNib<VQOrganizationHomeLeaderTableViewCell>();
  registerCellNib<VQOrganizationHomePersonTableViewCell>();
  registerCellNib<VQOrganizationHomePersonHeaderTableViewCell>();
  registerCellNib<VQVQOrganizationHomeEmptyDataTableViewCell>();
}

// Statistics counts ----------------------------------------------------------------------------------------

using ItemCell = VQOrganizationHomeStatisticAnalysisItemTableViewCell;

ItemCell::VQOrganizationHomeStatisticAnalysisItemTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto& content = contentView();
  // There are three columns, each with an icon, a bold count and a title.
  icon1 = makeImage(content);
  icon2 = makeImage(content);
  icon3 = makeImage(content);
  for (auto* num : {&infoNum1, &infoNum2, &infoNum3}) {
    *num = makeLabel(content, VQFont::titleBoldFont(), VQColor::color333(), gfx::TextAlignment::Center);
  }
  for (auto* title : {&title1, &title2, &title3}) {
    *title = makeLabel(content, VQFont::subinfoFont(), VQColor::color666(), gfx::TextAlignment::Center);
  }
}

void ItemCell::refreshView(const VQOrganizationHomeStatisticAnalysisModel& model) {
  const std::shared_ptr<ui::ImageView> icons[] = {icon1, icon2, icon3};
  const std::shared_ptr<ui::Label> nums[] = {infoNum1, infoNum2, infoNum3};
  const std::shared_ptr<ui::Label> titles[] = {title1, title2, title3};
  // Only the first three items show; with fewer, the remaining columns keep what they showed
  // before.
  for (size_t k = 0; k < 3 && k < model.itemArray.size(); ++k) {
    const auto& item = model.itemArray[k];
    // The item names a bundle picture: it is the placeholder, and what shows.
    icons[k]->setImage(gfx::Image::named(item.icon));
    nums[k]->setText(item.infoNum);
    titles[k]->setText(item.title);
  }
}

void ItemCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Each column is a third of the width. At 375 a column is 125, so the 30-wide icons sit at x =
  // 47.5, 172.5 and 297.5, at y = 14.
  const double column = contentView().bounds().width() / 3;
  const std::shared_ptr<ui::ImageView> icons[] = {icon1, icon2, icon3};
  const std::shared_ptr<ui::Label> nums[] = {infoNum1, infoNum2, infoNum3};
  const std::shared_ptr<ui::Label> titles[] = {title1, title2, title3};
  for (int k = 0; k < 3; ++k) {
    const double left = column * k;
    icons[k]->setFrame({left + (column - 30) / 2, 14, 30, 30});
    nums[k]->setFrame({left, 50, column, 24});
    titles[k]->setFrame({left, 78, column, 18});
  }
}

// Statistics chart -----------------------------------------------------------------------------------------

using ChartCell = VQOrganizationHomeStatisticAnalysisChartTableViewCell;

ChartCell::VQOrganizationHomeStatisticAnalysisChartTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto& content = contentView();
  titleLabel = makeLabel(content, VQFont::describeBoldFont(), VQColor::color333());
  todayInfoNumLabel = makeLabel(content, VQFont::subinfoFont(), VQColor::color666());
  totalInfoNumLabel = makeLabel(content, VQFont::subinfoFont(), VQColor::color666(), gfx::TextAlignment::Right);
  lineChartView = std::make_shared<VQLineChartView>();
  content.addSubview(lineChartView);
}

void ChartCell::refreshView(const VQOrganizationHomeStatisticAnalysisModel& model) {
  // Tag 0 shows the committees' numbers and series in reds; any other tag shows the branches'
  // numbers and series in blues.
  const bool committees = tag() == 0;
  titleLabel->setText(committees ? "党委/党总支信息数" : "党支部信息数");
  todayInfoNumLabel->setText(committees ? model.departmentTodayNum : model.branchTodayNum);
  totalInfoNumLabel->setText(committees ? model.departmentTotalNum : model.branchTotalNum);
  std::vector<VQLineChartViewModel> points;
  // Only title and num are copied into the chart's points.
  for (const auto& point : committees ? model.departmentArray : model.branchArray) points.push_back({point.title, point.num});
  lineChartView->setDataArray(std::move(points));
  lineChartView->chartBgColor = committees ? rgb(247, 239, 234) : rgb(236, 243, 246);
  lineChartView->lineColor = committees ? rgb(224, 65, 30) : rgb(36, 145, 231);
  // The chart redraws only when the series has points; an empty series leaves the last chart drawn
  // in place.
  lineChartView->refreshView();
}

void ChartCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  titleLabel->setFrame({15, 10, width - 30, 22});
  todayInfoNumLabel->setFrame({15, 34, (width - 30) / 2, 18});
  totalInfoNumLabel->setFrame({width / 2, 34, (width - 30) / 2, 18});
  // The chart fills the content below the 60-point heading area.
  const gfx::Rect chart{0, 60, width, contentView().bounds().height() - 60};
  // The chart's points depend on its bounds, so a new frame forces a redraw, while an unchanged
  // frame skips it.
  if (lineChartView->frame() != chart) {
    lineChartView->setFrame(chart);
    lineChartView->setNeedsDisplay();
  }
}

// Ranking switch -------------------------------------------------------------------------------------------

using SwitchCell = VQOrganizationHomeSwitchTableViewCell;

SwitchCell::VQOrganizationHomeSwitchTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  bgView = std::make_shared<ui::View>();
  bgView->setBackgroundColor(VQColor::backgroundColor());
  selectedBgView = std::make_shared<ui::View>();
  selectedBgView->setBackgroundColor(gfx::Color::whiteColor());
  leftButton = ui::Button::make();
  leftButton->setTitle("个人排名");
  rightButton = ui::Button::make();
  rightButton->setTitle("支部排名");
  for (const auto& button : {leftButton, rightButton}) button->titleLabel().setFont(VQFont::describeFont());
  bgView->addSubview(selectedBgView);
  bgView->addSubview(leftButton);
  bgView->addSubview(rightButton);
  contentView().addSubview(bgView);
}

void SwitchCell::awakeFromNib() {
  // The nib wires the buttons once the cell is made (it must be shared to be held weakly).
  leftButton->addAction(ui::ControlEventTouchUpInside,
                        guarded<SwitchCell>([](SwitchCell& cell, ui::Control&) { cell.leftBtnClick(); }));
  rightButton->addAction(ui::ControlEventTouchUpInside,
                         guarded<SwitchCell>([](SwitchCell& cell, ui::Control&) { cell.rightBtnClick(); }));
  // Both backgrounds are 30 high, so a radius of 15 makes them pills.
  bgView->layer().cornerRadius = 15;
  selectedBgView->layer().cornerRadius = 15;
  selectedBgView->layer().borderWidth = 0.5;
  selectedBgView->layer().borderColor = rgb(221, 221, 221);
}

void SwitchCell::refreshView(int64_t index) {
  // Only 1 (the left button) and 2 (the right) are accepted; any other index changes nothing.
  if (index != 1 && index != 2) return;
  const gfx::Color chosen = rgb(229, 24, 24);
  const gfx::Color other = rgb(153, 153, 153);
  // The highlight's x comes from the current background width. With a 240-wide background, index 2
  // puts it at 120.
  selectedBgLeftSpace = index == 1 ? 0 : bgView->bounds().width() / 2;
  leftButton->setTitleColor(index == 1 ? chosen : other);
  rightButton->setTitleColor(index == 1 ? other : chosen);
  setNeedsLayout();
}

void SwitchCell::leftBtnClick() { slide(1); }
void SwitchCell::rightBtnClick() { slide(2); }

void SwitchCell::slide(int64_t index) {
  // Taps during a slide are dropped until its completion clears isMoving.
  if (isMoving) return;
  isMoving = true;
  selectedBgLeftSpace = index == 1 ? 0 : bgView->bounds().width() / 2;
  // The animation block lays the cell out with the new x, which moves the highlight. The
  // completion then recolours the titles, clears isMoving and reports the index.
  ui::View::animate(
      kSlideDuration, 0, ui::AnimationOptionNone, guarded<SwitchCell>([](SwitchCell& cell) { cell.layoutSubviews(); }),
      guarded<SwitchCell>([index](SwitchCell& cell, bool) {
        cell.refreshView(index);
        cell.isMoving = false;
        // The callback fires only after the slide ends, with 1 or 2.
        if (cell.switchCallback) cell.switchCallback(index);
      }));
}

void SwitchCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The switch is at most 240 wide and keeps at least 15 on each side of a narrow cell. At 375 it
  // is 240 wide, from x = 67.5 and 15 down.
  const double width = std::min(240.0, contentView().bounds().width() - 30);
  bgView->setFrame({(contentView().bounds().width() - width) / 2, 15, width, 30});
  // The highlight covers one half; its x is the selectedBgLeftSpace set by the last refresh or
  // slide.
  selectedBgView->setFrame({selectedBgLeftSpace, 0, width / 2, 30});
  leftButton->setFrame({0, 0, width / 2, 30});
  rightButton->setFrame({width / 2, 0, width / 2, 30});
}

// Column titles --------------------------------------------------------------------------------------------

using TitleCell = VQOrganizationHomeTitleListTableViewCell;

TitleCell::VQOrganizationHomeTitleListTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  for (auto* label : {&label1, &label2, &label3, &label4}) {
    *label = makeLabel(contentView(), VQFont::subinfoFont(), VQColor::color999(), gfx::TextAlignment::Center);
  }
}

void TitleCell::refreshView(const std::vector<std::string>& titles) {
  const std::shared_ptr<ui::Label> labels[] = {label1, label2, label3, label4};
  // Titles beyond the fourth are ignored, and missing ones blank their labels.
  for (size_t i = 0; i < 4; ++i) labels[i]->setText(i < titles.size() ? titles[i] : "");
}

void TitleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // A fixed 60-wide first column is followed by thirds of the rest. At 375 each third is 105,
  // starting at 60, 165 and 270, the same columns the ranking rows use.
  const double first = 60;
  const double column = (width - first) / 3;
  label1->setFrame({0, 0, first, 40});
  label2->setFrame({first, 0, column, 40});
  label3->setFrame({first + column, 0, column, 40});
  label4->setFrame({first + 2 * column, 0, column, 40});
}

// Ranking rows ---------------------------------------------------------------------------------------------

using RankCell = VQOrganizationHomeRankingTableViewCell;

RankCell::VQOrganizationHomeRankingTableViewCell(const char* identifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, identifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  rankNumBg = std::make_shared<ui::ImageView>();
  // A 24-wide circle sits behind the rank number.
  makeRound(*rankNumBg, 24);
  contentView().addSubview(rankNumBg);
  rankNumLabel = makeLabel(contentView(), VQFont::describeFont(), VQColor::color333(), gfx::TextAlignment::Center);
  branchLabel = makeLabel(contentView(), VQFont::subinfoFont(), VQColor::color666(), gfx::TextAlignment::Center);
  unitLabel = makeLabel(contentView(), VQFont::subinfoFont(), VQColor::color999(), gfx::TextAlignment::Center);
  scoreLabel = makeLabel(contentView(), VQFont::describeFont(), VQColor::color333(), gfx::TextAlignment::Center);
}

void RankCell::showRank(const std::string& rank) {
  rankNumLabel->setText(rank);
  // Tags 0 to 2 get coloured badges with white numbers. Any other tag clears the badge and darkens
  // the number again, which undoes a reused top-three row.
  switch (tag()) {
    case 0:
      rankNumBg->setBackgroundColor(rgb(231, 30, 29));
      break;
    case 1:
      rankNumBg->setBackgroundColor(rgb(228, 118, 30));
      break;
    case 2:
      rankNumBg->setBackgroundColor(rgb(231, 163, 29));
      break;
    default:
      rankNumBg->setBackgroundColor(gfx::Color::clearColor());
      rankNumLabel->setTextColor(VQColor::color333());
      return;
  }
  rankNumLabel->setTextColor(gfx::Color::whiteColor());
}

void RankCell::layoutColumns(const std::vector<ui::View*>& columns) {
  // This calls the base layout itself, so subclasses call it instead of
  // TableViewCell::layoutSubviews.
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  const double first = 60;
  const double column = (width - first) / 3;
  // The badge is centred in the 60-wide first column, at x = 18 and 23 down in the 70-high row.
  rankNumBg->setFrame({(first - 24) / 2, 23, 24, 24});
  rankNumLabel->setFrame({0, 23, first, 24});
  // Each given view takes one column, in order, over the full 70-point height.
  for (size_t i = 0; i < columns.size(); ++i) columns[i]->setFrame({first + column * i, 0, column, 70});
}

VQOrganizationHomePersonalRankingTableViewCell::VQOrganizationHomePersonalRankingTableViewCell()
    : RankCell(kIdentifier) {
  nameLabel = makeLabel(contentView(), VQFont::describeFont(), VQColor::color333(), gfx::TextAlignment::Center);
}

void VQOrganizationHomePersonalRankingTableViewCell::refreshView(const VQOrganizationHomePersonalRankingCellModel& model) {
  showRank(model.rank);
  nameLabel->setText(model.name);
  branchLabel->setText(model.branch);
  unitLabel->setText(model.unit);
  scoreLabel->setText(model.score);
  setNeedsLayout();
}

void VQOrganizationHomePersonalRankingTableViewCell::layoutSubviews() {
  layoutColumns({nameLabel.get(), branchLabel.get(), scoreLabel.get()});
  // The unit stands under the branch in the branch's column.
  const gfx::Rect branch = branchLabel->frame();
  // The branch moves to the column's upper part, at y = 14 and 22 high, to leave room for the unit
  // below it.
  branchLabel->setFrame({branch.x(), 14, branch.width(), 22});
  unitLabel->setFrame({branch.x(), 36, branch.width(), 20});
}

VQOrganizationHomeBranchRankingTableViewCell::VQOrganizationHomeBranchRankingTableViewCell() : RankCell(kIdentifier) {
  controlRatesLabel = makeLabel(contentView(), VQFont::describeFont(), VQColor::color333(), gfx::TextAlignment::Center);
}

void VQOrganizationHomeBranchRankingTableViewCell::refreshView(const VQOrganizationHomeBranchRankingCellModel& model) {
  showRank(model.rank);
  branchLabel->setText(model.branch);
  unitLabel->setText(model.unit);
  controlRatesLabel->setText(model.controlRates);
  // The branch row shows its info count in the score column.
  scoreLabel->setText(model.infoNum);
  setNeedsLayout();
}

void VQOrganizationHomeBranchRankingTableViewCell::layoutSubviews() {
  // This uses the same split as the personal row, with the unit under the branch.
  layoutColumns({branchLabel.get(), controlRatesLabel.get(), scoreLabel.get()});
  const gfx::Rect branch = branchLabel->frame();
  branchLabel->setFrame({branch.x(), 14, branch.width(), 22});
  unitLabel->setFrame({branch.x(), 36, branch.width(), 20});
}

// Organisations --------------------------------------------------------------------------------------------

using UnitCell = VQOrganizationHomeUnitTableViewCell;

UnitCell::VQOrganizationHomeUnitTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  nameLabel = makeLabel(contentView(), VQFont::describeFont(), VQColor::color333());
  leftPointIcon = std::make_shared<ui::View>();
  leftPointIcon->setBackgroundColor(VQColor::themeColor());
  // A dot of kIconSize shows only on header rows.
  makeRound(*leftPointIcon, kIconSize);
  contentView().addSubview(leftPointIcon);
  arrowIcon = std::make_shared<ui::ImageView>();
  arrowIcon->setImageNamed("Me_进入-灰色");
  contentView().addSubview(arrowIcon);
}

void UnitCell::awakeFromNib() {
  // The nib path sets the same style as the constructor, and also lets the name wrap.
  nameLabel->setTextColor(VQColor::color333());
  nameLabel->setFont(VQFont::describeFont());
  nameLabel->setNumberOfLines(0);
}

double UnitCell::cellHeightWithModel(const VQOrganizationHomeUnitCellModel& model) {
  // An empty name gets the 50 minimum without being measured.
  if (model.name.empty()) return 50;
  // The name is measured against the screen width less 29 and less 32, which is 314 on a 375-wide
  // screen.
  const double width = ui::Screen::main().bounds().width() - 29 - 32;
  // The height is the rounded text height plus 24 for the label's 12-point margins above and
  // below, never under 50. A 40-high name gives 64, and a 20-high one gives 50.
  const float height = static_cast<float>(VQOrganizationTextHeight::rounded(model.name, VQFont::describeFont(), width)) + 24.0f;
  return std::max(static_cast<double>(height), 50.0);
}

void UnitCell::configuerCellWithModel(const VQOrganizationHomeUnitCellModel& model) {
  nameLabel->setText(model.name);
  // A header row shows the dot, hides the arrow, and puts the name 10 past the dot. Other rows
  // hide the dot and collapse its width and gap, so the name starts at 15.
  if (model.isHeader) {
    nameLabel->setTextColor(VQColor::color333());
    leftPointIcon->setHidden(false);
    iconWidthConstraint = kIconSize;
    nameLabelLeftSpaceConstraint = 10;
    arrowIcon->setHidden(true);
  } else {
    // Non-header rows without a ca are greyed.
    nameLabel->setTextColor(model.ca.empty() ? VQColor::color999() : VQColor::color333());
    leftPointIcon->setHidden(true);
    iconWidthConstraint = 0;
    nameLabelLeftSpaceConstraint = 0;
    arrowIcon->setHidden(false);
  }
  setNeedsLayout();
}

void UnitCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  // The dot's width follows iconWidthConstraint, so at 0 it takes no room.
  leftPointIcon->setFrame({15, (bounds.height() - kIconSize) / 2, iconWidthConstraint, kIconSize});
  const double left = 15 + iconWidthConstraint + nameLabelLeftSpaceConstraint;
  // The name fills the space from its left edge to 32 short of the right, with 12 above and below,
  // matching the height measured in cellHeightWithModel.
  nameLabel->setFrame({left, 12, bounds.width() - left - 32, bounds.height() - 24});
  // The arrow is 7 × 14, 15 from the right edge and centred vertically.
  arrowIcon->setFrame({bounds.width() - 22, (bounds.height() - 14) / 2, 7, 14});
}

// Leaders and members --------------------------------------------------------------------------------------

using LeaderCell = VQOrganizationHomeLeaderTableViewCell;

LeaderCell::VQOrganizationHomeLeaderTableViewCell(const char* identifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, identifier) {
  avatarImageView = std::make_shared<ui::ImageView>();
  avatarImageView->setImageNamed(kAvatarPlaceholder);
  makeRound(*avatarImageView, 46);
  contentView().addSubview(avatarImageView);
  nameLabel = makeLabel(contentView(), VQFont::titleFont(), VQColor::color333());
  postionLabel = makeLabel(contentView(), VQFont::subinfoFont(), VQColor::color666());
}

void LeaderCell::awakeFromNib() {
  nameLabel->setFont(VQFont::titleFont());
  nameLabel->setTextColor(VQColor::color333());
  postionLabel->setFont(VQFont::subinfoFont());
  postionLabel->setTextColor(VQColor::color666());
}

void LeaderCell::configuerCellWithModel(const VQOrganizationHomeLeaderCellModel& model) {
  nameLabel->setText(model.name);
  postionLabel->setText(model.postion);
  // With the name at 14 and the position at 40, the two text lines sit within the avatar's span
  // from 12 to 58.
  nameTop_ = 14;
  // The placeholder shows until the picture at the avatar's address arrives, and stays if none
  // does.
  VQWebImage::setImage(avatarImageView, model.avatar, kAvatarPlaceholder);
  setNeedsLayout();
}

void LeaderCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  avatarImageView->setFrame({15, 12, 46, 46});
  nameLabel->setFrame({71, nameTop_, width - 86, 22});
  // The position sits 26 below the name, and both start 10 to the right of the avatar.
  postionLabel->setFrame({71, nameTop_ + 26, width - 86, 18});
}

VQOrganizationHomePersonTableViewCell::VQOrganizationHomePersonTableViewCell() : LeaderCell(kIdentifier) {}

void VQOrganizationHomePersonTableViewCell::configuerCellWithModel(const VQOrganizationHomePersonCellModel& model) {
  VQWebImage::setImage(avatarImageView, model.avatar, kAvatarPlaceholder);
  nameLabel->setText(model.name);
  // A leader lifts the name to 4 so the position fits below at 30, and an empty position falls
  // back to a default title. Other members hide the position and keep the name at 14.
  if (model.isLeader) {
    nameTop_ = 4;
    postionLabel->setHidden(false);
    postionLabel->setText(model.postion.empty() ? "领导干部" : model.postion);
  } else {
    nameTop_ = 14;
    postionLabel->setHidden(true);
  }
  setNeedsLayout();
}

// Member count sentence ------------------------------------------------------------------------------------

using HeaderCell = VQOrganizationHomePersonHeaderTableViewCell;

HeaderCell::VQOrganizationHomePersonHeaderTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  titleLabel = makeLabel(contentView(), VQFont::describeFont(), VQColor::color333());
}

void HeaderCell::awakeFromNib() {
  titleLabel->setFont(VQFont::describeFont());
  titleLabel->setTextColor(VQColor::color333());
  titleLabel->setNumberOfLines(0);
}

std::string HeaderCell::sentence(int64_t leaders, int64_t persons, const std::string& branchName) {
  // The same builder serves measuring and display, so both work on identical text.
  return branchName + "共有党员" + std::to_string(persons) + "人（其中领导干部" + std::to_string(leaders) + "人）";
}

double HeaderCell::cellHeightWithLeaderNumber(int64_t leaders, int64_t persons, const std::string& branchName) {
  const std::string text = sentence(leaders, persons, branchName);
  if (text.empty()) return 45;
  // The text is measured at the screen width less the label's 10-point sides. The height is then
  // rounded up and 24 is added for the top and bottom margins, with a minimum of 45.
  const double width = ui::Screen::main().bounds().width() - 20;
  const double height = VQOrganizationTextHeight::measure(text, VQFont::describeFont(), width);
  return std::max(std::ceil(height) + 24, 45.0);
}

void HeaderCell::configureCellWithLeaderNumber(int64_t leaders, int64_t persons, const std::string& branchName) {
  const std::string text = sentence(leaders, persons, branchName);
  gfx::TextAttributes plain;
  // Plain runs take the label's current font and colour, so awakeFromNib's styling carries
  // through.
  plain.font = titleLabel->font();
  plain.foregroundColor = titleLabel->textColor();
  gfx::AttributedString attributed(text, plain);
  gfx::TextAttributes highlighted = plain;
  highlighted.foregroundColor = VQColor::themeColor();
  // Ranges are counted in UTF-16 units, the way the attributed string indexes them.
  const size_t personsLength = base::utf16Length(std::to_string(persons) + "人");
  const size_t leadersLength = base::utf16Length(std::to_string(leaders) + "人");
  const size_t total = base::utf16Length(text);
  // The persons' count starts after the branch name and the four-character phrase that follows it,
  // and the leaders' count ends one unit before the closing bracket. With branch "A", 12 persons
  // and 3 leaders, the text is 18 units long, so "12人" spans units 5–7 and "3人" spans units 15–16.
  attributed.setAttributes({base::utf16Length(branchName) + 4, personsLength}, highlighted);
  attributed.setAttributes({total - 1 - leadersLength, leadersLength}, highlighted);
  titleLabel->setAttributedText(attributed);
}

void HeaderCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect bounds = contentView().bounds();
  titleLabel->setFrame({10, 12, bounds.width() - 20, bounds.height() - 24});
}

// Empty row ------------------------------------------------------------------------------------------------

using EmptyCell = VQVQOrganizationHomeEmptyDataTableViewCell;

EmptyCell::VQVQOrganizationHomeEmptyDataTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  imageView_ = std::make_shared<ui::ImageView>();
  imageView_->setImageNamed("icon_emptyData");
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(imageView_);
  label_ = makeLabel(contentView(), VQFont::subinfoFont(), VQColor::color999(), gfx::TextAlignment::Center);
  label_->setText(kText);
}

void EmptyCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // The empty-state image is 72 × 60, centred and 16 down, with the text under it at y = 82.
  imageView_->setFrame({(width - 72) / 2, 16, 72, 60});
  label_->setFrame({0, 82, width, 20});
}
