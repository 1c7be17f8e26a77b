/*
 * Builds one accept-list row and sizes it from its text. configCellData measures each text at the
 * screen width and stores the heights and the row height in the model. layoutSubviews later reads
 * those heights back to stack the labels, so a model must pass through configCellData before its
 * row is laid out.
 */
#include "features/interaction/VQFriendCircleAcceptListCell.h"

#include <cmath>

#include "core/ui/VQWebImage.h"
#include "core/ui/theme/VQColor.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kAvatarSide = 50;
// The text starts at 80: the avatar's 15-pt inset plus its 50-pt side plus a 15-pt gap.
constexpr double kTextLeft = 80;

// A missing or empty text measures 0. Other heights are rounded up to whole points, so a label is
// never shorter than its text.
double measuredHeight(const std::optional<std::string>& text, double fontSize, double width) {
  if (!text || text->empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return std::ceil(gfx::TextMetrics::boundingSize(*text, gfx::Font::systemFont(fontSize), options).height);
}

std::shared_ptr<ui::Label> makeTextLabel(double fontSize, gfx::Color color) {
  auto label = std::make_shared<ui::Label>();
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(color);
  label->setNumberOfLines(0);
  return label;
}

}  // namespace

VQFriendCircleAcceptListCell::VQFriendCircleAcceptListCell()
    : TableViewCell(ui::TableViewCellStyle::Default, getCellId()) {
  avatarImageView = std::make_shared<ui::ImageView>(gfx::Rect{15, 20, kAvatarSide, kAvatarSide});
  nameLabel = makeTextLabel(17, VQColor::color333());
  unitLabel = makeTextLabel(15, VQColor::color666());
  branchLabel = makeTextLabel(15, VQColor::color666());
  separationLine = std::make_shared<ui::ImageView>();
  separationLine->setBackgroundColor(VQColor::borderColor());
  // All five views go into contentView, so they move with the cell's content.
  for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView, nameLabel, unitLabel, branchLabel,
                                                                        separationLine}) {
    contentView().addSubview(v);
  }
}

std::shared_ptr<VQFriendCircleAcceptListCell> VQFriendCircleAcceptListCell::getInstance() {
  auto cell = std::make_shared<VQFriendCircleAcceptListCell>();
  // Half the side as radius, plus clipping, makes the square avatar a circle.
  cell->avatarImageView->layer().cornerRadius = kAvatarSide / 2;
  cell->avatarImageView->setClipsToBounds(true);
  return cell;
}

void VQFriendCircleAcceptListCell::configCellData(VQFriendCircleAcceptListCellModel& model) {
  const double width = ui::Screen::main().bounds().width();
  // These widths match the ones layoutSubviews uses only when the cell is as wide as the screen.
  model.nameStringHeight = measuredHeight(model.uname, 17, width - 168);
  model.unitStringHeight = measuredHeight(model.unit, 15, width - 150);
  model.branchStringHeight = measuredHeight(model.branch, 15, width - 150);
  // Top 20, gaps of 10, bottom 20. A name of 21, a unit of 18 and no branch give 21 + 20 + 10 + 18
  // + 10 + 0 + 20 = 99, so the gap before an empty branch is still counted.
  model.cellHeight = model.nameStringHeight + 20 + 10 + model.unitStringHeight + 10 + model.branchStringHeight + 20;
}

void VQFriendCircleAcceptListCell::refreshView() {
  // A cell with no model shows empty texts and the placeholder avatar instead of failing.
  const VQFriendCircleAcceptListCellModel model = dataModel.value_or(VQFriendCircleAcceptListCellModel{});
  VQWebImage::setImage(avatarImageView, model.favicon.value_or(""), "默认头像-互动");
  nameLabel->setText(model.uname.value_or(""));
  unitLabel->setText(model.unit.value_or(""));
  branchLabel->setText(model.branch.value_or(""));
  setNeedsLayout();
}

void VQFriendCircleAcceptListCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const VQFriendCircleAcceptListCellModel model = dataModel.value_or(VQFriendCircleAcceptListCellModel{});
  const double width = bounds().width();
  nameLabel->setFrame({kTextLeft, 20, width - 168, model.nameStringHeight});
  unitLabel->setFrame({kTextLeft, 20 + model.nameStringHeight + 10, width - 150, model.unitStringHeight});
  // Placed under the unit label's frame set just above, so that line must come first.
  branchLabel->setFrame({kTextLeft, unitLabel->frame().maxY() + 10, width - 150, model.branchStringHeight});
  separationLine->setFrame({15, bounds().height() - 0.5, width - 15, 0.5});
}
