/*
 * A button row shown under a post's comments. A tap calls expandCellClickBlock when the owner has
 * set one. getInstance is the path that wires the tap; a cell made with the bare constructor has a
 * button that does nothing.
 */
#include "features/interaction/VQFriendCircleHomePostExpandCell.h"

#include "features/interaction/VQFriendCircleLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<VQFriendCircleHomePostExpandCell> VQFriendCircleHomePostExpandCell::getInstance() {
  auto cell = std::make_shared<VQFriendCircleHomePostExpandCell>();
  cell->initPeroperty();
  return cell;
}

void VQFriendCircleHomePostExpandCell::initPeroperty() {
  expandButton_->addAction(ui::ControlEventTouchUpInside,
                           [tap = bind(&VQFriendCircleHomePostExpandCell::expandButtonClick)](ui::Control&) { tap(); });
}

VQFriendCircleHomePostExpandCell::VQFriendCircleHomePostExpandCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kCellId) {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto box = std::make_shared<ui::View>();
  box->setBackgroundColor(gfx::Color::rgb255(243, 243, 245));
  // Tag 1 lets layoutSubviews find the box without a member field.
  box->setTag(1);
  contentView().addSubview(box);
  expandButton_ = std::make_shared<ui::Button>();
  expandButton_->setTitleColor(VQFriendCircleLayout::linkColor());
  expandButton_->titleLabel().setFont(gfx::Font::systemFont(14));
  contentView().addSubview(expandButton_);
}

void VQFriendCircleHomePostExpandCell::expandButtonClick() {
  // If no block is set, the tap is dropped.
  if (expandCellClickBlock) expandCellClickBlock();
}

void VQFriendCircleHomePostExpandCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double width = VQFriendCircleLayout::screenWidth();
  const double height = contentView().bounds().height();
  // The box and the button share one frame, inset 65 points from the left and 15 from the right,
  // at the full row height.
  if (auto box = contentView().viewWithTag(1)) box->setFrame({65, 0, width - 80, height});
  expandButton_->setFrame({65, 0, width - 80, height});
}
