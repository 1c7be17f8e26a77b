#pragma once
// One questionnaire row: the title over the issuing unit and the joined flag, a dashed line, then
// the participants and the days left.
#include <memory>
#include <string>

#include "features/study/VQStudyModels.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class VQQuestionnaireTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQQuestionnaireTableViewCell";

  VQQuestionnaireTableViewCell();
  void configureCellWithModel(const VQQuestionnaireCellModel& model);
  static double cellHeightWith(const VQQuestionnaireCellModel& model);
  // "已结束" below one day, else "还有%zd天结束".
  static std::string daysLeftText(int64_t days);
  static std::string flagImageName(bool joined);
  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::ImageView> flagView;
  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::ImageView> lineView;
  std::shared_ptr<ui::Label> personLabel;
  std::shared_ptr<ui::Label> dateLabel;
  std::shared_ptr<ui::View> upperView;
  std::shared_ptr<ui::View> lowerView;

 private:
  VQQuestionnaireCellModel model_;
};
