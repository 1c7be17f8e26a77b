/*
 * Measures a task row before it is shown and then lays it out. configData runs once per task model
 * and stores four values on the model: the percentage width, the name height, the description
 * height and the total row height. refreshView copies those stored sizes into the cell's
 * constraint fields, and layoutSubviews places every view from them. A model must therefore pass
 * through configData before refreshView, or the row gets zero heights. The description is measured
 * and laid out at the same width, reduced by 75 plus the percentage width.
 */
#include "features/management/VQIntegralManagementTableViewCell.h"

#include <cmath>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

using Cell = VQIntegralManagementTableViewCell;

namespace {

double ceilSingle(double value) { return std::ceil(static_cast<float>(value)); }

double measure(const std::string& text, const gfx::Font& font, double maxWidth, double maxHeight, bool width) {
  // Empty text measures zero without calling the text engine, so an absent name or description
  // adds nothing to the row height.
  if (text.empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = maxWidth;
  options.maxHeight = maxHeight;
  const gfx::Size size = gfx::TextMetrics::boundingSize(text, font, options);
  return ceilSingle(width ? size.width : size.height);
}

}  // namespace

void Cell::registerNib() {
  ui::Nib::registerNib(kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<Cell>()}; });
}

void Cell::configData(VQIntegralManagementTableViewCellModel& task) {
  const double width = ui::Screen::main().bounds().width();
  task.percentageLabelWidth = measure(task.percentage, VQFont::describeFont(), 0, 20, true);
  task.taskNameHeight = measure(task.taskName, VQFont::describeBoldFont(), width, 0, false);
  task.taskDescriptionHeight =
      measure(task.taskDescription, VQFont::subinfoFont(), width - 75 - task.percentageLabelWidth, 0, false);
  // The row stacks 15 above the name, 5 between name and description, and 10 below. For example, a
  // name 18 high and a description 34 high give 18 + 15 + 5 + 34 + 10 = 82.
  task.cellHeight = task.taskNameHeight + 15 + 5 + task.taskDescriptionHeight + 10;
}

Cell::VQIntegralManagementTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  taskIcon = std::make_shared<ui::ImageView>();
  taskNameLabel = std::make_shared<ui::Label>();
  isTaskCompletedIcon = std::make_shared<ui::ImageView>(gfx::Image::named("Manager_通过-正常"));
  taskCompleteStatusDescriptionLabel = std::make_shared<ui::Label>();
  percentageLabel = std::make_shared<ui::Label>();
  taskDescriptionLabel = std::make_shared<ui::Label>();
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           taskIcon, taskNameLabel, isTaskCompletedIcon, taskCompleteStatusDescriptionLabel, percentageLabel,
           taskDescriptionLabel}) {
    contentView().addSubview(view);
  }
  initPeroperty();
}

void Cell::initPeroperty() {
  taskNameLabel->setFont(VQFont::describeBoldFont());
  taskNameLabel->setTextColor(VQColor::color333());
  taskCompleteStatusDescriptionLabel->setFont(VQFont::subinfoFont());
  taskCompleteStatusDescriptionLabel->setTextColor(VQColor::color666());
  percentageLabel->setFont(VQFont::describeFont());
  taskDescriptionLabel->setFont(VQFont::subinfoFont());
  taskDescriptionLabel->setTextColor(VQColor::color666());
  taskDescriptionLabel->setNumberOfLines(0);
}

void Cell::refreshView(const VQIntegralManagementTableViewCellModel& task) {
  VQWebImage::setImage(taskIcon, task.taskIcon);
  taskNameLabel->setText(task.taskName);
  taskNameLabelHeightConstraint = task.taskNameHeight;
  taskCompleteStatusDescriptionLabel->setText(task.taskCompleteStatusDescription);
  // The completed mark shows only when the task is done and has no status text, because both
  // occupy the same spot just after the name.
  isTaskCompletedIcon->setHidden(!(task.completed() && task.taskCompleteStatusDescription.empty()));
  percentageLabel->setText(task.percentage);
  percentageLabel->setTextColor(task.completed() ? VQColor::themeColor() : VQColor::color666());
  percentageLabelWidthConstraint = task.percentageLabelWidth;
  taskDescriptionLabel->setText(task.taskDescription);
  taskDescriptionLabelHeightConstraint = task.taskDescriptionHeight;
  setNeedsLayout();
}

void Cell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = bounds().width();
  taskIcon->setFrame({15, 15, 40, 40});
  const double nameWidth = gfx::TextMetrics::boundingSize(taskNameLabel->text(), taskNameLabel->font()).width;
  // The name is as wide as its text but at most the cell width minus 140, which keeps room for the
  // status text and the percentage on the right.
  taskNameLabel->setFrame({65, 15, std::min(nameWidth, width - 140), taskNameLabelHeightConstraint});
  const double afterName = 65 + taskNameLabel->frame().width() + 8;
  isTaskCompletedIcon->setFrame({afterName, 15, 16, 16});
  // Clamped at zero so that a long name cannot give the status label a negative width.
  taskCompleteStatusDescriptionLabel->setFrame({afterName, 15, std::max(0.0, width - afterName - 100), 18});
  percentageLabel->setFrame({width - 15 - percentageLabelWidthConstraint, 15, percentageLabelWidthConstraint, 20});
  // Starts 5 below the name and uses the same width configData measured the description at, so the
  // stored height fits when the cell is as wide as the main screen.
  taskDescriptionLabel->setFrame(
      {65, 15 + taskNameLabelHeightConstraint + 5, width - 75 - percentageLabelWidthConstraint, taskDescriptionLabelHeightConstraint});
}
