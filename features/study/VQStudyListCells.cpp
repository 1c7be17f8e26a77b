/*
 * Builds the study list rows. Each cell makes its labels, and for video rows the cover, in its
 * constructor. configureCellWithModel fills them from a model, with absent fields shown empty, and
 * layoutSubviews places them at fixed offsets in the 100-point row. Material rows turn the reply's
 * study-time string into whole minutes with minutesOf, then into day, hour and minute text with
 * getStudyTimeWithMinute.
 */
#include "features/study/VQStudyListCells.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "core/ui/theme/VQImage.h"
#include "features/study/VQStudyModels.h"
#include "platform/base/Strings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Label> makeLabel(const gfx::Font& font, const gfx::Color& color, int lines) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(font);
  label->setTextColor(color);
  label->setNumberOfLines(lines);
  return label;
}

}  // namespace

VQStudyDataListTableViewCell::VQStudyDataListTableViewCell() {
  titleLabel = makeLabel(VQFont::titleFont(), VQColor::color333(), 2);
  studyTimeLabel = makeLabel(VQFont::subinfoFont(), VQColor::color999(), 1);
  originLabel = makeLabel(VQFont::subinfoFont(), VQColor::color999(), 1);
  contentView().addSubview(titleLabel);
  contentView().addSubview(studyTimeLabel);
  contentView().addSubview(originLabel);
}

std::string VQStudyDataListTableViewCell::getStudyTimeWithMinute(long m) {
  if (m < 0) return "";
  if (m == 0) return "0分钟";
  // 1563 minutes gives 1 day, 123 left over, 2 hours and 3 minutes: "1天 2小时 3分钟".
  const long days = m / 1440;
  const long hours = (m % 1440) / 60;
  std::string text;
  if (days >= 1) text += std::to_string(days) + "天 ";
  // The hour part appears only when the leftover after whole days reaches 60, so 1445 gives "1天
  // 5分钟".
  if (m % 1440 >= 60) text += std::to_string(hours) + "小时 ";
  text += std::to_string(m % 60) + "分钟";
  return text;
}

long VQStudyDataListTableViewCell::minutesOf(const std::string& studyTime) {
  // strtod yields 0 for an empty or non-numeric string, so an absent study time shows "0分钟".
  const double value = std::strtod(studyTime.c_str(), nullptr);
  // A lying reply ("1e300", "-1e300", "nan") must not overflow the count.
  if (std::isnan(value)) return 0;
  // Clamping to int bounds before ceil and the cast keeps out-of-range values from overflowing the
  // conversion.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  // Partial minutes round up: "12.3" gives 13, "-0.5" gives 0 ("0分钟"), and "-3" gives -3, which
  // shows as empty text.
  return static_cast<long>(std::ceil(value));
}

void VQStudyDataListTableViewCell::configureCellWithModel(const VQStudyDataCellModel& model) {
  titleLabel->setText(model.title.value_or(""));
  studyTimeLabel->setText("学习时间：" + getStudyTimeWithMinute(minutesOf(model.studyTime.value_or(""))));
  originLabel->setText(model.origin.value_or(""));
}

void VQStudyDataListTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // The title gets two lines in 44 points; study time and unit split the line below it at y 66.
  titleLabel->setFrame({15, 12, width - 30, 44});
  studyTimeLabel->setFrame({15, 66, (width - 30) / 2, 20});
  originLabel->setFrame({15 + (width - 30) / 2, 66, (width - 30) / 2, 20});
  // The unit is right-aligned so it ends at the row's right margin.
  originLabel->setTextAlignment(gfx::TextAlignment::Right);
}

VQStudyVideoListTableViewCell::VQStudyVideoListTableViewCell() {
  coverView = std::make_shared<ui::ImageView>();
  coverView->setContentMode(ui::ContentMode::ScaleAspectFill);
  coverView->setClipsToBounds(true);
  titleLabel = makeLabel(VQFont::titleFont(), VQColor::color333(), 2);
  originLabel = makeLabel(VQFont::subinfoFont(), VQColor::color999(), 1);
  contentView().addSubview(coverView);
  contentView().addSubview(titleLabel);
  contentView().addSubview(originLabel);
}

void VQStudyVideoListTableViewCell::configureCellWithModel(const VQStudyVideoCellModel& model) {
  VQWebImage::setImage(coverView, model.cover.value_or(""), VQImage::defaultListCoverImage());
  titleLabel->setText(model.title.value_or(""));
  originLabel->setText(model.origin.value_or(""));
}

void VQStudyVideoListTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // A fixed 110 × 76 cover sits on the left, and the text starts 10 points after it, at x 135.
  coverView->setFrame({15, 12, 110, 76});
  titleLabel->setFrame({135, 12, width - 150, 44});
  originLabel->setFrame({135, 66, width - 150, 20});
}
