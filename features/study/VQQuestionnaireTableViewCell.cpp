/*
 * Builds and lays out the questionnaire row, and computes its height from the same sums its layout
 * uses. configureCellWithModel stores the model, fills the labels and asks for layout.
 * layoutSubviews then sizes every view from model_, and cellHeightWith must add up to the same
 * total, so a margin changed in one must change in the other. Highlighting recolours only the
 * upper and lower panels.
 */
#include "features/study/VQQuestionnaireTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/base/Strings.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kLowerHeight = 45;

double screenWidth() { return ui::Screen::main().bounds().width(); }

double measuredHeight(const std::string& text, const gfx::Font& font, double width) {
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return std::ceil(gfx::TextMetrics::boundingSize(text, font, options).height);
}

double titleHeight(const VQQuestionnaireCellModel& model) {
  // The title is at least 30 points tall. Its width leaves 15 on the left and 55 on the right for
  // the flag, as the title label's frame does.
  return std::max(30.0, measuredHeight(model.title.value_or(""), VQFont::titleFont(), screenWidth() - 15 - 55));
}

double unitHeight(const VQQuestionnaireCellModel& model) {
  // The unit is measured at 1000 points wide, so its name lays out on one line; no name gives a
  // height of 0.
  return measuredHeight(model.name.value_or(""), VQFont::subinfoFont(), 1000);
}

std::shared_ptr<ui::Label> label(const gfx::Font& font, const gfx::Color& color) {
  auto made = std::make_shared<ui::Label>();
  made->setFont(font);
  made->setTextColor(color);
  return made;
}

}  // namespace

VQQuestionnaireTableViewCell::VQQuestionnaireTableViewCell() {
  upperView = std::make_shared<ui::View>();
  lowerView = std::make_shared<ui::View>();
  titleLabel = label(VQFont::titleFont(), VQColor::color333());
  titleLabel->setNumberOfLines(0);
  flagView = std::make_shared<ui::ImageView>();
  unitLabel = label(VQFont::subinfoFont(), VQColor::color999());
  lineView = std::make_shared<ui::ImageView>();
  // The dashed rule: its picture repeated along the line.
  lineView->setBackgroundColor(gfx::Color::pattern(gfx::Image::named("interaction_questionnaire_line_虚线")));
  personLabel = label(VQFont::subinfoBoldFont(), VQColor::themeColor());
  dateLabel = label(VQFont::subinfoBoldFont(), VQColor::themeColor());
  dateLabel->setTextAlignment(gfx::TextAlignment::Right);
  contentView().addSubview(upperView);
  contentView().addSubview(lowerView);
  upperView->addSubview(titleLabel);
  upperView->addSubview(flagView);
  upperView->addSubview(unitLabel);
  contentView().addSubview(lineView);
  lowerView->addSubview(personLabel);
  lowerView->addSubview(dateLabel);
  // Called once here so both panels start white.
  setHighlighted(false, false);
}

std::string VQQuestionnaireTableViewCell::daysLeftText(int64_t days) {
  // Zero or negative days read as ended.
  if (days < 1) return "已结束";
  return base::format("还有%zd天结束", days);
}

std::string VQQuestionnaireTableViewCell::flagImageName(bool joined) {
  return joined ? "interaction_questionnaire_icon_已参加" : "interaction_questionnaire_icon_未参加";
}

double VQQuestionnaireTableViewCell::cellHeightWith(const VQQuestionnaireCellModel& model) {
  // Example: a title at its 30-point minimum and a 16-point unit give 30 + 25 + 10 + 16 + 15 + 45
  // = 141.
  return titleHeight(model) + 25 + 10 + unitHeight(model) + 15 + kLowerHeight;
}

void VQQuestionnaireTableViewCell::configureCellWithModel(const VQQuestionnaireCellModel& model) {
  model_ = model;
  titleLabel->setText(model.title.value_or(""));
  flagView->setImageNamed(flagImageName(model.isJoin));
  unitLabel->setText(model.name.value_or(""));
  personLabel->setText(std::to_string(model.numberOfPerson));
  dateLabel->setText(daysLeftText(model.numberOfDate));
  // Ended questionnaires show their date in grey.
  dateLabel->setTextColor(model.numberOfDate < 1 ? VQColor::color999() : VQColor::themeColor());
  setNeedsLayout();
}

void VQQuestionnaireTableViewCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  const gfx::Color color = highlighted ? VQColor::tableViewCellHighlightedColor() : gfx::Color::whiteColor();
  upperView->setBackgroundColor(color);
  lowerView->setBackgroundColor(color);
}

void VQQuestionnaireTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  const double title = titleHeight(model_);
  // Top margin 25, title, gap 10, unit, bottom margin 15.
  const double upper = title + 25 + 10 + unitHeight(model_) + 15;
  upperView->setFrame({0, 0, width, upper});
  titleLabel->setFrame({15, 25, width - 15 - 55, title});
  flagView->setFrame({width - 45, 0, 40, 40});
  unitLabel->setFrame({15, 25 + title + 10, width - 30, unitHeight(model_)});
  // The 1-point dashed line takes the first point of the 45-point lower band, which is why the
  // lower view and its labels are 44 high.
  lineView->setFrame({15, upper, width - 30, 1});
  lowerView->setFrame({0, upper + 1, width, kLowerHeight - 1});
  personLabel->setFrame({15, 0, width / 2 - 15, kLowerHeight - 1});
  dateLabel->setFrame({width / 2, 0, width / 2 - 15, kLowerHeight - 1});
}
